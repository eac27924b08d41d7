#include "app/core/prayer_engine/solar_coordinates.h"

#include <cmath>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/text_form.h"

using namespace solar;

SolarPosition::SolarPosition(double julianDay) {
  const double T = julianCentury(julianDay);
  const SineCosine node = correctionNode(T);
  // The apparent longitude only enters its sine and cosine: no unwinding on the way.
  const SineCosine lambda = sinCosDeg(unreduced::apparentSolarLongitude(T, unreduced::meanSolarLongitude(T), node));
  const SineCosine epsilon = sinCosDeg(apparentObliquityOfTheEcliptic(meanObliquityOfTheEcliptic(T), node));

  declination = asinDeg(epsilon.sin * lambda.sin);
  rightAscension = unwindAngle(radiansToDegrees(std::atan2(epsilon.cos * lambda.sin, lambda.cos)));
}

namespace {

// The mean sidereal time corrected by the nutation in longitude projected on the equator (the
// mean obliquity plus the nutation in obliquity).
double apparentSiderealTimeOf(double julianDay) {
  const double T = julianCentury(julianDay);
  // The nutation's arguments only enter sines and cosines: no unwinding on the way.
  const NutationArguments nutation(unreduced::meanSolarLongitude(T), unreduced::meanLunarLongitude(T),
                                   unreduced::ascendingLunarNodeLongitude(T));
  const double epsilon = meanObliquityOfTheEcliptic(T) + nutationInObliquity(nutation);
  return meanSiderealTime(T) + nutationInLongitude(nutation) * cosDeg(epsilon);
}

}  // namespace

SolarCoordinates::SolarCoordinates(double julianDay)
    : SolarPosition(julianDay), apparentSiderealTime(apparentSiderealTimeOf(julianDay)) {}

std::string describe(const SolarPosition& s) {
  return "SolarPosition(declination: " + textForm::number(s.declination) +
         ", rightAscension: " + textForm::number(s.rightAscension) + ")";
}

std::string describe(const SolarCoordinates& s) {
  return "SolarCoordinates(declination: " + textForm::number(s.declination) +
         ", rightAscension: " + textForm::number(s.rightAscension) +
         ", apparentSiderealTime: " + textForm::number(s.apparentSiderealTime) + ")";
}
