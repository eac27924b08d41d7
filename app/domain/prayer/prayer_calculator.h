#pragma once

#include <QDate>
#include <QDateTime>
#include <QTimeZone>

#include <vector>

#include "app/core/prayer_engine/calculation_parameters.h"
#include "app/core/settings/settings_enums.h"
#include "app/domain/prayer/prayer_times.h"

// The one way to prayer times: the user's method and Asr rule in, the day's local times out.
// Computed on every call; nothing is cached.
class PrayerCalculator {
 public:
  // The day of `date`'s calendar date (in its own time zone) at the place, each time converted
  // to the device's local time with the offset in force at that moment. The day is the one whose
  // Dhuhr falls on that local date, also where the zone lies across the date line from the
  // longitude.
  static PrayerTimes compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude,
                             CalcMethod method);
  // The same with the times expressed in `zone` instead of the device's local time.
  static PrayerTimes compute(AsrMethod asr, const QDateTime& date, double latitude, double longitude, CalcMethod method,
                             const QTimeZone& zone);
};

namespace prayer_calculator_detail {
// Fresh engine parameters of a settings method; values past the last method read as singapore.
CalculationParameters params(CalcMethod method);
}  // namespace prayer_calculator_detail

// `count` consecutive calendar days from `first` (eight: today and the next seven, as the
// notification plan uses them), each dated at local midnight in `zone`.
std::vector<DayPrayers> dayPrayersFrom(AsrMethod asr, QDate first, double latitude, double longitude, CalcMethod method,
                                       const QTimeZone& zone, int count = 8);
