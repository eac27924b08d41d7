#pragma once

#include <string>

// The sun's apparent place for one Julian day (degrees).
struct SolarCoordinates {
  explicit SolarCoordinates(double julianDay);

  double declination;
  double rightAscension;
  double apparentSiderealTime;
};

std::string describe(const SolarCoordinates& solar);
