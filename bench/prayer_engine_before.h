#pragma once

// The prayer-time engine as it stood before the speed work, kept word for word in one header so
// that bench_prayer_times can time it and compare its results with the current engine's.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>

#include "app/core/prayer_engine/calculation_parameters.h"
#include "app/core/prayer_engine/coordinates.h"
#include "app/core/prayer_engine/time_components.h"

namespace engine_before {

constexpr double kPi = 3.14159265358979323846;

inline double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }
inline double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }

// The three days' values of one quantity: the day before, the day and the day after.
struct ThreeDays {
  double previous;
  double current;
  double next;
};

// Definitions are inline: one day's computation calls them a few hundred times.
//
// unwindAngle: x normalised into [0, 360). quadrantShiftAngle: x normalised into [-180, 180].
// normalizedFraction: x - floor(x). julianDay: at 0 h UTC of a Gregorian date. julianCentury:
// centuries since J2000.0. altitudeOfCelestialBody: of latitude phi, declination delta and local
// hour angle H. interpolate / interpolateAngles: between the day before (y1), the day (y2) and
// the day after (y3) at fraction n of the day, the angle form unwinding the differences first.
// approximateTransit: m0 as a fraction of the day, on the day's own side of the date line. correctedTransit: the
// transit in hours. correctedHourAngle: the hours at which the sun's centre has altitude h0 before or after the
// transit; a sun that never reaches h0 that day still yields a finite moment.

namespace detail {

inline double sinDeg(double degrees) { return std::sin(degreesToRadians(degrees)); }
inline double cosDeg(double degrees) { return std::cos(degreesToRadians(degrees)); }

// asin with its argument held in [-1, 1]: sums of products of sines can overshoot 1 by an ulp.
inline double asinDeg(double x) { return radiansToDegrees(std::asin(std::clamp(x, -1.0, 1.0))); }

}  // namespace detail

using detail::asinDeg;
using detail::cosDeg;
using detail::sinDeg;

inline double unwindAngle(double angle) { return angle - 360.0 * std::floor(angle / 360.0); }

inline double quadrantShiftAngle(double angle) {
  if (angle >= -180.0 && angle <= 180.0) return angle;
  return angle - 360.0 * std::round(angle / 360.0);  // std::round: halves away from zero
}

inline double normalizedFraction(double value) { return value - std::floor(value); }

inline double julianDay(int year, int month, int day) {
  const int Y = month > 2 ? year : year - 1;
  const int M = month > 2 ? month : month + 12;
  const double A = std::trunc(Y / 100.0);
  const double B = std::trunc(2.0 - A + std::trunc(A / 4.0));
  const double i0 = std::trunc(365.25 * (Y + 4716));
  const double i1 = std::trunc(30.6001 * (M + 1));
  return i0 + i1 + day + B - 1524.5;
}

inline double julianCentury(double jd) { return (jd - 2451545.0) / 36525.0; }

inline double meanSolarLongitude(double T) { return unwindAngle(280.4664567 + 36000.76983 * T + 0.0003032 * T * T); }

inline double meanLunarLongitude(double T) { return unwindAngle(218.3165 + 481267.8813 * T); }

inline double ascendingLunarNodeLongitude(double T) {
  return unwindAngle(125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T / 450000.0);
}

inline double meanSolarAnomaly(double T) { return unwindAngle(357.52911 + 35999.05029 * T - 0.0001537 * T * T); }

inline double solarEquationOfTheCenter(double T, double M) {
  return (1.914602 - 0.004817 * T - 0.000014 * T * T) * sinDeg(M) + (0.019993 - 0.000101 * T) * sinDeg(2 * M) +
         0.000289 * sinDeg(3 * M);
}

inline double apparentSolarLongitude(double T, double L0) {
  const double longitude = L0 + solarEquationOfTheCenter(T, meanSolarAnomaly(T));
  const double omega = 125.04 - 1934.136 * T;
  return unwindAngle(longitude - 0.00569 - 0.00478 * sinDeg(omega));
}

inline double meanObliquityOfTheEcliptic(double T) {
  return 23.439291 - 0.013004167 * T - 0.0000001639 * T * T + 0.0000005036 * T * T * T;
}

