#pragma once

#include "app/core/storage/db_schema.h"
#include "app/core/storage/sqlite.h"

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>

// The row records of the application database (one immutable value per table, members in column
// order) and the partial rows that inserts and updates take. Rows have a JSON form: keys are the
// member names, date-times are milliseconds since the epoch, flags are true/false and a null
// optional member is written as null.
//
// Each table's columns are described once, one line per column:
//   X(member type, member name (also the JSON key), "SQL column name", initial value)
// with std::optional<T> for a nullable column. TAVREL_DB_ROW makes the row record from it (the
// members, fromRow, toJson and forEachColumn), TAVREL_DB_PARTIAL_ROW the partial row (a Member<T>
// per column, toPartialRow). Readers (fromJson) are declared for the rows that a backup reads back.
// A new column is one line in its table's list (and its step in migrateSchema).

using Json = nlohmann::ordered_json;

// A member of a partial row: absent, or present with a value. For a nullable column the value is
// itself optional (a present null).
template <typename T>
using Member = std::optional<T>;

namespace db_row_detail {
// One column's value of a result row; throws SqlError when the column is missing or holds NULL
// where it may not.
void readCell(const SqlRow& row, const char* column, const QString& alias, qint64& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, QString& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, bool& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, QDateTime& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<qint64>& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<QString>& out);
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<QDateTime>& out);

Json jsonOf(qint64 v);
Json jsonOf(const QString& v);
Json jsonOf(bool v);
Json jsonOf(const QDateTime& v);
template <typename T>
Json jsonOf(const std::optional<T>& v) {
  return v ? jsonOf(*v) : Json(nullptr);
}

// One member from a JSON object: throws std::runtime_error naming the key when the value does not
// fit (a missing key or null is accepted only for an optional member).
void readJsonMember(const Json& object, const char* key, qint64& out);
void readJsonMember(const Json& object, const char* key, QString& out);
void readJsonMember(const Json& object, const char* key, bool& out);
void readJsonMember(const Json& object, const char* key, QDateTime& out);
void readJsonMember(const Json& object, const char* key, std::optional<qint64>& out);
void readJsonMember(const Json& object, const char* key, std::optional<QString>& out);
void readJsonMember(const Json& object, const char* key, std::optional<QDateTime>& out);
// Runs read on a fresh row; false with the error text when anything in it throws.
bool readJsonObject(const Json& json, QString* error, const std::function<void()>& read);
}  // namespace db_row_detail

// Row record parts made from a column list.
template <typename Row>
Row rowFromSql(const SqlRow& sqlRow, const QString& alias) {
  Row r;
  Row::forEachColumn(
      r, [&](const char*, const char* column, auto& value) { db_row_detail::readCell(sqlRow, column, alias, value); });
  return r;
}

template <typename Row>
Json rowToJson(const Row& r) {
  Json j = Json::object();
  Row::forEachColumn(r,
                     [&](const char* key, const char*, const auto& value) { j[key] = db_row_detail::jsonOf(value); });
  return j;
}

// nullopt (and the error text) when the object does not give a whole row.
template <typename Row>
std::optional<Row> rowFromJson(const Json& json, QString* error) {
  Row r;
  const bool ok = db_row_detail::readJsonObject(json, error, [&] {
    Row::forEachColumn(
        r, [&](const char* key, const char*, auto& value) { db_row_detail::readJsonMember(json, key, value); });
  });
  return ok ? std::optional<Row>(std::move(r)) : std::nullopt;
}

// A partial row with every column of the record present (a whole-row write, key included).
template <typename Row>
PartialRow rowToPartialRow(const Row& r) {
  PartialRow row;
  Row::forEachColumn(r, [&](const char*, const char* column, const auto& value) {
    row.set(QString::fromLatin1(column), toSql(value));
  });
  return row;
}

// The present members of a partial row.
template <typename Partial>
PartialRow partialRowOf(const Partial& p) {
  PartialRow row;
  Partial::forEachColumn(p, [&](const char*, const char* column, const auto& member) {
    if (member) row.set(QString::fromLatin1(column), toSql(*member));
  });
  return row;
}

#define TAVREL_DB_MEMBER(type, field, sql, init) type field = init;
#define TAVREL_DB_PARTIAL_MEMBER(type, field, sql, init) Member<type> field;
#define TAVREL_DB_VISIT(type, field, sql, init) f(#field, sql, r.field);

// The body of a row record: its members, in column order, and what comes from them.
#define TAVREL_DB_ROW(Row, COLUMNS)                                                                        \
  COLUMNS(TAVREL_DB_MEMBER)                                                                                \
  static constexpr const char* recordName = #Row;                                                          \
  static constexpr bool isPartialRow = false;                                                              \
  /* Calls f(member name, SQL name, member) for each column in order; R is Row or const Row. */            \
  template <typename R, typename F>                                                                        \
  static void forEachColumn(R& r, F&& f) {                                                                 \
    COLUMNS(TAVREL_DB_VISIT)                                                                               \
  }                                                                                                        \
  static Row fromRow(const SqlRow& row, const QString& alias = {}) { return rowFromSql<Row>(row, alias); } \
  Json toJson() const { return rowToJson(*this); }                                                         \
  bool operator==(const Row&) const = default;

