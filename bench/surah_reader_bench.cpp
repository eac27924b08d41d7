// The surah reader in the whole root view, in a real window (run under Xvfb: tools/screenshot's
// way, `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_surah_reader`):
//  - push "/surah/2" until the first frame that shows an ayah card: the first time (the text is
//    read from the assets) and again with the text loaded;
//  - push "/surah/2?ayah=255" until the list has settled with 2:255 in view (the seek and the
//    350 ms animation);
//  - scroll through all 286 ayahs at 4,000 px/s, one step per frame: the time from each step to
//    its frame (the UI thread's work, synchronisation and drawing; no swap interval).
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/features/quran/presentation/surah_reader_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <algorithm>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using bench::findItem;
using bench::settle;
using bench::untilFrame;

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& container = state.container;

  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  settle(1500);
  Router& router = *container.read(routerProvider);
  auto cardShown = [&view](const char* name) {
    return [&view, name] { return findItem(view.contentItem(), QString::fromLatin1(name)) != nullptr; };
  };

  const double cold = untilFrame(
      view, [&] { router.push(QStringLiteral("/surah/2")); }, cardShown("ayah-card-2:1"));
  std::vector<double> warm;
  for (int i = 0; i < 8; ++i) {
    router.back();
    settle(300);
    warm.push_back(untilFrame(
        view, [&] { router.push(QStringLiteral("/surah/2")); }, cardShown("ayah-card-2:1")));
  }
  std::printf(
      "push /surah/2 to the first frame with cards: cold %.1f ms (goal <= 300), text loaded median %.1f ms, "
      "max %.1f ms (goal <= 120)\n",
      cold, bench::median(warm), *std::max_element(warm.begin(), warm.end()));

  // Settled at 2:255: the seek done and the list still for three frames.
  std::vector<double> settled;
  for (int i = 0; i < 5; ++i) {
    router.back();
    settle(300);
    double lastY = -1;
    int still = 0;
    double lastMove = 0;
    QElapsedTimer total;
    const double at = untilFrame(
        view,
        [&] {
          total.start();
          router.push(QStringLiteral("/surah/2?ayah=255"));
        },
        [&] {
          auto* list = findItem(view.contentItem(), QStringLiteral("reader-list"));
          auto* model = list ? view.contentItem()->findChild<SurahReaderModel*>() : nullptr;
          if (!list || !model || !model->position()->initialScrollDone()) return false;
          const double y = list->property("contentY").toDouble();
          if (y != lastY) {
            lastY = y;
            still = 0;
            lastMove = double(total.nsecsElapsed()) / 1e6;
            return false;
          }
          return ++still >= 3;
        });
    if (at >= 0) settled.push_back(lastMove);
  }
  if (!settled.empty()) {
    std::printf(
        "push /surah/2?ayah=255 until settled: median %.1f ms, max %.1f ms (goal <= 500, with the 350 ms "
        "animation)\n",
        bench::median(settled), *std::max_element(settled.begin(), settled.end()));
  }

  // Scroll through the surah at 4,000 px/s (67 px per 60 Hz frame).
  router.back();
  settle(300);
  untilFrame(
      view, [&] { router.push(QStringLiteral("/surah/2")); }, cardShown("ayah-card-2:1"));
  settle(500);
  auto* list = findItem(view.contentItem(), QStringLiteral("reader-list"));
  std::vector<double> frames;
  if (list) {
    for (int i = 0; i < 20000; ++i) {
      const double y = list->property("contentY").toDouble();
      const double end =
          list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
      if (y >= end - 1) break;
      frames.push_back(untilFrame(
          view, [&] { list->setProperty("contentY", std::min(end, y + 4000.0 / 60)); }, [] { return true; }));
    }
  }
  // The same window moved by one pixel back and forth: drawing alone, nothing built.
  std::vector<double> still;
  if (list) {
    for (int i = 0; i < 200; ++i) {
      const double y = list->property("contentY").toDouble();
      still.push_back(untilFrame(
          view, [&] { list->setProperty("contentY", y + (i % 2 ? 1 : -1)); }, [] { return true; }));
    }
    std::printf("one-pixel moves (drawing only, for comparison): median %.2f ms, p99 %.2f ms\n", bench::median(still),
                bench::percentile(still, 0.99));
  }
  if (!frames.empty()) {
    const int over = int(std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 33; }));
    std::printf(
        "scroll 286 ayahs at 4000 px/s: %zu frames, median %.2f ms (goal <= 8), p99 %.2f ms "
        "(goal <= 16.7), max %.2f ms, %d over 33 ms (goal 0)\n",
        frames.size(), bench::median(frames), bench::percentile(frames, 0.99),
        *std::max_element(frames.begin(), frames.end()), over);
  }
  StateContainer::setInstance(nullptr);
  return 0;
}
