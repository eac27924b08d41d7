/*
 * Readies the notification service on demand, shows notices through it, turns taps into routes and
 * plays the adhan preview. Work that needs the service goes through ensureReady first, either
 * directly or by the callback handed to the gateway. Taps have two ways in, handleTap while the
 * program runs and _readLaunchTap for the one that started it; both end at the same tap source and
 * the same prayer logging. The steps are futures chained with this object as context, so they run
 * in its thread.
 */
#include "app/domain/notifications/adhan_notifier.h"

#include "app/core/media/audio_player.h"
#include "app/core/media/system_audio_player.h"
#include "app/core/notify/notify_log.h"
#include "app/core/routing/notification_tap.h"
#include "app/core/util/assets.h"
#include "app/core/util/future_chain.h"
#include "app/domain/notifications/local_notification_gateway.h"
#include "app/domain/notifications/local_time_zone.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/prayed_action.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/l10n/app_localizations.h"

#include <QGuiApplication>
#include <QLocale>
#include <QPointer>
#include <QTimer>
#include <QUrl>

#include <stdexcept>
#include <utility>

namespace {

// The toast activator of the Windows build: a fixed GUID of the program's own, never changed.
constexpr const char* kToastActivatorId = "5b7e2c3a-9d41-4f6e-8a0b-3c6d1e2f4a97";

// A player is disposed of from the event loop: its own future may still be finishing.
std::shared_ptr<AudioPlayer> sharedPlayer(std::unique_ptr<AudioPlayer> player) {
  // The deleter runs when the last copy goes. The preview's timer and loading steps hold copies
  // too, so clearing `_preview` does not destroy a player that is still loading.
  return std::shared_ptr<AudioPlayer>(player.release(), [](AudioPlayer* p) {
    if (p) p->deleteLater();
  });
}

void disposePlayer(const std::shared_ptr<AudioPlayer>& player) {
  try {
    player->stop();
  } catch (...) {
    // ending the sound is all that matters
  }
}
}  // namespace

NotificationInitSettings notificationInitSettings() {
  return NotificationInitSettings{
      .appName = QStringLiteral("Tavrel"),
      .appUserModelId = QStringLiteral("App.Tavrel.Desktop"),
      .toastActivatorId = QString::fromLatin1(kToastActivatorId),
      .iconPath = assetPath(QStringLiteral("desktop/notif_win.png")),
      .desktopEntry = QGuiApplication::desktopFileName(),
  };
}

// The container is kept as a plain pointer and read again by later calls, so it must outlive the
// notifier. The language list is a function, asked anew for each test notification.
AdhanNotifier::AdhanNotifier(NotificationServicePtr service, StateContainer& container, QObject* parent)
    : QObject(parent),
      _service(std::move(service)),
      _container(&container),
      _taps(container.read(notificationTapSourceProvider)),
      _preferredLanguages([] { return QLocale::system().uiLanguages(); }) {}

AdhanNotifier::~AdhanNotifier() = default;

QFuture<void> AdhanNotifier::ensureReady() {
  if (_ready) return QtFuture::makeReadyFuture();
  // The flag is set only in the step after a successful _initialise. A failure skips that step, so
  // a later call gets past the check above and starts again.
  return _initialisation.join(this, [this] { return _initialise().then(this, [this] { _ready = true; }); });
}

// The service is initialised only once the time zone step has succeeded. The unwrap makes the
// returned future finish with the service's own initialisation, not merely when that has been
// started.
QFuture<void> AdhanNotifier::_initialise() {
  return ensureLocalTimeZone()
      .then(this,
            [this] {
              // The service may outlive the notifier at exit: a late tap then goes nowhere.
              return _service->initialise(notificationInitSettings(),
                                          [guard = QPointer<AdhanNotifier>(this)](const NotificationTapEvent& tap) {
                                            if (guard) guard->handleTap(tap);
                                          });
            })
      .unwrap();
}

// Made on first use, then shared. The gateway gets a callback that readies the service, and the
// guarded pointer turns a call after the notifier's end into a failed future instead of a use of a
// dead object.
NotificationGatewayPtr AdhanNotifier::gateway() {
  if (!_gateway) {
    _gateway = std::make_shared<LocalNotificationGateway>(_service, [guard = QPointer<AdhanNotifier>(this)] {
      if (!guard)
        return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error("notifier gone")));
      return guard->ensureReady();
    });
  }
  return _gateway;
}

// Silences the preview before anything else. Logging is started but not waited for, so the route
// is delivered even if the log write fails later; a missing or empty payload falls back to the
// default route.
void AdhanNotifier::handleTap(const NotificationTapEvent& tap) {
  _stopPreview();
  if (tap.actionId == QString::fromLatin1(kPrayedActionId)) _logPrayed(tap.payload);
  const QString route = tap.payload && !tap.payload->isEmpty() ? *tap.payload : kDefaultTapRoute;
  _taps->deliver(route);
}

// A payload without a prayer target logs nothing. The repository is captured by value, which keeps
// it alive until the write is done.
void AdhanNotifier::_logPrayed(const std::optional<QString>& payload) {
  const auto target = prayedTarget(payload);
  if (!target) return;
  auto store = _container->read(prayerLogRepoProvider);
  endChain(startChain().then(this, [store, target = *target] { return logPrayedFromAdhan(store, target); }).unwrap(),
           this, lcAdhan(), "logging \"prayed\" failed");
}

QFuture<void> AdhanNotifier::deliverLaunchTap() {
  if (_launchRead) return QtFuture::makeReadyFuture();
  return _launchReading.join(this, [this] { return _readLaunchTap(); });
}

