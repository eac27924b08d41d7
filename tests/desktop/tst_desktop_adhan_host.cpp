// The desktop adhan host: the recording's life (end, stop, failure, a second play, a player that
// never ends), the presentation check, and the media pause end to end through the host's channel
// and its MPRIS control on a private bus.
#include "app/core/routing/router.h"
#include "app/core/util/assets.h"
#include "app/desktop/desktop_adhan_host.h"
#include "app/platform/media_pause_gateway.h"
#include "host/host_channels.h"
#include "host/linux/linux_host_platform.h"
#include "host_api/messenger.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/private_session_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QMutex>
#include <QThread>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The host under test comes from a container whose player factory hands out fake players with a
// length of 200 ms. The host owns the players; the guarded pointers here turn null when one is
// deleted.
struct Rig {
  StateContainer c;
  QList<QPointer<FakeAudioPlayer>> players;
  std::shared_ptr<DesktopAdhanHost> host;
  bool failLoads = false;
  Rig() {
    // Set before the host is read below, so that the host gets this factory. The inner function
    // runs when a player is wanted, which lets a test set failLoads after building the rig.
    c.overrideProvider(adhanPlayerFactoryProvider, [this](Ref<DesktopAdhanHost::PlayerFactory>&) {
      return DesktopAdhanHost::PlayerFactory([this] {
        auto player = std::make_unique<FakeAudioPlayer>();
        player->setDuration(200ms);
        if (failLoads) player->defaultLoad = FakeAudioPlayer::Load::fail;
        players << player.get();
        return std::unique_ptr<AudioPlayer>(std::move(player));
      });
    });
    host = c.read(desktopAdhanHostProvider);
  }
  // Null before the first player is made and again once the newest one is gone, which is why the
  // waits test it before reading plays.
  FakeAudioPlayer* last() { return players.isEmpty() ? nullptr : players.last().data(); }
};

// A D-Bus object answering by a script, counting the members it was called with.
class ScriptedObject : public QDBusVirtualObject {
 public:
  using Script = std::function<void(const QDBusMessage& call, const QDBusConnection& bus)>;
  explicit ScriptedObject(Script script) : _script(std::move(script)) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      // Calls arrive on the thread the object was moved to, while count() is asked from the test's
      // thread. The lock is released before the script runs, so sending a reply does not hold it.
      QMutexLocker lock(&_mutex);
      _calls << message.member();
    }
    _script(message, connection);
    // True tells Qt D-Bus that the message was dealt with, so the script must send the reply
    // itself.
    return true;
  }
  int count(const QString& member) const {
    QMutexLocker lock(&_mutex);
    return _calls.count(member);
  }

 private:
  Script _script;
  mutable QMutex _mutex;
  QStringList _calls;
};

// A media player with a fixed state: each Get is answered with the given status, wrapped in a
// variant as the D-Bus properties interface requires. Pause fails when refuses is set, and other
// calls get an empty reply. The values are captured by copy because the script outlives this
// function.
std::unique_ptr<ScriptedObject> mprisPlayer(const QString& status, bool refuses) {
  return std::make_unique<ScriptedObject>([status, refuses](const QDBusMessage& call, const QDBusConnection& bus) {
    if (call.member() == u"Get") {
      bus.send(call.createReply(QVariant::fromValue(QDBusVariant(status))));
    } else if (call.member() == u"Pause" && refuses) {
      bus.send(call.createErrorReply(QStringLiteral("org.mpris.MediaPlayer2.Player.Error.CannotPause"), "no"));
    } else {
      bus.send(call.createReply());
    }
  });
}

}  // namespace

class TestDesktopAdhanHost : public QObject {
  Q_OBJECT

 private slots:
  void recordingPlaysToItsEnd() {
    Rig rig;
    QSignalSpy changes(rig.host.get(), &AdhanPlayback::playingChanged);
    auto played = rig.host->playAdhanAudio();
    // The player starts asynchronously, so the test waits for its play call before it checks
    // anything.
    QTRY_VERIFY(rig.last() && rig.last()->plays == 1);
    QVERIFY(rig.host->playing());
    QCOMPARE(rig.last()->sources.value(0), assetUrl("sounds/adzan_makkah_full.mp3"));
    QCOMPARE(rig.last()->volume(), 1.0);
    rig.last()->finishItem();
    QVERIFY(awaitFuture(played));
    QCOMPARE(played.result(), true);
    QVERIFY(!rig.host->playing());
    // One change to playing and one back; a repeated signal for the same state would show up here.
    QCOMPARE(changes.count(), 2);
  }

