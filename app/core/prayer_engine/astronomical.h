#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "app/core/prayer_engine/coordinates.h"

// Low-precision solar formulas (Meeus, Astronomical Algorithms) and the angle and interpolation
// helpers the prayer-time engine is built from. Angles are degrees, longitudes east-positive,
// "hours" decimal hours of a UTC day.
//
// Definitions are inline: one day's computation calls them a few hundred times. Most of a day's
// time goes into the maths library, so the helpers below keep its calls few and cheap: the sine
// and cosine of one angle come from one call, large angles are reduced in degrees (exactly)
// before they become radians, divisions by constants are multiplications by their reciprocals,
// and nothing is computed that a caller never reads.
namespace solar {

constexpr double kPi = 3.14159265358979323846;

// Constant reciprocals: a multiplication costs a fraction of a division.
constexpr double kRadiansPerDegree = kPi / 180.0;
constexpr double kDegreesPerRadian = 180.0 / kPi;
constexpr double kTurnsPerDegree = 1.0 / 360.0;
constexpr double kCenturiesPerDay = 1.0 / 36525.0;

inline double degreesToRadians(double degrees) { return degrees * kRadiansPerDegree; }
inline double radiansToDegrees(double radians) { return radians * kDegreesPerRadian; }

// floor without a library call: truncation by conversion, one down for negative non-integers.
// Values beyond 2^52 are integers already (and NaN or infinity pass through unchanged), which
// keeps the conversion defined.
inline double floorOf(double x) {
  if (!(std::abs(x) < 4503599627370496.0)) return x;
  const double truncated = static_cast<double>(static_cast<std::int64_t>(x));
  return truncated - static_cast<double>(truncated > x);
}

struct SineCosine {
  double sin;
  double cos;
};

namespace detail {

// The angle as r + 90 k degrees with r in [-45, 45] and k's last two bits. The subtraction is
// exact (the two terms lie within a factor of two of each other), so the reduction adds no error,
// and the library then works on a small angle, its quickest path.
struct QuarterTurns {
  double rest;
  unsigned quarters;  // k modulo 4
};

// Adding 1.5 * 2^52 rounds a number of magnitude below 2^51 to a whole number and leaves that
// number in the low bits of the sum's representation: k without a conversion to an integer.
inline QuarterTurns inQuarterTurns(double degrees) {
  constexpr double kRoundingShift = 6755399441055744.0;
  const double shifted = degrees * (1.0 / 90.0) + kRoundingShift;
  const double quarters = shifted - kRoundingShift;
  return {degrees - 90.0 * quarters, static_cast<unsigned>(std::bit_cast<std::uint64_t>(shifted) & 3)};
}

// Beyond 1e15 degrees (and for NaN) the reduction would not be exact; the plain formula serves.
inline bool reducible(double degrees) { return std::abs(degrees) < 1e15; }

}  // namespace detail

// The sine and cosine of r + 90 k degrees from those of r: k's last two bits say whether the two
// swap places and which change sign. Looked up rather than branched on, as k varies from call to
// call.
inline SineCosine turnedByQuarters(double sinRest, double cosRest, unsigned quarters) {
  static constexpr double kSinSign[4] = {1.0, 1.0, -1.0, -1.0};
  static constexpr double kCosSign[4] = {1.0, -1.0, -1.0, 1.0};
  const double values[2] = {sinRest, cosRest};
  return {values[quarters & 1] * kSinSign[quarters], values[(quarters & 1) ^ 1] * kCosSign[quarters]};
}

// Sine and cosine of an angle in degrees together: one reduction, and the compiler makes one
// sincos call of the two. Up to a quarter turn (declinations, obliquity, latitude) the library is
// as quick without the reduction, which would only lengthen the chain of dependent steps.
inline SineCosine sinCosDeg(double degrees) {
  if (std::abs(degrees) <= 90.0 || !detail::reducible(degrees)) {
    const double radians = degreesToRadians(degrees);
    return {std::sin(radians), std::cos(radians)};
  }
  const auto [rest, quarters] = detail::inQuarterTurns(degrees);
  const double radians = degreesToRadians(rest);
  return turnedByQuarters(std::sin(radians), std::cos(radians), quarters);
}

// The sine alone (and the cosine alone) costs one library call rather than a sincos; its callers
// pass angles that keep their quarter from call to call, so the branches are well predicted.
inline double sinDeg(double degrees) {
  if (std::abs(degrees) <= 90.0 || !detail::reducible(degrees)) return std::sin(degreesToRadians(degrees));
  const auto [rest, quarters] = detail::inQuarterTurns(degrees);
  const double radians = degreesToRadians(rest);
  const double value = (quarters & 1) != 0 ? std::cos(radians) : std::sin(radians);
  return (quarters & 2) != 0 ? -value : value;
}

inline double cosDeg(double degrees) {
  if (std::abs(degrees) <= 90.0 || !detail::reducible(degrees)) return std::cos(degreesToRadians(degrees));
  const auto [rest, quarters] = detail::inQuarterTurns(degrees);
  const double radians = degreesToRadians(rest);
  const double value = (quarters & 1) != 0 ? std::sin(radians) : std::cos(radians);
  return ((quarters + 1) & 2) != 0 ? -value : value;
}

// asin with its argument held in [-1, 1]: sums of products of sines can overshoot 1 by an ulp.
inline double asinDeg(double x) { return radiansToDegrees(std::asin(std::clamp(x, -1.0, 1.0))); }

// x normalised into [0, 360). The product with the reciprocal may land an ulp beside a whole
// number of turns; the result is then moved back into range.
inline double unwindAngle(double angle) {
  const double unwound = angle - 360.0 * floorOf(angle * kTurnsPerDegree);
  if (unwound >= 360.0) return unwound - 360.0;
  if (unwound < 0.0) return unwound + 360.0;
  return unwound;
}

// x normalised into [-180, 180].
inline double quadrantShiftAngle(double angle) {
  if (angle >= -180.0 && angle <= 180.0) return angle;
  return angle - 360.0 * std::round(angle / 360.0);  // std::round: halves away from zero
}

// x - floor(x), a value in [0, 1).
inline double normalizedFraction(double value) { return value - floorOf(value); }

// At 0 h UTC of a Gregorian date.
inline double julianDay(int year, int month, int day) {
  const int Y = month > 2 ? year : year - 1;
  const int M = month > 2 ? month : month + 12;
  const double A = std::trunc(Y / 100.0);
  const double B = std::trunc(2.0 - A + std::trunc(A / 4.0));
  const double i0 = std::trunc(365.25 * (Y + 4716));
  const double i1 = std::trunc(30.6001 * (M + 1));
  return i0 + i1 + day + B - 1524.5;
}

// Centuries since J2000.0.
inline double julianCentury(double jd) { return (jd - 2451545.0) * kCenturiesPerDay; }

// The mean elements as their polynomials give them, any number of turns. An angle that only
// enters a sine or cosine is used so: sinCosDeg reduces it exactly, and unwinding it first would
// cost a floor for nothing. The functions of the same names outside this namespace unwind them.
namespace unreduced {

inline double meanSolarLongitude(double T) { return 280.4664567 + 36000.76983 * T + 0.0003032 * T * T; }

inline double meanLunarLongitude(double T) { return 218.3165 + 481267.8813 * T; }

inline double ascendingLunarNodeLongitude(double T) {
  return 125.04452 - 1934.136261 * T + 0.0020708 * T * T + T * T * T * (1.0 / 450000.0);
}

inline double meanSolarAnomaly(double T) { return 357.52911 + 35999.05029 * T - 0.0001537 * T * T; }

}  // namespace unreduced

inline double meanSolarLongitude(double T) { return unwindAngle(unreduced::meanSolarLongitude(T)); }
inline double meanLunarLongitude(double T) { return unwindAngle(unreduced::meanLunarLongitude(T)); }
inline double ascendingLunarNodeLongitude(double T) { return unwindAngle(unreduced::ascendingLunarNodeLongitude(T)); }
inline double meanSolarAnomaly(double T) { return unwindAngle(unreduced::meanSolarAnomaly(T)); }

// sin M, sin 2M and sin 3M from one sine and cosine: sin 2M = 2 sin M cos M and
// sin 3M = sin M (3 - 4 sin^2 M), exact identities.
struct SinesOfMultiples {
  double once, twice, thrice;
};

inline SinesOfMultiples sinesOfMultiples(double degrees) {
  const SineCosine m = sinCosDeg(degrees);
  return {m.sin, 2.0 * m.sin * m.cos, m.sin * (3.0 - 4.0 * m.sin * m.sin)};
}

inline double solarEquationOfTheCenter(double T, double M) {
  const SinesOfMultiples sines = sinesOfMultiples(M);
  return (1.914602 - 0.004817 * T - 0.000014 * T * T) * sines.once + (0.019993 - 0.000101 * T) * sines.twice +
         0.000289 * sines.thrice;
}

// The low-precision node 125.04 - 1934.136 T of the longitude and obliquity corrections; both
// take its sine and cosine from one call.
inline SineCosine correctionNode(double T) { return sinCosDeg(125.04 - 1934.136 * T); }

namespace unreduced {

inline double apparentSolarLongitude(double T, double L0, const SineCosine& node) {
  return L0 + solarEquationOfTheCenter(T, meanSolarAnomaly(T)) - 0.00569 - 0.00478 * node.sin;
}

}  // namespace unreduced

inline double apparentSolarLongitude(double T, double L0) {
  return unwindAngle(unreduced::apparentSolarLongitude(T, L0, correctionNode(T)));
}

inline double meanObliquityOfTheEcliptic(double T) {
  return 23.439291 - 0.013004167 * T - 0.0000001639 * T * T + 0.0000005036 * T * T * T;
}

inline double apparentObliquityOfTheEcliptic(double epsilon0, const SineCosine& node) {
  return epsilon0 + 0.00256 * node.cos;
}

inline double apparentObliquityOfTheEcliptic(double T, double epsilon0) {
  return apparentObliquityOfTheEcliptic(epsilon0, correctionNode(T));
}

inline double meanSiderealTime(double T) {
  const double jd = T * 36525.0 + 2451545.0;
  return unwindAngle(280.46061837 + 360.98564736629 * (jd - 2451545.0) + 0.000387933 * T * T -
                     T * T * T * (1.0 / 38710000.0));
}

// The sines and cosines of the nutation's arguments Omega, 2 L0, 2 L' and 2 Omega, shared by the
// nutation in longitude (sines) and in obliquity (cosines); 2 Omega by the double-angle identities.
struct NutationArguments {
  NutationArguments(double L0, double Lp, double omega)
      : omega(sinCosDeg(omega)),
        twiceL0(sinCosDeg(2 * L0)),
        twiceLp(sinCosDeg(2 * Lp)),
        twiceOmega{2.0 * this->omega.sin * this->omega.cos,
                   this->omega.cos * this->omega.cos - this->omega.sin * this->omega.sin} {}

