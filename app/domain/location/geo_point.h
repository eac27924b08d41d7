#pragma once

#include "app/core/prayer_engine/coordinates.h"

#include <QLoggingCategory>
#include <QString>

#include <optional>

// Diagnostics of location detection and naming ("[loc] ...") and of the travel check ("[travel] ...").
Q_DECLARE_LOGGING_CATEGORY(lcLoc)
Q_DECLARE_LOGGING_CATEGORY(lcTravel)

// A position on earth: latitude and longitude in degrees, positive north and east.
struct GeoPoint {
  double lat = 0;
  double lng = 0;

  bool operator==(const GeoPoint&) const = default;
  // "GeoPoint(-6.2, 106.8166)"
  QString toString() const;
};

// A position with its offline name: the display label, the two-letter country code and the city
// (the gazetteer place's name) when one is known.
struct DetectedLocation {
  double lat = 0;
  double lng = 0;
  std::optional<QString> country;
  QString label;
  std::optional<QString> city;

  bool operator==(const DetectedLocation&) const = default;
};

// The label of a position without a name: "Current location · -6.20, 106.82", always English.
QString fallbackLocationLabel(double lat, double lng);
// A label that still waits for a name: present and beginning with "Current location".
bool isUnnamedLabel(const std::optional<QString>& label);

// A coordinate for diagnostics, rounded to two decimals (about 1 km): exact positions stay out of
// the log.
QString coarseCoordinate(double degrees);
