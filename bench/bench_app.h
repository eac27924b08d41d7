#pragma once
// The set-up the benchmark programs over the application share: the state container with its
// folders in a temporary folder, the root view's assets, fonts and QML types, and the root view.
//
//   bench::unthrottledFrames();                 // frame figures only
//   QApplication app(argc, argv);
//   bench::RootViewState state;                 // after the application object
//   if (!state.saveJakarta()) return 1;         // where prayer times are needed
//   QQuickView view;
//   if (!bench::loadRootView(view, {1000, 800})) return 1;

#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/util/assets.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QDir>
#include <QQmlEngine>
#include <QQuickView>
#include <QSize>
#include <QSurfaceFormat>
#include <QUrl>

#include <cstdio>

extern void qml_register_types_Tavrel();

namespace bench {

// Frames drawn as soon as they are asked for, not held to the display's refresh, so a figure is
// the work of the frame. Call before the application object.
inline void unthrottledFrames() {
  QSurfaceFormat format = QSurfaceFormat::defaultFormat();
  format.setSwapInterval(0);
  QSurfaceFormat::setDefaultFormat(format);
}

// The benchmark's state container, the process's instance while it lives. Its folders sit in a
// fresh temporary folder: documents in "documents", application support the folder itself,
// temporary files in "tmp".
class AppState : public test_app::App {
 public:
  AppState() : App(Instance::process) {}
};

// The build tree's assets (beside the program's folder), the application's fonts and its QML
// types. Needs the application object.
inline void loadAppResources() {
  setAssetsDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data/assets")));
  registerAppFonts();
  qml_register_types_Tavrel();
}

// The state of a benchmark over the root view: the window previewed in `theme`, in English, at
// "/home", its frame following the settings, and the resources loaded.
class RootViewState : public AppState {
 public:
  explicit RootViewState(const QString& theme = QStringLiteral("light")) {
    setPreviewOptions({theme, QStringLiteral("en"), QStringLiteral("/home")});
    AppFrame::instance()->followSettings(container);
    loadAppResources();
  }

  // Jakarta as the saved place, for the screens that show prayer times; false, with a line, when
  // it was not saved.
  bool saveJakarta() {
    const bool saved = awaitResult(container.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta"), -6.2, 106.85);
    }));
    if (!saved) std::printf("the place was not saved\n");
    return saved;
  }
};

// Loads the root view (App.qml) into `view`, sized with the window; false, with a line, when it
// does not load.
inline bool loadRootView(QQuickView& view, QSize size) {
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(size);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
  if (view.status() != QQuickView::Ready) {
    std::printf("the root view did not load\n");
    return false;
  }
  return true;
}

// The root view shown at `size` with `route` open, each given 1.5 s to settle; false, with a
// line, when the view does not load.
inline bool showRoute(QQuickView& view, RootViewState& state, QSize size, const QString& route) {
  if (!loadRootView(view, size)) return false;
  view.show();
  test_app::settle(1500, 5);
  state.container.read(routerProvider)->go(route);
  test_app::settle(1500, 5);
  return true;
}

}  // namespace bench
