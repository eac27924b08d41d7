// "Is this a favourite" for every ayah on screen at once: 6,236 live per-item cells, each with a
// listener, then one favourite toggled ten times. Two ways of answering the per-item question:
//  - one watch per item: each item's cell owns a watched "is (kind, ref) a favourite" select (the
//    way the favourites cell used to work);
//  - one shared set: each item's cell reads the one watched set of favourites (isFavoriteProvider).
// For each way: database reads per toggle (jobs the database worker took up, less the toggle
// itself and a closing no-op), changed() announcements per toggle, and the time until the toggle
// is written, until the toggled item shows its new answer, and until every read the toggle caused
// has been delivered.
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/domain/favorites/favorites_repo.h"
#include "bench/bench_util.h"
#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using bench::median;
using bench::wait;
constexpr int kItems = 6236;
constexpr int kToggles = 10;

// The per-item cell as it was: one watched select per item.
ProviderFamily<std::optional<bool>, FavoriteKey> perItemWatchFamily("perItemWatch", [](Ref<std::optional<bool>>& ref,
                                                                                       const FavoriteKey& key) {
  auto watch = ref.watch(favoritesRepoProvider)->watchIsFavorite(key.first, key.second);
  auto set = ref.setter();
  QObject::connect(watch.get(), &DbWatchBase::updated, watch.get(), [w = watch.get(), set] { set(w->value()); });
  ref.onDispose([watch] { watch->disconnect(); });
  return std::optional<bool>();
});

void run(const char* what, const ProviderFamily<std::optional<bool>, FavoriteKey>& family) {
  QTemporaryDir dir;
  auto db = std::make_shared<AppDatabase>(dir.path());
  StateContainer c;
  test_app::useDatabase(c, db);
  FavoritesRepo repo(db);
  for (int i = 0; i < 50; ++i) wait(repo.add(QStringLiteral("quran-ayah"), QString::number(i * 100 + 7)));

  QObject screen;
  quint64 announced = 0;
  std::vector<const Provider<std::optional<bool>>*> items;
  items.reserve(kItems);
  QElapsedTimer setup;
  setup.start();
  for (int i = 0; i < kItems; ++i) {
    items.push_back(&family({QStringLiteral("quran-ayah"), QString::number(i)}));
    QObject::connect(c.cell(*items.back()), &CellBase::changed, &screen, [&announced] { ++announced; });
  }
  wait(db->run([](DbSession&) {}));
  QCoreApplication::processEvents();
  const double setupMs = setup.nsecsElapsed() / 1e6;

  std::vector<double> written, shown, settled;
  quint64 reads = 0;
  quint64 announcements = 0;
  const auto& target = *items[1234];
  for (int round = 0; round < kToggles; ++round) {
    const bool expected = !c.read(target).value_or(false);
    const quint64 jobsBefore = db->jobsRun();
    const quint64 announcedBefore = announced;
    QElapsedTimer t;
    t.start();
    wait(repo.toggle(QStringLiteral("quran-ayah"), QStringLiteral("1234")));
    written.push_back(t.nsecsElapsed() / 1e6);
    while (c.read(target) != std::optional<bool>(expected)) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    shown.push_back(t.nsecsElapsed() / 1e6);
    wait(db->run([](DbSession&) {}));  // runs after every read the toggle queued
    QCoreApplication::processEvents();
    settled.push_back(t.nsecsElapsed() / 1e6);
    reads += db->jobsRun() - jobsBefore - 2;
    announcements += announced - announcedBefore;
  }
  std::printf(
      "%s: setup %.1f ms\n  per toggle: %.1f reads, %.1f announcements; written %.3f ms, item shown %.3f ms, "
      "settled %.3f ms\n",
      what, setupMs, double(reads) / kToggles, double(announcements) / kToggles, median(written), median(shown),
      median(settled));
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::printf("%d live items, one favourite toggled %d times (medians)\n", kItems, kToggles);
  run("one watch per item", perItemWatchFamily);
  run("one shared set", isFavoriteProvider);
  return 0;
}
