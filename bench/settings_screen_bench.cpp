// The settings tab in a window (software rendering, offscreen): the time from loading the page to
// its first frame, from a switch flip to the next frame (and whether any row was made anew), and
// from opening the 114-surah sheet to the frame that shows it. Medians of 15 runs.
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/shared_ui/sheets.h"
#include "bench/bench_app.h"
#include "bench/bench_util.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>

#include <cstdio>

namespace {
// Spins the event loop until the window has drawn one more frame.
void nextFrame(QQuickView& view) {
  QEventLoop loop;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
}
}  // namespace

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  qputenv("QT_QUICK_BACKEND", "software");
  QGuiApplication app(argc, argv);
  qml_register_types_Tavrel();
  setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
  bench::AppState state;
  StateContainer& c = state.container;
  std::vector<double> firstFrame, flip, sheet;
  int recreated = 0;
  for (int run = 0; run < 15; ++run) {
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(1000, 900);
    QElapsedTimer t;
    t.start();
    view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/features/settings/presentation/SettingsScreen.qml")));
    view.show();
    nextFrame(view);
    firstFrame.push_back(t.nsecsElapsed() / 1e6);

    const QList<QQuickItem*> before = view.rootObject()->findChildren<QQuickItem*>();
    t.restart();
    const bool on = c.read(settingsControllerProvider)->state()->showNewsOnHome;
    c.read(settingsControllerProvider)->mutate([on](const SettingsState& s) {
      return s.copyWith({.showNewsOnHome = !on});
    });
    nextFrame(view);
    flip.push_back(t.nsecsElapsed() / 1e6);
    if (view.rootObject()->findChildren<QQuickItem*>() != before) ++recreated;

    t.restart();
    Sheets::openSheet(view.rootObject(),
                      QStringLiteral("qrc:/Tavrel/features/settings/presentation/SurahPickerSheet.qml"), {});
    nextFrame(view);
    sheet.push_back(t.nsecsElapsed() / 1e6);
  }
  std::printf("settings page to first frame: median %.1f ms (goal 80)\n", bench::median(firstFrame));
  std::printf("switch flip to next frame:    median %.1f ms (goal 16), runs with a row made anew: %d\n",
              bench::median(flip), recreated);
  std::printf("114-surah sheet to its frame: median %.1f ms (goal 50)\n", bench::median(sheet));
  StateContainer::setInstance(nullptr);
  return 0;
}