inline double apparentObliquityOfTheEcliptic(double T, double epsilon0) {
  const double omega = 125.04 - 1934.136 * T;
  return epsilon0 + 0.00256 * cosDeg(omega);
}

inline double meanSiderealTime(double T) {
  const double jd = T * 36525.0 + 2451545.0;
  return unwindAngle(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * T * T - T * T * T / 38710000.0);
}

inline double nutationInLongitude(double L0, double Lp, double omega) {
  return -(17.2 / 3600.0) * sinDeg(omega) - (1.32 / 3600.0) * sinDeg(2 * L0) - (0.23 / 3600.0) * sinDeg(2 * Lp) +
         (0.21 / 3600.0) * sinDeg(2 * omega);
}

inline double nutationInObliquity(double L0, double Lp, double omega) {
  return (9.2 / 3600.0) * cosDeg(omega) + (0.57 / 3600.0) * cosDeg(2 * L0) + (0.10 / 3600.0) * cosDeg(2 * Lp) -
         (0.09 / 3600.0) * cosDeg(2 * omega);
}

inline double altitudeOfCelestialBody(double phi, double delta, double H) {
  return asinDeg(sinDeg(phi) * sinDeg(delta) + cosDeg(phi) * cosDeg(delta) * cosDeg(H));
}

inline double interpolate(double y1, double y2, double y3, double n) {
  const double a = y2 - y1;
  const double b = y3 - y2;
  const double c = b - a;
  return y2 + (n / 2.0) * (a + b + n * c);
}

inline double interpolateAngles(double y1, double y2, double y3, double n) {
  const double a = unwindAngle(y2 - y1);
  const double b = unwindAngle(y3 - y2);
  const double c = b - a;
  return y2 + (n / 2.0) * (a + b + n * c);
}

// The sun's mean transit at longitude L as a fraction of the UTC day: 12 h - L / 15 h, which lies
// in [0, 1] for every longitude.
inline double meanTransitFraction(double L) { return (12.0 - L / 15.0) / 24.0; }

// The fractional part of the transit formula lands anywhere in [0, 1). Near longitude +-180 the
// true transit lies close to one end of the UTC day, so the fraction can wrap to the other end and
// pick the neighbouring day's transit. The transit of this day lies within a quarter of an hour of
// the mean transit; m0 is moved by a whole day when it is more than half a day away from it.
inline double transitOfThisDay(double m0, double L) {
  const double expected = meanTransitFraction(L);
  if (m0 - expected > 0.5) return m0 - 1.0;
  if (expected - m0 > 0.5) return m0 + 1.0;
  return m0;
}

inline double approximateTransit(double L, double siderealTime, double rightAscension) {
  return transitOfThisDay(normalizedFraction((rightAscension - L - siderealTime) / 360.0), L);
}

inline double correctedTransit(double m0, double L, double siderealTime, const ThreeDays& ra) {
  const double theta = unwindAngle(siderealTime + 360.985647 * m0);
  const double alpha = unwindAngle(interpolateAngles(ra.previous, ra.current, ra.next, m0));
  const double H = quadrantShiftAngle(theta + L - alpha);
  return (m0 - H / 360.0) * 24.0;
}

// The trigonometric values of the observer's latitude and the day's declination, which every
// hour angle of one day needs.
struct HourAngleBasis {
  HourAngleBasis(const Coordinates& coordinates, double declination)
      : latitude(coordinates.latitude),
        longitude(coordinates.longitude),
        sinLatitude(detail::sinDeg(latitude)),
        cosLatitude(detail::cosDeg(latitude)),
        sinDeclination(detail::sinDeg(declination)),
        cosDeclination(detail::cosDeg(declination)) {}

  double latitude, longitude, sinLatitude, cosLatitude, sinDeclination, cosDeclination;
};

