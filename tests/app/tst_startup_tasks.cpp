/*
 * Checks which services StartupTasks calls, when, and what it does when one of them breaks. A
 * fixture joins it to a fake that appends the name of each recorded call to a list, and to a clock
 * the tests set by hand. A test then triggers the first frame, a resume or an application state
 * change and compares the list with the expected order. Work chained to a future may need the
 * event loop, so settle() usually comes before the comparison. Expected failures are declared as
 * warnings beforehand, because the exact log line is part of what is checked.
 */
#include "app/startup/startup_tasks.h"
#include "tests/support/test_app.h"

#include <qpa/qwindowsysteminterface.h>
#include <QGuiApplication>
#include <QPromise>
#include <QSet>
#include <QTest>

#include <memory>
#include <stdexcept>

namespace {

// Services that record each call by name; a task can be made to throw, to fail its future, or to
// stay unfinished.
class FakeServices : public StartupServices {
 public:
  QStringList calls;
  // The call itself throws, so the caller gets no future at all. Names in `failing` instead get a
  // future that already holds the exception; StartupTasks has to catch both kinds.
  QSet<QString> throwing;
  QSet<QString> failing;
  QSet<QString> held;  // futures that stay unfinished until release()
  QStringList packsGone;
  // Together these three defaults open the what's-new gate, so a plain start calls
  // maybeShowWhatsNew straight away.
  QString path = QStringLiteral("/home");
  bool splash = false;
  bool rootReady = true;

  void startNotificationPlanner() override { call("startNotificationPlanner"); }
  QFuture<void> deliverLaunchTap() override { return future("deliverLaunchTap"); }
  QFuture<void> requestReplan() override { return future("requestReplan"); }
  QFuture<QStringList> recoverMissingPacks() override {
    // A failed future skips this lambda and passes its exception on, so packsGone is reported only
    // on success.
    return future("recoverMissingPacks").then([this] { return packsGone; });
  }
  QFuture<void> refreshHijriMonths() override { return future("refreshHijriMonths"); }
  QFuture<void> refreshHistory() override { return future("refreshHistory"); }
  QFuture<void> refreshAnnouncements() override { return future("refreshAnnouncements"); }
  QFuture<void> checkTravel() override { return future("checkTravel"); }
  QFuture<void> settingsLoaded() override { return future("settingsLoaded"); }
  QFuture<void> nameSavedPlaces() override { return future("nameSavedPlaces"); }
  QString currentPath() const override { return path; }
  bool splashMounted() const override { return splash; }
  bool rootViewReady() const override { return rootReady; }
  QFuture<void> maybeShowWhatsNew() override { return future("maybeShowWhatsNew"); }
  void noteActiveDay() override { call("noteActiveDay"); }
  QFuture<void> publishWidgetSnapshot() override { return future("publishWidgetSnapshot"); }
  void markPrayerLogChanged() override { call("markPrayerLogChanged"); }
  void reloadTodayPrayerLog() override { call("reloadTodayPrayerLog"); }
  void renewDayTickWhenStale() override { call("renewDayTickWhenStale"); }

  void release(const QString& name) {
    // operator[] adds an empty entry for a name that was never held, hence the null check.
    auto& promise = _promises[name];
    if (promise) promise->finish();
  }
  int count(const QString& name) const { return int(calls.count(name)); }

