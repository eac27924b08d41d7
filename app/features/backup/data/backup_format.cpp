/*
 * Decides which preferences and row values may stand in a backup. The stored-key table says
 * whether a key travels and with which type; typed() turns a stored value into an entry, and
 * readPref() checks an entry through valueFits(), which adds the coordinate ranges and the JSON
 * shapes. The export passes its own entries through readPref() and its rows through isLegal(), so
 * a rule changed here also changes what gets exported.
 */
#include "app/features/backup/data/backup_format.h"

#include "app/core/prayer_engine/coordinates.h"
#include "app/core/settings/settings_state.h"
#include "app/core/storage/stored_keys.h"
#include "app/core/util/json_strict_parse.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/quran/playlists_store.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/backup/data/backup_validation.h"

#include <QHash>

#include <chrono>
#include <limits>

namespace {

const QString kBool = QStringLiteral("bool");
const QString kInt = QStringLiteral("int");
const QString kDouble = QStringLiteral("double");
const QString kString = QStringLiteral("string");
const QString kStringList = QStringLiteral("stringList");

// The backup's name of a stored type; nothing for a family of mixed types.
std::optional<QString> typeNameOf(StoredType type) {
  switch (type) {
    case StoredType::flag: return kBool;
    case StoredType::integer: return kInt;
    case StoredType::real: return kDouble;
    case StoredType::text: return kString;
    case StoredType::textList: return kStringList;
    // Without a type name, readPref() skips the comparison with the key's type and checks the
    // value only against the type the entry itself names.
    case StoredType::any: return std::nullopt;
  }
  return std::nullopt;
}

// The shapes of the preferences that hold JSON text.
using Shape = bool (*)(const Json&);
const QHash<QString, Shape>& jsonShapes() {
  static const QHash<QString, Shape> shapes = {
      {QStringLiteral("s.prayerNotifPrefs.v1"),
       [](const Json& v) {
         if (!v.is_object()) return false;
         for (const auto& item : v.items()) {
           const Json& pref = item.value();
           // The parsed result is dropped: an entry is refused when fromJson throws. One bad entry
           // refuses the whole preference.
           if (!pref.is_object() || !BackupService::_ok([&pref] { PrayerNotifPref::fromJson(pref); })) return false;
         }
         return true;
       }},
      {QStringLiteral("s.playlists.v1"),
       [](const Json& v) {
         if (!v.is_array()) return false;
         for (const auto& item : v) {
           if (!Playlist::fromJson(item)) return false;
         }
         return true;
       }},
      {QStringLiteral("s.dailyReminders.v1"), [](const Json& v) { return v.is_object(); }},
      {QStringLiteral("s.m.iqamah"),
       [](const Json& v) {
         if (!v.is_object()) return false;
         for (const auto& [prayer, minutes] : v.items()) {
           if (!minutes.is_number_integer()) return false;
           // The parser stores 45 as unsigned and -5 as signed, so each kind has its own range
           // test; the first passes and the second fails. 12.5 is already refused as a
           // non-integer.
           if (minutes.is_number_unsigned() ? minutes.get<quint64>() > 60
                                            : !(minutes.get<qint64>() >= 0 && minutes.get<qint64>() <= 60)) {
             return false;
           }
         }
         return true;
       }},
  };
  return shapes;
}

// An integer that fits qint64 (JSON integers above it come in as unsigned).
bool isInt64(const Json& v) {
  // 9223372036854775807 passes and 9223372036854775808 does not; read as a qint64, the latter
  // would turn negative.
  return v.is_number_integer() &&
         (!v.is_number_unsigned() || v.get<quint64>() <= quint64(std::numeric_limits<qint64>::max()));
}

bool isStringArray(const Json& v) {
  if (!v.is_array()) return false;
  for (const auto& item : v) {
    if (!item.is_string()) return false;
  }
  return true;
}

// The "type" of an entry as it reads in an error: its text, "null" when missing.
QString typeText(const Json& entry) {
  const auto it = entry.find("type");
  if (it == entry.end() || it->is_null()) return QStringLiteral("null");
  if (it->is_string()) return QString::fromStdString(it->get<std::string>());
  return QString::fromStdString(it->dump());
}

// A place's latitude and longitude lie on the earth; other numbers have no range here.
bool coordinateFits(const QString& key, double value) {
  for (const BackupLocationGroup& group : kBackupLocationGroups) {
    if (key == QLatin1String(group.lat)) return validLatitude(value);
    if (key == QLatin1String(group.lng)) return validLongitude(value);
  }
  return true;
}

bool valueFits(const QString& key, const QString& type, const Json& v) {
  if (type == kBool) return v.is_boolean();
  // isInt64() must come first, so that the value is converted only when it fits. The coordinate
  // test applies here as well because a key that expects a double also accepts an "int".
  if (type == kInt) return isInt64(v) && coordinateFits(key, double(v.get<qint64>()));
  if (type == kDouble) return v.is_number() && coordinateFits(key, v.get<double>());
  if (type == kString) return v.is_string() && backup_detail::jsonOk(key, QString::fromStdString(v.get<std::string>()));
  if (type == kStringList) return isStringArray(v);
  // An unknown type name is refused even under a key that accepts any type.
  return false;
}

}  // namespace

