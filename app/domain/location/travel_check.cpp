/*
 * Finds out whether the device is far from the saved place and what to suggest. checkTravel waits
 * for the settings to settle, lets TravelCheck::run take a new reading unless the last check is
 * under three hours old, falls back to the reading kept in the prefs, and puts the outcome into
 * travelReadingProvider. travelAdviceProvider derives the suggestion from that reading and the
 * current settings, so advice is computed anew rather than stored. The prefs carry the state
 * between runs: the time of the last check, the last reading and the position of a dismissed
 * suggestion.
 */
#include "app/domain/location/travel_check.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"
#include "app/core/util/json_depth.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <cmath>
#include <numbers>

namespace {

// Both the shortest gap between two checks and the longest life of a saved reading. As run stamps
// the two with one moment, restore can serve a reading for as long as run declines to take a new
// one.
constexpr qint64 kCheckIntervalMs = 3LL * 60 * 60 * 1000;
constexpr qint64 kLastKnownFreshMs = 30LL * 60 * 1000;
constexpr double kNearKm = 30.0;
constexpr double kTravellerKm = 80.0;
constexpr double kEarthDiameterKm = 12742.0;
// The platform is asked to give up after 5 s; the 6 s limit around it ends the wait when the
// source does not answer at all.
constexpr std::chrono::milliseconds kFreshFixLimit{5000};
constexpr std::chrono::milliseconds kFreshFixTimeout{6000};

const QString& kLastCheckKey = stored::travelLastCheckMs.key;
const QString& kLastReadingKey = stored::travelLastReading.key;
const QString& kDismissedLatKey = stored::travelDismissedLat.key;
const QString& kDismissedLngKey = stored::travelDismissedLng.key;

double radians(double d) { return d * std::numbers::pi / 180.0; }

// Replaces a failure with `neutral`. The continuation takes the future and not its value, since
// otherwise an exception would skip it and pass on to the caller.
template <typename T>
QFuture<T> orNeutral(QFuture<T> future, T neutral) {
  return future.then(QCoreApplication::instance(), [neutral](QFuture<T> f) {
    try {
      return takeResult(f);
    } catch (...) {
      return neutral;
    }
  });
}

nlohmann::ordered_json textOrNull(const std::optional<QString>& s) {
  return s ? nlohmann::ordered_json(s->toStdString()) : nlohmann::ordered_json(nullptr);
}

// A null label stands for a reading without a place: parseReading builds a place only when the
// label is text. The place's own coordinates are not written, because reading back takes them from
// lat and lng.
std::string readingJson(const TravelReading& r, qint64 readAt) {
  const std::optional<DetectedLocation>& p = r.place;
  nlohmann::ordered_json j;
  j["lat"] = r.at.lat;
  j["lng"] = r.at.lng;
  j["label"] = p ? textOrNull(p->label) : nlohmann::ordered_json(nullptr);
  j["country"] = p ? textOrNull(p->country) : nlohmann::ordered_json(nullptr);
  j["city"] = p ? textOrNull(p->city) : nlohmann::ordered_json(nullptr);
  j["readAt"] = readAt;
  return j.dump();
}

std::optional<QString> optionalText(const nlohmann::json& j, const char* key) {
  // at() throws on an absent key, so only an explicit null means no text; a missing key makes the
  // whole reading unreadable.
  const auto& v = j.at(key);
  if (v.is_null()) return std::nullopt;
  if (!v.is_string()) throw std::runtime_error(std::string(key) + " is not a text");
  return QString::fromStdString(v.get<std::string>());
}

// The stored reading with its moment; throws on anything unreadable.
std::pair<TravelReading, qint64> parseReading(const QString& text) {
  const std::string utf8 = text.toStdString();
  if (!jsonNestingWithin(utf8)) throw std::runtime_error("nested too deeply");
  const nlohmann::json j = nlohmann::json::parse(utf8);
  if (!j.is_object()) throw std::runtime_error("not an object");
  const auto& lat = j.at("lat");
  const auto& lng = j.at("lng");
  const auto& readAt = j.at("readAt");
  if (!lat.is_number() || !lng.is_number()) throw std::runtime_error("lat or lng is not a number");
  if (!readAt.is_number_integer()) throw std::runtime_error("readAt is not an integer");
  const GeoPoint at{lat.get<double>(), lng.get<double>()};
  if (!validCoordinates(at.lat, at.lng)) throw std::runtime_error("coordinates out of range");
  TravelReading reading{.at = at, .place = std::nullopt};
  const std::optional<QString> label = optionalText(j, "label");
  const std::optional<QString> country = optionalText(j, "country");
  const std::optional<QString> city = optionalText(j, "city");
  if (label)
    reading.place = DetectedLocation{.lat = at.lat, .lng = at.lng, .country = country, .label = *label, .city = city};
  // Non-negative integers are parsed as unsigned. Clamping to INT64_MAX keeps a huge value from
  // turning negative in the cast; restore then sees a moment in the future and drops the reading.
  const qint64 moment = readAt.is_number_unsigned()
                            ? qint64(std::min<std::uint64_t>(readAt.get<std::uint64_t>(), INT64_MAX))
                            : readAt.get<qint64>();
  return {reading, moment};
}

}  // namespace

