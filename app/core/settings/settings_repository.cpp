/*
 * Moves SettingsState to and from the preferences store, driven by the rows of the settings table.
 * Reading goes through Reader and the Codec of the field's C++ type, and the row's form decides
 * what an absent key means. Writing walks keyRows(), one writer per key, inside a single update of
 * the store. applyMigrations() has to run before read(), or the state would show values from
 * before the migration. Compile-time checks hold the table's stored types and places to what this
 * code expects.
 */
#include "app/core/settings/settings_repository.h"

#include "app/core/prayer_engine/coordinates.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"

#include <algorithm>
#include <array>
#include <limits>
#include <stdexcept>
#include <type_traits>

// Defined once here, while the other settings sources only declare it, so it has to stay outside
// the unnamed namespace.
Q_LOGGING_CATEGORY(lcSettings, "tavrel.settings")

using nlohmann::ordered_json;

namespace {
// Reads of typed keys: absent gives the fallback silently, another type gives it with a line.
class Reader {
 public:
  explicit Reader(const PrefsStore& prefs) : _p(prefs) {}

  bool flag(const char* key, bool fallback) const { return optFlag(key).value_or(fallback); }
  std::optional<double> optReal(const char* key) const { return stored_io::read<double>(_p, k(key)); }
  std::optional<QString> optText(const char* key) const { return stored_io::read<QString>(_p, k(key)); }
  std::optional<qint64> checkedInt(const char* key) const { return stored_io::read<qint64>(_p, k(key)); }
  std::optional<bool> optFlag(const char* key) const { return stored_io::read<bool>(_p, k(key)); }

 private:
  static QString k(const char* key) { return QString::fromLatin1(key); }
  // A plain reference: a Reader must not outlive its store. Nothing is cached, so each call sees
  // the store as it is at that moment.
  const PrefsStore& _p;
};

// The JSON object stored under key, or nothing (absent, empty, not JSON, not an object).
std::optional<ordered_json> jsonObject(const Reader& r, const char* key) {
  const auto text = r.optText(key);
  // An empty text counts as an absent key and leaves no diagnostic line, unlike broken JSON.
  if (!text || text->isEmpty()) return std::nullopt;
  const QByteArray utf8 = text->toUtf8();
  try {
    ordered_json doc = ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size());
    // Valid JSON of another kind, such as [1] or 5, is logged below and read as nothing.
    if (doc.is_object()) return doc;
    diag(lcSettings(), "unreadable setting read as empty",
         QString::fromLatin1(key) + QStringLiteral(": not an object"));
  } catch (const std::exception& e) {
    diag(lcSettings(), "unreadable setting read as empty", QString::fromLatin1(key) + QStringLiteral(": ") + e.what());
  }
  return std::nullopt;
}

QString jsonText(const ordered_json& doc) {
  // Indent -1 gives compact text on one line. The replace handler puts U+FFFD in place of invalid
  // UTF-8, where the default handler would throw.
  return QString::fromStdString(doc.dump(-1, ' ', false, ordered_json::error_handler_t::replace));
}

// How each type of setting is kept: get gives the stored value (empty when absent or unreadable),
// put stores a value.
template <typename T>
struct Codec;

template <>
struct Codec<bool> {
  static std::optional<bool> get(const Reader& r, const char* key) { return r.optFlag(key); }
  static void put(PrefsStore& p, const QString& key, bool v) { stored_io::write(p, key, v); }
};
template <>
struct Codec<qint64> {
  static std::optional<qint64> get(const Reader& r, const char* key) { return r.checkedInt(key); }
  static void put(PrefsStore& p, const QString& key, qint64 v) { stored_io::write(p, key, v); }
};
template <>
struct Codec<double> {
  static std::optional<double> get(const Reader& r, const char* key) { return r.optReal(key); }
  static void put(PrefsStore& p, const QString& key, double v) { stored_io::write(p, key, v); }
};
template <>
struct Codec<QString> {
  static std::optional<QString> get(const Reader& r, const char* key) { return r.optText(key); }
  static void put(PrefsStore& p, const QString& key, const QString& v) { stored_io::write(p, key, v); }
};
// Enums by value name; a name that matches no value reads as the enum's default.
template <typename E>
requires std::is_enum_v<E>
struct Codec<E> {
  static std::optional<E> get(const Reader& r, const char* key) {
    const auto name = r.optText(key);
    // Absent and unknown differ: without a text the row's form decides, while an unknown name
    // gives the enum's own default, whatever default the field has.
    if (!name) return std::nullopt;
    return enumFromName<E>(*name);
  }
  static void put(PrefsStore& p, const QString& key, E v) { stored_io::write(p, key, enumName(v)); }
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
        // A value that is not an object costs only its own entry, while an exception from decoding
        // one drops the whole map, and the field then reads as if the key were absent.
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
      stored_io::erase(p, key);
      return;
    }
    ordered_json doc = ordered_json::object();
    for (auto it = v.cbegin(); it != v.cend(); ++it) doc[it.key().toStdString()] = it.value().toJson();
    stored_io::write(p, key, jsonText(doc));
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
      // This test comes first because is_number_integer() is also true for unsigned numbers.
      // Non-negative JSON integers parse as unsigned and can exceed qint64, so 9223372036854775808
      // is skipped and not wrapped to a negative number; negative ones take the other branch and
      // fit. 15.0 is a float in JSON and is skipped as well.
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
      stored_io::erase(p, key);
      return;
    }
    ordered_json doc = ordered_json::object();
    for (auto it = v.cbegin(); it != v.cend(); ++it)
      doc[it.key().toStdString()] = static_cast<std::int64_t>(it.value());
    stored_io::write(p, key, jsonText(doc));
  }
};

