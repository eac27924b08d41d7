#include "app/core/hijri/hijri_cells.h"
#include "app/core/notify/notification_service.h"
#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/routing/notification_tap.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/startup/startup_services.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_service.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

using S = PrayerStatus;

// The program's own services over a temporary folder, a settable clock and a local server that
// answers every document with an empty object.
struct Fixture {
  QTemporaryDir dir;
  HttpFixtureServer server;
  std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDate(2026, 3, 1), QTime(22, 0));
  StateContainer c;
  std::unique_ptr<StartupTasks> tasks;
  std::shared_ptr<FakeNotificationService> notifications = std::make_shared<FakeNotificationService>();

  Fixture() {
    server.setFallback(FixtureAnswer::json("{}"));
    test_app::useFolders(c, dir.path(), QStringLiteral("."));  // the database beside the preferences
    test_app::useClock(c, [now = now] { return *now; });
    c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    c.overrideProvider(notificationServiceProvider,
                       [n = notifications](Ref<NotificationServicePtr>&) { return NotificationServicePtr(n); });
    c.overrideProvider(deviceCountryProvider,
                       [](Ref<std::optional<QString>>&) { return std::optional<QString>("ID"); });
    tasks =
        std::make_unique<StartupTasks>(std::make_shared<AppStartupServices>(c, nullptr), [now = now] { return *now; });
  }
  ~Fixture() {
    // The documents asked for at start may still be on their way: each holds its client until it
    // ends, and a test that ends first leaves them behind.
    if (!QTest::qWaitFor([] { return fetchesInFlight() == 0; }, 20000)) qWarning("fetches still in flight");
    tasks.reset();
    if (c.isBuilt(appDatabaseProvider)) c.read(appDatabaseProvider)->close();
  }
  bool requested(const QByteArray& path) const {
    for (const auto& r : server.requests()) {
      if (r.path() == path) return true;
    }
    return false;
  }
};

}  // namespace

class TestStartupServices : public QObject {
  Q_OBJECT

 private slots:
  // Lets go of what finished requests left to the event loop while the application is alive.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  void startupRefreshesTheDocuments() {
    Fixture f;
    f.tasks->runAfterFirstFrame();
    QTRY_VERIFY_WITH_TIMEOUT(f.requested("/v1/hijri/months"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(f.requested("/v1/history"), 10000);
    QTRY_VERIFY_WITH_TIMEOUT(f.requested("/v1/announcements"), 10000);
  }

  // A restore without the packs folder: the start-up repair drops the row and says which.
  void packsGoneAfterARestoreAreOfferedAgain() {
    Fixture f;
    const auto db = f.c.read(appDatabaseProvider);
    awaitResult(db->insertOrUpdate(
        db->installedPacks(),
        InstalledPacksCompanion::insert(QStringLiteral("bukhari"), 2, *f.now, 0,
                                        f.dir.filePath(QStringLiteral("packs/bukhari/v2")), QStringLiteral("hadith"))
            .toPartialRow()));
    QTest::ignoreMessage(QtWarningMsg, "[packs] gone after a restore, offered again: [bukhari]");
    f.tasks->runAfterFirstFrame();
    QTRY_COMPARE(awaitResult(db->count(db->installedPacks())), qint64(0));
  }

  void theNotificationThatLaunchedTheProgramReachesTheShell() {
    Fixture f;
    f.notifications->launch = NotificationTapEvent{QStringLiteral("/qibla"), std::nullopt};
    auto taps = f.c.read(notificationTapSourceProvider);
    QCOMPARE(taps->listen(), std::nullopt);  // the shell listens before the launch is read
    QSignalSpy routes(taps.get(), &NotificationTapSource::tapped);
    f.tasks->runAfterFirstFrame();
    QTRY_COMPARE_WITH_TIMEOUT(routes.count(), 1, 10000);
    QCOMPARE(routes[0][0].toString(), QStringLiteral("/qibla"));
    QCOMPARE(f.notifications->calls.count(QStringLiteral("launchDetails")), 1);
    // Only the start reads it.
    f.tasks->resume();
    QTest::qWait(50);
    QCOMPARE(f.notifications->calls.count(QStringLiteral("launchDetails")), 1);
  }

  void resumeAfterMidnightRestartsTheDayTick() {
    Fixture f;
    f.tasks->runAfterFirstFrame();
    QCOMPARE(f.c.read(dayTickProvider), QDate(2026, 3, 1));
    QSignalSpy changed(f.c.cell(dayTickProvider), &CellBase::changed);
    // The same day: the tick is left alone.
    *f.now = QDateTime(QDate(2026, 3, 1), QTime(23, 59));
    f.tasks->resume();
    QCOMPARE(changed.count(), 0);
    // The machine slept through midnight, so the tick's timer has not fired yet.
    *f.now = QDateTime(QDate(2026, 3, 2), QTime(7, 30));
    QCOMPARE(f.c.read(dayTickProvider), QDate(2026, 3, 1));
    f.tasks->resume();
    QCOMPARE(f.c.read(dayTickProvider), QDate(2026, 3, 2));
    QCOMPARE(changed.count(), 1);
    // It is armed again, for the next midnight.
    QVERIFY(!DayTicker::live().isEmpty());
    QVERIFY(DayTicker::live().last()->isArmed());
    QCOMPARE(DayTicker::live().last()->lastDate(), QDate(2026, 3, 2));
  }

  void prayerLoggedThroughAnotherConnectionShowsAfterResume() {
    Fixture f;
    f.tasks->runAfterFirstFrame();
    const QDate today = f.now->date();
    QTRY_VERIFY_WITH_TIMEOUT(f.c.read(todayPrayerLogProvider).has_value(), 20000);
    // The notification's "prayed" action writes through a connection of its own.
    {
      auto other = std::make_shared<AppDatabase>(f.dir.path());
      PrayerLogRepo background(other);
      awaitResult(background.set(today, "dhuhr", S::onTime));
      other->close();
    }
    QTest::qWait(200);
    QCOMPARE(f.c.read(todayPrayerLogProvider)->status("dhuhr"), S::notLogged);
    f.tasks->resume();
    QTRY_VERIFY_WITH_TIMEOUT(f.c.read(todayPrayerLogProvider).has_value(), 20000);
    QTRY_COMPARE_WITH_TIMEOUT(f.c.read(todayPrayerLogProvider)->status("dhuhr"), S::onTime, 20000);
  }
};

QTEST_GUILESS_MAIN(TestStartupServices)
#include "tst_startup_services.moc"
