/*
 * Finds the device's position, names it from the offline gazetteer and saves it in the settings.
 * detect goes through fixed steps: service enabled, permission, last known position, and a fresh
 * fix only when there is none. Either position goes to describe, which builds the DetectedLocation
 * through nameFromPlace. A refused or failed step travels down the chain as a
 * LocationDetectException, which detectAndSaveLocation turns into a message; a found place goes to
 * savePlace. nameSavedCoordinates is a separate path that uses describe to replace saved labels
 * still waiting for a name.
 */
#include "app/domain/location/location_service.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/diag.h"
#include "app/domain/location/travel_check.h"
#include "app/l10n/app_localizations.h"

#include <QCoreApplication>

namespace {

// The greatest distance, in kilometres and inclusive, at which a gazetteer place still counts as
// the city of a position.
constexpr double kCityKm = 30.0;

// Continuations of the service run on the UI thread for as long as the application exists.

// Step lines of detection and naming (debug level: off unless asked for).
void trace(const QString& line) { qCDebug(lcLoc).noquote() << QStringLiteral("[loc] ") + line; }

QString coarse(const GeoPoint& p) { return coarseCoordinate(p.lat) + QStringLiteral(", ") + coarseCoordinate(p.lng); }

// Asks the user only when the state is denied. deniedForever passes through unasked, and detect
// turns it into an error in its next step.
QFuture<LocationPermission> permissionAfterAsking(const std::shared_ptr<PositionSource>& source, LocationPermission p) {
  if (p != LocationPermission::denied) return QtFuture::makeReadyFuture(p);
  trace(QStringLiteral("requesting permission…"));
  return source->requestPermission();
}

QFuture<std::optional<PositionFix>> lastKnownOrNone(const std::shared_ptr<PositionSource>& source) {
  // The continuation takes the future itself and not its value; with a value parameter a failure
  // would pass it by and the catch would never run. A failed lookup counts as no last known
  // position, so detect goes on to a fresh fix.
  return source->lastKnown().then(QCoreApplication::instance(), [](QFuture<std::optional<PositionFix>> f) {
    try {
      return takeResult(f);
    } catch (...) {
      diag(lcLoc(), "last-known failed", describeCurrentException());
      return std::optional<PositionFix>();
    }
  });
}

}  // namespace

QString errorName(LocationDetectError e) {
  switch (e) {
    case LocationDetectError::unsupported: return QStringLiteral("unsupported");
    case LocationDetectError::serviceDisabled: return QStringLiteral("serviceDisabled");
    case LocationDetectError::denied: return QStringLiteral("denied");
    case LocationDetectError::deniedForever: return QStringLiteral("deniedForever");
    case LocationDetectError::timeout: return QStringLiteral("timeout");
    case LocationDetectError::notFound: return QStringLiteral("notFound");
  }
  // Reached only by a value that is none of the enumerators.
  return {};
}

// The text carries the error's name, for example "LocationDetectException(denied)"; the error
// member is what callers use to choose the message for the user.
LocationDetectException::LocationDetectException(LocationDetectError e)
    : error(e), _text(("LocationDetectException(" + errorName(e) + ")").toStdString()) {}

// Both kinds of refusal share one message, so the user does not see the difference between denied
// and deniedForever.
QString locationErrorMessage(const AppLocalizations& l, LocationDetectError e) {
  switch (e) {
    case LocationDetectError::unsupported: return l.locationUnsupported();
    case LocationDetectError::serviceDisabled: return l.locationServicesOff();
    case LocationDetectError::denied:
    case LocationDetectError::deniedForever: return l.permissionDenied();
    case LocationDetectError::timeout: return l.locationTimeout();
    case LocationDetectError::notFound: return l.locationUnknown();
  }
  return l.locationUnknown();
}

// Names a position in one of three ways. With a place 12 km away the label is "city, country" and
// the city is set; at 45 km only the country's name and code are used and the city stays empty;
// without a place the label is the coordinate text. The coordinates are always the given ones,
// never those of the place.
DetectedLocation nameFromPlace(double lat, double lng, const std::optional<OfflinePlace>& place) {
  if (!place) return {.lat = lat, .lng = lng, .label = fallbackLocationLabel(lat, lng)};
  if (place->km <= kCityKm) {
    return {.lat = lat,
            .lng = lng,
            .country = place->countryCode,
            .label = place->name + QStringLiteral(", ") + place->countryName,
            .city = place->name};
  }
  return {.lat = lat, .lng = lng, .country = place->countryCode, .label = place->countryName};
}

LocationService::LocationService(std::shared_ptr<PositionSource> source, PlacesLoader places, Limits limits)
    : _source(std::move(source)), _places(std::move(places)), _limits(limits) {
  // An empty loader is replaced by the built-in gazetteer, so describe can call _places without a
  // check.
  if (!_places) _places = [] { return OfflinePlaces::load(); };
}

