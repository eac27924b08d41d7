#pragma once

#include "app/core/prayer_engine/coordinates.h"

// Low-precision solar formulas (Meeus, Astronomical Algorithms) and the angle and interpolation
// helpers the prayer-time engine is built from. Angles are degrees, longitudes east-positive,
// "hours" decimal hours of a UTC day.
namespace solar {

constexpr double kPi = 3.14159265358979323846;

inline double degreesToRadians(double degrees) { return degrees * kPi / 180.0; }
inline double radiansToDegrees(double radians) { return radians * 180.0 / kPi; }

// x normalised into [0, 360).
double unwindAngle(double angle);
// x normalised into [-180, 180].
double quadrantShiftAngle(double angle);
// x - floor(x), in [0, 1).
double normalizedFraction(double value);

// Julian day at 0 h UTC of a Gregorian calendar date.
double julianDay(int year, int month, int day);
// Julian centuries since J2000.0.
double julianCentury(double julianDay);

double meanSolarLongitude(double T);
double meanLunarLongitude(double T);
double ascendingLunarNodeLongitude(double T);
double meanSolarAnomaly(double T);
double solarEquationOfTheCenter(double T, double meanAnomaly);
double apparentSolarLongitude(double T, double meanLongitude);
double meanObliquityOfTheEcliptic(double T);
double apparentObliquityOfTheEcliptic(double T, double meanObliquity);
double meanSiderealTime(double T);
double nutationInLongitude(double solarLongitude, double lunarLongitude, double ascendingNode);
double nutationInObliquity(double solarLongitude, double lunarLongitude, double ascendingNode);

// Altitude of a body at latitude phi, declination delta and local hour angle H.
double altitudeOfCelestialBody(double phi, double delta, double H);

// Interpolation between the values of the day before (y1), the day (y2) and the day after (y3)
// at fraction n of the day; the angle form unwinds the differences first.
double interpolate(double y1, double y2, double y3, double n);
double interpolateAngles(double y1, double y2, double y3, double n);

// Approximate transit m0 as a fraction of the day.
double approximateTransit(double L, double siderealTime, double rightAscension);
// The three days' values of one quantity: the day before, the day and the day after.
struct ThreeDays {
  double previous;
  double current;
  double next;
};

// Transit in hours.
double correctedTransit(double m0, double L, double siderealTime, const ThreeDays& rightAscension);
// Hours at which the sun's centre has altitude h0 before or after the transit. A sun that never
// reaches h0 that day still yields a finite moment (see the definition).
double correctedHourAngle(double m0, double h0, const Coordinates& coordinates, bool afterTransit, double siderealTime,
                          const ThreeDays& rightAscension, const ThreeDays& declination);

}  // namespace solar
