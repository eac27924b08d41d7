#pragma once

#include <cmath>
#include <cstddef>
#include <functional>
#include <string>

// A place on the earth in degrees, north and east positive.
struct Coordinates {
  double latitude = 0;
  double longitude = 0;

  friend bool operator==(const Coordinates&, const Coordinates&) = default;
};

template <>
struct std::hash<Coordinates> {
  std::size_t operator()(const Coordinates& c) const noexcept {
    const std::size_t a = std::hash<double>{}(c.latitude);
    const std::size_t b = std::hash<double>{}(c.longitude);
    return a ^ (b + 0x9e3779b97f4a7c15ULL + (a << 6) + (a >> 2));
  }
};

std::string describe(const Coordinates& coordinates);

// True for a latitude in [-90, 90] and a longitude in [-180, 180], both finite: a position on the
// earth. Stored and imported coordinates pass these before anything computes with them.
inline bool validLatitude(double lat) { return std::isfinite(lat) && std::abs(lat) <= 90.0; }
inline bool validLongitude(double lng) { return std::isfinite(lng) && std::abs(lng) <= 180.0; }
inline bool validCoordinates(double lat, double lng) { return validLatitude(lat) && validLongitude(lng); }
