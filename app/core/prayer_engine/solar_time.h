#pragma once

#include <array>
#include <chrono>
#include <cstddef>
#include <string>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/coordinates.h"
#include "app/core/prayer_engine/solar_coordinates.h"

namespace solar {
// The Julian day at 0 h UTC of a calendar date.
double julianDayOf(std::chrono::year_month_day date);
}  // namespace solar

// The sun's transit, rising and setting at one place on one calendar date, in hours of that UTC
// day (values below 0 or from 24 on belong to the neighbouring days).
class SolarTime {
 public:
  SolarTime(std::chrono::year_month_day date, const Coordinates& coordinates);

  // Hours at which the sun's centre has the altitude `angle` before or after the transit.
  double hourAngle(double angle, bool afterTransit) const;
  double hourAngle(const solar::Altitude& altitude, bool afterTransit) const;
  // The same for several altitudes at once, which is quicker than one by one.
  template <std::size_t N>
  std::array<double, N> hourAngles(const std::array<solar::HourAngleQuery, N>& queries) const {
    return solar::correctedHourAngles(approxTransit, queries, basis_);
  }
  // Hours of Asr for the given shadow length, and the sun's altitude then.
  double afternoon(int shadowLength) const;
  solar::Altitude afternoonAltitude(int shadowLength) const;

  Coordinates observer;
  SolarCoordinates solar;
  // The days before and after: only their declination and right ascension enter the formulas.
  SolarPosition prevSolar;
  SolarPosition nextSolar;
  double approxTransit;
  double transit;
  double sunrise;
  double sunset;

 private:
  friend class SolarPrayerTimes;
  struct SunriseOnly {};
  // The date's solar time from its own coordinates and its neighbours' positions.
  SolarTime(const Coordinates& coordinates, const SolarCoordinates& solar, const SolarPosition& prevSolar,
            const SolarPosition& nextSolar);
  // The following day's solar time as one prayer computation needs it: `solar` is the following
  // day's coordinates, its day before is `previousDay`'s own; only sunrise is set.
  SolarTime(SunriseOnly, const SolarTime& previousDay, const SolarCoordinates& solar, const SolarPosition& nextSolar);
  SolarTime(const Coordinates& coordinates, const solar::SineCosine& latitude, const SolarCoordinates& solar,
            const SolarPosition& prevSolar, const SolarPosition& nextSolar);

  solar::HourAngleBasis basis_;
};

std::string describe(const SolarTime& time);