inline double correctedHourAngle(double m0, double h0, const HourAngleBasis& basis, bool afterTransit,
                                 double siderealTime, const ThreeDays& ra, const ThreeDays& dec) {
  using namespace detail;
  const double c = (sinDeg(h0) - basis.sinLatitude * basis.sinDeclination) / (basis.cosLatitude * basis.cosDeclination);
  // When the sun never reaches h0 that day the hour angle is taken as one degree, which keeps
  // the moment finite; the high-latitude bounds of the caller then decide.
  const double H0 = std::abs(c) <= 1.0 ? radiansToDegrees(std::acos(c)) : 1.0;
  const double m = afterTransit ? m0 + H0 / 360.0 : m0 - H0 / 360.0;
  const double theta = unwindAngle(siderealTime + 360.985647 * m);
  const double alpha = unwindAngle(interpolateAngles(ra.previous, ra.current, ra.next, m));
  const double delta = interpolate(dec.previous, dec.current, dec.next, m);
  const double H = theta + basis.longitude - alpha;
  const double cosDelta = cosDeg(delta);
  const double h = asinDeg(basis.sinLatitude * sinDeg(delta) + basis.cosLatitude * cosDelta * cosDeg(H));
  double correction = (h - h0) / (360.0 * cosDelta * basis.cosLatitude * sinDeg(H));
  // The correction is a few minutes wherever the sun reaches h0. Where it does not, and above
  // all near the poles where cos(latitude) vanishes, it grows without bound (to 1e16 days at
  // 90°), past any representable moment. Held to one day it keeps its sign, so a meaningless
  // Fajr still lies before the night's bound and a meaningless Isha after it.
  if (!std::isfinite(correction)) correction = 0.0;
  correction = std::clamp(correction, -1.0, 1.0);
  return (m + correction) * 24.0;
}

inline double correctedHourAngle(double m0, double h0, const Coordinates& coordinates, bool afterTransit,
                                 double siderealTime, const ThreeDays& ra, const ThreeDays& dec) {
  return correctedHourAngle(m0, h0, HourAngleBasis(coordinates, dec.current), afterTransit, siderealTime, ra, dec);
}

}  // namespace engine_before

namespace engine_before {

struct SolarCoords {
  double declination, rightAscension, apparentSiderealTime;
  explicit SolarCoords(double julianDay) {
    const double T = julianCentury(julianDay);
    const double L0 = meanSolarLongitude(T);
    const double Lp = meanLunarLongitude(T);
    const double omega = ascendingLunarNodeLongitude(T);
    const double lambda = degreesToRadians(apparentSolarLongitude(T, L0));
    const double theta0 = meanSiderealTime(T);
    const double dPsi = nutationInLongitude(L0, Lp, omega);
    const double dEpsilon = nutationInObliquity(L0, Lp, omega);
    const double epsilon0 = meanObliquityOfTheEcliptic(T);
    const double epsilonApparent = degreesToRadians(apparentObliquityOfTheEcliptic(T, epsilon0));
    declination = radiansToDegrees(std::asin(std::sin(epsilonApparent) * std::sin(lambda)));
    rightAscension =
        unwindAngle(radiansToDegrees(std::atan2(std::cos(epsilonApparent) * std::sin(lambda), std::cos(lambda))));
    apparentSiderealTime = theta0 + (dPsi * 3600.0) * std::cos(degreesToRadians(epsilon0 + dEpsilon)) / 3600.0;
  }
};

inline double julianDayOf(std::chrono::year_month_day date) {
  return julianDay(static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
                   static_cast<int>(static_cast<unsigned>(date.day())));
}

constexpr double kSunriseAltitude = -50.0 / 60.0;

struct SolarDay {
  Coordinates observer;
  SolarCoords solar, prevSolar, nextSolar;
  double approxTransit, transit = 0, sunrise = 0, sunset = 0;
  HourAngleBasis basis;

