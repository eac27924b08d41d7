// The tasbih counter in the root view (a real window: `xvfb-run -a -s "-screen 0 2560x1600x24"
// build/bench/bench_tasbih`): 1,000 taps at 20 a second, each to the frame that shows its count,
// beside a frame that changes nothing in the same window (goal: tap median within 3 ms).
#include "app/core/routing/router.h"
#include "app/features/tasbih/presentation/tasbih_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  QQuickView view;
  if (!bench::showRoute(view, state, {1200, 900}, QStringLiteral("/tasbih"))) return 1;
  QQuickItem* counter = bench::findItem(view.contentItem(), QStringLiteral("tasbih-counter"));
  auto* vm = view.contentItem()->findChild<TasbihModel*>();
  if (!counter || !vm) return std::printf("no counter\n"), 1;

  const std::vector<double> idle = bench::idleFrames(view, 200);
  std::vector<double> taps;
  for (int i = 0; i < 1000; ++i) {
    const int round = vm->round();
    const int count = vm->count();
    taps.push_back(bench::untilFrame(
        view, [&] { QMetaObject::invokeMethod(counter, "clicked"); },
        [&] { return vm->count() != count || vm->round() != round; }));
    bench::settle(50);  // 20 taps a second
  }
  std::printf(
      "tasbih tap to its frame, 1000 taps at 20 a second: median %.2f ms, 90th %.2f ms, max %.2f ms; a frame that "
      "changes nothing: median %.2f ms (goal: tap median <= idle + 3); ended at round %d\n",
      bench::median(taps), bench::percentile(taps, 0.9), *std::max_element(taps.begin(), taps.end()),
      bench::median(idle), vm->round());
  view.setSource(QUrl());
  return 0;
}
