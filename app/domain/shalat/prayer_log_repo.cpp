/*
 * Keeps the prayer log, one row per date and prayer, and derives day maps, streaks and 30-day
 * figures from it. Reads and writes run as jobs on the database, with dates turned into text keys
 * before the job is queued. Setting a prayer back to notLogged removes its row, so a missing row
 * and notLogged mean the same to readers. The cells at the end follow the current day: one holds
 * the watch, and two others turn its signals into a value and an error text.
 */
#include "app/domain/shalat/prayer_log_repo.h"

#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"

namespace {

// Both spans include today, hence the "- 1" where they are used: 30 days are today and the 29
// before it.
constexpr int kWindowDays = 30;
constexpr int kStreakCap = 365;

// Starts from a map with the five prayers at notLogged, so prayers without a readable row keep
// that status.
PrayerDayMap readDay(DbSession& s, const QString& key) {
  PrayerDayMap day;
  for (const auto& row :
       s.select({&db_tables::prayerLog(), sql::equals(QStringLiteral("date"), key), {}, std::nullopt})) {
    const auto data = readRowOrSkip<PrayerLogData>(row, db_tables::prayerLog());
    if (data) day.set(data->prayer, prayerStatusFromStored(data->status));
  }
  return day;
}

// Day maps of every date key from `from` on, in one select.
std::map<QString, PrayerDayMap> readDaysFrom(DbSession& s, const QDate& from) {
  std::map<QString, PrayerDayMap> days;
  const auto rows = s.select({&db_tables::prayerLog(),
                              sql::greaterOrEqual(QStringLiteral("date"), prayer_log_detail::dateKey(from)),
                              {},
                              std::nullopt});
  for (const auto& row : rows) {
    const auto data = readRowOrSkip<PrayerLogData>(row, db_tables::prayerLog());
    if (data) days[data->date].set(data->prayer, prayerStatusFromStored(data->status));
  }
  return days;
}

// Removing before inserting leaves at most one row for the date and prayer. Both callers run it in
// a transaction, so the log is not left with the old row gone and the new one missing.
void storeStatus(DbSession& s, const QString& key, const QString& prayer, PrayerStatus status) {
  s.remove(db_tables::prayerLog(),
           sql::both(sql::equals(QStringLiteral("date"), key), sql::equals(QStringLiteral("prayer"), prayer)));
  if (status != PrayerStatus::notLogged) {
    s.insert(db_tables::prayerLog(),
             PrayerLogCompanion::insert(key, prayer, prayerStatusStoredText(status)).toPartialRow());
  }
}
}  // namespace

// --- day map

const QStringList& PrayerDayMap::prayerNames() {
  static const QStringList names{QStringLiteral("fajr"), QStringLiteral("dhuhr"), QStringLiteral("asr"),
                                 QStringLiteral("maghrib"), QStringLiteral("isha")};
  return names;
}

PrayerDayMap::PrayerDayMap() {
  for (const QString& name : prayerNames()) _entries.emplace_back(name, PrayerStatus::notLogged);
}

PrayerStatus PrayerDayMap::status(const QString& prayer) const {
  for (const auto& [name, status] : _entries) {
    if (name == prayer) return status;
  }
  // An unknown name reads as notLogged, the same as a prayer without a row.
  return PrayerStatus::notLogged;
}

void PrayerDayMap::set(const QString& prayer, PrayerStatus status) {
  for (auto& entry : _entries) {
    if (entry.first == prayer) {
      entry.second = status;
      return;
    }
  }
  // A name outside the five is kept at the end. countLogged includes it, while isComplete looks at
  // the five names alone.
  _entries.emplace_back(prayer, status);
}

int PrayerDayMap::countLogged() const {
  int n = 0;
  for (const auto& [name, status] : _entries) {
    if (status != PrayerStatus::notLogged && status != PrayerStatus::missed) ++n;
  }
  return n;
}

bool PrayerDayMap::isComplete() const {
  for (const QString& name : prayerNames()) {
    if (!isPrayerDone(status(name))) return false;
  }
  return true;
}

// --- repository

PrayerLogRepo::PrayerLogRepo(std::shared_ptr<AppDatabase> db, Clock clock)
    : _db(std::move(db)), _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

// ISO dates sort as text in date order, which the greaterOrEqual conditions on the date column
// rely on.
QString prayer_log_detail::dateKey(const QDate& date) { return date.toString(Qt::ISODate); }
QString prayer_log_detail::dateKey(const QDateTime& moment) {
  return prayer_log_detail::dateKey(moment.toLocalTime().date());
}

QDate PrayerLogRepo::today() const { return _clock().toLocalTime().date(); }

QFuture<PrayerDayMap> PrayerLogRepo::forDay(const QDate& date) {
  return _db->run([key = prayer_log_detail::dateKey(date)](DbSession& s) { return readDay(s, key); });
}

std::shared_ptr<DbWatch<PrayerDayMap>> PrayerLogRepo::watchDay(const QDate& date) {
  return _db->watch<PrayerDayMap>({&db_tables::prayerLog()},
                                  [key = prayer_log_detail::dateKey(date)](DbSession& s) { return readDay(s, key); });
}

QFuture<void> PrayerLogRepo::set(const QDate& date, const QString& prayer, PrayerStatus status) {
  return _db->transaction(
      [key = prayer_log_detail::dateKey(date), prayer, status](DbSession& s) { storeStatus(s, key, prayer, status); });
}

QFuture<PrayerStatus> PrayerLogRepo::cycle(const QDate& date, const QString& prayer) {
  return _db->transaction([key = prayer_log_detail::dateKey(date), prayer](DbSession& s) {
    // Read and write share one transaction, so two quick taps move two steps on instead of both
    // starting from the same status.
    const PrayerStatus next = nextPrayerStatus(readDay(s, key).status(prayer));
    storeStatus(s, key, prayer, next);
    return next;
  });
}

