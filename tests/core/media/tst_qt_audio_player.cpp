#include "media/qt_audio_player.h"
#include "tests/support/await_future.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;

namespace {
const QString kAlert = QStringLiteral(TAVREL_SOURCE_DIR "/assets/sounds/adzan_makkah_full.mp3");
}

// The real player on the GStreamer backend, where the machine may have no sound card.
class TestQtAudioPlayer : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { QtAudioPlayer::selectBackend(); }

  void playsTheAlertSoundToItsEnd() {
    QtAudioPlayer player;
    QSignalSpy completed(&player, &AudioPlayer::completed);
    const MediaItem item{.id = "alert", .title = "Alert", .album = "Tavrel", .artist = "Tavrel"};
    awaitResult(player.load(QUrl::fromLocalFile(kAlert), item));
    QCOMPARE(player.mediaItem(), item);
    player.setVolume(0.2);
    player.play();
    QVERIFY(QTest::qWaitFor([&] { return player.isPlaying() && player.duration() > 10s; }, 5000));
    // The last two seconds are enough to see the end arrive.
    player.seek(player.duration() - 2s);
    QVERIFY(player.isPlaying());
    QVERIFY(completed.wait(15000));
    QVERIFY(player.isCompleted());
    QVERIFY(!player.isPlaying());
    // Played again from the start after the end.
    player.play();
    QVERIFY(QTest::qWaitFor([&] { return player.isPlaying() && player.position() < 5s; }, 5000));
    player.stop();
    QVERIFY(!player.isPlaying());
  }

  void missingOrBrokenSourceFails() {
    QTemporaryDir dir;
    QFile broken(dir.filePath("broken.mp3"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write(QByteArray(4096, 'x'));
    broken.close();
    QtAudioPlayer player;
    QSignalSpy errors(&player, &AudioPlayer::errorOccurred);
    for (const QString& path : {dir.filePath("missing.mp3"), broken.fileName()}) {
      const QString error = awaitError(player.load(QUrl::fromLocalFile(path), {}));
      QVERIFY2(!error.isEmpty(), qPrintable(path));
    }
    QCOMPARE(errors.count(), 0);  // reported by the load, not again as a playback error
  }

  // A load that a newer load or a stop replaces fails as interrupted.
  void supersededLoadIsInterrupted() {
    QtAudioPlayer player;
    auto first = player.load(QUrl::fromLocalFile(kAlert), {.id = "1"});
    auto second = player.load(QUrl::fromLocalFile(kAlert), {.id = "2"});
    QVERIFY(awaitFuture(first));
    QCOMPARE(awaitError(first), QStringLiteral("Loading interrupted"));
    auto third = player.load(QUrl::fromLocalFile(kAlert), {.id = "3"});
    player.stop();
    QCOMPARE(awaitError(third), QStringLiteral("Loading interrupted"));
  }
};

QTEST_GUILESS_MAIN(TestQtAudioPlayer)
#include "tst_qt_audio_player.moc"
