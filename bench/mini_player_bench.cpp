// The recitation bar and the compact windows, in a real window (run under Xvfb or with
// QT_QPA_PLATFORM=offscreen):
//  - the quick panel's page from its loading to its first frame (the part of "quick" after the
//    window changed its frame);
//  - the queue sheet with the 286 ayahs of Al-Baqarah, from the open call to its first frame, and
//    the frame times while a row is dragged down the list against frames that change nothing;
//  - what one position update announces (only the progress), and its time to the next frame
//    against an update that changes the title line.
#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran_audio/presentation/audio_mini_player_model.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/sheets.h"
#include "bench/bench_app.h"
#include "bench/bench_util.h"
#include "tests/support/fake_audio_player.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>
#include <QtTest>

#include <cstdio>
#include <memory>
#include <vector>

namespace {
using bench::median;
using bench::percentile;

// Runs the event loop until the view swapped a frame (or 5 s passed); the milliseconds since `t`.
double untilFrame(QQuickView& view, const QElapsedTimer& t) {
  QEventLoop loop;
  double at = -1;
  auto conn = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    at = static_cast<double>(t.nsecsElapsed()) / 1e6;
    loop.quit();
  });
  QTimer::singleShot(5000, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
  QObject::disconnect(conn);
  return at;
}

void quickPanelFirstFrame() {
  std::vector<double> ms;
  for (int run = 0; run < 15; ++run) {
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(360, 460);
    QElapsedTimer t;
    t.start();
    view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/desktop/QuickPanelScreen.qml")));
    if (view.status() != QQuickView::Ready) {
      std::printf("quick panel: the page did not load\n");
      return;
    }
    view.show();
    const double at = untilFrame(view, t);
    if (at >= 0) ms.push_back(at);
  }
  std::printf("quick panel, page load to first frame (360x460): median %.1f ms, p90 %.1f ms (goal <= 100 ms)\n",
              median(ms), percentile(ms, 0.9));
}

// The first visible ReorderHandle below `item` (the item with the list it moves rows of and the
// row it moves), through the visual children: list rows have no object parent.
QQuickItem* firstHandle(QQuickItem* item) {
  if (!item || !item->isVisible()) return nullptr;
  if (item->property("list").isValid() && item->property("row").isValid()) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = firstHandle(child)) return found;
  }
  return nullptr;
}

void queueSheet(QuranAudioController& audio) {
  bench::wait(audio.playAyah(2, 1));
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(900, 900);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/shared_ui/gallery/ReorderGallery.qml")));
  view.show();
  QElapsedTimer warm;
  warm.start();
  untilFrame(view, warm);

  std::vector<double> open;
  for (int run = 0; run < 10; ++run) {
    QElapsedTimer t;
    t.start();
    Sheets::openSheet(view.rootObject(),
                      QStringLiteral("qrc:/Tavrel/features/quran_audio/presentation/MiniQueueSheet.qml"));
    open.push_back(untilFrame(view, t));
    // Drag the current row's handle down while frames are drawn; the last run reports its frames.
    QQuickItem* handle = firstHandle(view.contentItem());
    if (run == 9 && handle) {
      // The baseline: frames that change nothing, timed the same way, with the sheet open.
      std::vector<double> still;
      QElapsedTimer s;
      s.start();
      double previous = 0;
      for (int step = 1; step <= 60; ++step) {
        const double at = untilFrame(view, s);
        still.push_back(at - previous);
        previous = at;
      }
      std::printf("queue sheet (286 rows), a frame that changes nothing: median %.2f ms, p90 %.2f ms (baseline)\n",
                  median(still), percentile(still, 0.9));
      const QPointF start = handle->mapToScene(QPointF(handle->width() / 2, handle->height() / 2));
      QTest::mousePress(&view, Qt::LeftButton, {}, start.toPoint());
      std::vector<double> frames;
      QElapsedTimer f;
      f.start();
      double last = 0;
      for (int step = 1; step <= 60; ++step) {
        QTest::mouseMove(&view, (start + QPointF(0, step * 4)).toPoint());
        const double at = untilFrame(view, f);
        frames.push_back(at - last);
        last = at;
      }
      QTest::mouseRelease(&view, Qt::LeftButton, {}, (start + QPointF(0, 240)).toPoint());
      std::printf(
          "queue sheet drag (286 rows), time per frame over 60 moves: median %.2f ms, p90 %.2f ms, "
          "%.2fx a frame that changes nothing (goal <= 1.2x)\n",
          median(frames), percentile(frames, 0.9), median(frames) / median(still));
    } else if (run == 9) {
      std::printf("queue sheet drag: no handle found\n");
    }
    QTest::keyClick(&view, Qt::Key_Escape);
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 400) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  std::printf("queue sheet (286 rows), open call to first frame: median %.1f ms, p90 %.1f ms (goal <= 100 ms)\n",
              median(open), percentile(open, 0.9));
}

