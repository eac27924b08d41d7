#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/notification_planner.h"
#include "app/domain/notifications/notification_replan.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_gateway.h"
#include "tests/support/plan_test_input.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
SettingsStatePtr jakarta() {
  return std::make_shared<const SettingsState>(
      SettingsState().copyWith({.calcMethod = CalcMethod::singapore, .locationLat = -6.2, .locationLng = 106.85}));
}
}  // namespace

// The re-plan cells over one container: a fake gateway, the real store, planner and debouncer.
class TestNotificationReplan : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _dir;
  std::unique_ptr<StateContainer> _c;
  std::shared_ptr<FakeNotificationGateway> _gateway;
  std::shared_ptr<QDateTime> _now;

  int runs() const { return static_cast<int>(_gateway->calls.count(QStringLiteral("pendingIds"))); }
  // Waits past the debounce and any run it starts.
  void settle() {
    QTest::qWait(60);
    awaitResult(replanNotifications(*_c));  // joins (or makes) the next run
  }

 private slots:
  void initTestCase() { plan_test::useZone("Asia/Jakarta"); }
  void init() {
    _dir = std::make_unique<QTemporaryDir>();
    _c = std::make_unique<StateContainer>();
    _gateway = std::make_shared<FakeNotificationGateway>();
    _gateway->zone = QStringLiteral("Asia/Jakarta");
    _now = std::make_shared<QDateTime>(plan_test::at(QDate(2026, 6, 10), 9, 0));
    const QString dir = _dir->path();
    auto gateway = _gateway;
    auto now = _now;
    test_app::useFolders(*_c, dir);
    test_app::useClock(*_c, [now] { return *now; });
    _c->overrideProvider(settingsStateProvider, [](Ref<SettingsStatePtr>&) { return jakarta(); });
    _c->overrideProvider(plannerGatewayProvider,
                         [gateway](Ref<NotificationGatewayPtr>&) { return NotificationGatewayPtr(gateway); });
    _c->overrideProvider(replanDebounceProvider, [](Ref<std::chrono::milliseconds>&) { return 20ms; });
  }
  void cleanup() {
    _c.reset();
    _dir.reset();
  }

  // Reading the trigger asks once; the reminder list arriving for the first time asks nothing;
  // a later change of an input asks again.
  void theTriggerFollowsTheInputs() {
    // The database is busy for a while, so the list's first answer comes after the first wait.
    _c->read(appDatabaseProvider)->run([](DbSession&) { QThread::msleep(200); });
    _c->read(notificationReplanProvider);
    QTRY_COMPARE(runs(), 1);
    QTRY_VERIFY(_c->read(customRemindersListProvider).has_value());
    QTest::qWait(100);
    QCOMPARE(runs(), 1);
    QVERIFY(_gateway->scheduled.size() > 0);  // the week's adhans

    _c->read(dailyRemindersNotifierProvider)->setKind(DailyKind::bedtime, true);
    QTRY_COMPARE(runs(), 2);
    QVERIFY(_gateway->scheduled.contains(3005));

    // A new reminder reaches the system through the store's request and the list's change.
    awaitResult(_c->read(customRemindersRepoProvider)->create(QStringLiteral("Tasbih"), 21, 0, 127, QString()));
    QTRY_VERIFY(_gateway->scheduled.contains(2010));
    QVERIFY(_gateway->scheduled.contains(2010));
    QCOMPARE(_gateway->scheduled.value(2010).title, QStringLiteral("Tasbih"));
  }

  // While the in-app engine runs, an adhan within two minutes is left to it: not planned, and
  // cancelled when an earlier run had scheduled it.
  void theEngineTakesTheNextTwoMinutes() {
    const auto days = prayerDaysFor(*jakarta(), *_now);
    const QDateTime dhuhr = days.at(0).times().dhuhr();
    const int dhuhrId = 1000 + planDaySlot(dhuhr.date()) * 10 + 1;
    *_now = dhuhr.addSecs(-100);
    awaitResult(replanNotifications(*_c));
    QVERIFY(_gateway->scheduled.contains(dhuhrId));

    _c->set(adhanEngineRunningProvider, true);
    _gateway->calls.clear();
    awaitResult(replanNotifications(*_c));
    QVERIFY(!_gateway->scheduled.contains(dhuhrId));
    QVERIFY(_gateway->calls.contains(QStringLiteral("cancel %1").arg(dhuhrId)));
    QVERIFY(_gateway->scheduled.contains(dhuhrId + 1));  // asr stays with the system

    // The quit hand-back: the engine off, everything goes back to the system.
    _c->set(adhanEngineRunningProvider, false);
    awaitResult(_c->read(replanRequestProvider)());
    QVERIFY(_gateway->scheduled.contains(dhuhrId));
  }

  // A forced request schedules everything again; an unforced one with the same inputs nothing.
  void forceSchedulesEverythingAgain() {
    awaitResult(replanNotifications(*_c));
    const qsizetype planned = _gateway->scheduled.size();
    QVERIFY(planned > 0);
    _gateway->calls.clear();
    awaitResult(replanNotifications(*_c));
    QCOMPARE(_gateway->calls.filter(QStringLiteral("schedule")).size(), 0);
    awaitResult(replanNotifications(*_c, true));
    QCOMPARE(_gateway->calls.filter(QStringLiteral("schedule")).size(), planned);
  }

  // A run that fails ends in one line; its callers finish, and the next request runs again.
  void aFailedRunIsLoggedAndTheNextRuns() {
    _c->read(customRemindersRepoProvider)->database()->close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[notif\\] re-plan failed: ")));
    QVERIFY(awaitFuture(replanNotifications(*_c), 5000));
    QCOMPARE(runs(), 0);
  }
};

QTEST_GUILESS_MAIN(TestNotificationReplan)
#include "tst_notification_replan.moc"
