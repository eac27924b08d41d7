#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

// Where the recitation comes from: one reciter, single ayahs from a per-ayah archive
// ("<ayahHost>/data/<ayahFolder>/SSSAAA.mp3"), whole surahs from a per-surah server
// ("<surahHost>/<surahFolder>/SSS.mp3"). Build settings; tests point the cell at a fixture server.
struct RecitationSources {
  QString ayahHost;
  QString ayahFolder;
  QString surahHost;
  QString surahFolder;
  QString reciterName;  // the artist the media controls show

  bool operator==(const RecitationSources&) const = default;
};
extern Provider<RecitationSources> recitationSourcesProvider;
RecitationSources builtInRecitationSources();

// A surah or ayah number outside the Qur'an's tables (a playlist, a route or a backup that holds
// one). Nothing is requested for it.
class RecitationRangeError : public std::out_of_range {
 public:
  RecitationRangeError(int surah, int ayah = 0);
};

// The progress of one surah download: fractions while bytes arrive, then 1.0 once the file is in
// place and the end; or one error and the end. The download runs from the call that made it;
// events that come before a listener are kept and handed to it first. One listener.
class SurahDownload : public QObject {
  Q_OBJECT
 public:
  struct Listener {
    std::function<void(double)> onProgress;
    std::function<void(const QString& error)> onError;
    std::function<void()> onDone;  // last, after 1.0 or the error
  };

  explicit SurahDownload(QObject* parent = nullptr) : QObject(parent) {}
  // Hands the kept events to `listener` at once, then the later ones as they come, while `context`
  // lives. False (and nothing is delivered) when there is a listener already.
  bool listen(QObject* context, Listener listener);
  bool isDone() const { return _done; }

  // Producer side.
  void addProgress(double fraction);
  void addError(const QString& error);
  void close();

 private:
  using Event = std::variant<double, QString>;  // a fraction or an error text
  void deliver(const Event& event);
  std::vector<Event> _kept;
  bool _done = false;
  bool _listening = false;
  QPointer<QObject> _context;
  Listener _listener;
};

class QuranAudioService {
 public:
  QuranAudioService(std::shared_ptr<QNetworkAccessManager> client, RecitationSources sources, QString documentsDir);

  const RecitationSources& sources() const { return _sources; }

  // The per-ayah stream; empty for a surah or ayah outside the tables.
  QString ayahStreamUrl(int surah, int ayah) const;
  // The whole-surah stream; empty for a surah outside 1..114.
  QString surahStreamUrl(int surah) const;
  // The downloaded surah's path ("<documents>/audio/surah-SSS.mp3"; the file need not exist).
  // Creates the "audio" folder when it is missing.
  QFuture<QString> surahFile(int surah) const;
  // The downloaded file when it exists, else the stream URL.
  QFuture<QString> resolveSurahSource(int surah) const;
  QFuture<bool> isSurahDownloaded(int surah) const;
  // Starts the download at once. A second call for a surah whose download is still running
  // follows that download instead of starting another one into the same ".part" file.
  std::shared_ptr<SurahDownload> downloadSurah(int surah) const;

  // Number form: three digits, zero-padded.
  static QString threeDigits(int n);
  static bool isSurahInRange(int surah);
  static bool isAyahInRange(int surah, int ayah);

 private:
  QString audioDir() const;
  std::shared_ptr<QNetworkAccessManager> _client;
  RecitationSources _sources;
  QString _documentsDir;
};

extern Provider<std::shared_ptr<QuranAudioService>> quranAudioServiceProvider;

// Whether surah n has been downloaded: asked once and kept until the entry is invalidated (the
// reader's download action invalidates it after its download ended).
extern ProviderFamily<QFuture<bool>, int> surahDownloadedProvider;

// Replaces `target` with `source` in one step (rename over the target), so a failure leaves the
// old target in place. Empty on success, else the error text.
QString replaceFileAtomically(const QString& source, const QString& target);
