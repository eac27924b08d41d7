#include "app/core/storage/db_rows.h"

#include "app/core/util/diag.h"

#include <QStringList>

#include <stdexcept>

Q_DECLARE_LOGGING_CATEGORY(lcDatabase)

void reportSkippedRow(const TableInfo& table, const std::exception& error) {
  diag(lcDatabase(), "row skipped", table.name + QStringLiteral(": ") + QString::fromUtf8(error.what()));
}

namespace {
// --- reading result rows

const SqlValue& cell(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue* v = row.find(QString::fromLatin1(column), alias);
  if (!v) throw SqlError(0, QStringLiteral("result has no column %1").arg(QLatin1String(column)));
  return *v;
}

[[noreturn]] void nullInColumn(const char* column) {
  throw SqlError(0, QStringLiteral("column %1 holds NULL").arg(QLatin1String(column)));
}

std::optional<qint64> optInt(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue& v = cell(row, column, alias);
  if (std::holds_alternative<qint64>(v)) return std::get<qint64>(v);
  if (std::holds_alternative<double>(v)) {
    // A real that a file may hold in an integer column; beyond the 64-bit range (or NaN) it has no
    // integer value, and converting it anyway would be undefined.
    const double d = std::get<double>(v);
    if (!(d >= -0x1p63 && d < 0x1p63)) {
      throw SqlError(0, QStringLiteral("column %1 holds a number out of range").arg(QLatin1String(column)));
    }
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

qint64 int64(const SqlRow& row, const char* column, const QString& alias) {
  const auto v = optInt(row, column, alias);
  if (!v) nullInColumn(column);
  return *v;
}

std::optional<QString> optText(const SqlRow& row, const char* column, const QString& alias) {
  const SqlValue& v = cell(row, column, alias);
  if (isNull(v)) return std::nullopt;
  return describeSqlValue(v);
}

QString text(const SqlRow& row, const char* column, const QString& alias) {
  auto v = optText(row, column, alias);
  if (!v) nullInColumn(column);
  return *v;
}

bool flag(const SqlRow& row, const char* column, const QString& alias) { return int64(row, column, alias) != 0; }

QDateTime moment(const SqlRow& row, const char* column, const QString& alias);

std::optional<QDateTime> optMoment(const SqlRow& row, const char* column, const QString& alias) {
  if (isNull(cell(row, column, alias))) return std::nullopt;
  return moment(row, column, alias);
}

QDateTime moment(const SqlRow& row, const char* column, const QString& alias) {
  QDateTime v = dateTimeFromStored(int64(row, column, alias));
  if (!v.isValid()) throw SqlError(0, QStringLiteral("column %1 holds no valid moment").arg(QLatin1String(column)));
  return v;
}

// --- writing JSON

Json jText(const QString& v) { return v.toStdString(); }
Json jInt(qint64 v) { return v; }
Json jFlag(bool v) { return v; }
Json jMoment(const QDateTime& v) { return qint64(v.toMSecsSinceEpoch()); }
template <typename T, typename F>
Json jOpt(const std::optional<T>& v, F write) {
  return v ? write(*v) : Json(nullptr);
}

// --- reading JSON

struct JsonReadError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class JsonIn {
 public:
  explicit JsonIn(const Json& json) : _json(json) {
    if (!json.is_object()) throw JsonReadError("not an object");
  }

  const Json* find(const char* key) const {
    const auto it = _json.find(key);
    if (it == _json.end() || it->is_null()) return nullptr;
    return &*it;
  }
  const Json& need(const char* key) const {
    const Json* v = find(key);
    if (!v) throw JsonReadError(std::string(key) + ": missing or null");
    return *v;
  }

  static qint64 asInt(const Json& v, const char* key) {
    if (v.is_number_unsigned()) {
      if (v.get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
        throw JsonReadError(std::string(key) + ": number out of range");
      }
      return qint64(v.get<quint64>());
    }
    if (v.is_number_integer()) return v.get<qint64>();
    throw JsonReadError(std::string(key) + ": not a whole number");
  }
  static QString asText(const Json& v, const char* key) {
    if (!v.is_string()) throw JsonReadError(std::string(key) + ": not a string");
    return QString::fromStdString(v.get<std::string>());
  }
  static bool asFlag(const Json& v, const char* key) {
    if (!v.is_boolean()) throw JsonReadError(std::string(key) + ": not true or false");
    return v.get<bool>();
  }
  static QDateTime asMoment(const Json& v, const char* key) {
    if (v.is_string()) {
      const QString s = QString::fromStdString(v.get<std::string>());
      QDateTime t = QDateTime::fromString(s, Qt::ISODateWithMs);
      if (!t.isValid()) throw JsonReadError(std::string(key) + ": not an ISO-8601 date-time");
      return t.timeSpec() == Qt::LocalTime ? t : t.toLocalTime();
    }
    if (v.is_number_integer()) {
      return QDateTime::fromMSecsSinceEpoch(asInt(v, key), Qt::LocalTime);
    }
    throw JsonReadError(std::string(key) + ": not a date-time");
  }

  qint64 integer(const char* key) const { return asInt(need(key), key); }
  QString text(const char* key) const { return asText(need(key), key); }
  bool flag(const char* key) const { return asFlag(need(key), key); }
  QDateTime moment(const char* key) const { return asMoment(need(key), key); }
  std::optional<qint64> optInteger(const char* key) const {
    const Json* v = find(key);
    return v ? std::optional<qint64>(asInt(*v, key)) : std::nullopt;
  }
  std::optional<QString> optText(const char* key) const {
    const Json* v = find(key);
    return v ? std::optional<QString>(asText(*v, key)) : std::nullopt;
  }
  std::optional<QDateTime> optMoment(const char* key) const {
    const Json* v = find(key);
    return v ? std::optional<QDateTime>(asMoment(*v, key)) : std::nullopt;
  }

 private:
  const Json& _json;
};

template <typename T, typename F>
std::optional<T> readJson(const Json& json, QString* error, F build) {
  try {
    JsonIn in(json);
    return build(in);
  } catch (const std::exception& e) {
    if (error) *error = QString::fromUtf8(e.what());
    return std::nullopt;
  }
}

// --- text forms

QString show(const QString& v) { return v; }
QString show(qint64 v) { return QString::number(v); }
QString show(bool v) { return v ? QStringLiteral("true") : QStringLiteral("false"); }
QString show(const QDateTime& v) { return v.toString(Qt::ISODateWithMs); }
template <typename T>
QString show(const std::optional<T>& v) {
  return v ? show(*v) : QStringLiteral("null");
}
template <typename T>
QString showMember(const Member<T>& v) {
  return v ? QStringLiteral("present(") + show(*v) + QLatin1Char(')') : QStringLiteral("absent");
}

class Text {
 public:
  explicit Text(const char* record) : _record(QString::fromLatin1(record)) {}
  template <typename T>
  Text& add(const char* name, const T& value) {
    _parts << QString::fromLatin1(name) + QStringLiteral(": ") + show(value);
    return *this;
  }
  template <typename T>
  Text& member(const char* name, const Member<T>& value) {
    _parts << QString::fromLatin1(name) + QStringLiteral(": ") + showMember(value);
    return *this;
  }
  QString str() const { return _record + QLatin1Char('(') + _parts.join(QStringLiteral(", ")) + QLatin1Char(')'); }

 private:
  QString _record;
  QStringList _parts;
};

// --- partial rows

template <typename T>
void put(PartialRow& row, const char* column, const Member<T>& v) {
  if (v) row.set(QString::fromLatin1(column), toSql(*v));
}

size_t hashMoment(const QDateTime& v) { return ::qHash(v.toMSecsSinceEpoch()); }
template <typename T>
size_t hashOpt(const std::optional<T>& v) {
  if (!v) return 0;
  if constexpr (std::is_same_v<T, QDateTime>) {
    return hashMoment(*v) + 1;
  } else {
    return ::qHash(*v) + 1;
  }
}
}  // namespace

// --- InstalledPack

InstalledPack InstalledPack::fromRow(const SqlRow& r, const QString& a) {
  return {text(r, "pack_id", a),     int64(r, "version", a), moment(r, "installed_at", a),
          int64(r, "size_bytes", a), text(r, "path", a),     text(r, "pack_type", a)};
}

Json InstalledPack::toJson() const {
  Json j = Json::object();
  j["packId"] = jText(packId);
  j["version"] = jInt(version);
  j["installedAt"] = jMoment(installedAt);
  j["sizeBytes"] = jInt(sizeBytes);
  j["path"] = jText(path);
  j["packType"] = jText(packType);
  return j;
}

QString InstalledPack::toString() const {
  return Text("InstalledPack")
      .add("packId", packId)
      .add("version", version)
      .add("installedAt", installedAt)
      .add("sizeBytes", sizeBytes)
      .add("path", path)
      .add("packType", packType)
      .str();
}

// --- Bookmark

Bookmark Bookmark::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a),     text(r, "kind", a),          text(r, "ref", a),
          optText(r, "note", a), optText(r, "reflection", a), moment(r, "created_at", a)};
}

