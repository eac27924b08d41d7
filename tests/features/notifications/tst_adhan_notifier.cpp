#include "app/core/routing/notification_tap.h"
#include "app/core/storage/app_database.h"
#include "app/core/util/assets.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/local_notification_gateway.h"
#include "app/domain/notifications/local_time_zone.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/fake_notification_service.h"
#include "tests/support/test_app.h"

#include <QPointer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>
#include <memory>

namespace {

// Used where a test must show that something did not happen: there is no state to poll for, so it
// waits a fixed time and then checks.
void settle(int ms = 50) { test_app::settle(ms); }

// A container whose notification service, preview players and re-plan are the test's.
struct Fixture {
  // Declared first so that it is destroyed last: members go in reverse order, so the fixture lets
  // go of its database handle before the directory is removed.
  QTemporaryDir dir;
  std::shared_ptr<AppDatabase> db;
  std::unique_ptr<StateContainer> c;
  std::shared_ptr<FakeNotificationService> service = std::make_shared<FakeNotificationService>();
  // Each player is owned by whoever asked the factory for it. QPointer turns null once that owner
  // deletes the player, which is why tests accept either a null entry or a stopped player as
  // "ended".
  QList<QPointer<FakeAudioPlayer>> players;
  // One entry per re-plan, holding the force flag it was asked with, in call order.
  QList<bool> replans;
  // Looked at when a player is built, not when the fixture is, so a test may set it any time
  // before the preview starts.
  bool failingLoads = false;

  // The overrides capture this, so a fixture has to stay where it was built and must not be copied
  // or moved.
  Fixture() {
    db = std::make_shared<AppDatabase>(dir.path());
    c = std::make_unique<StateContainer>();
    test_app::useDatabase(*c, db);
    c->overrideProvider(notificationServiceProvider,
                        [s = service](Ref<NotificationServicePtr>&) { return NotificationServicePtr(s); });
    c->overrideProvider(previewPlayerFactoryProvider, [this](Ref<AdhanNotifier::PlayerFactory>&) {
      return AdhanNotifier::PlayerFactory([this] {
        auto player = std::make_unique<FakeAudioPlayer>();
        if (failingLoads) player->defaultLoad = FakeAudioPlayer::Load::fail;
        players << QPointer<FakeAudioPlayer>(player.get());
        return std::unique_ptr<AudioPlayer>(std::move(player));
      });
    });
    c->overrideProvider(notifierReplanProvider, [this](Ref<AdhanNotifier::Replan>&) {
      return AdhanNotifier::Replan([this](bool force) {
        replans << force;
        return QtFuture::makeReadyFuture();
      });
    });
  }
  // The container goes first, while the lists its callbacks write to still exist. The short wait
  // then gives work that was already queued a chance to run before the remaining members are
  // destroyed.
  ~Fixture() {
    c.reset();
    settle(20);
  }
  std::shared_ptr<AdhanNotifier> notifier() { return c->read(adhanNotifierProvider); }
  std::shared_ptr<NotificationTapSource> taps() { return c->read(notificationTapSourceProvider); }
  // Goes through the container's own repository and blocks until the day is read, so it sees what
  // the notifier has really stored.
  PrayerStatus status(QDate day, const QString& prayer) {
    return awaitResult(c->read(prayerLogRepoProvider)->forDay(day)).status(prayer);
  }
};

const QDate kDay(2027, 1, 15);

}  // namespace

