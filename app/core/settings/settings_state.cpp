/*
 * Turns one prayer's notification setting to and from JSON, and builds, compares and queries whole
 * settings records. Copying and comparing are expanded from the settings table, so a new row takes
 * part in both without an edit here. Every change starts from a full copy of the current record,
 * which itself stays untouched.
 */
#include "app/core/settings/settings_state.h"

#include <QHash>

#include <cmath>
#include <limits>
#include <stdexcept>

nlohmann::ordered_json PrayerNotifPref::toJson() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  j["sound"] = enumName(sound).toStdString();
  j["offset"] = static_cast<std::int64_t>(offset);
  return j;
}

PrayerNotifPref PrayerNotifPref::fromJson(const nlohmann::ordered_json& json) {
  if (!json.is_object()) throw std::invalid_argument("notification setting is not an object");
  PrayerNotifPref pref;
  const auto sound = json.find("sound");
  if (sound != json.end() && sound->is_string()) {
    pref.sound = enumFromName(QString::fromStdString(sound->get_ref<const std::string&>()), AdhanSound::adzan);
  }
  const auto offset = json.find("offset");
  if (offset == json.end() || offset->is_null()) return pref;
  // Tested before the signed case because is_number_integer is also true for unsigned numbers. The
  // parser stores 15 as unsigned and -15 as signed. Without the range check, 2^63 would wrap to a
  // negative offset.
  if (offset->is_number_unsigned()) {
    const auto u = offset->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      throw std::invalid_argument("notification offset out of range");
    }
    pref.offset = static_cast<qint64>(u);
  } else if (offset->is_number_integer()) {
    pref.offset = offset->get<std::int64_t>();
  } else if (offset->is_number_float()) {
    // 2.7 becomes 2 and -2.7 becomes -2. The bound of 9.2e18 lies just inside the qint64 limit of
    // about 9.223e18, so the cast below is defined.
    const double d = std::trunc(offset->get<double>());
    // Truncation of a value outside the integer range has no meaning.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) throw std::invalid_argument("notification offset out of range");
    pref.offset = static_cast<qint64>(d);
  } else {
    throw std::invalid_argument("notification offset is not a number");
  }
  return pref;
}

// Hashes the same two fields that operator== compares, so equal settings get equal hashes. A field
// left out of the comparison must stay out of here too.
size_t qHash(const PrayerNotifPref& pref, size_t seed) noexcept {
  return qHashMulti(seed, static_cast<int>(pref.sound), pref.offset);
}

#define TAVREL_SETTING_TAKE_plain(field) \
  if (c.field) s.field = *c.field;
#define TAVREL_SETTING_TAKE_nullable(field) s.field = c.field.apply(s.field);
// Expands to nothing, so the value copied from the current record stands.
#define TAVREL_SETTING_TAKE_mirrored(field)
#define TAVREL_SETTING_TAKE(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_SETTING_TAKE, form)(field)

SettingsState SettingsState::copyWith(const SettingsChanges& c) const {
  SettingsState s = *this;  // onboarded is copied unchanged; the maps are shared
  TAVREL_SETTINGS(TAVREL_SETTING_TAKE)
  return s;
}

#define TAVREL_SETTING_SAME(field, type, init, key, form, stored, backup, place) &&field == other.field

// Expands to true && locale == other.locale && and so on, stopping at the first difference. Two
// empty optionals count as equal, and reals are compared exactly, without tolerance.
bool SettingsState::sameValues(const SettingsState& other) const { return true TAVREL_SETTINGS(TAVREL_SETTING_SAME); }

PrayerNotifPref SettingsState::prefFor(const QString& prayer) const {
  const auto it = prayerNotifPrefs.constFind(prayer);
  return it == prayerNotifPrefs.cend() ? PrayerNotifPref{} : *it;
}

SettingsState SettingsState::withDetectedLocation(const std::optional<QString>& country,
                                                  const std::optional<QString>& label, double lat, double lng) const {
  // Country and label are passed as optionals, so an empty one clears the old text instead of
  // leaving it beside the new coordinates.
  return copyWith({.locationLat = lat,
                   .locationLng = lng,
                   .locationLabel = label,
                   .locCountry = country,
                   .homeLat = lat,
                   .homeLng = lng,
                   .homeLabel = label,
                   .homeCountry = country});
}

const SettingsStatePtr& defaultSettingsState() {
  // Built on the first call and shared by all later ones, so callers get the same object and may
  // compare pointers.
  static const SettingsStatePtr state = std::make_shared<const SettingsState>();
  return state;
}
