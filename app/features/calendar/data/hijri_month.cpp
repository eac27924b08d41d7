/*
 * Holds the fixed rules of the Hijri calendar: which days carry a mark, how far the month can move
 * and which dates stand under the grid. Titles are given as text keys for the caller to translate,
 * while the dates of the list are already text in the chosen language. The list states its dates
 * by itself rather than asking calendarEventFor, so a change to a marked day has to be made in
 * both.
 */
#include "app/features/calendar/data/hijri_month.h"

#include "app/core/time/number_format.h"
#include "app/domain/history/history_event.h"

#include <algorithm>

namespace {

// Muharram 1356 .. Dhu al-Hijjah 1500 as year * 12 + month - 1.
constexpr int kFirstMonthIndex = 1356 * 12;
// Counting months from 0 keeps the twelfth in its own year: 1500 * 12 + 11 is Dhu al-Hijjah 1500,
// while + 12 would already be Muharram 1501.
constexpr int kLastMonthIndex = 1500 * 12 + 11;

CalendarEvent fast(const char* key) { return {QString::fromLatin1(key), CalendarEventKind::fasting}; }
CalendarEvent event(const char* key) { return {QString::fromLatin1(key), CalendarEventKind::event}; }

}  // namespace

std::optional<CalendarEvent> calendarEventFor(int month, int day) {
  switch (month) {
    case 1:
      if (day == 1) return event("hijriEventNewYear");
      if (day == 10) return fast("hijriEventAshura");
      break;
    case 3:
      if (day == 12) return event("hijriEventMawlid");
      break;
    case 7:
      if (day == 27) return event("hijriEventIsraMiraj");
      break;
    case 8:
      if (day == 15) return event("hijriEventNisfShaban");
      break;
    case 9:
      // The odd days 21, 23, 25, 27 and 29.
      if (day >= 21 && day <= 29 && day % 2 == 1) return event("hijriEventLaylatulQadr");
      break;
    case 10:
      if (day == 1) return event("hijriEventEidFitr");
      break;
    case 12:
      if (day == 9) return fast("hijriEventArafah");
      if (day == 10) return event("hijriEventEidAdha");
      break;
    default: break;
  }
  // Reached only by days without a mark of their own, so 15 Sha'ban stays an event while 13 and 14
  // Sha'ban are fasts.
  if (day >= 13 && day <= 15 && month >= 1 && month <= 12) return fast("hijriEventAyyamBid");
  return std::nullopt;
}

std::pair<int, int> shiftHijriMonth(int year, int month, int delta) {
  // One running index lets a step cross the year: 1447/12 plus 1 is 17375 + 1 = 17376, which
  // splits into year 1448 and remainder 0, month 1.
  const int index = std::clamp(year * 12 + month - 1 + delta, kFirstMonthIndex, kLastMonthIndex);
  return {index / 12, index % 12 + 1};
}

std::vector<UpcomingRow> upcomingRows(const HijriCalendar& today, const QString& language) {
  // The day comes as text because a number would lose the leading zero of "09".
  const auto named = [&](const char* day, int month) {
    return localDigits(QString::fromLatin1(day), language) + u' ' + hijriMonthName(month, language);
  };
  const QString todayText = today.hMonth >= 1 && today.hMonth <= 12
                                ? formatCount(today.hijriDay, language) + u' ' + hijriMonthName(today.hMonth, language)
                                : QStringLiteral("—");
  return {{todayText, QStringLiteral("today"), CalendarEventKind::event},
          {named("09", 12), QStringLiteral("hijriEventArafah"), CalendarEventKind::fasting},
          {named("10", 12), QStringLiteral("hijriEventEidAdha"), CalendarEventKind::event},
          {named("01", 1), QStringLiteral("hijriEventNewYear"), CalendarEventKind::event},
          {named("10", 1), QStringLiteral("hijriEventAshura"), CalendarEventKind::fasting}};
}