std::optional<Bookmark> Bookmark::fromJson(const Json& json, QString* error) {
  return readJson<Bookmark>(json, error, [](const JsonIn& in) {
    return Bookmark{in.integer("id"),   in.text("kind"),          in.text("ref"),
                    in.optText("note"), in.optText("reflection"), in.moment("createdAt")};
  });
}

Json Bookmark::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["kind"] = jText(kind);
  j["ref"] = jText(ref);
  j["note"] = jOpt(note, jText);
  j["reflection"] = jOpt(reflection, jText);
  j["createdAt"] = jMoment(createdAt);
  return j;
}

QString Bookmark::toString() const {
  return Text("Bookmark")
      .add("id", id)
      .add("kind", kind)
      .add("ref", ref)
      .add("note", note)
      .add("reflection", reflection)
      .add("createdAt", createdAt)
      .str();
}

// --- PrayerLogData

PrayerLogData PrayerLogData::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a), text(r, "date", a), text(r, "prayer", a), text(r, "status", a)};
}

std::optional<PrayerLogData> PrayerLogData::fromJson(const Json& json, QString* error) {
  return readJson<PrayerLogData>(json, error, [](const JsonIn& in) {
    return PrayerLogData{in.integer("id"), in.text("date"), in.text("prayer"), in.text("status")};
  });
}

