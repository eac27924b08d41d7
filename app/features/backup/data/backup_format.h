#pragma once

#include "app/core/storage/db_rows.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AppDatabase;
class PrefsStore;
struct BackupSummary;

// The backup file: one compact UTF-8 JSON object
//   {"format": "tavrel-backup", "version": 1, "app": "1.8.3+24", "createdAt": "<UTC ISO 8601>",
//    "prefs": {key: {"type": T, "value": V}, ...}, "db": {table: [row, ...], ...}}
// with the preferences in code-unit order and the six tables in the order of kBackupTables. This
// header is the one description of that file: which preferences travel and with which type, the
// shape of the preferences that hold JSON text, and the values a row may hold.

inline constexpr const char* kBackupFormat = "tavrel-backup";
inline constexpr qint64 kBackupVersion = 1;

// The tables a backup carries, in file order.
inline constexpr std::array<const char*, 6> kBackupTables = {"bookmarks",   "prayer_log",         "quran_last_read",
                                                             "surah_reads", "khatam_completions", "custom_reminders"};

// One preference in a backup: its type ("bool", "int", "double", "string" or "stringList") and a
// value of that type (a bool, an integer that fits qint64, a finite double, a string, an array of
// strings).
struct TypedPref {
  QString type;
  Json value;
  bool operator==(const TypedPref&) const = default;
};

// Preferences in file order, each key once.
using BackupPrefs = std::vector<std::pair<QString, TypedPref>>;

// The two places: coordinates first (they travel together), then the label and the country.
struct BackupLocationGroup {
  const char* lat;
  const char* lng;
  const char* label;
  const char* country;
};
inline constexpr std::array<BackupLocationGroup, 2> kBackupLocationGroups = {{
    {"s.lat", "s.lng", "s.locLabel", "s.locCountry"},           // the current place
    {"s.homeLat", "s.homeLng", "s.homeLabel", "s.homeCountry"}  // home
}};

// Whether a preference key travels in a backup: "s." keys but a few that only mean something on
// this installation, the "m." migration flags, and "tasbih.kalimaCloser".
bool isBackedUpPref(const QString& key);

// The type a backed-up key must have, or nothing when any type is accepted.
std::optional<QString> expectedPrefType(const QString& key);

// "tavrel-backup-yyyy-MM-dd.tavrel" with the local date of `when`, in ASCII digits.
QString backupFileName(const QDateTime& when);

// The backup's data: the rules of the format (static) and, per operation, the database and the
// preferences it reads.
class BackupService {
 public:
  // A file read and checked in full. `counts` gives the rows per table in file order.
  struct Parsed {
    QString appVersion;
    QDateTime createdAt;
    BackupPrefs prefs;
    QList<Bookmark> bookmarkRows;
    QList<PrayerLogData> prayerLogRows;
    QList<QuranLastReadData> lastReadRows;
    QList<SurahRead> surahReadRows;
    QList<KhatamCompletion> khatamRows;
    QList<CustomReminder> reminderRows;

    QList<std::pair<QString, qsizetype>> counts() const;
  };

  BackupService(std::shared_ptr<AppDatabase> db, std::shared_ptr<PrefsStore> prefs)
      : _db(std::move(db)), _prefs(std::move(prefs)) {}

  // --- the format

  // A value from the preferences store (bool, integer, double, text, text list) as a backup entry;
  // nothing for a value of any other kind. A number under a key that expects "double" is a double.
  static std::optional<TypedPref> _typed(const QString& key, const QVariant& value);

  // One "prefs" member of a file (an object with "type" and "value"). Throws BackupException
  // (invalid, "prefs.<key>: <type>") when the value does not fit its type or the type does not fit
  // the key. An "int" under a key that expects "double" becomes a double.
  static TypedPref _readPref(const QString& key, const Json& entry);

  // Runs a test and answers whether it finished without throwing.
  static bool _ok(const std::function<void()>& test);

  // Whether the text of a JSON-valued preference has its shape; true for keys without a shape.
  static bool _jsonOk(const QString& key, const QString& text);

  // "yyyy-MM-dd" naming a real day of the proleptic Gregorian calendar.
  static bool _isRealDate(const QString& text);

  // A verse that exists: surah 1..114, ayah 1..the surah's ayah count.
  static bool _isAyah(qint64 surah, qint64 ayah);

  // Whether a row holds legal values for its table.
  static bool isLegal(const Bookmark& row);
  static bool isLegal(const PrayerLogData& row);
  static bool isLegal(const QuranLastReadData& row);
  static bool isLegal(const SurahRead& row);
  static bool isLegal(const KhatamCompletion& row);
  static bool isLegal(const CustomReminder& row);

  // --- validation (backup_validation.cpp)

  // Every check of a decoded file, in a fixed order; the first failure throws BackupException.
  static Parsed _parse(const Json& document);

  // The rows of one table of the "db" object: none when the member is missing or null; throws
  // BackupException (invalid) for a member that is not an array, a row that does not read, or a
  // row that breaks its table's rule, naming the first such row.
  template <typename Row>
  static QList<Row> _rows(const Json& db, const char* table,
                          const std::function<std::optional<Row>(const Json&, QString*)>& read,
                          const std::function<bool(const Row&)>& rule);

  // _parse, then what the confirmation shows.
  BackupSummary inspect(const Json& document) const;

 private:
  std::shared_ptr<AppDatabase> _db;
  std::shared_ptr<PrefsStore> _prefs;
};
