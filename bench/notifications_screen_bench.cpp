// The notifications screen in the whole root view, in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_notifications_screen`), with a saved
// place so the five prayer rows show: the minute tick, from the new minute to its frame, and how
// many of the prayer rows' items were made again by it (the rows kept: 0); the same for a new day,
// which changes every row's time.
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/await_future.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QSet>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// The prayer rows' items now on screen.
QSet<QQuickItem*> prayerRows(QQuickView& view) {
  QSet<QQuickItem*> rows;
  for (const char* prayer : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) {
    rows << bench::findItem(view.contentItem(), QStringLiteral("notif-prayer-") + QLatin1String(prayer));
  }
  rows.remove(nullptr);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& container = state.container;
  if (!state.saveJakarta()) return 1;

  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  bench::settle(1500);
  container.read(routerProvider)->push(QStringLiteral("/notifications"));
  bench::settle(1000);
  if (prayerRows(view).size() != 5) {
    std::printf("the prayer rows are not shown\n");
    return 1;
  }

  // `count` steps, each `step()` to its frame: the times and how many prayer rows were made again.
  auto measure = [&view](int count, const std::function<void()>& step) {
    std::vector<double> times;
    int remade = 0;
    for (int i = 0; i < count; ++i) {
      const QSet<QQuickItem*> before = prayerRows(view);
      bool done = false;
      times.push_back(bench::untilFrame(
          view,
          [&] {
            step();
            done = true;
          },
          [&] { return done; }));
      const QSet<QQuickItem*> after = prayerRows(view);
      remade += int(after.size() - (after & before).size());
      bench::settle(20);
    }
    std::printf("median %.2f ms, max %.2f ms; prayer rows made again: %d of %d\n", bench::median(times),
                *std::max_element(times.begin(), times.end()), remade, count * 5);
  };

  QDateTime minute = container.read(minuteTickProvider);
  std::printf("minute tick on the notifications screen, 60 ticks: ");
  measure(60, [&] { container.set(minuteTickProvider, minute = minute.addSecs(60)); });
  // A new day: every row's time changes.
  QDate day = container.read(dayTickProvider);
  std::printf("new day on the notifications screen, 30 days: ");
  measure(30, [&] { container.set(dayTickProvider, day = day.addDays(1)); });
  return 0;
}
