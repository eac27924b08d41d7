#include "app/core/prayer_engine/solar_time.h"

#include <cmath>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/text_form.h"

using namespace solar;

namespace {
constexpr double kSunriseAltitude = -50.0 / 60.0;  // refraction and the sun's semi-diameter

double julianDayOf(std::chrono::year_month_day date) {
  return julianDay(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())));
}
}  // namespace

SolarTime::SolarTime(const Coordinates& coordinates, const SolarCoordinates& solarToday,
                     const SolarCoordinates& solarBefore, const SolarCoordinates& solarAfter)
    : observer(coordinates),
      solar(solarToday),
      prevSolar(solarBefore),
      nextSolar(solarAfter),
      approxTransit(approximateTransit(coordinates.longitude, solar.apparentSiderealTime, solar.rightAscension)),
      transit(0),
      sunrise(0),
      sunset(0),
      basis_(coordinates, solar.declination) {
  sunrise = hourAngle(kSunriseAltitude, false);
}

SolarTime::SolarTime(std::chrono::year_month_day date, const Coordinates& coordinates)
    : SolarTime(coordinates, SolarCoordinates(julianDayOf(date)), SolarCoordinates(julianDayOf(date) - 1),
                SolarCoordinates(julianDayOf(date) + 1)) {
  transit = correctedTransit(approxTransit, observer.longitude, solar.apparentSiderealTime,
                             {prevSolar.rightAscension, solar.rightAscension, nextSolar.rightAscension});
  sunset = hourAngle(kSunriseAltitude, true);
}

SolarTime::SolarTime(SunriseOnly, const SolarTime& previousDay, std::chrono::year_month_day date)
    : SolarTime(previousDay.observer, previousDay.nextSolar, previousDay.solar,
                SolarCoordinates(julianDayOf(date) + 1)) {}

double SolarTime::hourAngle(double angle, bool afterTransit) const {
  return correctedHourAngle(approxTransit, angle, basis_, afterTransit, solar.apparentSiderealTime,
                            {prevSolar.rightAscension, solar.rightAscension, nextSolar.rightAscension},
                            {prevSolar.declination, solar.declination, nextSolar.declination});
}

double SolarTime::afternoon(int shadowLength) const {
  const double z = std::abs(observer.latitude - solar.declination);
  const double tangent = std::tan(degreesToRadians(z));
  const double angle = radiansToDegrees(std::atan(1.0 / (shadowLength + tangent)));
  return hourAngle(angle, true);
}

std::string describe(const SolarTime& t) {
  return "SolarTime(observer: " + describe(t.observer) + ", solar: " + describe(t.solar) +
         ", prevSolar: " + describe(t.prevSolar) + ", nextSolar: " + describe(t.nextSolar) +
         ", approxTransit: " + textForm::number(t.approxTransit) + ", transit: " + textForm::number(t.transit) +
         ", sunrise: " + textForm::number(t.sunrise) + ", sunset: " + textForm::number(t.sunset) + ")";
}