Json PrayerLogData::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["date"] = jText(date);
  j["prayer"] = jText(prayer);
  j["status"] = jText(status);
  return j;
}

QString PrayerLogData::toString() const {
  return Text("PrayerLogData").add("id", id).add("date", date).add("prayer", prayer).add("status", status).str();
}

// --- QuranLastReadData

QuranLastReadData QuranLastReadData::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a), int64(r, "surah", a), int64(r, "ayah", a), moment(r, "updated_at", a)};
}

std::optional<QuranLastReadData> QuranLastReadData::fromJson(const Json& json, QString* error) {
  return readJson<QuranLastReadData>(json, error, [](const JsonIn& in) {
    return QuranLastReadData{in.integer("id"), in.integer("surah"), in.integer("ayah"), in.moment("updatedAt")};
  });
}

Json QuranLastReadData::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["surah"] = jInt(surah);
  j["ayah"] = jInt(ayah);
  j["updatedAt"] = jMoment(updatedAt);
  return j;
}

QString QuranLastReadData::toString() const {
  return Text("QuranLastReadData")
      .add("id", id)
      .add("surah", surah)
      .add("ayah", ayah)
      .add("updatedAt", updatedAt)
      .str();
}

PartialRow QuranLastReadData::toPartialRow() const {
  return QuranLastReadCompanion{id, surah, ayah, updatedAt}.toPartialRow();
}

// --- TasbihCounter

TasbihCounter TasbihCounter::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a), text(r, "label", a), optInt(r, "target", a), int64(r, "count", a),
          moment(r, "created_at", a)};
}

Json TasbihCounter::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["label"] = jText(label);
  j["target"] = jOpt(target, jInt);
  j["count"] = jInt(count);
  j["createdAt"] = jMoment(createdAt);
  return j;
}

QString TasbihCounter::toString() const {
  return Text("TasbihCounter")
      .add("id", id)
      .add("label", label)
      .add("target", target)
      .add("count", count)
      .add("createdAt", createdAt)
      .str();
}

// --- SurahRead

SurahRead SurahRead::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "surah", a), moment(r, "read_at", a), int64(r, "read_count", a)};
}

std::optional<SurahRead> SurahRead::fromJson(const Json& json, QString* error) {
  return readJson<SurahRead>(json, error, [](const JsonIn& in) {
    return SurahRead{in.integer("surah"), in.moment("readAt"), in.integer("readCount")};
  });
}

Json SurahRead::toJson() const {
  Json j = Json::object();
  j["surah"] = jInt(surah);
  j["readAt"] = jMoment(readAt);
  j["readCount"] = jInt(readCount);
  return j;
}

QString SurahRead::toString() const {
  return Text("SurahRead").add("surah", surah).add("readAt", readAt).add("readCount", readCount).str();
}

PartialRow SurahRead::toPartialRow() const { return SurahReadsCompanion{surah, readAt, readCount}.toPartialRow(); }

// --- KhatamCompletion

KhatamCompletion KhatamCompletion::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a), moment(r, "completed_at", a), optMoment(r, "started_at", a)};
}

