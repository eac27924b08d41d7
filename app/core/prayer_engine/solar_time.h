#pragma once

#include <chrono>
#include <string>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/coordinates.h"
#include "app/core/prayer_engine/solar_coordinates.h"

// The sun's transit, rising and setting at one place on one calendar date, in hours of that UTC
// day (values below 0 or from 24 on belong to the neighbouring days).
class SolarTime {
 public:
  SolarTime(std::chrono::year_month_day date, const Coordinates& coordinates);

  // Hours at which the sun's centre has the altitude `angle` before or after the transit.
  double hourAngle(double angle, bool afterTransit) const;
  // Hours of Asr for the given shadow length.
  double afternoon(int shadowLength) const;

  Coordinates observer;
  SolarCoordinates solar;
  SolarCoordinates prevSolar;
  SolarCoordinates nextSolar;
  double approxTransit;
  double transit;
  double sunrise;
  double sunset;

 private:
  friend class SolarPrayerTimes;
  struct SunriseOnly {};
  // The following day's solar time as one prayer computation needs it: two of its three solar
  // coordinates are those of `previousDay` (same Julian days, same values); only sunrise is set.
  SolarTime(SunriseOnly, const SolarTime& previousDay, std::chrono::year_month_day date);
  SolarTime(const Coordinates& coordinates, const SolarCoordinates& solar, const SolarCoordinates& prevSolar,
            const SolarCoordinates& nextSolar);

  solar::HourAngleBasis basis_;
};

std::string describe(const SolarTime& time);
