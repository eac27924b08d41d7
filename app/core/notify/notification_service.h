#pragma once

#include "app/core/state/state_container.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

// The system's notification service behind one interface: the desktop's notification server on
// Linux (with a scheduler of our own, since the server keeps nothing for later), toasts on
// Windows. Everything runs on the UI thread.

// A tap on a shown notification: the payload it carried and the id of the action pressed (none
// for a tap on the notification itself).
struct NotificationTapEvent {
  std::optional<QString> payload;
  std::optional<QString> actionId;

  friend bool operator==(const NotificationTapEvent&, const NotificationTapEvent&) = default;
};

using NotificationTapHandler = std::function<void(const NotificationTapEvent&)>;

// Toast audio on Windows.
struct WindowsToastAudio {
  QString source;  // "ms-winsoundevent:Notification.Reminder"
  bool silent = false;
  bool loop = false;

  friend bool operator==(const WindowsToastAudio&, const WindowsToastAudio&) = default;
};

// How one notification is shown, decided by its channel and sound.
struct NotificationDetails {
  QString channelId;
  // Windows: none leaves the system's default toast sound.
  std::optional<WindowsToastAudio> windowsAudio;
  // Linux hints: "urgency" (0 low, 1 normal, 2 critical), "sound-name" (a name of the desktop's
  // sound theme) or "suppress-sound"; neither leaves the server's default.
  int urgency = 1;
  std::optional<QString> soundName;
  bool suppressSound = false;

  friend bool operator==(const NotificationDetails&, const NotificationDetails&) = default;
};

// The program's identity towards the service.
struct NotificationInitSettings {
  QString appName;           // "Tavrel"
  QString appUserModelId;    // Windows
  QString toastActivatorId;  // Windows, a fixed GUID
  QString iconPath;          // a PNG file
  QString desktopEntry;      // Linux, the desktop file's name without ".desktop"

  friend bool operator==(const NotificationInitSettings&, const NotificationInitSettings&) = default;
};

// One notification to show.
struct NotificationRequest {
  int id = 0;
  QString title;
  QString body;
  NotificationDetails details;
  std::optional<QString> payload;

  friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

// The service. Operations other than initialise fail while it has not been initialised; failures
// fail the returned future (never an exception out of the call).
class NotificationService {
 public:
  virtual ~NotificationService() = default;

  // Sets the identity and the handler of taps made while the program runs.
  virtual QFuture<void> initialise(const NotificationInitSettings& settings, NotificationTapHandler onTap) = 0;
  // Shows the request at the moment (any time zone), replacing whatever has its id. A moment in
  // the past is refused.
  virtual QFuture<void> scheduleAt(const NotificationRequest& request, const QDateTime& when) = 0;
  // Shows the request now, replacing whatever has its id.
  virtual QFuture<void> show(const NotificationRequest& request) = 0;
  // Drops a pending request and closes a shown notification of that id.
  virtual QFuture<void> cancel(int id) = 0;
  // Ids scheduled and not yet shown, ascending.
  virtual QFuture<QList<int>> pendingIds() = 0;
  // The tap that started the program, or none.
  virtual QFuture<std::optional<NotificationTapEvent>> launchDetails() = 0;
};

using NotificationServicePtr = std::shared_ptr<NotificationService>;

// The program's notification service: on Linux the desktop's notification server over the session
// bus, on Windows the host's toasts over its channel.
// Tests override it (a service on a private bus, or a fake).
extern Provider<NotificationServicePtr> notificationServiceProvider;
