// The Linux host services on private buses: keeping the screen on, pausing and resuming other
// players over MPRIS, and logind's sleep notices, end to end through the host's channels.
#include "host/host_channels.h"
#include "host/linux/linux_host_platform.h"
#include "host/linux/mpris_media_control.h"
#include "host/linux/screen_inhibitor.h"
#include "host/linux/sleep_watcher.h"
#include "host_api/method_channel.h"
#include "tests/support/private_session_bus.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusUnixFileDescriptor>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QElapsedTimer>
#include <QMutex>
#include <QThread>
#include <QtTest>

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <functional>
#include <memory>

using namespace std::chrono_literals;
using tavrel::host::HostChannels;
using tavrel::host::HostPlatform;
using tavrel::host::LinuxPlatformSetup;
using tavrel::host::MprisMediaControl;
using tavrel::host::ScreenInhibitor;
using tavrel::host::SleepWatcher;
using tavrel::host_api::Messenger;
using tavrel::host_api::MethodChannel;
using tavrel::host_api::MethodReply;
using tavrel::host_api::MethodResult;
using tavrel::host_api::Value;

namespace {

// A D-Bus object whose every call is answered by a script. The calls it saw are kept (in any
// thread: the bus may deliver them on its own).
class ScriptedObject : public QDBusVirtualObject {
 public:
  using Script = std::function<bool(const QDBusMessage& call, const QDBusConnection& bus)>;
  explicit ScriptedObject(Script script) : _script(std::move(script)) {}
  QString introspect(const QString&) const override { return {}; }
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override {
    {
      QMutexLocker lock(&_mutex);
      _calls << message.member();
    }
    return _script(message, connection);
  }
  QStringList calls() const {
    QMutexLocker lock(&_mutex);
    return _calls;
  }
  int count(const QString& member) const { return calls().count(member); }

 private:
  Script _script;
  mutable QMutex _mutex;
  QStringList _calls;
};

// The thread the fake players answer on, so that they answer while the test's thread waits in a
// blocking call, as other programs do while the UI thread waits in pauseMedia. Declared after the
// peers it serves: it stops before they go.
struct PeerThread {
  QThread thread;
  PeerThread() { thread.start(); }
  ~PeerThread() {
    thread.quit();
    thread.wait();
  }
};

// A fake MPRIS player: its PlaybackStatus and how it answers Pause.
struct PlayerBehaviour {
  enum class Pause { accepts, refuses, hangs, vanishes };
  QVariant status;  // what Properties.Get answers; invalid: Get is never answered
  Pause pause = Pause::accepts;
};

std::unique_ptr<ScriptedObject> makePlayer(PlayerBehaviour b) {
  return std::make_unique<ScriptedObject>([b](const QDBusMessage& call, const QDBusConnection& bus) {
    const QString member = call.member();
    if (member == u"Get") {
      if (!b.status.isValid()) return true;  // never answers
      bus.send(call.createReply(QVariant::fromValue(QDBusVariant(b.status))));
    } else if (member == u"Pause") {
      switch (b.pause) {
        case PlayerBehaviour::Pause::accepts: bus.send(call.createReply()); break;
        case PlayerBehaviour::Pause::refuses:
          bus.send(call.createErrorReply(QStringLiteral("org.mpris.MediaPlayer2.Player.Error.CannotPause"), "no"));
          break;
        case PlayerBehaviour::Pause::hangs: break;
        case PlayerBehaviour::Pause::vanishes:
          bus.send(call.createErrorReply(QDBusError::ServiceUnknown, "gone"));
          break;
      }
    } else {
      bus.send(call.createReply());
    }
    return true;
  });
}

// One fake peer: a connection of its own holding a name with one object.
struct Peer {
  QDBusConnection bus{QString()};
  std::unique_ptr<ScriptedObject> object;
};

Peer publish(PrivateSessionBus& busDaemon, const QString& name, const QString& path,
             std::unique_ptr<ScriptedObject> object, QThread* thread = nullptr) {
  if (thread) object->moveToThread(thread);
  Peer peer{busDaemon.connect(name), std::move(object)};
  if (!peer.bus.registerVirtualObject(path, peer.object.get()) || !peer.bus.registerService(name)) {
    qWarning() << "cannot publish" << name << peer.bus.lastError().message();
  }
  return peer;
}

const QString kPlayerPath = QStringLiteral("/org/mpris/MediaPlayer2");
QString player(const char* name) { return QStringLiteral("org.mpris.MediaPlayer2.") + QLatin1String(name); }

// The bus's order of the given names (the order pauseMedia answers in).
QStringList inBusOrder(QDBusConnection bus, const QStringList& names) {
  QStringList ordered;
  for (const QString& n : bus.interface()->registeredServiceNames().value()) {
    if (names.contains(n)) ordered << n;
  }
  return ordered;
}

// A lock handed out as a descriptor, like logind's: the read end of a pipe sees the end of the
// file once every copy of the write end that went out is closed.
struct LockPipe {
  int readEnd = -1;
  int writeEnd = -1;
  LockPipe() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) == 0) {
      readEnd = fds[0];
      writeEnd = fds[1];
    }
  }
  ~LockPipe() {
    if (readEnd >= 0) close(readEnd);
    if (writeEnd >= 0) close(writeEnd);
  }
  QDBusUnixFileDescriptor handOut() {
    QDBusUnixFileDescriptor fd(writeEnd);  // a copy
    close(writeEnd);
    writeEnd = -1;
    return fd;
  }
  bool released() const {
    pollfd p{readEnd, POLLIN, 0};
    if (poll(&p, 1, 0) != 1) return false;
    char c;
    return read(readEnd, &c, 1) == 0;
  }
};

