#pragma once

#include "app/core/notify/notification_service.h"
#include "app/domain/notifications/notification_channels.h"
#include "app/domain/notifications/notification_gateway.h"

#include <QObject>
#include <QTimeZone>

#include <functional>
#include <memory>

// Where a tap on a notification without a route of its own leads.
inline const QString kDefaultTapRoute = QStringLiteral("/shalat");

// Sounds of the Windows toasts and of the desktop's sound theme.
inline constexpr const char* kToastReminderSound = "ms-winsoundevent:Notification.Reminder";
inline constexpr const char* kToastDefaultSound = "ms-winsoundevent:Notification.Default";
inline constexpr const char* kReminderSoundName = "alarm-clock-elapsed";
inline constexpr const char* kDefaultSoundName = "message-new-instant";

// How a record is shown, by its channel and sound tag ("silent" or not):
//   adhan   silent: the default toast sound muted / "suppress-sound"; else the reminder sound;
//           urgency critical
//   daily   silent: the default toast sound muted / "suppress-sound"; else the default sound
//   custom  no sound setting (the system's default); news the same with low urgency
NotificationDetails notificationDetailsFor(const PlannedNotification& record);

// An immediate notice: with sound the reminder sound, without it a muted one.
NotificationDetails noticeDetails(bool sound);

// The gateway over the notification service. Each operation first awaits `ensureReady` (which
// initialises the service once, after the local time zone was loaded); its failure and the
// service's fail the returned future.
class LocalNotificationGateway : public NotificationGateway {
 public:
  using EnsureReady = std::function<QFuture<void>()>;

  LocalNotificationGateway(NotificationServicePtr service, EnsureReady ensureReady);
  ~LocalNotificationGateway() override;

  QFuture<void> schedule(const PlannedNotification& notification) override;
  QFuture<void> cancel(int id) override;
  QFuture<QList<int>> pendingIds() override;
  QFuture<QString> timeZone() override;
  QFuture<std::optional<LaunchTap>> launchPayload() override;

 private:
  NotificationServicePtr _service;
  EnsureReady _ensureReady;
  std::unique_ptr<QObject> _context;  // continuations end with the gateway
};

namespace notification_gateway_detail {
// The moment to show a record, in `zone`: a one-off record's own instant; a daily or weekly
// one at its local wall-clock date and time (22:00 stays 22:00 across a daylight-saving change).
QDateTime scheduledDate(const PlannedNotification& record, const QTimeZone& zone);
}  // namespace notification_gateway_detail
