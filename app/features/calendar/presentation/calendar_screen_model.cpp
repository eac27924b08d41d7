/*
 * Fills the calendar screen from the Hijri service, today's date, the history events and the
 * interface language. A change in one of these runs rebuild, which picks the month, records it in
 * _shown and fills the header, the grid and the list below. shift counts from _shown and selectDay
 * looks its day up in it, so both depend on rebuild having recorded the month on screen. The day
 * sheet has values of its own, which rebuild leaves alone.
 */
#include "app/features/calendar/presentation/calendar_screen_model.h"

#include "app/core/hijri/hijri_cells.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/number_format.h"
#include "app/core/util/diag.h"
#include "app/domain/history/history_cells.h"
#include "app/domain/history/history_event.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/bidi_text.h"

#include <QLoggingCategory>

// QtInfoMsg keeps the category's debug messages off unless a logging rule turns them on.
Q_LOGGING_CATEGORY(lcCalendar, "tavrel.calendar", QtInfoMsg)

std::pair<int, int> calendar_detail::openingMonth(const HijriCalendar& today, QDate date) {
  if (today.hMonth >= 1 && today.hMonth <= 12) return {today.hYear, today.hMonth};
  // The table runs from Muharram 1356 (14 March 1937) to Dhu al-Hijjah 1500.
  return date < QDate(1937, 3, 14) ? std::pair{1356, 1} : std::pair{1500, 12};
}

QString calendar_detail::kindName(CalendarEventKind kind) {
  return kind == CalendarEventKind::fasting ? QStringLiteral("fasting") : QStringLiteral("event");
}

// QML creates the model without a container, so this constructor supplies the shared one.
CalendarScreenModel::CalendarScreenModel(QObject* parent) : CalendarScreenModel(StateContainer::instance(), parent) {}

// The quoted names are the fields each list offers beside its row key. The kind of an upcoming row
// goes out as text, as a cell's does, so both can be compared with the same strings.
CalendarScreenModel::CalendarScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _cells(this, [](const Cell& c) { return c.key; },
             {{"day", [](const Cell& c) { return c.day; }},
              {"gregorianDay", [](const Cell& c) { return c.gregorianDay; }},
              {"today", [](const Cell& c) { return c.today; }},
              {"eventKind", [](const Cell& c) { return c.eventKind; }},
              {"history", [](const Cell& c) { return c.history; }}}),
      _upcoming(this, [](const UpcomingRow& r) { return r.labelKey; },
                {{"date", [](const UpcomingRow& r) { return r.date; }},
                 {"labelKey", [](const UpcomingRow& r) { return r.labelKey; }},
                 {"kind", [](const UpcomingRow& r) { return calendar_detail::kindName(r.kind); }}}),
      _dayHistory(this, [](const HistoryRow& r) { return r.id; },
                  {{"eventId", [](const HistoryRow& r) { return r.id; }},
                   {"title", [](const HistoryRow& r) { return r.title; }},
                   {"year", [](const HistoryRow& r) { return r.year; }}}) {
  // The language comes as a Qt signal and not through a provider, so it needs a connection of its
  // own beside onChange.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &CalendarScreenModel::rebuild);
  onChange([this] { rebuild(); }, hijriServiceProvider, hijriTodayProvider, historyEventsProvider, dayTickProvider);
}

void CalendarScreenModel::shift(int delta) {
  // Counts from the month on screen because _month is empty until the first move. Once set it is
  // not cleared again, so from then on a new day no longer takes the grid to today's month.
  _month = shiftHijriMonth(_shown.first, _shown.second, delta);
  rebuild();
}

