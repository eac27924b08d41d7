/*
 * Loads five parallel text files into one corpus and answers questions about it through futures. A
 * request enters QuranTextStore, which either uses the corpus it already holds or queues a
 * callback in whenLoaded; the first one queued starts _load on a worker thread, and finishLoad
 * hands the outcome to the whole queue. Line i of each list belongs to the same ayah, and the
 * offsets turn a surah and ayah into that line. The corpus is complete before it is shared and is
 * const from then on. Failures travel inside the futures as exceptions.
 */
#include "app/domain/quran/quran_text.h"

#include "app/core/util/assets.h"
#include "app/domain/quran/quran_tables.h"

#include <QtConcurrent>

#include <stdexcept>

namespace {

// These values index both QuranCorpus::lists and assetPaths(), so the order here and the order of
// the paths must change together.
enum ListIndex { kArabic = 0, kTranslitEn, kTranslitId, kTranslationEn, kTranslationId };

// Lines separated by "\n"; only lines that are exactly empty are dropped.
QStringList splitLines(const QByteArray& bytes) {
  const QString text = QString::fromUtf8(bytes);
  QStringList lines;
  lines.reserve(quran_tables::kAyahTotal);
  qsizetype start = 0;
  // The start may equal the size, as after a final newline; that last pass finds nothing to append
  // and ends the loop. For "a\nb" the passes take 0 to 1 and 2 to 3.
  while (start <= text.size()) {
    qsizetype end = text.indexOf(u'\n', start);
    if (end < 0) end = text.size();
    if (end > start) lines.append(text.mid(start, end - start));
    start = end + 1;
  }
  return lines;
}

const QString& lineOf(const QuranCorpus& corpus, int list, int line) {
  const QStringList& lines = corpus.lists[static_cast<size_t>(list)];
  if (line < 0 || line >= lines.size()) {
    throw std::out_of_range(QStringLiteral("%1 has %2 lines, line %3 was asked for")
                                .arg(QuranText::assetPaths()[static_cast<size_t>(list)])
                                .arg(lines.size())
                                .arg(line + 1)
                                .toStdString());
  }
  return lines[line];
}

Ayah ayahAt(const QuranCorpus& corpus, int line, int surah, int ayah) {
  return Ayah{surah,
              ayah,
              lineOf(corpus, kArabic, line),
              lineOf(corpus, kTranslitEn, line),
              lineOf(corpus, kTranslitId, line),
              lineOf(corpus, kTranslationEn, line),
              lineOf(corpus, kTranslationId, line)};
}

QList<Ayah> surahOf(const QuranCorpus& corpus, int surah) {
  const int first = corpus.offsets[static_cast<size_t>(surah - 1)];
  const int end = corpus.offsets[static_cast<size_t>(surah)];
  // Check every list once for the last line so that a short asset fails before any copying.
  for (int list = 0; list < 5; ++list) lineOf(corpus, list, end - 1);
  QList<Ayah> ayahs;
  ayahs.reserve(end - first);
  for (int line = first; line < end; ++line) ayahs.append(ayahAt(corpus, line, surah, line - first + 1));
  return ayahs;
}

Ayah dailyVerseOf(const QuranCorpus& corpus, const QDate& date) {
  const qsizetype n = corpus.lists[kArabic].size();
  if (n == 0) throw std::runtime_error("the Qur'an text has no verses");
  const qint64 key = qint64(date.year()) * 10000 + date.month() * 100 + date.day();
  // The second modulo keeps the index from going negative, which a plain remainder would do for
  // years before the common era.
  const int i = static_cast<int>(((key % n) + n) % n);
  int surah = 1;
  while (surah <= quran_tables::kSurahCount && i >= corpus.offsets[static_cast<size_t>(surah)]) ++surah;
  // Reached only when the Arabic list has more lines than the offsets cover.
  if (surah > quran_tables::kSurahCount) return ayahAt(corpus, i, 1, 1);
  return ayahAt(corpus, i, surah, i - corpus.offsets[static_cast<size_t>(surah - 1)] + 1);
}

template <typename T>
QFuture<T> readyFuture(T value) {
  QPromise<T> promise;
  promise.start();
  promise.addResult(std::move(value));
  promise.finish();
  return promise.future();
}

}  // namespace

QString Ayah::transliterationFor(const QString& language) const {
  return language == u"id" ? transliterationId : transliterationEn;
}

const std::array<QString, 5>& QuranText::assetPaths() {
  static const std::array<QString, 5> paths = {
      QStringLiteral("assets/quran/uthmani.txt"), QStringLiteral("assets/quran/transliteration.txt"),
      QStringLiteral("assets/quran/transliteration-id.txt"), QStringLiteral("assets/quran/sahih-en.txt"),
      QStringLiteral("assets/quran/kemenag-id.txt")};
  return paths;
}

