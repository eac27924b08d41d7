#pragma once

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