  void stopEndsItAtOnce() {
    Rig rig;
    auto played = rig.host->playAdhanAudio();
    QTRY_VERIFY(rig.last() && rig.last()->plays == 1);
    // The future is left aside on purpose: the next check wants the state right after the call,
    // before the event loop runs again.
    rig.host->stopAdhanAudio();
    QVERIFY(!rig.host->playing());  // at once, before the player is gone
    QVERIFY(awaitFuture(played));
    // Being stopped is not a failure. False would make the controller raise the notice with sound
    // that stands in for a failed recording.
    QCOMPARE(played.result(), true);
    QVERIFY(rig.last()->calls.contains("stop"));
    // Nothing plays: nothing happens.
    QSignalSpy changes(rig.host.get(), &AdhanPlayback::playingChanged);
    // A stop with nothing playing still finishes its future, but it must not signal a change.
    awaitResult(rig.host->stopAdhanAudio());
    QCOMPARE(changes.count(), 0);
  }

  void aSecondPlayEndsTheFirst() {
    Rig rig;
    auto first = rig.host->playAdhanAudio();
    QTRY_VERIFY(rig.last() && rig.last()->plays == 1);
    FakeAudioPlayer* one = rig.last();
    auto second = rig.host->playAdhanAudio();
    // The first future has to finish too, with true as for a stop; otherwise whoever waits on the
    // first play would hang.
    QVERIFY(awaitFuture(first));
    QCOMPARE(first.result(), true);
    // Each play gets a new player, so the second recording starts from the beginning.
    QTRY_COMPARE(rig.players.size(), 2);
    QTRY_COMPARE(rig.last()->plays, 1);
    QVERIFY(one == nullptr || one->calls.contains("stop"));
    QCOMPARE(rig.last()->position(), 0ms);
    QVERIFY(rig.host->playing());
    rig.last()->finishItem();
    QCOMPARE(awaitResult(second), true);
  }

  void failuresAnswerFalse() {
    Rig rig;
    // The file cannot be loaded: the failure comes before any sound.
    rig.failLoads = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[adhan\\] audio failed: .*Cannot open"));
    QCOMPARE(awaitResult(rig.host->playAdhanAudio()), false);
    QVERIFY(!rig.host->playing());

    Rig broken;
    auto played = broken.host->playAdhanAudio();
    QTRY_VERIFY(broken.last() && broken.last()->plays == 1);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[adhan\\] audio failed: .*decoder"));
    // The other kind of failure, an error in the middle of playing. It must end the waiting future
    // with false as well.
    broken.last()->raiseError("decoder");
    QCOMPARE(awaitResult(played), false);
    QVERIFY(!broken.host->playing());
  }

  // A player that neither ends nor fails is stopped after the recording's length and a margin, so
  // the road goes on to resume other media.
  void aSilentPlayerIsBounded() {
    Rig rig;
    // With a length of 200 ms and this margin the host gives up after about 300 ms, well inside
    // the five seconds allowed below.
    rig.host->setEndMargin(100ms);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[adhan\\] audio failed: .*did not end"));
    auto played = rig.host->playAdhanAudio();
    QVERIFY(awaitFuture(played, 5000));
    // Running over is logged but answered with true, so it does not lead to a second alert.
    QCOMPARE(played.result(), true);
    QVERIFY(!rig.host->playing());
  }

  void presenting_data() {
    QTest::addColumn<QString>("location");
    QTest::addColumn<bool>("presenting");
    // The query must not hide the match, and "/quran" alone must not count, though the
    // presentation route begins with it.
    QTest::newRow("presentation with a query") << "/quran/present?surah=2&ayah=255" << true;
    QTest::newRow("mosque display") << "/masjid-display" << true;
    QTest::newRow("reader") << "/quran" << false;
    QTest::newRow("home") << "/home" << false;
  }
  void presenting() {
    QFETCH(QString, location);
    QFETCH(bool, presenting);
    Rig rig;
    rig.c.read(routerProvider)->go(location);
    QCOMPARE(rig.host->presenting(), presenting);
  }

