#include "app/core/prayer_engine/solar_coordinates.h"

#include <cmath>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/text_form.h"

using namespace solar;

SolarCoordinates::SolarCoordinates(double julianDay) {
  const double T = julianCentury(julianDay);
  const double L0 = meanSolarLongitude(T);
  const double Lp = meanLunarLongitude(T);
  const double omega = ascendingLunarNodeLongitude(T);
  const double lambda = degreesToRadians(apparentSolarLongitude(T, L0));
  const double theta0 = meanSiderealTime(T);
  const double dPsi = nutationInLongitude(L0, Lp, omega);
  const double dEpsilon = nutationInObliquity(L0, Lp, omega);
  const double epsilon0 = meanObliquityOfTheEcliptic(T);
  const double epsilonApparent = degreesToRadians(apparentObliquityOfTheEcliptic(T, epsilon0));

  declination = radiansToDegrees(std::asin(std::sin(epsilonApparent) * std::sin(lambda)));
  rightAscension =
      unwindAngle(radiansToDegrees(std::atan2(std::cos(epsilonApparent) * std::sin(lambda), std::cos(lambda))));
  apparentSiderealTime = theta0 + (dPsi * 3600.0) * std::cos(degreesToRadians(epsilon0 + dEpsilon)) / 3600.0;
}

std::string describe(const SolarCoordinates& s) {
  return "SolarCoordinates(declination: " + textForm::number(s.declination) +
         ", rightAscension: " + textForm::number(s.rightAscension) +
         ", apparentSiderealTime: " + textForm::number(s.apparentSiderealTime) + ")";
}
