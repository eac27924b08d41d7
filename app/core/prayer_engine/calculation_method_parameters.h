#pragma once

#include "app/core/prayer_engine/calculation_parameters.h"

// The parameters of the seven calculation methods. Each call returns a fresh record that the
// caller may change.
struct CalculationMethodParameters {
  // Fajr 18°, Isha 17°.
  static CalculationParameters muslimWorldLeague();
  // Fajr 15°, Isha 15°.
  static CalculationParameters northAmerica();
  // Fajr 19.5°, Isha 17.5°.
  static CalculationParameters egyptian();
  // Fajr 18.5°, Isha 90 minutes after sunset; Dhuhr at the transit itself.
  static CalculationParameters ummAlQura();
  // Fajr 18°, Isha 18°.
  static CalculationParameters karachi();
  // Fajr 17.7°, Maghrib 4.5°, Isha 14°; Dhuhr at the transit itself.
  static CalculationParameters tehran();
  // Fajr 20°, Isha 18°, every time rounded up to the next minute.
  static CalculationParameters singapore();
};
