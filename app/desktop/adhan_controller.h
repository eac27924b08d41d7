#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/core/time/minute_tick.h"
#include "app/desktop/adhan_engine.h"
#include "app/domain/notifications/notification_gateway.h"

#include <QFuture>
#include <QObject>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

// What the desktop adhan controller needs from the program and the system. The desktop's own is
// DesktopAdhanHost; tests hand a fake that records the road.
class AdhanHost {
 public:
  virtual ~AdhanHost() = default;
  // An immediate notice; with sound the system's reminder sound plays.
  virtual QFuture<void> notify(const QString& title, const QString& body, bool sound, bool adhan = false) = 0;
  // Brings the window forward with the adhan card; finishes once the card was asked for.
  virtual QFuture<void> showCard(const EngineEvent& event, AdhanCardStyle style) = 0;
  // Pauses other programs' playing media: the ids of what was paused.
  virtual QFuture<QStringList> pauseMedia() = 0;
  virtual QFuture<void> resumeMedia(const QStringList& ids) = 0;
  // True when the recitation played and is now paused.
  virtual QFuture<bool> pauseRecitation() = 0;
  virtual QFuture<void> resumeRecitation() = 0;
  // Whether the mosque display or the presentation is on screen.
  virtual bool presenting() = 0;
  // Finishes when the recording ended or was stopped (true), or failed to play (false).
  virtual QFuture<bool> playAdhanAudio() = 0;
  virtual QFuture<void> stopAdhanAudio() = 0;
};
using AdhanHostPtr = std::shared_ptr<AdhanHost>;

// Runs the in-app adhan while the program is open: at every minute of the local clock (adhans and
// reminders fall on whole minutes) it builds the adhan events, lets the engine decide, withdraws the system copies the
// program takes over, plays each due adhan along the adhan road and reports, in one notice, the adhans slept through.
class DesktopAdhanController : public QObject {
  Q_OBJECT
 public:
  using SettingsLoader = std::function<QFuture<SettingsState>()>;
  using Clock = std::function<QDateTime()>;
  using Strings = std::function<PlanStrings(const SettingsState&)>;
  using Gateway = std::function<NotificationGatewayPtr()>;
  // The text table's language for the settings (the missed notice).
  using Language = std::function<QString(const SettingsState&)>;

  DesktopAdhanController(AdhanHostPtr host, SettingsLoader settings, Clock clock, Strings strings, Gateway gateway,
                         Language language, QObject* parent = nullptr);

  // (Re)starts the minute ticker and ticks once at once.
  void start();
  // One tick; never fails (a failure is one line "[adhan] tick failed: ...").
  QFuture<void> tick();
  // The adhan road of one event with the settings of its tick.
  QFuture<void> _play(const EngineEvent& event, const SettingsState& settings);
  // Plays the next adhan now as the recording (the card shows the current time); false when no
  // adhan lies ahead. The engine is not touched.
  QFuture<bool> test();
  void dispose();

  bool isRunning() const { return _ticker && _ticker->isArmed(); }
  // Told true on start and false on dispose after a start (the planner's hand-off flag).
  void setRunningListener(std::function<void(bool)> running) { _running = std::move(running); }

 private:
  QFuture<void> runActions(const std::vector<EngineAction>& actions, const SettingsState& settings);

  AdhanHostPtr _host;
  SettingsLoader _settings;
  Clock _clock;
  Strings _strings;
  Gateway _gateway;
  Language _language;
  AdhanEngine _engine;
  std::unique_ptr<PeriodTicker> _ticker;
  std::optional<QDateTime> _lastTick;
  std::function<void(bool)> _running;
};

// What the desktop shell runs when the host says the machine goes to sleep or woke up: before the
// sleep the adhan notifications (ids 1000..1099) are withdrawn, after it a re-plan is asked for;
// the controller's next tick deals with the adhans that fell due in between.
class SleepWatch {
 public:
  using PendingIds = std::function<QFuture<QList<int>>()>;
  using Cancel = std::function<QFuture<void>(int id)>;
  using Replan = std::function<QFuture<void>()>;

  SleepWatch(PendingIds pendingIds, Cancel cancel, Replan replan)
      : _pendingIds(std::move(pendingIds)), _cancel(std::move(cancel)), _replan(std::move(replan)) {}

  // "willSleep", "didWake"; any other name does nothing. A failing step fails the future.
  QFuture<void> handle(const QString& method) const;

 private:
  PendingIds _pendingIds;
  Cancel _cancel;
  Replan _replan;
};

// The one host of the process (DesktopAdhanHost, its own file); tests override it.
extern Provider<AdhanHostPtr> adhanHostProvider;

// The one controller, started by the desktop shell; disposed with its cell. Sets
// adhanEngineRunningProvider true while it runs.
extern Provider<std::shared_ptr<DesktopAdhanController>> desktopAdhanControllerProvider;

// The shell's reaction to "willSleep" and "didWake", bound to the notifier's gateway and the
// planner's re-plan request.
SleepWatch sleepWatchFor(StateContainer& container);
