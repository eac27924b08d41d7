#pragma once

#include <algorithm>
#include <cmath>

#include "app/core/prayer_engine/coordinates.h"

// Low-precision solar formulas (Meeus, Astronomical Algorithms) and the angle and interpolation
// helpers the prayer-time engine is built from. Angles are degrees, longitudes east-positive,
// "hours" decimal hours of a UTC day.
namespace solar {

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

}  // namespace solar
