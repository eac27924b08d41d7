#include "app/domain/quran/khatam_repo.h"

#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/local_time.h"
#include "app/core/util/future_chain.h"
#include "app/domain/quran/juz_index.h"

#include <QFuture>

#include <algorithm>
#include <array>
#include <mutex>
#include <stdexcept>

namespace {
// Settings read as stored (they follow a change made through the controller once it is written).
const StoredKey<bool> kStreakEnabled{QStringLiteral("s.quranStreakEnabled"), false};
const StoredKey<bool> kStreakAllowsFreezeDay{QStringLiteral("s.quranStreakFreezeDay"), false};

const TableInfo& readsTable() { return db_tables::surahReads(); }
const TableInfo& completionsTable() { return db_tables::khatamCompletions(); }

std::vector<SurahRead> readAllReads(DbSession& s) {
  std::vector<SurahRead> list;
  for (const auto& row : s.select({&readsTable(), {}, {{QStringLiteral("surah")}}, std::nullopt})) {
    if (auto read = readRowOrSkip<SurahRead>(row, readsTable())) list.push_back(std::move(*read));
  }
  return list;
}

std::optional<SurahRead> readOne(DbSession& s, int surah) {
  const auto row = s.selectSingle({&readsTable(), sql::equals(QStringLiteral("surah"), qint64(surah)), {}, 1});
  if (!row) return std::nullopt;
  return readRowOrSkip<SurahRead>(*row, readsTable());
}

// The surahs of juz j, asked of the index once.
const std::vector<int>& surahsInJuz(int juz) {
  static const auto table = [] {
    std::array<std::vector<int>, 31> t;
    for (int j = 1; j <= 30; ++j) t[std::size_t(j)] = JuzIndex::surahsInJuz(j);
    return t;
  }();
  return table[std::size_t(juz)];
}

// A preference write that failed stops the operation.
void check(bool written, const char* what) {
  if (!written) throw std::runtime_error(std::string("could not store ") + what);
}

}  // namespace

// --- pure figures

namespace khatam {
SurahSet cycleSet(const std::vector<SurahRead>& reads, qint64 completions) {
  SurahSet set;
  for (const auto& r : reads) {
    if (r.surah >= 1 && r.surah <= 114 && r.readCount > completions) set.set(size_t(r.surah));
  }
  return set;
}

int juzDone(const SurahSet& surahs) {
  int done = 0;
  for (int j = 1; j <= 30; ++j) {
    const auto& inJuz = surahsInJuz(j);
    if (std::all_of(inJuz.begin(), inJuz.end(), [&](int s) { return surahs.test(size_t(s)); })) ++done;
  }
  return done;
}

int juzTenths(const SurahSet& surahs) {
  int full = 0;
  int bestPartial = 0;
  for (int j = 1; j <= 30; ++j) {
    const auto& inJuz = surahsInJuz(j);
    const int n = int(inJuz.size());
    const int k = int(std::count_if(inJuz.begin(), inJuz.end(), [&](int s) { return surahs.test(size_t(s)); }));
    if (k == n) {
      ++full;
    } else if (k > 0) {
      // k / n × 10 to the nearest whole number, halves up.
      bestPartial = std::max(bestPartial, (20 * k + n) / (2 * n));
    }
  }
  return 10 * full + bestPartial;
}

KhatamStats statsOf(const std::vector<SurahRead>& reads, qint64 completions, qint64 currentStreak,
                    qint64 longestStreak) {
  const SurahSet set = cycleSet(reads, completions);
  KhatamStats stats;
  stats.surahsRead = int(set.count());
  stats.juzDone = juzDone(set);
  stats.completions = int(completions);
  for (const auto& r : reads) {
    if (!stats.lastReadAt || r.readAt > *stats.lastReadAt) stats.lastReadAt = r.readAt;
  }
  stats.currentStreak = int(currentStreak);
  stats.longestStreak = int(longestStreak);
  return stats;
}

QString dayKey(QDate day) { return day.toString(QStringLiteral("yyyy-MM-dd")); }

std::optional<QDateTime> cycleStartedAt(PrefsStore& prefs) {
  const auto ms = StoredValue(prefs, stored::khatamCycleStartedAt).read();
  if (!ms) return std::nullopt;
  return QDateTime::fromMSecsSinceEpoch(*ms).toLocalTime();
}

bool setCycleStartedAt(PrefsStore& prefs, const std::optional<QDateTime>& at) {
  const StoredValue start(prefs, stored::khatamCycleStartedAt);
  if (!at || !at->isValid()) return start.clear();
  return start.set(at->toMSecsSinceEpoch());
}
}  // namespace khatam

