#pragma once

#include <QDateTime>
#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class QGuiApplication;

// What the start-up and resume tasks call: the services of other parts of the program, each behind
// one small method. The program's implementation is `AppStartupServices`
// (app/startup/startup_services.h), the one list of what each task really does, stand-ins
// included; tests give fakes.
//
// A method may throw, and a returned future may fail: the caller logs that and goes on with the
// other tasks.
class StartupServices : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~StartupServices() override;

  // Notification planner: starts it (it re-plans now and whenever its inputs change).
  virtual void startNotificationPlanner() = 0;
  // Delivers the notification tap that launched the program (works once per process).
  virtual QFuture<void> deliverLaunchTap() = 0;
  // Requests a re-plan of every system notification (not forced).
  virtual QFuture<void> requestReplan() = 0;

  // Content packs: repairs the installed packs; the ids of packs whose files were gone.
  virtual QFuture<QStringList> recoverMissingPacks() = 0;

  // Stored documents (each logs its own failure).
  virtual QFuture<void> refreshHijriMonths() = 0;
  virtual QFuture<void> refreshHistory() = 0;
  virtual QFuture<void> refreshAnnouncements() = 0;

  // Location: the traveller check; the naming of saved places whose label is still the fallback,
  // once the settings have loaded (the future fails when the load failed).
  virtual QFuture<void> checkTravel() = 0;
  virtual QFuture<void> settingsLoaded() = 0;
  virtual QFuture<void> nameSavedPlaces() = 0;

  // What's new: the current location's path, whether the splash screen is mounted, whether the
  // root view is there to show a note on; `whatsNewGateChanged` after a change of any of them.
  virtual QString currentPath() const = 0;
  virtual bool splashMounted() const = 0;
  virtual bool rootViewReady() const = 0;
  virtual QFuture<void> maybeShowWhatsNew() = 0;

  // Review prompting: counts today as an active day.
  virtual void noteActiveDay() = 0;

  // Home-screen tiles (phone systems).
  virtual QFuture<void> publishWidgetSnapshot() = 0;

  // Today's prayer log: the table is announced as changed (a write through another connection is
  // read again) and today's log is read anew.
  virtual void markPrayerLogChanged() = 0;
  virtual void reloadTodayPrayerLog() = 0;
  // The day tick starts again from today when it holds another date.
  virtual void renewDayTickWhenStale() = 0;

 signals:
  void whatsNewGateChanged();
};

// The background work of the root view: the start-up tasks, run once after the first frame, and
// the resume tasks, run whenever the program returns to the foreground. Every task only starts its
// work; none waits for another, and a failing one is logged while the others go on.
class StartupTasks : public QObject {
  Q_OBJECT
 public:
  using Clock = std::function<QDateTime()>;
  // A re-plan is requested on a return to the foreground only when this long has passed since the
  // last request (the start-up counts as one).
  static constexpr qint64 kReplanIntervalMs = 15 * 60 * 1000;

  StartupTasks(std::shared_ptr<StartupServices> services, Clock clock, QObject* parent = nullptr);

  // The start-up tasks; only the first call does anything.
  void runAfterFirstFrame();
  bool started() const { return _started; }

  // The resume tasks (after the start-up tasks have run; before that they are covered by them).
  void resume();

  // Runs the resume tasks whenever the application becomes active after being inactive, hidden or
  // suspended.
  void followApplicationState(QGuiApplication* app);

  std::optional<QDateTime> lastReplanAt() const { return _lastReplanAt; }
  bool whatsNewPending() const { return _whatsNewWaiting; }

 private:
  void startNotifications();
  void _downloadsHousekeeping();
  void _scheduleWhatsNew();
  void checkWhatsNew();
  void _publishWidgetSnapshot();
  void replanWhenDue();

  std::shared_ptr<StartupServices> _services;
  Clock _clock;
  bool _started = false;
  std::optional<QDateTime> _lastReplanAt;
  bool _whatsNewWaiting = false;
  QMetaObject::Connection _whatsNewConnection;
  int _appState = -1;
};
