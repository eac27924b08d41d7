#pragma once

// FakeNotificationGateway: a NotificationGateway for tests, without a notification service.
// Every operation answers at once (a finished future) and is logged in `calls`
// ("schedule 1010", "cancel 1010", "pendingIds", "timeZone", "launchPayload").
//
//   auto gateway = std::make_shared<FakeNotificationGateway>();
//   gateway->failSchedule.insert(1010);            // schedule(1010) fails with "refused"
//   gateway->pendingFails = true;                  // pendingIds() fails
//   ... gateway->scheduled.value(1010).title ...   // what is pending, by id
//
// A scheduled record stays pending until cancelled or `fire(id)` (shown: no longer pending).

#include "app/domain/notifications/notification_gateway.h"

#include <QMap>
#include <QSet>
#include <QStringList>

class FakeNotificationGateway : public NotificationGateway {
 public:
  QFuture<void> schedule(const PlannedNotification& notification) override;
  QFuture<void> cancel(int id) override;
  QFuture<QList<int>> pendingIds() override;
  QFuture<QString> timeZone() override;
  QFuture<std::optional<LaunchTap>> launchPayload() override;

  // A pending record is shown: it leaves the pending list.
  void fire(int id) { scheduled.remove(id); }

  QMap<int, PlannedNotification> scheduled;  // pending, by id
  QStringList calls;
  QSet<int> failSchedule;
  QSet<int> failCancel;
  bool pendingFails = false;
  bool timeZoneFails = false;
  QString zone = QStringLiteral("Etc/UTC");
  std::optional<LaunchTap> launch;
};