QFuture<DetectedLocation> LocationService::describe(double lat, double lng) const {
  QFuture<OfflinePlaces::Ptr> places;
  // A loader may throw before it returns a future. Turning that into a failed future lets the one
  // handler below deal with both kinds of failure.
  try {
    places = _places();
  } catch (...) {
    places = QtFuture::makeExceptionalFuture<OfflinePlaces::Ptr>(std::current_exception());
  }
  return places.then(QCoreApplication::instance(), [lat, lng](QFuture<OfflinePlaces::Ptr> f) {
    OfflinePlaces::Ptr gazetteer;
    try {
      gazetteer = takeResult(f);
    } catch (...) {
      diag(lcLoc(), "offline places failed", describeCurrentException());
      // A gazetteer that fails to load costs only the name: the position is still returned, under
      // its coordinate label.
      return nameFromPlace(lat, lng, std::nullopt);
    }
    const std::optional<OfflinePlace> place = gazetteer ? gazetteer->nearest(lat, lng) : std::nullopt;
    if (place) {
      trace(QStringLiteral("offline place: ") + place->name + QStringLiteral(" (") + place->countryCode +
            QStringLiteral("), ") + QString::number(place->km, 'f', 1) + QStringLiteral(" km"));
    }
    return nameFromPlace(lat, lng, place);
  });
}

QFuture<DetectedLocation> LocationService::detect() const {
  const std::shared_ptr<PositionSource> source = _source;
  // The chain captures a copy because it can outlive this object: detectAndSaveLocation calls
  // detect on a local service that is gone once that function returns.
  const LocationService self = *this;
  QObject* ctx = QCoreApplication::instance();
  trace(QStringLiteral("checking service enabled…"));
  // Without a source the error comes back as a failed future and is not thrown, so callers handle
  // it like the other failures.
  if (!source) {
    return QtFuture::makeExceptionalFuture<DetectedLocation>(
        std::make_exception_ptr(LocationDetectException(LocationDetectError::serviceDisabled)));
  }
  return source->isServiceEnabled()
      .then(ctx,
            [source](bool on) {
              // A throw here fails the future, and the value-taking steps after it are skipped
              // until a handler takes the future itself. unwrap flattens the future returned by a
              // step, so that the next step receives its result.
              if (!on) throw LocationDetectException(LocationDetectError::serviceDisabled);
              trace(QStringLiteral("checking permission…"));
              return source->checkPermission();
            })
      .unwrap()
      .then(ctx, [source](LocationPermission p) { return permissionAfterAsking(source, p); })
      .unwrap()
      .then(ctx,
            [source](LocationPermission p) {
              // The leading :: is needed: inside the class, plain describe would find the member
              // function that takes coordinates.
              trace(QStringLiteral("permission: ") + ::describe(p));
              // This is the state after any request, so a user who has just refused ends up here
              // too, before any position is read.
              if (p == LocationPermission::deniedForever)
                throw LocationDetectException(LocationDetectError::deniedForever);
              if (p == LocationPermission::denied) throw LocationDetectException(LocationDetectError::denied);
              return lastKnownOrNone(source);
            })
      .unwrap()
      .then(ctx,
            [self, source, ctx](const std::optional<PositionFix>& last) {
              // A last known position ends the search: it is named at once and no fresh fix is
              // requested.
              if (last) {
                trace(QStringLiteral("using last-known: ") + coarse(last->at));
                return self.describe(last->at.lat, last->at.lng);
              }
              trace(QStringLiteral("getCurrentPosition…"));
              // The step after the fix names the place and needs no source: a request that never
              // answers keeps this step alive, and with it whatever it holds.
              const LocationService namer(nullptr, self._places, self._limits);
              // Two limits apply: fixTimeLimit is handed to the source, while overall bounds the
              // wait from outside, even if the source does not keep its own.
              return withTimeLimit(source->current(PositionAccuracy::medium, self._limits.fixTimeLimit),
                                   self._limits.overall, ctx, std::runtime_error("time limit reached"))
                  .then(ctx,
                        [namer](QFuture<GeoPoint> f) {
                          GeoPoint at;
                          try {
                            at = takeResult(f);
                          } catch (...) {
                            diag(lcLoc(), "getCurrentPosition failed", describeCurrentException());
                            // Whatever made the fix fail, the caller sees a timeout; the real
                            // cause is found only in the diagnostic line above.
                            throw LocationDetectException(LocationDetectError::timeout);
                          }
                          trace(QStringLiteral("got: ") + coarse(at));
                          return namer.describe(at.lat, at.lng);
                        })
                  .unwrap();
            })
      .unwrap();
}