std::optional<KhatamCompletion> KhatamCompletion::fromJson(const Json& json, QString* error) {
  return readJson<KhatamCompletion>(json, error, [](const JsonIn& in) {
    return KhatamCompletion{in.integer("id"), in.moment("completedAt"), in.optMoment("startedAt")};
  });
}

Json KhatamCompletion::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["completedAt"] = jMoment(completedAt);
  j["startedAt"] = jOpt(startedAt, jMoment);
  return j;
}

QString KhatamCompletion::toString() const {
  return Text("KhatamCompletion").add("id", id).add("completedAt", completedAt).add("startedAt", startedAt).str();
}

// --- CustomReminder

CustomReminder CustomReminder::copyWith(const Changes& c) const {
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
  return {id, name, hourLocal, minuteLocal, daysMask, body, deeplinkUri, enabled, createdAt};
}

CustomReminder CustomReminder::fromRow(const SqlRow& r, const QString& a) {
  return {int64(r, "id", a),         text(r, "name", a), int64(r, "hour_local", a),     int64(r, "minute_local", a),
          int64(r, "days_mask", a),  text(r, "body", a), optText(r, "deeplink_uri", a), flag(r, "enabled", a),
          moment(r, "created_at", a)};
}

std::optional<CustomReminder> CustomReminder::fromJson(const Json& json, QString* error) {
  return readJson<CustomReminder>(json, error, [](const JsonIn& in) {
    return CustomReminder{in.integer("id"),          in.text("name"),        in.integer("hourLocal"),
                          in.integer("minuteLocal"), in.integer("daysMask"), in.text("body"),
                          in.optText("deeplinkUri"), in.flag("enabled"),     in.moment("createdAt")};
  });
}

Json CustomReminder::toJson() const {
  Json j = Json::object();
  j["id"] = jInt(id);
  j["name"] = jText(name);
  j["hourLocal"] = jInt(hourLocal);
  j["minuteLocal"] = jInt(minuteLocal);
  j["daysMask"] = jInt(daysMask);
  j["body"] = jText(body);
  j["deeplinkUri"] = jOpt(deeplinkUri, jText);
  j["enabled"] = jFlag(enabled);
  j["createdAt"] = jMoment(createdAt);
  return j;
}

QString CustomReminder::toString() const {
  return Text("CustomReminder")
      .add("id", id)
      .add("name", name)
      .add("hourLocal", hourLocal)
      .add("minuteLocal", minuteLocal)
      .add("daysMask", daysMask)
      .add("body", body)
      .add("deeplinkUri", deeplinkUri)
      .add("enabled", enabled)
      .add("createdAt", createdAt)
      .str();
}

// --- partial rows

InstalledPacksCompanion InstalledPacksCompanion::insert(const QString& packId, qint64 version,
                                                        const QDateTime& installedAt, qint64 sizeBytes,
                                                        const QString& path, const QString& packType) {
  return {packId, version, installedAt, sizeBytes, path, packType, std::nullopt};
}

PartialRow InstalledPacksCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "pack_id", packId);
  put(row, "version", version);
  put(row, "installed_at", installedAt);
  put(row, "size_bytes", sizeBytes);
  put(row, "path", path);
  put(row, "pack_type", packType);
  put(row, "rowid", rowid);
  return row;
}

QString InstalledPacksCompanion::toString() const {
  return Text("InstalledPacksCompanion")
      .member("packId", packId)
      .member("version", version)
      .member("installedAt", installedAt)
      .member("sizeBytes", sizeBytes)
      .member("path", path)
      .member("packType", packType)
      .member("rowid", rowid)
      .str();
}

BookmarksCompanion BookmarksCompanion::insert(const QDateTime& createdAt, const QString& kind, const QString& ref,
                                              Member<std::optional<QString>> note,
                                              Member<std::optional<QString>> reflection) {
  return {std::nullopt, kind, ref, std::move(note), std::move(reflection), createdAt};
}

PartialRow BookmarksCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "id", id);
  put(row, "kind", kind);
  put(row, "ref", ref);
  put(row, "note", note);
  put(row, "reflection", reflection);
  put(row, "created_at", createdAt);
  return row;
}

QString BookmarksCompanion::toString() const {
  return Text("BookmarksCompanion")
      .member("id", id)
      .member("kind", kind)
      .member("ref", ref)
      .member("note", note)
      .member("reflection", reflection)
      .member("createdAt", createdAt)
      .str();
}

PrayerLogCompanion PrayerLogCompanion::insert(const QString& date, const QString& prayer, const QString& status) {
  return {std::nullopt, date, prayer, status};
}