bool isBackedUpPref(const QString& key) {
  // A key without a row in the table does not travel.
  const StoredRow* row = storedRowOf(key);
  return row && row->scope == StoredScope::backup;
}

std::optional<QString> expectedPrefType(const QString& key) {
  const StoredRow* row = storedRowOf(key);
  return row ? typeNameOf(row->type) : std::nullopt;
}

QString backupFileName(const QDateTime& when) {
  const QDate d = when.toLocalTime().date();
  return QStringLiteral("tavrel-backup-%1-%2-%3.tavrel")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(d.month(), 2, 10, QLatin1Char('0'))
      .arg(d.day(), 2, 10, QLatin1Char('0'));
}

bool BackupService::_ok(const std::function<void()>& test) {
  try {
    test();
    return true;
  } catch (...) {
    // Catches everything, including exceptions not derived from std::exception, so the test's
    // error text is lost.
    return false;
  }
}

std::optional<TypedPref> backup_detail::typed(const QString& key, const QVariant& value) {
  const int id = value.metaType().id();
  const bool isInteger = id == QMetaType::Int || id == QMetaType::LongLong || id == QMetaType::UInt;
  if (id == QMetaType::Bool) return TypedPref{kBool, value.toBool()};
  // Must come before the plain integer case: a stored integer 21 under a key that expects "double"
  // becomes 21.0 here and would otherwise leave as "int". A double under an "int" key stays a
  // double; _exportEntry() converts it when it is whole.
  if ((isInteger || id == QMetaType::Double) && expectedPrefType(key) == kDouble) {
    return TypedPref{kDouble, value.toDouble()};
  }
  if (isInteger) return TypedPref{kInt, value.toLongLong()};
  if (id == QMetaType::Double) return TypedPref{kDouble, value.toDouble()};
  if (id == QMetaType::QString) return TypedPref{kString, value.toString().toStdString()};
  if (id == QMetaType::QStringList || id == QMetaType::QVariantList) {
    Json list = Json::array();
    for (const QVariant& item : value.toList()) list.push_back(item.toString().toStdString());
    return TypedPref{kStringList, std::move(list)};
  }
  // The invalid QVariant that _stored() returns for a value of no known kind ends here, and the
  // export leaves that key out.
  return std::nullopt;
}

TypedPref backup_detail::readPref(const QString& key, const Json& entry) {
  // On a JSON value that is not an object, find() gives end(), so such an entry reaches the throw
  // below and its type reads "null" in the error.
  const auto typeIt = entry.find("type");
  const auto valueIt = entry.find("value");
  const std::optional<QString> expected = expectedPrefType(key);
  if (typeIt != entry.end() && typeIt->is_string() && valueIt != entry.end()) {
    const QString type = QString::fromStdString(typeIt->get<std::string>());
    const Json& v = *valueIt;
    // The widening goes one way: "int" is accepted where "double" is expected, but "double" under
    // an "int" key is refused, even for 3.0.
    const bool typeFitsKey = !expected || *expected == type || (*expected == kDouble && type == kInt);
    if (typeFitsKey && valueFits(key, type, v)) {
      // Reading the number as a double settles its JSON kind too: a 3 written without a fraction
      // is returned as 3.0.
      if (type == kDouble || (type == kInt && expected == kDouble)) return {kDouble, v.get<double>()};
      if (type == kInt) return {kInt, v.get<qint64>()};
      return {type, v};
    }
  }
  throw BackupException(BackupError::invalid, QStringLiteral("prefs.") + key + QStringLiteral(": ") + typeText(entry));
}

