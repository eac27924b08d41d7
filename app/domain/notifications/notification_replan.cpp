/*
 * Gathers the inputs of the notification plan, builds it and applies it, and decides when that
 * happens. Changes of the watched cells and direct calls both end in replanNotifications(), which
 * hands the request to the one debouncer of the container. When its timer fires, the collected
 * requests become a batch, and batches run strictly one after another through replanNow(). A run
 * reads the cells when it starts, not when it was requested, so it works with the latest values.
 * Errors of a run are logged, and the futures of its requesters finish normally all the same.
 */
#include "app/domain/notifications/notification_replan.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/notify/notify_log.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"
#include "app/domain/history/history_cells.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/notification_planner.h"
#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"

#include <QFutureWatcher>
#include <QLocale>
#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>

using namespace std::chrono_literals;

namespace {
constexpr auto kHandoff = 120s;

// The check makes a second finish of the same promise a no-op.
void finishPromise(const std::shared_ptr<QPromise<void>>& promise) {
  if (promise->future().isFinished()) return;
  promise->finish();
}

// Failures sit in a map ordered by id, so the three lowest ids are shown: of 12, 4, 9 and 7 the
// log names 4, 7 and 9.
void logResult(const PlanResult& result) {
  qCDebug(lcNotif).noquote().nospace() << "[notif] " << describe(result);
  if (result.failures.empty()) return;
  QStringList first;
  for (const auto& [id, error] : result.failures) {
    if (first.size() == 3) break;
    first << QString::number(id) + QStringLiteral(": ") + error;
  }
  diag(lcNotif(), "not scheduled", first.join(QStringLiteral("; ")));
}

QFuture<PlanResult> planAndApply(StateContainer& c, const std::vector<CustomReminder>& rows, bool force) {
  const SettingsState settings = *c.read(settingsStateProvider);
  // The clock is read once, so the prayer days, the handoff limit and the plan all start from the
  // same moment.
  const QDateTime now = readClock(c.read(clockProvider));
  const QString language = appLanguage(settings.locale, QLocale::system().uiLanguages());
  std::optional<QDateTime> handoff;
  // Set only while the in-app engine runs: at 12:00:00 the limit is 12:02:00. Otherwise it stays
  // empty and no adhan is left out for the engine.
  if (c.read(adhanEngineRunningProvider)) handoff = now.addSecs(std::chrono::seconds(kHandoff).count());
  const PlanInput input{.now = now,
                        .settings = settings,
                        .days = prayerDaysFor(settings, now, c.read(timeZoneProvider)),
                        .customReminders = rows,
                        .daily = c.read(dailyRemindersProvider),
                        .ramadan = c.read(ramadanRemindersProvider),
                        .history = c.read(historyEventsProvider),
                        .calendar = c.read(hijriServiceProvider),
                        .handoff = handoff,
                        .strings = PlanStrings::forLocale(language),
                        .announcements = plan_detail::announcements(c)};
  const auto plan = planNotifications(input);
  return c.read(notificationPlannerProvider)->apply(plan, force);
}
}  // namespace

// --- the debouncer

plan_detail::QtReplanTimer::QtReplanTimer() {
  _timer.setSingleShot(true);
  QObject::connect(&_timer, &QTimer::timeout, [this] {
    // The callback is moved out before it is called, so it may call start() again and set a new
    // _fire without destroying the function that is still running.
    if (auto fire = std::move(_fire)) fire();
  });
}

void plan_detail::QtReplanTimer::start(std::chrono::milliseconds delay, std::function<void()> fire) {
  _fire = std::move(fire);
  _timer.start(delay);
}

void plan_detail::QtReplanTimer::cancel() {
  _timer.stop();
  // Also releases whatever the callback captured.
  _fire = nullptr;
}

plan_detail::ReplanDebouncer::ReplanDebouncer(Run run, std::chrono::milliseconds delay,
                                              std::unique_ptr<ReplanTimer> timer, QObject* parent)
    : QObject(parent),
      _run(std::move(run)),
      _delay(delay),
      _timer(timer ? std::move(timer) : std::make_unique<QtReplanTimer>()) {}

plan_detail::ReplanDebouncer::~ReplanDebouncer() { dispose(); }

