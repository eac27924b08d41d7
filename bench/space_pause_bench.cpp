// Space to the recitation's pause: a Space press on the main window with no focused control, through
// the shortcut filter, the "playPause" command and the recitation controller, up to the player's
// pause() call. The player is a stand-in without sound (the media back end's own latency is not
// ours). Prints the median and the 95th percentile of 300 presses in milliseconds (goal: 16 ms).
#include "app/core/media/media_session.h"
#include "app/core/settings/settings_controller.h"
#include "app/desktop/app_shortcuts.h"
#include "app/desktop/desktop_commands.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "bench/bench_app.h"
#include "bench/bench_util.h"
#include "tests/support/fake_audio_player.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickWindow>

#include <chrono>
#include <cstdio>

int main(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  bench::AppState state;
  StateContainer& c = state.container;
  FakeAudioPlayer* player = nullptr;
  c.overrideProvider(mediaSessionFactoryProvider,
                     [](Ref<MediaSessionFactory>&) { return MediaSessionFactory([] { return nullptr; }); });
  c.overrideProvider(recitationPlayerFactoryProvider, [&player](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
    return std::function<std::unique_ptr<AudioPlayer>()>([&player] {
      auto p = std::make_unique<FakeAudioPlayer>();
      player = p.get();
      return p;
    });
  });
  auto controller = c.read(quranAudioControllerProvider);
  bench::wait(controller->playSurah(36));
  if (!player || !player->isPlaying()) {
    std::fprintf(stderr, "space pause: the recitation did not start\n");
    return 1;
  }

  QQuickWindow window;
  window.resize(800, 600);
  window.show();
  AppShortcuts shortcuts(
      &window, [&c](const QString& command) { runDesktopCommand(c, command); }, [] { return false; });
  auto press = [&window] {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&window, &down);
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
    QCoreApplication::sendEvent(&window, &up);
  };
  auto waitFor = [](const std::function<bool()>& done) {
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!done() && std::chrono::steady_clock::now() < limit) QCoreApplication::processEvents();
    return done();
  };

  constexpr int kPresses = 300;
  std::vector<double> ms;
  for (int i = 0; i < kPresses; ++i) {
    const auto pausesBefore = player->calls.count(QStringLiteral("pause"));
    const auto t0 = std::chrono::steady_clock::now();
    press();
    if (!waitFor([&] { return player->calls.count(QStringLiteral("pause")) > pausesBefore; })) {
      std::fprintf(stderr, "space pause: press %d did not pause\n", i);
      return 1;
    }
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    // Space again resumes (not timed); wait until the controller plays again.
    press();
    if (!waitFor([&] { return player->isPlaying() && controller->playback().playing; })) {
      std::fprintf(stderr, "space pause: press %d did not resume\n", i);
      return 1;
    }
  }
  std::printf("space to pause: median %.3f ms, p95 %.3f ms over %d presses (goal 16 ms)\n", bench::median(ms),
              bench::percentile(ms, 0.95), kPresses);
  StateContainer::setInstance(nullptr);
  return 0;
}
