// A gazetteer text (and the same bytes as a gzip stream): any bytes at all. Parsing keeps the
// place arrays in step and only coordinates on earth; a search answers none or a place within
// 300 km; a stream that is not gzip is refused with an exception.
#include "app/domain/location/offline_places.h"
#include "tests/fuzz/fuzz_support.h"

#include <cmath>
#include <stdexcept>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QByteArray bytes = fuzz::bytes(data, size);
  const OfflinePlaces p = OfflinePlaces::parse(bytes);
  const std::size_t n = p.lats.size();
  fuzz::check(p.lngs.size() == n && p.codes.size() == n && p.names.size() == n, "arrays in step");
  for (std::size_t i = 0; i < n; ++i)
    fuzz::check(std::abs(p.lats[i]) <= 90 && std::abs(p.lngs[i]) <= 180, "coordinates on earth");
  for (const auto& [lat, lng] : {std::pair{0.0, 0.0}, {-6.2, 106.8}, {89.9, 179.9}, {-90.0, -180.0}}) {
    const auto place = p.nearest(lat, lng);
    if (place) fuzz::check(place->km >= 0 && place->km <= 300, "within reach");
  }
  try {
    (void)OfflinePlaces::decode(bytes);
  } catch (const std::runtime_error&) {
  }
  return 0;
}
