#include "app/core/settings/settings_repository.h"

#include "app/core/util/diag.h"

#include <array>
#include <limits>
#include <stdexcept>
#include <type_traits>

Q_LOGGING_CATEGORY(lcSettings, "tavrel.settings")

using nlohmann::ordered_json;

namespace {
// Reads of typed keys: absent gives the fallback silently, another type gives it with a line.
class Reader {
 public:
  explicit Reader(const PrefsStore& prefs) : _p(prefs) {}

  bool flag(const char* key, bool fallback) const { return orElse(key, _p.getBool(k(key)), fallback, "a flag"); }
  qint64 integer(const char* key, qint64 fallback) const {
    return orElse(key, _p.getInt(k(key)), fallback, "an integer");
  }
  double real(const char* key, double fallback) const { return orElse(key, _p.getDouble(k(key)), fallback, "a real"); }
  QString text(const char* key, const QString& fallback) const {
    return orElse(key, _p.getString(k(key)), fallback, "a text");
  }
  std::optional<double> optReal(const char* key) const { return checked(key, _p.getDouble(k(key)), "a real"); }
  std::optional<QString> optText(const char* key) const { return checked(key, _p.getString(k(key)), "a text"); }
  std::optional<qint64> checkedInt(const char* key) const { return checked(key, _p.getInt(k(key)), "an integer"); }
  std::optional<bool> optFlag(const char* key) const { return checked(key, _p.getBool(k(key)), "a flag"); }

 private:
  static QString k(const char* key) { return QString::fromLatin1(key); }
  template <typename T>
  std::optional<T> checked(const char* key, std::optional<T> v, const char* expected) const {
    if (!v && _p.contains(k(key))) {
      diag(lcSettings(), "preference of the wrong type read as its default",
           k(key) + QStringLiteral(" is not ") + QLatin1String(expected));
    }
    return v;
  }
  template <typename T>
  T orElse(const char* key, std::optional<T> v, T fallback, const char* expected) const {
    return checked(key, std::move(v), expected).value_or(fallback);
  }
  const PrefsStore& _p;
};

// The JSON object stored under key, or nothing (absent, empty, not JSON, not an object).
std::optional<ordered_json> jsonObject(const Reader& r, const char* key) {
  const auto text = r.optText(key);
  if (!text || text->isEmpty()) return std::nullopt;
  const QByteArray utf8 = text->toUtf8();
  try {
    ordered_json doc = ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size());
    if (doc.is_object()) return doc;
    diag(lcSettings(), "unreadable setting read as empty",
         QString::fromLatin1(key) + QStringLiteral(": not an object"));
  } catch (const std::exception& e) {
    diag(lcSettings(), "unreadable setting read as empty", QString::fromLatin1(key) + QStringLiteral(": ") + e.what());
  }
  return std::nullopt;
}

