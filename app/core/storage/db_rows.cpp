/*
 * Converts table rows between three forms: SQL result cells, JSON members and the partial rows
 * used for writing. The macros in the header visit a record's columns and pick a readCell, jsonOf
 * or readJsonMember overload by member type, so supporting a new member type means adding
 * overloads here. Both reading directions signal a bad value by throwing: SqlError on the SQL
 * side, which readRowOrSkip turns into a skipped row, and JsonReadError on the JSON side, which
 * readJsonObject turns into false and a text. The insert functions at the end fill partial rows by
 * position, so they depend on the column order of the lists.
 */
#include "app/core/storage/db_rows.h"

#include "app/core/util/diag.h"

#include <limits>
#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

void reportSkippedRow(const TableInfo& table, const std::exception& error) {
  diag(lcDatabase(), "row skipped", table.name + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

namespace {
// --- reading result rows

const SqlValue& cell(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue* v = row.find(QString::fromLatin1(column), alias);
  // A missing column is an error even for nullable members, so a query that forgot a column is not
  // mistaken for one that returned NULL.
  if (!v) throw SqlError(0, QStringLiteral("result has no column %1").arg(QLatin1String(column)));
  return *v;
}

[[noreturn]] void nullInColumn(const char* column) {
  throw SqlError(0, QStringLiteral("column %1 holds NULL").arg(QLatin1String(column)));
}

// SQLite may hand back another type than the column declares, so integers, reals and numeric text
// are all accepted. A value that is none of these, NULL among them, gives nullopt, and the caller
// decides whether that is allowed.
std::optional<qint64> optInt(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue& v = cell(row, column, alias);
  if (std::holds_alternative<qint64>(v)) return std::get<qint64>(v);
  if (std::holds_alternative<double>(v)) {
    // A real that a file may hold in an integer column; beyond the 64-bit range (or NaN) it has no
    // integer value, and converting it anyway would be undefined.
    const double d = std::get<double>(v);
    // Both bounds are exact as doubles. The upper one is excluded because 2^63 is one more than
    // the largest qint64. NaN fails both comparisons, so the negated form catches it too.
    if (!(d >= -0x1p63 && d < 0x1p63)) {
      throw SqlError(0, QStringLiteral("column %1 holds a number out of range").arg(QLatin1String(column)));
    }
    // The fraction is cut off toward zero: 2.9 gives 2 and -2.9 gives -2.
    return qint64(d);
  }
  if (std::holds_alternative<QString>(v)) {
    bool ok = false;
    const qint64 n = std::get<QString>(v).toLongLong(&ok);
    if (!ok) throw SqlError(0, QStringLiteral("column %1 holds no integer").arg(QLatin1String(column)));
    return n;
  }
  return std::nullopt;
}

std::optional<QString> optText(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue& v = cell(row, column, alias);
  if (isNull(v)) return std::nullopt;
  // A cell that is not NULL is never refused for its type; describeSqlValue supplies the text.
  return describeSqlValue(v);
}

// A stored second too far from the epoch for the calendar has no moment.
QDateTime validMoment(qint64 seconds, const char* column) {
  QDateTime v = dateTimeFromStored(seconds);
  if (!v.isValid()) throw SqlError(0, QStringLiteral("column %1 holds no valid moment").arg(QLatin1String(column)));
  return v;
}

// Turns the nullopt of optInt or optText into an exception. This is all that separates reading a
// plain member from reading its std::optional counterpart; column serves only the message.
template <typename T>
T required(std::optional<T> v, const char* column) {
  if (!v) nullInColumn(column);
  return std::move(*v);
}

// --- reading JSON

struct JsonReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value under key, or null when the key is absent or holds null.
const Json* find(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  // Points into object, so the result must not outlive it.
  return &*it;
}
const Json& need(const Json& object, const char* key) {
  const Json* v = find(object, key);
  if (!v) throw JsonReadError(std::string(key) + ": missing or null");
  return *v;
}

qint64 asInt(const Json& v, const char* key) {
  // Tested first because the JSON library's is_number_integer is also true for unsigned values.
  // 9223372036854775807 passes, while 9223372036854775808 would not fit a qint64 and is refused.
  if (v.is_number_unsigned()) {
    if (v.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
      throw JsonReadError(std::string(key) + ": number out of range");
    }
    return qint64(v.get<quint64>());
  }
  if (v.is_number_integer()) return v.get<qint64>();
  // A number written with a fraction or exponent is refused even when its value is whole, such as
  // 5.0; optInt, by contrast, accepts a real from the database.
  throw JsonReadError(std::string(key) + ": not a whole number");
}
QString asText(const Json& v, const char* key) {
  if (!v.is_string()) throw JsonReadError(std::string(key) + ": not a string");
  return QString::fromStdString(v.get<std::string>());
}
// Only a JSON true or false will do; 0 and 1 are refused here, although the database form of a
// flag is a number.
bool asFlag(const Json& v, const char* key) {
  if (!v.is_boolean()) throw JsonReadError(std::string(key) + ": not true or false");
  return v.get<bool>();
}
QDateTime asMoment(const Json& v, const char* key) {
  if (v.is_string()) {
    const QString s = QString::fromStdString(v.get<std::string>());
    QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!t.isValid()) throw JsonReadError(std::string(key) + ": not an ISO-8601 date-time");
    // Text with a Z or an offset is converted to local time, keeping the same instant, so both
    // branches return moments in local time. Text without a zone is already taken as local.
    return t.timeSpec() == Qt::LocalTime ? t : t.toLocalTime();
  }
  if (v.is_number_integer()) {
    // Moments are kept within 100,000,000 days of the epoch (the range of ECMAScript dates): past
    // that, whether Qt can place a moment in local time depends on the time zone.
    constexpr qint64 kMaxMs = 8'640'000'000'000'000;
    const qint64 ms = asInt(v, key);
    // The limit is 100,000,000 days times 86,400,000 ms, both ends included. A value outside it
    // becomes an invalid QDateTime, so the one check below covers it and any moment Qt itself
    // cannot represent.
    QDateTime t = ms >= -kMaxMs && ms <= kMaxMs ? QDateTime::fromMSecsSinceEpoch(ms, Qt::LocalTime) : QDateTime();
    if (!t.isValid()) throw JsonReadError(std::string(key) + ": not a representable moment");
    return t;
  }
  throw JsonReadError(std::string(key) + ": not a date-time");
}

template <typename T, typename F>
void readOptional(const Json& object, const char* key, std::optional<T>& out, F as) {
  const Json* v = find(object, key);
  // An absent key and a null both clear out. A value that is present but of the wrong kind still
  // throws from as, before out is changed.
  out = v ? std::optional<T>(as(*v, key)) : std::nullopt;
}
}  // namespace

namespace db_row_detail {
void readCell(const SqlRow& row, const char* column, const QString& alias, qint64& out) {
  out = required(optInt(row, column, alias), column);
}
void readCell(const SqlRow& row, const char* column, const QString& alias, QString& out) {
  out = required(optText(row, column, alias), column);
}
void readCell(const SqlRow& row, const char* column, const QString& alias, bool& out) {
  out = required(optInt(row, column, alias), column) != 0;  // any stored value but 0 is true
}
void readCell(const SqlRow& row, const char* column, const QString& alias, QDateTime& out) {
  out = validMoment(required(optInt(row, column, alias), column), column);
}
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<qint64>& out) {
  out = optInt(row, column, alias);
}
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<QString>& out) {
  out = optText(row, column, alias);
}
void readCell(const SqlRow& row, const char* column, const QString& alias, std::optional<QDateTime>& out) {
  const auto v = optInt(row, column, alias);
  // Only NULL gives nullopt; a stored number that makes no valid moment throws, as it does for a
  // required column.
  out = v ? std::optional<QDateTime>(validMoment(*v, column)) : std::nullopt;
}