// A fake logind on a bus: Inhibit hands out lock descriptors and records what was asked.
struct FakeLogind {
  QStringList requests;  // "what:mode"
  std::vector<std::unique_ptr<LockPipe>> locks;
  QMutex mutex;
  Peer peer;

  explicit FakeLogind(PrivateSessionBus& bus) {
    peer = publish(bus, QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                   std::make_unique<ScriptedObject>([this](const QDBusMessage& call, const QDBusConnection& c) {
                     if (call.member() != u"Inhibit" || call.arguments().size() != 4) {
                       c.send(call.createErrorReply(QDBusError::UnknownMethod, "no"));
                       return true;
                     }
                     QMutexLocker lock(&mutex);
                     const auto args = call.arguments();
                     requests << args[0].toString() + u':' + args[3].toString();
                     locks.push_back(std::make_unique<LockPipe>());
                     c.send(call.createReply(QVariant::fromValue(locks.back()->handOut())));
                     return true;
                   }));
  }
  int lockCount() {
    QMutexLocker lock(&mutex);
    return static_cast<int>(locks.size());
  }
  bool released(int i) {
    QMutexLocker lock(&mutex);
    return locks[static_cast<size_t>(i)]->released();
  }
  QStringList asked() {
    QMutexLocker lock(&mutex);
    return requests;
  }
  void sendPrepareForSleep(const QVariant& arg) { sendPrepareForSleepFrom(peer.bus, arg); }
  static void sendPrepareForSleepFrom(QDBusConnection from, const QVariant& arg) {
    auto signal =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                   QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"));
    signal << arg;
    from.send(signal);
  }
};

// The application's side of both channels.
struct App {
  Messenger* messenger;
  MethodChannel device;
  MethodChannel desktop;
  MethodChannel notices;
  QStringList noticesSeen;
  std::unique_ptr<MethodResult> held;  // a notice not answered yet
  bool holdNotices = false;