  SineCosine omega, twiceL0, twiceLp, twiceOmega;
};

inline double nutationInLongitude(const NutationArguments& a) {
  return -(17.2 / 3600.0) * a.omega.sin - (1.32 / 3600.0) * a.twiceL0.sin - (0.23 / 3600.0) * a.twiceLp.sin +
         (0.21 / 3600.0) * a.twiceOmega.sin;
}

inline double nutationInObliquity(const NutationArguments& a) {
  return (9.2 / 3600.0) * a.omega.cos + (0.57 / 3600.0) * a.twiceL0.cos + (0.10 / 3600.0) * a.twiceLp.cos -
         (0.09 / 3600.0) * a.twiceOmega.cos;
}

inline double nutationInLongitude(double L0, double Lp, double omega) {
  return nutationInLongitude(NutationArguments(L0, Lp, omega));
}

inline double nutationInObliquity(double L0, double Lp, double omega) {
  return nutationInObliquity(NutationArguments(L0, Lp, omega));
}

// Of latitude phi, declination delta and local hour angle H.
inline double altitudeOfCelestialBody(double phi, double delta, double H) {
  return asinDeg(sinDeg(phi) * sinDeg(delta) + cosDeg(phi) * cosDeg(delta) * cosDeg(H));
}

// Interpolation between the day before (y1), the day (y2) and the day after (y3) at the fraction
// n of the day. The differences depend on the three days only, so one day's several moments
// share them.
struct ThreeDayInterpolation {
  double y2, a, b, c;

