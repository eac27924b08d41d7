// Presentation mode in the whole root view at 1920×1080, in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_present`):
//  - push "/quran/present?surah=2&ayah=282" until the first frame that shows the ayah's text:
//    the first time (the text is read from the assets) and again with the text loaded;
//  - the next-ayah key (Down) from 2:281 to the frame that shows 2:282, the longest ayah, beside a
//    frame that changes nothing with 2:282 shown; and Up back, beside an unchanged frame of 2:281.
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/features/quran/presentation/present/present_screen_model.h"
#include "app/features/quran/presentation/present/present_stage_geometry.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using bench::findItem;
using bench::settle;
using bench::untilFrame;

void press(QQuickView& view, int key) {
  QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &down);
  QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier);
  QCoreApplication::sendEvent(&view, &up);
}

PresentScreenModel* model(QQuickView& view) { return view.contentItem()->findChild<PresentScreenModel*>(); }

// The stage draws `ayah` of the shown surah.
bool drawn(QQuickView& view, int ayah) {
  PresentScreenModel* vm = model(view);
  QQuickItem* text = findItem(view.contentItem(), QStringLiteral("present-arabic"));
  return vm && text && vm->shownAyah() == ayah && !vm->arabic().isEmpty() &&
         text->property("text").toString() == vm->arabic();
}

void report(const char* what, const std::vector<double>& ms, const char* goal) {
  if (ms.empty()) return;
  std::printf("%s: median %.2f ms, max %.2f ms (%s)\n", what, bench::median(ms),
              *std::max_element(ms.begin(), ms.end()), goal);
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state(QStringLiteral("dark"));
  StateContainer& container = state.container;

  QQuickView view;
  if (!bench::loadRootView(view, {1920, 1080})) return 1;
  view.show();
  settle(1500);
  Router& router = *container.read(routerProvider);
  const QString location = QStringLiteral("/quran/present?surah=2&ayah=282");

  const double cold = untilFrame(
      view, [&] { router.push(location); }, [&] { return drawn(view, 282); });
  std::vector<double> open;
  for (int i = 0; i < 10; ++i) {
    router.back();
    settle(300);
    open.push_back(untilFrame(
        view, [&] { router.push(location); }, [&] { return drawn(view, 282); }));
  }
  std::printf("open the presentation at 2:282 to the first frame with its text: first %.1f ms (the text read)\n", cold);
  report("  again, the text loaded", open, "goal <= 150");

  // From 2:281 to 2:282 and back, the text already loaded.
  press(view, Qt::Key_Up);
  settle(200);
  // Each move beside a frame that changes nothing with the same ayah shown, alternated so that
  // both see the same machine: the drawing alone against the move and its drawing.
  std::vector<double> next;
  std::vector<double> back;
  std::vector<double> still281;
  std::vector<double> still282;
  for (int i = 0; i < 60; ++i) {
    next.push_back(untilFrame(
        view, [&] { press(view, Qt::Key_Down); }, [&] { return drawn(view, 282); }));
    settle(50);
    still282.push_back(bench::idleFrames(view, 1).front());
    back.push_back(untilFrame(
        view, [&] { press(view, Qt::Key_Up); }, [&] { return drawn(view, 281); }));
    settle(50);
    still281.push_back(bench::idleFrames(view, 1).front());
  }
  press(view, Qt::Key_Down);
  settle(200);
  // The stage's fit alone, measured afresh (what showing an ayah not laid out ahead costs first).
  std::vector<double> fit;
  int layouts = 0;
  if (PresentScreenModel* vm = model(view)) {
    for (int i = 0; i < 10; ++i) {
      present_stage::clearCache();
      QElapsedTimer t;
      const int before = present_stage::measuredLayouts();
      t.start();
      present_stage::layout(
          {.width = 1920,
           .height = 1080,
           .scale = 1.0,
           .arabicFamilies = {vm->fontFamily(), QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")},
           .arabic = vm->arabic(),
           .translation = vm->translation(),
           .translationFamily = QStringLiteral("Inter")});
      fit.push_back(double(t.nsecsElapsed()) / 1e6);
      layouts = present_stage::measuredLayouts() - before;
    }
  }
  std::printf("the stage's fit of 2:282 alone: %d text layouts, ", layouts);
  report("time", fit, "-");
  report("a frame with nothing changed, 2:282 shown", still282, "-");
  report("next-ayah key to frame, 2:281 -> 2:282 at 1920x1080", next, "goal <= 1.2x the frame with 2:282 unchanged");
  std::printf("  ratio %.2f\n", bench::median(next) / bench::median(still282));
  report("a frame with nothing changed, 2:281 shown", still281, "-");
  report("previous-ayah key, 2:282 -> 2:281", back, "for comparison");
  std::printf("  ratio %.2f\n", bench::median(back) / bench::median(still281));
  StateContainer::setInstance(nullptr);
  return 0;
}
