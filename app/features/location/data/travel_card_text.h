#pragma once

#include "app/core/settings/settings_state.h"
#include "app/domain/location/travel_check.h"

#include <QString>

#include <optional>

class AppLocalizations;

// The short name of a saved label: the part before the first ","; none for an empty label or the
// fallback "Current location…".
std::optional<QString> shortPlace(const std::optional<QString>& label);

// What the travel card says for an advice.
struct TravelCardText {
  TravelSuggestion suggestion = TravelSuggestion::none;
  QString icon;        // "flight_takeoff" or "home"
  QString title;       // "You're in Bandung, 119 km from Jakarta" / "Back home?"
  QString detail;      // "Prayer times are still set for …" (back home), else empty
  QString note;        // the traveller's note, else empty
  QString mainButton;  // "Use prayer times for Bandung"
  QString placeName;   // the name the switch message gives
  bool guide = false;  // the "Read the guide" button (a traveller)

  bool operator==(const TravelCardText&) const = default;
};

// The card's texts, or none when it shows nothing (no advice, no reading).
std::optional<TravelCardText> travelCardText(const AppLocalizations& l, const std::optional<TravelAdvice>& advice,
                                             const std::optional<TravelReading>& reading, const SettingsState& s);

// The settings after "use here": the current place moves to the reading's fix, named by its place
// or the fallback label; home stays.
SettingsState withCurrentPlaceAt(const SettingsState& s, const TravelReading& reading);
// The settings after "use home": the home place (absent values included) copied into the current place.
SettingsState withCurrentPlaceHome(const SettingsState& s);
