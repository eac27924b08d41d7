// The du'a library over the shipped collection (164 items in 12 categories):
//  - the collection read and parsed (goal <= 15 ms), and a situation matched, which reads the
//    collection afresh (goal <= 15 ms);
//  - the library's search, typed one character at a time (goal <= 4 ms a keystroke), through the
//    view model and beside the bare search;
//  - in the root view (a real window: `xvfb-run -a -s "-screen 0 2560x1600x24"
//    build/bench/bench_dua`): a tap on the reader's counter to the frame that shows the new count,
//    with the count written to the preferences file, beside a frame that changes nothing (goal:
//    median within 3 ms).
#include "app/core/routing/router.h"
#include "app/core/util/assets.h"
#include "app/features/dua/data/dhikr_counters.h"
#include "app/features/dua/data/dua_collection.h"
#include "app/features/dua/data/dua_views.h"
#include "app/features/dua/presentation/dua_models.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

const QStringList kQueries{QStringLiteral("subhanallah"), QStringLiteral("forgive"), QStringLiteral("perlindungan"),
                           QStringLiteral("ʿadhab")};

double maxOf(const std::vector<double>& v) { return *std::max_element(v.begin(), v.end()); }

void dataFigures(StateContainer& c) {
  std::vector<double> load;
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer t;
    t.start();
    const DuaCategories categories = bench::wait(DuaRepository().load());
    load.push_back(double(t.nsecsElapsed()) / 1e6);
    if (categories.size() != 12) return void(std::printf("the collection has %zu categories\n", categories.size()));
  }
  std::printf("collection read and parsed, 20 runs: first %.2f ms, median %.2f ms, max %.2f ms (goal <= 15)\n",
              load.front(), bench::median(load), maxOf(load));

  const SituationGroups groups = bench::wait(DuaRepository().loadSituationTags());
  std::vector<double> match;
  std::size_t matched = 0;
  for (const SituationGroup& g : groups) {
    for (const SituationTag& tag : g.situations) {
      QElapsedTimer t;
      t.start();
      matched += bench::wait(DuaRepository().matchSituation(tag)).size();
      match.push_back(double(t.nsecsElapsed()) / 1e6);
    }
  }
  std::printf("situation matched (%zu situations, %zu du'as): median %.2f ms, max %.2f ms (goal <= 15)\n", match.size(),
              matched, bench::median(match), maxOf(match));

  DuaLibraryModel model(&c, nullptr);
  while (model.status() == u"loading") QCoreApplication::processEvents();
  const dua::Search bare(bench::wait(DuaRepository().load()), QStringLiteral("en"));
  std::vector<double> viaModel;
  std::vector<double> bareSearch;
  for (int round = 0; round < 5; ++round) {
    for (const QString& q : kQueries) {
      for (qsizetype n = 1; n <= q.size(); ++n) {
        QElapsedTimer t;
        t.start();
        model.setQuery(q.left(n));
        viaModel.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        const auto hits = bare.find(q.left(n));
        bareSearch.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      model.setQuery(QString());
    }
  }
  std::printf(
      "search keystroke (%zu keystrokes): view model median %.3f ms, max %.3f ms (goal <= 4); bare search median "
      "%.3f ms, max %.3f ms\n",
      viaModel.size(), bench::median(viaModel), maxOf(viaModel), bench::median(bareSearch), maxOf(bareSearch));
}

void viewFigures(StateContainer& c) {
  QQuickView view;
  if (!bench::loadRootView(view, {1200, 900})) return;
  view.show();
  bench::settle(1500);
  c.read(routerProvider)->go(QStringLiteral("/dua/morning/17"));  // "Subḥānallāhi wa biḥamdih", 100 times
  bench::settle(1500);
  QQuickItem* counter = bench::findItem(view.contentItem(), QStringLiteral("dhikr-counter"));
  auto* vm = view.contentItem()->findChild<DhikrReaderModel*>();
  if (!counter || !vm) return void(std::printf("no counter\n"));
  const std::vector<double> idle = bench::idleFrames(view, 120);
  std::vector<double> taps;
  for (int i = 0; i < 100; ++i) {
    const int before = vm->count();
    taps.push_back(bench::untilFrame(
        view, [&] { QMetaObject::invokeMethod(counter, "clicked"); }, [&] { return vm->count() == before + 1; }));
  }
  const int stored = c.read(dhikrCountersProvider)->get(QStringLiteral("morning"), 17);
  std::printf(
      "counter tap to its frame, 100 taps: median %.2f ms, 90th %.2f ms, max %.2f ms; a frame that changes nothing: "
      "median %.2f ms (goal: tap median <= idle + 3); count stored %d\n",
      bench::median(taps), bench::percentile(taps, 0.9), maxOf(taps), bench::median(idle), stored);
  view.setSource(QUrl());
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& c = state.container;
  dataFigures(c);
  viewFigures(c);
  return 0;
}