namespace {

// The gazetteer's name for saved coordinates, or none when a coordinate is missing or the position
// stays unnamed.
QFuture<std::optional<DetectedLocation>> nameOf(const LocationService& service, std::optional<double> lat,
                                                std::optional<double> lng) {
  if (!lat || !lng) return QtFuture::makeReadyFuture(std::optional<DetectedLocation>());
  return service.describe(*lat, *lng).then(QCoreApplication::instance(), [](const DetectedLocation& d) {
    // A coordinate label counts as no name, so a failed lookup does not replace one placeholder
    // with another.
    return isUnnamedLabel(d.label) ? std::nullopt : std::optional<DetectedLocation>(d);
  });
}

using Named = std::pair<std::optional<DetectedLocation>, std::optional<DetectedLocation>>;

// Puts the found names into s, the state at the time of the write, while read is the state the
// lookup started from. A label that changed in between, say because the user chose another place,
// is left alone. Current and home position are judged separately, and a country already set is
// kept.
SettingsState withNames(const SettingsState& s, const SettingsState& read, const Named& named) {
  SettingsChanges c;
  const auto& [current, home] = named;
  if (current && s.locationLabel == read.locationLabel) {
    c.locationLabel = current->label;
    if (!s.locCountry && current->country) c.locCountry = *current->country;
  }
  if (home && s.homeLabel == read.homeLabel) {
    c.homeLabel = home->label;
    if (!s.homeCountry && home->country) c.homeCountry = *home->country;
  }
  return s.copyWith(c);
}

}  // namespace

// Looks up names for a saved current or home position whose label is still the placeholder, first
// the current one, then home. It finishes without a write when neither label is waiting or no name
// is found.
QFuture<void> nameSavedCoordinates(std::shared_ptr<SettingsController> controller, SettingsStatePtr loaded,
                                   LocationService service) {
  if (!controller || !loaded) return QtFuture::makeReadyFuture();
  QObject* ctx = QCoreApplication::instance();
  const bool currentUnnamed = isUnnamedLabel(loaded->locationLabel);
  const bool homeUnnamed = isUnnamedLabel(loaded->homeLabel);
  if (!currentUnnamed && !homeUnnamed) return QtFuture::makeReadyFuture();
  // A label that already has a name skips the lookup and passes on an empty result, so the chain
  // below has the same shape in both cases.
  QFuture<std::optional<DetectedLocation>> current = currentUnnamed
                                                         ? nameOf(service, loaded->locationLat, loaded->locationLng)
                                                         : QtFuture::makeReadyFuture(std::optional<DetectedLocation>());
  return current
      .then(ctx,
            [service, loaded, homeUnnamed](const std::optional<DetectedLocation>& currentName) {
              if (!homeUnnamed) return QtFuture::makeReadyFuture(Named{currentName, std::nullopt});
              const bool samePlace = loaded->homeLat == loaded->locationLat && loaded->homeLng == loaded->locationLng;
              // Equal coordinates reuse the first answer and save a second lookup. The answer is
              // empty when the current label was already named or its lookup found nothing; home
              // is then looked up by itself.
              if (samePlace && currentName) return QtFuture::makeReadyFuture(Named{currentName, currentName});
              return nameOf(service, loaded->homeLat, loaded->homeLng)
                  .then(QCoreApplication::instance(), [currentName](const std::optional<DetectedLocation>& homeName) {
                    return Named{currentName, homeName};
                  });
            })
      .unwrap()
      .then(ctx,
            [controller, loaded](const Named& named) {
              if (!named.first && !named.second) return QtFuture::makeReadyFuture();
              return controller
                  ->mutate([loaded, named](const SettingsState& s) { return withNames(s, *loaded, named); })
                  .then([](bool) {});
            })
      .unwrap();
}

// Saves the place as the current location, with fallbackLabel standing in for an empty label. The
// returned future carries the answer of the settings write.
QFuture<bool> savePlace(StateContainer& container, const DetectedLocation& place, const QString& fallbackLabel) {
  // Without preferences the dismissal is not cleared, but the place is still saved.
  if (const auto& prefs = container.read(sharedPrefsProvider)) clearTravelDismissal(*prefs);
  container.invalidate(travelAdviceProvider);
  const QString label = place.label.isEmpty() ? fallbackLabel : place.label;
  return container.read(settingsControllerProvider)->mutate([place, label](const SettingsState& s) {
    return s.withDetectedLocation(place.country, label, place.lat, place.lng);
  });
}

QFuture<LocationSaveOutcome> detectAndSaveLocation(QObject* view, StateContainer& container) {
  StateContainer* c = &container;
  const LocationService service(container.read(positionSourceProvider));
  // With the view as context, this step runs in the view's thread and is dropped if the view is
  // destroyed first; nothing is saved then. The container is held by plain pointer and must
  // outlive the view or the detection.
  return service.detect().then(view, [c, view](QFuture<DetectedLocation> f) {
    const AppLocalizations l = AppLocalizations::of(view);
    DetectedLocation found;
    try {
      found = takeResult(f);
    } catch (const LocationDetectException& e) {
      return LocationSaveOutcome{.saved = false, .message = locationErrorMessage(l, e.error)};
    } catch (const std::exception& e) {
      // Other exceptions have no translated message, so their own text is shown.
      return LocationSaveOutcome{.saved = false, .message = QString::fromUtf8(e.what())};
    }
    savePlace(*c, found, l.currentLocation());
    // Repeats the fallback that savePlace was given, so the message shows the same label that goes
    // into the settings.
    const QString label = found.label.isEmpty() ? l.currentLocation() : found.label;
    return LocationSaveOutcome{.saved = true, .message = QStringLiteral("✓ ") + label};
  });
}
