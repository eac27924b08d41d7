/*
 * Words the travel card and computes the settings that follow when its suggestion is accepted.
 * travelCardText picks one of two layouts from the advice, naming places through shortPlace, while
 * withCurrentPlaceAt and withCurrentPlaceHome build the matching new settings. Nothing is stored
 * here: each function reads its arguments and returns a value, so the caller decides when a switch
 * takes effect.
 */
#include "app/features/location/data/travel_card_text.h"

#include "app/l10n/app_localizations.h"

#include <cmath>

std::optional<QString> shortPlace(const std::optional<QString>& label) {
  if (!label) return std::nullopt;
  const QString trimmed = label->trimmed();
  if (trimmed.isEmpty() || isUnnamedLabel(trimmed)) return std::nullopt;
  // "Bandung, Indonesia" gives "Bandung"; a label without a comma comes back whole.
  return trimmed.section(u',', 0, 0).trimmed();
}

std::optional<TravelCardText> travelCardText(const AppLocalizations& l, const std::optional<TravelAdvice>& advice,
                                             const std::optional<TravelReading>& reading, const SettingsState& s) {
  if (!advice || !reading || advice->suggestion == TravelSuggestion::none) return std::nullopt;
  const QString saved = shortPlace(s.locationLabel).value_or(l.travelSavedLocation());
  TravelCardText t{.suggestion = advice->suggestion};
  if (advice->suggestion == TravelSuggestion::switchHere) {
    std::optional<QString> city;
    // The reading's own city wins; its label is shortened only when there is no city, and without
    // either the title uses the nameless wording.
    if (reading->place) city = reading->place->city ? reading->place->city : shortPlace(reading->place->label);
    const int km = static_cast<int>(std::round(advice->kmFromSaved));
    t.icon = QStringLiteral("flight_takeoff");
    t.title = city ? l.travelYoureIn(*city, km, saved) : l.travelYoureAway(km, saved);
    t.placeName = city.value_or(l.travelCurrentLocation());
    t.mainButton = l.travelUseTimesFor(t.placeName);
    if (advice->traveller) {
      t.note = l.travelNote();
      t.guide = true;
    }
    return t;
  }
  // Reached for every suggestion other than none and switchHere. A home without a usable label
  // still gets a card, with generic wording for button and name.
  const std::optional<QString> home = shortPlace(s.homeLabel);
  t.icon = QStringLiteral("home");
  t.title = l.travelBackHome();
  t.detail = l.travelStillSetFor(saved);
  t.mainButton = home ? l.travelUseTimesFor(*home) : l.travelUseHomeTimes();
  t.placeName = home.value_or(l.travelHomeFallback());
  return t;
}

SettingsState withCurrentPlaceAt(const SettingsState& s, const TravelReading& reading) {
  const std::optional<DetectedLocation>& place = reading.place;
  // A fix that was never named, or has an empty label, is labelled from its coordinates.
  const QString label =
      place && !place->label.isEmpty() ? place->label : fallbackLocationLabel(reading.at.lat, reading.at.lng);
  return s.copyWith({.locationLat = reading.at.lat,
                     .locationLng = reading.at.lng,
                     .locationLabel = label,
                     .locCountry = place ? place->country : std::nullopt});
}

SettingsState withCurrentPlaceHome(const SettingsState& s) {
  return s.copyWith(
      {.locationLat = s.homeLat, .locationLng = s.homeLng, .locationLabel = s.homeLabel, .locCountry = s.homeCountry});
}
