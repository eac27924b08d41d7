// Tray refresh: DesktopTray::refresh as the 30-second timer runs it (settings read, today's prayer
// times, texts of the title, tooltip and sixteen menu entries, and the comparison with the last
// applied state), over a backend that only counts what reaches it. The clock moves 30 seconds per
// refresh through a whole day, so tooltips change about every other call and the menu a few
// times. Prints microseconds per refresh (best of five rounds).
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/desktop/desktop_tray.h"
#include "tests/support/test_app.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace {

class CountingBackend final : public TrayManagerBackend {
 public:
  int toolTips = 0;
  int menus = 0;
  bool isAvailable() override { return true; }
  void listen(TrayListener*) override {}
  void unlisten(TrayListener*) override {}
  void setIcon(const QString&) override {}
  void setToolTip(const QString&) override { ++toolTips; }
  void setMenu(const QList<TrayEntry>&) override { ++menus; }
  void popUpMenu() override {}
  void destroy() override {}
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QTemporaryDir dir;
  StateContainer c;
  QDateTime now(QDate(2026, 6, 10), QTime(0, 0));
  test_app::useFolders(c, dir.path());
  test_app::useClock(c, [&now] { return now; });
  c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.locationLat = -6.2088, .locationLng = 106.8456});
  });
  auto backend = std::make_shared<CountingBackend>();
  DesktopTray tray(c, backend, [](const QString&) { return QtFuture::makeReadyFuture(); });
  tray.init();

  constexpr int kRefreshes = 2880;  // one day at 30 s
  double best = 1e30;
  for (int round = 0; round < 5; ++round) {
    now = QDateTime(QDate(2026, 6, 10), QTime(0, 0));
    backend->toolTips = backend->menus = 0;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < kRefreshes; ++i) {
      now = now.addSecs(30);
      tray.refresh();
    }
    const auto t1 = std::chrono::steady_clock::now();
    best = std::min(best, std::chrono::duration<double, std::micro>(t1 - t0).count() / kRefreshes);
  }
  std::printf("tray refresh: %.1f us per refresh (best of 5; %d refreshes: %d tooltips, %d menus sent)\n", best,
              kRefreshes, backend->toolTips, backend->menus);
  tray.dispose();
  return 0;
}
