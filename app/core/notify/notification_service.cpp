#include "app/core/notify/notification_service.h"

#include "app/core/notify/freedesktop_notification_service.h"
#include "app/core/time/day_tick.h"

Provider<NotificationServicePtr> notificationServiceProvider(
    "notificationService", [](Ref<NotificationServicePtr>& ref) -> NotificationServicePtr {
      const ClockFn clock = ref.read(clockProvider);
      return std::make_shared<FreedesktopNotificationService>(QDBusConnection::sessionBus(),
                                                              [clock] { return readClock(clock); });
    });
