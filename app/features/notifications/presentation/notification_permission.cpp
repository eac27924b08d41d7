/*
 * Binds the permission request to the adhan notifier and reduces a finished request to yes or no,
 * so callers need no error handling of their own.
 */
#include "app/features/notifications/presentation/notification_permission.h"

#include "app/core/notify/notify_log.h"
#include "app/core/util/diag.h"
#include "app/domain/notifications/adhan_notifier.h"

Provider<NotificationPermission> notificationPermissionProvider(
    "notificationPermission", [](Ref<NotificationPermission>& ref) -> NotificationPermission {
      std::shared_ptr<AdhanNotifier> notifier = ref.read(adhanNotifierProvider);
      return [notifier] { return notifier->requestPermissions(); };
    });

bool permissionGranted(QFuture<bool>& answer) {
  try {
    // result() rethrows an exception stored in the future, which is how a failed request reaches
    // the handlers below.
    return answer.result();
  } catch (const std::exception& e) {
    diag(lcNotif(), "permission request failed", e);
  } catch (...) {
    diag(lcNotif(), "permission request failed", QStringLiteral("unknown error"));
  }
  return false;
}
