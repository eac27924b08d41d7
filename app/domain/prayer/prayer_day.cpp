#include "app/domain/prayer/prayer_day.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/local_time.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_calculator.h"

Provider<std::optional<PrayerDay>> prayerDayProvider("prayerDay", [](Ref<std::optional<PrayerDay>>& ref) {
  const SettingsStatePtr settings = ref.watch(settingsStateProvider);
  const QDate date = ref.watch(dayTickProvider);
  const HijriService& hijri = ref.watch(hijriServiceProvider);
  if (!settings || !settings->locationLat || !settings->locationLng) return std::optional<PrayerDay>();
  // Noon of the local date: the calculator takes the calendar date of the moment it is given.
  const QDateTime noon = localAt(date, QTime(12, 0));
  PrayerTimes times = PrayerCalculator::compute(settings->asrMethod, noon, *settings->locationLat,
                                                *settings->locationLng, settings->calcMethod);
  const DayPrayers day(localAt(date, QTime(0, 0)), times);
  return std::optional<PrayerDay>(PrayerDay{.date = date, .times = times, .imsak = imsakFor(day, *settings, hijri)});
});

Provider<std::optional<NextPrayer>> nextPrayerProvider("nextPrayer", [](Ref<std::optional<NextPrayer>>& ref) {
  const std::optional<PrayerDay> day = ref.watch(prayerDayProvider);
  const QDateTime minute = ref.watch(minuteTickProvider);
  if (!day) return std::optional<NextPrayer>();
  const auto [name, at] = day->times.next(minute);
  return std::optional<NextPrayer>(NextPrayer{.name = name, .at = at});
});
