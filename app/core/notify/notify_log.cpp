/*
 * Defines the two logging categories that the header declares, once for the program.
 */
#include "app/core/notify/notify_log.h"

Q_LOGGING_CATEGORY(lcNotif, "tavrel.notif")
Q_LOGGING_CATEGORY(lcAdhan, "tavrel.adhan")