// --- rules -----------------------------------------------------------------------------------

double distanceKm(GeoPoint a, GeoPoint b) {
  // Haversine formula: one degree of latitude gives h = sin²(0.5°) and so 12742 × 0.00873, about
  // 111 km. Longitudes on either side of 180° need no special case, as the squared sine of 179.5°
  // equals that of 0.5°.
  const double sLat = std::sin(radians(b.lat - a.lat) / 2);
  const double sLng = std::sin(radians(b.lng - a.lng) / 2);
  const double h = sLat * sLat + std::cos(radians(a.lat)) * std::cos(radians(b.lat)) * sLng * sLng;
  // Rounding can push the root slightly above 1 for opposite points, where asin would return NaN.
  return kEarthDiameterKm * std::asin(std::min(1.0, std::sqrt(h)));
}

// The order of the branches decides: a dismissal within 30 km silences everything, and returning
// home wins over switching. With the saved place 500 km from home and the device 5 km from home,
// the answer is backHome although dSaved is also above 30.
TravelAdvice adviseTravel(GeoPoint here, std::optional<GeoPoint> dismissed, GeoPoint home, GeoPoint saved) {
  const double dSaved = distanceKm(here, saved);
  const double dHome = distanceKm(here, home);
  TravelSuggestion suggestion = TravelSuggestion::none;
  if (dismissed && distanceKm(here, *dismissed) < kNearKm) {
    suggestion = TravelSuggestion::none;
  } else if (dHome <= kNearKm && distanceKm(saved, home) >= kNearKm) {
    suggestion = TravelSuggestion::backHome;
  } else if (dSaved >= kNearKm) {
    suggestion = TravelSuggestion::switchHere;
  }
  // With home and saved place equal, 50 km away gives switchHere without `traveller`, while 100 km
  // away sets it.
  return {.suggestion = suggestion,
          .kmFromSaved = dSaved,
          .traveller = suggestion == TravelSuggestion::switchHere && dHome >= kTravellerKm};
}

std::optional<GeoPoint> dismissedPoint(const PrefsStore& prefs) {
  const auto lat = prefs.getDouble(kDismissedLatKey);
  const auto lng = prefs.getDouble(kDismissedLngKey);
  if (!lat || !lng) return std::nullopt;
  return GeoPoint{*lat, *lng};
}

void clearTravelDismissal(PrefsStore& prefs) {
  if (!prefs.contains(kDismissedLatKey) && !prefs.contains(kDismissedLngKey)) return;
  prefs.update([&] {
    StoredValue(prefs, stored::travelDismissedLat).clear();
    StoredValue(prefs, stored::travelDismissedLng).clear();
  });
}

void storeTravelDismissal(PrefsStore& prefs, GeoPoint at) {
  prefs.update([&] {
    StoredValue(prefs, stored::travelDismissedLat).set(at.lat);
    StoredValue(prefs, stored::travelDismissedLng).set(at.lng);
  });
}