void KhatamEventStream::send(const KhatamEvent& event) {
  if (const auto* completed = std::get_if<KhatamCycleCompleted>(&event)) {
    emit cycleCompleted(completed->number);
  } else {
    emit cycleStarted();
  }
  emit eventSent(event);
}

// --- the repository

// Shared by the repository and the operations it has under way, so an operation finishes even when
// its repository is let go first. It is the context of every step of those operations.
struct KhatamRepo::Core : QObject, std::enable_shared_from_this<KhatamRepo::Core> {
  std::shared_ptr<AppDatabase> db;
  std::shared_ptr<SettingsRepository> settings;
  Clock clock;
  std::shared_ptr<KhatamEventStream> events = std::make_shared<KhatamEventStream>();

  // The stored streaks, as the statistics read them on the database's thread.
  std::mutex streakMutex;
  qint64 currentStreak = 0;
  qint64 longestStreak = 0;

  // The last operation queued; the next one starts when it has finished, whatever its outcome.
  QFuture<void> tail = startChain();

  QDateTime now() const { return readClock(clock).toLocalTime(); }
  PrefsStore& prefs() const { return *settings->prefs(); }

  // Reads the stored streaks; true when they differ from those held.
  bool loadStreaks() {
    const qint64 current = StoredValue(prefs(), stored::quranStreakCurrent).value();
    const qint64 longest = StoredValue(prefs(), stored::quranStreakLongest).value();
    std::lock_guard lock(streakMutex);
    const bool differ = current != currentStreak || longest != longestStreak;
    currentStreak = current;
    longestStreak = longest;
    return differ;
  }
  std::pair<qint64, qint64> streaks() {
    std::lock_guard lock(streakMutex);
    return {currentStreak, longestStreak};
  }

  QFuture<void> enqueue(std::function<QFuture<void>()> operation) {
    tail = tail.onCanceled(this, [] {})
               .then(this, [](QFuture<void>) {})  // an earlier failure is its caller's
               .then(this, std::move(operation))
               .unwrap();
    return tail;
  }

  // One reading of surah n. The database part is one transaction: read the row, decide, write it,
  // and store the completion when this reading completes the cycle (with the cycle start it will
  // have). Then the cycle start, the streak and the events. Recordings run one at a time, so the
  // stored start read here is still the one when the transaction runs.
  QFuture<void> record(int n) {
    auto self = shared_from_this();
    const QDateTime readAt = now();
    return db
        ->transaction([n, readAt, storedStart = khatam::cycleStartedAt(prefs())](DbSession& s) {
          Recorded r;
          r.newInCycle = writeReading(s, n, readAt);
          const bool starts = r.newInCycle && !storedStart;
          r.completed = completeCycleIfDone(s, starts ? std::optional<QDateTime>(readAt) : storedStart, readAt);
          return r;
        })
        .then(this, [self, readAt](const Recorded& r) {
          self->startCycleIfNew(r.newInCycle, readAt);
          self->_bumpStreakIfEnabled();
          self->finishCycle(r.completed);
        });
  }

  // Records surahs from .. to − 1 in order.
  QFuture<void> recordRange(int from, int to) {
    if (from >= to) return startChain();
    auto self = shared_from_this();
    return record(from).then(this, [self, from, to] { return self->recordRange(from + 1, to); }).unwrap();
  }

  // Writes the reading's row; true when the reading is new in the current cycle.
  static bool writeReading(DbSession& s, int n, const QDateTime& readAt) {
    const qint64 completions = s.count(completionsTable());
    const auto existing = readOne(s, n);
    SurahReadsCompanion row;
    row.readAt = readAt;
    if (!existing) {
      // The first reading since the last reset counts in the current cycle.
      row.surah = n;
      row.readCount = completions + 1;
      s.insert(readsTable(), row.toPartialRow());
      return true;
    }
    row.readCount = existing->readCount + 1;
    s.update(readsTable(), sql::equals(QStringLiteral("surah"), qint64(n)), row.toPartialRow());
    return existing->readCount <= completions;
  }

  struct Recorded {
    bool newInCycle = false;
    std::optional<int> completed;  // the number of the cycle this reading completed
  };

  void startCycleIfNew(bool newInCycle, const QDateTime& at) {
    if (!newInCycle || khatam::cycleStartedAt(prefs())) return;
    check(khatam::setCycleStartedAt(prefs(), at), "the cycle start");
    events->send(KhatamCycleStarted{});
  }

