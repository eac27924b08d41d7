#pragma once

#include <QString>

class AppLocalizations;

// The direction and distance from a place to the Kaaba (21.4225° N, 39.8262° E) on a sphere of
// radius 6371 km. Degrees clockwise from true north; latitudes positive north, longitudes
// positive east.
class QiblaCalculator {
 public:
  // The initial great-circle bearing, in [0, 360).
  static double bearing(double latitude, double longitude);
  // The great-circle distance in kilometres (haversine).
  static double distanceKm(double latitude, double longitude);
};

// The name of the compass point (of eight) of a bearing in the language of `l`; any real bearing is
// accepted, a boundary belongs to the point clockwise of it (22.5 is north-east). Empty for a
// bearing that is not finite. NaN or infinite coordinates give a NaN bearing and distance.
QString compassPoint(const AppLocalizations& l, double bearing);
// "295° NW": the bearing rounded (halves away from zero), "° " and the compass point; in Arabic
// the point is isolated (U+2068 ... U+2069) so it keeps its own direction. The number is not
// wrapped (359.6 is "360° N", -10 is "-10° N"). A bearing that is not finite (from a coordinate
// that is NaN or infinite) has no label: an empty text, as compassPoint.
QString bearingLabel(const AppLocalizations& l, double bearing);
