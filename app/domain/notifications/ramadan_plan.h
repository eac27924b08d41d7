#pragma once

#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/planned_notification.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"

#include <QDate>

#include <vector>

// The Ramadan reminders of the plan's days in Hijri month 9: the end of suhoor, iftar, the juz of
// the day and zakat al-fitr on days 27 to 29; only moments after the input's now.
std::vector<PlannedNotification> planRamadan(const PlanInput& input);

// 4000 + day digit of the date x 10 + the kind's index.
int ramadanNotificationId(QDate date, RamadanKind kind);
