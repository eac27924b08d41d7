#include "app/core/prayer_engine/time_components.h"

#include <array>
#include <cmath>
#include <cstddef>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/text_form.h"

namespace {

// m / 60 for every whole minute m, computed by the compiler: the same quotients as the division,
// without a division per moment. 60 is there for a fraction of an hour that rounds up to it.
constexpr std::array<double, 61> kHoursOfMinutes = [] {
  std::array<double, 61> hours{};
  for (std::size_t m = 0; m < hours.size(); ++m) hours[m] = static_cast<double>(m) / 60.0;
  return hours;
}();

}  // namespace

TimeComponents::TimeComponents(double x) {
  // Only a non-finite place (which callers never pass) yields a non-finite hour; converting it to
  // an integer would be undefined, so it reads as the start of the day.
  if (!std::isfinite(x)) x = 0;
  const double h = solar::floorOf(x);
  const double m = solar::floorOf((x - h) * 60.0);
  const double s = solar::floorOf((x - (h + kHoursOfMinutes[static_cast<std::size_t>(m)])) * 3600.0);
  hours = static_cast<std::int64_t>(h);
  minutes = static_cast<int>(m);
  seconds = static_cast<int>(s);
}

UtcMoment TimeComponents::utcDate(std::chrono::year_month_day date) const {
  return utcDate(UtcMoment(std::chrono::sys_days(date)));
}

UtcMoment TimeComponents::utcDate(UtcMoment startOfDay) const {
  return startOfDay + std::chrono::hours(hours) + std::chrono::minutes(minutes) + std::chrono::seconds(seconds);
}

UtcMoment TimeComponents::utcDate(int year, int month, int day) const {
  // Day numbers past the month's end carry over like the hours do.
  const std::chrono::year_month_day first{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                                          std::chrono::day(1)};
  return utcDate(first) + std::chrono::days(day - 1);
}

std::string describe(const TimeComponents& c) {
  return "TimeComponents(hours: " + std::to_string(c.hours) + ", minutes: " + std::to_string(c.minutes) +
         ", seconds: " + std::to_string(c.seconds) + ")";
}

namespace solar {

UtcMoment roundedMinute(UtcMoment moment, Rounding rounding) {
  const auto minute = std::chrono::floor<std::chrono::minutes>(moment);
  const auto s = (moment - minute).count();  // 0..59, also before 1970
  switch (rounding) {
    case Rounding::none: return moment;
    case Rounding::up: return s == 0 ? moment : moment + std::chrono::seconds(60 - s);
    case Rounding::nearest: break;
  }
  return s < 30 ? moment - std::chrono::seconds(s) : moment + std::chrono::seconds(60 - s);
}

UtcMoment dateByAddingMinutes(UtcMoment moment, int minutes) { return moment + std::chrono::seconds(60LL * minutes); }

UtcMoment dateByAddingSeconds(UtcMoment moment, std::int64_t seconds) { return moment + std::chrono::seconds(seconds); }

std::chrono::year_month_day dateByAddingDays(std::chrono::year_month_day date) {
  return std::chrono::year_month_day(std::chrono::sys_days(date) + std::chrono::days(1));
}

}  // namespace solar