  // Plain values: a = y2 - y1, b = y3 - y2.
  static ThreeDayInterpolation ofValues(double y1, double y2, double y3) {
    const double a = y2 - y1;
    const double b = y3 - y2;
    return {y2, a, b, b - a};
  }
  // Angles: the differences unwound first, so a day crossing 360 degrees does not jump.
  static ThreeDayInterpolation ofAngles(double y1, double y2, double y3) {
    const double a = unwindAngle(y2 - y1);
    const double b = unwindAngle(y3 - y2);
    return {y2, a, b, b - a};
  }

  double at(double n) const { return y2 + (n / 2.0) * (a + b + n * c); }
};

inline double interpolate(double y1, double y2, double y3, double n) {
  return ThreeDayInterpolation::ofValues(y1, y2, y3).at(n);
}

inline double interpolateAngles(double y1, double y2, double y3, double n) {
  return ThreeDayInterpolation::ofAngles(y1, y2, y3).at(n);
}

// The sun's mean transit at longitude L as a fraction of the UTC day: 12 h - L / 15 h, which lies
// in [0, 1] for every longitude.
inline double meanTransitFraction(double L) { return (12.0 - L * (1.0 / 15.0)) * (1.0 / 24.0); }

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

// m0 as a fraction of the day, on the day's own side of the date line.
inline double approximateTransit(double L, double siderealTime, double rightAscension) {
  return transitOfThisDay(normalizedFraction((rightAscension - L - siderealTime) * kTurnsPerDegree), L);
}

// The transit in hours.
inline double correctedTransit(double m0, double L, double siderealTime, const ThreeDayInterpolation& ra) {
  const double theta = unwindAngle(siderealTime + 360.985647 * m0);
  const double alpha = unwindAngle(ra.at(m0));
  const double H = quadrantShiftAngle(theta + L - alpha);
  return (m0 - H * kTurnsPerDegree) * 24.0;
}

// An altitude of the sun's centre and its sine, which every hour angle for it needs.
struct Altitude {
  explicit Altitude(double degrees) : degrees(degrees), sine(sinDeg(degrees)) {}
  double degrees;
  double sine;
};

// What every hour angle of one place and day shares: the longitude, the sine and cosine of the
// latitude and of the day's declination, and the interpolations over the three days.
struct HourAngleBasis {
  HourAngleBasis(const Coordinates& coordinates, const SineCosine& latitude, double declination, double siderealTime,
                 const ThreeDayInterpolation& rightAscension, const ThreeDayInterpolation& declinations)
      : longitude(coordinates.longitude),
        latitude(latitude),
        declination(sinCosDeg(declination)),
        perCosLatitudeCosDeclination(1.0 / (latitude.cos * this->declination.cos)),
        siderealTime(siderealTime),
        rightAscension(rightAscension),
        declinations(declinations) {}

