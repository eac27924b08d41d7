#pragma once

#include "app/domain/location/geo_point.h"
#include "app/domain/location/offline_places.h"

#include <QFuture>
#include <QString>

#include <memory>
#include <optional>
#include <string>
#include <vector>

// The search key of a place name or of what the user typed: accents taken off (Zürich, Kraków,
// Łódź, São Paulo), the transliteration letters folded as in foldDiacritics, apostrophes and ʿ ʾ
// dropped ("Xi’an" is "xian"), lower case, every other run of characters but a-z and 0-9 one
// blank, no blank at either end. Arabic script and punctuation alone give an empty key.
std::string placeSearchKey(const QString& text);

// One place found by name.
struct PlaceMatch {
  int index = 0;  // the place's line in the gazetteer (the list's key)
  QString name;
  QString countryCode;
  QString countryName;
  double lat = 0;
  double lng = 0;

  bool operator==(const PlaceMatch&) const = default;
};

// The gazetteer's names as search keys, in its order (most populous place first), for finding
// places as the user types. Immutable once built.
class PlaceSearchIndex {
 public:
  explicit PlaceSearchIndex(std::shared_ptr<const OfflinePlaces> places);

  // The places whose name has a word starting with the folded query ("zurich" finds Zürich, "york"
  // New York and York), in gazetteer order, at most `limit`. An empty key (blanks, punctuation)
  // finds nothing.
  std::vector<PlaceMatch> search(const QString& query, int limit = 20) const;

  const OfflinePlaces& places() const { return *_places; }

  using Ptr = std::shared_ptr<const PlaceSearchIndex>;
  // The process's index over OfflinePlaces::load, built once on a worker thread; a failed load is
  // passed on and tried again by the next call. Call on the UI thread.
  static QFuture<Ptr> load();

 private:
  std::shared_ptr<const OfflinePlaces> _places;
  // Every key with a blank before it and a newline after it: " new york city\n ..."; `_starts[i]`
  // is where the key of place i begins (at its leading blank).
  std::string _keys;
  std::vector<std::size_t> _starts;
};

// The described place of a gazetteer line, as a detection at that spot would save it:
// "Zürich, Switzerland", the country code and the city.
DetectedLocation locationOfPlace(const OfflinePlaces& places, int index);

// Why typed coordinates are refused, as a text key, or nothing when they are a point on earth.
// Decimal degrees, with a point or a comma as the decimal mark, Arabic-Indic digits allowed:
// "-6.2", "106,8166", "٢١٫٤٢". Latitude within ±90, longitude within ±180.
struct TypedCoordinates {
  std::optional<GeoPoint> point;
  QString errorKey;  // "coordsNotNumber", "coordsLatRange", "coordsLngRange"
};
TypedCoordinates parseTypedCoordinates(const QString& latText, const QString& lngText);
