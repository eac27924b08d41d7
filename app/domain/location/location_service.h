#pragma once

#include "app/core/settings/settings_state.h"
#include "app/domain/location/geo_point.h"
#include "app/domain/location/offline_places.h"
#include "app/domain/location/position_source.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class AppLocalizations;
class SettingsController;
class StateContainer;

// Why detection failed. Detection itself raises serviceDisabled, denied, deniedForever and
// timeout; the other two exist for callers that report them.
enum class LocationDetectError { unsupported, serviceDisabled, denied, deniedForever, timeout, notFound };
QString errorName(LocationDetectError e);  // "timeout"

class LocationDetectException : public std::exception {
 public:
  explicit LocationDetectException(LocationDetectError e);
  LocationDetectError error;
  const char* what() const noexcept override { return _text.c_str(); }  // "LocationDetectException(timeout)"

 private:
  std::string _text;
};

// The message shown for a failed detection.
QString locationErrorMessage(const AppLocalizations& l, LocationDetectError e);

// The naming rule: a place within 30 km names the position ("Bandung, Indonesia", with the country
// code and the city), a place up to 300 km away gives the country name alone, and without one the
// label is the fallback "Current location · -6.20, 106.82" with no country and no city.
DetectedLocation nameFromPlace(double lat, double lng, const std::optional<OfflinePlace>& place);

// Time limits of detection's fresh fix.
struct LocationLimits {
  std::chrono::milliseconds fixTimeLimit{15000};  // asked of the platform for a fresh fix
  std::chrono::milliseconds overall{20000};       // the whole fresh-fix request
};

// Finds the device's position and names it offline. Cheap to copy; every caller builds its own.
class LocationService {
 public:
  using PlacesLoader = std::function<QFuture<OfflinePlaces::Ptr>()>;
  using Limits = LocationLimits;

  // `source` may be null (no platform service: detection fails with serviceDisabled). The
  // gazetteer comes from `places`, by default the process's OfflinePlaces::load.
  explicit LocationService(std::shared_ptr<PositionSource> source = nullptr, PlacesLoader places = {},
                           Limits limits = {});

  // Service on, permission (asked once when denied), then the last known fix of any age, else a
  // fresh fix of medium accuracy; fails with LocationDetectException.
  QFuture<DetectedLocation> detect() const;
  // The offline name of a position; never fails (the fallback label when the gazetteer does not
  // load or has nothing within reach).
  QFuture<DetectedLocation> describe(double lat, double lng) const;

 private:
  std::shared_ptr<PositionSource> _source;
  PlacesLoader _places;
  Limits _limits;
};

// Gives saved places whose label still begins with "Current location" a name from the gazetteer
// (the current place and the home place; one look-up when both are at the same coordinates), and
// stores it unless the label was changed meanwhile. Finishes when done or nothing needed naming.
QFuture<void> nameSavedCoordinates(std::shared_ptr<SettingsController> controller, SettingsStatePtr loaded,
                                   LocationService service = LocationService());

// What detectAndSaveLocation ended with: the message to show and whether the place was saved.
struct LocationSaveOutcome {
  bool saved = false;
  QString message;

  bool operator==(const LocationSaveOutcome&) const = default;
};

// Saves a place as both the current and the home place, as detection does: the travel
// dismissal removed first, then SettingsState::withDetectedLocation through the controller. An
// empty label is saved as `fallbackLabel`. The future tells whether the settings were stored.
QFuture<bool> savePlace(StateContainer& container, const DetectedLocation& place, const QString& fallbackLabel);

// Detects the position and saves it as both the current and the home place (removing the travel
// dismissal first). The steps after detection run only while `view` exists: when it was closed
// meanwhile, nothing is saved and the returned future ends cancelled.
QFuture<LocationSaveOutcome> detectAndSaveLocation(QObject* view, StateContainer& container);
