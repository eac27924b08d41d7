// The reader's auto-scroll through surah 2 in the root view (a real window: `xvfb-run -a -s
// "-screen 0 2560x1600x24" build/bench/bench_reader_tools`): 600 ticks, each to the frame that
// shows it, beside frames that change nothing in the same window (goal: median within 3 ms of
// idle, no frame over 33 ms); the cost of a tick alone (goal: at most 50 µs); and the options
// panel from the tap to its first frame (goal: at most 100 ms). Then "/surah/2" pushed over the
// home in the mushaf view, its text loaded, to the first frame with all 286 rosettes registered
// (goal: at most 120 ms), beside the same push of the ayah list.
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/features/quran/presentation/surah_reader_model.h"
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

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  QQuickView view;
  if (!bench::showRoute(view, state, {1200, 900}, QStringLiteral("/surah/2"))) return 1;
  bench::settle(1000);  // the surah text
  SurahReaderModel* reader = nullptr;
  for (auto* m : view.contentItem()->findChildren<SurahReaderModel*>()) {
    if (m->surah() == 2) reader = m;
  }
  QQuickItem* list = bench::findItem(view.contentItem(), QStringLiteral("reader-list"));
  if (!reader || !list) return std::printf("no reader\n"), 1;

  const std::vector<double> idle = bench::idleFrames(view, 200);
  // Started once (the items are measured then), then ticked by hand so each tick meets its frame.
  reader->autoScroll()->toggle();
  reader->autoScroll()->stop();
  std::vector<double> frames;
  std::vector<double> ticks;
  for (int i = 0; i < 600; ++i) {
    const double before = list->property("contentY").toDouble();
    frames.push_back(bench::untilFrame(
        view,
        [&] {
          QElapsedTimer t;
          t.start();
          reader->autoScroll()->tick();
          ticks.push_back(double(t.nsecsElapsed()) / 1e3);
        },
        [&] { return list->property("contentY").toDouble() != before; }));
  }
  // The tick's own reading of the list, without the move that the list answers.
  std::vector<double> reads;
  for (int i = 0; i < 600; ++i) {
    QElapsedTimer t;
    t.start();
    const surah_reader::Geometry g = reader->position()->extent();
    reads.push_back(double(t.nsecsElapsed()) / 1e3 + (g.attached ? 0 : 1e9));
  }
  QQuickItem* more = bench::findItem(view.contentItem(), QStringLiteral("reader-more"));
  QObject* panel = view.findChild<QObject*>(QStringLiteral("reader-actions-panel"));
  const double panelMs = more && panel ? bench::untilFrame(
                                             view, [&] { QMetaObject::invokeMethod(more, "clicked"); },
                                             [&] { return panel->property("visible").toBool(); })
                                       : -1;
  std::printf(
      "auto-scroll through surah 2, 600 ticks of %.2f px: frame median %.2f ms, 90th %.2f ms, max %.2f ms; a frame "
      "that changes nothing: median %.2f ms (goal: median <= idle + 3, max <= 33); a tick alone: median %.1f us, max "
      "%.1f us (goal: <= 50 us), of which reading the offset and range %.1f us; the options panel's first frame after "
      "the tap: %.2f ms (goal: <= 100)\n",
      reader->autoScroll()->step(), bench::median(frames), bench::percentile(frames, 0.9),
      *std::max_element(frames.begin(), frames.end()), bench::median(idle), bench::median(ticks),
      *std::max_element(ticks.begin(), ticks.end()), bench::median(reads), panelMs);

  // "/surah/2" pushed over the home as a reader opens, each time after the last one has gone,
  // to the first frame that shows `key`.
  QMetaObject::invokeMethod(panel, "close");
  Router* router = state.container.read(routerProvider).get();
  router->go(QStringLiteral("/"));
  bench::settle(800);
  auto pushes = [&](const QString& key) {
    std::vector<double> ms;
    for (int i = 0; i < 6; ++i) {
      ms.push_back(bench::untilFrame(
          view, [&] { router->push(QStringLiteral("/surah/2")); },
          [&] { return bench::findItem(view.contentItem(), key) != nullptr; }));
      router->back();
      bench::settle(400);
    }
    return ms;
  };
  auto setMushafView = [&](bool on) {
    state.container.read(settingsControllerProvider)->mutate([on](const SettingsState& s) {
      SettingsState next = s;
      next.quranMushafView = on;
      return next;
    });
  };
  const std::vector<double> listMs = pushes(QStringLiteral("ayah-card-2:1"));
  setMushafView(true);
  const std::vector<double> mushaf = pushes(QStringLiteral("mushaf-star-286"));
  setMushafView(false);
  std::printf(
      "/surah/2 pushed, its text loaded: the mushaf view to the first frame with all 286 rosettes median %.1f ms, max "
      "%.1f ms (goal: <= 120); the ayah list to its first card median %.1f ms\n",
      bench::median(mushaf), *std::max_element(mushaf.begin(), mushaf.end()), bench::median(listMs));
  view.setSource(QUrl());
  return 0;
}
