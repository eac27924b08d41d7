#pragma once

#include <chrono>
#include <string>

// Number and moment formatting for the engine's diagnostic text forms.
namespace textForm {

// Shortest text that reads back as the same double ("18", "17.7", "0.14285714285714285").
std::string number(double value);
// ISO 8601 UTC: "2026-03-10T05:12:00Z".
std::string moment(std::chrono::sys_seconds moment);
// "2026-03-10".
std::string date(std::chrono::year_month_day date);

}  // namespace textForm