 private:
  void call(const QString& name) {
    // Recorded before the throw, so a step that breaks still appears in the order the tests
    // compare.
    calls << name;
    if (throwing.contains(name)) throw std::runtime_error(name.toStdString() + " broke");
  }
  // Throwing wins over failing, and failing over held, when a name is in more than one set. A name
  // in none of them gets a finished future.
  QFuture<void> future(const QString& name) {
    call(name);
    if (failing.contains(name)) {
      return QtFuture::makeExceptionalFuture(
          std::make_exception_ptr(std::runtime_error(name.toStdString() + " failed")));
    }
    if (held.contains(name)) {
      auto promise = std::make_shared<QPromise<void>>();
      promise->start();
      // The map keeps the promise alive: a QPromise destroyed unfinished cancels its future, and
      // the step would no longer be pending. A second held call of the same name replaces the
      // first promise and so cancels it.
      _promises[name] = promise;
      return promise->future();
    }
    return QtFuture::makeReadyFuture();
  }
  QMap<QString, std::shared_ptr<QPromise<void>>> _promises;
};

// The order is part of the check. nameSavedPlaces stands directly after settingsLoaded because the
// fake's finished future lets the naming run before the next step is called.
const QStringList kStartup = {
    "startNotificationPlanner", "deliverLaunchTap",     "recoverMissingPacks", "refreshHijriMonths",
    "refreshHistory",           "refreshAnnouncements", "checkTravel",         "settingsLoaded",
    "nameSavedPlaces",          "maybeShowWhatsNew",    "noteActiveDay"};
// The start-up tasks while the settings have not loaded yet.
QStringList withoutNaming(QStringList calls) {
  calls.removeAll("nameSavedPlaces");
  return calls;
}
// Holds the steps of a resume that asks for no re-plan; tests append requestReplan, which comes
// last, when one is due.
const QStringList kResume = {"publishWidgetSnapshot", "markPrayerLogChanged", "reloadTodayPrayerLog",
                             "refreshHijriMonths",    "refreshHistory",       "refreshAnnouncements",
                             "checkTravel",           "noteActiveDay",        "renewDayTickWhenStale"};

const QDateTime kStart(QDate(2026, 3, 1), QTime(9, 0));

// Member order matters: `tasks` is built from `services` and its clock reads `now`, so both must
// be declared before it. The clock captures `this`, so a fixture must not be copied or moved.
struct Fixture {
  std::shared_ptr<FakeServices> services = std::make_shared<FakeServices>();
  QDateTime now = kStart;
  StartupTasks tasks{services, [this] { return now; }};

  FakeServices& s() { return *services; }
  // Lets the continuations of finished futures run.
  static void settle() { test_app::spin(5); }
  // Counts from kStart, not from the previous resume: resumeAfter(60) and then resumeAfter(120)
  // are 60 seconds apart.
  void resumeAfter(qint64 seconds) {
    now = kStart.addSecs(seconds);
    tasks.resume();
  }
};

// The flush delivers the queued state change before returning, so a test can check the calls on
// its next line.
void setApplicationState(Qt::ApplicationState state) {
  QWindowSystemInterface::handleApplicationStateChanged(state);
  QWindowSystemInterface::flushWindowSystemEvents();
}

}  // namespace

class TestStartupTasks : public QObject {
  Q_OBJECT

 private slots:
  void startupRunsEachTaskOnceInOrder() {
    Fixture f;
    f.tasks.runAfterFirstFrame();
    f.tasks.runAfterFirstFrame();  // a second first frame does nothing
    Fixture::settle();
    QCOMPARE(f.s().calls, kStartup);
    // The start sets this time without calling requestReplan, and the fifteen-minute limit is
    // measured from it.
    QCOMPARE(f.tasks.lastReplanAt(), std::optional<QDateTime>(kStart));
  }

  void resumeRunsTheRefreshesButNotTheOnceOnlyTasks() {
    Fixture f;
    f.tasks.resume();  // before the first frame: covered by the start-up tasks
    QVERIFY(f.s().calls.isEmpty());
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    f.s().calls.clear();
    f.resumeAfter(60);
    f.resumeAfter(120);
    Fixture::settle();
    QCOMPARE(f.s().calls, kResume + kResume);  // within 15 minutes of the start: no re-plan
  }

  // Five futures stay pending, yet the list is complete except for the naming, the one step
  // chained to another's result.
  void noStepWaitsForAnother() {
    Fixture f;
    f.s().held = {"deliverLaunchTap", "recoverMissingPacks", "refreshHijriMonths", "checkTravel", "settingsLoaded"};
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    QCOMPARE(f.s().calls, withoutNaming(kStartup));
    // Naming waits for the settings only.
    f.s().release("settingsLoaded");
    QTRY_COMPARE(f.s().count("nameSavedPlaces"), 1);
  }

  void replanAtMostEveryFifteenMinutes() {
    Fixture f;
    f.tasks.runAfterFirstFrame();  // counts as a request
    // The limit is 900 seconds from the last request, inclusive: 899 is too early, 900 asks. The
    // next is then due at 1800, so 1799 does not ask. The request at 5000 restarts the count, and
    // 5001 adds nothing.
    const qint64 secs[] = {60, 899, 900, 1000, 1799, 1800, 5000, 5001};
    const int replans[] = {0, 0, 1, 1, 1, 2, 3, 3};
    for (int i = 0; i < 8; ++i) {
      f.resumeAfter(secs[i]);
      QVERIFY2(f.s().count("requestReplan") == replans[i], qPrintable(QString::number(secs[i])));
    }
    QCOMPARE(f.tasks.lastReplanAt(), std::optional<QDateTime>(kStart.addSecs(5000)));
  }

