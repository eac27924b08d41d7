/*
 * Keeps the tracker screen in step with today's log, the prayer times and the clock. start sets up
 * two groups of watches: rebuildRows derives the rows from values already in the container, while
 * requery asks the repository for the streak, count, map and breakdown. setStatus only writes to
 * the repository; the screen's values change when the watched log does. The functions in the
 * tracker namespace work on their arguments alone.
 */
#include "app/features/shalat/presentation/prayer_tracker_screen_model.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/review/review_prompter.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcTracker, "tavrel.tracker", QtInfoMsg)

namespace {

// A failed count reads as its neutral value, with one line.
template <typename T>
QFuture<T> orNeutral(QFuture<T> future, QObject* context, T neutral, const char* phrase) {
  // Returning the neutral value turns the failure into a normal result, so whoever follows the
  // future gets a number.
  return future.onFailed(context, [neutral, phrase](const std::exception& e) {
    diag(lcTracker(), phrase, e);
    return neutral;
  });
}

}  // namespace

namespace tracker {

// Walks the fixed list of prayer names rather than the log, so an unlogged prayer still gets its
// row and the order does not depend on the log.
std::vector<TrackerRow> rowsAt(const QDateTime& now, const std::optional<PrayerTimes>& times, const PrayerDayMap& log) {
  std::vector<TrackerRow> rows;
  for (const QString& prayer : PrayerDayMap::prayerNames()) {
    TrackerRow row{prayer, log.status(prayer), isPrayerDue(times, prayer, now), {}};
    if (times) row.time = formatDate(DayPrayers(now, *times).timeOf(prayer), u"Hm");
    rows.push_back(row);
  }
  return rows;
}

std::vector<HeatCell> heatCells(const PrayerDailyCounts& counts) {
  std::vector<HeatCell> cells;
  for (auto it = counts.rbegin(); it != counts.rend(); ++it) {
    const QDate date = QDate::fromString(it->first, Qt::ISODate);
    // A key that is not an ISO date keeps its cell and count but shows day 0; "2025-03-09" shows
    // 9.
    cells.push_back({it->first, date.isValid() ? date.day() : 0, it->second});
  }
  return cells;
}

// One prayer gives 0.36, three give 0.72 and four 0.90; five would give 1.08 and are held at 0.95.
double heatAlpha(int count) { return count <= 0 ? 0.08 : std::clamp(0.18 * count + 0.18, 0.18, 0.95); }

}  // namespace tracker

PrayerTrackerScreenModel::PrayerTrackerScreenModel(QObject* parent)
    : PrayerTrackerScreenModel(StateContainer::instance(), parent) {}

PrayerTrackerScreenModel::PrayerTrackerScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _rows(this, [](const TrackerRow& r) { return r.prayer; },
            {{"prayer", [](const TrackerRow& r) { return r.prayer; }},
             {"status", [](const TrackerRow& r) { return prayerStatusName(r.status); }},
             {"enabled", [](const TrackerRow& r) { return r.enabled; }},
             {"time", [](const TrackerRow& r) { return r.time; }}}),
      _heat(this, [](const HeatCell& c) { return c.key; },
            {{"key", [](const HeatCell& c) { return c.key; }},
             {"day", [](const HeatCell& c) { return c.day; }},
             {"count", [](const HeatCell& c) { return c.count; }},
             {"alpha", [](const HeatCell& c) { return tracker::heatAlpha(c.count); }}}),
      _breakdown(this, [](const Total& t) { return prayerStatusName(t.status); },
                 {{"status", [](const Total& t) { return prayerStatusName(t.status); }},
                  {"count", [](const Total& t) { return t.count; }}}) {
  // Runs last, when the lists that the callbacks fill have been constructed.
  start();
}

void PrayerTrackerScreenModel::start() {
  // The minute tick is watched here only, so a passing minute refreshes the rows without running
  // the queries. A change of the log triggers both callbacks.
  onChange([this] { rebuildRows(); }, prayerDayProvider, minuteTickProvider, todayPrayerLogProvider);
  onChange([this] { requery(); }, todayPrayerLogProvider, prayerLogRepoProvider, dayTickProvider);
  follow(_rowsError, todayPrayerLogErrorProvider);
}

void PrayerTrackerScreenModel::rebuildRows() {
  const auto& log = read(todayPrayerLogProvider);
  _rowsReady.set(log.has_value());
  // Without a log the earlier rows stay in the list; rowsReady, set just before, is what tells the
  // screen.
  if (!log) return;
  const QDateTime now = read(minuteTickProvider);
  _rows.set(tracker::rowsAt(now, timesOf(read(prayerDayProvider)), *log));
}

void PrayerTrackerScreenModel::requery() {
  const auto repo = read(prayerLogRepoProvider);
  const QDate today = readClock(read(clockProvider)).date();
  follow(_streak, orNeutral(repo->currentStreak(), this, 0, "streak failed"));
  follow(_todayCount, orNeutral(repo->countLogged(today), this, 0, "count failed"));
  follow(_heat, repo->dailyCountsLast(), tracker::heatCells);
  // The repository may have no entry for a status, so the rows come from a fixed list with 0
  // filled in: totals holding only onTime 12 give 0, 12, 0, 0. notLogged gets no row.
  follow(_breakdown, repo->totalsLast(), [](const PrayerTotals& totals) {
    std::vector<Total> rows;
    for (PrayerStatus s : {PrayerStatus::inJamaah, PrayerStatus::onTime, PrayerStatus::prayed, PrayerStatus::missed}) {
      const auto it = totals.find(s);
      rows.push_back({s, it == totals.end() ? 0 : it->second});
    }
    return rows;
  });
}

void PrayerTrackerScreenModel::setStatus(const QString& prayer, const QString& status) {
  // An unknown prayer name is dropped before anything is written.
  if (!PrayerDayMap::prayerNames().contains(prayer)) return;
  const PrayerStatus s = prayerStatusFromName(status);
  // Read at the moment of the pick, so a choice made after midnight goes to the new day.
  const QDate today = readClock(read(clockProvider)).date();
  // Not awaited: a failed write leaves the screen as it was (the log did not change).
  read(prayerLogRepoProvider)->set(today, prayer, s).onFailed(this, [](const std::exception& e) {
    diag(lcTracker(), "logging failed", e);
  });
  // Gets the picked status at once, without waiting for the write to finish.
  maybeAskForReview(container(), s);
}
