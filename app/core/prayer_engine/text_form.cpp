/*
 * Formats numbers, dates and UTC moments for the describe functions, independently of the time
 * zone.
 */
#include "app/core/prayer_engine/text_form.h"

#include <charconv>
#include <cstdio>

namespace textForm {

// Gives the shortest digits that read back as the same double. to_chars writes no terminating
// zero, so the end pointer sets the length.
std::string number(double value) {
  char buffer[32];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::string date(std::chrono::year_month_day d) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u", static_cast<int>(d.year()), static_cast<unsigned>(d.month()),
                static_cast<unsigned>(d.day()));
  return buffer;
}

std::string moment(std::chrono::sys_seconds m) {
  // Rounding down keeps the clock part non-negative before 1970: one second before the epoch gives
  // 1969-12-31T23:59:59Z.
  const auto day = std::chrono::floor<std::chrono::days>(m);
  const std::chrono::hh_mm_ss<std::chrono::seconds> clock(m - day);
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%sT%02d:%02d:%02dZ", date(std::chrono::year_month_day(day)).c_str(),
                static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                static_cast<int>(clock.seconds().count()));
  return buffer;
}

}  // namespace textForm
