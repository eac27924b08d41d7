#pragma once

#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_state.h"
#include "app/core/storage/db_rows.h"
#include "app/domain/history/history_event.h"
#include "app/domain/notifications/announcements.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"
#include "app/domain/prayer/prayer_times.h"

#include <QDateTime>

#include <optional>
#include <vector>

// Everything one planning run reads; the planners are pure functions of it.
struct PlanInput {
  QDateTime now;  // local moment of the run
  SettingsState settings;
  std::vector<DayPrayers> days;                 // eight days, today first; empty without a place
  std::vector<CustomReminder> customReminders;  // as the custom reminders store keeps them
  std::optional<DailyReminderSettings> daily;
  std::optional<RamadanReminderSettings> ramadan;
  HistoryEvents history;
  HijriService calendar;
  std::optional<QDateTime> handoff;  // adhans at or before it are left to the in-app engine
  PlanStrings strings;
  std::vector<Announcement> announcements;  // parsed and fitting
};
