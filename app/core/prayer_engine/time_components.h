#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "app/core/prayer_engine/calculation_parameters.h"

// A moment in UTC, in whole seconds since the Unix epoch.
using UtcMoment = std::chrono::sys_seconds;

// Decimal hours of a UTC day split into whole hours, minutes and seconds.
struct TimeComponents {
  explicit TimeComponents(double hours);

  // That time on the UTC date given; hours from 24 on carry into the following days and negative
  // hours into the preceding ones.
  UtcMoment utcDate(int year, int month, int day) const;
  UtcMoment utcDate(std::chrono::year_month_day date) const;
  // The same from the first moment of a UTC date, for callers that place many times on one date.
  UtcMoment utcDate(UtcMoment startOfDay) const;

  std::int64_t hours;
  int minutes;
  int seconds;
};

std::string describe(const TimeComponents& components);

namespace solar {

// The moment rounded to whole minutes; only its seconds field counts.
UtcMoment roundedMinute(UtcMoment moment, Rounding rounding = Rounding::nearest);
UtcMoment dateByAddingMinutes(UtcMoment moment, int minutes);
UtcMoment dateByAddingSeconds(UtcMoment moment, std::int64_t seconds);
// The next calendar date.
std::chrono::year_month_day dateByAddingDays(std::chrono::year_month_day date);

}  // namespace solar
