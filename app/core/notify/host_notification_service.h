#pragma once

#include "app/core/notify/notification_service.h"

#include <functional>

namespace tavrel::host_api {
class Messenger;
}

// The notification service of a host that has the system's notifications itself (Windows toasts):
// every operation is a call on the channel "app.tavrel/notifications", and taps come back from the
// host as "tapped". The host refuses a moment in the past and anything before `initialise`; its
// failures, a host without the channel and a malformed answer fail the returned future. A tap
// carries no action id (toasts have no buttons).
class HostNotificationService final : public NotificationService {
 public:
  static constexpr const char* kChannel = "app.tavrel/notifications";
  using MessengerFn = std::function<tavrel::host_api::Messenger*()>;

  // The messenger is looked up at each call; null behaves as a host without the channel.
  explicit HostNotificationService(MessengerFn messenger);
  ~HostNotificationService() override;

  QFuture<void> initialise(const NotificationInitSettings& settings, NotificationTapHandler onTap) override;
  QFuture<void> scheduleAt(const NotificationRequest& request, const QDateTime& when) override;
  QFuture<void> show(const NotificationRequest& request) override;
  QFuture<void> cancel(int id) override;
  QFuture<QList<int>> pendingIds() override;
  QFuture<std::optional<NotificationTapEvent>> launchDetails() override;

 private:
  MessengerFn _messenger;
  tavrel::host_api::Messenger* _tapsOn = nullptr;  // where the tap handler is installed
};
