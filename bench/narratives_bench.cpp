// A prophet's page in the whole root view, in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_narratives`): "/prophets/ibrahim"
// pushed over the prophets' list, as a click on his row does, to its first frame with the family
// and the chapters (goal <= 50 ms); a seerah chapter and the narratives' tabs beside it.
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// `count` pushes of `route` over `from`, each to the first frame where `shown` holds.
std::vector<double> pushes(QQuickView& view, Router& router, const QString& from, const QString& route, int count,
                           const std::function<bool()>& shown) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    router.go(from);
    bench::settle(600);
    out.push_back(bench::untilFrame(
        view, [&] { router.push(route); }, shown));
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  bench::settle(1500);
  Router& router = *state.container.read(routerProvider);
  const auto shown = [&view](const char* name) {
    return [&view, name] {
      QQuickItem* item = bench::findItem(view.contentItem(), QString::fromLatin1(name));
      return item && item->isVisible() && item->height() > 0;
    };
  };

  bench::reportFirstThen("\"/prophets/ibrahim\" over \"/prophets\" to the first frame with his family and chapters",
                         pushes(view, router, QStringLiteral("/prophets"), QStringLiteral("/prophets/ibrahim"), 9,
                                shown("prophet-family")),
                         50);
  bench::reportFirstThen(
      "\"/seerah/03\" over \"/seerah\" to the first frame with its stories",
      pushes(view, router, QStringLiteral("/seerah"), QStringLiteral("/seerah/03"), 9, shown("seerah-story")), 50);
  bench::reportFirstThen(
      "\"/narratives\" over \"/home\" to the first frame with the prophets' tab",
      pushes(view, router, QStringLiteral("/home"), QStringLiteral("/narratives"), 9, shown("prophet-muhammad")), 50);
  return 0;
}
