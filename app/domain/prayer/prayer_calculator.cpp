#include "app/domain/prayer/prayer_calculator.h"

#include "app/core/prayer_engine/calculation_method_parameters.h"
#include "app/core/prayer_engine/coordinates.h"
#include "app/core/prayer_engine/solar_prayer_times.h"

#include <chrono>
#include <stdexcept>

namespace {

SolarPrayerTimes engineTimes(AsrMethod asr, QDate day, double latitude, double longitude, CalcMethod method) {
  CalculationParameters parameters = prayer_calculator_detail::params(method);
  parameters.madhab = asr == AsrMethod::hanafi ? Madhab::hanafi : Madhab::shafi;
  const std::chrono::year_month_day calendarDate{std::chrono::year(day.year()),
                                                 std::chrono::month(static_cast<unsigned>(day.month())),
                                                 std::chrono::day(static_cast<unsigned>(day.day()))};
  return SolarPrayerTimes(parameters, Coordinates{latitude, longitude}, calendarDate);
}

qint64 secondsOf(UtcMoment moment) { return moment.time_since_epoch().count(); }

// The engine computes the day around the sun's transit on a UTC date. For nearly every place that
// transit lies on the same local date; where a zone keeps an offset far from its longitude's
// (Samoa and Tonga keep UTC+13 at 172 to 175 degrees west) it lies on the next local date, and the
// local date's own times are those of the UTC date before. The day whose Dhuhr falls on the local
// date is the one returned, so no local date is skipped or given twice.
template <typename ToLocal>
PrayerTimes localDay(AsrMethod asr, QDate day, double latitude, double longitude, CalcMethod method,
                     const ToLocal& local) {
  // Off the earth the solar formulas give nonsense and their hours do not fit an integer.
  if (!validCoordinates(latitude, longitude)) throw std::invalid_argument("coordinates off the earth");
  const auto timesOf = [&](QDate utcDate) {
    const SolarPrayerTimes t = engineTimes(asr, utcDate, latitude, longitude, method);
    return PrayerTimes(local(t.fajr), local(t.sunrise), local(t.dhuhr), local(t.asr), local(t.maghrib), local(t.isha));
  };
  PrayerTimes times = timesOf(day);
  const qint64 shift = times.dhuhr().date().daysTo(day);
  if (shift != 0) times = timesOf(day.addDays(shift));
  return times;
}

}  // namespace

CalculationParameters prayer_calculator_detail::params(CalcMethod method) {
  switch (method) {
    case CalcMethod::muslimWorldLeague: return CalculationMethodParameters::muslimWorldLeague();
    case CalcMethod::isna: return CalculationMethodParameters::northAmerica();
    case CalcMethod::egyptian: return CalculationMethodParameters::egyptian();
    case CalcMethod::ummAlQura: return CalculationMethodParameters::ummAlQura();
    case CalcMethod::karachi: return CalculationMethodParameters::karachi();
    case CalcMethod::tehran: return CalculationMethodParameters::tehran();
    case CalcMethod::singapore: break;
  }
  return CalculationMethodParameters::singapore();
}

PrayerTimes PrayerCalculator::compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                                      CalcMethod method) {
  const auto local = [](UtcMoment m) { return QDateTime::fromSecsSinceEpoch(secondsOf(m)); };
  return localDay(asr, date.date(), latitude, longitude, method, local);
}

PrayerTimes PrayerCalculator::compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                                      CalcMethod method, const QTimeZone& zone) {
  const auto local = [&zone](UtcMoment m) { return QDateTime::fromSecsSinceEpoch(secondsOf(m), zone); };
  return localDay(asr, date.date(), latitude, longitude, method, local);
}

std::vector<DayPrayers> dayPrayersFrom(AsrMethod asr, QDate first, double latitude, double longitude, CalcMethod method,
                                       const QTimeZone& zone, int count) {
  std::vector<DayPrayers> days;
  days.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) {
    // Counted on the calendar, so a clock change never shifts a day.
    const QDateTime midnight = first.addDays(i).startOfDay(zone);
    days.emplace_back(midnight, PrayerCalculator::compute(asr, midnight, latitude, longitude, method, zone));
  }
  return days;
}