  void plannerFailureIsLoggedAndRetriedAtTheNextResume() {
    Fixture f;
    f.s().throwing = {"startNotificationPlanner"};
    QTest::ignoreMessage(QtWarningMsg, "Notification planner start failed: startNotificationPlanner broke");
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    // The launch tap is part of the guarded step; every other step still ran.
    QCOMPARE(f.s().count("deliverLaunchTap"), 0);
    QCOMPARE(f.s().count("noteActiveDay"), 1);
    QCOMPARE(f.s().count("nameSavedPlaces"), 1);
    // With the planner not started no request time is kept, so the limit does not hold back the
    // resume 5 seconds later.
    QCOMPARE(f.tasks.lastReplanAt(), std::nullopt);
    f.resumeAfter(5);
    QCOMPARE(f.s().count("requestReplan"), 1);
  }

  // `throws` chooses between an exception from the call ("broke") and a failed future ("failed").
  // Rows for the same task expect the same prefix, so both kinds must reach the same log line.
  void failuresAreLoggedAndTheOthersRun_data() {
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("throws");
    QTest::addColumn<QString>("line");
    QTest::newRow("launch tap fails") << "deliverLaunchTap" << false
                                      << "Notification planner start failed: deliverLaunchTap failed";
    QTest::newRow("pack repair throws") << "recoverMissingPacks" << true
                                        << "[packs] startup housekeeping failed: recoverMissingPacks broke";
    QTest::newRow("pack repair fails") << "recoverMissingPacks" << false
                                       << "[packs] startup housekeeping failed: recoverMissingPacks failed";
    QTest::newRow("hijri throws") << "refreshHijriMonths" << true << "[hijri] refresh failed: refreshHijriMonths broke";
    QTest::newRow("history fails") << "refreshHistory" << false << "[history] refresh failed: refreshHistory failed";
    QTest::newRow("announcements fail") << "refreshAnnouncements" << false
                                        << "[news] refresh failed: refreshAnnouncements failed";
    QTest::newRow("travel throws") << "checkTravel" << true << "[travel] check failed: checkTravel broke";
    QTest::newRow("settings fail to load")
        << "settingsLoaded" << false << "[loc] naming the saved place failed: settingsLoaded failed";
    QTest::newRow("naming fails") << "nameSavedPlaces" << false
                                  << "[loc] naming the saved place failed: nameSavedPlaces failed";
    QTest::newRow("what's new throws") << "maybeShowWhatsNew" << true
                                       << "[whatsnew] check failed: maybeShowWhatsNew broke";
    QTest::newRow("active day throws") << "noteActiveDay" << true
                                       << "[review] counting the day failed: noteActiveDay broke";
  }
  void failuresAreLoggedAndTheOthersRun() {
    QFETCH(QString, task);
    QFETCH(bool, throws);
    QFETCH(QString, line);
    Fixture f;
    (throws ? f.s().throwing : f.s().failing) = {task};
    // QTest fails the test if this message never arrives, so the line is required and not merely
    // silenced.
    QTest::ignoreMessage(QtWarningMsg, qPrintable(line));
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    // The broken step is in the list too, as the fake records it first. Only a failed
    // settingsLoaded shortens the list, because the naming is chained to its success.
    QCOMPARE(f.s().calls, task == "settingsLoaded" ? withoutNaming(kStartup) : kStartup);
    // Holds for the failed launch tap as well: the planner had started by then, so the start still
    // counts as a re-plan request.
    QVERIFY(f.tasks.lastReplanAt().has_value());
  }