  explicit App(Messenger* m)
      : messenger(m),
        device(m, QStringLiteral("app.tavrel/device")),
        desktop(m, QStringLiteral("app.tavrel/desktop")),
        notices(m, QStringLiteral("app.tavrel/desktop"), MethodChannel::Direction::toApplication) {
    notices.setMethodCallHandler([this](const auto& call, std::unique_ptr<MethodResult> result) {
      noticesSeen << call.method;
      if (holdNotices) {
        held = std::move(result);
      } else {
        result->success();
      }
    });
  }
  MethodReply call(MethodChannel& channel, const QString& method, const Value& argument = {}) {
    MethodReply got;
    got.kind = MethodReply::Kind::Error;
    got.errorCode = QStringLiteral("no reply");
    channel.invokeMethod(method, argument, [&got](const MethodReply& r) { got = r; });
    return got;
  }
};

}  // namespace

class TestHostPlatformLinux : public QObject {
  Q_OBJECT
 private slots:
  void pausesOnlyPlayersThatAcceptAndResumesThem() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    using P = PlayerBehaviour::Pause;
    std::vector<Peer> peers;
    PeerThread players;
    auto publishPlayer = [&](const QString& name, PlayerBehaviour b) {
      peers.push_back(publish(bus, name, kPlayerPath, makePlayer(b), &players.thread));
    };
    const QStringList playing = {player("alpha"), player("beta")};
    publishPlayer(player("alpha"), {QStringLiteral("Playing"), P::accepts});
    publishPlayer(player("beta"), {QStringLiteral("Playing"), P::accepts});
    publishPlayer(player("paused"), {QStringLiteral("Paused"), P::accepts});
    publishPlayer(player("refuses"), {QStringLiteral("Playing"), P::refuses});
    publishPlayer(player("hangs"), {QStringLiteral("Playing"), P::hangs});
    publishPlayer(player("vanishes"), {QStringLiteral("Playing"), P::vanishes});
    publishPlayer(player("mute"), {QVariant(), P::accepts});
    publishPlayer(player("garbage"), {QVariant(42), P::accepts});
    publishPlayer(player("list"), {QStringList{"Playing"}, P::accepts});
    // This program's own recitation player, and a player that is not MPRIS.
    publishPlayer(player("tavrel"), {QStringLiteral("Playing"), P::accepts});
    publishPlayer(player("tavrel.instance7"), {QStringLiteral("Playing"), P::accepts});
    publishPlayer(QStringLiteral("org.example.Player"), {QStringLiteral("Playing"), P::accepts});
    QDBusConnection platformBus = bus.connect(QStringLiteral("platform"));
    // A player published on the platform's own connection is passed over too.
    auto sameConnection = makePlayer({QStringLiteral("Playing"), P::accepts});
    QVERIFY(platformBus.registerVirtualObject(kPlayerPath, sameConnection.get()));
    QVERIFY(platformBus.registerService(player("sameconnection")));

    const auto bound = 3s;  // generous: a loaded machine must not miss the players that answer
    auto platform = tavrel::host::createLinuxHostPlatform(
        {.session = platformBus, .system = QDBusConnection(QString()), .media = {.bound = bound}});
    Messenger messenger;
    HostChannels channels(&messenger, platform.get());
    App app(&messenger);

    QElapsedTimer clock;
    clock.start();
    const MethodReply paused = app.call(app.desktop, QStringLiteral("pauseMedia"));
    const auto elapsed = clock.elapsed();
    QVERIFY(paused.isSuccess());
    QStringList ids;
    for (const Value& v : paused.value.toList()) ids << v.toString();
    QCOMPARE(ids, inBusOrder(platformBus, playing));
    // The hung player was given up at the bound, not at D-Bus's own 25 s call timeout (the margin
    // leaves room for a loaded machine).
    QVERIFY2(elapsed < 10000, qPrintable(QString::number(elapsed)));

