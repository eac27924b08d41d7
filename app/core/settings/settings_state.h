#pragma once

#include "app/core/prayer_engine/coordinates.h"

#include "app/core/settings/settings_enums.h"
#include "app/core/settings/settings_table.h"

#include <QMap>
#include <QString>

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>

// The notification setting of one prayer: its sound and the minutes added to the prayer time
// (negative: before).
struct PrayerNotifPref {
  AdhanSound sound = AdhanSound::adzan;
  qint64 offset = 0;

  bool operator==(const PrayerNotifPref&) const = default;

  PrayerNotifPref copyWith(AdhanSound newSound) const { return {newSound, offset}; }

  // {"sound": "<value name>", "offset": <integer>}
  nlohmann::ordered_json toJson() const;
  // "sound": the first sound of that name, else adzan (missing or not text included); "offset": a
  // number truncated towards zero, 0 when missing or null. Throws std::invalid_argument when
  // "offset" is anything else, or when the value is not an object.
  static PrayerNotifPref fromJson(const nlohmann::ordered_json& json);
};

size_t qHash(const PrayerNotifPref& pref, size_t seed = 0) noexcept;

using PrayerNotifPrefs = QMap<QString, PrayerNotifPref>;  // keyed by prayer name ("fajr" ... "isha")
using IqamahMinutes = QMap<QString, qint64>;              // keyed by prayer name

// The argument of SettingsState::copyWith for a field that may be null: left out it keeps the
// field, nullptr (or an empty std::optional) clears it, a value sets it.
template <typename T>
class Clearable {
 public:
  Clearable() = default;
  Clearable(std::nullptr_t) : _mode(Mode::clear) {}
  Clearable(std::nullopt_t) : _mode(Mode::clear) {}
  Clearable(const std::optional<T>& v) : _mode(v ? Mode::set : Mode::clear), _value(v) {}
  template <typename U>
  requires(std::convertible_to<U, T> && !std::same_as<std::remove_cvref_t<U>, std::nullptr_t> &&
           !std::same_as<std::remove_cvref_t<U>, std::optional<T>> &&
           !std::same_as<std::remove_cvref_t<U>, std::nullopt_t>) Clearable(U&& v)
      : _mode(Mode::set), _value(T(std::forward<U>(v))) {}

  std::optional<T> apply(const std::optional<T>& current) const { return _mode == Mode::keep ? current : _value; }

 private:
  enum class Mode { keep, clear, set };
  Mode _mode = Mode::keep;
  std::optional<T> _value;
};

// The changes of one SettingsState::copyWith, named like the fields (designated initializers):
//   s.copyWith({.themeMode = AppThemeMode::light, .locationLabel = nullptr})
// A field left out keeps its value. Fields that cannot be null also keep it for std::nullopt.
// There is no member for `onboarded`: a copy always keeps it.
#define TAVREL_SETTING_CHANGE_plain(field, type) std::optional<type> field;
#define TAVREL_SETTING_CHANGE_nullable(field, type) Clearable<type> field;
#define TAVREL_SETTING_CHANGE_mirrored(field, type)
#define TAVREL_SETTING_CHANGE(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_SETTING_CHANGE, form)(field, type)
struct SettingsChanges {
  TAVREL_SETTINGS(TAVREL_SETTING_CHANGE)
};

// Every user setting of the application, in one immutable record (the fields are the rows of
// TAVREL_SETTINGS, settings_table.h). A state is shared as SettingsStatePtr (a pointer to const)
// and changed only by building a modified copy with copyWith inside SettingsController::mutate.
// States have no operator==: two states are the same state only when they are the same object;
// sameValues compares the fields (a change that gives the same values is not stored again). The
// two maps are values (implicitly shared): whoever changes an entry builds a new map and passes
// it to copyWith.
#define TAVREL_SETTING_MEMBER_plain(field, type, init) type field = init;
#define TAVREL_SETTING_MEMBER_mirrored(field, type, init) type field = init;
#define TAVREL_SETTING_MEMBER_nullable(field, type, init) std::optional<type> field = init;
#define TAVREL_SETTING_MEMBER(field, type, init, key, form, stored, backup, place) \
  TAVREL_SETTING_BY_FORM(TAVREL_SETTING_MEMBER, form)(field, type, init)
struct SettingsState {
  TAVREL_SETTINGS(TAVREL_SETTING_MEMBER)

  static constexpr int fieldCount = TAVREL_SETTINGS_COUNT;

  bool operator==(const SettingsState&) const = delete;

  // True when every field holds the same value.
  bool sameValues(const SettingsState& other) const;

  SettingsState copyWith(const SettingsChanges& changes) const;

  // The prayer's entry of prayerNotifPrefs, or (adzan, 0) when it has none.
  PrayerNotifPref prefFor(const QString& prayer) const;
  // The current place, when both coordinates are set and lie on the earth.
  bool hasPlace() const { return locationLat && locationLng && validCoordinates(*locationLat, *locationLng); }

  // A copy whose current place and home place are both the given place; a null country or label
  // clears that field in both.
  SettingsState withDetectedLocation(const std::optional<QString>& country, const std::optional<QString>& label,
                                     double lat, double lng) const;
};

using SettingsStatePtr = std::shared_ptr<const SettingsState>;

// The constant default state: what readers use while the settings load or when they failed.
const SettingsStatePtr& defaultSettingsState();
