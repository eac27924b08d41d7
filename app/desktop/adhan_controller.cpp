/*
 * Turns the minute tick into adhans. Each tick loads the settings, builds the events since the
 * last tick, lets the engine decide and performs the actions one after another; a due adhan is
 * launched on its own road, which pauses what is playing, shows the card, alerts and then resumes.
 * _lastTick and the engine's memory carry over from tick to tick, so their update must not be
 * split by an asynchronous step. The cells at the end bind the controller and the sleep handling
 * to the container.
 */
#include "app/desktop/adhan_controller.h"

#include "app/core/notify/notify_log.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/future_chain.h"
#include "app/domain/notifications/adhan_notifier.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/l10n/app_localizations.h"

#include <QLocale>
#include <QPromise>

namespace {

template <typename T>
QFuture<T> ready(T value) {
  return QtFuture::makeReadyFuture(std::move(value));
}
QFuture<void> ready() { return QtFuture::makeReadyFuture(); }

// Runs the futures one after another; a failure ends the sequence and fails the result.
QFuture<void> inSequence(QObject* context, std::vector<std::function<QFuture<void>()>> steps, std::size_t from = 0) {
  if (from >= steps.size()) return ready();
  auto step = steps[from];
  // The next step is called from this one's continuation, so nothing later has started while a
  // step is pending. Two steps recurse with from 0, 1 and 2, and 2 ends it with a ready future.
  return step()
      .then(context, [context, steps = std::move(steps),
                      from]() mutable { return inSequence(context, std::move(steps), from + 1); })
      .unwrap();
}

// What one adhan road learned on its way.
struct Road {
  // Shared by the continuations of _play: what an early step writes (recitationPaused, paused)
  // tells the last steps what to resume.
  EngineEvent event;
  SettingsState settings;
  bool card = false;
  bool recitationPaused = false;
  QStringList paused;
};

// A beep sends its notice with or without the card, since the notice carries the sound; a silent
// alert needs one only when no card shows. For the adhan the future finishes after the recording
// has ended, which holds back the resume steps in _play.
QFuture<void> alert(QObject* context, const AdhanHostPtr& host, const std::shared_ptr<Road>& road) {
  const EngineEvent& e = road->event;
  switch (e.sound) {
    case EngineSound::beep: return host->notify(e.title, e.body, true);
    case EngineSound::silent: return road->card ? ready() : host->notify(e.title, e.body, false);
    case EngineSound::adhan: break;
  }
  return (road->card ? ready() : host->notify(e.title, e.body, false))
      .then(context, [host] { return host->playAdhanAudio(); })
      .unwrap()
      .then(context,
            [host, road](bool ok) {
              // A recording that failed to play falls back to a notice with sound, even when the
              // card is up.
              return ok ? ready() : host->notify(road->event.title, road->event.body, true, true);
            })
      .unwrap();
}

}  // namespace

DesktopAdhanController::DesktopAdhanController(AdhanHostPtr host, SettingsLoader settings, Clock clock, Strings strings,
                                               Gateway gateway, Language language, QObject* parent)
    : QObject(parent),
      _host(std::move(host)),
      _settings(std::move(settings)),
      _clock(std::move(clock)),
      _strings(std::move(strings)),
      _gateway(std::move(gateway)),
      _language(std::move(language)) {}

// A restart replaces the ticker but keeps _engine and _lastTick, so adhans that fell due while it
// was stopped are still decided by the next tick.
void DesktopAdhanController::start() {
  // The ticker's first tick publishes the current minute: the tick at once.
  _ticker = std::make_unique<PeriodTicker>(60000, _clock, [this](const QDateTime&) { tick(); });
  if (_running) _running(true);
  _ticker->tick();
}

void DesktopAdhanController::dispose() {
  // Asked before the reset, after which isRunning() is false and the listener would not hear of
  // the stop.
  const bool was = isRunning();
  _ticker.reset();
  if (was && _running) _running(false);
}