  // Stores the completion when every surah counts in the cycle; the completed cycle's number.
  static std::optional<int> completeCycleIfDone(DbSession& s, const std::optional<QDateTime>& startedAt,
                                                const QDateTime& completedAt) {
    const auto reads = readAllReads(s);
    if (reads.size() != 114) return std::nullopt;
    const qint64 completions = s.count(completionsTable());
    const auto least = std::min_element(reads.begin(), reads.end(),
                                        [](const auto& a, const auto& b) { return a.readCount < b.readCount; });
    if (least->readCount <= completions) return std::nullopt;
    KhatamCompletionsCompanion row;
    row.completedAt = completedAt;
    row.startedAt = startedAt;
    s.insert(completionsTable(), row.toPartialRow());
    return int(completions + 1);
  }

  void finishCycle(std::optional<int> completed) {
    if (!completed) return;
    check(khatam::setCycleStartedAt(prefs(), std::nullopt), "the cycle start");
    events->send(KhatamCycleCompleted{*completed});
  }

  // Counts today as a reading day (once a day, when the streak is on). The writes go to the file
  // together.
  void _bumpStreakIfEnabled() {
    PrefsStore& p = prefs();
    if (!StoredValue(p, kStreakEnabled).value()) return;
    const QDate today = now().date();
    const QString todayKey = khatam::dayKey(today);
    const StoredValue lastDay(p, stored::quranStreakLastDay);
    const StoredValue freezeUsed(p, stored::quranStreakFreezeUsed);
    const StoredValue currentStreak(p, stored::quranStreakCurrent);
    const StoredValue longestStreak(p, stored::quranStreakLongest);
    const auto last = lastDay.read();
    if (last == todayKey) return;
    const bool freezeAllowed = StoredValue(p, kStreakAllowsFreezeDay).value();
    const qint64 current = currentStreak.value();
    bool ok = true;
    auto write = [&ok](bool written) { ok = ok && written; };
    const bool written = p.update([&] {
      qint64 next = 1;
      if (!last) {
        next = 1;
      } else if (*last == khatam::dayKey(today.addDays(-1))) {
        next = current + 1;
      } else if (freezeAllowed && !freezeUsed.value()) {
        // The week's freeze day carries the streak over the gap, whatever its length.
        write(freezeUsed.set(true));
        next = current + 1;
      }
      write(currentStreak.set(next));
      if (longestStreak.value() < next) write(longestStreak.set(next));
      write(lastDay.set(todayKey));
      // After the decision above: a gap that ends on a Monday is judged by last week's freeze.
      if (today.dayOfWeek() == Qt::Monday) write(freezeUsed.set(false));
    });
    check(written && ok, "the reading streak");
    if (loadStreaks()) db->markTablesUpdated({&readsTable()});
  }
};

KhatamRepo::KhatamRepo(std::shared_ptr<AppDatabase> db, std::shared_ptr<SettingsRepository> settings, Clock clock)
    // Let go from the event loop: the last owner may be a step that runs with the core as context.
    : _core(new Core, [](Core* core) { core->deleteLater(); }) {
  _core->db = std::move(db);
  _core->settings = std::move(settings);
  _core->clock = clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); });
  _core->loadStreaks();
}

const std::shared_ptr<KhatamEventStream>& KhatamRepo::events() const { return _core->events; }
const std::shared_ptr<AppDatabase>& KhatamRepo::database() const { return _core->db; }

QFuture<void> KhatamRepo::markSurahRead(int surah) {
  if (surah < 1 || surah > 114) {
    return startChain().then(_core.get(),
                             [surah] { throw std::invalid_argument("no surah " + std::to_string(surah)); });
  }
  return _core->enqueue([core = _core, surah] { return core->record(surah); });
}

QFuture<void> KhatamRepo::setCurrentPosition(int surah) {
  if (surah < 1 || surah > 114) return startChain();
  // One queued operation: the recordings run in order, each after the one before, and a failure
  // stops the rest.
  return _core->enqueue([core = _core, surah] { return core->recordRange(1, surah); });
}

QFuture<void> KhatamRepo::resetCycle() {
  return _core->enqueue([core = _core] {
    return core->db->run([](DbSession& s) { s.remove(readsTable(), sql::value(qint64(1))); }).then(core.get(), [core] {
      check(khatam::setCycleStartedAt(core->prefs(), std::nullopt), "the cycle start");
    });
  });
}