// Joins the batch that is still waiting, or opens one, and restarts the wait. With a delay of 500
// ms, requests at 0, 300 and 700 ms give a single run at 1200 ms. After dispose() the caller gets
// a finished future and nothing is started.
QFuture<void> plan_detail::ReplanDebouncer::request(bool force) {
  if (_disposed) return QtFuture::makeReadyFuture();
  if (!_coming) _coming.emplace();
  // Each caller gets a future of its own (a future keeps one continuation).
  auto waiter = std::make_shared<QPromise<void>>();
  waiter->start();
  _coming->waiters.push_back(waiter);
  // One forced request forces the whole batch; later unforced ones do not take that back.
  _coming->force = _coming->force || force;
  _timer->cancel();
  _timer->start(_delay, [this] { fire(); });
  return waiter->future();
}

// Closes the waiting batch and queues it. If a run is in progress the batch stays in _fired until
// runEnded() takes it up; queued batches are not merged, so each gets its own run.
void plan_detail::ReplanDebouncer::fire() {
  if (_disposed || !_coming) return;
  // Requests from now on start the next wait.
  _fired.push_back(std::move(*_coming));
  _coming.reset();
  if (!_running) runNext();
}

// Must be called only while _running is empty: fire() checks this and runEnded() clears it first.
// _running is filled before _run is called, so a timer firing meanwhile only queues its batch.
void plan_detail::ReplanDebouncer::runNext() {
  if (_disposed || _fired.empty()) return;
  _running = std::move(_fired.front());
  _fired.pop_front();
  QFuture<void> run;
  try {
    run = _run(_running->force);
  } catch (...) {
    diag(lcNotif(), "re-plan failed", describeCurrentException());
    // A run that throws before returning a future ends here like any other, so its waiters finish
    // and the queue moves on.
    runEnded();
    return;
  }
  // The signal is connected before setFuture(), so a future that has already finished is not
  // missed. As a child of the debouncer the watcher goes with it, and no callback reaches a
  // destroyed object.
  auto* watcher = new QFutureWatcher<void>(this);
  connect(watcher, &QFutureWatcher<void>::finished, this, [this, watcher] {
    watcher->deleteLater();
    try {
      watcher->future().waitForFinished();  // throws what the run threw
    } catch (...) {
      diag(lcNotif(), "re-plan failed", describeCurrentException());
    }
    runEnded();
  });
  watcher->setFuture(run);
}

// The batch is moved out and _running cleared before the waiters finish, because finishing a
// promise can run the caller's continuation at once, and that may call back into the debouncer.
void plan_detail::ReplanDebouncer::runEnded() {
  if (!_running) return;
  Batch ended = std::move(*_running);
  _running.reset();
  complete(ended);
  runNext();
}

// May be called more than once; the provider's dispose hook and the destructor both do. _running
// keeps its value, so isRunning() stays true until the run ends, and runNext() then starts nothing
// more.
void plan_detail::ReplanDebouncer::dispose() {
  if (_disposed) return;
  _disposed = true;
  _timer->cancel();
  if (_coming) complete(*_coming);
  _coming.reset();
  for (auto& batch : _fired) complete(batch);
  _fired.clear();
  // A run in progress goes on, but nobody waits for it any more.
  if (_running) complete(*_running);
}

// Clearing the list lets a batch be completed twice, as happens when dispose() comes during a run
// and runEnded() follows later.
void plan_detail::ReplanDebouncer::complete(Batch& batch) {
  for (const auto& waiter : batch.waiters) finishPromise(waiter);
  batch.waiters.clear();
}

// --- cells

Provider<std::chrono::milliseconds> replanDebounceProvider("replanDebounce",
                                                           [](Ref<std::chrono::milliseconds>&) { return 500ms; });

Provider<bool> adhanEngineRunningProvider("adhanEngineRunning", [](Ref<bool>&) { return false; });

Provider<std::shared_ptr<plan_detail::ReplanDebouncer>> plan_detail::replanDebouncerProvider(
    "replanDebouncer", [](Ref<std::shared_ptr<plan_detail::ReplanDebouncer>>& ref) {
      // The run may be called after the container has gone, so it holds a guarded pointer and
      // answers with a finished future in that case.
      QPointer<StateContainer> container(&ref.container());
      auto run = [container](bool force) {
        if (!container) return QtFuture::makeReadyFuture();
        return replanNow(*container, force);
      };
      // The delay is watched, so a new value builds a new debouncer; the old one is disposed,
      // which finishes its waiters.
      auto debouncer = std::make_shared<ReplanDebouncer>(run, ref.watch(replanDebounceProvider));
      ref.onDispose([debouncer] { debouncer->dispose(); });
      return debouncer;
    });

