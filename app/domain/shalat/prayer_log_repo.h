#pragma once

#include "app/core/prayer_log/prayer_status.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// The statuses of one day's prayers: always the five names "fajr", "dhuhr", "asr", "maghrib",
// "isha" in that order (notLogged unless a row says otherwise); a stored prayer name outside the
// five adds an entry of its own after them.
class PrayerDayMap {
 public:
  using Entry = std::pair<QString, PrayerStatus>;
  static const QStringList& prayerNames();

  PrayerDayMap();
  PrayerStatus status(const QString& prayer) const;  // notLogged when absent
  void set(const QString& prayer, PrayerStatus status);
  const std::vector<Entry>& entries() const { return _entries; }
  // Prayers whose status is neither notLogged nor missed.
  int countLogged() const;
  // Whether all five prayers are prayed, on time or in congregation.
  bool isComplete() const;
  bool operator==(const PrayerDayMap&) const = default;

 private:
  std::vector<Entry> _entries;
};

using PrayerTotals = std::map<PrayerStatus, int>;
// Date key → prayers done that day, today first.
using PrayerDailyCounts = std::vector<std::pair<QString, int>>;

// The prayer log, one row of "prayer_log" per (date, prayer). Days are local calendar days and
// day arithmetic steps whole calendar days (a daylight-saving change neither skips nor repeats
// one). Writes that read first run in one immediate transaction, so a second connection (the
// notification's "prayed" action) can never leave two rows for one prayer.
class PrayerLogRepo {
 public:
  using Clock = std::function<QDateTime()>;

  explicit PrayerLogRepo(std::shared_ptr<AppDatabase> db, Clock clock = {});

  QFuture<PrayerDayMap> forDay(const QDate& date);
  std::shared_ptr<DbWatch<PrayerDayMap>> watchDay(const QDate& date);
  // Setting notLogged only deletes.
  QFuture<void> set(const QDate& date, const QString& prayer, PrayerStatus status);
  // Stores and returns the status that follows the stored one.
  QFuture<PrayerStatus> cycle(const QDate& date, const QString& prayer);
  // Complete days up to today (an unfinished today gives 0), at most 365.
  QFuture<int> currentStreak();
  // Rows of today and the 29 days before (and any later date), counted per status; all five
  // statuses are keys.
  QFuture<PrayerTotals> totalsLast();
  // Today and the 29 days before: date key → prayers done, today first (30 entries).
  QFuture<PrayerDailyCounts> dailyCountsLast();
  QFuture<int> countLogged(const QDate& date);

  const std::shared_ptr<AppDatabase>& database() const { return _db; }

 private:
  QDate today() const;

  std::shared_ptr<AppDatabase> _db;
  Clock _clock;
};

namespace prayer_log_detail {
// "yyyy-MM-dd" with ASCII digits, whatever the interface language.
QString dateKey(const QDate& date);
QString dateKey(const QDateTime& moment);  // the moment's local calendar day
}  // namespace prayer_log_detail

extern Provider<std::shared_ptr<PrayerLogRepo>> prayerLogRepoProvider;
// The watch of today's rows, renewed at midnight; the two cells below share it.
extern Provider<std::shared_ptr<DbWatch<PrayerDayMap>>> todayPrayerLogWatchProvider;
// Today's day map, following every write to the log and the change of date at midnight; empty
// until the first answer arrives.
extern Provider<std::optional<PrayerDayMap>> todayPrayerLogProvider;
// The text of the last failed read of today's log; empty once a read succeeds.
extern Provider<QString> todayPrayerLogErrorProvider;
