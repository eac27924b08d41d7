#pragma once

#include <chrono>
#include <string>

#include "app/core/prayer_engine/calculation_parameters.h"
#include "app/core/prayer_engine/coordinates.h"
#include "app/core/prayer_engine/time_components.h"

// The prayer moments of one place and one calendar date, in UTC, rounded to whole minutes as the
// parameters say. A moment's UTC date may be the day before or after the date (Fajr of a place
// far east, Isha of a place far west). Pure computation; safe to call from any thread.
class SolarPrayerTimes {
 public:
  SolarPrayerTimes(const CalculationParameters& parameters, const Coordinates& coordinates,
                   std::chrono::year_month_day date);

  const UtcMoment fajr;
  const UtcMoment sunrise;
  const UtcMoment dhuhr;
  const UtcMoment asr;
  const UtcMoment sunset;
  const UtcMoment maghrib;
  const UtcMoment isha;

 private:
  struct Moments;
  explicit SolarPrayerTimes(const Moments& moments);
  static Moments compute(const CalculationParameters& parameters, const Coordinates& coordinates,
                         std::chrono::year_month_day date);
};

std::string describe(const SolarPrayerTimes& times);
