#pragma once

#include <string>

// The sun's apparent place for one Julian day (degrees): what the days before and after a date
// contribute to its times.
struct SolarPosition {
  explicit SolarPosition(double julianDay);

  double declination;
  double rightAscension;
};

// The sun's apparent place and the apparent sidereal time for one Julian day (degrees): what a
// date's own times need.
struct SolarCoordinates : SolarPosition {
  explicit SolarCoordinates(double julianDay);

  double apparentSiderealTime;
};

std::string describe(const SolarPosition& solar);
std::string describe(const SolarCoordinates& solar);
