#pragma once

#include "app/core/storage/db_schema.h"
#include "app/core/storage/sqlite.h"

#include <QDateTime>
#include <QHashFunctions>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// The row records of the application database (one immutable value per table, members in column
// order) and the partial rows that inserts and updates take. Rows have a JSON form: keys are the
// member names, date-times are milliseconds since the epoch, flags are true/false and a null
// optional member is written as null.

using Json = nlohmann::ordered_json;

// A member of a partial row: absent, or present with a value. For a nullable column the value is
// itself optional (a present null).
template <typename T>
using Member = std::optional<T>;

struct InstalledPack {
  QString packId;
  qint64 version = 0;
  QDateTime installedAt;
  qint64 sizeBytes = 0;
  QString path;
  QString packType;

  static InstalledPack fromRow(const SqlRow& row, const QString& alias = {});
  Json toJson() const;
  QString toString() const;
  bool operator==(const InstalledPack&) const = default;
};

struct Bookmark {
  qint64 id = 0;
  QString kind;
  QString ref;
  std::optional<QString> note;
  std::optional<QString> reflection;
  QDateTime createdAt;

  static Bookmark fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<Bookmark> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  bool operator==(const Bookmark&) const = default;
};

struct PrayerLogData {
  qint64 id = 0;
  QString date;
  QString prayer;
  QString status;

  static PrayerLogData fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<PrayerLogData> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  bool operator==(const PrayerLogData&) const = default;
};

struct QuranLastReadData {
  qint64 id = 1;
  qint64 surah = 0;
  qint64 ayah = 0;
  QDateTime updatedAt;

  static QuranLastReadData fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<QuranLastReadData> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  PartialRow toPartialRow() const;  // the whole row, key included
  bool operator==(const QuranLastReadData&) const = default;
};

struct TasbihCounter {
  qint64 id = 0;
  QString label;
  std::optional<qint64> target;
  qint64 count = 0;
  QDateTime createdAt;

  static TasbihCounter fromRow(const SqlRow& row, const QString& alias = {});
  Json toJson() const;
  QString toString() const;
  bool operator==(const TasbihCounter&) const = default;
};

struct SurahRead {
  qint64 surah = 0;
  QDateTime readAt;
  qint64 readCount = 1;

  static SurahRead fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<SurahRead> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  PartialRow toPartialRow() const;  // the whole row, key included
  bool operator==(const SurahRead&) const = default;
};

struct KhatamCompletion {
  qint64 id = 0;
  QDateTime completedAt;
  std::optional<QDateTime> startedAt;

  static KhatamCompletion fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<KhatamCompletion> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  bool operator==(const KhatamCompletion&) const = default;
};

struct CustomRemindersCompanion;

struct CustomReminder {
  qint64 id = 0;
  QString name;
  qint64 hourLocal = 0;
  qint64 minuteLocal = 0;
  qint64 daysMask = 0;
  QString body;
  std::optional<QString> deeplinkUri;
  bool enabled = true;
  QDateTime createdAt;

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

  static CustomReminder fromRow(const SqlRow& row, const QString& alias = {});
  static std::optional<CustomReminder> fromJson(const Json& json, QString* error = nullptr);
  Json toJson() const;
  QString toString() const;
  bool operator==(const CustomReminder&) const = default;
};

// --- partial rows

struct InstalledPacksCompanion {
  Member<QString> packId;
  Member<qint64> version;
  Member<QDateTime> installedAt;
  Member<qint64> sizeBytes;
  Member<QString> path;
  Member<QString> packType;
  Member<qint64> rowid;

  static InstalledPacksCompanion insert(const QString& packId, qint64 version, const QDateTime& installedAt,
                                        qint64 sizeBytes, const QString& path, const QString& packType);
  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const InstalledPacksCompanion&) const = default;
};

struct BookmarksCompanion {
  Member<qint64> id;
  Member<QString> kind;
  Member<QString> ref;
  Member<std::optional<QString>> note;
  Member<std::optional<QString>> reflection;
  Member<QDateTime> createdAt;

  // note and reflection: absent when not given.
  static BookmarksCompanion insert(const QDateTime& createdAt, const QString& kind, const QString& ref,
                                   Member<std::optional<QString>> note = {},
                                   Member<std::optional<QString>> reflection = {});
  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const BookmarksCompanion&) const = default;
};

struct PrayerLogCompanion {
  Member<qint64> id;
  Member<QString> date;
  Member<QString> prayer;
  Member<QString> status;

  static PrayerLogCompanion insert(const QString& date, const QString& prayer, const QString& status);
  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const PrayerLogCompanion&) const = default;
};

struct QuranLastReadCompanion {
  Member<qint64> id;
  Member<qint64> surah;
  Member<qint64> ayah;
  Member<QDateTime> updatedAt;

  // Always carries id 1, so an insert-or-update keeps exactly one row.
  static QuranLastReadCompanion insert(qint64 surah, qint64 ayah, const QDateTime& updatedAt);
  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const QuranLastReadCompanion&) const = default;
};

struct SurahReadsCompanion {
  Member<qint64> surah;
  Member<QDateTime> readAt;
  Member<qint64> readCount;

  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const SurahReadsCompanion&) const = default;
};

struct KhatamCompletionsCompanion {
  Member<qint64> id;
  Member<QDateTime> completedAt;
  Member<std::optional<QDateTime>> startedAt;

  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const KhatamCompletionsCompanion&) const = default;
};

struct CustomRemindersCompanion {
  Member<qint64> id;
  Member<QString> name;
  Member<qint64> hourLocal;
  Member<qint64> minuteLocal;
  Member<qint64> daysMask;
  Member<QString> body;
  Member<std::optional<QString>> deeplinkUri;
  Member<bool> enabled;
  Member<QDateTime> createdAt;

  // enabled stays absent: the database stores true.
  static CustomRemindersCompanion insert(const QString& name, const QString& body, qint64 hourLocal, qint64 minuteLocal,
                                         qint64 daysMask, const QDateTime& createdAt,
                                         Member<std::optional<QString>> deeplinkUri = {});
  PartialRow toPartialRow() const;
  QString toString() const;
  bool operator==(const CustomRemindersCompanion&) const = default;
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

size_t qHash(const InstalledPack& r, size_t seed = 0);
size_t qHash(const Bookmark& r, size_t seed = 0);
size_t qHash(const PrayerLogData& r, size_t seed = 0);
size_t qHash(const QuranLastReadData& r, size_t seed = 0);
size_t qHash(const TasbihCounter& r, size_t seed = 0);
size_t qHash(const SurahRead& r, size_t seed = 0);
size_t qHash(const KhatamCompletion& r, size_t seed = 0);
size_t qHash(const CustomReminder& r, size_t seed = 0);