std::shared_ptr<const QuranCorpus> QuranText::_load() {
  auto corpus = std::make_shared<QuranCorpus>();
  std::array<QString, 5> errors;
  const QList<int> indexes = {0, 1, 2, 3, 4};
  // Blocks until all five reads are done, so capturing locals by reference holds. Each task writes
  // only its own slot in lists and errors, which is why no lock is needed.
  QtConcurrent::blockingMap(indexes, [&](int i) {
    const auto index = static_cast<size_t>(i);
    QString error;
    const auto bytes = readAsset(assetPaths()[index], &error);
    if (!bytes) {
      errors[index] = error;
      return;
    }
    corpus->lists[index] = splitLines(*bytes);
  });
  for (const QString& error : errors)
    if (!error.isEmpty()) throw std::runtime_error(error.toStdString());
  // Has to come before the stripping step, which finds each first ayah through these offsets.
  std::copy(quran_tables::kAyahOffsets.begin(), quran_tables::kAyahOffsets.end(), corpus->offsets.begin());
  _stripBasmalahFromFirstAyahs(*corpus);
  return corpus;
}

void QuranText::_stripBasmalahFromFirstAyahs(QuranCorpus& corpus) {
  QStringList& arabic = corpus.lists[kArabic];
  if (arabic.isEmpty()) return;
  const QString basmalah = arabic.first();
  if (basmalah.isEmpty()) return;
  // Some first ayahs write the basmalah with a shadda after its first letter.
  const QString withShadda = basmalah.left(1) + QChar(0x0651) + basmalah.mid(1);
  // The blank is part of the prefix, so it is cut too and the ayah starts with its first real
  // letter.
  const QString prefixes[] = {basmalah + u' ', withShadda + u' '};
  for (int surah = 2; surah <= quran_tables::kSurahCount; ++surah) {
    if (surah == 9) continue;
    const int line = corpus.offsets[static_cast<size_t>(surah - 1)];
    // Offsets only grow, so once one lies past a short list the later ones do as well.
    if (line >= arabic.size()) break;
    for (const QString& prefix : prefixes) {
      if (arabic[line].startsWith(prefix)) {
        arabic[line] = arabic[line].mid(prefix.size());
        break;
      }
    }
  }
}

QFuture<QList<Ayah>> QuranText::ayahsForSurah(int surah) { return QuranTextStore::shared().ayahsForSurah(surah); }

QFuture<Ayah> QuranText::dailyVerse(std::optional<QDateTime> at) {
  return QuranTextStore::shared().dailyVerse(std::move(at));
}

QuranTextStore::QuranTextStore(QObject* parent) : QObject(parent) {}

// A read still running reports back to this object: let it end first.
QuranTextStore::~QuranTextStore() { _reading.waitForFinished(); }

QuranTextStore& QuranTextStore::shared() {
  // Kept until the process ends (never destroyed, so no exit-time ordering matters).
  static auto* store = new QuranTextStore;
  return *store;
}

// A non-empty queue doubles as the sign that a read is running, so the callback must be queued
// before the size is tested.
void QuranTextStore::whenLoaded(Loaded then) {
  if (_corpus) return then(_corpus, {});
  _waiting.push_back(std::move(then));
  if (_waiting.size() > 1) return;  // a read is already running
  // The worker uses this object without owning it; the destructor's wait on _reading keeps it
  // alive long enough.
  _reading = QtConcurrent::run([this] {
    std::shared_ptr<const QuranCorpus> corpus;
    QString error;
    try {
      corpus = QuranText::_load();
    } catch (const std::exception& e) {
      error = QString::fromUtf8(e.what());
    }
    // Published on this object's thread; the event goes with the object if it is destroyed.
    QMetaObject::invokeMethod(
        this, [this, corpus, error] { finishLoad(corpus, error); }, Qt::QueuedConnection);
  });
}

void QuranTextStore::finishLoad(const std::shared_ptr<const QuranCorpus>& corpus, const QString& error) {
  // The first successful load is kept for good; a failure keeps nothing, so the next call reads again.
  if (corpus && !_corpus) _corpus = corpus;
  // The queue is emptied before any callback runs. One that asks again after a failure then starts
  // a new read and does not grow the vector being walked.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& then : waiting) then(_corpus, _corpus ? QString() : error);
}

QFuture<QList<Ayah>> QuranTextStore::ayahsForSurah(int surah) {
  if (surah < 1 || surah > quran_tables::kSurahCount) return readyFuture(QList<Ayah>());
  // Held through a shared pointer because std::function needs a copyable callable and QPromise can
  // only be moved.
  auto promise = std::make_shared<QPromise<QList<Ayah>>>();
  promise->start();
  const auto future = promise->future();
  whenLoaded([promise, surah](const std::shared_ptr<const QuranCorpus>& corpus, const QString& error) {
    try {
      if (!corpus) throw std::runtime_error(error.toStdString());
      promise->addResult(surahOf(*corpus, surah));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

QFuture<Ayah> QuranTextStore::dailyVerse(std::optional<QDateTime> at) {
  // The date is fixed at the call, so a load that finishes after midnight still answers for the
  // day that was asked about.
  const QDate date = (at ? *at : QDateTime::currentDateTime()).date();
  auto promise = std::make_shared<QPromise<Ayah>>();
  promise->start();
  const auto future = promise->future();
  whenLoaded([promise, date](const std::shared_ptr<const QuranCorpus>& corpus, const QString& error) {
    try {
      if (!corpus) throw std::runtime_error(error.toStdString());
      promise->addResult(dailyVerseOf(*corpus, date));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}
