#pragma once

// FakeNotificationService: a NotificationService for tests, without a bus. Operations answer at
// once (or fail when `fail` names them: "initialise", "show", "schedule", "cancel", "pending")
// and are logged in `calls` ("initialise", "schedule 1010 @2026-03-01T04:12:00.000+01:00",
// "show 998", "cancel 5", "pendingIds", "launchDetails"). `tap(event)` plays a tap on a shown
// notification through the handler given to initialise. `holdInitialise` keeps initialise
// pending until `finishInitialise()`.

#include "app/core/notify/notification_service.h"

#include <QList>
#include <QMap>
#include <QPromise>
#include <QSet>
#include <QStringList>

#include <memory>
#include <vector>

class FakeNotificationService : public NotificationService {
 public:
  QFuture<void> initialise(const NotificationInitSettings& settings, NotificationTapHandler onTap) override;
  QFuture<void> scheduleAt(const NotificationRequest& request, const QDateTime& when) override;
  QFuture<void> show(const NotificationRequest& request) override;
  QFuture<void> cancel(int id) override;
  QFuture<QList<int>> pendingIds() override;
  QFuture<std::optional<NotificationTapEvent>> launchDetails() override;

  void tap(const NotificationTapEvent& event) {
    if (handler) handler(event);
  }
  void finishInitialise(bool ok = true);

  QStringList calls;
  QSet<QString> fail;
  bool holdInitialise = false;
  int initialiseCount = 0;
  NotificationInitSettings settings;
  NotificationTapHandler handler;
  QList<NotificationRequest> shown;
  QMap<int, std::pair<NotificationRequest, QDateTime>> scheduled;
  std::optional<NotificationTapEvent> launch;
  bool launchFails = false;

 private:
  std::vector<std::shared_ptr<QPromise<void>>> _held;
};
