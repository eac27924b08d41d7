/*
 * Computes a date's prayer moments in one pass and stores them in const members. The sun's places
 * for four days feed two SolarTime objects, one for the date and one for the next day's sunrise,
 * which ends the night. Raw hours become UTC moments, Fajr and Isha are then held within their
 * portions of the night, and Maghrib is chosen last because it depends on the final Isha.
 * Adjustments and rounding come after all comparisons.
 */
#include "app/core/prayer_engine/solar_prayer_times.h"

#include <array>
#include <cmath>

#include "app/core/prayer_engine/solar_time.h"
#include "app/core/prayer_engine/text_form.h"
#include "app/core/prayer_engine/vector_state.h"

using namespace solar;

// Carries the results from compute to the private constructor, since const members can only be set
// while the object is being initialised.
struct SolarPrayerTimes::Moments {
  UtcMoment fajr, sunrise, dhuhr, asr, sunset, maghrib, isha;
};

SolarPrayerTimes::SolarPrayerTimes(const CalculationParameters& parameters, const Coordinates& coordinates,
                                   std::chrono::year_month_day date)
    : SolarPrayerTimes(compute(parameters, coordinates, date)) {}

SolarPrayerTimes::SolarPrayerTimes(const Moments& m)
    : fajr(m.fajr),
      sunrise(m.sunrise),
      dhuhr(m.dhuhr),
      asr(m.asr),
      sunset(m.sunset),
      maghrib(m.maghrib),
      isha(m.isha) {}

SolarPrayerTimes::Moments SolarPrayerTimes::compute(const CalculationParameters& p, const Coordinates& coordinates,
                                                    std::chrono::year_month_day date) {
  // Every day's computation starts here: a clean vector state keeps the maths library's calls at
  // full speed whatever ran before (see vector_state.h).
  clearUpperVectorState();
  const auto tomorrow = dateByAddingDays(date);
  // Four days' solar places: the date and the next day need their sidereal time as well, the
  // day before and the day after next only enter the interpolations.
  const double jd = julianDayOf(date);
  const SolarCoordinates tomorrowCoordinates(jd + 1);
  const SolarTime solarTime(coordinates, SolarCoordinates(jd), SolarPosition(jd - 1), tomorrowCoordinates);
  // The date's own position serves as the day before, so solarTime must be built first. Only the
  // sunrise of this object may be read.
  const SolarTime tomorrowSolarTime(SolarTime::SunriseOnly{}, solarTime, tomorrowCoordinates, SolarPosition(jd + 2));

  // Asr, Fajr and Isha (unless it follows sunset by an interval) by the sun's altitude, together.
  const HourAngleQuery asrQuery{solarTime.afternoonAltitude(shadowLength(p.madhab)), true};
  // Parameters give degrees below the horizon as positive numbers while altitudes count upwards,
  // so 18 becomes -18.
  const HourAngleQuery fajrQuery{Altitude(-p.fajrAngle), false};
  const std::array<double, 3> byAltitude = [&]() -> std::array<double, 3> {
    if (p.ishaInterval > 0) {
      const auto [asr, fajr] = solarTime.hourAngles<2>({asrQuery, fajrQuery});
      // The third slot is a filler; the Isha branch below tests the same interval and does not
      // read it.
      return {asr, fajr, 0.0};
    }
    return solarTime.hourAngles<3>({asrQuery, fajrQuery, HourAngleQuery{Altitude(-p.ishaAngle), true}});
  }();

  const UtcMoment startOfDate{std::chrono::sys_days(date)};
  const UtcMoment startOfTomorrow{std::chrono::sys_days(tomorrow)};
  const UtcMoment transitTime = TimeComponents(solarTime.transit).utcDate(startOfDate);
  const UtcMoment sunriseTime = TimeComponents(solarTime.sunrise).utcDate(startOfDate);
  const UtcMoment sunsetTime = TimeComponents(solarTime.sunset).utcDate(startOfDate);
  const UtcMoment asrTime = TimeComponents(byAltitude[0]).utcDate(startOfDate);
  // These hours count from the next day's midnight, not from the date's.
  const UtcMoment tomorrowSunrise = TimeComponents(tomorrowSolarTime.sunrise).utcDate(startOfTomorrow);
  // Seconds from the date's sunset to the next sunrise. This one length serves Fajr too, although
  // Fajr belongs to the night before.
  const auto night = static_cast<double>((tomorrowSunrise - sunsetTime).count());
  const NightPortions portions = p.nightPortions();

  UtcMoment fajrTime = TimeComponents(byAltitude[1]).utcDate(startOfDate);
  // With a night of 36000 seconds and a portion of 1/7, the bound lies 5143 seconds before
  // sunrise.
  const UtcMoment safeFajr = dateByAddingSeconds(sunriseTime, -std::llround(portions.fajr * night));
  // The later moment wins, so Fajr is never further from sunrise than its portion allows.
  if (safeFajr > fajrTime) fajrTime = safeFajr;

  UtcMoment ishaTime;
  if (p.ishaInterval > 0) {
    // An interval is taken as it stands: the night portion does not limit it.
    ishaTime = dateByAddingMinutes(sunsetTime, p.ishaInterval);
  } else {
    ishaTime = TimeComponents(byAltitude[2]).utcDate(startOfDate);
    const UtcMoment safeIsha = dateByAddingSeconds(sunsetTime, std::llround(portions.isha * night));
    // The mirror of Fajr: the earlier moment wins, which keeps Isha within its portion after
    // sunset.
    if (safeIsha < ishaTime) ishaTime = safeIsha;
  }

  UtcMoment maghribTime = sunsetTime;
  if (p.maghribAngle) {
    const UtcMoment angleBased = TimeComponents(solarTime.hourAngle(-*p.maghribAngle, true)).utcDate(startOfDate);
    // The angle counts only if it falls strictly between sunset and Isha. Isha must already be
    // bounded here: when the bound pulls it to or before the angle's moment, Maghrib stays at
    // sunset.
    if (sunsetTime < angleBased && ishaTime > angleBased) maghribTime = angleBased;
  }

  const auto adjusted = [&p](UtcMoment moment, Prayer prayer) {
    // Both sets of minutes add up before the single rounding, so an adjustment of 2 with a
    // method's 1 moves Dhuhr by 3 minutes.
    const int minutes = p.adjustments[prayer] + p.methodAdjustments[prayer];
    return roundedMinute(dateByAddingMinutes(moment, minutes), p.rounding);
  };
  // The order must match the members of Moments. Sunset has no Prayer key, so it is rounded but
  // never adjusted, and can differ from a Maghrib that started from the same moment.
  return {adjusted(fajrTime, Prayer::fajr),      adjusted(sunriseTime, Prayer::sunrise),
          adjusted(transitTime, Prayer::dhuhr),  adjusted(asrTime, Prayer::asr),
          roundedMinute(sunsetTime, p.rounding), adjusted(maghribTime, Prayer::maghrib),
          adjusted(ishaTime, Prayer::isha)};
}

std::string describe(const SolarPrayerTimes& t) {
  return "SolarPrayerTimes(fajr: " + textForm::moment(t.fajr) + ", sunrise: " + textForm::moment(t.sunrise) +
         ", dhuhr: " + textForm::moment(t.dhuhr) + ", asr: " + textForm::moment(t.asr) +
         ", sunset: " + textForm::moment(t.sunset) + ", maghrib: " + textForm::moment(t.maghrib) +
         ", isha: " + textForm::moment(t.isha) + ")";
}
