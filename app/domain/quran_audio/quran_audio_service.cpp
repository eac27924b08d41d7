/*
 * Turns surah and ayah numbers into stream addresses or local file paths, and downloads whole
 * surahs into the audio folder under the documents directory. A download is written to a part file
 * beside its target and renamed onto it only when complete, so the lookups treat a file at the
 * target path as a finished download. Requests for one target share a single transfer through a
 * process-wide map, while each caller gets its own handle that keeps events until a listener
 * attaches. The map and the handles have no lock, so requests must come from the thread that owns
 * the network client.
 */
#include "app/domain/quran_audio/quran_audio_service.h"

#include "app/core/device/device_channel.h"
#include "app/core/remote/download.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/diag.h"
#include "app/domain/quran/surah_index.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

#include <map>

#ifdef Q_OS_WIN
#include <windows.h>
#else
#include <cerrno>
#include <cstdio>
#include <cstring>
#endif

Q_LOGGING_CATEGORY(lcRecitationDownload, "tavrel.media")

RecitationRangeError::RecitationRangeError(int surah, int ayah)
    : std::out_of_range(
          (ayah == 0 ? QStringLiteral("No surah %1").arg(surah) : QStringLiteral("No ayah %1:%2").arg(surah).arg(ayah))
              .toStdString()) {}

RecitationSources builtInRecitationSources() {
  // The hosts, folders and name are macros fixed when the program is built.
  return {.ayahHost = QStringLiteral(TAVREL_RECITATION_AYAH_HOST),
          .ayahFolder = QStringLiteral(TAVREL_RECITATION_AYAH_FOLDER),
          .surahHost = QStringLiteral(TAVREL_RECITATION_SURAH_HOST),
          .surahFolder = QStringLiteral(TAVREL_RECITATION_SURAH_FOLDER),
          .reciterName = QStringLiteral(TAVREL_RECITER_NAME)};
}

Provider<RecitationSources> recitationSourcesProvider("recitationSources", [](Ref<RecitationSources>&) {
  return builtInRecitationSources();
});

// ---------------------------------------------------------------------------------------------
// SurahDownload

bool SurahDownload::listen(QObject* context, Listener listener) {
  // A handle takes one listener; a second call returns false and leaves the first in place.
  if (_listening) return false;
  _listening = true;
  _context = context;
  _listener = std::move(listener);
  // The events are moved to a local list first, so the loop does not walk the member while
  // callbacks run.
  auto kept = std::move(_kept);
  _kept.clear();
  for (const auto& event : kept) deliver(event);
  // A download that closed before a listener attached could not report its end in close(), so
  // onDone follows the replayed events here.
  if (_done && _context && _listener.onDone) _listener.onDone();
  return true;
}

void SurahDownload::deliver(const Event& event) {
  // With a null context the event is dropped, not kept for later.
  if (!_context) return;
  if (const double* fraction = std::get_if<double>(&event)) {
    if (_listener.onProgress) _listener.onProgress(*fraction);
  } else if (_listener.onError) {
    _listener.onError(std::get<QString>(event));
  }
}

void SurahDownload::addProgress(double fraction) {
  // Nothing is accepted after close().
  if (_done) return;
  if (_listening) {
    deliver(fraction);
  } else {
    _kept.emplace_back(fraction);
  }
}

void SurahDownload::addError(const QString& error) {
  if (_done) return;
  if (_listening) {
    deliver(error);
  } else {
    _kept.emplace_back(error);
  }
}

void SurahDownload::close() {
  if (_done) return;
  _done = true;
  if (_listening && _context && _listener.onDone) _listener.onDone();
}

// ---------------------------------------------------------------------------------------------
// Replacing a file

QString replaceFileAtomically(const QString& source, const QString& target) {
#ifdef Q_OS_WIN
  // Without the replace flag the move would fail on an existing target; write-through makes the
  // call return only once the move has reached the disk. The temporary strings live until the call
  // returns, so their pointers stay valid.
  if (MoveFileExW(reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(source).utf16()),
                  reinterpret_cast<const wchar_t*>(QDir::toNativeSeparators(target).utf16()),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    // An empty string means success; otherwise the text is the error to show.
    return {};
  }
  return QStringLiteral("Could not replace %1 (error %2)").arg(target).arg(GetLastError());
#else
  // POSIX rename swaps an existing target in one step but cannot cross file systems, which holds
  // here because the part file sits beside its target.
  if (std::rename(QFile::encodeName(source).constData(), QFile::encodeName(target).constData()) == 0) return {};
  return QStringLiteral("Could not replace %1: %2").arg(target, QString::fromLocal8Bit(std::strerror(errno)));
#endif
}

