/*
 * Chooses the notification service at compile time: the host's toasts on Windows, the session bus
 * elsewhere. Both get a function rather than a value, so the messenger or the time is looked up
 * when needed, not fixed at creation.
 */
#include "app/core/notify/notification_service.h"

#include "app/core/device/device_channel.h"
#include "app/core/notify/freedesktop_notification_service.h"
#include "app/core/notify/host_notification_service.h"
#include "app/core/time/day_tick.h"

Provider<NotificationServicePtr> notificationServiceProvider(
    "notificationService", [](Ref<NotificationServicePtr>& ref) -> NotificationServicePtr {
#ifdef Q_OS_WIN
      // Windows toasts belong to the host program (its toast activator receives the taps).
      Q_UNUSED(ref);
      return std::make_shared<HostNotificationService>([] { return DeviceChannel::messenger(); });
#else
      const ClockFn clock = ref.read(clockProvider);
      return std::make_shared<FreedesktopNotificationService>(QDBusConnection::sessionBus(),
                                                              [clock] { return readClock(clock); });
#endif
    });
