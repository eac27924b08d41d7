/*
 * Checks the state cells that turn a country and stored official month starts into today's Hijri
 * date, and the refresh that feeds them. The user's country comes from the settings, the stored
 * lookup or the device, in that order; it selects the corrections in the Hijri service, and
 * today's date is the current day seen through that service. refreshHijriMonths can ask the server
 * for the country and then for the month document, and the cells pick up what it stored. Each test
 * builds its own Fixture, so no preference or clock setting carries over.
 */
#include "app/core/hijri/hijri_cells.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Ramadan 1446 starts on 2 March 2025 for ID, one day after the table's 1 March. So 1 March
// becomes 30/8/1446 and 2 March becomes 1/9/1446, but only for that country.
const QByteArray kRamadanADayLater = R"({"countries": {"ID": [{"y": 1446, "m": 9, "start": "2025-03-02"}]}})";

// One container over a temporary folder, a settable clock and a local server.
struct Fixture {
  // The container is declared last and so destroyed first, while the server and the folder it uses
  // still exist.
  QTemporaryDir dir;
  HttpFixtureServer server;
  // Shared with the clock function, which holds a copy of the pointer: assigning to *now moves the
  // time the container sees.
  std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDate(2025, 3, 1), QTime(10, 0));
  StateContainer c;

  explicit Fixture(std::optional<QString> device = std::nullopt) {
    test_app::useFolders(c, dir.path());
    test_app::useClock(c, [now = now] { return *now; });
    // The overrides are in place before a test reads its first cell, so no cell starts out with
    // the real server address or device country.
    c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    c.overrideProvider(deviceCountryProvider, [device](Ref<std::optional<QString>>&) { return device; });
  }
  std::shared_ptr<PrefsStore> prefs() { return c.read(sharedPrefsProvider); }
  void setSettingsCountry(const QString& country) {
    // The settings state is const and shared, so a change means putting a modified copy in the
    // cell, and that also reaches the cells that depend on it.
    c.set(settingsStateProvider,
          std::make_shared<const SettingsState>(c.read(settingsStateProvider)->copyWith({.locCountry = country})));
  }
  // Puts a document in the preferences as if it had been fetched at the given time. The tests call
  // it before they read the cells that use it.
  void storeMonths(const QByteArray& body, const QDateTime& fetchedAt) {
    prefs()->setString(QStringLiteral("hijri.months.v1.body"), QString::fromUtf8(body));
    prefs()->setInt(QStringLiteral("hijri.months.v1.fetchedAt"), fetchedAt.toMSecsSinceEpoch());
  }
  bool refresh() {
    auto future = refreshHijriMonths(c);
    // Waits with the event loop running, which the network replies need, and returns false if the
    // refresh has not finished after 5 seconds.
    return QTest::qWaitFor([&] { return future.isFinished(); }, 5000);
  }
};

}  // namespace

class TestHijriCells : public QObject {
  Q_OBJECT

