#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/core/time/day_tick.h"
#include "app/domain/location/geo_point.h"
#include "app/domain/location/location_service.h"
#include "app/domain/location/position_source.h"

#include <QFuture>

#include <memory>
#include <optional>

class PrefsStore;

// A position fix taken by the travel check, with its name when the check suggested switching (or a
// restored reading carried a label).
struct TravelReading {
  GeoPoint at;
  std::optional<DetectedLocation> place;

  bool operator==(const TravelReading&) const = default;
};

enum class TravelSuggestion { none, switchHere, backHome };

struct TravelAdvice {
  TravelSuggestion suggestion = TravelSuggestion::none;
  double kmFromSaved = 0;  // the fix's distance from the current place
  bool traveller = false;  // far enough from home for the traveller's prayer note

  bool operator==(const TravelAdvice&) const = default;
};

// Where the travel check gets its fixes. Every operation answers a neutral value on a failure.
class TravelLocator {
 public:
  virtual ~TravelLocator() = default;
  virtual QFuture<LocationPermission> checkPermission() = 0;
  virtual QFuture<bool> isLocationServiceEnabled() = 0;
  virtual QFuture<std::optional<PositionFix>> lastKnown() = 0;
  // A fresh low-accuracy fix (5 s asked of the platform, 6 s at most), or none.
  virtual QFuture<std::optional<GeoPoint>> current() = 0;
  virtual QFuture<std::optional<DetectedLocation>> describe(GeoPoint at) = 0;
};

// The travel locator over the platform's position source and the offline naming.
class DeviceTravelLocator : public TravelLocator {
 public:
  explicit DeviceTravelLocator(std::shared_ptr<PositionSource> source, LocationService naming = LocationService());
  QFuture<LocationPermission> checkPermission() override;
  QFuture<bool> isLocationServiceEnabled() override;
  QFuture<std::optional<PositionFix>> lastKnown() override;
  QFuture<std::optional<GeoPoint>> current() override;
  QFuture<std::optional<DetectedLocation>> describe(GeoPoint at) override;

 private:
  std::shared_ptr<PositionSource> _source;
  LocationService _naming;
};

// Great-circle distance in kilometres (haversine on a sphere of diameter 12742 km).
double distanceKm(GeoPoint a, GeoPoint b);

// Compares a fix with the current place, home and the point where the card was dismissed:
// within 30 km of the dismissal point nothing is advised; within 30 km of home while the current
// place is 30 km or more from home, back home; 30 km or more from the current place, switch here
// (a traveller from 80 km away from home).
TravelAdvice adviseTravel(GeoPoint here, std::optional<GeoPoint> dismissed, GeoPoint home, GeoPoint saved);

// The fix where the travel card was dismissed ("travel.dismissedLat" / "travel.dismissedLng").
std::optional<GeoPoint> dismissedPoint(const PrefsStore& prefs);
// Removes the dismissal, so the travel card may speak again.
void clearTravelDismissal(PrefsStore& prefs);
// Stores the fix of a dismissal.
void storeTravelDismissal(PrefsStore& prefs, GeoPoint at);

// At most one fix every three hours, compared with the saved places; the last reading is kept in
// the preferences ("travel.lastCheckMs", "travel.lastReading") so it survives a restart.
class TravelCheck {
 public:
  TravelCheck(std::shared_ptr<TravelLocator> locator, std::shared_ptr<PrefsStore> prefs, ClockFn clock = {});

  // A new reading, or none: without a current place, within three hours of the last check, when
  // the check is not allowed, or without a fix.
  QFuture<std::optional<TravelReading>> run(const SettingsState& settings) const;
  // The stored reading when it is less than three hours old and the check is allowed.
  QFuture<std::optional<TravelReading>> restore() const;

 private:
  QFuture<bool> allowed() const;
  std::shared_ptr<TravelLocator> _locator;
  std::shared_ptr<PrefsStore> _prefs;
  ClockFn _clock;
};

// The travel locator of the process (over positionSourceProvider).
extern Provider<std::shared_ptr<TravelLocator>> travelLocatorProvider;
// The latest reading; none until a check published one.
extern Provider<std::optional<TravelReading>> travelReadingProvider;
// The advice for the latest reading against the current settings; none when nothing is advised.
// Invalidate it after changing the dismissal keys.
extern Provider<std::optional<TravelAdvice>> travelAdviceProvider;

// Runs the check (or restores the stored reading) and publishes it in travelReadingProvider. Any
// failure is logged; the cell then keeps its value.
QFuture<void> checkTravel(StateContainer& container);
