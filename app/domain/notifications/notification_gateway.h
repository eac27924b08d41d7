#pragma once

#include "app/domain/notifications/planned_notification.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

// The tap on a notification that started the program: the route it carried ("/shalat" when it had
// none) and, beside it, the id of the action button that was pressed (none for a tap on the
// notification itself). Only the action id tells that a button was pressed: a route may carry any
// query parameter, since announcement links are written by the server.
struct LaunchTap {
  QString route;
  std::optional<QString> actionId;

  friend bool operator==(const LaunchTap&, const LaunchTap&) = default;
};

// The one road from the planner, the desktop adhan controller and the adhan card to the system's
// notifications. Every operation first makes sure the notification service is initialised; a
// failure of the service (initialisation included) fails the returned future.
//
// The application's instance comes from `AdhanNotifier::gateway`; tests hand a fake to whatever
// they test (`tests/support/fake_notification_gateway.h`).
class NotificationGateway {
 public:
  virtual ~NotificationGateway() = default;

  // Shows the record at its moment (`notificationScheduledDate`) with its channel's details and
  // payload, replacing a pending or shown notification of the same id. A moment in the past is
  // refused (the future fails).
  virtual QFuture<void> schedule(const PlannedNotification& notification) = 0;
  // Drops a pending notification of that id and closes a shown one; an unknown id is no error.
  virtual QFuture<void> cancel(int id) = 0;
  // The ids scheduled and not yet shown, ascending.
  virtual QFuture<QList<int>> pendingIds() = 0;
  // The local time zone's name after it was synced with the system's ("Europe/Berlin").
  virtual QFuture<QString> timeZone() = 0;
  // The tap that started the program, or none (always none on Linux, where nothing is shown while
  // the program is closed).
  virtual QFuture<std::optional<LaunchTap>> launchPayload() = 0;
};

using NotificationGatewayPtr = std::shared_ptr<NotificationGateway>;
