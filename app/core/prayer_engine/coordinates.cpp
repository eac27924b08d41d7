/*
 * Writes a place as text for diagnostics, latitude first, in unrounded degrees.
 */
#include "app/core/prayer_engine/coordinates.h"

#include "app/core/prayer_engine/text_form.h"

std::string describe(const Coordinates& c) {
  return "Coordinates(latitude: " + textForm::number(c.latitude) + ", longitude: " + textForm::number(c.longitude) +
         ")";
}