class TestAdhanNotifier : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this once before the other slots. Assets come from the source tree, because the
  // tests check real file paths, and the zone lookups get fixed answers so that the results don't
  // depend on the host.
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    local_zone_detail::setSources([] { return QtFuture::makeReadyFuture(std::optional<QString>()); },
                                  [] { return 3600; });
  }

  void ensureReadyInitialisesOnceAndRetriesAFailure() {
    Fixture f;
    auto n = f.notifier();
    // Keeps the first initialisation pending, so both ensureReady() calls below overlap for
    // certain.
    f.service->holdInitialise = true;
    auto a = n->ensureReady(), b = n->ensureReady();
    QTRY_COMPARE(f.service->initialiseCount, 1);
    // QTRY_COMPARE returns as soon as the count reaches 1, so a second initialisation could still
    // follow. The wait gives it time to show up before the count is checked again.
    settle();
    QCOMPARE(f.service->initialiseCount, 1);  // the second caller shares the first initialisation
    f.service->finishInitialise(false);
    QCOMPARE(awaitError(a), QStringLiteral("initialise failed"));
    QCOMPARE(awaitError(b), QStringLiteral("initialise failed"));

    f.service->holdInitialise = false;
    awaitResult(n->ensureReady());  // a failed one is tried again
    awaitResult(n->ensureReady());
    // One failed attempt plus one that succeeded; the last ensureReady() call reuses the success
    // and adds nothing.
    QCOMPARE(f.service->initialiseCount, 2);

    QCOMPARE(f.service->settings.appName, QStringLiteral("Tavrel"));
    QCOMPARE(f.service->settings.appUserModelId, QStringLiteral("App.Tavrel.Desktop"));
    QVERIFY(f.service->settings.iconPath.endsWith(QStringLiteral("/desktop/notif_win.png")));
    QVERIFY(QFile::exists(f.service->settings.iconPath));
    // Expects a lower-case UUID in groups of 8-4-4-4-12 hex digits without surrounding braces.
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{8}(-[0-9a-f]{4}){3}-[0-9a-f]{12}$"))
                .match(f.service->settings.toastActivatorId)
                .hasMatch());
    QCOMPARE(n->gateway(), n->gateway());  // one gateway
  }

  // The two rows cover both orders at start-up: the tap is read before the shell listens, or the
  // shell is already listening when the tap is read.
  void theLaunchRouteReachesTheShellOnce_data() {
    QTest::addColumn<bool>("listenFirst");
    QTest::newRow("read first") << false;
    QTest::newRow("shell first") << true;
  }
  void theLaunchRouteReachesTheShellOnce() {
    QFETCH(bool, listenFirst);
    Fixture f;
    // With neither payload nor action the route falls back to "/shalat", which both rows expect
    // below.
    f.service->launch = NotificationTapEvent{std::nullopt, std::nullopt};  // a toast without payload
    auto n = f.notifier();
    QStringList routes;
    QObject::connect(f.taps().get(), &NotificationTapSource::tapped, [&](const QString& r) { routes << r; });
    // Nothing is waiting yet, so listen() returns nullopt. From here on a route is announced
    // through the tapped signal instead of being kept for a later listen().
    if (listenFirst) QCOMPARE(f.taps()->listen(), std::nullopt);

    // Two overlapping calls and a third after both have finished must still ask the service for
    // its launch details a single time.
    auto one = n->deliverLaunchTap(), two = n->deliverLaunchTap();
    awaitResult(one);
    awaitResult(two);
    awaitResult(n->deliverLaunchTap());
    QCOMPARE(f.service->calls.filter(QStringLiteral("launchDetails")).size(), 1);
    if (!listenFirst) {
      QVERIFY(routes.isEmpty());
      QCOMPARE(f.taps()->listen(), std::optional<QString>(QStringLiteral("/shalat")));
    } else {
      QCOMPARE(routes, QStringList{QStringLiteral("/shalat")});
    }
    QCOMPARE(f.taps()->listen(), std::nullopt);  // and never again
  }

  // What counts is the action id reported by the service, not anything written in the route. The
  // test tries the action and a look-alike link both at launch and while running.
  void onlyThePrayedActionLogsAPrayer() {
    Fixture f;
    // The launch tap was on the "prayed" action: maghrib of that day is logged.
    f.service->launch =
        NotificationTapEvent{QStringLiteral("/shalat?log=maghrib&day=2027-01-15"), QStringLiteral("prayed")};
    auto n = f.notifier();
    awaitResult(n->deliverLaunchTap());
    // Polled because the test does not rely on the log entry being written by the time
    // deliverLaunchTap() finishes.
    QTRY_COMPARE(f.status(kDay, QStringLiteral("maghrib")), PrayerStatus::prayed);
    QCOMPARE(f.taps()->listen(), std::optional<QString>(QStringLiteral("/shalat?log=maghrib&day=2027-01-15")));

    // A link that merely says "pressed=prayed" (a server-written announcement) writes nothing.
    f.service->tap({QStringLiteral("/shalat?log=isha&day=2027-01-15&pressed=prayed"), std::nullopt});
    Fixture g;
    g.service->launch =
        NotificationTapEvent{QStringLiteral("/shalat?log=isha&day=2027-01-15&pressed=prayed"), std::nullopt};
    awaitResult(g.notifier()->deliverLaunchTap());
    // The log is written asynchronously, so "not logged" means something only after a wait long
    // enough for a wrong write to land.
    settle(200);
    QCOMPARE(f.status(kDay, QStringLiteral("isha")), PrayerStatus::notLogged);
    QCOMPARE(g.status(kDay, QStringLiteral("isha")), PrayerStatus::notLogged);

    // A tap on the action while the program runs logs too, and the route goes on at once.
    QStringList routes;
    QObject::connect(f.taps().get(), &NotificationTapSource::tapped, [&](const QString& r) { routes << r; });
    f.service->tap({QStringLiteral("/shalat?log=isha&day=2027-01-15"), QStringLiteral("prayed")});
    // Compared without waiting: the signal has to be emitted inside tap() itself, while the prayer
    // log may follow later. The earlier isha tap is absent because the connection was made after
    // it.
    QCOMPARE(routes, QStringList{QStringLiteral("/shalat?log=isha&day=2027-01-15")});
    QTRY_COMPARE(f.status(kDay, QStringLiteral("isha")), PrayerStatus::prayed);
    f.service->tap({std::nullopt, std::nullopt});
    QCOMPARE(routes.last(), QStringLiteral("/shalat"));
  }

  // Tells two failures apart. When the service can't deliver the details, the next call reads
  // again; when the details arrive but their route is malformed, they count as read and are not
  // asked for twice.
  void anUnreadableLaunchIsLoggedAndReadAgain() {
    Fixture f;
    auto n = f.notifier();
    f.service->launchFails = true;
    // Doubles as a check, since Qt Test fails a test whose expected message never appears. It has
    // to be registered before the call that logs.
    QTest::ignoreMessage(QtWarningMsg, "[notif] launch details unavailable: launch details failed");
    awaitResult(n->deliverLaunchTap());  // finishes normally
    f.service->launchFails = false;
    f.service->launch = NotificationTapEvent{QStringLiteral("/qibla"), std::nullopt};
    awaitResult(n->deliverLaunchTap());
    QCOMPARE(f.taps()->listen(), std::optional<QString>(QStringLiteral("/qibla")));

    Fixture g;
    // "%zz" is not a valid percent escape, so the route is refused even though the action is
    // "prayed".
    g.service->launch = NotificationTapEvent{QStringLiteral("/shalat?log=asr&day=%zz"), QStringLiteral("prayed")};
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression(QStringLiteral("^\\[notif\\] launch details unavailable: malformed route: ")));
    awaitResult(g.notifier()->deliverLaunchTap());
    QCOMPARE(g.taps()->listen(), std::nullopt);
    awaitResult(g.notifier()->deliverLaunchTap());
    QCOMPARE(g.service->calls.filter(QStringLiteral("launchDetails")).size(), 1);  // read, only not routed
  }

  // Sound is opt-in: without options a notice is silent on both the general and the Windows
  // settings and has no payload. Failures of show and of initialise end in a warning, and the
  // returned future still finishes normally.
  void noticesChooseTheirSoundAndNeverFail() {
    Fixture f;
    auto n = f.notifier();
    awaitResult(n->showNotice(QStringLiteral("Maghrib"), QStringLiteral("Now"),
                              {.sound = true, .payload = QStringLiteral("/shalat")}));
    awaitResult(n->showNotice(QStringLiteral("Still running"), QStringLiteral("In the tray")));
    QCOMPARE(f.service->shown.size(), 2);
    // Compares the whole request, so a change to the id 998, the texts, the details or the payload
    // shows up here.
    QCOMPARE(f.service->shown[0], (NotificationRequest{998, QStringLiteral("Maghrib"), QStringLiteral("Now"),
                                                       noticeDetails(true), QStringLiteral("/shalat")}));
    QCOMPARE(f.service->shown[0].details.windowsAudio->source,
             QStringLiteral("ms-winsoundevent:Notification.Reminder"));
    QCOMPARE(f.service->shown[0].details.soundName, std::optional<QString>(QStringLiteral("alarm-clock-elapsed")));
    QVERIFY(f.service->shown[1].details.suppressSound);
    QVERIFY(f.service->shown[1].details.windowsAudio->silent);
    QCOMPARE(f.service->shown[1].payload, std::nullopt);

    f.service->fail.insert(QStringLiteral("show"));
    QTest::ignoreMessage(QtWarningMsg, "[notif] notice not shown: show failed");
    awaitResult(n->showNotice(QStringLiteral("a"), QStringLiteral("b")));

    Fixture g;
    g.service->fail.insert(QStringLiteral("initialise"));
    QTest::ignoreMessage(QtWarningMsg, "[notif] notice not shown: initialise failed");
    awaitResult(g.notifier()->showNotice(QStringLiteral("a"), QStringLiteral("b")));
  }

  // With "system" the preferred languages decide, and French falls back to English. An explicit
  // setting wins over them: "ar" stays Arabic on an Indonesian system.
  void theTestNotificationSpeaksTheSettingsLanguage_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("title");
    QTest::newRow("system id-ID") << "system" << QStringList{"id-ID"} << "Tes adzan";
    QTest::newRow("system fr-FR") << "system" << QStringList{"fr-FR"} << "Adhan test";
    QTest::newRow("ar") << "ar" << QStringList{"id-ID"} << "اختبار الأذان";
    QTest::newRow("en") << "en" << QStringList{"ar"} << "Adhan test";
  }
  void theTestNotificationSpeaksTheSettingsLanguage() {
    QFETCH(QString, setting);
    QFETCH(QStringList, system);
    QFETCH(QString, title);
    Fixture f;
    auto n = f.notifier();
    n->setPreferredLanguages([system] { return system; });
    QVERIFY(awaitResult(n->fireTest(setting)));
    QCOMPARE(f.service->shown.size(), 1);
    QCOMPARE(f.service->shown[0].id, 999);
    QCOMPARE(f.service->shown[0].title, title);
    QCOMPARE(f.service->shown[0].payload, std::optional<QString>(QStringLiteral("/shalat")));
    QVERIFY(!f.service->shown[0].details.suppressSound);

    f.service->fail.insert(QStringLiteral("show"));
    // Unlike a notice, the test notification reports a failed show to its caller, as false rather
    // than as an error.
    QCOMPARE(awaitResult(n->fireTest(setting)), false);
  }

  void aNewPreviewEndsTheRunningOneWhoseTimerLeavesTheNewOne() {
    Fixture f;
    auto n = f.notifier();
    awaitResult(n->ensureReady());  // taps come once the service is initialised
    // Has to be set before previewInApp(), and each preview keeps the length it started with: the
    // later change to 30 seconds must not be cut short by this 50 ms one.
    n->setPreviewLength(std::chrono::milliseconds(50));
    awaitResult(n->previewInApp());
    QCOMPARE(f.players.size(), 1);
    QVERIFY(f.players[0]->isPlaying());
    QCOMPARE(f.players[0]->volumes.last(), 1.0);
    QCOMPARE(f.players[0]->loadedIds(), QStringList{QStringLiteral("adhan-preview")});
    QVERIFY(f.players[0]->sources[0].toString().endsWith(QStringLiteral("sounds/adzan_makkah_full.mp3")));

    n->setPreviewLength(std::chrono::seconds(30));
    awaitResult(n->previewInApp());
    QCOMPARE(f.players.size(), 2);
    QVERIFY(f.players[0].isNull() || !f.players[0]->isPlaying());
    // 300 ms is well past the first preview's 50 ms and far below the second's 30 s, so a stop
    // seen here could only come from the old timer.
    settle(300);  // the first preview's timer has run out
    QVERIFY(f.players[1] && f.players[1]->isPlaying());
    QVERIFY(n->isPreviewing());

    // Any tap on a notification ends the preview.
    f.service->tap({QStringLiteral("/shalat"), std::nullopt});
    // No wait in between: the preview has to end within tap() itself.
    QVERIFY(!n->isPreviewing());
    QVERIFY(f.players[1].isNull() || !f.players[1]->isPlaying());

    // The preview's own end.
    n->setPreviewLength(std::chrono::milliseconds(50));
    awaitResult(n->previewInApp());
    QTRY_VERIFY(!n->isPreviewing());
    QVERIFY(f.players[2].isNull() || !f.players[2]->isPlaying());
  }

  void aPreviewThatCannotLoadIsOneLine() {
    Fixture f;
    auto n = f.notifier();
    f.failingLoads = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[adhan\\] preview failed: ")));
    awaitResult(n->previewInApp());
    QVERIFY(!n->isPreviewing());
  }

  // The force flag shows who asked: granting permissions re-plans with false, scheduleForToday()
  // with true. If initialisation fails, the error reaches the caller and no re-plan is requested.
  void permissionsAreGrantedAndReplan() {
    Fixture f;
    auto n = f.notifier();
    QCOMPARE(awaitResult(n->requestPermissions()), true);
    QCOMPARE(f.replans, QList<bool>{false});
    awaitResult(n->scheduleForToday());
    QCOMPARE(f.replans, (QList<bool>{false, true}));

    Fixture g;
    g.service->fail.insert(QStringLiteral("initialise"));
    QCOMPARE(awaitError(g.notifier()->requestPermissions()), QStringLiteral("initialise failed"));
    QVERIFY(g.replans.isEmpty());
  }
};

int main(int argc, char** argv) {
  // The zone is set before the application object exists, so that no Qt code has read another one
  // by then; tzset() makes the C library pick up the new value.
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestAdhanNotifier test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_adhan_notifier.moc"
