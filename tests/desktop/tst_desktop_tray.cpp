/*
 * Checks what DesktopTray sends to its backend when the place, the settings or the clock change,
 * and what clicks turn into. A test moves the clock and calls refresh(), or changes a setting,
 * after which the tray refreshes by itself. The tray compares the new state with the last one
 * applied and sends only the parts that differ, so an empty or short backend log is itself a
 * result. Clicks come back as command names, except for the mute entry, which the tray settles
 * through the settings.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/desktop/desktop_tray.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_tray_backend.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

const double kLat = 21.4225, kLng = 39.8262;

// Keeps order and separators, which appear as "-", so a comparison covers the layout of the menu
// too.
QStringList keys(const QList<TrayEntry>& entries) {
  QStringList out;
  for (const auto& e : entries) out << e.key;
  return out;
}

// A process's cells for the tray: settings in a folder of the test, a clock the test sets, the
// fake backend, and the commands it hands on.
struct Tray {
  QTemporaryDir dir;
  StateContainer c;
  QDateTime now = QDateTime(QDate(2026, 6, 10), QTime(9, 0));
  std::shared_ptr<FakeTrayBackend> backend = std::make_shared<FakeTrayBackend>();
  QStringList commands;
  std::unique_ptr<DesktopTray> tray;

  Tray() {
    test_app::useFolders(c, dir.path());
    // The clock reads "now" on each call, so assigning a new time is enough; nothing changes in
    // the tray until it refreshes.
    test_app::useClock(c, [this] { return now; });
    tray = std::make_unique<DesktopTray>(c, backend, [this](const QString& command) {
      commands << command;
      return QtFuture::makeReadyFuture();
    });
  }
  std::shared_ptr<SettingsController> settings() { return c.read(settingsControllerProvider); }
  void change(const SettingsController::Change& change) { awaitResult(settings()->mutate(change)); }
  void choosePlace() {
    change([](const SettingsState& s) { return s.copyWith({.locationLat = kLat, .locationLng = kLng}); });
  }
  // The expected times come from the same calculator with the default method, so they match the
  // tray only while a test leaves the calculation settings alone and uses the place above.
  PrayerTimes today() const {
    return PrayerCalculator::compute(AsrMethod::standard, now, kLat, kLng, SettingsState().calcMethod);
  }
};

}  // namespace

class TestDesktopTray : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    // Fixes the zone before any test makes a local time, so results do not depend on the machine.
    // Setting the variable alone is not enough: tzset() makes the C library read it again.
    qputenv("TZ", "UTC");
    tzset();
  }

  // "system" follows the platform's language, with the older code "in" taken as "id" and an
  // unsupported one such as French giving English. An unknown chosen code also gives English, even
  // on an Arabic desktop: it does not fall back to the platform.
  void localizationsForUsesTheInterfaceRule_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("platform");
    QTest::addColumn<QString>("language");
    QTest::newRow("system in") << "system" << QStringList{"in-ID"} << "id";
    QTest::newRow("system fr") << "system" << QStringList{"fr-FR"} << "en";
    QTest::newRow("system ar") << "system" << QStringList{"ar-SA"} << "ar";
    QTest::newRow("chosen id on an English desktop") << "id" << QStringList{"en-US"} << "id";
    QTest::newRow("unknown code") << "xx" << QStringList{"ar"} << "en";
  }
  void localizationsForUsesTheInterfaceRule() {
    QFETCH(QString, setting);
    QFETCH(QStringList, platform);
    QFETCH(QString, language);
    QCOMPARE(localizationsFor(setting, platform).languageCode(), language);
  }

  void withoutAPlaceThenAPlaceChosen() {
    Tray t;
    t.tray->init();
    QCOMPARE(t.backend->log, (QStringList{"listen", "setIcon " + trayIconAsset(), "setToolTip Tavrel", "setMenu"}));
    QCOMPARE(keys(t.backend->menu), (QStringList{"open", "-", "support", "-", "quit"}));
    // An empty title that was applied, as opposed to no value at all.
    QCOMPARE(t.tray->lastTitle(), std::optional<QString>(QString()));

    t.backend->log.clear();
    t.choosePlace();  // the settings listener refreshes at once
    // Just the tooltip and the menu. The icon is set once, at init.
    QCOMPARE(t.backend->log.size(), 2);
    QCOMPARE(t.backend->menu.size(), 16);
    const auto [name, at] = t.today().next(t.now);
    QCOMPARE(t.backend->toolTip, trayTooltip(AppLocalizations(u"en"), at, t.now, name));
    QVERIFY(t.tray->isRunning());
  }

  void anUnchangedRefreshSendsNothing() {
    Tray t;
    t.choosePlace();
    t.tray->init();
    t.backend->log.clear();
    // From 9:00:00 to 9:00:10. The later step of 60 seconds leads to 9:01:10, where the
    // countdown's minute has changed but no menu line has.
    t.now = t.now.addSecs(10);  // the countdown is still the same minute
    t.tray->refresh();
    QCOMPARE(t.backend->log, QStringList());

    t.change([](const SettingsState& s) { return s.copyWith({.menuBarShows = MenuBarShows::iconOnly}); });
    QCOMPARE(t.backend->log, QStringList());  // the title alone is not shown anywhere
    QCOMPARE(t.tray->lastTitle(), std::optional<QString>(QString()));

    t.now = t.now.addSecs(60);  // a minute later: the tooltip's countdown, not the menu
    t.tray->refresh();
    QCOMPARE(t.backend->log.size(), 1);
    QVERIFY(t.backend->log[0].startsWith("setToolTip "));
  }

  // Times of the new day after midnight, and of the new place at once.
  void theTimesFollowTheDateAndThePlace() {
    Tray t;
    t.choosePlace();
    t.now = QDateTime(QDate(2026, 6, 10), QTime(23, 59, 50));
    t.tray->init();
    const auto fajrLine = [&t] { return t.backend->entry("t.fajr")->label; };
    const QString fajrBefore = fajrLine();
    // Goes on by six months instead of one day: Fajr on neighbouring dates can fall in the same
    // minute, and then the check that the line changed would say nothing.
    t.now = QDateTime(QDate(2026, 12, 10), QTime(0, 0, 20));
    t.tray->refresh();
    QCOMPARE(fajrLine(), AppLocalizations(u"en").t(u"fajr") + u' ' + trayClockTime(t.today().fajr()));
    QVERIFY(fajrLine() != fajrBefore);
    t.change([](const SettingsState& s) { return s.copyWith({.locationLat = 60.17, .locationLng = 24.94}); });
    QCOMPARE(fajrLine(), AppLocalizations(u"en").t(u"fajr") + u' ' +
                             trayClockTime(PrayerCalculator::compute(AsrMethod::standard, t.now, 60.17, 24.94,
                                                                     SettingsState().calcMethod)
                                               .fajr()));
  }

  void muteClickSetsThenClears() {
    Tray t;
    t.choosePlace();
    // Half an hour after Isha no prayer of today is left to mute, so the entry offers tomorrow and
    // stores tomorrow's date.
    t.now = t.today().isha().addSecs(30 * 60);
    t.tray->init();
    const QString tomorrow = t.now.date().addDays(1).toString(Qt::ISODate);
    QCOMPARE(t.backend->entry("muteToday")->label, AppLocalizations(u"en").trayMuteTomorrow());

    t.tray->onTrayMenuItemClick("muteToday");
    QTRY_COMPARE(t.settings()->state()->adhanMutedOn, std::optional<QString>(tomorrow));
    QCOMPARE(t.backend->entry("muteToday")->ticked, std::optional<bool>(true));

    // The same click on a ticked entry removes the stored date. Both directions are polled, as the
    // click gives back nothing to wait for.
    t.tray->onTrayMenuItemClick("muteToday");
    QTRY_COMPARE(t.settings()->state()->adhanMutedOn, std::nullopt);
    QCOMPARE(t.backend->entry("muteToday")->ticked, std::optional<bool>(false));
    QVERIFY(t.commands.isEmpty());
  }

  void muteClickWithoutLoadedSettingsOrPlaceDoesNothing() {
    Tray t;
    t.tray->init();
    t.tray->onTrayMenuItemClick("muteToday");  // no place
    // Gives a write that should not happen the time to show up.
    QTest::qWait(20);
    QCOMPARE(t.settings()->state()->adhanMutedOn, std::nullopt);

    Tray loading;
    // Read before the override, so the replacement controller gets the repository that belongs to
    // this container.
    auto repo = loading.c.read(settingsRepoProvider);
    loading.c.overrideProvider(settingsControllerProvider, [repo](Ref<std::shared_ptr<SettingsController>>&) {
      return std::make_shared<SettingsController>(repo);  // never loaded
    });
    loading.tray->init();
    // While the settings are not loaded, init() goes no further than the icon: there is no tooltip
    // or menu built from defaults.
    QCOMPARE(loading.backend->log, (QStringList{"listen", "setIcon " + trayIconAsset()}));
    loading.tray->onTrayMenuItemClick("muteToday");
    QTest::qWait(20);
    QCOMPARE(loading.c.read(settingsControllerProvider)->state()->adhanMutedOn, std::nullopt);
  }

  void clicksBecomeCommands() {
    Tray t;
    t.tray->init();
    t.backend->listener->onTrayIconMouseDown();
    // Opens the menu through the backend and adds no command; the empty key is dropped as well.
    // Six possible commands therefore leave five in the list.
    t.backend->listener->onTrayIconRightMouseDown();
    for (const char* key : {"quick", "masjid", "support", "quit", ""}) t.backend->listener->onTrayMenuItemClick(key);
    QCOMPARE(t.commands, (QStringList{"open", "quick", "masjid", "support", "quit"}));
    QVERIFY(t.backend->log.contains("popUpMenu"));
  }

  void aFailingIconLeavesTheTrayOff() {
    Tray t;
    t.backend->iconError = "tray.png: unreadable";
    QTest::ignoreMessage(QtWarningMsg, "[tray] no icon: tray.png: unreadable");
    t.tray->init();
    QVERIFY(!t.tray->isRunning());
    t.choosePlace();
    // The failed icon ends init() early, and choosing a place adds nothing. The listener is
    // already attached by then, so dispose() still has to detach it and destroy the icon.
    QCOMPARE(t.backend->log, (QStringList{"listen", "setIcon " + trayIconAsset()}));
    t.tray->dispose();
    QCOMPARE(t.backend->log.mid(2), (QStringList{"unlisten", "destroy"}));
  }

  void aFailedRefreshKeepsTheLastAppliedState() {
    Tray t;
    t.tray->init();
    t.backend->menuError = "menu service gone";
    QTest::ignoreMessage(QtWarningMsg, "[tray] refresh failed: menu service gone");
    t.choosePlace();
    // The menu failed after the tooltip had gone out, so the remembered entries are still the five
    // without a place. Remembering half a refresh would make the next one skip what never arrived.
    QCOMPARE(t.tray->lastEntries()->size(), 5);
    t.backend->menuError.clear();
    t.tray->refresh();  // the tooltip was sent already, but it was not remembered: sent again
    QCOMPARE(t.tray->lastEntries()->size(), 16);
  }

  void disposeStopsEverything() {
    Tray t;
    t.tray->init();
    t.tray->dispose();
    QVERIFY(!t.tray->isRunning());
    QCOMPARE(t.backend->log.mid(t.backend->log.size() - 2), (QStringList{"unlisten", "destroy"}));
    t.backend->log.clear();
    // Would trigger a refresh on a live tray. The empty log shows that dispose() also ended the
    // reaction to settings.
    t.choosePlace();
    QCOMPARE(t.backend->log, QStringList());
  }
};

QTEST_MAIN(TestDesktopTray)
#include "tst_desktop_tray.moc"
