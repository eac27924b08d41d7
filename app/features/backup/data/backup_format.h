#pragma once

#include "app/core/storage/db_rows.h"

#include <QByteArray>
#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class AppDatabase;
class PrefsStore;
class SettingsController;
struct BackupSummary;

// The backup file: one compact UTF-8 JSON object
//   {"format": "tavrel-backup", "version": 1, "app": "1.8.3+24", "createdAt": "<UTC ISO 8601>",
//    "prefs": {key: {"type": T, "value": V}, ...}, "db": {table: [row, ...], ...}}
// with the preferences in code-unit order and the six tables in the order of kBackupTables. This
// header is the one description of that file: which preferences travel and with which type, the
// shape of the preferences that hold JSON text, and the values a row may hold.

inline constexpr const char* kBackupFormat = "tavrel-backup";
inline constexpr qint64 kBackupVersion = 1;
// A file with more preference entries than this is refused: the program stores a few hundred, and
// every entry imported is read at every start. Of the keys only the catch-all "s." family knows
// (settings of a newer version), the first kMaxUnknownBackupPrefs are taken.
inline constexpr qsizetype kMaxBackupPrefs = 10000;
inline constexpr qsizetype kMaxUnknownBackupPrefs = 200;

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

// Whether a preference key travels in a backup: its row's scope (app/core/storage/stored_keys.h).
bool isBackedUpPref(const QString& key);

// The type a backed-up key must have (its row's), or nothing when any type is accepted.
std::optional<QString> expectedPrefType(const QString& key);

// "tavrel-backup-yyyy-MM-dd.tavrel" with the local date of `when`, in ASCII digits.
QString backupFileName(const QDateTime& when);

// What an import took in: the rows per table of the file (in file order), the number of its
// preference entries, and whether the refresh afterwards finished with the notifications planned
// again in time.
struct ImportResult {
  QList<std::pair<QString, qsizetype>> counts;
  qsizetype prefs = 0;
  bool refreshed = false;

  // Items in the file (not the rows that changed).
  qsizetype total() const;
  bool operator==(const ImportResult&) const = default;
};

// An export: the encoded file and its name.
struct ExportResult {
  QByteArray bytes;
  QString name;
};

// The fraction of a file's rows an import has written, from 0 to 1.
using ImportProgress = std::function<void(double fraction)>;

// The error text of a preference write or removal the store refused.
inline constexpr const char* kPrefsWriteRefused = "prefs write refused: ";

// The backup's data: the rules of the format (static) and, per operation, the database and the
// preferences it reads and writes. With a settings controller, its pending write is made before an
// export or import reads the preferences, and an import retires it before replacing them.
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
    qsizetype rows() const;  // of every table
    BackupSummary summary() const;
  };

  BackupService(std::shared_ptr<AppDatabase> db, std::shared_ptr<PrefsStore> prefs,
                std::shared_ptr<SettingsController> settings = nullptr)
      : _db(std::move(db)), _prefs(std::move(prefs)), _settings(std::move(settings)) {}

  // --- the format

  // Runs a test and answers whether it finished without throwing.
  static bool _ok(const std::function<void()>& test);

  // Whether a row holds legal values for its table.
  static bool isLegal(const Bookmark& row);
  static bool isLegal(const PrayerLogData& row);
  static bool isLegal(const QuranLastReadData& row);
  static bool isLegal(const SurahRead& row);
  static bool isLegal(const KhatamCompletion& row);
  static bool isLegal(const CustomReminder& row);

  // --- validation (backup_validation.cpp)

  // The rows of one table of the "db" object: none when the member is missing or null; throws
  // BackupException (invalid) for a member that is not an array, a row that does not read, or a
  // row that breaks its table's rule, naming the first such row.
  template <typename Row>
  static QList<Row> _rows(const Json& db, const char* table,
                          const std::function<std::optional<Row>(const Json&, QString*)>& read,
                          const std::function<bool(const Row&)>& rule);

  // _parse, then what the confirmation shows.
  BackupSummary inspect(const Json& document) const;

  // --- export (backup_export.cpp)

  // The document: the backed-up preferences in code-unit order, each under the type the import
  // expects (a value the import would refuse is left out with one diagnostic line), and the six
  // tables read in one transaction (rows the import would refuse are left out the same way).
  // `now` is written in UTC with milliseconds.
  // The document is shared, not copied: at a full device's volume it holds tens of thousands of rows.
  QFuture<std::shared_ptr<const Json>> export_(const QString& app, const QDateTime& now) const;

  // The entry a stored preference is exported as, or nothing (with one diagnostic line) when the
  // import would refuse it: a whole double under an "int" key is exported as "int".
  static std::optional<TypedPref> _exportEntry(const QString& key, const QVariant& value);

  // --- merge import (backup_import.cpp)

  // Checks the document, then writes the rows and, inside the same transaction, stages the
  // preferences (one batch, written beside the file and renamed over it after the commit). Any
  // failure rolls the rows back and leaves the preferences as they were, in memory and in the
  // file; the future then fails with
  // BackupException, the row statement's error, or "prefs write refused: <key>". `refreshed` is
  // false: the caller refreshes.
  QFuture<ImportResult> import(const Json& document) const;
  // The same for a file checked already (decoded and parsed once, off the interface thread).
  // `progress`, when given, hears the fraction of the rows written (0 to 1) on the database's
  // thread, about a hundred times in all.
  QFuture<ImportResult> import(std::shared_ptr<const Parsed> parsed, ImportProgress progress = {}) const;

  // The stored keys the import removes: the rest of a place group the file gives any key of, and
  // the other "m." flags when the file gives any.
  QStringList _removals(const BackupPrefs& incoming) const;

  // Stores one entry with the store's setter for its type; the store's answer.
  bool _write(const QString& key, const TypedPref& value) const;

  // The value the store holds under a key, or nothing.
  std::optional<QVariant> _stored(const QString& key) const;

 private:
  std::shared_ptr<AppDatabase> _db;
  std::shared_ptr<PrefsStore> _prefs;
  std::shared_ptr<SettingsController> _settings;
};

// The format's checks, reached by the tests.
namespace backup_detail {

// A value from the preferences store (bool, integer, double, text, text list) as a backup entry;
// nothing for a value of any other kind. A number under a key that expects "double" is a double.
std::optional<TypedPref> typed(const QString& key, const QVariant& value);

// One "prefs" member of a file (an object with "type" and "value"). Throws BackupException
// (invalid, "prefs.<key>: <type>") when the value does not fit its type or the type does not fit
// the key. An "int" under a key that expects "double" becomes a double.
TypedPref readPref(const QString& key, const Json& entry);

// Whether the text of a JSON-valued preference has its shape; true for keys without a shape.
bool jsonOk(const QString& key, const QString& text);

// "yyyy-MM-dd" naming a real day of the proleptic Gregorian calendar.
bool isRealDate(const QString& text);

// A verse that exists: surah 1..114, ayah 1..the surah's ayah count.
bool isAyah(qint64 surah, qint64 ayah);

// Every check of a decoded file, in a fixed order; the first failure throws BackupException.
BackupService::Parsed parse(const Json& document);

// The stored playlists (JSON text) with the incoming ones merged in by "id": stored order kept,
// matching ids replaced by the incoming element, new ids appended in incoming order.
QString mergePlaylists(const std::optional<QString>& stored, const QString& incoming);

}  // namespace backup_detail