QFuture<void> DesktopAdhanController::tick() {
  auto chain = startChain()
                   .then(this, [this] { return _settings(); })
                   .unwrap()
                   .then(this,
                         [this](const SettingsState& settings) {
                           // The clock is read after the settings have arrived, so a slow load
                           // does not leave the decision with an old time.
                           const QDateTime now = _clock();
                           // The previous tick's time widens the window and so must be passed
                           // before it is overwritten. Last tick 02:00, next one 08:00 after a
                           // sleep: the window starts at 01:59 and an adhan at 04:30 is still
                           // found; without it the window would start at 07:54.
                           const auto events = engineEventsFor(settings, now, _strings(settings), _lastTick);
                           _lastTick = now;
                           // One uninterrupted step: two interleaving ticks never decide an event twice.
                           return runActions(_engine.tick(events, now), settings);
                         })
                   .unwrap();
  // Taking the future instead of its value makes this continuation run after a failure too;
  // waitForFinished rethrows it into the catch, and the returned future succeeds.
  return chain.then(this, [](QFuture<void> done) {
    try {
      done.waitForFinished();
    } catch (...) {
      diag(lcAdhan(), "tick failed", describeCurrentException());
    }
  });
}

QFuture<void> DesktopAdhanController::runActions(const std::vector<EngineAction>& actions,
                                                 const SettingsState& settings) {
  // Steps can run after this method has returned, when `actions` and `missed` are gone; hence they
  // capture ids, events and texts by value.
  std::vector<std::function<QFuture<void>()>> steps;
  std::vector<EngineEvent> missed;
  for (const EngineAction& action : actions) {
    if (const auto* cancel = std::get_if<CancelBackup>(&action)) {
      const int id = cancel->id;
      steps.push_back([this, id] { return _gateway()->cancel(id); });
    } else if (const auto* play = std::get_if<PlayAdhan>(&action)) {
      const EngineEvent event = play->event;
      steps.push_back([this, event, settings] {
        // Not awaited: the road lasts as long as the recording, and the remaining steps and the
        // tick itself should not wait for it. Its failure is handled by endChain, apart from the
        // tick's.
        endChain(_play(event, settings), this, lcAdhan(), "play failed");
        return ready();
      });
    } else if (const auto* gone = std::get_if<MissedAdhan>(&action)) {
      missed.push_back(gone->event);
    }
  }
  for (const EngineEvent& event : missed) {
    const int id = event.id;
    steps.push_back([this, id] { return _gateway()->cancel(id); });
  }
  if (!missed.empty()) {
    // The engine returns actions in order of time, so the last is the latest. With fajr and dhuhr
    // both slept through, both ids are withdrawn and the one notice names dhuhr.
    const EngineEvent& last = missed.back();
    const AppLocalizations texts(_language(settings));
    const QString body = texts.adhanMissedBody(texts.clock(last.at));
    const QString title = last.title;
    steps.push_back([this, title, body] { return _host->notify(title, body, false); });
  }
  return inSequence(this, std::move(steps));
}

QFuture<void> DesktopAdhanController::_play(const EngineEvent& event, const SettingsState& settings) {
  const AdhanHostPtr host = _host;
  // While presenting, a notice without sound is the whole alert: no card, no recording, and
  // nothing is paused.
  if (host->presenting()) return host->notify(event.title, event.body, false);
  auto road = std::make_shared<Road>(Road{.event = event, .settings = settings});
  road->card = settings.adhanCard != AdhanCardStyle::off;
  const bool audible = event.sound != EngineSound::silent;
  // The order matters: the recitation and other media are paused before alert starts the sound,
  // and resumed after it has finished. The recitation gives way to the recording alone, while
  // other media give way to a beep as well, if the setting asks for it.
  return startChain()
      .then(this,
            [host, road] { return road->event.sound == EngineSound::adhan ? host->pauseRecitation() : ready(false); })
      .unwrap()
      .then(this,
            [host, road](bool recitationPaused) {
              road->recitationPaused = recitationPaused;
              return road->card ? host->showCard(road->event, road->settings.adhanCard) : ready();
            })
      .unwrap()
      .then(this,
            [host, road, audible] {
              return audible && road->settings.pauseMediaAtAdhan ? host->pauseMedia() : ready(QStringList());
            })
      .unwrap()
      .then(this,
            [this, host, road](const QStringList& paused) {
              road->paused = paused;
              return alert(this, host, road);
            })
      .unwrap()
      .then(this,
            [host, road] {
              const bool resume = road->settings.resumeMediaAfter;
              return resume && !road->paused.isEmpty() ? host->resumeMedia(road->paused) : ready();
            })
      .unwrap()
      .then(this,
            [host, road] {
              return road->recitationPaused && road->settings.resumeMediaAfter ? host->resumeRecitation() : ready();
            })
      .unwrap();
}

