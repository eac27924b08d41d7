// The hot key to the quick panel's first frame, in the whole root view (run under Xvfb as the
// surah reader's benchmark: `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_quick_panel`,
// or offscreen with QT_QPA_PLATFORM=offscreen). A hot-key press (and Ctrl+Shift+K, the tray's
// "quick") runs the command "quick": the compact controller saves the frame, sets the compact
// frame through the window gateway (a stand-in here: the system's window manager is not timed) and
// opens "/quick". Timed: from the command to the first frame that shows the panel's next prayer,
// the first time and then again after leaving it (goal 100 ms). The press's own way from the
// portal or X server to the program is not included.
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/desktop/desktop_commands.h"
#include "app/platform/window_gateway.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/fake_window_gateway.h"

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
  setPreviewOptions({QStringLiteral("light"), QStringLiteral("en"), QStringLiteral("/home")});
  bench::AppState state;
  StateContainer& container = state.container;
  auto window = std::make_shared<FakeWindowGateway>();
  window->visible = true;
  container.overrideProvider(windowGatewayProvider, [window](Ref<std::shared_ptr<WindowGateway>>&) {
    return std::shared_ptr<WindowGateway>(window);
  });
  bench::wait(container.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.locationLat = -6.2088, .locationLng = 106.8456});
  }));
  AppFrame::instance()->followSettings(container);
  bench::loadAppResources();

  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  settle(1500);
  Router& router = *container.read(routerProvider);
  auto panelShown = [&view] { return findItem(view.contentItem(), QStringLiteral("quick-next-name")) != nullptr; };
  auto quick = [&container] { runDesktopCommand(container, QStringLiteral("quick")); };

  const double first = untilFrame(view, quick, panelShown);
  std::vector<double> again;
  for (int i = 0; i < 15; ++i) {
    quick();  // the same key again leaves the panel
    settle(300);
    if (router.location() == u"/quick") {
      std::printf("the panel did not close\n");
      return 1;
    }
    again.push_back(untilFrame(view, quick, panelShown));
  }
  if (first < 0 || std::any_of(again.begin(), again.end(), [](double ms) { return ms < 0; })) {
    std::printf("the panel did not show\n");
    return 1;
  }
  std::printf(
      "hot key to the quick panel's first frame: first %.1f ms, again median %.1f ms, max %.1f ms (goal <= 100)\n",
      first, bench::median(again), *std::max_element(again.begin(), again.end()));
  StateContainer::setInstance(nullptr);
  return 0;
}