    auto count = [&peers](const QString& name, const char* member) {
      for (const auto& p : peers) {
        if (p.bus.interface()->registeredServiceNames().value().contains(name) &&
            p.bus.baseService() == p.bus.interface()->serviceOwner(name).value()) {
          return p.object->count(QLatin1String(member));
        }
      }
      return -1;
    };
    QCOMPARE(count(player("alpha"), "Pause"), 1);
    QCOMPARE(count(player("paused"), "Pause"), 0);
    QCOMPARE(count(player("refuses"), "Pause"), 1);
    QCOMPARE(count(player("garbage"), "Pause"), 0);
    QCOMPARE(count(player("list"), "Pause"), 0);
    for (const char* untouched : {"tavrel", "tavrel.instance7"}) QCOMPARE(count(player(untouched), "Get"), 0);
    QCOMPARE(count(QStringLiteral("org.example.Player"), "Get"), 0);
    QCOMPARE(sameConnection->calls(), QStringList());

    // Resume: only strings of the list, only players on the bus, never our own.
    const Value::List back = {Value(ids.value(0)),
                              Value(7),
                              Value(),
                              Value(ids.value(1)),
                              Value(player("tavrel")),
                              Value(player("refuses")),
                              Value(QStringLiteral("org.example.Player"))};
    const MethodReply resumed = app.call(app.desktop, QStringLiteral("resumeMedia"), Value(back));
    QVERIFY(resumed.isSuccess() && resumed.value.isNull());
    QCOMPARE(count(player("alpha"), "Play"), 1);
    QCOMPARE(count(player("beta"), "Play"), 1);
    QCOMPARE(count(player("refuses"), "Play"), 1);  // listed by the caller: asked, whatever its state
    QCOMPARE(count(player("paused"), "Play"), 0);
    QCOMPARE(count(player("tavrel"), "Play"), 0);
    QCOMPARE(count(QStringLiteral("org.example.Player"), "Play"), 0);

