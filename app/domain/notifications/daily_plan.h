#pragma once

#include "app/core/umm_al_qura/hijri_calendar.h"
#include "app/domain/history/history_event.h"
#include "app/domain/notifications/daily_kind.h"
#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/planned_notification.h"

#include <QDate>
#include <QDateTime>

#include <optional>
#include <vector>

// The daily reminders of a plan: morning and evening adhkar, the Friday-eve Kahf reading, the eve
// of a recommended fast, a line of Islamic history, a charity prompt (each for every prayer day)
// and the bedtime reminder, which follows the clock and repeats daily.
std::vector<PlannedNotification> planDaily(const PlanInput& input);

// 3000 + day digit of the date x 10 + the kind's index; bedtime is always 3005.
int dailyNotificationId(QDate date, DailyKind kind);

// The tier of a daily record in the capped plan: 2 when it repeats, else 3 before now + 48 hours,
// else 5.
int dailyTier(const PlannedNotification& record, const QDateTime& now);

namespace plan_detail {
// The text of the fast that a day invites (its Hijri date and its calendar date), first match
// wins: none in Ramadan or on a day fasting is forbidden, then Arafah, Ashura, the white days,
// Monday and Thursday.
std::optional<QString> fastReason(const HijriCalendar& hijri, QDate day, const DailyText& text);

// "<date label of the first event>: <its title>", with " (+n)" for n further events.
QString historyLine(const HistoryEvents& events, const QString& language);
}  // namespace plan_detail