// The body of a partial row: one Member per column, absent unless set.
#define TAVREL_DB_PARTIAL_ROW(Partial, COLUMNS)                                                      \
  COLUMNS(TAVREL_DB_PARTIAL_MEMBER)                                                                  \
  static constexpr const char* recordName = #Partial;                                                \
  static constexpr bool isPartialRow = true;                                                         \
  template <typename R, typename F>                                                                  \
  static void forEachColumn(R& r, F&& f){COLUMNS(TAVREL_DB_VISIT)} PartialRow toPartialRow() const { \
    return partialRowOf(*this);                                                                      \
  }                                                                                                  \
  bool operator==(const Partial&) const = default;

// --- the tables' columns

#define TAVREL_INSTALLED_PACKS_COLUMNS(X)       \
  X(QString, packId, "pack_id", {})             \
  X(qint64, version, "version", 0)              \
  X(QDateTime, installedAt, "installed_at", {}) \
  X(qint64, sizeBytes, "size_bytes", 0)         \
  X(QString, path, "path", {})                  \
  X(QString, packType, "pack_type", {})
// The partial row has SQLite's row id after the columns (absent in every use).
#define TAVREL_INSTALLED_PACKS_PARTIAL_COLUMNS(X) TAVREL_INSTALLED_PACKS_COLUMNS(X) X(qint64, rowid, "rowid", 0)

#define TAVREL_BOOKMARKS_COLUMNS(X)                       \
  X(qint64, id, "id", 0)                                  \
  X(QString, kind, "kind", {})                            \
  X(QString, ref, "ref", {})                              \
  X(std::optional<QString>, note, "note", {})             \
  X(std::optional<QString>, reflection, "reflection", {}) \
  X(QDateTime, createdAt, "created_at", {})

#define TAVREL_PRAYER_LOG_COLUMNS(X) \
  X(qint64, id, "id", 0)             \
  X(QString, date, "date", {})       \
  X(QString, prayer, "prayer", {})   \
  X(QString, status, "status", {})

#define TAVREL_QURAN_LAST_READ_COLUMNS(X) \
  X(qint64, id, "id", 1)                  \
  X(qint64, surah, "surah", 0)            \
  X(qint64, ayah, "ayah", 0)              \
  X(QDateTime, updatedAt, "updated_at", {})

#define TAVREL_TASBIH_COUNTERS_COLUMNS(X)        \
  X(qint64, id, "id", 0)                         \
  X(QString, label, "label", {})                 \
  X(std::optional<qint64>, target, "target", {}) \
  X(qint64, count, "count", 0)                   \
  X(QDateTime, createdAt, "created_at", {})

#define TAVREL_SURAH_READS_COLUMNS(X) \
  X(qint64, surah, "surah", 0)        \
  X(QDateTime, readAt, "read_at", {}) \
  X(qint64, readCount, "read_count", 1)

#define TAVREL_KHATAM_COMPLETIONS_COLUMNS(X)    \
  X(qint64, id, "id", 0)                        \
  X(QDateTime, completedAt, "completed_at", {}) \
  X(std::optional<QDateTime>, startedAt, "started_at", {})

#define TAVREL_CUSTOM_REMINDERS_COLUMNS(X)                   \
  X(qint64, id, "id", 0)                                     \
  X(QString, name, "name", {})                               \
  X(qint64, hourLocal, "hour_local", 0)                      \
  X(qint64, minuteLocal, "minute_local", 0)                  \
  X(qint64, daysMask, "days_mask", 0)                        \
  X(QString, body, "body", {})                               \
  X(std::optional<QString>, deeplinkUri, "deeplink_uri", {}) \
  X(bool, enabled, "enabled", true)                          \
  X(QDateTime, createdAt, "created_at", {})

// --- row records

struct InstalledPack {
  TAVREL_DB_ROW(InstalledPack, TAVREL_INSTALLED_PACKS_COLUMNS)
};

struct Bookmark {
  TAVREL_DB_ROW(Bookmark, TAVREL_BOOKMARKS_COLUMNS)
  static std::optional<Bookmark> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<Bookmark>(json, error);
  }
};

struct PrayerLogData {
  TAVREL_DB_ROW(PrayerLogData, TAVREL_PRAYER_LOG_COLUMNS)
  static std::optional<PrayerLogData> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<PrayerLogData>(json, error);
  }
};

struct QuranLastReadData {
  TAVREL_DB_ROW(QuranLastReadData, TAVREL_QURAN_LAST_READ_COLUMNS)
  static std::optional<QuranLastReadData> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<QuranLastReadData>(json, error);
  }
  PartialRow toPartialRow() const { return rowToPartialRow(*this); }  // the whole row, key included
};