QString jsonText(const ordered_json& doc) {
  return QString::fromStdString(doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

// How each type of setting is kept: get gives the stored value (empty when absent or unreadable),
// put stores a value.
template <typename T>
struct Codec;

template <>
struct Codec<bool> {
  static std::optional<bool> get(const Reader& r, const char* key) { return r.optFlag(key); }
  static void put(PrefsStore& p, const QString& key, bool v) { p.setBool(key, v); }
};
template <>
struct Codec<qint64> {
  static std::optional<qint64> get(const Reader& r, const char* key) { return r.checkedInt(key); }
  static void put(PrefsStore& p, const QString& key, qint64 v) { p.setInt(key, v); }
};
template <>
struct Codec<double> {
  static std::optional<double> get(const Reader& r, const char* key) { return r.optReal(key); }
  static void put(PrefsStore& p, const QString& key, double v) { p.setDouble(key, v); }
};
template <>
struct Codec<QString> {
  static std::optional<QString> get(const Reader& r, const char* key) { return r.optText(key); }
  static void put(PrefsStore& p, const QString& key, const QString& v) { p.setString(key, v); }
};
// Enums by value name; a name that matches no value reads as the enum's default.
template <typename E>
requires std::is_enum_v<E>
struct Codec<E> {
  static std::optional<E> get(const Reader& r, const char* key) {
    const auto name = r.optText(key);
    if (!name) return std::nullopt;
    return enumFromName<E>(*name);
  }
  static void put(PrefsStore& p, const QString& key, E v) { p.setString(key, enumName(v)); }
};
// The maps as the JSON text of an object; an empty map removes the key.
template <>
struct Codec<PrayerNotifPrefs> {
  static std::optional<PrayerNotifPrefs> get(const Reader& r, const char* key) {
    const auto doc = jsonObject(r, key);
    if (!doc) return std::nullopt;
    PrayerNotifPrefs map;
    try {
      for (const auto& [prayer, value] : doc->items()) {
        if (!value.is_object()) continue;
        map.insert(QString::fromStdString(prayer), PrayerNotifPref::fromJson(value));
      }
    } catch (const std::exception& e) {
      diag(lcSettings(), "unreadable setting read as empty",
           QString::fromLatin1(key) + QStringLiteral(": ") + e.what());
      return std::nullopt;
    }
    return map;
  }
  static void put(PrefsStore& p, const QString& key, const PrayerNotifPrefs& v) {
    if (v.isEmpty()) {
      p.remove(key);
      return;
    }
    ordered_json doc = ordered_json::object();
    for (auto it = v.cbegin(); it != v.cend(); ++it) doc[it.key().toStdString()] = it.value().toJson();
    p.setString(key, jsonText(doc));
  }
};
// Entries whose value is not an integer are skipped.
template <>
struct Codec<IqamahMinutes> {
  static std::optional<IqamahMinutes> get(const Reader& r, const char* key) {
    const auto doc = jsonObject(r, key);
    if (!doc) return std::nullopt;
    IqamahMinutes map;
    for (const auto& [prayer, value] : doc->items()) {
      if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
          map.insert(QString::fromStdString(prayer), static_cast<qint64>(u));
        }
      } else if (value.is_number_integer()) {
        map.insert(QString::fromStdString(prayer), value.get<std::int64_t>());
      }
    }
    return map;
  }
  static void put(PrefsStore& p, const QString& key, const IqamahMinutes& v) {
    if (v.isEmpty()) {
      p.remove(key);
      return;
    }
    ordered_json doc = ordered_json::object();
    for (auto it = v.cbegin(); it != v.cend(); ++it)
      doc[it.key().toStdString()] = static_cast<std::int64_t>(it.value());
    p.setString(key, jsonText(doc));
  }
};