bool backup_detail::jsonOk(const QString& key, const QString& text) {
  const auto shape = jsonShapes().constFind(key);
  if (shape == jsonShapes().constEnd()) return true;
  const QByteArray utf8 = text.toUtf8();
  // The view points into utf8, which must outlive the parse. Text that does not parse is refused
  // before its shape is tested.
  const auto json = parseJsonStrict(std::string_view(utf8.constData(), size_t(utf8.size())));
  return json && (*shape)(*json);
}

bool backup_detail::isRealDate(const QString& text) {
  // The length test comes first because the indexing below relies on ten characters.
  if (text.size() != 10 || text[4] != QLatin1Char('-') || text[7] != QLatin1Char('-')) return false;
  for (int i : {0, 1, 2, 3, 5, 6, 8, 9}) {
    // toInt() alone would accept a sign, as in "+5", so each position must hold an ASCII digit.
    if (text[i] < QLatin1Char('0') || text[i] > QLatin1Char('9')) return false;
  }
  // Two digits give at most 99, which month and day can hold, so ok() judges the numbers as
  // written: it refuses "2023-02-29" and accepts "2024-02-29".
  const std::chrono::year_month_day day{std::chrono::year(text.mid(0, 4).toInt()),
                                        std::chrono::month(unsigned(text.mid(5, 2).toInt())),
                                        std::chrono::day(unsigned(text.mid(8, 2).toInt()))};
  return day.ok();
}

bool backup_detail::isAyah(qint64 surah, qint64 ayah) {
  // The range test guards the narrowing to int: 4294967297 would otherwise wrap to 1 and pass as
  // the first surah.
  const SurahMeta* meta = surah >= 1 && surah <= 114 ? SurahIndex::find(int(surah)) : nullptr;
  return meta && ayah >= 1 && ayah <= meta->ayahCount;
}

bool BackupService::isLegal(const Bookmark& r) { return !r.kind.isEmpty() && !r.ref.isEmpty(); }

// The prayer and status need only be non-empty; they are not compared with the known names.
bool BackupService::isLegal(const PrayerLogData& r) {
  return backup_detail::isRealDate(r.date) && !r.prayer.isEmpty() && !r.status.isEmpty();
}

bool BackupService::isLegal(const QuranLastReadData& r) { return r.id == 1 && backup_detail::isAyah(r.surah, r.ayah); }

bool BackupService::isLegal(const SurahRead& r) { return r.surah >= 1 && r.surah <= 114 && r.readCount >= 1; }

bool BackupService::isLegal(const KhatamCompletion& r) {
  // A missing start is legal, and so is a start equal to the completion.
  return r.id >= 1 && (!r.startedAt || *r.startedAt <= r.completedAt);
}

bool BackupService::isLegal(const CustomReminder& r) { return isImportableCustomReminder(r); }

// The names and their order repeat kBackupTables by hand, so a table added there needs its entry
// here and its term in rows().
QList<std::pair<QString, qsizetype>> BackupService::Parsed::counts() const {
  return {{QStringLiteral("bookmarks"), bookmarkRows.size()},
          {QStringLiteral("prayer_log"), prayerLogRows.size()},
          {QStringLiteral("quran_last_read"), lastReadRows.size()},
          {QStringLiteral("surah_reads"), surahReadRows.size()},
          {QStringLiteral("khatam_completions"), khatamRows.size()},
          {QStringLiteral("custom_reminders"), reminderRows.size()}};
}

qsizetype BackupService::Parsed::rows() const {
  return bookmarkRows.size() + prayerLogRows.size() + lastReadRows.size() + surahReadRows.size() + khatamRows.size() +
         reminderRows.size();
}