  SolarDay(const Coordinates& c, const SolarCoords& today, const SolarCoords& before, const SolarCoords& after)
      : observer(c),
        solar(today),
        prevSolar(before),
        nextSolar(after),
        approxTransit(approximateTransit(c.longitude, solar.apparentSiderealTime, solar.rightAscension)),
        basis(c, solar.declination) {
    sunrise = hourAngle(kSunriseAltitude, false);
  }
  SolarDay(std::chrono::year_month_day date, const Coordinates& c)
      : SolarDay(c, SolarCoords(julianDayOf(date)), SolarCoords(julianDayOf(date) - 1),
                 SolarCoords(julianDayOf(date) + 1)) {
    transit = correctedTransit(approxTransit, observer.longitude, solar.apparentSiderealTime,
                               {prevSolar.rightAscension, solar.rightAscension, nextSolar.rightAscension});
    sunset = hourAngle(kSunriseAltitude, true);
  }
  double hourAngle(double angle, bool afterTransit) const {
    return correctedHourAngle(approxTransit, angle, basis, afterTransit, solar.apparentSiderealTime,
                              {prevSolar.rightAscension, solar.rightAscension, nextSolar.rightAscension},
                              {prevSolar.declination, solar.declination, nextSolar.declination});
  }
  double afternoon(int shadowLength) const {
    const double z = std::abs(observer.latitude - solar.declination);
    const double tangent = std::tan(degreesToRadians(z));
    const double angle = radiansToDegrees(std::atan(1.0 / (shadowLength + tangent)));
    return hourAngle(angle, true);
  }
};

inline UtcMoment momentOf(double x, std::chrono::year_month_day date) {
  if (!std::isfinite(x)) x = 0;
  const double h = std::floor(x);
  const double m = std::floor((x - h) * 60.0);
  const double s = std::floor((x - (h + m / 60.0)) * 3600.0);
  return UtcMoment(std::chrono::sys_days(date)) + std::chrono::hours(static_cast<std::int64_t>(h)) +
         std::chrono::minutes(static_cast<int>(m)) + std::chrono::seconds(static_cast<int>(s));
}

// fajr, sunrise, dhuhr, asr, sunset, maghrib, isha
inline std::array<UtcMoment, 7> prayerTimes(const CalculationParameters& p, const Coordinates& coordinates,
                                            std::chrono::year_month_day date) {
  using solar::dateByAddingMinutes;
  using solar::dateByAddingSeconds;
  using solar::roundedMinute;
  const auto tomorrow = solar::dateByAddingDays(date);
  const SolarDay solarTime(date, coordinates);
  const SolarDay tomorrowSolarTime(coordinates, solarTime.nextSolar, solarTime.solar,
                                   SolarCoords(julianDayOf(tomorrow) + 1));

  const UtcMoment transitTime = momentOf(solarTime.transit, date);
  const UtcMoment sunriseTime = momentOf(solarTime.sunrise, date);
  const UtcMoment sunsetTime = momentOf(solarTime.sunset, date);
  const UtcMoment asrTime = momentOf(solarTime.afternoon(shadowLength(p.madhab)), date);
  const UtcMoment tomorrowSunrise = momentOf(tomorrowSolarTime.sunrise, tomorrow);
  const auto night = static_cast<double>((tomorrowSunrise - sunsetTime).count());
  const NightPortions portions = p.nightPortions();

  UtcMoment fajrTime = momentOf(solarTime.hourAngle(-p.fajrAngle, false), date);
  const UtcMoment safeFajr = dateByAddingSeconds(sunriseTime, -std::llround(portions.fajr * night));
  if (safeFajr > fajrTime) fajrTime = safeFajr;

  UtcMoment ishaTime;
  if (p.ishaInterval > 0) {
    ishaTime = dateByAddingMinutes(sunsetTime, p.ishaInterval);
  } else {
    ishaTime = momentOf(solarTime.hourAngle(-p.ishaAngle, true), date);
    const UtcMoment safeIsha = dateByAddingSeconds(sunsetTime, std::llround(portions.isha * night));
    if (safeIsha < ishaTime) ishaTime = safeIsha;
  }

  UtcMoment maghribTime = sunsetTime;
  if (p.maghribAngle) {
    const UtcMoment angleBased = momentOf(solarTime.hourAngle(-*p.maghribAngle, true), date);
    if (sunsetTime < angleBased && ishaTime > angleBased) maghribTime = angleBased;
  }

  const auto adjusted = [&p](UtcMoment moment, Prayer prayer) {
    const int minutes = p.adjustments[prayer] + p.methodAdjustments[prayer];
    return roundedMinute(dateByAddingMinutes(moment, minutes), p.rounding);
  };
  return {adjusted(fajrTime, Prayer::fajr),      adjusted(sunriseTime, Prayer::sunrise),
          adjusted(transitTime, Prayer::dhuhr),  adjusted(asrTime, Prayer::asr),
          roundedMinute(sunsetTime, p.rounding), adjusted(maghribTime, Prayer::maghrib),
          adjusted(ishaTime, Prayer::isha)};
}

}  // namespace engine_before
