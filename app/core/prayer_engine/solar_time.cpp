/*
 * Finds when the sun crosses the meridian or reaches an altitude at one place on one date. The
 * private constructors prepare an approximate transit and a basis that interpolates the sun's
 * place over three days; every later hour angle query reads these two. Rising and setting are such
 * queries at a fixed altitude, and Asr is one at an altitude derived from the shadow length.
 */
#include "app/core/prayer_engine/solar_time.h"

#include <cmath>

#include "app/core/prayer_engine/text_form.h"

using namespace solar;

namespace {
// Refraction and the sun's semi-diameter: the sun's centre 50' below the horizon.
const Altitude kSunriseAltitude{-50.0 / 60.0};
}  // namespace

double solar::julianDayOf(std::chrono::year_month_day date) {
  return julianDay(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())));
}

// The common base of the other constructors. It leaves transit, sunrise and sunset at 0 for them
// to fill. The basis reads the solar members, so those must be declared before basis_ in the
// class.
SolarTime::SolarTime(const Coordinates& coordinates, const SineCosine& latitude, const SolarCoordinates& solarToday,
                     const SolarPosition& solarBefore, const SolarPosition& solarAfter)
    : observer(coordinates),
      solar(solarToday),
      prevSolar(solarBefore),
      nextSolar(solarAfter),
      approxTransit(approximateTransit(coordinates.longitude, solar.apparentSiderealTime, solar.rightAscension)),
      transit(0),
      sunrise(0),
      sunset(0),
      basis_(coordinates, latitude, solar.declination, solar.apparentSiderealTime,
             ThreeDayInterpolation::ofAngles(prevSolar.rightAscension, solar.rightAscension, nextSolar.rightAscension),
             ThreeDayInterpolation::ofValues(prevSolar.declination, solar.declination, nextSolar.declination)) {}

SolarTime::SolarTime(const Coordinates& coordinates, const SolarCoordinates& solarToday,
                     const SolarPosition& solarBefore, const SolarPosition& solarAfter)
    : SolarTime(coordinates, sinCosDeg(coordinates.latitude), solarToday, solarBefore, solarAfter) {
  // The delegated constructor has finished by now, so approxTransit and basis_ are ready for this
  // line and the queries below.
  transit = correctedTransit(approxTransit, observer.longitude, solar.apparentSiderealTime, basis_.rightAscension);
  const auto [rising, setting] =
      hourAngles<2>({HourAngleQuery{kSunriseAltitude, false}, HourAngleQuery{kSunriseAltitude, true}});
  sunrise = rising;
  sunset = setting;
}

SolarTime::SolarTime(std::chrono::year_month_day date, const Coordinates& coordinates)
    : SolarTime(coordinates, SolarCoordinates(julianDayOf(date)), SolarPosition(julianDayOf(date) - 1),
                SolarPosition(julianDayOf(date) + 1)) {}

// Takes the observer and the latitude's sine and cosine from the previous day, which saves
// computing them again. Transit and sunset remain 0 and must not be taken for results.
SolarTime::SolarTime(SunriseOnly, const SolarTime& previousDay, const SolarCoordinates& solarToday,
                     const SolarPosition& solarAfter)
    : SolarTime(previousDay.observer, previousDay.basis_.latitude, solarToday, previousDay.solar, solarAfter) {
  sunrise = hourAngle(kSunriseAltitude, false);
}

double SolarTime::hourAngle(const Altitude& altitude, bool afterTransit) const {
  return correctedHourAngle(approxTransit, altitude, basis_, afterTransit);
}

double SolarTime::hourAngle(double angle, bool afterTransit) const { return hourAngle(Altitude(angle), afterTransit); }

// The noon shadow of an object of length 1 is the tangent of the sun's distance from the zenith,
// and Asr adds shadowLength to it. At latitude 45 with declination 0 the tangent is 1, so length 1
// gives atan(1/2), about 26.6°, and length 2 gives atan(1/3), about 18.4°.
Altitude SolarTime::afternoonAltitude(int shadowLength) const {
  // The absolute value makes the shadow the same whether the sun passes north or south of the
  // zenith.
  const double z = std::abs(observer.latitude - solar.declination);
  const double tangent = std::tan(degreesToRadians(z));
  return Altitude(radiansToDegrees(std::atan(1.0 / (shadowLength + tangent))));
}

double SolarTime::afternoon(int shadowLength) const { return hourAngle(afternoonAltitude(shadowLength), true); }

std::string describe(const SolarTime& t) {
  return "SolarTime(observer: " + describe(t.observer) + ", solar: " + describe(t.solar) +
         ", prevSolar: " + describe(t.prevSolar) + ", nextSolar: " + describe(t.nextSolar) +
         ", approxTransit: " + textForm::number(t.approxTransit) + ", transit: " + textForm::number(t.transit) +
         ", sunrise: " + textForm::number(t.sunrise) + ", sunset: " + textForm::number(t.sunset) + ")";
}
