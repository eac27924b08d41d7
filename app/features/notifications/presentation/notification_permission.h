#pragma once

#include "app/core/state/state_container.h"

#include <QFuture>

#include <functional>

// Asks for permission to show notifications and answers whether it was granted. By default the
// adhan notifier's request (on the desktop always a grant once the service is ready); tests put a
// refusing one in its place. A failed request counts as refused.
using NotificationPermission = std::function<QFuture<bool>()>;
extern Provider<NotificationPermission> notificationPermissionProvider;

// The answer of a finished permission future: false, with one "[notif]" line, when it failed.
bool permissionGranted(QFuture<bool>& answer);