void positionUpdates(QuranAudioController& audio, FakeAudioPlayer& player) {
  bench::wait(audio.playAyah(2, 1));
  player.setDuration(std::chrono::milliseconds(60000));
  AudioMiniPlayerModel vm;
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1000, 700);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/features/quran_audio/presentation/AudioMiniPlayer.qml")));
  view.show();
  QElapsedTimer warm;
  warm.start();
  untilFrame(view, warm);

  // Which of the model's signals a position update sends.
  int progress = 0;
  int others = 0;
  QObject::connect(&vm, &AudioMiniPlayerModel::progressChanged, &vm, [&] { ++progress; });
  for (auto signal :
       {&AudioMiniPlayerModel::shownChanged, &AudioMiniPlayerModel::titleChanged, &AudioMiniPlayerModel::detailChanged,
        &AudioMiniPlayerModel::playingChanged, &AudioMiniPlayerModel::previousEnabledChanged,
        &AudioMiniPlayerModel::nextEnabledChanged, &AudioMiniPlayerModel::loopModeChanged,
        &AudioMiniPlayerModel::sleepChanged, &AudioMiniPlayerModel::queueLengthChanged}) {
    QObject::connect(&vm, signal, &vm, [&] { ++others; });
  }
  int rowSignals = 0;
  QObject::connect(vm.queue(), &QAbstractItemModel::dataChanged, &vm, [&] { ++rowSignals; });

  std::vector<double> position;
  for (int i = 1; i <= 60; ++i) {
    QElapsedTimer t;
    t.start();
    player.setPosition(std::chrono::milliseconds(i * 250));
    position.push_back(untilFrame(view, t));
  }
  std::printf(
      "position update: %d progress signals, %d other property signals, %d queue row signals over 60 "
      "updates; to the next frame: median %.2f ms\n",
      progress, others, rowSignals, median(position));
  std::vector<double> next;
  for (int i = 0; i < 20; ++i) {
    QElapsedTimer t;
    t.start();
    bench::wait(i % 2 ? audio.previous() : audio.next());
    next.push_back(untilFrame(view, t));
  }
  std::printf("an update that changes the title line (next/previous): median %.2f ms to the next frame\n",
              median(next));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qml_register_types_Tavrel();
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  bench::AppState state;
  StateContainer& c = state.container;
  auto service = std::make_shared<QuranAudioService>(nullptr,
                                                     RecitationSources{.ayahHost = "https://a.example",
                                                                       .ayahFolder = "f",
                                                                       .surahHost = "https://s.example",
                                                                       .surahFolder = "g",
                                                                       .reciterName = "A Reciter"},
                                                     state.folders.path());
  auto owned = std::make_unique<FakeAudioPlayer>();
  FakeAudioPlayer* player = owned.get();
  auto audio = std::make_shared<QuranAudioController>(service, std::move(owned));
  c.overrideProvider(quranAudioControllerProvider,
                     [audio](Ref<std::shared_ptr<QuranAudioController>>&) { return audio; });
  bench::wait(c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.locationLat = -6.2, .locationLng = 106.85});
  }));

  quickPanelFirstFrame();
  queueSheet(*audio);
  positionUpdates(*audio, *player);
  StateContainer::setInstance(nullptr);
  return 0;
}
