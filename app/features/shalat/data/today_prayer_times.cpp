/*
 * Guards PrayerCalculator against a missing place by testing both coordinates before they are
 * dereferenced.
 */
#include "app/features/shalat/data/today_prayer_times.h"

#include "app/features/prayer_times/data/prayer_calculator.h"

std::optional<PrayerTimes> todayPrayerTimes(const SettingsState& settings, const QDateTime& now) {
  // Tests presence, not value: a latitude of 0 counts as saved.
  if (!settings.locationLat || !settings.locationLng) return std::nullopt;
  return PrayerCalculator::compute(settings.asrMethod, now, *settings.locationLat, *settings.locationLng,
                                   settings.calcMethod);
}
