#pragma once

#include "app/core/notify/notification_service.h"
#include "app/core/state/state_container.h"
#include "app/core/util/shared_run.h"
#include "app/domain/notifications/notification_gateway.h"

#include <QFuture>
#include <QObject>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

class AudioPlayer;
class NotificationTapSource;

// Fixed ids of immediate notifications.
inline constexpr int kNoticeId = 998;
inline constexpr int kTestNoticeId = 999;

// The program's identity towards the notification service.
NotificationInitSettings notificationInitSettings();

// The one owner of the notification service. It initialises the service once (after the local
// time zone), hands out the one gateway the planner and the desktop shell schedule through, shows
// immediate notices and the test notification, previews the adhan recording, and turns taps into
// in-app routes for the home shell (through NotificationTapSource).
//
// Taps: the tap that started the program is read once (`deliverLaunchTap`, from the start-up
// tasks) and reaches the shell once, whichever comes first; every later tap while the program
// runs is routed at once. Only the "prayed" action's id logs a prayer, never a parameter of the
// route (announcement links come from the server).
class AdhanNotifier : public QObject {
  Q_OBJECT
 public:
  using PlayerFactory = std::function<std::unique_ptr<AudioPlayer>()>;
  using Replan = std::function<QFuture<void>(bool force)>;

  AdhanNotifier(NotificationServicePtr service, StateContainer& container, QObject* parent = nullptr);
  ~AdhanNotifier() override;

  // Initialises the service once; callers during an initialisation share it; a failed one fails
  // every caller that waited for it, and the next call tries again.
  QFuture<void> ensureReady();
  NotificationGatewayPtr gateway();
  // Desktop systems ask no permission: true after the service is ready, and a re-plan starts.
  QFuture<bool> requestPermissions();
  // Reads the launch details once and hands their route to the shell.
  QFuture<void> deliverLaunchTap();
  // Where the taps' routes go (the home shell listens).
  std::shared_ptr<NotificationTapSource> onTap() const { return _taps; }

  struct NoticeOptions {
    bool sound = false;
    bool adhanSound = false;  // the phone editions' sound file; no effect here
    std::optional<QString> payload;
  };
  // An immediate notification (id 998). A failure is one line "[notif] notice not shown: ...".
  QFuture<void> showNotice(const QString& title, const QString& body, const NoticeOptions& options);
  QFuture<void> showNotice(const QString& title, const QString& body) { return showNotice(title, body, {}); }
  // The test notification (id 999) in the language of the setting ("system", "en", "id", "ar");
  // false when it could not be shown.
  QFuture<bool> fireTest(const QString& language);
  // Plays the first 35 seconds of the adhan recording; a new preview ends the running one, and
  // any tap on a notification ends it too.
  QFuture<void> previewInApp();
  // A forced re-plan of every notification.
  QFuture<void> scheduleForToday();

  // Tests: the locales "system" stands for, and the length of a preview.
  void setPreferredLanguages(std::function<QStringList()> languages) { _preferredLanguages = std::move(languages); }
  void setPreviewLength(std::chrono::milliseconds length) { _previewLength = length; }
  bool isPreviewing() const { return _preview != nullptr; }

  // Inner steps.
  QFuture<void> _initialise();
  void _logPrayed(const std::optional<QString>& payload);
  QFuture<void> _readLaunchTap();
  void _stopPreview();

 private:
  void handleTap(const NotificationTapEvent& tap);

  NotificationServicePtr _service;
  StateContainer* _container;
  std::shared_ptr<NotificationTapSource> _taps;
  NotificationGatewayPtr _gateway;
  bool _ready = false;
  SharedRun _initialisation;
  bool _launchRead = false;
  SharedRun _launchReading;
  std::shared_ptr<AudioPlayer> _preview;
  std::function<QStringList()> _preferredLanguages;
  std::chrono::milliseconds _previewLength{35000};
};

extern Provider<std::shared_ptr<AdhanNotifier>> adhanNotifierProvider;

// Makes the adhan preview's player; tests hand a fake.
extern Provider<AdhanNotifier::PlayerFactory> previewPlayerFactoryProvider;
// The re-plan the notifier asks for after a grant and for `scheduleForToday`.
extern Provider<AdhanNotifier::Replan> notifierReplanProvider;
