#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/notifications/announcements.h"

#include <QFuture>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// When the notification plan is made again. Every change of an input asks for a re-plan; the
// requests of one burst (500 ms apart at most) make one run, and runs never overlap, so the stored
// plan has one writer.

// Read once by the root view after its first frame: listens to the eight inputs of the plan
// (settings, custom reminders, the day, the Hijri service, history events, daily and Ramadan
// reminder choices, announcements) and asks for a re-plan on every change, except the first value
// of a list that was still loading; asks once right after it subscribed.
extern Provider<std::monostate> notificationReplanProvider;

// The re-plan the root view asks for on every return to the foreground (at most every 15 minutes),
// the shell on waking and the quit hand-back: replanNotifications without force.
using ReplanRequest = std::function<QFuture<void>()>;
extern Provider<ReplanRequest> replanRequestProvider;

// The wait after the last request before a run: 500 ms.
extern Provider<std::chrono::milliseconds> replanDebounceProvider;

// True while the in-app adhan engine runs: adhans within the next two minutes are then left to it.
// False until that engine exists and runs (the operating system shows every adhan meanwhile).
extern Provider<bool> adhanEngineRunningProvider;

// Asks for a re-plan; the future finishes when the run this request joins has ended (also when
// it failed, and at once after the container went). A forced request makes its run schedule every
// record again.
QFuture<void> replanNotifications(StateContainer& container, bool force = false);

namespace plan_detail {
// A single-shot timer the debouncer waits with; tests drive their own.
class ReplanTimer {
 public:
  virtual ~ReplanTimer() = default;
  // Cancels a running wait and starts a new one; `fire` runs once it has passed.
  virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
  virtual void cancel() = 0;
};

class QtReplanTimer final : public ReplanTimer {
 public:
  QtReplanTimer();
  void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
  void cancel() override;

 private:
  QTimer _timer;
  std::function<void()> _fire;
};

// The requests that make one run: who waits for it, and whether any asked to force it. (Declared
// outside the debouncer: clang 14 does not see a nested struct with member initialisers as default
// constructible inside its enclosing class.)
struct ReplanBatch {
  std::vector<std::shared_ptr<QPromise<void>>> waiters;
  bool force = false;
};

// Turns bursts of requests into single runs. A request starts (or restarts) the wait; when the
// wait ends, the requests so far make one run, forced when any of them was, and every one of them
// finishes when that run has ended. A run waits for the one in progress. After dispose() nothing
// runs and every waiter has finished.
class ReplanDebouncer : public QObject {
 public:
  using Run = std::function<QFuture<void>(bool force)>;

  ReplanDebouncer(Run run, std::chrono::milliseconds delay, std::unique_ptr<ReplanTimer> timer = nullptr,
                  QObject* parent = nullptr);
  ~ReplanDebouncer() override;

  QFuture<void> request(bool force = false);
  void dispose();

  bool isRunning() const { return _running.has_value(); }
  bool isDisposed() const { return _disposed; }

 private:
  using Batch = ReplanBatch;
  void fire();
  void runNext();
  void runEnded();
  static void complete(Batch& batch);

  Run _run;
  std::chrono::milliseconds _delay;
  std::unique_ptr<ReplanTimer> _timer;
  std::optional<Batch> _coming;  // requested, waiting for the timer
  std::deque<Batch> _fired;      // the timer has fired; waiting for the run in progress
  std::optional<Batch> _running;
  bool _disposed = false;
};

// The one debouncer, over replanNow; disposed with the container.
extern Provider<std::shared_ptr<ReplanDebouncer>> replanDebouncerProvider;

// One run: gathers the inputs, builds the plan and applies it; logs "[notif] PlanResult(...)"
// and, when some failed, "[notif] not scheduled: <id>: <error>; ..." (the first three). The future
// fails when the run failed.
QFuture<void> replanNow(StateContainer& container, bool force);

// The announcements to plan: none while the announcements switch is off or the version is unknown.
std::vector<Announcement> announcements(StateContainer& container);
}  // namespace plan_detail