    // Arguments that name nothing answer null at once and ask nobody.
    for (const Value& arg : {Value(), Value(QStringLiteral("x")), Value(Value::List{}), Value(Value::List{Value(1)}),
                             Value(Value::Map{{QStringLiteral("a"), Value(player("alpha"))}})}) {
      const MethodReply r = app.call(app.desktop, QStringLiteral("resumeMedia"), arg);
      QVERIFY2(r.isSuccess() && r.value.isNull(), qPrintable(tavrel::host_api::describe(arg)));
    }
    QCOMPARE(count(player("alpha"), "Play"), 1);
    QVERIFY(app.call(app.desktop, QStringLiteral("storeReview")).isNotImplemented());
  }

  void nothingPlayingAnswersAnEmptyList() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    Peer idle = publish(bus, player("idle"), kPlayerPath,
                        makePlayer({QStringLiteral("Stopped"), PlayerBehaviour::Pause::accepts}));
    PeerThread thread;
    idle.object->moveToThread(&thread.thread);
    MprisMediaControl media(bus.connect(QStringLiteral("platform")), {.bound = 2s});
    QCOMPARE(media.pause(), QStringList());
    QCOMPARE(idle.object->calls(), QStringList{"Get"});
    // Without a bus: nothing, at once.
    MprisMediaControl none{QDBusConnection(QString())};
    QCOMPARE(none.pause(), QStringList());
  }

  void keepScreenOnThroughTheScreenSaver() {
    PrivateSessionBus bus;
    QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
    QStringList log;
    QMutex mutex;
    Peer saver =
        publish(bus, QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
                std::make_unique<ScriptedObject>([&](const QDBusMessage& call, const QDBusConnection& c) {
                  QMutexLocker lock(&mutex);
                  if (call.member() == u"Inhibit") {
                    log << QStringLiteral("Inhibit");
                    c.send(call.createReply(QVariant::fromValue(uint(42))));
                  } else {
                    log << call.member() + u' ' + QString::number(call.arguments().value(0).toUInt());
                    c.send(call.createReply());
                  }
                  return true;
                }));
    auto seen = [&] {
      QMutexLocker lock(&mutex);
      return log;
    };
    auto platform = tavrel::host::createLinuxHostPlatform(
        {.session = bus.connect(QStringLiteral("platform")), .system = QDBusConnection(QString())});
    Messenger messenger;
    HostChannels channels(&messenger, platform.get());
    App app(&messenger);

    // Each row: the argument, and the screensaver calls seen after it.
    const std::vector<std::pair<Value, QStringList>> steps = {
        {Value(true), {"Inhibit"}},
        {Value(true), {"Inhibit"}},  // already held
        {Value(false), {"Inhibit", "UnInhibit 42"}},
        {Value(true), {"Inhibit", "UnInhibit 42", "Inhibit"}},
        {Value(QStringLiteral("true")), {"Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42"}},
        {Value(true), {"Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42", "Inhibit"}},
        {Value(), {"Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42"}},
        {Value(1), {"Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42", "Inhibit", "UnInhibit 42"}},
    };
    for (const auto& [arg, expected] : steps) {
      const MethodReply r = app.call(app.device, QStringLiteral("keepScreenOn"), arg);
      QVERIFY(r.isSuccess() && r.value.isNull());
      QTRY_COMPARE_WITH_TIMEOUT(seen(), expected, 3000);
    }
    // On and off again before the screensaver answered: released once the answer is in.
    app.call(app.device, QStringLiteral("keepScreenOn"), Value(true));
    app.call(app.device, QStringLiteral("keepScreenOn"), Value(false));
    QTRY_COMPARE_WITH_TIMEOUT(seen().mid(6), (QStringList{"Inhibit", "UnInhibit 42"}), 3000);
  }

  // Without a screensaver service the portal holds the request; without either, logind does.
  void keepScreenOnFallsBack() {
    PrivateSessionBus session;
    PrivateSessionBus system;
    QVERIFY2(session.isRunning() && system.isRunning(), qPrintable(session.error() + system.error()));
    const QString handle = QStringLiteral("/org/freedesktop/portal/desktop/request/1_1/t");
    QStringList closed;
    QMutex mutex;
    auto requestObject = std::make_unique<ScriptedObject>([&](const QDBusMessage& call, const QDBusConnection& c) {
      QMutexLocker lock(&mutex);
      closed << call.path() + u' ' + call.member();
      c.send(call.createReply());
      return true;
    });
    Peer portal = publish(session, QStringLiteral("org.freedesktop.portal.Desktop"),
                          QStringLiteral("/org/freedesktop/portal/desktop"),
                          std::make_unique<ScriptedObject>([&](const QDBusMessage& call, const QDBusConnection& c) {
                            // Inhibit(window, flags, options): idle only.
                            if (call.arguments().value(1).toUInt() != 8) {
                              c.send(call.createErrorReply(QDBusError::InvalidArgs, "flags"));
                            } else {
                              c.send(call.createReply(QVariant::fromValue(QDBusObjectPath(handle))));
                            }
                            return true;
                          }));
    QVERIFY(portal.bus.registerVirtualObject(handle, requestObject.get()));
    FakeLogind logind(system);

    ScreenInhibitor viaPortal(session.connect(QStringLiteral("a")), system.connect(QStringLiteral("a")));
    viaPortal.setInhibited(true);
    QTRY_COMPARE_WITH_TIMEOUT(viaPortal.heldThrough(), ScreenInhibitor::Through::portal, 3000);
    viaPortal.setInhibited(false);
    QTRY_COMPARE_WITH_TIMEOUT(
        [&] {
          QMutexLocker lock(&mutex);
          return closed;
        }(),
        QStringList{handle + QStringLiteral(" Close")}, 3000);

    portal.bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
    ScreenInhibitor viaLogind(session.connect(QStringLiteral("b")), system.connect(QStringLiteral("b")));
    viaLogind.setInhibited(true);
    QTRY_COMPARE_WITH_TIMEOUT(viaLogind.heldThrough(), ScreenInhibitor::Through::logind, 3000);
    QCOMPARE(logind.asked(), QStringList{"idle:block"});
    QVERIFY(!logind.released(0));
    viaLogind.setInhibited(false);
    QTRY_VERIFY_WITH_TIMEOUT(logind.released(0), 3000);

    // No service at all: nothing held, nothing fails.
    ScreenInhibitor none(session.connect(QStringLiteral("c")), QDBusConnection(QString()));
    QSignalSpy settled(&none, &ScreenInhibitor::changed);
    none.setInhibited(true);
    QVERIFY(settled.wait(3000));
    QCOMPARE(none.heldThrough(), ScreenInhibitor::Through::nothing);
    QVERIFY(!none.busy());
  }

  void sleepAndWakeFromLogindOnly() {
    PrivateSessionBus session;
    PrivateSessionBus system;
    QVERIFY2(session.isRunning() && system.isRunning(), qPrintable(session.error() + system.error()));
    FakeLogind logind(system);
    auto platform = tavrel::host::createLinuxHostPlatform({.session = session.connect(QStringLiteral("platform")),
                                                           .system = system.connect(QStringLiteral("platform")),
                                                           .sleepAnswerWait = 300ms});
    Messenger messenger;
    HostChannels channels(&messenger, platform.get());
    App app(&messenger);
    // The delay lock is taken at start.
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockCount(), 1, 3000);
    QCOMPARE(logind.asked(), QStringList{"sleep:delay"});

    // Another peer sending the same signal is not listened to, nor is a malformed one.
    QDBusConnection impostor = system.connect(QStringLiteral("impostor"));
    FakeLogind::sendPrepareForSleepFrom(impostor, true);
    logind.sendPrepareForSleep(QStringLiteral("yes"));
    QTest::qWait(300);
    QCOMPARE(app.noticesSeen, QStringList());
    QVERIFY(!logind.released(0));

    // Sleep: one notice; answered at once, so the system may go at once.
    logind.sendPrepareForSleep(true);
    QTRY_COMPARE_WITH_TIMEOUT(app.noticesSeen, QStringList{"willSleep"}, 3000);
    QTRY_VERIFY_WITH_TIMEOUT(logind.released(0), 3000);
    // Wake: one notice and a new lock.
    logind.sendPrepareForSleep(false);
    QTRY_COMPARE_WITH_TIMEOUT(app.noticesSeen, (QStringList{"willSleep", "didWake"}), 3000);
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockCount(), 2, 3000);
    QVERIFY(!logind.released(1));

    // An application that does not answer holds the system back only for the answer wait.
    app.holdNotices = true;
    logind.sendPrepareForSleep(true);
    QTRY_VERIFY_WITH_TIMEOUT(app.held != nullptr, 3000);
    QTest::qWait(100);
    QVERIFY(!logind.released(1));
    QTRY_VERIFY_WITH_TIMEOUT(logind.released(1), 3000);
    app.held->success();
    QCOMPARE(app.noticesSeen, (QStringList{"willSleep", "didWake", "willSleep"}));
  }

  // With no application handler, the notice's not-implemented reply counts as the answer.
  void sleepWithoutApplicationHandler() {
    PrivateSessionBus system;
    QVERIFY2(system.isRunning(), qPrintable(system.error()));
    FakeLogind logind(system);
    SleepWatcher watcher(system.connect(QStringLiteral("w")), 10s);
    QVERIFY(watcher.listening());
    QTRY_VERIFY_WITH_TIMEOUT(watcher.holdsDelayLock(), 3000);
    Messenger messenger;
    auto platform = tavrel::host::createLinuxHostPlatform(
        {.session = QDBusConnection(QString()), .system = system.connect(QStringLiteral("p")), .sleepAnswerWait = 10s});
    HostChannels channels(&messenger, platform.get());
    QTRY_COMPARE_WITH_TIMEOUT(logind.lockCount(), 2, 3000);
    logind.sendPrepareForSleep(true);
    QTRY_VERIFY_WITH_TIMEOUT(logind.released(1), 3000);  // the platform's, answered at once
    QTRY_VERIFY_WITH_TIMEOUT(logind.released(0), 3000);  // the bare watcher lets go by itself
  }
};

QTEST_GUILESS_MAIN(TestHostPlatformLinux)
#include "tst_host_platform_linux.moc"