// ---------------------------------------------------------------------------------------------
// QuranAudioService

namespace {

// Downloads still running, by target path: a second request for the same file follows the first.
struct RunningDownload {
  // Kept until the download ends, so a caller that drops its handle loses nothing.
  std::vector<std::shared_ptr<SurahDownload>> followers;
};
// The caller hears of the download's own failure; a part file that cannot be removed after it
// only goes to the log.
void removePartFile(const QString& part) {
  if (QFile::exists(part) && !QFile::remove(part))
    diag(lcRecitationDownload(), "could not remove partial download", part);
}

// An entry exists only while its download runs: downloadSurah adds it and the finish step removes
// it.
std::map<QString, std::shared_ptr<RunningDownload>>& runningDownloads() {
  static std::map<QString, std::shared_ptr<RunningDownload>> running;
  return running;
}

template <typename Fn>
void forEachFollower(const std::shared_ptr<RunningDownload>& running, Fn fn) {
  for (const auto& follower : running->followers) fn(*follower);
}

// Lets the callers add exactly one slash themselves: a host ending in two slashes and one ending
// in none give the same address.
QString stripSlashes(QString s) {
  while (s.endsWith(u'/')) s.chop(1);
  return s;
}

}  // namespace

QuranAudioService::QuranAudioService(std::shared_ptr<QNetworkAccessManager> client, RecitationSources sources,
                                     QString documentsDir)
    : _client(std::move(client)), _sources(std::move(sources)), _documentsDir(std::move(documentsDir)) {}