 private slots:
  // Lets go of what finished requests left to the event loop (their last hold on the HTTP client)
  // while the application is still fully alive.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  void regionCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("expected");
    QTest::newRow("current") << "de"
                             << "DE";
    QTest::newRow("trimmed") << " id "
                             << "ID";
    // Withdrawn country codes map to the code that replaced them, so an old system setting still
    // finds its country. The FX row is in lower case to show that case is settled before the
    // lookup.
    QTest::newRow("BU") << "BU"
                        << "MM";
    QTest::newRow("DD") << "DD"
                        << "DE";
    QTest::newRow("FX") << "fx"
                        << "FR";
    QTest::newRow("TP") << "TP"
                        << "TL";
    QTest::newRow("YD") << "YD"
                        << "YE";
    QTest::newRow("ZR") << "ZR"
                        << "CD";
    QTest::newRow("blank") << "  "
                           << "";
  }
  void regionCodes() {
    QFETCH(QString, code);
    QFETCH(QString, expected);
    QCOMPARE(canonicalRegionCode(code).value_or(QString()), expected);
  }

  void deviceCountryOfLocales() {
    QCOMPARE(deviceCountryOf(QLocale(QLocale::Indonesian, QLocale::Indonesia)), std::optional<QString>("ID"));
    QCOMPARE(deviceCountryOf(QLocale(QLocale::Arabic, QLocale::SaudiArabia)), std::optional<QString>("SA"));
    // The C locale names no territory, so there is no country to guess from.
    QCOMPARE(deviceCountryOf(QLocale::c()), std::nullopt);
  }

  void userCountryPrecedence() {
    Fixture f(QStringLiteral("de"));
    QCOMPARE(f.c.read(userCountryProvider), std::optional<QString>("DE"));  // the device's
    f.prefs()->setString(QStringLiteral("geo.country"), QStringLiteral(" sa"));
    // A write to the preferences does not by itself reach a cell that was already read, so it is
    // recomputed by hand here. The settings change below goes through the container and needs no
    // such call.
    f.c.invalidate(userCountryProvider);
    QCOMPARE(f.c.read(userCountryProvider), std::optional<QString>("SA"));  // the stored one
    f.setSettingsCountry(QStringLiteral("id "));
    QCOMPARE(f.c.read(userCountryProvider), std::optional<QString>("ID"));  // the settings'
    f.setSettingsCountry(QStringLiteral("  "));
    QCOMPARE(f.c.read(userCountryProvider), std::optional<QString>("SA"));  // blank counts as absent

    Fixture none;
    QCOMPARE(none.c.read(userCountryProvider), std::nullopt);
  }

  void serviceAndTodayFollowCountryAndDay() {
    Fixture f;
    f.storeMonths(kRamadanADayLater, *f.now);
    f.setSettingsCountry(QStringLiteral("id "));
    QVERIFY(!f.c.read(hijriServiceProvider).corrections().empty());
    QCOMPARE(f.c.read(hijriTodayProvider).toString(), std::string("30/8/1446"));

    QSignalSpy todayChanged(f.c.cell(hijriTodayProvider), &CellBase::changed);
    // Only the day tick moves; the clock still says 1 March. Today's date must therefore follow
    // the tick.
    f.c.set(dayTickProvider, QDate(2025, 3, 2));
    QCOMPARE(f.c.read(hijriTodayProvider).toString(), std::string("1/9/1446"));
    // At least one, since the number of recomputations is not part of the promise.
    QVERIFY(todayChanged.count() >= 1);

    // Another country: the plain table.
    f.setSettingsCountry(QStringLiteral("SA"));
    // The stored document has no entry for SA, so the service equals the plain one and 2 March is
    // the second day of Ramadan again.
    QCOMPARE(f.c.read(hijriServiceProvider), HijriService());
    QCOMPARE(f.c.read(hijriTodayProvider).toString(), std::string("2/9/1446"));
  }

  void refreshAsksForTheCountryThenTheDocument() {
    Fixture f;
    f.server.setHandler([](const FixtureRequest& r) {
      // The reply is in lower case with spaces, while the stored country is expected as "ID".
      if (r.path() == "/v1/geo") return FixtureAnswer::json(R"({"country": " id "})");
      if (r.path() == "/v1/hijri/months") return FixtureAnswer::json(kRamadanADayLater).withHeader("ETag", "\"1\"");
      return FixtureAnswer::text(404);
    });
    // Read before the refresh so that the cell already holds the plain service; the refresh then
    // has to notify it and not merely fill it for the first time.
    QCOMPARE(f.c.read(hijriServiceProvider), HijriService());
    QSignalSpy serviceChanged(f.c.cell(hijriServiceProvider), &CellBase::changed);
    QVERIFY(f.refresh());
    QCOMPARE(f.server.requestCount(), 2);
    // The order matters, because the country has to be settled before its months can be picked
    // from the document.
    QCOMPARE(f.server.requests().at(0).path(), QByteArray("/v1/geo"));
    QCOMPARE(f.server.requests().at(1).path(), QByteArray("/v1/hijri/months"));
    QCOMPARE(f.prefs()->getString(QStringLiteral("geo.country")), std::optional<QString>("ID"));
    QCOMPARE(f.c.read(userCountryProvider), std::optional<QString>("ID"));
    QCOMPARE(f.c.read(hijriServiceProvider).fromDate(QDate(2025, 3, 1)).toString(), std::string("30/8/1446"));
    QVERIFY(serviceChanged.count() >= 1);

    // The country is known now: the next refresh does not ask again.
    QVERIFY(f.refresh());
    QCOMPARE(f.server.requestCount(), 2);  // the document is fresh, too
  }

  void documentIsDueAfterOneHourFromThe28th_data() {
    QTest::addColumn<int>("hijriDay");
    QTest::addColumn<int>("ageMinutes");
    QTest::addColumn<int>("requests");
    QTest::newRow("27th, 2 h old") << 27 << 120 << 0;
    // Up to the 27th the document may be 6 hours old: 120 minutes is fresh, 420 is over 360. From
    // the 28th the limit is 1 hour, so 50 minutes is fresh and 120 is not.
    QTest::newRow("27th, 7 h old") << 27 << 420 << 1;
    QTest::newRow("28th, 50 min old") << 28 << 50 << 0;
    QTest::newRow("28th, 2 h old") << 28 << 120 << 1;
  }
  void documentIsDueAfterOneHourFromThe28th() {
    QFETCH(int, hijriDay);
    QFETCH(int, ageMinutes);
    QFETCH(int, requests);
    Fixture f;
    // With a country in the settings the geo request is not needed, so the request count speaks
    // for the document alone.
    f.setSettingsCountry(QStringLiteral("ID"));
    f.server.setFallback(FixtureAnswer::text(304));
    *f.now = QDateTime(HijriService().toGregorian(1446, 3, hijriDay), QTime(12, 0));
    f.storeMonths(kRamadanADayLater, f.now->addSecs(-60 * ageMinutes));
    QVERIFY(f.refresh());
    QCOMPARE(f.server.requestCount(), requests);
  }

  void refreshFailureIsOneLine() {
    Fixture f;
    f.setSettingsCountry(QStringLiteral("ID"));
    *f.now = QDateTime(QDate(2080, 1, 1), QTime(12, 0));  // outside the table
    // The range error for 2080 is caught inside the refresh: the future still finishes, one
    // warning is logged and no request goes out.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[hijri\\] refresh failed: Valid date")));
    QVERIFY(f.refresh());
    QCOMPARE(f.server.requestCount(), 0);
  }

  void todayOutsideTheTableDegrades() {
    Fixture f;
    *f.now = QDateTime(QDate(2080, 1, 1), QTime(12, 0));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[hijri\\] today's date failed")));
    // Month 0 occurs in no real date, so it marks a day that could not be converted, and reading
    // the cell does not throw.
    QCOMPARE(f.c.read(hijriTodayProvider).hMonth, 0);
  }
};

QTEST_GUILESS_MAIN(TestHijriCells)
#include "tst_hijri_cells.moc"