  double longitude;
  SineCosine latitude;
  SineCosine declination;
  double perCosLatitudeCosDeclination;  // every hour angle of the day divides by this product
  double siderealTime;
  ThreeDayInterpolation rightAscension;
  ThreeDayInterpolation declinations;
};

// One hour angle asked for: the altitude of the sun's centre, before or after the transit.
struct HourAngleQuery {
  Altitude altitude;
  bool afterTransit;
};

// The hours at which the sun's centre has each altitude asked for, before or after the transit;
// a sun that never reaches an altitude that day still yields a finite moment. The queries are
// independent of each other and are taken step by step together: each step waits on a library
// call, and the processor can work on one query's call while another's result is pending.
template <std::size_t N>
std::array<double, N> correctedHourAngles(double m0, const std::array<HourAngleQuery, N>& queries,
                                          const HourAngleBasis& basis) {
  std::array<double, N> m{};
  for (std::size_t i = 0; i < N; ++i) {
    const Altitude& h0 = queries[i].altitude;
    const double c = (h0.sine - basis.latitude.sin * basis.declination.sin) * basis.perCosLatitudeCosDeclination;
    // When the sun never reaches h0 that day the hour angle is taken as one degree, which keeps
    // the moment finite; the high-latitude bounds of the caller then decide.
    const double H0 = std::abs(c) <= 1.0 ? radiansToDegrees(std::acos(c)) : 1.0;
    m[i] = queries[i].afterTransit ? m0 + H0 * kTurnsPerDegree : m0 - H0 * kTurnsPerDegree;
  }
  std::array<SineCosine, N> delta{};
  std::array<SineCosine, N> H{};
  for (std::size_t i = 0; i < N; ++i) {
    // The local hour angle only enters a sine and a cosine, whose reduction in degrees is exact:
    // the sidereal time and the right ascension need no unwinding first.
    const double theta = basis.siderealTime + 360.985647 * m[i];
    const double alpha = basis.rightAscension.at(m[i]);
    delta[i] = sinCosDeg(basis.declinations.at(m[i]));
    H[i] = sinCosDeg(theta + basis.longitude - alpha);
  }
  std::array<double, N> hours{};
  for (std::size_t i = 0; i < N; ++i) {
    const double h = asinDeg(basis.latitude.sin * delta[i].sin + basis.latitude.cos * delta[i].cos * H[i].cos);
    double correction =
        (h - queries[i].altitude.degrees) * kTurnsPerDegree / (delta[i].cos * basis.latitude.cos * H[i].sin);
    // The correction is a few minutes wherever the sun reaches h0. Where it does not, and above
    // all near the poles where cos(latitude) vanishes, it grows without bound (to 1e16 days at
    // 90°), past any representable moment. Held to one day it keeps its sign, so a meaningless
    // Fajr still lies before the night's bound and a meaningless Isha after it.
    if (!std::isfinite(correction)) correction = 0.0;
    correction = std::clamp(correction, -1.0, 1.0);
    hours[i] = (m[i] + correction) * 24.0;
  }
  return hours;
}

inline double correctedHourAngle(double m0, const Altitude& h0, const HourAngleBasis& basis, bool afterTransit) {
  return correctedHourAngles<1>(m0, {HourAngleQuery{h0, afterTransit}}, basis)[0];
}

}  // namespace solar