QFuture<void> AdhanNotifier::_readLaunchTap() {
  return endChain(startChain()
                      .then(this, [this] { return gateway()->launchPayload(); })
                      .unwrap()
                      .then(this,
                            [this](const std::optional<LaunchTap>& tap) {
                              // Set before the checks below, so a start without a tap, or with a
                              // malformed route, counts as read and is not tried again. If
                              // launchPayload itself fails, this step is skipped and the next call
                              // may retry.
                              _launchRead = true;
                              if (!tap) return;
                              // The check comes before both the logging and the delivery: a
                              // malformed route does neither and ends as the log line of this
                              // chain.
                              if (!QUrl(tap->route, QUrl::StrictMode).isValid()) {
                                throw std::invalid_argument("malformed route: " + tap->route.toStdString());
                              }
                              if (tap->actionId == QString::fromLatin1(kPrayedActionId)) _logPrayed(tap->route);
                              _taps->deliver(tap->route);
                            }),
                  this, lcNotif(), "launch details unavailable");
}

QFuture<void> AdhanNotifier::showNotice(const QString& title, const QString& body, const NoticeOptions& options) {
  // Built before the chain and captured by value, because the arguments are references that may be
  // gone by the time the service is ready.
  const NotificationRequest request{kNoticeId, title, body, noticeDetails(options.sound), options.payload};
  return endChain(startChain()
                      .then(this, [this] { return ensureReady(); })
                      .unwrap()
                      .then(this, [this, request] { return _service->show(request); })
                      .unwrap(),
                  this, lcNotif(), "notice not shown");
}

QFuture<bool> AdhanNotifier::fireTest(const QString& language) {
  const AppLocalizations texts(appLanguage(language, _preferredLanguages()));
  const NotificationRequest request{kTestNoticeId, texts.notifTestTitle(), texts.notifTestBody(), noticeDetails(true),
                                    kDefaultTapRoute};
  return startChain()
      .then(this, [this] { return ensureReady(); })
      .unwrap()
      .then(this, [this, request] { return _service->show(request); })
      .unwrap()
      .then(this, [](QFuture<void> done) {
        // This step takes the future rather than its value, so it runs after a failure too. The
        // future is already finished here; waitForFinished only rethrows its stored exception,
        // which becomes false.
        try {
          done.waitForFinished();
          return !done.isCanceled();
        } catch (...) {
          return false;
        }
      });
}

QFuture<void> AdhanNotifier::previewInApp() {
  _stopPreview();
  auto player = sharedPlayer(_container->read(previewPlayerFactoryProvider)());
  _preview = player;
  const MediaItem item{QStringLiteral("adhan-preview"), QStringLiteral("Adhan"), QStringLiteral("Tavrel"), QString()};
  // The time counts from this call, so loading uses up part of the preview's length. Comparing
  // pointers is enough to recognise the player: the copy held here keeps it alive, so a newer one
  // cannot have the same address.
  QTimer::singleShot(_previewLength, this, [this, player] {
    if (_preview != player) return;  // a newer preview, or a tap, ended this one already
    _preview.reset();
    disposePlayer(player);
  });
  return startChain()
      .then(this,
            [player, item] { return player->load(assetUrl(QStringLiteral("sounds/adzan_makkah_full.mp3")), item); })
      .unwrap()
      .then(this,
            [player] {
              player->setVolume(1.0);
              player->play();
            })
      .then(this, [this, player](QFuture<void> done) {
        try {
          done.waitForFinished();
        } catch (const AudioLoadInterrupted&) {
          // stopped by a newer preview or a tap before it was ready
        } catch (...) {
          diag(lcAdhan(), "preview failed", describeCurrentException());
          // Cleared only if it is still this player, since a newer preview may have taken the
          // field while this one was loading.
          if (_preview == player) _preview.reset();
          disposePlayer(player);
        }
      });
}

// Empties the field before stopping, so code that runs because of the stop already finds no
// preview. Without a running preview this does nothing.
void AdhanNotifier::_stopPreview() {
  auto player = std::exchange(_preview, nullptr);
  if (player) disposePlayer(player);
}

QFuture<bool> AdhanNotifier::requestPermissions() {
  // The desktop systems ask nothing: the answer is a grant once the service is ready.
  return ensureReady().then(this, [this] {
    // An unforced re-plan whose future is dropped: the caller gets true without waiting for it. If
    // the service cannot be readied, the returned future fails and no re-plan starts.
    _container->read(notifierReplanProvider)(false);
    return true;
  });
}

QFuture<void> AdhanNotifier::scheduleForToday() { return _container->read(notifierReplanProvider)(true); }

Provider<std::shared_ptr<AdhanNotifier>> adhanNotifierProvider(
    "adhanNotifier", [](Ref<std::shared_ptr<AdhanNotifier>>& ref) {
      // Read, not watched: the notifier is made once and never rebuilt.
      return std::make_shared<AdhanNotifier>(ref.read(notificationServiceProvider), ref.container());
    });

Provider<AdhanNotifier::PlayerFactory> previewPlayerFactoryProvider(
    "previewPlayerFactory", [](Ref<AdhanNotifier::PlayerFactory>&) -> AdhanNotifier::PlayerFactory {
      return [] { return std::make_unique<SystemAudioPlayer>(); };
    });

Provider<AdhanNotifier::Replan> notifierReplanProvider("notifierReplan", [](Ref<AdhanNotifier::Replan>& ref) {
  // The returned function can be kept longer than the container. Called after the container's end,
  // it gives a finished future and plans nothing.
  QPointer<StateContainer> container(&ref.container());
  return AdhanNotifier::Replan([container](bool force) {
    if (!container) return QtFuture::makeReadyFuture();
    return replanNotifications(*container, force);
  });
});