Json jsonOf(qint64 v) { return v; }
// Both the JSON library and QString::fromStdString in asText work in UTF-8, so text survives the
// round trip.
Json jsonOf(const QString& v) { return v.toStdString(); }
Json jsonOf(bool v) { return v; }
// Milliseconds, where the database cell is read as seconds: a moment one second after the epoch is
// 1 there and 1000 here. asMoment reads this number back.
Json jsonOf(const QDateTime& v) { return qint64(v.toMSecsSinceEpoch()); }

void readJsonMember(const Json& o, const char* key, qint64& out) { out = asInt(need(o, key), key); }
void readJsonMember(const Json& o, const char* key, QString& out) { out = asText(need(o, key), key); }
void readJsonMember(const Json& o, const char* key, bool& out) { out = asFlag(need(o, key), key); }
void readJsonMember(const Json& o, const char* key, QDateTime& out) { out = asMoment(need(o, key), key); }
void readJsonMember(const Json& o, const char* key, std::optional<qint64>& out) { readOptional(o, key, out, asInt); }
void readJsonMember(const Json& o, const char* key, std::optional<QString>& out) { readOptional(o, key, out, asText); }
void readJsonMember(const Json& o, const char* key, std::optional<QDateTime>& out) {
  readOptional(o, key, out, asMoment);
}

