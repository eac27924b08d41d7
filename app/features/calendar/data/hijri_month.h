#pragma once

#include "app/core/umm_al_qura/hijri_calendar.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

// The fixed marks of the Hijri calendar screen: the recommended fasts and the main events of each
// month, the list of dates that always stands under the grid, and month arithmetic within the
// calendar table.

enum class CalendarEventKind { fasting, event };

// A day's mark: its title text key (the description's key is the title's followed by "Desc").
struct CalendarEvent {
  QString titleKey;
  CalendarEventKind kind = CalendarEventKind::event;
  friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// The mark of a Hijri month and day, if any. The white days 13 to 15 are fasts in every month,
// except that the 15th of Sha'ban is Niṣf Shaʿbān.
std::optional<CalendarEvent> calendarEventFor(int month, int day);

// The month `delta` months from (year, month), held within Muharram 1356 .. Dhu al-Hijjah 1500;
// at either end the month stays.
std::pair<int, int> shiftHijriMonth(int year, int month, int delta);

// A row of the list under the grid.
struct UpcomingRow {
  QString date;      // "15 Ramaḍān", "09 Dhū al-Ḥijjah"
  QString labelKey;  // "today", "hijriEventArafah", ...
  CalendarEventKind kind = CalendarEventKind::event;
  friend bool operator==(const UpcomingRow&, const UpcomingRow&) = default;
};

// Always five rows: today, ʿArafah, ʿĪd al-Aḍḥā, the new year and ʿĀshūrāʾ, month names in
// `language`. Today outside the table (no month) shows "—" for its date.
std::vector<UpcomingRow> upcomingRows(const HijriCalendar& today, const QString& language);
