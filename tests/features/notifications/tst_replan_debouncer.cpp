/*
 * Checks when ReplanDebouncer starts runs and when it completes its callers' futures, on a fake
 * clock so that no test waits for real time. advance() fires the due timer, the debouncer then
 * calls the run callback, and the callback records the run and returns a future that stays open
 * until endRun() finishes it. The clock and the run records are shared with the debouncer and made
 * anew by init() before each test.
 */
#include "app/domain/notifications/notification_replan.h"
#include "tests/support/await_future.h"

#include <QPromise>
#include <QtTest>

using namespace std::chrono_literals;
using plan_detail::ReplanDebouncer;

namespace {
// A single-shot timer on a clock the test moves.
struct FakeTimer : plan_detail::ReplanTimer {
  // Kept outside the timer because the debouncer owns the timer, while the test still has to move
  // the clock.
  struct State {
    qint64 now = 0;
    // Empty while the timer is not armed.
    std::optional<qint64> due;
    std::function<void()> fire;
    int starts = 0;
  };
  std::shared_ptr<State> s;
  explicit FakeTimer(std::shared_ptr<State> state) : s(std::move(state)) {}
  // Starting again replaces both deadline and callback: armed at 0 and again at 400 with a 500 ms
  // delay, it is due at 900 only.
  void start(std::chrono::milliseconds delay, std::function<void()> fire) override {
    s->due = s->now + delay.count();
    s->fire = std::move(fire);
    ++s->starts;
  }
  void cancel() override {
    s->due.reset();
    s->fire = nullptr;
  }
};

// Runs the debouncer records; each run ends when the test says so.
struct Runs {
  // forced, startedAt and open gain one entry per run, so an index means the same run in each.
  QList<bool> forced;
  QList<qint64> startedAt;
  std::vector<std::shared_ptr<QPromise<void>>> open;
  // Makes the next run fail, then resets itself.
  bool failNext = false;
};
}  // namespace

class TestReplanDebouncer : public QObject {
  Q_OBJECT

  std::shared_ptr<FakeTimer::State> _clock;
  std::shared_ptr<Runs> _runs;
  std::unique_ptr<ReplanDebouncer> _debouncer;

  // Stops the clock at each deadline on the way, so a run records its due time and not the target.
  // It loops because a callback may arm the timer again within the span.
  void advance(qint64 ms) {
    const qint64 target = _clock->now + ms;
    while (_clock->due && *_clock->due <= target) {
      _clock->now = *_clock->due;
      // The timer is disarmed before the callback runs; doing it afterwards would wipe out a
      // deadline the callback had just set.
      _clock->due.reset();
      if (auto fire = std::move(_clock->fire)) fire();
    }
    _clock->now = target;
    QCoreApplication::processEvents();
  }
  // Throws if run i has not started. Events are processed twice so that those posted in the first
  // pass are delivered too.
  void endRun(size_t i) {
    _runs->open.at(i)->finish();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
  }

 private slots:
  void init() {
    _clock = std::make_shared<FakeTimer::State>();
    _runs = std::make_shared<Runs>();
    // Local copies let the callback own the state without capturing the test object.
    auto runs = _runs;
    auto clock = _clock;
    _debouncer = std::make_unique<ReplanDebouncer>(
        [runs, clock](bool force) {
          runs->forced << force;
          runs->startedAt << clock->now;
          auto p = std::make_shared<QPromise<void>>();
          p->start();
          // A failed run is finished at once but still joins the open list, which keeps the
          // indexes in step.
          if (runs->failNext) {
            runs->failNext = false;
            p->setException(std::make_exception_ptr(std::runtime_error("no settings")));
            p->finish();
          }
          // Keeps the promise alive; destroying it unfinished would cancel the future.
          runs->open.push_back(p);
          return p->future();
        },
        500ms, std::make_unique<FakeTimer>(_clock));
  }
  void cleanup() { _debouncer.reset(); }

  // Requests 400 ms apart make one run, one delay after the last; all callers wait for it.
  void aBurstMakesOneRun() {
    auto a = _debouncer->request();
    advance(400);
    auto b = _debouncer->request();
    // The second request at 400 moved the deadline from 500 to 900, so at 899 nothing may have
    // run.
    advance(499);
    QVERIFY(_runs->forced.isEmpty());
    advance(1);
    QCOMPARE(_runs->forced, QList<bool>({false}));
    QCOMPARE(_runs->startedAt, QList<qint64>({900}));
    QVERIFY(!a.isFinished() && !b.isFinished());
    endRun(0);
    QVERIFY(a.isFinished() && b.isFinished());
    advance(5000);
    QCOMPARE(_runs->forced.size(), 1);
  }

  void aForcedRequestForcesItsBurst() {
    _debouncer->request();
    advance(100);
    _debouncer->request(true);
    advance(100);
    // The later plain request must not undo the force asked for earlier in the burst. The next
    // burst starts unforced again.
    _debouncer->request();
    advance(500);
    QCOMPARE(_runs->forced, QList<bool>({true}));
    endRun(0);
    _debouncer->request();
    advance(500);
    QCOMPARE(_runs->forced, QList<bool>({true, false}));
  }

  // A request during a run waits its delay, then for the run in progress; runs never overlap.
  void aRequestDuringARunRunsAfterIt() {
    auto first = _debouncer->request();
    advance(500);
    QCOMPARE(_runs->forced.size(), 1);
    auto second = _debouncer->request();
    // The second delay ends at 1000, while the clock reaches 1100 with the first run still open.
    advance(600);
    QCOMPARE(_runs->forced.size(), 1);  // the first is still running
    QVERIFY(!second.isFinished());
    endRun(0);
    QVERIFY(first.isFinished());
    // The held run starts as soon as the first ends, without a further delay.
    QCOMPARE(_runs->forced.size(), 2);
    QVERIFY(!second.isFinished());
    endRun(1);
    QVERIFY(second.isFinished());
  }

  // A failed run is logged; its callers finish normally and the next request runs again.
  void aFailedRunEndsItsWaiters() {
    _runs->failNext = true;
    QTest::ignoreMessage(QtWarningMsg, "[notif] re-plan failed: no settings");
    auto f = _debouncer->request();
    advance(500);
    // The waiter gets a normal finish, not the run's exception.
    QVERIFY(awaitFuture(f, 1000));
    _debouncer->request();
    advance(500);
    QCOMPARE(_runs->forced.size(), 2);
  }

  void disposalEndsEveryWaiterAndRunsNothing() {
    // Sets up one caller in each state: its run in progress, its delay over but held back by that
    // run, and its delay still counting.
    auto running = _debouncer->request();
    advance(500);
    auto queued = _debouncer->request();
    advance(500);  // fired, waiting for the run in progress
    auto waiting = _debouncer->request();
    advance(200);
    _debouncer->dispose();
    QVERIFY(running.isFinished() && queued.isFinished() && waiting.isFinished());
    // Ending the old run after disposal must not start the queued one.
    endRun(0);
    advance(5000);
    QCOMPARE(_runs->forced.size(), 1);
    // A request after disposal returns an already finished future, so no caller hangs.
    QVERIFY(_debouncer->request().isFinished());
    QCOMPARE(_runs->forced.size(), 1);
  }
};

QTEST_GUILESS_MAIN(TestReplanDebouncer)
#include "tst_replan_debouncer.moc"
