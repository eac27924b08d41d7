/*
 * Keeps one reading position in a database table and offers it as a state cell. A save goes only
 * to the database; the cell learns of it through the table watch, whose updates lastReadProvider
 * hands to its setter.
 */
#include "app/domain/quran/last_read_repo.h"

#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"

namespace {}  // namespace

LastReadRepo::LastReadRepo(std::shared_ptr<AppDatabase> db, Clock clock)
    : _db(std::move(db)), _clock(clock ? std::move(clock) : Clock([] { return QDateTime::currentDateTime(); })) {}

QFuture<void> LastReadRepo::save(int surah, int ayah) {
  // The time is taken here and not inside the job, so it is the moment of the call however late
  // the job runs.
  const QDateTime now = readClock(_clock).toLocalTime();
  return _db->run([surah, ayah, now](DbSession& s) {
    s.insertOrUpdate(db_tables::quranLastRead(), QuranLastReadCompanion::insert(surah, ayah, now).toPartialRow());
  });
}

std::shared_ptr<DbWatch<std::optional<LastRead>>> LastReadRepo::watch() {
  return _db->watch<std::optional<LastRead>>(
      {&db_tables::quranLastRead()}, [](DbSession& s) -> std::optional<LastRead> {
        const auto row = s.selectSingle({&db_tables::quranLastRead(), {}, {}, 1});
        if (!row) return std::nullopt;
        const auto data = readRowOrSkip<QuranLastReadData>(*row, db_tables::quranLastRead());
        if (!data) return std::nullopt;
        return LastRead{int(data->surah), int(data->ayah), data->updatedAt};
      });
}

Provider<std::shared_ptr<LastReadRepo>> lastReadRepoProvider(
    "lastReadRepo", [](Ref<std::shared_ptr<LastReadRepo>>& ref) {
      return std::make_shared<LastReadRepo>(ref.watch(appDatabaseProvider), ref.watch(clockProvider));
    });

Provider<std::optional<LastRead>> lastReadProvider("lastRead", [](Ref<std::optional<LastRead>>& ref) {
  auto watch = ref.watch(lastReadRepoProvider)->watch();
  auto set = ref.setter();
  // The lambda holds a raw pointer because a shared one would let the watch keep itself alive
  // through its own connection; the dispose handler owns it. An inner nullopt, meaning no
  // position, is still passed on.
  QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] {
    if (w->value()) set(*w->value());
  });
  ref.onDispose([watch] { watch->disconnect(); });
  return std::optional<LastRead>();
});
