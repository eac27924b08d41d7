// The system hot key through the desktop portal's global shortcuts: the host's plug-in, the
// application's service over it and the registrar, against a fake portal on a private bus.

#include "app/platform/global_hotkey.h"
#include "plugins/hot_key_plugin.h"
#include "plugins/portal_hot_keys.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_global_shortcuts_portal.h"
#include "tests/support/private_session_bus.h"

#include <QtTest>

namespace {

// The plug-in, choosing on `client` (X11 allowed or not), and the registrar of the quick panel's key over it.
struct Rig {
  QDBusConnection client;
  tavrel::plugins::HotKeyPlugin plugin;
  std::shared_ptr<HostHotKeyService> service;
  HotKey key = quickPanelHotKey();
  GlobalHotkey hotKey;
  int presses = 0;

  explicit Rig(QDBusConnection c, bool x11Session = false)
      : client(c),
        plugin(nullptr,
               [c, x11Session](QObject* context, tavrel::plugins::BackendChoice chosen) {
                 tavrel::plugins::chooseHotKeyBackendOn(c, x11Session, context, std::move(chosen));
               }),
        service(std::make_shared<HostHotKeyService>(&plugin, [] { return QStringLiteral("Quick panel"); })),
        hotKey(SystemHotkeyRegistrar(key, service)) {}

  void sync(bool on) {
    QVERIFY(awaitFuture(hotKey.sync(on, [this] { ++presses; })));
  }
};

}  // namespace

class TestHotKeyPortal : public QObject {
  Q_OBJECT
  std::unique_ptr<PrivateSessionBus> _bus;

 private slots:
  void init() {
    _bus = std::make_unique<PrivateSessionBus>();
    QVERIFY2(_bus->isRunning(), qPrintable(_bus->error()));
  }
  void cleanup() { _bus.reset(); }

  // The portal goes before X11. A press comes only from the portal, for our session and id; the
  // release does nothing; turning the setting off closes the session, after which presses are gone.
  void pressesComeOnlyFromThePortalForOurSession() {
    FakeGlobalShortcutsPortal portal(_bus->connect("portal"));
    Rig rig(_bus->connect("client"), true);
    rig.sync(true);
    QVERIFY(qobject_cast<tavrel::plugins::PortalHotKeys*>(rig.plugin.backend()));
    const QString session = portal.lastSession;
    QCOMPARE(portal.log,
             (QStringList{"CreateSession", "BindShortcuts " + session + " " + rig.key.id + " ALT+LOGO+a Quick panel"}));

    portal.activate(session, rig.key.id);
    QTRY_COMPARE(rig.presses, 1);

    // Not the portal; not our session; not our id: all ignored.
    QDBusConnection rival = _bus->connect("rival");
    portal.activate(session, rig.key.id, &rival);
    portal.activate(session + "x", rig.key.id);
    portal.activate(session, "another-id");
    // A press from the portal after them shows they were read (signals keep their order per sender).
    portal.activate(session, rig.key.id);
    QTRY_COMPARE(rig.presses, 2);
    QTest::qWait(100);
    QCOMPARE(rig.presses, 2);

    rig.sync(false);
    QCOMPARE(portal.log.last(), "Close " + session);
    portal.activate(session, rig.key.id);
    QTest::qWait(200);
    QCOMPARE(rig.presses, 2);

    // On again: a new session.
    rig.sync(true);
    QCOMPARE(portal.log.size(), 5);
    QVERIFY(portal.lastSession != session);
    portal.activate(portal.lastSession, rig.key.id);
    QTRY_COMPARE(rig.presses, 3);
  }