QFuture<int> PrayerLogRepo::currentStreak() {
  // Today is fixed when the call is made, so a job that runs just after midnight still answers for
  // the day it was asked about.
  return _db->run([today = today()](DbSession& s) {
    const auto days = readDaysFrom(s, today.addDays(-(kStreakCap - 1)));
    for (int i = 0; i < kStreakCap; ++i) {
      const auto it = days.find(prayer_log_detail::dateKey(today.addDays(-i)));
      // The first day that is absent or incomplete ends the streak, and i is the number of
      // complete days before it. With today and yesterday complete and a gap the day before, i is
      // 2; an incomplete today gives 0.
      if (it == days.end() || !it->second.isComplete()) return i;
    }
    return kStreakCap;
  });
}

QFuture<PrayerTotals> PrayerLogRepo::totalsLast() {
  return _db->run([today = today()](DbSession& s) {
    // Seeded with zeros so a status without rows still appears in the result. The loop counts
    // rows, so prayers that were not logged add nothing to notLogged.
    PrayerTotals totals{{PrayerStatus::notLogged, 0},
                        {PrayerStatus::prayed, 0},
                        {PrayerStatus::onTime, 0},
                        {PrayerStatus::inJamaah, 0},
                        {PrayerStatus::missed, 0}};
    const auto rows = s.select(
        {&db_tables::prayerLog(),
         sql::greaterOrEqual(QStringLiteral("date"), prayer_log_detail::dateKey(today.addDays(-(kWindowDays - 1)))),
         {},
         std::nullopt});
    for (const auto& row : rows) {
      if (const auto data = readRowOrSkip<PrayerLogData>(row, db_tables::prayerLog()))
        ++totals[prayerStatusFromStored(data->status)];
    }
    return totals;
  });
}

QFuture<PrayerDailyCounts> PrayerLogRepo::dailyCountsLast() {
  return _db->run([today = today()](DbSession& s) {
    const auto days = readDaysFrom(s, today.addDays(-(kWindowDays - 1)));
    PrayerDailyCounts counts;
    // Walks the calendar instead of the rows, so the result has 30 entries, today first, with 0
    // for days without rows.
    for (int i = 0; i < kWindowDays; ++i) {
      const QString key = prayer_log_detail::dateKey(today.addDays(-i));
      const auto it = days.find(key);
      counts.emplace_back(key, it == days.end() ? 0 : it->second.countLogged());
    }
    return counts;
  });
}

QFuture<int> PrayerLogRepo::countLogged(const QDate& date) {
  return _db->run([key = prayer_log_detail::dateKey(date)](DbSession& s) { return readDay(s, key).countLogged(); });
}

// --- cells

Provider<std::shared_ptr<PrayerLogRepo>> prayerLogRepoProvider(
    "prayerLogRepo", [](Ref<std::shared_ptr<PrayerLogRepo>>& ref) {
      // "Today" is the app's clock's, like the day tick's.
      const ClockFn clock = ref.watch(clockProvider);
      return std::make_shared<PrayerLogRepo>(ref.watch(appDatabaseProvider), [clock] { return readClock(clock); });
    });

Provider<std::shared_ptr<DbWatch<PrayerDayMap>>> todayPrayerLogWatchProvider(
    "todayPrayerLogWatch", [](Ref<std::shared_ptr<DbWatch<PrayerDayMap>>>& ref) {
      // Rebuilt when the day tick moves to a new date, so the stream follows it after midnight.
      const QDate today = ref.watch(dayTickProvider);
      auto watch = ref.watch(prayerLogRepoProvider)->watchDay(today);
      // When the date changes, the old day's watch is disconnected before it can report into a
      // cell that has moved on.
      ref.onDispose([watch] { watch->disconnect(); });
      return watch;
    });

Provider<std::optional<PrayerDayMap>> todayPrayerLogProvider("todayPrayerLog",
                                                             [](Ref<std::optional<PrayerDayMap>>& ref) {
                                                               auto watch = ref.watch(todayPrayerLogWatchProvider);
                                                               auto set = ref.setter();
                                                               // The slots capture a bare pointer: a shared one
                                                               // stored in the watch's own connection would keep
                                                               // the watch alive through itself. As the context
                                                               // object, w also ends the connection when it is
                                                               // destroyed.
                                                               auto* w = watch.get();
                                                               auto conn =
                                                                   QObject::connect(w, &DbWatchBase::updated, w,
                                                                                    [w, set] { set(w->value()); });
                                                               ref.onDispose([conn] { QObject::disconnect(conn); });
                                                               // Starts with what the watch holds now, as the
                                                               // signal covers later updates alone.
                                                               return w->value();
                                                             });

Provider<QString> todayPrayerLogErrorProvider("todayPrayerLogError", [](Ref<QString>& ref) {
  auto watch = ref.watch(todayPrayerLogWatchProvider);
  auto set = ref.setter();
  auto* w = watch.get();
  auto failed = QObject::connect(w, &DbWatchBase::failed, w, [set](const QString& error) { set(error); });
  // A successful read after a failure clears the text, so the error does not outlast its cause.
  auto updated = QObject::connect(w, &DbWatchBase::updated, w, [set] { set(QString()); });
  ref.onDispose([failed, updated] {
    QObject::disconnect(failed);
    QObject::disconnect(updated);
  });
  // A failure from before this cell was connected is picked up here, but not when the watch
  // already has a value to show.
  return w->hasValue() ? QString() : w->lastError();
});
