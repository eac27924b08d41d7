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
  if (offset->is_number_unsigned()) {
    const auto u = offset->get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max())) {
      throw std::invalid_argument("notification offset out of range");
    }
    pref.offset = static_cast<qint64>(u);
  } else if (offset->is_number_integer()) {
    pref.offset = offset->get<std::int64_t>();
  } else if (offset->is_number_float()) {
    const double d = std::trunc(offset->get<double>());
    // Truncation of a value outside the integer range has no meaning.
    if (!std::isfinite(d) || d < -9.2e18 || d > 9.2e18) throw std::invalid_argument("notification offset out of range");
    pref.offset = static_cast<qint64>(d);
  } else {
    throw std::invalid_argument("notification offset is not a number");
  }
  return pref;
}

size_t qHash(const PrayerNotifPref& pref, size_t seed) noexcept {
  return qHashMulti(seed, static_cast<int>(pref.sound), pref.offset);
}

namespace {
template <typename T>
void take(T& field, const std::optional<T>& change) {
  if (change) field = *change;
}
template <typename T>
void take(std::optional<T>& field, const Clearable<T>& change) {
  field = change.apply(field);
}
}  // namespace

SettingsState SettingsState::copyWith(const SettingsChanges& c) const {
  SettingsState s = *this;  // onboarded is copied unchanged; the maps are shared
  take(s.locale, c.locale);
  take(s.themeMode, c.themeMode);
  take(s.calcMethod, c.calcMethod);
  take(s.asrMethod, c.asrMethod);
  take(s.imsakOffsetMinutes, c.imsakOffsetMinutes);
  take(s.uiTextScale, c.uiTextScale);
  take(s.arabicTextPx, c.arabicTextPx);
  take(s.arabicFont, c.arabicFont);
  take(s.lineSpacing, c.lineSpacing);
  take(s.boldBody, c.boldBody);
  take(s.reduceMotion, c.reduceMotion);
  take(s.highContrast, c.highContrast);
  take(s.audioPlaybackRate, c.audioPlaybackRate);
  take(s.locationLat, c.locationLat);
  take(s.locationLng, c.locationLng);
  take(s.locationLabel, c.locationLabel);
  take(s.locCountry, c.locCountry);
  take(s.homeLat, c.homeLat);
  take(s.homeLng, c.homeLng);
  take(s.homeLabel, c.homeLabel);
  take(s.homeCountry, c.homeCountry);
  take(s.mosqueMode, c.mosqueMode);
  take(s.showNewsOnHome, c.showNewsOnHome);
  take(s.quranTajweedEnabled, c.quranTajweedEnabled);
  take(s.quranMushafView, c.quranMushafView);
  take(s.quranPaperMode, c.quranPaperMode);
  take(s.quranGoalEnabled, c.quranGoalEnabled);
  take(s.quranGoalKind, c.quranGoalKind);
  take(s.quranGoalTarget, c.quranGoalTarget);
  take(s.quranStreakEnabled, c.quranStreakEnabled);
  take(s.quranStreakAllowFreezeDay, c.quranStreakAllowFreezeDay);
  take(s.dhikrAutoAdvance, c.dhikrAutoAdvance);
  take(s.dhikrVibrate, c.dhikrVibrate);
  take(s.quranReciteAlongEnabled, c.quranReciteAlongEnabled);
  take(s.quranAutoScrollAyahsPerMin, c.quranAutoScrollAyahsPerMin);
  take(s.quranAutoScrollVisible, c.quranAutoScrollVisible);
  take(s.quranAudioLoopReps, c.quranAudioLoopReps);
  take(s.quranAudioLoopGapSec, c.quranAudioLoopGapSec);
  take(s.menuBarShows, c.menuBarShows);
  take(s.adhanCard, c.adhanCard);
  take(s.pauseMediaAtAdhan, c.pauseMediaAtAdhan);
  take(s.resumeMediaAfter, c.resumeMediaAfter);
  take(s.globalShortcut, c.globalShortcut);
  take(s.adhanMutedOn, c.adhanMutedOn);
  take(s.masjidName, c.masjidName);
  take(s.iqamahMinutes, c.iqamahMinutes);
  take(s.masjidRunningText, c.masjidRunningText);
  take(s.masjidQrPath, c.masjidQrPath);
  take(s.masjidDark, c.masjidDark);
  take(s.prayerNotifPrefs, c.prayerNotifPrefs);
  return s;
}

PrayerNotifPref SettingsState::prefFor(const QString& prayer) const {
  const auto it = prayerNotifPrefs.constFind(prayer);
  return it == prayerNotifPrefs.cend() ? PrayerNotifPref{} : *it;
}

SettingsState SettingsState::withDetectedLocation(const std::optional<QString>& country,
                                                  const std::optional<QString>& label, double lat, double lng) const {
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
  static const SettingsStatePtr state = std::make_shared<const SettingsState>();
  return state;
}
