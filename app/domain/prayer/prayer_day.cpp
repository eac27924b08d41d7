/*
 * Computes a date's prayer times from the settings and publishes today's times and the next prayer
 * as two chained providers. The day provider combines settings, date, zone and Hijri service; the
 * next-prayer provider reads its result together with the minute tick, so a new minute alone does
 * not recompute the day.
 */
#include "app/domain/prayer/prayer_day.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/local_time.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_calculator.h"

std::optional<PrayerTimes> prayerTimesOn(const SettingsState& settings, QDate date,
                                         const std::optional<QTimeZone>& zone) {
  if (!settings.hasPlace()) return std::nullopt;
  // Noon of the date: the calculator takes the calendar date of the moment it is given, and noon
  // is never skipped by a clock change.
  if (!zone) {
    // The hasPlace() check above must come first, because both coordinates are dereferenced here
    // and in the call below.
    return PrayerCalculator::compute(settings.asrMethod, localAt(date, QTime(12, 0)), *settings.locationLat,
                                     *settings.locationLng, settings.calcMethod);
  }
  return PrayerCalculator::compute(settings.asrMethod, localAt(date, QTime(12, 0), *zone), *settings.locationLat,
                                   *settings.locationLng, settings.calcMethod, *zone);
}

Provider<std::optional<PrayerDay>> prayerDayProvider("prayerDay", [](Ref<std::optional<PrayerDay>>& ref) {
  // All four sources are watched before the first early return, so a run that yields none still
  // depends on each of them.
  const SettingsStatePtr settings = ref.watch(settingsStateProvider);
  const QDate date = ref.watch(dayTickProvider);
  const std::optional<QTimeZone> zone = ref.watch(timeZoneProvider);
  const HijriService& hijri = ref.watch(hijriServiceProvider);
  if (!settings) return std::optional<PrayerDay>();
  const auto times = prayerTimesOn(*settings, date, zone);
  if (!times) return std::optional<PrayerDay>();
  // Midnight is built in the same zone as the times, because imsakFor takes the Hijri month from
  // this value's calendar date.
  const DayPrayers day(zone ? localAt(date, QTime(0, 0), *zone) : localAt(date, QTime(0, 0)), *times);
  return std::optional<PrayerDay>(
      PrayerDay{.date = date, .zone = zone, .times = *times, .imsak = imsakFor(day, *settings, hijri)});
});

Provider<std::optional<NextPrayer>> nextPrayerProvider("nextPrayer", [](Ref<std::optional<NextPrayer>>& ref) {
  const std::optional<PrayerDay> day = ref.watch(prayerDayProvider);
  const QDateTime minute = ref.watch(minuteTickProvider);
  if (!day) return std::optional<NextPrayer>();
  // The comparison is strict: with Dhuhr at 12:15:00 and the tick at 12:15:00, the result is
  // already Asr.
  const auto [name, at] = day->times.next(minute);
  return std::optional<NextPrayer>(NextPrayer{.name = name, .at = at});
});
