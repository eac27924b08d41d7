/*
 * Checks a player that stands in front of a real backend and creates it at the first load.
 * Settings made before that are kept and handed over, later calls and signals pass between the
 * two, and a factory that returns null makes loads fail. The tests swap in their own backend
 * through that factory, except the first, which watches the libraries mapped into the process.
 */
#include "app/core/media/system_audio_player.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/process_maps.h"

#include <QSignalSpy>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
const QString kAlert = QStringLiteral(TAVREL_SOURCE_DIR "/assets/sounds/adzan_makkah_full.mp3");
}  // namespace

class TestSystemAudioPlayer : public QObject {
  Q_OBJECT
 private slots:
  // Runs first: this program does not link the media module, so what the maps show is what the
  // player loaded. Nothing comes before the first load; what was set before it applies then.
  void theMediaModuleComesWithTheFirstLoad() {
    QVERIFY(!mapped("/media.so"));
    SystemAudioPlayer player;
    player.setRate(1.5);
    // Volume is limited to 1.0, while the rate of 1.5 is kept as given.
    player.setVolume(2.0);
    player.seek(5s);
    player.play();
    player.pause();
    player.stop();
    QCOMPARE(player.rate(), 1.5);
    QCOMPARE(player.volume(), 1.0);
    QCOMPARE(player.position(), 0ms);
    QVERIFY(!player.isPlaying());
    QVERIFY(!mapped("/media.so"));
    QVERIFY(!mapped("libQt6Multimedia"));
    QVERIFY(!mapped("libgstreamer-1.0"));

    awaitResult(player.load(QUrl::fromLocalFile(kAlert), {.id = "alert"}));
    QVERIFY(mapped("/media.so"));
    QVERIFY(mapped("libQt6Multimedia"));
    QCOMPARE(player.rate(), 1.5);
    QCOMPARE(player.volume(), 1.0);
    QCOMPARE(player.mediaItem().id, QStringLiteral("alert"));
  }

  void forwardsToItsBackendAndItsSignalsBack() {
    FakeAudioPlayer* fake = nullptr;
    int made = 0;
    SystemAudioPlayer player([&] {
      ++made;
      auto p = std::make_unique<FakeAudioPlayer>();
      // The player owns the fake, so this pointer may be used only while the player lives.
      fake = p.get();
      return p;
    });
    player.setVolume(0.25);
    QCOMPARE(made, 0);
    QSignalSpy completed(&player, &AudioPlayer::completed);
    QSignalSpy errors(&player, &AudioPlayer::errorOccurred);
    awaitResult(player.load(QUrl(QStringLiteral("https://example.org/1.mp3")), {}));
    QCOMPARE(made, 1);
    // The 0.25 was set while no backend existed, so the load has to pass it on.
    QCOMPARE(fake->volume(), 0.25);
    player.play();
    QVERIFY(player.isPlaying());
    fake->finishItem();
    QCOMPARE(completed.count(), 1);
    QVERIFY(player.isCompleted());
    fake->raiseError(QStringLiteral("stream broke"));
    QCOMPARE(errors.count(), 1);
    awaitResult(player.load(QUrl(QStringLiteral("https://example.org/2.mp3")), {}));
    QCOMPARE(made, 1);  // one backend for the player's life
  }

  void withoutTheModuleEveryLoadFails() {
    SystemAudioPlayer player([] { return std::unique_ptr<AudioPlayer>(); });
    // A second try shows that the failed first load leaves the player able to report failure
    // again.
    for (int i = 0; i < 2; ++i) {
      auto load = player.load(QUrl::fromLocalFile(kAlert), {});
      QVERIFY(!awaitError(load).isEmpty());
    }
    // Without a backend play is ignored and does not leave the player looking busy.
    player.play();
    QVERIFY(!player.isPlaying());
  }
};

QTEST_MAIN(TestSystemAudioPlayer)
#include "tst_system_audio_player.moc"
