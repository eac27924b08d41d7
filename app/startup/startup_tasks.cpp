/*
 * Starts the program's background work once at start-up and a smaller round of it at each return
 * to the foreground. Tasks run through guarded or startGuarded, which turn a failure into a log
 * line so the next task still runs. runAfterFirstFrame has to come first, because resume does
 * nothing until it has set `_started`. The two rounds share `_lastReplanAt`, which spaces out the
 * notification re-plans, while the what's-new note waits on its own signal until a real screen is
 * showing.
 */
#include "app/startup/startup_tasks.h"

#include "app/core/notify/notify_log.h"
#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"

#include <QGuiApplication>
#include <QLoggingCategory>

namespace {
Q_LOGGING_CATEGORY(lcStartup, "tavrel.startup")
Q_LOGGING_CATEGORY(lcStartupPacks, "tavrel.packs")
Q_LOGGING_CATEGORY(lcStartupLoc, "tavrel.loc")
Q_LOGGING_CATEGORY(lcStartupHijri, "tavrel.hijri")
Q_LOGGING_CATEGORY(lcStartupHistory, "tavrel.history")
Q_LOGGING_CATEGORY(lcStartupNews, "tavrel.news")
Q_LOGGING_CATEGORY(lcStartupTravel, "tavrel.travel")
Q_LOGGING_CATEGORY(lcStartupReview, "tavrel.review")
Q_LOGGING_CATEGORY(lcStartupWhatsNew, "tavrel.whatsnew")
Q_LOGGING_CATEGORY(lcStartupWidgets, "tavrel.widgets")
Q_LOGGING_CATEGORY(lcStartupDatabase, "tavrel.database")
Q_LOGGING_CATEGORY(lcStartupTime, "tavrel.time")

// The start of the notification planner has a line of its own, without an area tag.
void logPlannerStartFailed(const QString& error) {
  qCWarning(lcStartup).noquote().nospace() << "Notification planner start failed: " << error;
}

// Runs one task; a throw becomes one diagnostic line and the next task still runs.
template <typename Task>
void guarded(const QLoggingCategory& category, const char* phrase, Task&& task) {
  try {
    task();
  } catch (...) {
    diag(category, phrase, describeCurrentException());
  }
}

// Starts one task that returns a future: a throw or a failed future becomes one diagnostic line.
template <typename T, typename Task>
void startGuarded(QObject* context, const QLoggingCategory& category, const char* phrase, Task&& task) {
  // The outer guard catches a throw from the task before there is a future; endChain deals with a
  // failure that arrives later. Capturing by reference is fine because guarded calls the lambda
  // before it returns.
  guarded(category, phrase, [&] {
    QFuture<T> future = task();
    endChain(std::move(future), context, category, phrase);
  });
}

// An empty path, which the services give when there is no router, also holds the note back. Paths
// are compared whole, so only these exact routes count.
bool holdsWhatsNewBack(const QString& path) { return path.isEmpty() || path == u"/splash" || path == u"/onboarding"; }
}  // namespace

StartupServices::~StartupServices() = default;

StartupTasks::StartupTasks(std::shared_ptr<StartupServices> services, Clock clock, QObject* parent)
    : QObject(parent), _services(std::move(services)), _clock(std::move(clock)) {}

void StartupTasks::runAfterFirstFrame() {
  // A second call must not start the planner again or connect the what's-new signal twice.
  if (_started) return;
  _started = true;
  // The raw pointer stays valid in the tasks below: this object shares ownership of the services,
  // and continuations with `this` as context do not run once it is gone.
  StartupServices* s = _services.get();
  startNotifications();
  _downloadsHousekeeping();
  startGuarded<void>(this, lcStartupHijri(), "refresh failed", [s] { return s->refreshHijriMonths(); });
  startGuarded<void>(this, lcStartupHistory(), "refresh failed", [s] { return s->refreshHistory(); });
  startGuarded<void>(this, lcStartupNews(), "refresh failed", [s] { return s->refreshAnnouncements(); });
  startGuarded<void>(this, lcStartupTravel(), "check failed", [s] { return s->checkTravel(); });
  // Saved places are named once the settings have loaded.
  startGuarded<void>(this, lcStartupLoc(), "naming the saved place failed", [this, s] {
    // The inner call returns a future of its own, and unwrap() flattens the two so that a failure
    // in naming reaches the guard. When loading the settings fails, the naming step is skipped and
    // that error is reported instead.
    return s->settingsLoaded().then(this, [s] { return s->nameSavedPlaces(); }).unwrap();
  });
  _scheduleWhatsNew();
  guarded(lcStartupReview(), "counting the day failed", [s] { s->noteActiveDay(); });
}

