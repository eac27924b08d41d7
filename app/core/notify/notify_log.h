#pragma once

#include <QLoggingCategory>

// The diagnostic areas of notifications: "[notif]" (the service, the gateway, the planner) and
// "[adhan]" (the notifier's adhan preview and the "prayed" action). One definition each, shared.
Q_DECLARE_LOGGING_CATEGORY(lcNotif)
Q_DECLARE_LOGGING_CATEGORY(lcAdhan)