// --- the device locator ----------------------------------------------------------------------

DeviceTravelLocator::DeviceTravelLocator(std::shared_ptr<PositionSource> source, LocationService naming)
    : _source(std::move(source)), _naming(std::move(naming)) {}

QFuture<LocationPermission> DeviceTravelLocator::checkPermission() {
  // Without a source the answer is denied, which makes allowed() false and ends a check before a
  // position is asked for.
  if (!_source) return QtFuture::makeReadyFuture(LocationPermission::denied);
  return orNeutral(_source->checkPermission(), LocationPermission::denied);
}

QFuture<bool> DeviceTravelLocator::isLocationServiceEnabled() {
  if (!_source) return QtFuture::makeReadyFuture(false);
  return orNeutral(_source->isServiceEnabled(), false);
}

QFuture<std::optional<PositionFix>> DeviceTravelLocator::lastKnown() {
  if (!_source) return QtFuture::makeReadyFuture(std::optional<PositionFix>());
  return orNeutral(_source->lastKnown(), std::optional<PositionFix>());
}

QFuture<std::optional<GeoPoint>> DeviceTravelLocator::current() {
  if (!_source) return QtFuture::makeReadyFuture(std::optional<GeoPoint>());
  QFuture<GeoPoint> fix = withTimeLimit(_source->current(PositionAccuracy::low, kFreshFixLimit), kFreshFixTimeout,
                                        QCoreApplication::instance(), std::runtime_error("time limit reached"));
  return fix.then(QCoreApplication::instance(), [](QFuture<GeoPoint> f) {
    try {
      return std::optional<GeoPoint>(takeResult(f));
    } catch (...) {
      return std::optional<GeoPoint>();
    }
  });
}

QFuture<std::optional<DetectedLocation>> DeviceTravelLocator::describe(GeoPoint at) {
  return orNeutral(_naming.describe(at.lat, at.lng).then([](const DetectedLocation& d) {
    return std::optional<DetectedLocation>(d);
  }),
                   std::optional<DetectedLocation>());
}

// --- the check -------------------------------------------------------------------------------

TravelCheck::TravelCheck(std::shared_ptr<TravelLocator> locator, std::shared_ptr<PrefsStore> prefs, ClockFn clock)
    : _locator(std::move(locator)), _prefs(std::move(prefs)), _clock(std::move(clock)) {
  if (!_clock) _clock = [] { return QDateTime::currentDateTime(); };
}

// Looks at the permission but never requests it. The service is asked about only once permission
// is there, and an exception from either query ends as false. The continuations hold the locator
// themselves, so this object may be gone by then.
QFuture<bool> TravelCheck::allowed() const {
  const std::shared_ptr<TravelLocator> locator = _locator;
  return locator->checkPermission()
      .then(QCoreApplication::instance(),
            [locator](LocationPermission p) {
              if (p != LocationPermission::whileInUse && p != LocationPermission::always)
                return QtFuture::makeReadyFuture(false);
              return locator->isLocationServiceEnabled();
            })
      .unwrap()
      .then(QCoreApplication::instance(), [](QFuture<bool> f) {
        try {
          return takeResult(f);
        } catch (...) {
          diag(lcTravel(), "permission check failed", describeCurrentException());
          return false;
        }
      });
}

