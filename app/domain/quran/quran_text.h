#pragma once

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// One ayah with its two transliterations and two translations.
struct Ayah {
  int surah = 0;
  int ayah = 0;  // within the surah, from 1
  QString arabic;
  QString transliterationEn;
  QString transliterationId;
  QString translationEn;
  QString translationId;

  // The Indonesian transliteration for exactly "id", the English one for every other code.
  QString transliterationFor(const QString& language) const;

  bool operator==(const Ayah&) const = default;
};

// The whole text as read from the five assets: one list per asset (lines in mushaf order) and
// the ayah offsets (offsets[k] = ayahs in surahs 1..k).
struct QuranCorpus {
  std::array<QStringList, 5> lists;  // Arabic, transliteration en/id, translation en/id
  std::array<int, 115> offsets{};
};

// The Qur'an text, read once from the shipped assets and kept for the life of the process.
// Everything is called on the UI thread.
class QuranText {
 public:
  // The asset paths, in the order of the lists.
  static const std::array<QString, 5>& assetPaths();

  // All ayahs of a surah in order; an empty list outside 1..114. Fails when the text cannot be
  // read, or when an asset is too short for this surah.
  static QFuture<QList<Ayah>> ayahsForSurah(int surah);
  // The verse of the day of `at`'s date in its own time zone (default: now, local time).
  static QFuture<Ayah> dailyVerse(std::optional<QDateTime> at = std::nullopt);

 private:
  friend class QuranTextStore;
  // Reads, splits and prepares the five assets (any thread); throws on a missing asset.
  static std::shared_ptr<const QuranCorpus> _load();
  // Cuts the basmalah (and the blank after it) off the first ayah of every surah but 1 and 9.
  static void _stripBasmalahFromFirstAyahs(QuranCorpus& corpus);
};

// Holds one loaded text and serves QuranText's questions; the process keeps one (shared()).
// Tests make their own to load from other asset folders.
class QuranTextStore : public QObject {
  Q_OBJECT
 public:
  explicit QuranTextStore(QObject* parent = nullptr);
  ~QuranTextStore() override;

  static QuranTextStore& shared();

  QFuture<QList<Ayah>> ayahsForSurah(int surah);
  QFuture<Ayah> dailyVerse(std::optional<QDateTime> at = std::nullopt);

  // The loaded text, or null before the first successful load.
  std::shared_ptr<const QuranCorpus> corpus() const { return _corpus; }

 private:
  using Loaded = std::function<void(const std::shared_ptr<const QuranCorpus>& corpus, const QString& error)>;
  // Calls `then` on this object's thread once the text is there (at once when it is), or with the
  // error of a failed load. The first call starts a read on a worker; later ones join it.
  void whenLoaded(Loaded then);
  void finishLoad(const std::shared_ptr<const QuranCorpus>& corpus, const QString& error);

  std::shared_ptr<const QuranCorpus> _corpus;
  std::vector<Loaded> _waiting;
  QFuture<void> _reading;
};
