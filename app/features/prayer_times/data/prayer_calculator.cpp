/*
 * Turns a calendar day, a place, a calculation method and an Asr rule into the prayer times of
 * that day. Both compute overloads go through one helper that fills the engine's parameters and
 * runs it; they differ only in the time zone the resulting moments are expressed in. The multi-day
 * function repeats the zoned overload for consecutive days. Nothing is cached, so each call
 * calculates afresh.
 */
#include "app/features/prayer_times/data/prayer_calculator.h"

#include <chrono>

#include "app/core/prayer_engine/calculation_method_parameters.h"
#include "app/core/prayer_engine/solar_prayer_times.h"

namespace {

SolarPrayerTimes engineTimes(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                             CalcMethod method) {
  CalculationParameters parameters = PrayerCalculator::_params(method);
  parameters.madhab = asr == AsrMethod::hanafi ? Madhab::hanafi : Madhab::shafi;
  // Only the calendar date counts, read in the zone `date` carries; its time of day is dropped.
  // Callers must pass a moment that falls on the wanted local day.
  const QDate day = date.date();
  const std::chrono::year_month_day calendarDate{std::chrono::year(day.year()),
                                                 std::chrono::month(static_cast<unsigned>(day.month())),
                                                 std::chrono::day(static_cast<unsigned>(day.day()))};
  return SolarPrayerTimes(parameters, Coordinates{latitude, longitude}, calendarDate);
}

// The raw count is used as epoch seconds, so UtcMoment has to tick in whole seconds.
qint64 secondsOf(UtcMoment moment) { return moment.time_since_epoch().count(); }

}  // namespace

CalculationParameters PrayerCalculator::_params(CalcMethod method) {
  switch (method) {
    case CalcMethod::muslimWorldLeague: return CalculationMethodParameters::muslimWorldLeague();
    case CalcMethod::isna: return CalculationMethodParameters::northAmerica();
    case CalcMethod::egyptian: return CalculationMethodParameters::egyptian();
    case CalcMethod::ummAlQura: return CalculationMethodParameters::ummAlQura();
    case CalcMethod::karachi: return CalculationMethodParameters::karachi();
    case CalcMethod::tehran: return CalculationMethodParameters::tehran();
    // Leaves the switch so that the return below it also covers a value outside the enumerators.
    case CalcMethod::singapore: break;
  }
  return CalculationMethodParameters::singapore();
}

PrayerTimes PrayerCalculator::compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                                      CalcMethod method) {
  const SolarPrayerTimes t = engineTimes(asr, date, latitude, longitude, method);
  // Without a zone argument Qt expresses the moment in the system's local time.
  const auto local = [](UtcMoment m) { return QDateTime::fromSecsSinceEpoch(secondsOf(m)); };
  return PrayerTimes(local(t.fajr), local(t.sunrise), local(t.dhuhr), local(t.asr), local(t.maghrib), local(t.isha));
}

PrayerTimes PrayerCalculator::compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                                      CalcMethod method, const QTimeZone& zone) {
  const SolarPrayerTimes t = engineTimes(asr, date, latitude, longitude, method);
  const auto local = [&zone](UtcMoment m) { return QDateTime::fromSecsSinceEpoch(secondsOf(m), zone); };
  return PrayerTimes(local(t.fajr), local(t.sunrise), local(t.dhuhr), local(t.asr), local(t.maghrib), local(t.isha));
}

std::vector<DayPrayers> dayPrayersFrom(AsrMethod asr, QDate first, double latitude, double longitude, CalcMethod method,
                                       const QTimeZone& zone, int count) {
  std::vector<DayPrayers> days;
  // A negative count would become a huge size_t; clamped to 0 it reserves nothing, and the loop
  // does not run.
  days.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Counted on the calendar, so a clock change never shifts a day.
    const QDateTime midnight = first.addDays(i).startOfDay(zone);
    days.emplace_back(midnight, PrayerCalculator::compute(asr, midnight, latitude, longitude, method, zone));
  }
  return days;
}