QFuture<bool> DesktopAdhanController::test() {
  return _settings().then(this, [this](const SettingsState& settings) {
    const QDateTime now = _clock();
    const auto events = engineEventsFor(settings, now, _strings(settings));
    // The window reaches six minutes back, so events already past must be skipped here.
    const auto next =
        std::find_if(events.begin(), events.end(), [&](const EngineEvent& event) { return event.at > now; });
    if (next == events.end()) return false;
    // copyWith sets the sound to the recording, so a prayer set to beep or silent is tested with
    // the adhan too. The result is true as soon as the road has been launched, not when it ends.
    endChain(_play(next->copyWith(now, now), settings), this, lcAdhan(), "test failed");
    return true;
  });
}

QFuture<void> SleepWatch::handle(const QString& method) const {
  if (method == u"willSleep") {
    // Copied because the continuation may run after this SleepWatch is gone.
    auto cancel = _cancel;
    return _pendingIds()
        .then([](const QList<int>& ids) {
          std::vector<int> adhans;
          for (int id : ids) {
            if (id >= 1000 && id <= 1099) adhans.push_back(id);
          }
          return adhans;
        })
        .then([cancel](const std::vector<int>& adhans) {
          // Sequential: each cancellation waits for the one before.
          QFuture<void> chain = QtFuture::makeReadyFuture();
          for (int id : adhans) chain = chain.then([cancel, id] { return cancel(id); }).unwrap();
          return chain;
        })
        .unwrap();
  }
  if (method == u"didWake") return _replan();
  return ready();
}

// --- Cells ---------------------------------------------------------------------------------------

namespace {

QFuture<SettingsState> loadedSettings(const std::shared_ptr<SettingsController>& controller) {
  // Once loaded, the signal may already have passed, and waiting for it could leave the future
  // pending.
  if (controller->isLoaded()) return ready(*controller->state());
  auto promise = std::make_shared<QPromise<SettingsState>>();
  promise->start();
  auto connection = std::make_shared<QMetaObject::Connection>();
  *connection = QObject::connect(controller.get(), &SettingsController::loaded, controller.get(),
                                 [promise, connection, c = controller.get()] {
                                   // One shot: a later `loaded` must not add a result to the
                                   // finished promise.
                                   QObject::disconnect(*connection);
                                   promise->addResult(*c->state());
                                   promise->finish();
                                 });
  return promise->future();
}

QString languageFor(const SettingsState& settings) {
  return appLanguage(settings.locale, QLocale::system().uiLanguages());
}

}  // namespace

Provider<std::shared_ptr<DesktopAdhanController>> desktopAdhanControllerProvider(
    "desktopAdhanController", [](Ref<std::shared_ptr<DesktopAdhanController>>& ref) {
      StateContainer* c = &ref.container();
      // The host is fixed when the cell is built; settings, clock and gateway are looked up in the
      // container at each call. languageFor serves both the planned texts and the missed notice,
      // which keeps them in one language.
      auto controller = std::make_shared<DesktopAdhanController>(
          ref.watch(adhanHostProvider), [c] { return loadedSettings(c->read(settingsControllerProvider)); },
          [c] { return c->read(clockProvider)(); },
          [](const SettingsState& settings) { return PlanStrings::forLocale(languageFor(settings)); },
          [c] { return c->read(adhanNotifierProvider)->gateway(); }, languageFor);
      controller->setRunningListener([c](bool running) { c->set(adhanEngineRunningProvider, running); });
      ref.onDispose([controller] {
        controller->setRunningListener(nullptr);  // the container is going: leave its cells alone
        controller->dispose();
      });
      return controller;
    });

// The callbacks keep a plain pointer to the container, which must outlive the returned watch.
SleepWatch sleepWatchFor(StateContainer& container) {
  StateContainer* c = &container;
  return SleepWatch([c] { return c->read(adhanNotifierProvider)->gateway()->pendingIds(); },
                    [c](int id) { return c->read(adhanNotifierProvider)->gateway()->cancel(id); },
                    [c] { return c->read(replanRequestProvider)(); });
}