void StartupTasks::startNotifications() {
  // Guarded as a whole: when the planner does not start, the launch tap is left to the tap
  // stream's first listener and the next return to the foreground asks for a re-plan.
  try {
    _services->startNotificationPlanner();
    // Set only once the planner has started, so the start counts as a plan and an early resume
    // does not ask for another. If the planner throws, the time stays unset and replanWhenDue
    // treats the next resume as due.
    _lastReplanAt = _clock();
    // The tap is delivered after the outer try block has been left, so its failure needs a catch
    // inside the continuation.
    _services->deliverLaunchTap().then(this, [](QFuture<void> done) {
      try {
        done.waitForFinished();
      } catch (...) {
        logPlannerStartFailed(describeCurrentException());
      }
    });
  } catch (...) {
    logPlannerStartFailed(describeCurrentException());
  }
}

void StartupTasks::_downloadsHousekeeping() {
  StartupServices* s = _services.get();
  startGuarded<void>(this, lcStartupPacks(), "startup housekeeping failed", [this, s] {
    // Takes the plain list, so it runs on success only; a failure passes on to the guard around
    // it.
    return s->recoverMissingPacks().then(this, [](const QStringList& gone) {
      // Nothing is logged for an empty list; two entries x and y appear as "[x, y]".
      if (!gone.isEmpty())
        diag(lcStartupPacks(), "gone after a restore, offered again",
             QStringLiteral("[%1]").arg(gone.join(QStringLiteral(", "))));
    });
  });
}

void StartupTasks::_scheduleWhatsNew() {
  // Must be set before the check below, which returns at once when nothing is waiting.
  _whatsNewWaiting = true;
  _whatsNewConnection =
      connect(_services.get(), &StartupServices::whatsNewGateChanged, this, &StartupTasks::checkWhatsNew);
  // The gate may be open already, with no further signal to come, so it is checked once directly.
  checkWhatsNew();
}

void StartupTasks::checkWhatsNew() {
  if (!_whatsNewWaiting) return;
  // Waits (and stays attached) while no real screen is on view.
  try {
    if (holdsWhatsNewBack(_services->currentPath()) || _services->splashMounted() || !_services->rootViewReady())
      return;
  } catch (...) {
    diag(lcStartupWhatsNew(), "check failed", describeCurrentException());
    // The flag and the connection are left alone, so the next gate signal tries again.
    return;
  }
  // Cleared and disconnected before the note is started, so a gate signal sent while it opens
  // cannot start it a second time.
  _whatsNewWaiting = false;
  disconnect(_whatsNewConnection);
  StartupServices* s = _services.get();
  startGuarded<void>(this, lcStartupWhatsNew(), "check failed", [s] { return s->maybeShowWhatsNew(); });
}

void StartupTasks::_publishWidgetSnapshot() {
  StartupServices* s = _services.get();
  startGuarded<void>(this, lcStartupWidgets(), "publishing the tile data failed",
                     [s] { return s->publishWidgetSnapshot(); });
}

void StartupTasks::resume() {
  // A return to the foreground before the start-up round is ignored, since that round does the
  // same refreshes itself.
  if (!_started) return;
  StartupServices* s = _services.get();
  _publishWidgetSnapshot();
  // Prayers may have been logged from a notification through a connection of its own.
  guarded(lcStartupDatabase(), "announcing the prayer log failed", [s] { s->markPrayerLogChanged(); });
  guarded(lcStartupDatabase(), "reading today's prayer log failed", [s] { s->reloadTodayPrayerLog(); });
  startGuarded<void>(this, lcStartupHijri(), "refresh failed", [s] { return s->refreshHijriMonths(); });
  startGuarded<void>(this, lcStartupHistory(), "refresh failed", [s] { return s->refreshHistory(); });
  startGuarded<void>(this, lcStartupNews(), "refresh failed", [s] { return s->refreshAnnouncements(); });
  startGuarded<void>(this, lcStartupTravel(), "check failed", [s] { return s->checkTravel(); });
  guarded(lcStartupReview(), "counting the day failed", [s] { s->noteActiveDay(); });
  guarded(lcStartupTime(), "renewing the day tick failed", [s] { s->renewDayTickWhenStale(); });
  replanWhenDue();
}

void StartupTasks::replanWhenDue() {
  const QDateTime now = _clock();
  // With no earlier plan the request is due at once; a gap of exactly the interval is due too.
  if (_lastReplanAt && _lastReplanAt->msecsTo(now) < kReplanIntervalMs) return;
  // Stored before the request is made, so a failed request also waits out the interval before the
  // next one.
  _lastReplanAt = now;
  StartupServices* s = _services.get();
  startGuarded<void>(this, lcNotif(), "re-plan request failed", [s] { return s->requestReplan(); });
}

void StartupTasks::followApplicationState(QGuiApplication* app) {
  // The present state is the baseline: a program that is already active does not resume until it
  // has left that state and come back.
  _appState = app->applicationState();
  connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    const int before = _appState;
    _appState = state;
    // Only the change into active counts: active, inactive, active gives one resume, and a
    // repeated active gives none.
    if (state == Qt::ApplicationActive && before != Qt::ApplicationActive) resume();
  });
}
