/*
 * Drives the MPRIS session as a desktop would, over a private D-Bus session bus. Calls from a
 * client connection reach the session, which passes them to the bound QuranAudioController and its
 * fake player. The resulting state comes back as D-Bus properties and PropertiesChanged signals.
 * Service and client share one thread, so the helpers must keep the event loop turning while they
 * wait.
 */
#include "app/core/media/mpris_media_session.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/test_app.h"

#include <QDBusInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kService = QStringLiteral("org.mpris.MediaPlayer2.tavrel");
const QString kPath = QStringLiteral("/org/mpris/MediaPlayer2");
const QString kPlayer = QStringLiteral("org.mpris.MediaPlayer2.Player");

// Calls a method on the bus from the client connection without blocking the service's thread.
QDBusMessage callOn(QDBusConnection bus, const QString& interface, const QString& method,
                    const QVariantList& args = {}) {
  QDBusMessage message = QDBusMessage::createMethodCall(kService, kPath, interface, method);
  message.setArguments(args);
  QDBusPendingCall call = bus.asyncCall(message, 5000);
  QDBusPendingCallWatcher watcher(call);
  QEventLoop loop;
  QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
  // The nested loop lets the service on this same thread handle the call and answer it. The check
  // comes first because a call that has already finished would not emit finished again, and exec
  // would not return. Without an answer the 5000 ms limit ends the wait with an error message.
  if (!watcher.isFinished()) loop.exec();
  return watcher.reply();
}

QVariant busProperty(QDBusConnection bus, const QString& interface, const QString& name) {
  const QDBusMessage reply =
      callOn(bus, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"), {interface, name});
  // On an error the caller gets an invalid QVariant, whose toString is empty, so a comparison
  // fails instead of crashing.
  if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return {};
  // Get wraps its result in a variant, which has to be unwrapped once more.
  return reply.arguments().first().value<QDBusVariant>().variant();
}

QVariantMap metadataOf(QDBusConnection bus) {
  const QVariant v = busProperty(bus, kPlayer, QStringLiteral("Metadata"));
  // A nested a{sv} map arrives still marshalled as QDBusArgument, so a plain toMap would give an
  // empty map.
  return qdbus_cast<QVariantMap>(v.value<QDBusArgument>());
}

void settle() { test_app::spin(20); }

}  // namespace

class TestMprisMediaSession : public QObject {
  Q_OBJECT
 private slots:
  void controlsTheRecitation() {
    // Declared first and so destroyed last, after the controller and the connections that use it.
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    QDBusConnection serviceBus = bus.connect(QStringLiteral("service"));
    QDBusConnection client = bus.connect(QStringLiteral("client"));
    QVERIFY(serviceBus.isConnected() && client.isConnected());

    QTemporaryDir docs;
    auto service = std::make_shared<QuranAudioService>(nullptr,
                                                       RecitationSources{.ayahHost = "https://a.example",
                                                                         .ayahFolder = "f",
                                                                         .surahHost = "https://s.example",
                                                                         .surahFolder = "g",
                                                                         .reciterName = QStringLiteral("A Reciter")},
                                                       docs.path());
    auto owned = std::make_unique<FakeAudioPlayer>();
    // Taken before the move: the controller owns the player from then on, and this pointer is good
    // only while the controller lives.
    FakeAudioPlayer* player = owned.get();
    QuranAudioController controller(service, std::move(owned));
    auto session = std::make_unique<MprisMediaSession>(serviceBus);
    QVERIFY(session->isRegistered());
    bindMediaSession(std::move(session), &controller);

    QCOMPARE(busProperty(client, QStringLiteral("org.mpris.MediaPlayer2"), QStringLiteral("Identity")).toString(),
             QStringLiteral("Tavrel"));
    QCOMPARE(busProperty(client, kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));

    // Changes are announced.
    int changes = 0;
    // QDBusConnection::connect takes only string-based slots, so a slot without arguments re-emits
    // the signal and the lambda below counts it. Subscribing before playAyah makes sure the first
    // change is not missed.
    QVERIFY(client.connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                           QStringLiteral("PropertiesChanged"), this, SLOT(onPropertiesChanged())));
    connect(this, &TestMprisMediaSession::propertiesChanged, this, [&changes] { ++changes; });

    awaitResult(controller.playAyah(18, 10));
    settle();
    QVERIFY(controller.playback().playing);
    QCOMPARE(busProperty(client, kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Playing"));
    const QVariantMap metadata = metadataOf(client);
    QCOMPARE(metadata.value("xesam:title").toString(), QStringLiteral("Al-Kahf · 18:10"));
    QCOMPARE(metadata.value("xesam:album").toString(), QStringLiteral("Tavrel · Qur'an"));
    QCOMPARE(metadata.value("xesam:artist").toStringList(), QStringList{"A Reciter"});
    // The signal arrives through the event loop, possibly later than this line, so the test waits
    // for it.
    QVERIFY(QTest::qWaitFor([&] { return changes > 0; }, 5000));

    // Commands from the desktop reach the controller.
    QCOMPARE(callOn(client, kPlayer, QStringLiteral("PlayPause")).type(), QDBusMessage::ReplyMessage);
    // The reply shows only that the call was answered; the effect on the controller is polled.
    QVERIFY(QTest::qWaitFor([&] { return !controller.playback().playing; }, 5000));
    QCOMPARE(player->calls.last(), QStringLiteral("pause"));
    QCOMPARE(busProperty(client, kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Paused"));
    callOn(client, kPlayer, QStringLiteral("Play"));
    QVERIFY(QTest::qWaitFor([&] { return controller.playback().playing; }, 5000));
    callOn(client, kPlayer, QStringLiteral("Next"));
    // From 18:10 Next goes to ayah 11, and Previous returns to 10.
    QVERIFY(QTest::qWaitFor([&] { return controller.playback().ayah == 11; }, 5000));
    callOn(client, kPlayer, QStringLiteral("Previous"));
    QVERIFY(QTest::qWaitFor([&] { return controller.playback().ayah == 10; }, 5000));
    callOn(client, kPlayer, QStringLiteral("Stop"));
    // After Stop no surah is chosen, which the bus shows as Stopped and as metadata without a
    // title.
    QVERIFY(QTest::qWaitFor([&] { return !controller.playback().surah; }, 5000));
    QCOMPARE(busProperty(client, kPlayer, QStringLiteral("PlaybackStatus")).toString(), QStringLiteral("Stopped"));
    QVERIFY(!metadataOf(client).contains("xesam:title"));
  }

  // A second program that holds the name: the session stays off the bus, nothing fails.
  void nameTaken() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    MprisMediaSession first(bus.connect(QStringLiteral("first")));
    QVERIFY(first.isRegistered());
    MprisMediaSession second(bus.connect(QStringLiteral("second")));
    QVERIFY(!second.isRegistered());
    // An update without a registered name must simply return; the test has nothing else to check.
    second.update(MediaSession::Status::playing, {.id = "1-1", .title = "t", .album = "a", .artist = "r"});
  }

 signals:
  void propertiesChanged();
 public slots:
  void onPropertiesChanged() { emit propertiesChanged(); }
};

QTEST_GUILESS_MAIN(TestMprisMediaSession)
#include "tst_mpris_media_session.moc"