PartialRow PrayerLogCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "id", id);
  put(row, "date", date);
  put(row, "prayer", prayer);
  put(row, "status", status);
  return row;
}

QString PrayerLogCompanion::toString() const {
  return Text("PrayerLogCompanion")
      .member("id", id)
      .member("date", date)
      .member("prayer", prayer)
      .member("status", status)
      .str();
}

QuranLastReadCompanion QuranLastReadCompanion::insert(qint64 surah, qint64 ayah, const QDateTime& updatedAt) {
  return {qint64(1), surah, ayah, updatedAt};
}

PartialRow QuranLastReadCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "id", id);
  put(row, "surah", surah);
  put(row, "ayah", ayah);
  put(row, "updated_at", updatedAt);
  return row;
}

QString QuranLastReadCompanion::toString() const {
  return Text("QuranLastReadCompanion")
      .member("id", id)
      .member("surah", surah)
      .member("ayah", ayah)
      .member("updatedAt", updatedAt)
      .str();
}

PartialRow SurahReadsCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "surah", surah);
  put(row, "read_at", readAt);
  put(row, "read_count", readCount);
  return row;
}

QString SurahReadsCompanion::toString() const {
  return Text("SurahReadsCompanion")
      .member("surah", surah)
      .member("readAt", readAt)
      .member("readCount", readCount)
      .str();
}

PartialRow KhatamCompletionsCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "id", id);
  put(row, "completed_at", completedAt);
  put(row, "started_at", startedAt);
  return row;
}

QString KhatamCompletionsCompanion::toString() const {
  return Text("KhatamCompletionsCompanion")
      .member("id", id)
      .member("completedAt", completedAt)
      .member("startedAt", startedAt)
      .str();
}

CustomRemindersCompanion CustomRemindersCompanion::insert(const QString& name, const QString& body, qint64 hourLocal,
                                                          qint64 minuteLocal, qint64 daysMask,
                                                          const QDateTime& createdAt,
                                                          Member<std::optional<QString>> deeplinkUri) {
  return {std::nullopt, name, hourLocal, minuteLocal, daysMask, body, std::move(deeplinkUri), std::nullopt, createdAt};
}

PartialRow CustomRemindersCompanion::toPartialRow() const {
  PartialRow row;
  put(row, "id", id);
  put(row, "name", name);
  put(row, "hour_local", hourLocal);
  put(row, "minute_local", minuteLocal);
  put(row, "days_mask", daysMask);
  put(row, "body", body);
  put(row, "deeplink_uri", deeplinkUri);
  put(row, "enabled", enabled);
  put(row, "created_at", createdAt);
  return row;
}

QString CustomRemindersCompanion::toString() const {
  return Text("CustomRemindersCompanion")
      .member("id", id)
      .member("name", name)
      .member("hourLocal", hourLocal)
      .member("minuteLocal", minuteLocal)
      .member("daysMask", daysMask)
      .member("body", body)
      .member("deeplinkUri", deeplinkUri)
      .member("enabled", enabled)
      .member("createdAt", createdAt)
      .str();
}

// --- hashes: every member in order

size_t qHash(const InstalledPack& r, size_t seed) {
  return qHashMulti(seed, r.packId, r.version, hashMoment(r.installedAt), r.sizeBytes, r.path, r.packType);
}
size_t qHash(const Bookmark& r, size_t seed) {
  return qHashMulti(seed, r.id, r.kind, r.ref, hashOpt(r.note), hashOpt(r.reflection), hashMoment(r.createdAt));
}
size_t qHash(const PrayerLogData& r, size_t seed) { return qHashMulti(seed, r.id, r.date, r.prayer, r.status); }
size_t qHash(const QuranLastReadData& r, size_t seed) {
  return qHashMulti(seed, r.id, r.surah, r.ayah, hashMoment(r.updatedAt));
}
size_t qHash(const TasbihCounter& r, size_t seed) {
  return qHashMulti(seed, r.id, r.label, hashOpt(r.target), r.count, hashMoment(r.createdAt));
}
size_t qHash(const SurahRead& r, size_t seed) { return qHashMulti(seed, r.surah, hashMoment(r.readAt), r.readCount); }
size_t qHash(const KhatamCompletion& r, size_t seed) {
  return qHashMulti(seed, r.id, hashMoment(r.completedAt), hashOpt(r.startedAt));
}
size_t qHash(const CustomReminder& r, size_t seed) {
  return qHashMulti(seed, r.id, r.name, r.hourLocal, r.minuteLocal, r.daysMask, r.body, hashOpt(r.deeplinkUri),
                    r.enabled, hashMoment(r.createdAt));
}