QFuture<void> replanNotifications(StateContainer& container, bool force) {
  return container.read(plan_detail::replanDebouncerProvider)->request(force);
}

Provider<ReplanRequest> replanRequestProvider("replanRequest", [](Ref<ReplanRequest>& ref) {
  QPointer<StateContainer> container(&ref.container());
  return ReplanRequest([container] {
    if (!container) return QtFuture::makeReadyFuture();
    return replanNotifications(*container);
  });
});

namespace {
// Asks for a re-plan on every change of the cell.
template <typename T>
void replanOnChange(StateContainer& c, const Provider<T>& provider, QObject* listener) {
  QObject::connect(c.cell(provider), &CellBase::changed, listener, [c = &c] { replanNotifications(*c); });
}

// As replanOnChange, except for the first value of a list that was still loading.
template <typename T>
void replanOnChangeAfterLoad(StateContainer& c, const Provider<std::optional<T>>& provider, QObject* listener) {
  // Remembers whether a value was there before the change. Going from loading to a first list asks
  // for nothing, and the next edit does. The run reads its rows from the repository and not from
  // this cell, so the first load needs no request of its own.
  auto hadValue = std::make_shared<bool>(c.read(provider).has_value());
  // The provider is captured by reference and must outlive the listener.
  QObject::connect(c.cell(provider), &CellBase::changed, listener, [c = &c, &provider, hadValue] {
    const bool had = *hadValue;
    *hadValue = c->read(provider).has_value();
    if (had) replanNotifications(*c);
  });
}
}  // namespace

Provider<std::monostate> notificationReplanProvider("notificationReplan", [](Ref<std::monostate>& ref) {
  StateContainer& c = ref.container();
  // The connections end with this object, when the cell is disposed.
  auto listener = std::make_shared<std::unique_ptr<QObject>>(std::make_unique<QObject>());
  QObject* l = listener->get();
  // The settings load with their cell; a controller still loading counts as a list still loading.
  auto settingsLoaded = std::make_shared<bool>(c.read(settingsControllerProvider)->isLoaded());
  QObject::connect(c.cell(settingsStateProvider), &CellBase::changed, l, [c = &c, settingsLoaded] {
    const bool had = *settingsLoaded;
    *settingsLoaded = c->read(settingsControllerProvider)->isLoaded();
    if (had) replanNotifications(*c);
  });
  replanOnChangeAfterLoad(c, customRemindersListProvider, l);
  replanOnChange(c, dayTickProvider, l);
  replanOnChange(c, hijriServiceProvider, l);
  replanOnChange(c, historyEventsProvider, l);
  replanOnChange(c, dailyRemindersProvider, l);
  replanOnChange(c, ramadanRemindersProvider, l);
  replanOnChange(c, announcementsProvider, l);
  ref.onDispose([listener] { listener->reset(); });
  // Comes after the connections, so a change during the wait or the run is not lost but asks
  // again.
  replanNotifications(c);
  return std::monostate();
});

// --- one run

std::vector<Announcement> plan_detail::announcements(StateContainer& c) {
  if (!c.read(newsNotificationsEnabledProvider)) return {};
  if (c.read(appVersionProvider).isEmpty()) return {};
  return c.read(announcementsProvider);
}

// The reminder rows are awaited first; planAndApply() then reads all other inputs in one go. Each
// step has the container as its context, so none runs after it is destroyed. An error skips the
// remaining steps, the log line included, and comes out of the returned future, where the
// debouncer logs it.
QFuture<void> plan_detail::replanNow(StateContainer& container, bool force) {
  StateContainer* c = &container;
  return startChain()
      .then(c, [c] { return c->read(customRemindersRepoProvider)->all(); })
      .unwrap()
      .then(c, [c, force](const std::vector<CustomReminder>& rows) { return planAndApply(*c, rows, force); })
      .unwrap()
      .then(c, [](const PlanResult& result) { logResult(result); });
}