// The first member that throws ends the read, leaving the row behind read partly filled;
// rowFromJson then drops it. Catching std::exception also covers errors thrown by the JSON
// library. On success error is not touched, so callers should go by the result and not by the
// text.
bool readJsonObject(const Json& json, QString* error, const std::function<void()>& read) {
  try {
    // Without this check, find() would see no keys in an array or a string, and the message would
    // blame a missing member.
    if (!json.is_object()) throw JsonReadError("not an object");
    read();
    return true;
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return false;
  }
}
}  // namespace db_row_detail

// --- CustomReminder

CustomReminder CustomReminder::copyWith(const Changes& c) const {
  // Starting from a full copy means that a member without a counterpart in Changes carries over
  // unaided.
  CustomReminder r = *this;
  if (c.id) r.id = *c.id;
  if (c.name) r.name = *c.name;
  if (c.hourLocal) r.hourLocal = *c.hourLocal;
  if (c.minuteLocal) r.minuteLocal = *c.minuteLocal;
  if (c.daysMask) r.daysMask = *c.daysMask;
  if (c.body) r.body = *c.body;
  if (c.deeplinkUri) r.deeplinkUri = *c.deeplinkUri;
  if (c.enabled) r.enabled = *c.enabled;
  return r;
}

CustomRemindersCompanion CustomReminder::toCompanion() const {
  // Filled by position, so the order must match TAVREL_CUSTOM_REMINDERS_COLUMNS. Neighbours of one
  // type, such as hourLocal and minuteLocal, would swap without a compile error. A null
  // deeplinkUri becomes a present member holding null, not an absent one.
  return {id, name, hourLocal, minuteLocal, daysMask, body, deeplinkUri, enabled, createdAt};
}

// --- insert forms

InstalledPacksCompanion InstalledPacksCompanion::insert(const QString& packId, qint64 version,
                                                        const QDateTime& installedAt, qint64 sizeBytes,
                                                        const QString& path, const QString& packType) {
  // The closing nullopt is rowid, which the partial row has after the table's own columns.
  return {packId, version, installedAt, sizeBytes, path, packType, std::nullopt};
}

BookmarksCompanion BookmarksCompanion::insert(const QDateTime& createdAt, const QString& kind, const QString& ref,
                                              Member<std::optional<QString>> note,
                                              Member<std::optional<QString>> reflection) {
  // createdAt is the first parameter but the last column. The leading nullopt is id, which
  // partialRowOf therefore leaves out of the write.
  return {std::nullopt, kind, ref, std::move(note), std::move(reflection), createdAt};
}

PrayerLogCompanion PrayerLogCompanion::insert(const QString& date, const QString& prayer, const QString& status) {
  return {std::nullopt, date, prayer, status};
}

QuranLastReadCompanion QuranLastReadCompanion::insert(qint64 surah, qint64 ayah, const QDateTime& updatedAt) {
  return {qint64(1), surah, ayah, updatedAt};
}

CustomRemindersCompanion CustomRemindersCompanion::insert(const QString& name, const QString& body, qint64 hourLocal,
                                                          qint64 minuteLocal, qint64 daysMask,
                                                          const QDateTime& createdAt,
                                                          Member<std::optional<QString>> deeplinkUri) {
  // The two nullopts are id and enabled. body moves from second parameter to sixth member, behind
  // the three numbers, to follow the column order.
  return {std::nullopt, name, hourLocal, minuteLocal, daysMask, body, std::move(deeplinkUri), std::nullopt, createdAt};
}