// The stored type a row names must be the one its C++ type is kept as.
template <typename T>
constexpr StoredType storedTypeOf() {
  using S = StoredType;
  // Whatever is not a flag, an integer or a real is kept as text: strings, enum names and the JSON
  // maps.
  if constexpr (std::is_same_v<T, bool>) return S::flag;
  if constexpr (std::is_same_v<T, qint64>) return S::integer;
  if constexpr (std::is_same_v<T, double>) return S::real;
  return S::text;
}
// The check below pastes a row's stored word onto kStored_, so each word used in the table needs a
// constant here.
constexpr StoredType kStored_flag = StoredType::flag;
constexpr StoredType kStored_integer = StoredType::integer;
constexpr StoredType kStored_real = StoredType::real;
constexpr StoredType kStored_text = StoredType::text;
// Equal to kStored_text, because a map is stored as JSON text; the check on the letter 'j' is what
// tells the two apart.
constexpr StoredType kStored_json = StoredType::text;
template <typename T>
constexpr bool kIsJsonMap = std::is_same_v<T, PrayerNotifPrefs> || std::is_same_v<T, IqamahMinutes>;
// Two conditions per row: the stored word fits the C++ type, and json is named for the map types
// and for nothing else. #stored[0] is the first letter of the word, so a map declared as text
// fails to compile, and so does a QString declared as json.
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
  // T is deduced from the field itself, so the codec follows the type in SettingsState.
  Codec<T>::put(p, QString::fromLatin1(key), v);
}
// More specialized than the overload above, so optional fields come here without the macro having
// to tell them apart.
template <typename T>
void putSetting(PrefsStore& p, const char* key, const std::optional<T>& v) {
  if (v) {
    Codec<T>::put(p, QString::fromLatin1(key), *v);
  } else {
    stored_io::erase(p, QString::fromLatin1(key));
  }
}

// One writer per key, at its place.
using KeyWriter = void (*)(PrefsStore&, const SettingsState&);
// The null defaults last only until keyRows() has filled the table; write() calls each writer
// without a null test.
struct KeyRow {
  const char* key = nullptr;
  KeyWriter write = nullptr;
};
// Places count from 1 and the array from 0, so place 1 fills rows[0]. The lambda captures nothing,
// which is what lets it convert to a plain function pointer.
#define TAVREL_SETTING_KEY_ROW(field, type, init, key, form, stored, backup, place) \
  rows[place - 1] = {key, [](PrefsStore& p, const SettingsState& s) { putSetting(p, key, s.field); }};

#define TAVREL_SETTING_PLACE(field, type, init, key, form, stored, backup, place) place,
// keyRows() indexes its array by place, so a place out of range would write outside it and a
// repeated one would overwrite another setting's writer. With three settings, 1, 3, 2 passes,
// while 1, 3, 3 and 1, 2, 4 fail.
constexpr bool placesAreOneToCount() {
  constexpr int places[] = {TAVREL_SETTINGS(TAVREL_SETTING_PLACE)};
  std::array<bool, SettingsState::fieldCount> seen{};
  for (const int place : places) {
    // The range tests stand before seen[place - 1], so the index is valid when it is used.
    if (place < 1 || place > SettingsState::fieldCount || seen[place - 1]) return false;
    seen[place - 1] = true;
  }
  return true;
}
static_assert(placesAreOneToCount(), "each setting needs its own place, from 1 to the number of settings");

const std::array<KeyRow, SettingsState::fieldCount>& keyRows() {
  // Built on first use and kept for the rest of the process. Rows may stand in any order in the
  // table; here they are sorted by place, the order in which settingsKeys() lists keys and write()
  // stores them.
  static const auto rows = [] {
    std::array<KeyRow, SettingsState::fieldCount> rows{};
    TAVREL_SETTINGS(TAVREL_SETTING_KEY_ROW)
    return rows;
  }();
  return rows;
}
}  // namespace

// Shares ownership of the store; prefs must not be null, since the methods use it without a test.
SettingsRepository::SettingsRepository(std::shared_ptr<PrefsStore> prefs) : _prefs(std::move(prefs)) {}

