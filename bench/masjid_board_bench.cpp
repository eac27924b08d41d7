// The masjid display at 1920×1080 in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_masjid_board [seconds]`), each page
// for the same wall time (60 s unless given), one after the other in one run:
//  - baseline 1: a page whose one large text changes each second (a clock's seconds);
//  - the real board without running text (goal: one frame a second, CPU <= 2.5x baseline 1);
//  - baseline 2: a page with a running text alone (a text moved across a band);
//  - the real board with running text (goal: CPU <= 1.5x baseline 2).
// For each: CPU seconds per wall second (user + system of the whole process) and frames a second.
// Then the tick's work: MasjidDisplayModel::tick for one second, median of 2,000 (goal <= 20 µs).
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/features/masjid_display/presentation/masjid_display_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickView>
#include <QTemporaryFile>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

double cpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Load {
  double cpuPerSecond = 0;
  double framesPerSecond = 0;
};

// CPU and frames of `view` over `seconds` of the event loop.
Load measure(QQuickView& view, int seconds) {
  int frames = 0;
  auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, [&frames] { ++frames; });
  QElapsedTimer wall;
  const double cpu0 = cpuSeconds();
  wall.start();
  bench::settle(seconds * 1000);
  const double elapsed = double(wall.nsecsElapsed()) / 1e9;
  QObject::disconnect(c);
  return {(cpuSeconds() - cpu0) / elapsed, frames / elapsed};
}

// A QML page of its own in `view`: `body` inside a 1920×1080 dark rectangle.
bool showPage(QQuickView& view, QTemporaryFile& file, const char* body) {
  if (!file.open()) return false;
  file.write("import QtQuick\nRectangle { width: 1920; height: 1080; color: \"#050807\"\n");
  file.write(body);
  file.write("\n}\n");
  file.close();
  view.setSource(QUrl::fromLocalFile(file.fileName()));
  return view.status() == QQuickView::Ready;
}

// One text changing each second, the size of the board's clock.
const char* kSecondsPage = R"(
  Text { id: t; anchors.centerIn: parent; color: "#FFC857"; font.pixelSize: 259; text: "00" }
  Timer { interval: 1000; repeat: true; running: true; onTriggered: t.text = String(new Date().getSeconds()).padStart(2, "0") }
)";

// A running text alone, as the board's band: 4u high at u = 10.8, 2.6u type, 20 s a run.
const char* kMarqueePage = R"(
  Item {
    id: band; y: parent.height - height; width: parent.width; height: 43; clip: true
    property real t: 0
    NumberAnimation on t { from: 0; to: 1; duration: 20000; loops: Animation.Infinite; running: true }
    Text {
      id: run; anchors.verticalCenter: parent.verticalCenter; color: "white"; font.pixelSize: 28
      text: "Kajian rutin ba'da maghrib setiap Kamis malam · Infak untuk renovasi tempat wudhu · Mohon luruskan shaf dan matikan ponsel selama shalat berjamaah · Jadwal khatib Jumat tersedia di papan pengumuman"
      x: band.width - (implicitWidth + band.width) * band.t
    }
  }
)";

void line(const char* what, const Load& l) {
  std::printf("%-44s CPU %.4f s/s, %.2f frames/s\n", what, l.cpuPerSecond, l.framesPerSecond);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int seconds = argc > 1 ? std::max(5, QString::fromLocal8Bit(argv[1]).toInt()) : 60;
  bench::RootViewState state(QStringLiteral("dark"));
  if (!state.saveJakarta()) return 1;
  StateContainer& c = state.container;
  awaitResult(c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.masjidName = QStringLiteral("Masjid Al-Ikhlas")});
  }));

  std::printf("masjid display at 1920x1080, %d s a page\n", seconds);
  // One window for every page, so all four are drawn the same way.
  QQuickView view;
  view.resize(1920, 1080);
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  const auto showBoard = [&] {
    if (!bench::loadRootView(view, {1920, 1080})) return false;
    view.show();
    bench::settle(1500);
    c.read(routerProvider)->go(QStringLiteral("/masjid-display"));
    // Past the overlay controls' 3 s and their fade.
    bench::settle(4000);
    return true;
  };

  QTemporaryFile secondsFile(QStringLiteral("XXXXXX.qml"));
  if (!showPage(view, secondsFile, kSecondsPage)) return 1;
  view.show();
  bench::settle(1500);
  const Load first = measure(view, seconds);

  if (!showBoard()) return 1;
  const Load board = measure(view, seconds);

  QTemporaryFile marqueeFile(QStringLiteral("XXXXXX.qml"));
  c.read(routerProvider)->go(QStringLiteral("/home"));
  bench::settle(500);
  if (!showPage(view, marqueeFile, kMarqueePage)) return 1;
  bench::settle(1500);
  const Load second = measure(view, seconds);

  awaitResult(c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.masjidRunningText = QStringLiteral(
                           "Kajian rutin ba'da maghrib setiap Kamis malam · Infak untuk renovasi tempat wudhu · Mohon "
                           "luruskan shaf dan matikan ponsel selama shalat berjamaah · Jadwal khatib Jumat tersedia "
                           "di papan pengumuman")});
  }));
  if (!showBoard()) return 1;
  const Load boardText = measure(view, seconds);

  line("baseline 1: one text changing each second", first);
  line("board without running text", board);
  std::printf("  %.2fx baseline 1 (goal <= 2.5x), %.2f frames/s (goal 1)\n", board.cpuPerSecond / first.cpuPerSecond,
              board.framesPerSecond);
  line("baseline 2: running text alone", second);
  line("board with running text", boardText);
  std::printf("  %.2fx baseline 2 (goal <= 1.5x)\n", boardText.cpuPerSecond / second.cpuPerSecond);

  auto* vm = view.contentItem()->findChild<MasjidDisplayModel*>();
  if (!vm) {
    std::printf("the board's model was not found\n");
    return 1;
  }
  std::vector<double> us;
  for (int i = 0; i < 2000; ++i) {
    QElapsedTimer t;
    t.start();
    vm->tick();
    us.push_back(double(t.nsecsElapsed()) / 1e3);
  }
  std::printf("tick: median %.1f us, 95th %.1f us (goal <= 20)\n", bench::median(us), bench::percentile(us, 0.95));
  return 0;
}
