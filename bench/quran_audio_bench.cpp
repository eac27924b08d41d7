// Recitation controller: the cost of one player position event up to the published playback
// that a listener reads, with the 286 ayahs of Al-Baqarah queued (the largest one-surah queue).
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

class BenchQuranAudio : public QObject {
  Q_OBJECT
 private slots:
  void positionEventToPublishedValue() {
    QTemporaryDir docs;
    auto service = std::make_shared<QuranAudioService>(nullptr,
                                                       RecitationSources{.ayahHost = "https://a.example",
                                                                         .ayahFolder = "f",
                                                                         .surahHost = "https://s.example",
                                                                         .surahFolder = "g",
                                                                         .reciterName = "A Reciter"},
                                                       docs.path());
    auto owned = std::make_unique<FakeAudioPlayer>();
    FakeAudioPlayer* player = owned.get();
    QuranAudioController controller(service, std::move(owned));
    awaitResult(controller.playAyah(2, 1));
    QTest::qWait(10);
    QCOMPARE(controller.playback().queue.size(), 286);
    // With a sleep timer running the sleep value is computed from the clock on every event too.
    controller.setSleepTimer(30min);

    qint64 seen = 0;
    QObject::connect(&controller, &QuranAudioController::playbackChanged, &controller,
                     [&] { seen += controller.playback().position.count(); });
    constexpr int kEvents = 200000;
    QElapsedTimer clock;
    clock.start();
    for (int i = 0; i < kEvents; ++i) player->setPosition(std::chrono::milliseconds(i));
    const double us = static_cast<double>(clock.nsecsElapsed()) / 1000.0 / kEvents;
    QVERIFY(seen > 0);
    qInfo().noquote() << QStringLiteral("position event to published playback (286-ayah queue, sleep timer on): %1 µs")
                             .arg(us, 0, 'f', 3);
    // Without the sleep timer.
    controller.setSleepTimer(std::nullopt);
    clock.restart();
    for (int i = 0; i < kEvents; ++i) player->setPosition(std::chrono::milliseconds(i));
    const double plain = static_cast<double>(clock.nsecsElapsed()) / 1000.0 / kEvents;
    qInfo().noquote()
        << QStringLiteral("position event to published playback (286-ayah queue): %1 µs").arg(plain, 0, 'f', 3);
  }
};

QTEST_GUILESS_MAIN(BenchQuranAudio)
#include "quran_audio_bench.moc"