// The stored type a row names must be the one its C++ type is kept as.
template <typename T>
constexpr SettingsRepository::StoredType storedTypeOf() {
  using S = SettingsRepository::StoredType;
  if constexpr (std::is_same_v<T, bool>) return S::flag;
  if constexpr (std::is_same_v<T, qint64>) return S::integer;
  if constexpr (std::is_same_v<T, double>) return S::real;
  return S::text;
}
using StoredType = SettingsRepository::StoredType;
constexpr StoredType kStored_flag = StoredType::flag;
constexpr StoredType kStored_integer = StoredType::integer;
constexpr StoredType kStored_real = StoredType::real;
constexpr StoredType kStored_text = StoredType::text;
constexpr StoredType kStored_json = StoredType::text;
template <typename T>
constexpr bool kIsJsonMap = std::is_same_v<T, PrayerNotifPrefs> || std::is_same_v<T, IqamahMinutes>;
#define TAVREL_SETTING_CHECK(field, type, init, key, form, stored, backup, place)                    \
  static_assert(storedTypeOf<type>() == kStored_##stored && kIsJsonMap<type> == (#stored[0] == 'j'), \
                "the stored type of " #field " does not fit its C++ type");
TAVREL_SETTINGS(TAVREL_SETTING_CHECK)

// Reading by form. plain: absent gives the default; nullable: absent gives null; mirrored: absent
// gives false (a settings file without the key predates it).
#define TAVREL_SETTING_READ_plain(field, type, key) s.field = Codec<type>::get(r, key).value_or(d.field);
#define TAVREL_SETTING_READ_nullable(field, type, key) s.field = Codec<type>::get(r, key);
#define TAVREL_SETTING_READ_mirrored(field, type, key) s.field = Codec<type>::get(r, key).value_or(type{});
#define TAVREL_SETTING_READ(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_SETTING_READ, form)(field, type, key)

// Writing by form: a null optional removes its key.
template <typename T>
void putSetting(PrefsStore& p, const char* key, const T& v) {
  Codec<T>::put(p, QString::fromLatin1(key), v);
}
template <typename T>
void putSetting(PrefsStore& p, const char* key, const std::optional<T>& v) {
  if (v) {
    Codec<T>::put(p, QString::fromLatin1(key), *v);
  } else {
    p.remove(QString::fromLatin1(key));
  }
}

// One writer per key, at its place.
using KeyWriter = void (*)(PrefsStore&, const SettingsState&);
struct KeyRow {
  const char* key = nullptr;
  KeyWriter write = nullptr;
  StoredType stored = StoredType::text;
  bool backup = false;
};
constexpr bool kBackup_backup = true;
constexpr bool kBackup_local = false;
#define TAVREL_SETTING_KEY_ROW(field, type, init, key, form, stored, backup, place)                   \
  rows[place - 1] = {key, [](PrefsStore& p, const SettingsState& s) { putSetting(p, key, s.field); }, \
                     kStored_##stored, kBackup_##backup};

#define TAVREL_SETTING_PLACE(field, type, init, key, form, stored, backup, place) place,
constexpr bool placesAreOneToCount() {
  constexpr int places[] = {TAVREL_SETTINGS(TAVREL_SETTING_PLACE)};
  std::array<bool, SettingsState::fieldCount> seen{};
  for (const int place : places) {
    if (place < 1 || place > SettingsState::fieldCount || seen[place - 1]) return false;
    seen[place - 1] = true;
  }
  return true;
}
static_assert(placesAreOneToCount(), "each setting needs its own place, from 1 to the number of settings");

const std::array<KeyRow, SettingsState::fieldCount>& keyRows() {
  static const auto rows = [] {
    std::array<KeyRow, SettingsState::fieldCount> rows{};
    TAVREL_SETTINGS(TAVREL_SETTING_KEY_ROW)
    return rows;
  }();
  return rows;
}
}  // namespace

SettingsRepository::SettingsRepository(std::shared_ptr<PrefsStore> prefs) : _prefs(std::move(prefs)) {}

const QStringList& SettingsRepository::settingsKeys() {
  static const QStringList keys = [] {
    QStringList out;
    for (const auto& row : keyRows()) out << QString::fromLatin1(row.key);
    return out;
  }();
  return keys;
}

const QList<SettingsRepository::StoredKey>& SettingsRepository::backupKeys() {
  using T = StoredType;
  static const QList<StoredKey> keys = [] {
    QList<StoredKey> out;
    for (const auto& row : keyRows()) {
      if (row.backup) out.append({QString::fromLatin1(row.key), row.stored});
    }
    out.append({QStringLiteral("s.quranStreakLongest"), T::integer});
    out.append({QStringLiteral("s.quranStreakCurrent"), T::integer});
    out.append({QStringLiteral("s.quranStreakLastDay"), T::text});
    out.append({QStringLiteral("s.quranStreakFreezeUsed"), T::flag});
    out.append({QStringLiteral("s.khatamCycleStartedAt"), T::integer});
    out.append({QStringLiteral("s.khatamModalDismissed"), T::flag});
    return out;
  }();
  return keys;
}

SettingsState SettingsRepository::read() {
  for (const char* legacy : {"s.quranAutoScrollFollowAudio", "s.quranLoopRange"}) {
    if (_prefs->contains(QString::fromLatin1(legacy))) _prefs->remove(QString::fromLatin1(legacy));
  }
  const Reader r(*_prefs);
  const SettingsState d;
  SettingsState s;
  TAVREL_SETTINGS(TAVREL_SETTING_READ)
  return s;
}

bool SettingsRepository::write(const SettingsState& s) {
  PrefsStore& p = *_prefs;
  return p.update([&] {
    for (const auto& row : keyRows()) row.write(p, s);
  });
}

bool SettingsRepository::applyMigrations() {
  const Reader r(*_prefs);
  PrefsStore& p = *_prefs;
  // 1: the auto-scroll control starts hidden once, whatever was stored before.
  if (!r.flag("m.autoScrollOff.v1", false)) {
    if (!p.setBool(QStringLiteral("s.quranAutoScrollVisible"), false)) return false;
    if (!p.setBool(QStringLiteral("m.autoScrollOff.v1"), true)) return false;
  }
  // 2: a place saved before there was a home place becomes the home place.
  if (!r.flag("m.homeFromLocation.v1", false)) {
    const auto lat = r.optReal("s.lat");
    const auto lng = r.optReal("s.lng");
    if (!p.contains(QStringLiteral("s.homeLat")) && lat && lng) {
      if (!p.setDouble(QStringLiteral("s.homeLat"), *lat)) return false;
      if (!p.setDouble(QStringLiteral("s.homeLng"), *lng)) return false;
      if (const auto label = r.optText("s.locLabel")) {
        if (!p.setString(QStringLiteral("s.homeLabel"), *label)) return false;
      }
      if (const auto country = r.optText("s.locCountry")) {
        if (!p.setString(QStringLiteral("s.homeCountry"), *country)) return false;
      }
    }
    if (!p.setBool(QStringLiteral("m.homeFromLocation.v1"), true)) return false;
  }
  return true;
}

qint64 SettingsRepository::streakLongest() const { return Reader(*_prefs).integer("s.quranStreakLongest", 0); }
bool SettingsRepository::setStreakLongest(qint64 days) {
  return _prefs->setInt(QStringLiteral("s.quranStreakLongest"), days);
}
qint64 SettingsRepository::streakCurrent() const { return Reader(*_prefs).integer("s.quranStreakCurrent", 0); }
bool SettingsRepository::setStreakCurrent(qint64 days) {
  return _prefs->setInt(QStringLiteral("s.quranStreakCurrent"), days);
}
std::optional<QString> SettingsRepository::streakLastDay() const {
  return Reader(*_prefs).optText("s.quranStreakLastDay");
}
bool SettingsRepository::setStreakLastDay(const QString& dayKey) {
  return _prefs->setString(QStringLiteral("s.quranStreakLastDay"), dayKey);
}
bool SettingsRepository::streakFreezeUsed() const { return Reader(*_prefs).flag("s.quranStreakFreezeUsed", false); }
bool SettingsRepository::setStreakFreezeUsed(bool used) {
  return _prefs->setBool(QStringLiteral("s.quranStreakFreezeUsed"), used);
}
bool SettingsRepository::readQuranStreakEnabled() const { return Reader(*_prefs).flag("s.quranStreakEnabled", false); }
bool SettingsRepository::readQuranStreakAllowFreezeDay() const {
  return Reader(*_prefs).flag("s.quranStreakFreezeDay", false);
}

std::optional<QDateTime> SettingsRepository::khatamCycleStartedAt() const {
  const auto ms = Reader(*_prefs).checkedInt("s.khatamCycleStartedAt");
  if (!ms) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}
bool SettingsRepository::setKhatamCycleStartedAt(const std::optional<QDateTime>& at) {
  if (!at || !at->isValid()) return _prefs->remove(QStringLiteral("s.khatamCycleStartedAt"));
  return _prefs->setInt(QStringLiteral("s.khatamCycleStartedAt"), at->toMSecsSinceEpoch());
}

bool SettingsRepository::khatamModalDismissed() const { return Reader(*_prefs).flag("s.khatamModalDismissed", false); }
bool SettingsRepository::setKhatamModalDismissed() {
  return _prefs->setBool(QStringLiteral("s.khatamModalDismissed"), true);
}
std::optional<QString> SettingsRepository::whatsNewSeenVersion() const {
  return Reader(*_prefs).optText("s.whatsNewSeenVersion");
}
bool SettingsRepository::setWhatsNewSeenVersion(const QString& version) {
  return _prefs->setString(QStringLiteral("s.whatsNewSeenVersion"), version);
}

Provider<std::shared_ptr<SettingsRepository>> settingsRepoProvider("settingsRepo",
                                                                   [](Ref<std::shared_ptr<SettingsRepository>>& ref) {
                                                                     return std::make_shared<SettingsRepository>(
                                                                         ref.watch(sharedPrefsProvider));
                                                                   });
