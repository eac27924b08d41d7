/*
 * Builds a fresh parameter record for one calculation method per call. The angles and any interval
 * go through the constructor; other deviations from the defaults are set on the record afterwards.
 * Five of the records replace the all-zero methodAdjustments with a map holding only Dhuhr.
 */
#include "app/core/prayer_engine/calculation_method_parameters.h"

namespace {
// Dhuhr a minute after the transit, so that the sun has clearly passed the meridian.
PrayerAdjustments dhuhrPlusOne() { return PrayerAdjustments::only(Prayer::dhuhr, 1); }
}  // namespace

CalculationParameters CalculationMethodParameters::muslimWorldLeague() {
  CalculationParameters p(CalculationMethod::muslimWorldLeague, 18, 17);
  p.methodAdjustments = dhuhrPlusOne();
  return p;
}

CalculationParameters CalculationMethodParameters::northAmerica() {
  CalculationParameters p(CalculationMethod::northAmerica, 15, 15);
  p.methodAdjustments = dhuhrPlusOne();
  return p;
}

CalculationParameters CalculationMethodParameters::egyptian() {
  CalculationParameters p(CalculationMethod::egyptian, 19.5, 17.5);
  p.methodAdjustments = dhuhrPlusOne();
  return p;
}

CalculationParameters CalculationMethodParameters::ummAlQura() {
  // An interval above 0 makes Isha sunset plus 90 minutes, so the Isha angle of 0 is never used to
  // find a time.
  return CalculationParameters(CalculationMethod::ummAlQura, 18.5, 0, 90);
}

CalculationParameters CalculationMethodParameters::karachi() {
  CalculationParameters p(CalculationMethod::karachi, 18, 18);
  p.methodAdjustments = dhuhrPlusOne();
  return p;
}

CalculationParameters CalculationMethodParameters::tehran() {
  // The 0 is the Isha interval: it keeps the 14° Isha angle in force.
  return CalculationParameters(CalculationMethod::tehran, 17.7, 14, 0, 4.5);
}

CalculationParameters CalculationMethodParameters::singapore() {
  CalculationParameters p(CalculationMethod::singapore, 20, 18);
  p.methodAdjustments = dhuhrPlusOne();
  p.rounding = Rounding::up;
  return p;
}
