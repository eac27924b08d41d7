/*
 * Checks when a travel check runs, what it stores and what advice follows from a position. The
 * pure functions for distance and advice are tested first; then TravelCheck runs against a fake
 * locator, a prefs file in a temporary folder and a clock the test moves by hand. A run asks for a
 * position, names it if a switch is advised, and keeps the moment and the reading in the prefs,
 * from which restore() can bring the reading back. The last test joins these parts through the
 * providers, where advice is derived from the reading, the settings and the stored dismissal.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/location/travel_check.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

#include <numbers>

// addColumn() and QFETCH need the type known to the meta-type system, and the macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(GeoPoint)

namespace {

// kBandung is about 119 km from kJakarta, far enough to be a switch and to count as travelling.
const GeoPoint kJakarta{-6.2, 106.8166};
const GeoPoint kBandung{-6.9175, 107.6191};

// The point `km` north of `p` (one degree of latitude is 6371 π / 180 km on this sphere).
GeoPoint north(GeoPoint p, double km) { return {p.lat + km / (6371.0 * std::numbers::pi / 180.0), p.lng}; }

// Answers with futures that are already finished and takes its answers from public fields, which a
// test may change between two runs. As it stands, permission and service are granted, there is no
// position, and a place can be named.
class FakeTravelLocator : public TravelLocator {
 public:
  LocationPermission permission = LocationPermission::always;
  bool serviceOn = true;
  std::optional<PositionFix> last;
  std::optional<GeoPoint> fresh;
  std::optional<DetectedLocation> named = DetectedLocation{.label = "Named"};
  // Holds the position and naming requests in the order they came. Permission and service queries
  // are not recorded, so an empty list means that no position was asked for, not that the locator
  // was untouched.
  QStringList calls;

  QFuture<LocationPermission> checkPermission() override { return QtFuture::makeReadyFuture(permission); }
  QFuture<bool> isLocationServiceEnabled() override { return QtFuture::makeReadyFuture(serviceOn); }
  QFuture<std::optional<PositionFix>> lastKnown() override {
    calls << "last";
    return QtFuture::makeReadyFuture(last);
  }
  QFuture<std::optional<GeoPoint>> current() override {
    calls << "current";
    return QtFuture::makeReadyFuture(fresh);
  }
  // The prepared place is copied and given the coordinates asked for, so tests can leave them out
  // of named. An empty named passes through as a place that could not be described.
  QFuture<std::optional<DetectedLocation>> describe(GeoPoint at) override {
    calls << "describe";
    auto d = named;
    if (d) {
      d->lat = at.lat;
      d->lng = at.lng;
    }
    return QtFuture::makeReadyFuture(d);
  }
};

SettingsState placed(GeoPoint current, std::optional<GeoPoint> home = std::nullopt) {
  SettingsState s = SettingsState().copyWith({.locationLat = current.lat, .locationLng = current.lng});
  if (home) s = s.copyWith({.homeLat = home->lat, .homeLng = home->lng});
  return s;
}

}  // namespace

class TestTravelCheck : public QObject {
  Q_OBJECT

  QDateTime _now = QDateTime(QDate(2026, 6, 10), QTime(12, 0));
  // The lambda reads _now at each call, so moving _now also moves the time for a TravelCheck that
  // was built earlier. It captures this and must not outlive the test object.
  ClockFn clock() {
    return [this] { return _now; };
  }

 private slots:
  // The rows bracket the limits from both sides: a switch is advised somewhere between 25 and 31
  // km from the saved place, and travelling starts between 79 and 85 km from home. The suggestion
  // is passed as an int, so the enum needs no meta-type declaration.
  void advice_data() {
    QTest::addColumn<GeoPoint>("here");
    QTest::addColumn<GeoPoint>("home");
    QTest::addColumn<GeoPoint>("saved");
    QTest::addColumn<int>("suggestion");
    QTest::addColumn<bool>("traveller");
    const int none = int(TravelSuggestion::none);
    const int switchHere = int(TravelSuggestion::switchHere);
    const int backHome = int(TravelSuggestion::backHome);
    QTest::newRow("25 km from the saved place") << north(kJakarta, 25) << kJakarta << kJakarta << none << false;
    QTest::newRow("31 km, home is the saved place")
        << north(kJakarta, 31) << kJakarta << kJakarta << switchHere << false;
    QTest::newRow("85 km from home") << north(kJakarta, 85) << kJakarta << kJakarta << switchHere << true;
    QTest::newRow("79 km from home") << north(kJakarta, 79) << kJakarta << kJakarta << switchHere << false;
    QTest::newRow("back near home, times still elsewhere")
        << north(kJakarta, 10) << kJakarta << kBandung << backHome << false;
    // The times are set for a point 20 km north of home and the fix is at 10 km, so the saved
    // place is just 10 km away and a return home would change little.
    QTest::newRow("near home, times near home")
        << north(kJakarta, 10) << kJakarta << north(kJakarta, 20) << none << false;
  }
  void advice() {
    QFETCH(GeoPoint, here);
    QFETCH(GeoPoint, home);
    QFETCH(GeoPoint, saved);
    QFETCH(int, suggestion);
    QFETCH(bool, traveller);
    const TravelAdvice a = adviseTravel(here, std::nullopt, home, saved);
    QCOMPARE(int(a.suggestion), suggestion);
    QCOMPARE(a.traveller, traveller);
    // The distance is measured to the saved place, not to home, and is filled in even when nothing
    // is suggested.
    QVERIFY(std::abs(a.kmFromSaved - distanceKm(here, saved)) < 1e-9);
  }

  void distances() {
    QVERIFY(std::abs(distanceKm(kJakarta, kBandung) - 119.3) < 1.0);
    // Also confirms that north() and distanceKm() use the same sphere, on which the kilometre
    // figures of the other tests rest.
    QVERIFY(std::abs(distanceKm(kJakarta, north(kJakarta, 31)) - 31) < 1e-6);
    QCOMPARE(distanceKm(kJakarta, kJakarta), 0.0);
    // Antipodes: the asin argument is clamped to 1.
    QVERIFY(std::abs(distanceKm({0, 0}, {0, 180}) - 12742 * std::numbers::pi / 2) < 1e-6);
  }

  void dismissalAndItsDistance() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    const GeoPoint dismissedAt = north(kJakarta, 100);
    storeTravelDismissal(*prefs, dismissedAt);
    // Compared exactly, so the coordinates must survive the prefs without losing digits.
    QCOMPARE(dismissedPoint(*prefs), std::optional<GeoPoint>(dismissedAt));
    // 20 km from the dismissal: nothing.
    QCOMPARE(adviseTravel(north(kJakarta, 120), dismissedAt, kJakarta, kJakarta).suggestion, TravelSuggestion::none);

    // A check 30 km from it removes the dismissal and advises again.
    auto locator = std::make_shared<FakeTravelLocator>();
    // The extra metre keeps the distance from the dismissal, 130.001 - 100 km, above 30 km despite
    // rounding. No last known fix is set, so the run has to use this one.
    locator->fresh = north(kJakarta, 130.001);
    const TravelCheck check(locator, prefs, clock());
    const auto reading = awaitResult(check.run(placed(kJakarta)));
    QVERIFY(reading);
    QVERIFY(!dismissedPoint(*prefs));
    QCOMPARE(reading->place->label, QStringLiteral("Named"));
    clearTravelDismissal(*prefs);  // nothing to remove: no write, no failure
  }

  // Steps one clock through the limits of a check; each part relies on the prefs and the time left
  // by the part before it.
  void checkIntervalAndRestore() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    auto locator = std::make_shared<FakeTravelLocator>();
    locator->last = PositionFix{.at = north(kJakarta, 50), .time = _now.addSecs(-29 * 60)};
    const TravelCheck check(locator, prefs, clock());
    const auto first = awaitResult(check.run(placed(kJakarta)));
    QVERIFY(first);
    QCOMPARE(locator->calls, (QStringList{"last", "describe"}));  // a 29-minute-old fix is fresh enough
    QCOMPARE(prefs->getInt("travel.lastCheckMs"), std::optional<qint64>(_now.toMSecsSinceEpoch()));
    // Fixes the stored form: key order, null for absent values, and the shortest digits that give
    // the same number back. readAt is the moment of the check, not that of the fix, which is 29
    // minutes older.
    QCOMPARE(prefs->getString("travel.lastReading"),
             std::optional<QString>(
                 QStringLiteral(R"({"lat":)") + QString::number(first->at.lat, 'g', QLocale::FloatingPointShortest) +
                 QStringLiteral(R"(,"lng":106.8166,"label":"Named","country":null,"city":null,"readAt":)") +
                 QString::number(_now.toMSecsSinceEpoch()) + u'}'));

    // 2 h 59 min later: no new fix, the stored reading is restored.
    _now = _now.addSecs(2 * 3600 + 59 * 60);
    locator->calls.clear();
    // Within the interval run() gives no reading and asks the locator for no position; getting the
    // earlier reading is left to restore().
    QVERIFY(!awaitResult(check.run(placed(kJakarta))));
    QVERIFY(locator->calls.isEmpty());
    const auto restored = awaitResult(check.restore());
    QVERIFY(restored);
    QCOMPARE(restored->at, first->at);
    QCOMPARE(restored->place->label, QStringLiteral("Named"));
    QVERIFY(!restored->place->city);

    // Not allowed any more: nothing restored.
    locator->permission = LocationPermission::denied;
    // The reading is still young enough, so the permission alone decides here.
    QVERIFY(!awaitResult(check.restore()));
    // Permission while in use is sufficient too: the runs below reach the locator with it.
    locator->permission = LocationPermission::whileInUse;

    // Three hours after the reading it is too old; a fix 31 minutes old is replaced by a fresh one,
    // and when that fails the moment is kept but no reading.
    _now = _now.addSecs(60);
    // Exactly three hours have now passed. At this point the stored reading stops being valid and
    // a new check becomes due, so the two limits meet without a gap.
    QVERIFY(!awaitResult(check.restore()));
    locator->last = PositionFix{.at = north(kJakarta, 50), .time = _now.addSecs(-31 * 60)};
    locator->calls.clear();
    QVERIFY(!awaitResult(check.run(placed(kJakarta))));
    QCOMPARE(locator->calls, (QStringList{"last", "current"}));
    // The moment is kept after a failed attempt as well, so the next check waits for the full
    // interval instead of trying again at once.
    QCOMPARE(prefs->getInt("travel.lastCheckMs"), std::optional<qint64>(_now.toMSecsSinceEpoch()));
    QVERIFY(!(awaitResult(check.restore())));

    // A clock set back before the last check runs the check.
    _now = _now.addDays(-1);
    locator->fresh = north(kJakarta, 10);
    locator->calls.clear();
    const auto near = awaitResult(check.run(placed(kJakarta)));
    QVERIFY(near);
    QVERIFY(!near->place);  // no switch suggested: not named
    // The last known fix now lies 23 h 29 min in the future, and it is passed over for a fresh
    // one. At 10 km no switch is advised, so there is no "describe" call.
    QCOMPARE(locator->calls, (QStringList{"last", "current"}));
  }

  // Each obstacle stops the run before a position is requested. No check time is stored either, so
  // the next run need not wait three hours once the obstacle is gone.
  void notAllowedOrNoPlace() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    auto locator = std::make_shared<FakeTravelLocator>();
    locator->fresh = north(kJakarta, 50);
    const TravelCheck check(locator, prefs, clock());
    QVERIFY(!awaitResult(check.run(SettingsState())));
    locator->serviceOn = false;
    QVERIFY(!awaitResult(check.run(placed(kJakarta))));
    locator->serviceOn = true;
    locator->permission = LocationPermission::deniedForever;
    QVERIFY(!awaitResult(check.run(placed(kJakarta))));
    QVERIFY(!prefs->contains("travel.lastCheckMs"));
    QVERIFY(locator->calls.isEmpty());
  }

  // A log text that starts with ^ is used as the whole pattern; the others are the reason expected
  // after "unreadable: ". The two rows with a full pattern leave the reason open.
  void unreadableStoredReadings_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("log");
    QTest::newRow("not JSON") << "{"
                              << "^\\[travel\\] saved reading unreadable: ";
    QTest::newRow("lat is text") << R"({"lat":"1","lng":2,"label":null,"country":null,"city":null,"readAt":1})"
                                 << "lat or lng is not a number";
    QTest::newRow("readAt fraction") << R"({"lat":1,"lng":2,"label":null,"country":null,"city":null,"readAt":1.5})"
                                     << "readAt is not an integer";
    QTest::newRow("label a number") << R"({"lat":1,"lng":2,"label":5,"country":null,"city":null,"readAt":1})"
                                    << "label is not a text";
    QTest::newRow("lat beyond 90") << R"({"lat":91,"lng":2,"label":null,"country":null,"city":null,"readAt":1})"
                                   << "coordinates out of range";
    QTest::newRow("missing key") << R"({"lat":1,"lng":2,"readAt":1})"
                                 << "^\\[travel\\] saved reading unreadable: ";
    // 300 opening brackets must end in a warning about the depth, not in deep recursion.
    QTest::newRow("deep") << QString(300, u'[') << "nested too deeply";
  }
  void unreadableStoredReadings() {
    QFETCH(QString, json);
    QFETCH(QString, log);
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    prefs->setString("travel.lastReading", json);
    const TravelCheck check(std::make_shared<FakeTravelLocator>(), prefs, clock());
    // Has to be set before restore() logs. QtTest also fails the test if the expected warning
    // never arrives, so this line checks the message as well as hiding it.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(log.startsWith(u'^') ? log : QStringLiteral("unreadable: ") + log));
    QVERIFY(!(awaitResult(check.restore())));
  }

  void futureReadingIsNotRestored() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    // One millisecond ahead of the clock is enough to reject the reading; otherwise its age would
    // be negative and pass as young.
    prefs->setString("travel.lastReading",
                     QStringLiteral(R"({"lat":1,"lng":2,"label":null,"country":null,"city":null,"readAt":)") +
                         QString::number(_now.toMSecsSinceEpoch() + 1) + u'}');
    const TravelCheck check(std::make_shared<FakeTravelLocator>(), prefs, clock());
    QVERIFY(!(awaitResult(check.restore())));
  }

  void cellsPublishAndDeriveAdvice() {
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path());
    test_app::useClock(c, clock());
    auto locator = std::make_shared<FakeTravelLocator>();
    locator->fresh = kBandung;
    locator->named = DetectedLocation{.country = "ID", .label = "Bandung, Indonesia", .city = "Bandung"};
    // The override comes before the first read, so the providers get the fake locator from the
    // start.
    c.overrideProvider(
        travelLocatorProvider,
        [locator](Ref<std::shared_ptr<TravelLocator>>&) -> std::shared_ptr<TravelLocator> { return locator; });
    auto controller = c.read(settingsControllerProvider);
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta, Indonesia"), kJakarta.lat,
                                    kJakarta.lng);
    })));
    // There is a saved place but no reading yet, so no advice can be derived.
    QVERIFY(!(c.read(travelAdviceProvider)));
    awaitResult(checkTravel(c));
    const auto reading = c.read(travelReadingProvider);
    QVERIFY(reading);
    QCOMPARE(reading->place->city, std::optional<QString>(QStringLiteral("Bandung")));
    const auto advice = c.read(travelAdviceProvider);
    QVERIFY(advice);
    QCOMPARE(advice->suggestion, TravelSuggestion::switchHere);
    QVERIFY(advice->traveller);

    // A second check within three hours restores the same reading.
    locator->calls.clear();
    awaitResult(checkTravel(c));
    // Compared as a whole, so the place and its names must survive the prefs too.
    QCOMPARE(c.read(travelReadingProvider), reading);
    QVERIFY(!locator->calls.contains("current"));

    // Dismissing at the fix hides the advice; moving the current place there does too.
    storeTravelDismissal(*c.read(sharedPrefsProvider), reading->at);
    // The dismissal was written straight to the prefs, so the advice has to be invalidated by
    // hand. The settings change further down needs no such call, as the advice follows the
    // settings.
    c.invalidate(travelAdviceProvider);
    QVERIFY(!(c.read(travelAdviceProvider)));
    clearTravelDismissal(*c.read(sharedPrefsProvider));
    c.invalidate(travelAdviceProvider);
    QVERIFY(c.read(travelAdviceProvider));
    QVERIFY(awaitResult(controller->mutate([](const SettingsState& s) {
      return s.copyWith({.locationLat = kBandung.lat, .locationLng = kBandung.lng});
    })));
    QVERIFY(!(c.read(travelAdviceProvider)));
  }
};

QTEST_GUILESS_MAIN(TestTravelCheck)
#include "tst_travel_check.moc"