  // The portal closing the session itself: its presses stop, the next "off" has nothing to close
  // (no "not unregistered" line), and "on" makes a new session. Closed from anyone else is ignored.
  void aSessionThePortalClosesIsForgotten() {
    FakeGlobalShortcutsPortal portal(_bus->connect("portal"));
    Rig rig(_bus->connect("client"));
    rig.sync(true);
    const QString session = portal.lastSession;

    QDBusConnection rival = _bus->connect("rival");
    portal.closeSession(session, &rival);
    portal.activate(session, rig.key.id);
    QTRY_COMPARE(rig.presses, 1);

    portal.closeSession(session);
    portal.activate(session, rig.key.id);  // after Closed (same sender): must not count
    QTest::qWait(200);
    QCOMPARE(rig.presses, 1);

    QTest::failOnWarning(QRegularExpression(QStringLiteral("not unregistered")));
    rig.sync(false);
    QCOMPARE(portal.log.size(), 2);  // CreateSession, BindShortcuts: no Close of the gone session

    rig.sync(true);
    QCOMPARE(portal.log.size(), 4);
    QVERIFY(portal.lastSession != session);
    portal.activate(portal.lastSession, rig.key.id);
    QTRY_COMPARE(rig.presses, 2);
  }

  // The portal refusing (the user cancelled, or it bound nothing): "not registered" with the
  // reason, and the session made for it is closed.
  void aRefusalIsLoggedAndTheSessionClosed_data() {
    QTest::addColumn<uint>("createResponse");
    QTest::addColumn<uint>("bindResponse");
    QTest::addColumn<bool>("bindNothing");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("closes");
    QTest::newRow("session cancelled") << 1u << 0u << false << "the portal request was cancelled" << false;
    QTest::newRow("bind failed") << 0u << 2u << false << "the portal request failed (response 2)" << true;
    QTest::newRow("bound nothing") << 0u << 0u << true << "the portal did not bind the shortcut" << true;
  }
  void aRefusalIsLoggedAndTheSessionClosed() {
    QFETCH(uint, createResponse);
    QFETCH(uint, bindResponse);
    QFETCH(bool, bindNothing);
    QFETCH(QString, message);
    QFETCH(bool, closes);
    FakeGlobalShortcutsPortal portal(_bus->connect("portal"));
    portal.createResponse = createResponse;
    portal.bindResponse = bindResponse;
    portal.bindNothing = bindNothing;
    Rig rig(_bus->connect("client"));
    QTest::ignoreMessage(QtWarningMsg, qPrintable("[hotkey] not registered: " + message));
    rig.sync(true);
    if (closes)
      QTRY_COMPARE(portal.log.last(), "Close " + portal.lastSession);
    else
      QCOMPARE(portal.log, QStringList{"CreateSession"});
    // Nothing bound: a press from the portal does nothing.
    portal.activate(portal.lastSession, rig.key.id);
    QTest::qWait(100);
    QCOMPARE(rig.presses, 0);
  }

  // No portal on the bus and no X11 session: no service, the reason logged, nothing called.
  void withoutPortalNorX11NothingIsRegistered() {
    Rig rig(_bus->connect("client"));
    QTest::ignoreMessage(QtWarningMsg, "[hotkey] not registered: no global shortcut service");
    rig.sync(true);
    QVERIFY(!rig.plugin.backend());
    rig.sync(false);  // unregistering without a service is quiet
  }

  void preferredTrigger_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QString>("trigger");
    QTest::newRow("quick panel") << int(Qt::Key_A) << int(Qt::MetaModifier | Qt::AltModifier) << "ALT+LOGO+a";
    QTest::newRow("digit") << int(Qt::Key_1) << int(Qt::ControlModifier | Qt::ShiftModifier) << "CTRL+SHIFT+1";
    QTest::newRow("function key") << int(Qt::Key_F5) << 0 << "F5";
  }
  void preferredTrigger() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, trigger);
    QCOMPARE(tavrel::plugins::PortalHotKeys::preferredTrigger(key, modifiers), trigger);
  }
};

QTEST_GUILESS_MAIN(TestHotKeyPortal)
#include "tst_hot_key_portal.moc"