// An empty result means no saved place, a check too recent, no permission or service, or no fix;
// checkTravel then turns to restore. The continuations capture copies and shared pointers, not
// `this`, so the TravelCheck may be destroyed while they are pending.
QFuture<std::optional<TravelReading>> TravelCheck::run(const SettingsState& settings) const {
  using Result = std::optional<TravelReading>;
  if (!settings.locationLat || !settings.locationLng) return QtFuture::makeReadyFuture(Result());
  const QDateTime now = readClock(_clock);
  const qint64 nowMs = now.toMSecsSinceEpoch();
  if (const auto last = _prefs->getInt(kLastCheckKey)) {
    const qint64 age = nowMs - *last;
    // A stamp in the future, as after the clock was set back, gives a negative age and does not
    // block the check. After a check at 10:00, 12:59 is refused and 13:00 goes ahead.
    if (age >= 0 && age < kCheckIntervalMs) return QtFuture::makeReadyFuture(Result());
  }
  const GeoPoint saved{*settings.locationLat, *settings.locationLng};
  // Without a home place, home equals the saved place; their distance is 0 and backHome cannot be
  // chosen.
  const GeoPoint home = settings.homeLat && settings.homeLng ? GeoPoint{*settings.homeLat, *settings.homeLng} : saved;
  const std::shared_ptr<TravelLocator> locator = _locator;
  const std::shared_ptr<PrefsStore> prefs = _prefs;
  QObject* ctx = QCoreApplication::instance();
  return allowed()
      .then(ctx,
            [locator, prefs, now, nowMs](bool ok) {
              if (!ok) return QtFuture::makeReadyFuture(std::optional<GeoPoint>());
              // Stamped after permission is confirmed and before a fix is sought: a refused run
              // can be repeated at once, while a run that finds no fix still uses up the three
              // hours.
              StoredValue(*prefs, stored::travelLastCheckMs).set(nowMs);
              return locator->lastKnown()
                  .then(QCoreApplication::instance(),
                        [locator, now](const std::optional<PositionFix>& last) {
                          // msecsTo returns 0 for an invalid time, so without isValid such a fix
                          // would pass as brand new. The absolute value also refuses a fix stamped
                          // more than 30 minutes ahead of the clock.
                          if (last && last->time.isValid() && std::abs(last->time.msecsTo(now)) <= kLastKnownFreshMs)
                            return QtFuture::makeReadyFuture(std::optional<GeoPoint>(last->at));
                          return locator->current();
                        })
                  .unwrap();
            })
      .unwrap()
      .then(ctx,
            [locator, prefs, saved, home, nowMs](const std::optional<GeoPoint>& fix) {
              if (!fix) return QtFuture::makeReadyFuture(Result());
              std::optional<GeoPoint> dismissed = dismissedPoint(*prefs);
              // A dismissal holds only while the device stays within 30 km of it. A fix farther
              // away removes it, so a later return to the same area can bring a suggestion again.
              if (dismissed && distanceKm(*fix, *dismissed) >= kNearKm) {
                clearTravelDismissal(*prefs);
                dismissed.reset();
              }
              // Used here only to decide whether a name is needed: switchHere is the one
              // suggestion that gets a look-up.
              const TravelAdvice advice = adviseTravel(*fix, dismissed, home, saved);
              QFuture<std::optional<DetectedLocation>> place =
                  advice.suggestion == TravelSuggestion::switchHere
                      ? locator->describe(*fix)
                      : QtFuture::makeReadyFuture(std::optional<DetectedLocation>());
              return place.then(QCoreApplication::instance(), [prefs, fix,
                                                               nowMs](QFuture<std::optional<DetectedLocation>> f) {
                std::optional<DetectedLocation> named;
                try {
                  named = takeResult(f);
                } catch (...) {
                  named.reset();
                }
                const TravelReading reading{.at = *fix, .place = named};
                StoredValue(*prefs, stored::travelLastReading).set(QString::fromStdString(readingJson(reading, nowMs)));
                return Result(reading);
              });
            })
      .unwrap();
}

QFuture<std::optional<TravelReading>> TravelCheck::restore() const {
  using Result = std::optional<TravelReading>;
  const std::optional<QString> stored = _prefs->getString(kLastReadingKey);
  if (!stored) return QtFuture::makeReadyFuture(Result());
  TravelReading reading;
  qint64 readAt = 0;
  try {
    std::tie(reading, readAt) = parseReading(*stored);
  } catch (const std::exception& e) {
    diag(lcTravel(), "saved reading unreadable", e);
    return QtFuture::makeReadyFuture(Result());
  }
  const qint64 age = readClock(_clock).toMSecsSinceEpoch() - readAt;
  // Unlike in run, a moment in the future counts against the reading here: it is dropped, not
  // treated as due.
  if (age < 0 || age >= kCheckIntervalMs) return QtFuture::makeReadyFuture(Result());
  // Permission is checked again, so a saved position is not handed out after access has been
  // withdrawn.
  return allowed().then(QCoreApplication::instance(), [reading](bool ok) { return ok ? Result(reading) : Result(); });
}

