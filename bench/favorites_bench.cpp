// "Is this a favourite" for every ayah on screen at once: 6,236 live per-item cells, each with a
// listener, then one favourite toggled ten times. Two ways of answering the per-item question:
//  - one watch per item: each item's cell owns a watched "is (kind, ref) a favourite" select (the
//    way the favourites cell used to work);
//  - one shared set: each item's cell reads the one watched set of favourites (isFavoriteProvider).
// For each way: database reads per toggle (jobs the database worker took up, less the toggle
// itself and a closing no-op), changed() announcements per toggle, and the time until the toggle
// is written, until the toggled item shows its new answer, and until every read the toggle caused
// has been delivered.
// Then the favourites screen in the root view, in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_favorites`): 2,000 favourites, the
// search typed one character at a time; each keystroke to the frame that shows its new list (goal
// <= 30 ms) and the longest frame drawn while typing (goal: none over 16.7 ms).
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/features/favorites/presentation/favorites_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/test_app.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QQuickItem>
#include <QQuickView>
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

// 2,000 favourites of every shown kind in one transaction; every third has a reflection.
void seed(AppDatabase& db) {
  static const char* const kWords[] = {"patience",       "mercy",   "gratitude",   "prayer at night", "my parents",
                                       "trust in Allah", "charity", "forgiveness", "the hereafter",   "hope"};
  wait(db.transaction([](DbSession& s) {
    const QDateTime start = QDateTime::currentDateTime().addDays(-30);
    for (int i = 0; i < 2000; ++i) {
      QString kind, ref;
      std::optional<QString> note;
      switch (i % 4) {
        case 0:
        case 1:
          kind = QStringLiteral("quran-ayah");
          ref = QString::number(i % 114 + 1) + u':' + QString::number(i / 114 + 1);
          break;
        case 2:
          kind = QStringLiteral("hadith");
          ref = QStringLiteral("hadith.bukhari/") + QString::number(i);
          note = QStringLiteral("On ") + QString::fromLatin1(kWords[(i / 4) % 10]) + QStringLiteral(", narrated ") +
                 QString::number(i);
          break;
        default:
          kind = i % 8 == 3 ? QStringLiteral("dua") : QStringLiteral("history");
          ref = QStringLiteral("item-") + QString::number(i);
          note = QStringLiteral("Entry ") + QString::number(i);
      }
      std::optional<QString> reflection;
      if (i % 3 == 0)
        reflection = QStringLiteral("A note on ") + QString::fromLatin1(kWords[i % 10]) + QStringLiteral(" (") +
                     QString::number(i) + u')';
      s.insert(db_tables::bookmarks(),
               BookmarksCompanion::insert(start.addSecs(i), kind, ref, note, reflection).toPartialRow());
    }
  }));
}

void screenFigures() {
  bench::RootViewState state;
  seed(*state.container.read(appDatabaseProvider));
  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return;
  view.show();
  bench::settle(1500);
  state.container.read(routerProvider)->go(QStringLiteral("/favorites"));
  bench::settle(1500);
  QQuickItem* field = bench::findItem(view.contentItem(), QStringLiteral("favorites-search"));
  auto* vm = view.contentItem()->findChild<FavoritesModel*>();
  if (!field || !vm) {
    std::printf("no favourites screen\n");
    return;
  }
  // Frame lengths while typing: every frame asked for at once, timed from the swap before it.
  std::vector<double> frames;
  QElapsedTimer sinceSwap;
  bool typing = false;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
    if (typing && sinceSwap.isValid()) frames.push_back(sinceSwap.nsecsElapsed() / 1e6);
    sinceSwap.restart();
  });
  const QStringList queries = {QStringLiteral("patience"),         QStringLiteral("mercy"),
                               QStringLiteral("hadith.bukhari/1"), QStringLiteral("2:1"),
                               QStringLiteral("trust in allah"),   QStringLiteral("zzz")};
  std::vector<double> keystrokes;
  for (int round = 0; round < 3; ++round) {
    for (const QString& q : queries) {
      for (qsizetype n = 1; n <= q.size(); ++n) {
        const QString text = q.left(n);
        typing = true;
        sinceSwap.invalidate();
        keystrokes.push_back(bench::untilFrame(
            view, [&] { field->setProperty("text", text); }, [&] { return vm->query() == text && !vm->loading(); }));
        typing = false;
      }
      field->setProperty("text", QString());
      bench::settle(100);
    }
  }
  std::printf(
      "favourites screen, 2,000 favourites, %zu keystrokes: keystroke to the frame with its list median %.2f ms, "
      "90th %.2f ms, max %.2f ms (goal <= 30)\n  frames while typing: %zu, median %.2f ms, longest %.2f ms (goal "
      "none over 16.7)\n",
      keystrokes.size(), median(keystrokes), bench::percentile(keystrokes, 0.9),
      *std::max_element(keystrokes.begin(), keystrokes.end()), frames.size(), median(frames),
      frames.empty() ? 0.0 : *std::max_element(frames.begin(), frames.end()));
  view.setSource(QUrl());
}
}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  std::printf("%d live items, one favourite toggled %d times (medians)\n", kItems, kToggles);
  run("one watch per item", perItemWatchFamily);
  run("one shared set", isFavoriteProvider);
  if (!QCoreApplication::arguments().contains(QStringLiteral("--cells-only"))) screenFigures();
  return 0;
}
