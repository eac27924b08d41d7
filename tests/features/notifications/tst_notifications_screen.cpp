/*
 * Checks the model behind the notifications screen: the prayer rows with their summaries, the
 * choices of the edit sheet, the custom reminder count, and the actions that save, re-plan or test
 * a sound. Nearly every test builds its own Fixture, whose container swaps the clock, database,
 * notification service, preview player, re-plan and in-app test for local ones, then creates the
 * model over that container. Settings go in through the real controller and come back out through
 * the model's rows and signals. Much of this arrives after the call returns, so expected results
 * are polled for, while expected silence is checked after a fixed wait.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/assets.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/notifications/local_time_zone.h"
#include "app/features/notifications/presentation/in_app_adhan_test.h"
#include "app/features/notifications/presentation/notifications_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/fake_notification_service.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// A check that nothing happened cannot be polled for, so such tests wait this long first and then
// look.
void settle(int ms = 50) { test_app::settle(ms); }

// The day matters as well as the hour: six months from here the prayer times in Jakarta differ,
// which the day change test relies on.
const QDateTime kNow(QDate(2026, 12, 13), QTime(9, 0));

// A container with settings in a temporary folder, a fake notification service and preview
// player, a recorded re-plan and an in-app adhan test that answers `adhanAhead`.
struct Fixture {
  // Declared first and so destroyed last: the database is opened on this folder and has to be gone
  // before the folder is removed.
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::unique_ptr<StateContainer> c;
  std::shared_ptr<FakeNotificationService> service = std::make_shared<FakeNotificationService>();
  // The force flag of each re-plan request, in order, so one forced request reads as a list
  // holding a single true.
  QList<bool> replans;
  int inAppTests = 0;
  bool adhanAhead = false;

  // The member initialisers have run by now, so service is already set when its pointer is copied
  // into the override. The re-plan and in-app test overrides capture this instead, which ties the
  // container to the fixture's lifetime.
  Fixture() {
    db = std::make_shared<AppDatabase>(dir.path());
    c = std::make_unique<StateContainer>();
    test_app::useFolders(*c, dir.path());
    test_app::useDatabase(*c, db);
    test_app::useClock(*c, [] { return kNow; });
    c->overrideProvider(notificationServiceProvider,
                        [s = service](Ref<NotificationServicePtr>&) { return NotificationServicePtr(s); });
    c->overrideProvider(previewPlayerFactoryProvider, [](Ref<AdhanNotifier::PlayerFactory>&) {
      return AdhanNotifier::PlayerFactory([] { return std::unique_ptr<AudioPlayer>(new FakeAudioPlayer); });
    });
    c->overrideProvider(notifierReplanProvider, [this](Ref<AdhanNotifier::Replan>&) {
      return AdhanNotifier::Replan([this](bool force) {
        replans << force;
        return QtFuture::makeReadyFuture();
      });
    });
    // adhanAhead is read when the test is asked for, not when the override is installed, so a test
    // may set it after the fixture is built.
    c->overrideProvider(inAppAdhanTestProvider, [this](Ref<InAppAdhanTest>&) {
      return InAppAdhanTest([this] {
        ++inAppTests;
        return QtFuture::makeReadyFuture(adhanAhead);
      });
    });
  }
  // The container goes first, while the fields its overrides point to still exist. The short wait
  // then gives work already under way time to end before the database and folder go.
  ~Fixture() {
    c.reset();
    settle(20);
  }
  std::shared_ptr<SettingsController> settings() { return c->read(settingsControllerProvider); }
  // Waits for the change to finish, so the next line of a test sees it. A failed check marks the
  // test as failed but by default returns only from this helper, not from the test.
  void change(const SettingsController::Change& fn) { QVERIFY(awaitResult(settings()->mutate(fn))); }
  void placeJakarta() {
    change([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta"), -6.2, 106.85);
    });
  }
  // Gives the state as it is at this moment; ask again after a change instead of keeping the
  // pointer.
  SettingsStatePtr state() { return c->read(settingsStateProvider); }
};

// Picks one field out of each row, in row order. A row without that field gives an empty string,
// so the list keeps one entry per row and indexes stay usable.
QStringList column(const QVariantList& rows, const char* name) {
  QStringList out;
  for (const QVariant& r : rows) out << r.toMap().value(QString::fromLatin1(name)).toString();
  return out;
}

}  // namespace

// Slots share only what initTestCase sets for the whole process. Settings, reminders and recorded
// calls live in a fixture, so the slots do not depend on each other's order.
class TestNotificationsScreen : public QObject {
  Q_OBJECT
 private slots:
  // Neither zone source asks the machine: the first answers with no name, the second with a fixed
  // 7 * 3600 = 25200. The language is fixed too, because the tests compare against English text.
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    local_zone_detail::setSources([] { return QtFuture::makeReadyFuture(std::optional<QString>()); },
                                  [] { return 7 * 3600; });
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  void summaryLines_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("summary");
    QTest::addColumn<QString>("icon");
    // Adhan with offset 0 is also what a prayer without a stored preference shows, and
    // savingAPreference counts saving exactly that as no change.
    QTest::newRow("no stored preference reads adhan at the time") << "en"
                                                                  << "adzan" << 0 << "Adhan · Exact"
                                                                  << "volume_up";
    QTest::newRow("off, 5 before") << "en"
                                   << "off" << -5 << "Off · 5 min before"
                                   << "notifications_off";
    QTest::newRow("silent, 15 before") << "en"
                                       << "silent" << -15 << "Silent · 15 min before"
                                       << "notifications_none";
    // -20 is not one of the offered offsets, yet the line still has to spell it out instead of
    // falling back to a listed one.
    QTest::newRow("beep, an offset from a backup") << "en"
                                                   << "defaultBeep" << -20 << "Default notification · 20 min before"
                                                   << "notifications_active";
  }
  void summaryLines() {
    QFETCH(QString, language);
    QFETCH(QString, sound);
    QFETCH(int, offset);
    QFETCH(QString, summary);
    QFETCH(QString, icon);
    const AppLocalizations l(language);
    const AdhanSound s = enumFromName<AdhanSound>(sound);
    QCOMPARE(NotificationsScreenModel::summaryLine(l, {s, offset}), summary);
    QCOMPARE(NotificationsScreenModel::soundIcon(s), icon);
  }

  void noPlaceShowsNoPrayerRows() {
    Fixture f;
    NotificationsScreenModel vm(f.c.get(), nullptr);
    QVERIFY(!vm.hasPlace());
    QCOMPARE(vm.rows()->rowCount(), 0);
  }

  // Only asr gets a stored preference, so fajr at index 0 shows the default while asr at index 2
  // shows its own values.
  void rowsInOrderWithTimesAndSummaries() {
    Fixture f;
    f.placeJakarta();
    f.change([](const SettingsState& s) {
      return s.copyWith({.prayerNotifPrefs = PrayerNotifPrefs{{QStringLiteral("asr"), {AdhanSound::off, -10}}}});
    });
    NotificationsScreenModel vm(f.c.get(), nullptr);
    QVERIFY(vm.hasPlace());
    QCOMPARE(column(rowsOf(vm.rows()), "key"), (QStringList{"fajr", "dhuhr", "asr", "maghrib", "isha"}));
    const QStringList summaries = column(rowsOf(vm.rows()), "summary");
    QCOMPARE(summaries[0], QStringLiteral("Adhan · Exact"));
    QCOMPARE(summaries[2], QStringLiteral("Off · 10 min before"));
    QCOMPARE(column(rowsOf(vm.rows()), "soundIcon")[2], QStringLiteral("notifications_off"));
    // The times come out of the prayer calculation, so only their two-digit form is checked here,
    // not the values.
    for (const QString& t : column(rowsOf(vm.rows()), "time"))
      QVERIFY2(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d$")).match(t).hasMatch(), qPrintable(t));
    // The sheet carries the raw sound name and the signed offset, which the choice lists take as
    // input, while its time must match the row's.
    const QVariantMap sheet = vm.sheetFor(QStringLiteral("asr")).toMap();
    QCOMPARE(sheet.value("title").toString(), QStringLiteral("Notification · Asr"));
    QCOMPARE(sheet.value("time").toString(), column(rowsOf(vm.rows()), "time")[2]);
    QCOMPARE(sheet.value("sound").toString(), QStringLiteral("off"));
    QCOMPARE(sheet.value("offset").toInt(), -10);
  }

  // The custom reminders entry says how many there are, in the language's plural, and follows
  // the table.
  void customEntryCountsTheReminders() {
    Fixture f;
    f.placeJakarta();
    NotificationsScreenModel vm(f.c.get(), nullptr);
    // The count comes from the database after the model is built, so each summary is polled for.
    QTRY_COMPARE(vm.customSummary(), AppLocalizations(u"en").customRemindersEmpty());
    const auto repo = f.c->read(customRemindersRepoProvider);
    awaitResult(repo->create(QStringLiteral("Kahf"), 21, 5, 16, QString()));
    QTRY_COMPARE(vm.customSummary(), QStringLiteral("1 reminder"));
    for (int i = 0; i < 3; ++i) awaitResult(repo->create(QStringLiteral("Duha"), 8, i, 127, QString()));
    QTRY_COMPARE(vm.customSummary(), QStringLiteral("4 reminders"));
    // Arabic writes one and two as words without a digit; 4 and 10 both take the few form, with
    // Arabic-Indic digits.
    const QList<QPair<int, QString>> arabic = {{1, QStringLiteral("تذكير واحد")},
                                               {2, QStringLiteral("تذكيران")},
                                               {4, QStringLiteral("٤ تذكيرات")},
                                               {10, QStringLiteral("١٠ تذكيرات")}};
    for (const auto& [n, text] : arabic) QCOMPARE(AppLocalizations(u"ar").customRemindersCount(n), text);
  }

  // The rows are changed in place: a minute tick that changes nothing announces nothing, a new
  // preference changes its one row, a new day changes the times; the list is never reset.
  void rowsChangeInPlace() {
    Fixture f;
    f.placeJakarta();
    NotificationsScreenModel vm(f.c.get(), nullptr);
    // The log starts after the model has filled its rows, so the first fill is not counted.
    ModelSignalLog log(vm.rows());
    QSignalSpy hasPlace(&vm, &NotificationsScreenModel::hasPlaceChanged);

    f.c->set(minuteTickProvider, kNow.addSecs(60));
    settle();
    QCOMPARE(log.take(), QStringList());

    QVERIFY(vm.savePref(QStringLiteral("dhuhr"), QStringLiteral("silent"), -5));
    QTRY_COMPARE(column(rowsOf(vm.rows()), "summary")[1], QStringLiteral("Silent · 5 min before"));
    // The new summary may be visible before a surplus signal arrives; waiting here lets such a
    // signal spoil the count of one below.
    settle();
    const QStringList saved = log.take();
    QCOMPARE(saved.size(), 1);
    QVERIFY2(saved[0].startsWith(u"change 1-1:"), qPrintable(saved[0]));

    const QStringList timesBefore = column(rowsOf(vm.rows()), "time");
    // Moves the date from 13 December 2026 to 13 June 2027. The place stays, so the same five rows
    // remain and only change signals may appear.
    f.c->set(dayTickProvider, kNow.date().addMonths(6));
    settle();
    const QStringList lines = log.take();
    QVERIFY(column(rowsOf(vm.rows()), "time") != timesBefore);
    QVERIFY(!lines.isEmpty());
    for (const QString& line : lines) QVERIFY2(line.startsWith(u"change "), qPrintable(line));
    QCOMPARE(hasPlace.size(), 0);
  }

  void chipsAndSoundRowsMarkTheCurrentChoice() {
    Fixture f;
    NotificationsScreenModel vm(f.c.get(), nullptr);
    // Turns a choice list into one character per entry: offset 0 marks the first of four chips and
    // gives "x...", and -15 marks the last.
    auto marked = [](const QVariantList& choices) {
      QStringList out;
      for (const QVariant& c : choices) out << (c.toMap().value("marked").toBool() ? "x" : ".");
      return out.join(QString());
    };
    QCOMPARE(marked(vm.offsetChoices(0)), QStringLiteral("x..."));
    QCOMPARE(marked(vm.offsetChoices(-15)), QStringLiteral("...x"));
    QCOMPARE(marked(vm.offsetChoices(-20)), QStringLiteral("...."));  // from a backup: no chip
    QCOMPARE(marked(vm.offsetChoices(300)), QStringLiteral("...."));
    QCOMPARE(column(vm.offsetChoices(0), "label"),
             (QStringList{"Exact", "5 min before", "10 min before", "15 min before"}));
    QCOMPARE(column(vm.soundChoices(QStringLiteral("adzan")), "sound"),
             (QStringList{"off", "silent", "defaultBeep", "adzan"}));
    QCOMPARE(marked(vm.soundChoices(QStringLiteral("silent"))), QStringLiteral(".x.."));
  }

  // Saving stores only a change, then asks for one forced re-plan; an unknown offset is kept.
  void savingAPreference() {
    Fixture f;
    f.placeJakarta();
    f.change([](const SettingsState& s) {
      return s.copyWith({.prayerNotifPrefs = PrayerNotifPrefs{{QStringLiteral("isha"), {AdhanSound::adzan, -20}}}});
    });
    NotificationsScreenModel vm(f.c.get(), nullptr);
    // Created after the set-up changes, so only what savePref publishes is counted.
    QSignalSpy published(f.settings().get(), &SettingsController::stateChanged);

    QVERIFY(!vm.savePref(QStringLiteral("fajr"), QStringLiteral("adzan"), 0));    // same as no preference
    QVERIFY(!vm.savePref(QStringLiteral("isha"), QStringLiteral("adzan"), -20));  // the stored -20 kept as is
    QVERIFY(!vm.savePref(QStringLiteral("sunrise"), QStringLiteral("off"), 0));   // no such row
    settle();
    QCOMPARE(published.size(), 0);
    QVERIFY(f.replans.isEmpty());

    QVERIFY(vm.savePref(QStringLiteral("dhuhr"), QStringLiteral("silent"), -5));
    // The whole list is compared, so a second request or an unforced one would fail. It also shows
    // that the three refused saves above asked for nothing.
    QTRY_COMPARE(f.replans, QList<bool>{true});
    QCOMPARE(published.size(), 1);
    QCOMPARE(f.state()->prefFor(QStringLiteral("dhuhr")), (PrayerNotifPref{AdhanSound::silent, -5}));
    // Saving one prayer must leave the others' stored preferences alone, including an offset that
    // no chip offers.
    QCOMPARE(f.state()->prefFor(QStringLiteral("isha")), (PrayerNotifPref{AdhanSound::adzan, -20}));
    QCOMPARE(column(rowsOf(vm.rows()), "summary")[1], QStringLiteral("Silent · 5 min before"));
  }

  void mosqueModeSwitchesOff() {
    Fixture f;
    f.placeJakarta();
    f.change([](const SettingsState& s) { return s.copyWith({.mosqueMode = true}); });
    NotificationsScreenModel vm(f.c.get(), nullptr);
    QVERIFY(vm.mosqueMode());
    vm.setMosqueMode(false);
    // The switch is stored asynchronously, so the model is polled first and the settings are read
    // once it has followed.
    QTRY_VERIFY(!vm.mosqueMode());
    QVERIFY(!f.state()->mosqueMode);
  }

  void enablingSchedulesAndSaysSo() {
    Fixture f;
    NotificationsScreenModel vm(f.c.get(), nullptr);
    QSignalSpy messages(&vm, &NotificationsScreenModel::message);
    vm.enableAdhanReminders();
    QTRY_COMPARE(messages.size(), 1);
    QCOMPARE(messages[0][0].toString(), AppLocalizations(u"en").t(u"adhanScheduled"));
    // Looks only for a forced request among those recorded; further unforced ones would not fail
    // the test.
    QVERIFY(f.replans.contains(true));  // the forced re-plan
  }

  // An empty key means that no message is expected. notices counts the notifications the service
  // really showed, so it is 0 both when an adhan is ahead and when showing fails.
  void testingTheAdhan_data() {
    QTest::addColumn<bool>("adhanAhead");
    QTest::addColumn<bool>("showFails");
    QTest::addColumn<QString>("messageKey");
    QTest::addColumn<int>("notices");
    QTest::newRow("an adhan ahead plays in the card, no message") << true << false << "" << 0;
    QTest::newRow("none ahead: test notification and preview") << false << false << "adhanPlayingInApp" << 1;
    QTest::newRow("the test notification fails") << false << true << "adhanNotifFailed" << 0;
  }
  void testingTheAdhan() {
    QFETCH(bool, adhanAhead);
    QFETCH(bool, showFails);
    QFETCH(QString, messageKey);
    QFETCH(int, notices);
    Fixture f;
    f.adhanAhead = adhanAhead;
    if (showFails) f.service->fail.insert(QStringLiteral("show"));
    auto vm = std::make_unique<NotificationsScreenModel>(f.c.get(), nullptr);
    QSignalSpy messages(vm.get(), &NotificationsScreenModel::message);
    vm->testAdhan();
    QTRY_COMPARE(f.inAppTests, 1);
    if (messageKey.isEmpty()) {
      settle();
      QCOMPARE(messages.size(), 0);
      QVERIFY(!f.c->read(adhanNotifierProvider)->isPreviewing());
    } else {
      QTRY_COMPARE(messages.size(), 1);
      QCOMPARE(messages[0][0].toString(), AppLocalizations(u"en").t(messageKey));
      QCOMPARE(messages[0][1].toInt(), 3000);
      // The preview plays in both remaining cases: a test notification that fails changes the
      // message but does not stop the sound.
      QVERIFY(f.c->read(adhanNotifierProvider)->isPreviewing());
    }
    QCOMPARE(f.service->shown.size(), notices);
  }

  // A screen closed while the steps run shows nothing and nothing fails.
  void aClosedScreenShowsNoMessage() {
    // The fixture outlives the model, so steps already started can still finish during the wait.
    // One that touched the destroyed model could crash the run here.
    Fixture f;
    auto vm = std::make_unique<NotificationsScreenModel>(f.c.get(), nullptr);
    vm->testAdhan();
    vm->enableAdhanReminders();
    vm.reset();
    settle(100);
  }
};

QTEST_MAIN(TestNotificationsScreen)
#include "tst_notifications_screen.moc"