// --- cells -----------------------------------------------------------------------------------

Provider<std::shared_ptr<TravelLocator>> travelLocatorProvider(
    "travelLocator", [](Ref<std::shared_ptr<TravelLocator>>& ref) -> std::shared_ptr<TravelLocator> {
      return std::make_shared<DeviceTravelLocator>(ref.watch(positionSourceProvider));
    });

Provider<std::optional<TravelReading>> travelReadingProvider("travelReading", [](Ref<std::optional<TravelReading>>&) {
  return std::optional<TravelReading>();
});

Provider<std::optional<TravelAdvice>> travelAdviceProvider(
    "travelAdvice", [](Ref<std::optional<TravelAdvice>>& ref) -> std::optional<TravelAdvice> {
      const std::optional<TravelReading>& reading = ref.watch(travelReadingProvider);
      const auto& controller = ref.watch(settingsControllerProvider);
      const SettingsStatePtr& s = ref.watch(settingsStateProvider);
      // checkTravel goes on after a failed settings load too, so a reading may be present while
      // the settings are not loaded; no advice is given then.
      if (!reading || !controller || !controller->isLoaded() || !s->locationLat || !s->locationLng) return std::nullopt;
      const GeoPoint saved{*s->locationLat, *s->locationLng};
      const GeoPoint home = s->homeLat && s->homeLng ? GeoPoint{*s->homeLat, *s->homeLng} : saved;
      const auto& prefs = ref.watch(sharedPrefsProvider);
      const std::optional<GeoPoint> dismissed = prefs ? dismissedPoint(*prefs) : std::nullopt;
      const TravelAdvice advice = adviseTravel(reading->at, dismissed, home, saved);
      if (advice.suggestion == TravelSuggestion::none) return std::nullopt;
      return advice;
    });

namespace {

// A future that finishes once the settings are no longer loading (loaded, or failed: a failed load
// ends with a state change and no "loaded").
QFuture<void> settingsSettled(const std::shared_ptr<SettingsController>& controller) {
  if (controller->status() != SettingsController::Status::loading) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  // The slot has to disconnect itself, but its connection exists only after connect returns; the
  // shared holder lets it read the handle later. Disconnecting keeps finish from being called
  // again on the next change.
  auto connection = std::make_shared<QMetaObject::Connection>();
  SettingsController* c = controller.get();
  *connection = QObject::connect(c, &SettingsController::stateChanged, c, [promise, connection, c] {
    if (c->status() == SettingsController::Status::loading) return;
    QObject::disconnect(*connection);
    promise->finish();
  });
  return promise->future();
}

}  // namespace

// An empty outcome is stored as well, so it replaces an earlier reading and the advice built on it
// disappears. The container is also the context object of the steps chained here, so those still
// pending do not run once it is destroyed.
QFuture<void> checkTravel(StateContainer& container) {
  StateContainer* c = &container;
  return endChain(startChain()
                      .then(c, [c] { return settingsSettled(c->read(settingsControllerProvider)); })
                      .unwrap()
                      .then(c,
                            [c] {
                              const TravelCheck check(c->read(travelLocatorProvider), c->read(sharedPrefsProvider),
                                                      c->read(clockProvider));
                              const SettingsStatePtr settings = c->read(settingsControllerProvider)->state();
                              return check.run(*settings)
                                  .then(c,
                                        [check](const std::optional<TravelReading>& r) {
                                          return r ? QtFuture::makeReadyFuture(r) : check.restore();
                                        })
                                  .unwrap();
                            })
                      .unwrap()
                      .then(c, [c](const std::optional<TravelReading>& r) { c->set(travelReadingProvider, r); }),
                  c, lcTravel(), "check failed");
}