void CalendarScreenModel::rebuild() {
  const HijriService& service = read(hijriServiceProvider);
  const HijriCalendar& today = read(hijriTodayProvider);
  const HistoryEvents& history = read(historyEventsProvider);
  const QString language = LocalizationScope::instance()->language();
  const auto [year, month] = _month.value_or(calendar_detail::openingMonth(today, read(dayTickProvider)));
  // Values are set one after another, so an exception keeps those already set and empties the
  // grid. The legend and the list below the try block don't need the month and are filled either
  // way.
  try {
    const QDate first = service.toGregorian(year, month, 1);
    // The first day is converted back to a Hijri date, and the header, the marks and _shown take
    // their year and month from it.
    const HijriCalendar h1 = service.fromDate(first);
    const int days = service.daysInMonth(year, month);
    _shown = {h1.hYear, h1.hMonth};
    // Without this test today's day number would be marked in whichever month is shown.
    const bool current = today.hYear == year && today.hMonth == month;
    _kicker.set(AppLocalizations(language).calendarHijriKicker() + QStringLiteral(" · ") +
                bidi::isolateLtr(formatCount(h1.hYear, language)));
    _monthName.set(hijriMonthName(h1.hMonth, language));
    // The first day counts itself: a month of 29 days ends 28 days after it.
    const QDate last = first.addDays(days - 1);
    const AppLocalizations l(language);
    const QString source = service.corrections().empty() ? l.ummAlQuraName() : l.t(u"hijriCalendarSourceOfficial");
    // Arabic month names read right to left with the rest of the line; the Latin ones stay one
    // left-to-right run inside it.
    const QString range = formatDate(first, u"MMM", language) + QStringLiteral(" – ") +
                          formatDate(last, u"MMM", language) + u' ' + l.number(first.year());
    _rangeLine.set((language == u"ar" ? range : bidi::isolateLtr(range)) + QStringLiteral(" · ") + source);
    std::vector<Cell> cells;
    // Qt numbers the days from Monday 1 to Sunday 7, so the remainder is the number of blanks:
    // none for Sunday, 1 for Monday, 6 for Saturday.
    const int leading = first.dayOfWeek() % 7;  // Sunday first
    for (int i = 0; i < leading; ++i) cells.push_back({.key = QStringLiteral("blank-%1").arg(i)});
    for (int d = 1; d <= days; ++d) {
      const auto event = calendarEventFor(h1.hMonth, d);
      cells.push_back({.key = QStringLiteral("day-%1").arg(d),
                       .day = d,
                       .gregorianDay = first.addDays(d - 1).day(),
                       .today = current && today.hijriDay == d,
                       .eventKind = event ? calendar_detail::kindName(event->kind) : QString(),
                       .history = !eventsOn(history, h1.hMonth, d).empty()});
    }
    _cells.set(cells);
  } catch (const std::exception& e) {
    diag(lcCalendar(), "month not shown", e);
    _cells.set({});
  }
  // Depends on there being history at all, not on the month shown having some.
  _historyLegend.set(!history.empty());
  _upcoming.set(upcomingRows(today, language));
}

bool CalendarScreenModel::selectDay(int day) {
  const auto [year, month] = _shown;
  const auto event = calendarEventFor(month, day);
  const HistoryEvents entries = eventsOn(read(historyEventsProvider), month, day);
  // Leaves before a value is set, so a tap on an unmarked day keeps the sheet of the day selected
  // before.
  if (!event && entries.empty()) return false;
  const QString language = LocalizationScope::instance()->language();
  const AppLocalizations l(language);
  // A day with history alone sets title, kind and description to empty strings; otherwise the
  // event of the day selected before would stay on the sheet.
  _dayTitle.set(event ? l.t(event->titleKey) : QString());
  _dayKind.set(event ? calendar_detail::kindName(event->kind) : QString());
  _dayDescription.set(event ? l.t(event->titleKey + QStringLiteral("Desc")) : QString());
  try {
    const QDate date = read(hijriServiceProvider).toGregorian(year, month, day);
    _dayDateLine.set(l.number(day) + u' ' + hijriMonthName(month, language) + u' ' + l.number(year) +
                     QStringLiteral("  ·  ") + formatDate(date, u"yMMMMd", language));
  } catch (const std::exception& e) {
    diag(lcCalendar(), "day not shown", e);
    return false;
  }
  std::vector<HistoryRow> rows;
  for (const HistoryEvent& e : entries) rows.push_back({e.id, e.title.text(language), historyYearLabel(e, language)});
  // Set for an event without history too, since the empty list removes the rows of the earlier
  // day.
  _dayHistory.set(rows);
  return true;
}
