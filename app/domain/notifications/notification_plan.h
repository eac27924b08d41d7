#pragma once

#include "app/core/settings/settings_state.h"
#include "app/domain/notifications/notification_channels.h"
#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/planned_notification.h"
#include "app/domain/prayer/prayer_times.h"

#include <QTimeZone>

#include <QDateTime>

#include <optional>
#include <vector>

// The whole notification plan of one PlanInput: adhans for today and the next seven days, custom
// reminders, daily reminders, up to three announcements and the Ramadan reminders, cut to at most
// kPlanCap records by tiers. Pure functions of their arguments, in the device's local time.

inline constexpr int kPlanCap = 60;
inline constexpr int kPlanDays = 8;

// The eight prayer days from now's date on, each at midnight of its calendar date in `zone` (none:
// local time; never now + 24 h steps); empty without a saved place.
std::vector<DayPrayers> prayerDaysFor(const SettingsState& settings, const QDateTime& now,
                                      const std::optional<QTimeZone>& zone = std::nullopt);

// The capped plan, sorted by (when, id).
std::vector<PlannedNotification> planNotifications(const PlanInput& input);

// The announcement records: at most three, never in the ten minutes after a prayer time.
std::vector<PlannedNotification> planAnnouncements(const PlanInput& input);

namespace plan_detail {
// The adhan records of the input's days; reads only now, settings, days, handoff and strings (the
// in-app adhan engine builds its events from them).
std::vector<PlannedNotification> adhan(const PlanInput& input);

// The custom reminder records: one daily record for a row on every day, else one weekly record
// per weekday.
std::vector<PlannedNotification> customReminders(const PlanInput& input);

// The first local moment after `now` at hour:minute (on the given weekday, 1 Monday .. 7 Sunday,
// when there is one). Invalid for an hour, minute or weekday out of range.
QDateTime nextOccurrence(const QDateTime& now, int hour, int minute, std::optional<int> weekday);

// The order of every plan list: by when, then by id.
bool byTime(const PlannedNotification& a, const PlannedNotification& b);
}  // namespace plan_detail