std::shared_ptr<DbWatch<KhatamStats>> KhatamRepo::watchStats() {
  // The streaks may have been replaced behind this repository (a backup import).
  _core->loadStreaks();
  std::weak_ptr<Core> weak = _core;
  return _core->db->watch<KhatamStats>({&readsTable(), &completionsTable()}, [weak](DbSession& s) {
    const auto reads = readAllReads(s);
    const qint64 completions = s.count(completionsTable());
    const auto core = weak.lock();
    const auto [current, longest] = core ? core->streaks() : std::pair<qint64, qint64>{0, 0};
    return khatam::statsOf(reads, completions, current, longest);
  });
}

std::shared_ptr<DbWatch<std::vector<SurahRead>>> KhatamRepo::watchAllReads() {
  return _core->db->watch<std::vector<SurahRead>>({&readsTable()}, readAllReads);
}

std::shared_ptr<DbWatch<std::vector<KhatamCompletion>>> KhatamRepo::watchCompletions() {
  return _core->db->watch<std::vector<KhatamCompletion>>({&completionsTable()}, [](DbSession& s) {
    std::vector<KhatamCompletion> list;
    for (const auto& row : s.select({&completionsTable(),
                                     {},
                                     {{QStringLiteral("completed_at"), true}, {QStringLiteral("id"), true}},
                                     std::nullopt})) {
      if (auto c = readRowOrSkip<KhatamCompletion>(row, completionsTable())) list.push_back(std::move(*c));
    }
    return list;
  });
}

QFuture<bool> KhatamRepo::weeklySurahGoalDone(int surah) {
  const QDate today = _core->now().date();
  const QDateTime weekStart = localAt(today.addDays(1 - today.dayOfWeek()), QTime(0, 0));
  return _core->db->run([surah, weekStart](DbSession& s) {
    const auto read = readOne(s, surah);
    return read && read->readAt >= weekStart;
  });
}

QFuture<int> KhatamRepo::todayGoalJuzTenths() {
  const QDateTime midnight = localAt(_core->now().date(), QTime(0, 0));
  return _core->db->run([midnight](DbSession& s) {
    const auto reads = readAllReads(s);
    const qint64 completions = s.count(completionsTable());
    SurahSet today = khatam::cycleSet(reads, completions);
    for (const auto& r : reads) {
      if (r.readAt < midnight && r.surah >= 1 && r.surah <= 114) today.reset(size_t(r.surah));
    }
    return khatam::juzTenths(today);
  });
}

// --- cells

Provider<std::shared_ptr<KhatamRepo>> khatamRepoProvider("khatamRepo", [](Ref<std::shared_ptr<KhatamRepo>>& ref) {
  auto db = ref.watch(appDatabaseProvider);
  auto settings = std::make_shared<SettingsRepository>(ref.watch(sharedPrefsProvider));
  return std::make_shared<KhatamRepo>(std::move(db), std::move(settings), ref.watch(clockProvider));
});

namespace {
// A cell that follows a watch of the repository: empty until the first answer.
template <typename T>
std::optional<T> followWatch(Ref<std::optional<T>>& ref, std::shared_ptr<DbWatch<T>> watch) {
  auto set = ref.setter();
  QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] { set(w->value()); });
  ref.onDispose([watch] { watch->disconnect(); });
  return std::optional<T>();
}
}  // namespace

Provider<std::optional<KhatamStats>> khatamStatsProvider("khatamStats", [](Ref<std::optional<KhatamStats>>& ref) {
  return followWatch(ref, ref.watch(khatamRepoProvider)->watchStats());
});

Provider<std::optional<std::vector<SurahRead>>> khatamAllReadsProvider(
    "khatamAllReads", [](Ref<std::optional<std::vector<SurahRead>>>& ref) {
      return followWatch(ref, ref.watch(khatamRepoProvider)->watchAllReads());
    });

Provider<std::optional<std::vector<KhatamCompletion>>> khatamCompletionsProvider(
    "khatamCompletions", [](Ref<std::optional<std::vector<KhatamCompletion>>>& ref) {
      return followWatch(ref, ref.watch(khatamRepoProvider)->watchCompletions());
    });

Provider<std::shared_ptr<KhatamEventStream>> khatamEventsProvider("khatamEvents",
                                                                  [](Ref<std::shared_ptr<KhatamEventStream>>& ref) {
                                                                    return ref.watch(khatamRepoProvider)->events();
                                                                  });