const QStringList& SettingsRepository::settingsKeys() {
  static const QStringList keys = [] {
    QStringList out;
    for (const auto& row : keyRows()) out << QString::fromLatin1(row.key);
    return out;
  }();
  return keys;
}

// Works in three steps: remove the legacy keys, fill each field from its row, then correct values
// out of range. The corrections touch only the returned state; the stored keys keep their values
// until the next write().
SettingsState SettingsRepository::read() {
  for (const auto* legacy : {&stored::legacyAutoScrollFollowAudio.key, &stored::legacyLoopRange.key}) {
    // Reading can thus change the store; the contains() test keeps it from erasing when there is
    // nothing to remove.
    if (_prefs->contains(*legacy)) stored_io::erase(*_prefs, *legacy);
  }
  const Reader r(*_prefs);
  // d supplies the defaults and s is filled row by row. The read macros use r, d and s by these
  // very names, so renaming one means changing the macros too.
  const SettingsState d;
  SettingsState s;
  TAVREL_SETTINGS(TAVREL_SETTING_READ)
  // A place whose coordinates are off the earth (a hand-edited file, a foreign backup) is no place.
  const auto onEarth = [](const std::optional<double>& lat, const std::optional<double>& lng) {
    // Only a full pair can be judged, so a pair with a missing half passes as it is.
    return !lat || !lng || validCoordinates(*lat, *lng);
  };
  // Both halves go together, so that no single coordinate is left behind. As null optionals they
  // also lose their keys at the next write().
  if (!onEarth(s.locationLat, s.locationLng)) {
    s.locationLat.reset();
    s.locationLng.reset();
  }
  if (!onEarth(s.homeLat, s.homeLng)) {
    s.homeLat.reset();
    s.homeLng.reset();
  }
  // Imsak: minutes before Fajr (-1 the method's own, 0 or less none); a day before is the furthest.
  s.imsakOffsetMinutes = std::min<qint64>(s.imsakOffsetMinutes, kMaxImsakOffsetMinutes);
  return s;
}

bool SettingsRepository::write(const SettingsState& s) {
  PrefsStore& p = *_prefs;
  // Each write stores all settings, changed or not, in one update. The writers return nothing, so
  // the result is that of update() alone.
  return p.update([&] {
    for (const auto& row : keyRows()) row.write(p, s);
  });
}

bool SettingsRepository::applyMigrations() {
  const Reader r(*_prefs);
  PrefsStore& p = *_prefs;
  // Each step has a flag of its own, so one can be done while the other still has to run.
  const StoredValue autoScrollOff(p, stored::migrationFlag.at(QStringLiteral("autoScrollOff.v1")));
  const StoredValue homeFromLocation(p, stored::migrationFlag.at(QStringLiteral("homeFromLocation.v1")));
  // 1: the auto-scroll control starts hidden once, whatever was stored before.
  if (!autoScrollOff.value()) {
    // The key is a literal and does not follow the table, so renaming the row's key leaves this
    // step on the old one. The flag is set after the value: set first, it would keep a failed
    // write from being tried again.
    if (!stored_io::write(p, QStringLiteral("s.quranAutoScrollVisible"), false)) return false;
    if (!autoScrollOff.set(true)) return false;
  }
  // 2: a place saved before there was a home place becomes the home place.
  if (!homeFromLocation.value()) {
    const auto lat = r.optReal("s.lat");
    const auto lng = r.optReal("s.lng");
    // A stored home latitude wins over the saved location. Both coordinates are required, so a
    // lone s.lat copies nothing; label and country are optional and copied only when present.
    if (!p.contains(QStringLiteral("s.homeLat")) && lat && lng) {
      if (!stored_io::write(p, QStringLiteral("s.homeLat"), *lat)) return false;
      if (!stored_io::write(p, QStringLiteral("s.homeLng"), *lng)) return false;
      if (const auto label = r.optText("s.locLabel")) {
        if (!stored_io::write(p, QStringLiteral("s.homeLabel"), *label)) return false;
      }
      if (const auto country = r.optText("s.locCountry")) {
        if (!stored_io::write(p, QStringLiteral("s.homeCountry"), *country)) return false;
      }
    }
    // Set even when nothing was copied, so that a location saved later does not turn into the home
    // place at another start.
    if (!homeFromLocation.set(true)) return false;
  }
  return true;
}

Provider<std::shared_ptr<SettingsRepository>> settingsRepoProvider("settingsRepo",
                                                                   [](Ref<std::shared_ptr<SettingsRepository>>& ref) {
                                                                     // Handed out as a shared pointer, so a controller
                                                                     // can hold on to the repository for its last write.
                                                                     return std::make_shared<SettingsRepository>(
                                                                         ref.watch(sharedPrefsProvider));
                                                                   });