struct TasbihCounter {
  TAVREL_DB_ROW(TasbihCounter, TAVREL_TASBIH_COUNTERS_COLUMNS)
};

struct SurahRead {
  TAVREL_DB_ROW(SurahRead, TAVREL_SURAH_READS_COLUMNS)
  static std::optional<SurahRead> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<SurahRead>(json, error);
  }
  PartialRow toPartialRow() const { return rowToPartialRow(*this); }  // the whole row, key included
};

struct KhatamCompletion {
  TAVREL_DB_ROW(KhatamCompletion, TAVREL_KHATAM_COMPLETIONS_COLUMNS)
  static std::optional<KhatamCompletion> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<KhatamCompletion>(json, error);
  }
};

struct CustomRemindersCompanion;

struct CustomReminder {
  TAVREL_DB_ROW(CustomReminder, TAVREL_CUSTOM_REMINDERS_COLUMNS)
  static std::optional<CustomReminder> fromJson(const Json& json, QString* error = nullptr) {
    return rowFromJson<CustomReminder>(json, error);
  }

  // The members copyWith may replace. For deeplinkUri an outer nullopt keeps the link and an
  // inner nullopt clears it: copyWith({.deeplinkUri = std::optional<QString>()}).
  struct Changes {
    std::optional<qint64> id;
    std::optional<QString> name;
    std::optional<qint64> hourLocal;
    std::optional<qint64> minuteLocal;
    std::optional<qint64> daysMask;
    std::optional<QString> body;
    std::optional<std::optional<QString>> deeplinkUri;
    std::optional<bool> enabled;
  };
  CustomReminder copyWith(const Changes& changes) const;  // createdAt is always kept
  CustomRemindersCompanion toCompanion() const;           // every member present
};

// --- partial rows

struct InstalledPacksCompanion {
  TAVREL_DB_PARTIAL_ROW(InstalledPacksCompanion, TAVREL_INSTALLED_PACKS_PARTIAL_COLUMNS)
  static InstalledPacksCompanion insert(const QString& packId, qint64 version, const QDateTime& installedAt,
                                        qint64 sizeBytes, const QString& path, const QString& packType);
};

struct BookmarksCompanion {
  TAVREL_DB_PARTIAL_ROW(BookmarksCompanion, TAVREL_BOOKMARKS_COLUMNS)
  // note and reflection: absent when not given.
  static BookmarksCompanion insert(const QDateTime& createdAt, const QString& kind, const QString& ref,
                                   Member<std::optional<QString>> note = {},
                                   Member<std::optional<QString>> reflection = {});
};

struct PrayerLogCompanion {
  TAVREL_DB_PARTIAL_ROW(PrayerLogCompanion, TAVREL_PRAYER_LOG_COLUMNS)
  static PrayerLogCompanion insert(const QString& date, const QString& prayer, const QString& status);
};

struct QuranLastReadCompanion {
  TAVREL_DB_PARTIAL_ROW(QuranLastReadCompanion, TAVREL_QURAN_LAST_READ_COLUMNS)
  // Always carries id 1, so an insert-or-update keeps exactly one row.
  static QuranLastReadCompanion insert(qint64 surah, qint64 ayah, const QDateTime& updatedAt);
};

struct SurahReadsCompanion {
  TAVREL_DB_PARTIAL_ROW(SurahReadsCompanion, TAVREL_SURAH_READS_COLUMNS)
};

struct KhatamCompletionsCompanion {
  TAVREL_DB_PARTIAL_ROW(KhatamCompletionsCompanion, TAVREL_KHATAM_COMPLETIONS_COLUMNS)
};

struct CustomRemindersCompanion {
  TAVREL_DB_PARTIAL_ROW(CustomRemindersCompanion, TAVREL_CUSTOM_REMINDERS_COLUMNS)
  // enabled stays absent: the database stores true.
  static CustomRemindersCompanion insert(const QString& name, const QString& body, qint64 hourLocal, qint64 minuteLocal,
                                         qint64 daysMask, const QDateTime& createdAt,
                                         Member<std::optional<QString>> deeplinkUri = {});
};

// Reads a stored row into its record, or gives nothing for a row that does not read (a NULL where
// none may be, a number out of range, a moment that cannot be) after one diagnostic line, so that
// readers skip that row and keep the rest:
//   for (const auto& row : rows) if (auto b = readRowOrSkip<Bookmark>(row, table())) list.push_back(*b);
void reportSkippedRow(const TableInfo& table, const std::exception& error);
template <typename Record>
std::optional<Record> readRowOrSkip(const SqlRow& row, const TableInfo& table) {
  try {
    return Record::fromRow(row);
  } catch (const SqlError& e) {
    reportSkippedRow(table, e);
    return std::nullopt;
  }
}
