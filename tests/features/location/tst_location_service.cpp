/*
 * Exercises location detection from the position request to the saved, named place. Detection
 * checks the service, then the permission, then takes a last-known fix or else a fresh one, and
 * names the point from a gazetteer. A fake position source logs its calls, so the tests can
 * compare which steps ran and in what order, while a two-city gazetteer keeps the names
 * predictable. Later tests add the settings: naming works from a snapshot of the state and writes
 * back through the controller, and the save test runs through the provider container. One test
 * uses the machine's real source and can only bound the outcome.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/domain/location/location_service.h"
#include "app/domain/location/travel_check.h"
#include "app/l10n/app_localizations.h"
#include "positioning/qt_position_source.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_position_source.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A gazetteer with Jakarta and Bandung; everything else is far from any place.
OfflinePlaces::Ptr gazetteer() {
  // Country lines come before the "--" line and place lines after it, as latitude, longitude,
  // country code and name parted by tabs. The code ID ties both sections together, which is what
  // makes a label such as "Jakarta, Indonesia" possible.
  return std::make_shared<const OfflinePlaces>(
      OfflinePlaces::parse("ID\tIndonesia\n--\n-6.2146\t106.8451\tID\tJakarta\n-6.9039\t107.6186\tID\tBandung\n"));
}

// Counts how often the gazetteer is asked for, so a test can prove that one look-up served two
// places. The loader holds a pointer to this object, so it has to stay in place and outlive the
// services built from it.
struct Counted {
  int lookups = 0;
  LocationService::PlacesLoader loader() {
    return [this] {
      ++lookups;
      return QtFuture::makeReadyFuture(gazetteer());
    };
  }
};

// Turns an outcome into text, so one comparison covers success as well as each error kind.
// Exceptions of other types are not caught here and reach the test.
QString detectError(QFuture<DetectedLocation> f) {
  try {
    awaitResult(f);
  } catch (const LocationDetectException& e) {
    return errorName(e.error);
  }
  return QStringLiteral("no error");
}

}  // namespace

class TestLocationService : public QObject {
  Q_OBJECT

 private slots:
  void lastKnownOfAnyAgeIsUsed() {
    auto source = std::make_shared<FakePositionSource>();
    // A fix from 2019, about 1.7 km from the gazetteer's Jakarta, is old enough to show that age
    // plays no part.
    source->last = PositionFix{.at = {-6.2, 106.85}, .time = QDateTime(QDate(2019, 1, 1), QTime(0, 0))};
    Counted places;
    const DetectedLocation d = awaitResult(LocationService(source, places.loader()).detect());
    QCOMPARE(d.label, QStringLiteral("Jakarta, Indonesia"));
    QCOMPARE(d.city, std::optional<QString>(QStringLiteral("Jakarta")));
    // The log ends at "last": with a last-known fix in hand no fresh one is asked for.
    QCOMPARE(source->calls, (QStringList{"service", "check", "last"}));
  }

  void permissionPaths() {
    // Denied, then granted on the request: detection goes on to a fresh fix.
    auto source = std::make_shared<FakePositionSource>();
    source->permission = LocationPermission::denied;
    source->fresh = GeoPoint{-6.9, 107.6};
    Counted places;
    QCOMPARE(awaitResult(LocationService(source, places.loader()).detect()).label,
             QStringLiteral("Bandung, Indonesia"));
    // No last-known fix is set, so "last" yields nothing and the fresh request follows. Its entry
    // carries the accuracy and the limit of 15000 ms that the service uses by default.
    QCOMPARE(source->calls, (QStringList{"service", "check", "request", "last", "current medium 15000"}));

    // Denied again on the request.
    source = std::make_shared<FakePositionSource>();
    source->permission = LocationPermission::denied;
    source->afterRequest = LocationPermission::denied;
    QCOMPARE(detectError(LocationService(source, places.loader()).detect()), QStringLiteral("denied"));

    // Denied for ever: no request is made.
    source = std::make_shared<FakePositionSource>();
    source->permission = LocationPermission::deniedForever;
    QCOMPARE(detectError(LocationService(source, places.loader()).detect()), QStringLiteral("deniedForever"));
    // A "request" entry here would mean the user was asked although the refusal is final.
    QCOMPARE(source->calls, (QStringList{"service", "check"}));

    // Service off; and no platform source at all.
    source = std::make_shared<FakePositionSource>();
    source->serviceOn = false;
    QCOMPARE(detectError(LocationService(source, places.loader()).detect()), QStringLiteral("serviceDisabled"));
    // With the service off the permission is not even checked.
    QCOMPARE(source->calls, QStringList{"service"});
    // A null source is accepted and reported like a service that is off, so callers need no check
    // of their own.
    QCOMPARE(detectError(LocationService(nullptr, places.loader()).detect()), QStringLiteral("serviceDisabled"));
  }

  void freshFixFailures() {
    Counted places;
    // A fix that never comes ends with a time-out at the overall limit.
    auto source = std::make_shared<FakePositionSource>();
    // The expected warning has to be announced before the code runs; QtTest also fails the test if
    // the message never comes, so the log text is checked too.
    QTest::ignoreMessage(QtWarningMsg, "[loc] getCurrentPosition failed: time limit reached");
    // Neither a last-known nor a fresh fix is set, so the fake stays silent. The overall limit of
    // 50 ms is far below the 15000 ms for the fix, so it is the one that ends the wait.
    QCOMPARE(detectError(LocationService(source, places.loader(),
                                         {.fixTimeLimit = std::chrono::milliseconds(15000),
                                          .overall = std::chrono::milliseconds(50)})
                             .detect()),
             QStringLiteral("timeout"));
    // A failed request is a time-out too; a failing last-known request is only logged.
    source = std::make_shared<FakePositionSource>();
    source->lastKnownFails = true;
    source->freshFails = true;
    QTest::ignoreMessage(QtWarningMsg, "[loc] last-known failed: last-known broke");
    QTest::ignoreMessage(QtWarningMsg, "[loc] getCurrentPosition failed: no fix");
    QCOMPARE(detectError(LocationService(source, places.loader()).detect()), QStringLiteral("timeout"));
    // The fresh request was still made, so a broken last-known request does not stop detection.
    QCOMPARE(source->calls.last(), QStringLiteral("current medium 15000"));
  }

  // Over this machine's real position source: whatever it has (no back end, no GeoClue on the
  // bus, a refusal), detection ends with one of its error kinds or a place, never a hang.
  void realSourceEndsDetection() {
    Counted places;
    auto source = std::make_shared<QtPositionSource>();
    QElapsedTimer timer;
    timer.start();
    // The service is a temporary that is gone after this statement, so the running detection can't
    // depend on it.
    auto detection = LocationService(source, places.loader()).detect();
    // This bounded wait comes first, so that detectError reads a finished future; 25000 ms leaves
    // room beyond the 15000 ms fix limit.
    QVERIFY(awaitFuture(detection, 25000));
    const QString outcome = detectError(detection);
    QVERIFY2(QStringList({"serviceDisabled", "denied", "timeout", "no error"}).contains(outcome), qPrintable(outcome));
    QVERIFY(timer.elapsed() < 25000);
  }

  void messagesAndTextForms() {
    const AppLocalizations en(u"en");
    QCOMPARE(locationErrorMessage(en, LocationDetectError::deniedForever), en.permissionDenied());
    QCOMPARE(locationErrorMessage(en, LocationDetectError::timeout),
             QString::fromUtf8("Location lookup timed out — try again, or search for your city."));
    QCOMPARE(locationErrorMessage(en, LocationDetectError::unsupported), en.locationUnsupported());
    QCOMPARE(QString::fromUtf8(LocationDetectException(LocationDetectError::notFound).what()),
             QStringLiteral("LocationDetectException(notFound)"));
    QCOMPARE((GeoPoint{-6.2, 106.8166}).toString(), QStringLiteral("GeoPoint(-6.2, 106.8166)"));
    // A label that goes on after "Current location" still counts as unnamed, as the ones with
    // coordinates do. An absent label does not: there is nothing to replace.
    QVERIFY(isUnnamedLabel(QStringLiteral("Current location")));
    QVERIFY(isUnnamedLabel(QStringLiteral("Current location (old)")));
    QVERIFY(!isUnnamedLabel(std::nullopt));
    QVERIFY(!isUnnamedLabel(QStringLiteral("Jakarta")));
  }

  void namingSavedPlaces() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    auto controller = std::make_shared<SettingsController>(std::make_shared<SettingsRepository>(prefs));
    controller->load();
    QVERIFY(controller->isLoaded());
    // Both places at the same unnamed spot: one look-up names both.
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      // Sets the current and the home place to the same coordinates, which is what lets a single
      // look-up serve both.
      return s.withDetectedLocation(std::nullopt, QStringLiteral("Current location · -6.21, 106.85"), -6.21, 106.85);
    })));
    Counted places;
    // Naming needs the gazetteer but no position, so the service gets a null source here.
    awaitResult(nameSavedCoordinates(controller, controller->state(), LocationService(nullptr, places.loader())));
    QCOMPARE(places.lookups, 1);
    QCOMPARE(controller->state()->locationLabel, std::optional<QString>(QStringLiteral("Jakarta, Indonesia")));
    QCOMPARE(controller->state()->homeLabel, std::optional<QString>(QStringLiteral("Jakarta, Indonesia")));
    QCOMPARE(controller->state()->locCountry, std::optional<QString>(QStringLiteral("ID")));

    // Home elsewhere and unnamed, current named: only home is looked up; a country set stays.
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      // Home moves next to Bandung while the current place keeps its Jakarta label, so the count
      // rises from 1 to 2. The codes SG and XX disagree with the gazetteer on purpose: an
      // overwrite with ID would show.
      return s.copyWith({.locCountry = QStringLiteral("SG"),
                         .homeLat = -6.9,
                         .homeLng = 107.6,
                         .homeLabel = QStringLiteral("Current location"),
                         .homeCountry = QStringLiteral("XX")});
    })));
    awaitResult(nameSavedCoordinates(controller, controller->state(), LocationService(nullptr, places.loader())));
    QCOMPARE(places.lookups, 2);
    QCOMPARE(controller->state()->homeLabel, std::optional<QString>(QStringLiteral("Bandung, Indonesia")));
    QCOMPARE(controller->state()->homeCountry, std::optional<QString>(QStringLiteral("XX")));
    QCOMPARE(controller->state()->locCountry, std::optional<QString>(QStringLiteral("SG")));

    // Far from any place: the label stays unnamed (tried again next time); a label changed while
    // the look-up ran is kept.
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      // The point 0, 0 is more than 11,000 km from both cities, so the look-up gives the same
      // coordinate label again.
      return s.withDetectedLocation(std::nullopt, QStringLiteral("Current location · 0.00, 0.00"), 0, 0);
    })));
    const SettingsStatePtr read = controller->state();
    auto naming = nameSavedCoordinates(controller, read, LocationService(nullptr, places.loader()));
    awaitResult(naming);
    QCOMPARE(controller->state()->locationLabel,
             std::optional<QString>(QStringLiteral("Current location · 0.00, 0.00")));

    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(std::nullopt, QStringLiteral("Current location"), -6.21, 106.85);
    })));
    // This snapshot is taken before the rename and handed to the naming below, which stands in for
    // an edit made during the look-up. Both labels are unnamed in it, but only home is still
    // unnamed in the live state, so home becomes Jakarta and "My office" stays: the comparison is
    // made for each place by itself.
    const SettingsStatePtr before = controller->state();
    QVERIFY(awaitResult(controller->mutate(
        [](const SettingsState& s) { return s.copyWith({.locationLabel = QStringLiteral("My office")}); })));
    awaitResult(nameSavedCoordinates(controller, before, LocationService(nullptr, places.loader())));
    QCOMPARE(controller->state()->locationLabel, std::optional<QString>(QStringLiteral("My office")));
    QCOMPARE(controller->state()->homeLabel, std::optional<QString>(QStringLiteral("Jakarta, Indonesia")));
  }

  void detectAndSaveStoresBothPlacesAndClearsTheDismissal() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path());
    auto source = std::make_shared<FakePositionSource>();
    // No place of the shipped gazetteer is in reach of this point, so the expected label is made
    // of coordinates and does not hang on the data.
    source->last = PositionFix{.at = {-30.0, -130.0}, .time = QDateTime::currentDateTime()};
    // The lambda shares the fake with the test, so later changes to its permission and fixes reach
    // the detection run by the container.
    c.overrideProvider(
        positionSourceProvider,
        [source](Ref<std::shared_ptr<PositionSource>>&) -> std::shared_ptr<PositionSource> { return source; });
    const auto prefs = c.read(sharedPrefsProvider);
    // The dismissed point is far from the detected one, so its removal comes from the save and not
    // from a match of coordinates.
    storeTravelDismissal(*prefs, {1, 2});
    QObject view;
    const LocationSaveOutcome saved = awaitResult(detectAndSaveLocation(&view, c));
    QVERIFY(saved.saved);
    QCOMPARE(saved.message, QStringLiteral("✓ Current location · -30.00, -130.00"));
    const SettingsStatePtr s = c.read(settingsStateProvider);
    QCOMPARE(s->locationLat, std::optional<double>(-30.0));
    QCOMPARE(s->homeLng, std::optional<double>(-130.0));
    QCOMPARE(s->homeLabel, s->locationLabel);
    QVERIFY(!dismissedPoint(*prefs));

    // A refusal changes nothing and keeps the dismissal.
    storeTravelDismissal(*prefs, {1, 2});
    source->permission = LocationPermission::deniedForever;
    const LocationSaveOutcome refused = awaitResult(detectAndSaveLocation(&view, c));
    QVERIFY(!refused.saved);
    QCOMPARE(refused.message, AppLocalizations(u"en").permissionDenied());
    QVERIFY(dismissedPoint(*prefs));

    // The view closes while detection runs: nothing is saved.
    source->permission = LocationPermission::whileInUse;
    // Without a last-known fix detection has to wait for the fresh one, and the 10 ms delay keeps
    // it running while the view is destroyed.
    source->last.reset();
    source->fresh = GeoPoint{10.0, 10.0};
    source->freshDelayMs = 10;
    auto gone = std::make_unique<QObject>();
    auto pending = detectAndSaveLocation(gone.get(), c);
    gone.reset();
    QVERIFY(awaitFuture(pending));
    // The future ends as cancelled and carries no outcome, so a caller must check for that before
    // reading a result.
    QVERIFY(pending.isCanceled());
    QCOMPARE(source->calls.last(), QStringLiteral("current medium 15000"));
    // Still the latitude of the first save; 10.0 would mean the late fix was stored.
    QCOMPARE(c.read(settingsStateProvider)->locationLat, std::optional<double>(-30.0));
  }
};

// Runs with a core application: an event loop for the futures, but no display needed.
QTEST_GUILESS_MAIN(TestLocationService)
#include "tst_location_service.moc"