// Pads with zeros to a width of three: 7 gives "007" and 114 stays "114".
QString QuranAudioService::threeDigits(int n) { return QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')); }

bool QuranAudioService::isSurahInRange(int surah) { return SurahIndex::find(surah) != nullptr; }

// Ayahs count from 1, so 0 is out of range, as is any ayah of an unknown surah.
bool QuranAudioService::isAyahInRange(int surah, int ayah) {
  const SurahMeta* meta = SurahIndex::find(surah);
  return meta && ayah >= 1 && ayah <= meta->ayahCount;
}

// Surah and ayah are joined without a separator, so 18:10 ends in "018010.mp3". Out of range gives
// an empty string, not an error.
QString QuranAudioService::ayahStreamUrl(int surah, int ayah) const {
  if (!isAyahInRange(surah, ayah)) return {};
  return stripSlashes(_sources.ayahHost) + QStringLiteral("/data/") + _sources.ayahFolder + u'/' + threeDigits(surah) +
         threeDigits(ayah) + QStringLiteral(".mp3");
}

QString QuranAudioService::surahStreamUrl(int surah) const {
  if (!isSurahInRange(surah)) return {};
  return stripSlashes(_sources.surahHost) + u'/' + _sources.surahFolder + u'/' + threeDigits(surah) +
         QStringLiteral(".mp3");
}

QString QuranAudioService::audioDir() const { return QDir(_documentsDir).filePath(QStringLiteral("audio")); }

// Creates the audio folder if needed, even when the caller only asks for the path. Every return is
// an already finished future, so the methods below can call result() without blocking.
QFuture<QString> QuranAudioService::surahFile(int surah) const {
  if (!isSurahInRange(surah))
    return QtFuture::makeExceptionalFuture<QString>(std::make_exception_ptr(RecitationRangeError(surah)));
  const QString dir = audioDir();
  if (!QFileInfo(dir).isDir() && !QDir().mkpath(dir)) {
    return QtFuture::makeExceptionalFuture<QString>(
        std::make_exception_ptr(std::runtime_error(("Could not create " + dir).toStdString())));
  }
  return QtFuture::makeReadyFuture(
      QDir(dir).filePath(QStringLiteral("surah-") + threeDigits(surah) + QStringLiteral(".mp3")));
}

// Gives the local path when the file exists, else the stream address, so the caller must accept
// both forms.
QFuture<QString> QuranAudioService::resolveSurahSource(int surah) const {
  auto file = surahFile(surah);
  if (file.isFinished() && !file.isValid()) return file;
  // result() rethrows an error stored in the future; it is passed on as a failed future instead of
  // escaping to the caller.
  try {
    const QString path = file.result();
    return QtFuture::makeReadyFuture(QFileInfo::exists(path) ? path : surahStreamUrl(surah));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<QString>(std::current_exception());
  }
}

// Only the final name counts, so a part file reads as not downloaded. An unknown surah gives a
// failed future, not false.
QFuture<bool> QuranAudioService::isSurahDownloaded(int surah) const {
  try {
    return QtFuture::makeReadyFuture(QFileInfo::exists(surahFile(surah).result()));
  } catch (...) {
    return QtFuture::makeExceptionalFuture<bool>(std::current_exception());
  }
}

// Does not check for an existing file: a surah already on disk is fetched again and replaced.
// Failures arrive as events on the returned handle.
std::shared_ptr<SurahDownload> QuranAudioService::downloadSurah(int surah) const {
  auto progress = std::make_shared<SurahDownload>();
  QString target;
  try {
    target = surahFile(surah).result();
  } catch (const std::exception& e) {
    // The caller has no listener yet, so the handle keeps this error and replays it on listen().
    progress->addError(QString::fromUtf8(e.what()));
    progress->close();
    return progress;
  }

  auto& running = runningDownloads();
  // A joining caller sees progress from this point on, not the fractions already reported.
  if (auto it = running.find(target); it != running.end()) {
    it->second->followers.push_back(progress);
    return progress;
  }
  auto entry = std::make_shared<RunningDownload>();
  entry->followers.push_back(progress);
  running.emplace(target, entry);

  const QString part = target + QStringLiteral(".part");
  const QString dir = audioDir();
  auto finish = [target, entry](const std::function<void(SurahDownload&)>& last) {
    // The entry goes before the followers are told, so a callback that requests the same surah
    // starts a new download instead of joining one that has ended.
    runningDownloads().erase(target);
    forEachFollower(entry, last);
    forEachFollower(entry, [](SurahDownload& d) { d.close(); });
  };

  auto onProgress = [entry](double fraction) {
    forEachFollower(entry, [fraction](SurahDownload& d) { d.addProgress(fraction); });
  };
  // The client's own object is the context: the continuation runs on the UI thread.
  downloadWithResume(_client, onProgress, part, QUrl(surahStreamUrl(surah)))
      .then(_client.get(),
            [part, target, dir, finish](QFuture<void> done) {
              QString error;
              try {
                // The future has already finished, so this does not wait; it rethrows a failed
                // download's error, which skips the rename.
                done.waitForFinished();
                error = replaceFileAtomically(part, target);
              } catch (const std::exception& e) {
                error = QString::fromUtf8(e.what());
              } catch (...) {
                error = QStringLiteral("unknown error");
              }
              if (!error.isEmpty()) {
                // Removed before the followers hear of the failure, so a retry started from a
                // callback cannot lose its new part file.
                removePartFile(part);
                // Capturing the local by reference is sound because finish runs this before it
                // returns.
                finish([&error](SurahDownload& d) { d.addError(error); });
                return;
              }
              BackupExclusion::exclude(dir);
              // Sent after the rename, so a follower reacting to this last 1.0 finds the file at
              // its target path.
              finish([](SurahDownload& d) { d.addProgress(1.0); });
            })
      .onCanceled([target, part, finish] {
        // The client went away before the download ended.
        removePartFile(part);
        finish([](SurahDownload& d) { d.addError(QStringLiteral("Download cancelled")); });
      });
  return progress;
}

// ---------------------------------------------------------------------------------------------
// Cells

Provider<std::shared_ptr<QuranAudioService>> quranAudioServiceProvider(
    "quranAudioService", [](Ref<std::shared_ptr<QuranAudioService>>& ref) {
      // A change in any of the three watched cells rebuilds the service. The map of running
      // downloads lives outside it, so a rebuilt service with the same folder still joins
      // transfers already under way.
      return std::make_shared<QuranAudioService>(ref.watch(httpClientProvider), ref.watch(recitationSourcesProvider),
                                                 ref.watch(documentsDirProvider));
    });

ProviderFamily<QFuture<bool>, int> surahDownloadedProvider("surahDownloaded", [](Ref<QFuture<bool>>& ref,
                                                                                 const int& surah) {
  // The disk is checked when the cell is computed; downloadSurah does not refresh it.
  return ref.watch(quranAudioServiceProvider)->isSurahDownloaded(surah);
});