  // Through the host's channel and MPRIS: only the playing player is paused and then resumed; the
  // paused and the refusing ones and our own are left alone.
  void mediaPauseThroughTheHost() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    // The scripted players answer from a thread of their own, so their replies do not depend on
    // what the test's thread is waiting for.
    QThread peers;
    peers.start();
    struct Peer {
      QDBusConnection connection;
      std::unique_ptr<ScriptedObject> object;
    };
    std::vector<Peer> players;
    auto publish = [&](const char* name, const QString& status, bool refuses) {
      const QString service = QStringLiteral("org.mpris.MediaPlayer2.") + QLatin1String(name);
      Peer peer{bus.connect(service), mprisPlayer(status, refuses)};
      // Moved before it is registered, so that no call can reach the object on the wrong thread.
      peer.object->moveToThread(&peers);
      QVERIFY(peer.connection.registerVirtualObject(QStringLiteral("/org/mpris/MediaPlayer2"), peer.object.get()));
      QVERIFY(peer.connection.registerService(service));
      players.push_back(std::move(peer));
    };
    // Four cases, found below by index: 0 plays and can be paused, 1 is already paused, 2 plays
    // but refuses, and 3 bears the app's own name.
    publish("playing", QStringLiteral("Playing"), false);
    publish("paused", QStringLiteral("Paused"), false);
    publish("refusing", QStringLiteral("Playing"), true);
    publish("tavrel", QStringLiteral("Playing"), false);

    // Only the session bus is real here; the system connection has an empty name and is not
    // connected.
    auto platform = tavrel::host::createLinuxHostPlatform({.session = bus.connect(QStringLiteral("platform")),
                                                           .system = QDBusConnection(QString()),
                                                           .media = {.bound = 2s}});
    tavrel::host_api::Messenger messenger;
    // Puts the platform's handlers on the messenger that the gateway calls, so a request takes the
    // whole way through the channel to the bus.
    tavrel::host::HostChannels channels(&messenger, platform.get());
    MediaPauseGateway gateway([&messenger] { return &messenger; });

    const QStringList paused = awaitResult(gateway.pauseOthers());
    // The refusing player is absent although it was playing: only a pause that succeeded is
    // reported, and so only that player is resumed.
    QCOMPARE(paused, QStringList{"org.mpris.MediaPlayer2.playing"});
    awaitResult(gateway.resume(paused));
    QCOMPARE(players[0].object->count("Pause"), 1);
    QCOMPARE(players[0].object->count("Play"), 1);
    QCOMPARE(players[1].object->count("Pause"), 0);
    QCOMPARE(players[2].object->count("Play"), 0);
    // Our own player is left out by its name, before its status is even asked.
    QCOMPARE(players[3].object->count("Get"), 0);

    // An empty list sends nothing.
    awaitResult(gateway.resume({}));
    QCOMPARE(players[0].object->count("Play"), 1);
    // The objects leave the bus before the thread stops. The thread must have ended before peers
    // is destroyed, as Qt aborts the program when a running QThread is deleted.
    for (auto& p : players) p.connection.unregisterObject(QStringLiteral("/org/mpris/MediaPlayer2"));
    peers.quit();
    peers.wait();
  }

  void mediaPauseWithoutAHandler() {
    tavrel::host_api::Messenger messenger;
    // The messenger exists but nobody handles the channel; the failed call becomes a warning and
    // an empty list, so the adhan is not held up.
    MediaPauseGateway gateway([&messenger] { return &messenger; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[media\\] could not pause: .*not implemented"));
    QCOMPARE(awaitResult(gateway.pauseOthers()), QStringList());
    // Without a messenger the pause gives an empty list too, while asking for permission answers
    // true.
    MediaPauseGateway none([] { return nullptr; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[media\\] could not pause: "));
    QCOMPARE(awaitResult(none.pauseOthers()), QStringList());
    QCOMPARE(awaitResult(none.askPermission()), true);
  }

  // Answers of the wrong type give an empty list; texts among other values are kept.
  void mediaPauseReadsTheAnswerTolerantly() {
    using tavrel::host_api::Value;
    tavrel::host_api::Messenger messenger;
    tavrel::host_api::MethodChannel host(&messenger, QStringLiteral("app.tavrel/desktop"));
    // Captured by reference, so each assignment below changes what the next call receives.
    Value answer;
    host.setMethodCallHandler(
        [&answer](const auto&, std::unique_ptr<tavrel::host_api::MethodResult> result) { result->success(answer); });
    MediaPauseGateway gateway([&messenger] { return &messenger; });
    answer = Value();
    QCOMPARE(awaitResult(gateway.pauseOthers()), QStringList());
    // The number and the empty value are skipped, and the order of the texts is kept.
    answer = Value(Value::List{Value("a"), Value(3), Value(), Value("b")});
    QCOMPARE(awaitResult(gateway.pauseOthers()), (QStringList{"a", "b"}));
    // A single text is not taken as a list of one; it is logged as a failed pause.
    answer = Value("a");
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[media\\] could not pause: "));
    QCOMPARE(awaitResult(gateway.pauseOthers()), QStringList());
  }
};

QTEST_MAIN(TestDesktopAdhanHost)
#include "tst_desktop_adhan_host.moc"