  void resumeFailuresAreLoggedAndTheOthersRun() {
    Fixture f;
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    f.s().calls.clear();
    f.s().throwing = {"publishWidgetSnapshot", "markPrayerLogChanged", "renewDayTickWhenStale"};
    f.s().failing = {"refreshHistory", "requestReplan"};
    QTest::ignoreMessage(QtWarningMsg, "[widgets] publishing the tile data failed: publishWidgetSnapshot broke");
    QTest::ignoreMessage(QtWarningMsg, "[database] announcing the prayer log failed: markPrayerLogChanged broke");
    QTest::ignoreMessage(QtWarningMsg, "[history] refresh failed: refreshHistory failed");
    QTest::ignoreMessage(QtWarningMsg, "[time] renewing the day tick failed: renewDayTickWhenStale broke");
    QTest::ignoreMessage(QtWarningMsg, "[notif] re-plan request failed: requestReplan failed");
    // At exactly 900 seconds the re-plan is due, which lets its failure be checked in the same
    // resume as the others.
    f.resumeAfter(900);
    Fixture::settle();
    QCOMPARE(f.s().calls, kResume + QStringList{"requestReplan"});
  }

  void goneFoldersAreLogged() {
    Fixture f;
    f.s().packsGone = {"hadith-bukhari", "duas-extra"};
    // This expected message is the test's only check. The names must appear in the order reported,
    // joined by a comma and a space.
    QTest::ignoreMessage(QtWarningMsg, "[packs] gone after a restore, offered again: [hadith-bukhari, duas-extra]");
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
  }

  void whatsNewWaitsForARealScreen() {
    Fixture f;
    // An empty path means that no screen is open yet, so the first frame leaves the what's-new
    // check pending.
    f.s().path = QString();
    f.tasks.runAfterFirstFrame();
    QVERIFY(f.tasks.whatsNewPending());
    // Sets the three conditions, announces the change and returns the total number of calls so
    // far, not the calls of this step. The 1 after "/quran" therefore means that nothing was
    // added.
    auto gate = [&f](const QString& path, bool splash, bool root) {
      f.s().path = path;
      f.s().splash = splash;
      f.s().rootReady = root;
      emit f.s().whatsNewGateChanged();
      return f.s().count("maybeShowWhatsNew");
    };
    QCOMPARE(gate("/splash", true, true), 0);
    QCOMPARE(gate("/onboarding", false, true), 0);
    QCOMPARE(gate("/home", true, true), 0);  // the splash screen is still mounted
    QCOMPARE(gate("/home", false, false), 0);
    QCOMPARE(gate("/settings", false, true), 1);
    QVERIFY(!f.tasks.whatsNewPending());
    QCOMPARE(gate("/quran", false, true), 1);  // once per process
    f.resumeAfter(3600);
    QCOMPARE(f.s().count("maybeShowWhatsNew"), 1);
  }

  void resumesFollowTheApplicationState() {
    Fixture f;
    // Starting from inactive makes the next switch to active a real change, whatever state the
    // application began in.
    setApplicationState(Qt::ApplicationInactive);
    f.tasks.followApplicationState(qGuiApp);
    setApplicationState(Qt::ApplicationActive);  // before the first frame: nothing
    QVERIFY(f.s().calls.isEmpty());
    f.tasks.runAfterFirstFrame();
    Fixture::settle();
    f.s().calls.clear();

    // 1000 seconds after the start is past the limit, so this resume also asks for a re-plan and
    // moves the last request to 1000.
    f.now = kStart.addSecs(1000);
    setApplicationState(Qt::ApplicationHidden);
    setApplicationState(Qt::ApplicationActive);
    QCOMPARE(f.s().calls, kResume + QStringList{"requestReplan"});
    f.s().calls.clear();

    // The `true` forces Qt to announce the state although it is already active. The empty list
    // afterwards shows that a repeated active state is not taken for a resume.
    QWindowSystemInterface::handleApplicationStateChanged(Qt::ApplicationActive, true);  // no change
    QWindowSystemInterface::flushWindowSystemEvents();
    QVERIFY(f.s().calls.isEmpty());

    f.now = kStart.addSecs(1100);
    setApplicationState(Qt::ApplicationSuspended);  // minimised
    // Leaving the foreground runs nothing; the work is done on the way back.
    QVERIFY(f.s().calls.isEmpty());
    setApplicationState(Qt::ApplicationActive);
    QCOMPARE(f.s().calls, kResume);  // 100 s after the last request: no re-plan
  }
};

int main(int argc, char** argv) {
  // The application state and qGuiApp need a QGuiApplication, which must exist before the tests
  // run and outlive them.
  QGuiApplication app(argc, argv);
  TestStartupTasks test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_startup_tasks.moc"
