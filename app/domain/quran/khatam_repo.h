#pragma once

#include "app/core/settings/settings_repository.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QObject>

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <variant>
#include <vector>

// A khatam cycle began (its first new reading) or was completed (number counts every completed
// cycle, the new one included).
struct KhatamCycleStarted {
  bool operator==(const KhatamCycleStarted&) const = default;
};
struct KhatamCycleCompleted {
  int number = 0;
  bool operator==(const KhatamCycleCompleted&) const = default;
};
using KhatamEvent = std::variant<KhatamCycleStarted, KhatamCycleCompleted>;

// The khatam figures the screens show.
struct KhatamStats {
  int surahsRead = 0;  // surahs that count in the current cycle
  int totalSurahs = 114;
  int juzDone = 0;  // juz whose surahs all count in the current cycle
  int completions = 0;
  std::optional<QDateTime> lastReadAt;  // newest reading of any surah, whatever its count
  int currentStreak = 0;
  int longestStreak = 0;

  bool operator==(const KhatamStats&) const = default;
};

// Surah numbers 1..114 as bits.
using SurahSet = std::bitset<115>;

namespace khatam {
// A surah counts in the current cycle when it has been read more often than cycles were completed.
SurahSet cycleSet(const std::vector<SurahRead>& reads, qint64 completions);
// The figures from all reading rows, the number of completions and the stored streaks.
KhatamStats statsOf(const std::vector<SurahRead>& reads, qint64 completions, qint64 currentStreak,
                    qint64 longestStreak);
// Juz whose surahs are all in the set.
int juzDone(const SurahSet& surahs);
// Today's reading in tenths of a juz: ten per whole juz plus the best partial juz (its share of
// surahs in tenths, halves rounded up).
int juzTenths(const SurahSet& surahs);
// "yyyy-MM-dd".
QString dayKey(QDate day);
// The start of the current cycle ("s.khatamCycleStartedAt", whole milliseconds since the epoch) as a
// local date-time; nothing when no cycle is under way. Storing nothing (or an invalid time) removes
// the key.
std::optional<QDateTime> cycleStartedAt(PrefsStore& prefs);
bool setCycleStartedAt(PrefsStore& prefs, const std::optional<QDateTime>& at);
}  // namespace khatam

// The events of one repository. A listener hears only what is sent after it connected.
class KhatamEventStream : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  void send(const KhatamEvent& event);

 signals:
  void cycleStarted();
  void cycleCompleted(int number);
  void eventSent(const KhatamEvent& event);
};

// Records the readings of surahs on the khatam road, keeps the cycles, the daily reading streak and
// answers the two reading goals. Readings are recorded one at a time: markSurahRead,
// setCurrentPosition and resetCycle queue behind the operation still running, so two quick
// recordings (the last ayah reached and the next-surah button) never interleave.
//
// A surah read for the first time since the last reset gets the count C + 1 (C = completed cycles),
// so after a reset it counts in the new cycle for the statistics, the goal and the completion alike.
// "Yesterday" and the start of the week are calendar days of the local date (a day the clocks
// change is still one day).
class KhatamRepo {
 public:
  using Clock = std::function<QDateTime()>;
  KhatamRepo(std::shared_ptr<AppDatabase> db, std::shared_ptr<SettingsRepository> settings, Clock clock = {});

  // Records one reading of surah 1..114; any other number fails the future and writes nothing.
  QFuture<void> markSurahRead(int surah);
  // Records surahs 1 .. surah − 1, one after the other; nothing for 1 or outside 1..114.
  QFuture<void> setCurrentPosition(int surah);
  // Deletes every reading and the stored cycle start; completions, streaks and the last-read
  // position stay.
  QFuture<void> resetCycle();

  std::shared_ptr<DbWatch<KhatamStats>> watchStats();
  std::shared_ptr<DbWatch<std::vector<SurahRead>>> watchAllReads();
  std::shared_ptr<DbWatch<std::vector<KhatamCompletion>>> watchCompletions();  // newest first

  // Whether the surah was read since Monday 00:00 of this week.
  QFuture<bool> weeklySurahGoalDone(int surah);
  // Today's reading that counts in the cycle, in tenths of a juz.
  QFuture<int> todayGoalJuzTenths();

  const std::shared_ptr<KhatamEventStream>& events() const;
  const std::shared_ptr<AppDatabase>& database() const;

  struct Core;

 private:
  std::shared_ptr<Core> _core;
};

// The repository over the database and the preferences; rebuilt when either changes.
extern Provider<std::shared_ptr<KhatamRepo>> khatamRepoProvider;
// The figures; empty until the first answer.
extern Provider<std::optional<KhatamStats>> khatamStatsProvider;
// Every reading row, whatever its count; empty until the first answer.
extern Provider<std::optional<std::vector<SurahRead>>> khatamAllReadsProvider;
// Every completed cycle, newest first; empty until the first answer.
extern Provider<std::optional<std::vector<KhatamCompletion>>> khatamCompletionsProvider;
// The event stream of the current repository: connect to its signals, and again when the cell
// changes (a new repository).
extern Provider<std::shared_ptr<KhatamEventStream>> khatamEventsProvider;
