// The tray as the desktop sees it: Qt's StatusNotifierItem with its com.canonical.dbusmenu menu,
// on the X11 platform plug-in under an Xvfb of the test's own and on a private session bus with a
// fake StatusNotifierWatcher. The program starts the server and the bus, then runs its test
// functions in a copy of itself that uses them from its first line. A second copy, on a bus of
// its own, starts the watcher only after the program's tray: the panel that comes after the
// program at login, and the panel that restarts.

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/desktop/desktop_tray.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "plugins/tray_plugin.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_status_notifier_watcher.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/test_app.h"
#include "tests/support/xvfb_server.h"

#include <QApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QSystemTrayIcon>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <cstdio>

namespace {

const char* kChildMarker = "TAVREL_TRAY_DBUS_CHILD";
const double kLat = 21.4225, kLng = 39.8262;

// One node of a dbusmenu layout: (ia{sv}av).
struct MenuNode {
  int id = 0;
  QVariantMap props;
  QList<MenuNode> children;
};

void readNode(const QDBusArgument& arg, MenuNode& node) {
  arg.beginStructure();
  arg >> node.id >> node.props;
  arg.beginArray();
  while (!arg.atEnd()) {
    QDBusVariant v;
    arg >> v;
    MenuNode child;
    readNode(qvariant_cast<QDBusArgument>(v.variant()), child);
    node.children << child;
  }
  arg.endArray();
  arg.endStructure();
}

// A menu item's visible state: "label|enabled|toggle" with toggle "-" (plain), "0" or "1";
// a separator is "-".
QString describeItem(const MenuNode& n) {
  if (n.props.value("type").toString() == u"separator") return QStringLiteral("-");
  const bool enabled = n.props.value("enabled", true).toBool();
  const QString toggle = n.props.value("toggle-type").toString() == u"checkmark"
                             ? QString::number(n.props.value("toggle-state").toInt())
                             : QStringLiteral("-");
  return n.props.value("label").toString() + u'|' + (enabled ? u'1' : u'0') + u'|' + toggle;
}

}  // namespace

class TestTrayDBus : public QObject {
  Q_OBJECT
  QDBusConnection _client = QDBusConnection::sessionBus();
  QThread _watcherThread;
  FakeStatusNotifierWatcher* _watcher = nullptr;
  QTemporaryDir _dir;
  StateContainer _c;
  QDateTime _now = QDateTime(QDate(2026, 6, 10), QTime(9, 0));
  tavrel::plugins::TrayPlugin _plugin{nullptr};
  std::shared_ptr<HostTrayBackend> _backend = std::make_shared<HostTrayBackend>(&_plugin);
  std::unique_ptr<DesktopTray> _tray;
  QStringList _commands;
  QString _item;
  int _updates = 0;

  QDBusMessage callItem(const QString& interface, const QString& path, const QString& method,
                        const QVariantList& args = {}) {
    auto call = QDBusMessage::createMethodCall(_item, path, interface, method);
    call.setArguments(args);
    // The item answers from this thread: wait with the event loop running.
    return _client.call(call, QDBus::BlockWithGui, 5000);
  }

  QStringList menuItems() {
    const QDBusMessage reply = callItem("com.canonical.dbusmenu", "/MenuBar", "GetLayout", {0, -1, QStringList()});
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() < 2) return {reply.errorMessage()};
    MenuNode root;
    readNode(qvariant_cast<QDBusArgument>(reply.arguments().at(1)), root);
    QStringList out;
    for (const MenuNode& n : root.children) out << describeItem(n);
    return out;
  }

  QString toolTipText() {
    const QDBusMessage reply = callItem("org.freedesktop.DBus.Properties", "/StatusNotifierItem", "Get",
                                        {"org.kde.StatusNotifierItem", "ToolTip"});
    if (reply.type() != QDBusMessage::ReplyMessage) return reply.errorMessage();
    const QDBusArgument arg =
        qvariant_cast<QDBusArgument>(qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant());
    QString icon, title, text;
    arg.beginStructure();
    arg >> icon;
    arg.beginArray();
    while (!arg.atEnd()) {
      int w = 0, h = 0;
      QByteArray bytes;
      arg.beginStructure();
      arg >> w >> h >> bytes;
      arg.endStructure();
    }
    arg.endArray();
    arg >> title >> text;
    arg.endStructure();
    return title + text;
  }

 public slots:
  void onUpdate() { ++_updates; }

 private slots:
  void initTestCase() {
    qputenv("TZ", "UTC");
    tzset();
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    auto watcherBus = QDBusConnection::connectToBus(address, "watcher");
    _watcherThread.start();
    _watcher = new FakeStatusNotifierWatcher;
    _watcher->moveToThread(&_watcherThread);
    bool published = false;
    QMetaObject::invokeMethod(
        _watcher, [&] { published = _watcher->publish(watcherBus); }, Qt::BlockingQueuedConnection);
    QVERIFY2(published, qPrintable(_watcher->error()));
    _client = QDBusConnection::connectToBus(address, "client");
    QVERIFY(_client.isConnected());
    QVERIFY(QSystemTrayIcon::isSystemTrayAvailable());
    for (const char* signal : {"LayoutUpdated", "ItemsPropertiesUpdated"}) {
      QVERIFY(_client.connect(QString(), "/MenuBar", "com.canonical.dbusmenu", signal, this, SLOT(onUpdate())));
    }
    QVERIFY(_client.connect(QString(), "/StatusNotifierItem", "org.kde.StatusNotifierItem", "NewToolTip", this,
                            SLOT(onUpdate())));

    test_app::useFolders(_c, _dir.path());
    test_app::useClock(_c, [this] { return _now; });
    awaitResult(_c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.locationLat = kLat, .locationLng = kLng});
    }));
    _tray = std::make_unique<DesktopTray>(_c, _backend, [this](const QString& command) {
      _commands << command;
      return QtFuture::makeReadyFuture();
    });
    _tray->init();
    QTRY_COMPARE(_watcher->items().size(), 1);
    _item = _watcher->items().first();  // the item's bus name
  }

  void theMenuHasTheLabelsStatesAndTicks() {
    const AppLocalizations en(u"en");
    const PrayerTimes t = PrayerCalculator::compute(AsrMethod::standard, _now, kLat, kLng, SettingsState().calcMethod);
    const auto [name, at] = t.next(_now);
    const auto line = [&](const char* prayer, const QDateTime& time) {
      return en.t(prayer) + u' ' + trayClockTime(time) + QStringLiteral("|0|-");
    };
    const QStringList expected{trayNextHeader(en, at, name) + "|0|-",
                               "-",
                               line("fajr", t.fajr()),
                               line("dhuhr", t.dhuhr()),
                               line("asr", t.asr()),
                               line("maghrib", t.maghrib()),
                               line("isha", t.isha()),
                               "-",
                               en.trayOpen() + "|1|-",
                               en.trayQuickPanel() + "|1|-",
                               en.trayMuteToday() + "|1|0",
                               en.trayMasjidDisplay() + "|1|-",
                               "-",
                               en.traySupport() + "|1|-",
                               "-",
                               en.trayQuit() + "|1|-"};
    QTRY_COMPARE(menuItems(), expected);
    QCOMPARE(toolTipText(), trayTooltip(en, at, _now, name));
  }

  void activateRunsOpen() {
    _commands.clear();
    QCOMPARE(callItem("org.kde.StatusNotifierItem", "/StatusNotifierItem", "Activate", {0, 0}).type(),
             QDBusMessage::ReplyMessage);
    QTRY_COMPARE(_commands, QStringList{"open"});
  }

  void anUnchangedRefreshSendsNoUpdate() {
    QTest::qWait(300);
    _updates = 0;
    _now = _now.addSecs(5);
    _tray->refresh();
    QTest::qWait(500);
    QCOMPARE(_updates, 0);

    // The same listener hears a real change: muting ticks the entry.
    awaitResult(_c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.adhanMutedOn = QStringLiteral("2026-06-10")});
    }));
    QTRY_VERIFY(_updates > 0);
    QTRY_COMPARE(menuItems().value(10), AppLocalizations(u"en").trayMuteToday() + "|1|1");
  }

  void cleanupTestCase() {
    _tray->dispose();
    _tray.reset();
    QMetaObject::invokeMethod(
        _watcher, [w = _watcher] { delete w; }, Qt::BlockingQueuedConnection);
    _watcherThread.quit();
    _watcherThread.wait();
  }
};

// The program's tray starts on a desktop whose panel is not up yet (no StatusNotifierWatcher, no
// X11 tray): nothing is shown and the desktop counts as trayless; the icon with its menu appears
// when the watcher does, and again at a new watcher after the panel restarted.
class TestTrayLateWatcher : public QObject {
  Q_OBJECT
  QString _address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
  QThread _watcherThread;
  QTemporaryDir _dir;
  StateContainer _c;
  tavrel::plugins::TrayPlugin _plugin{nullptr};
  std::shared_ptr<HostTrayBackend> _backend = std::make_shared<HostTrayBackend>(&_plugin);
  std::unique_ptr<DesktopTray> _tray;

  // A watcher (the panel) on a connection of its own, in the watcher thread.
  std::pair<FakeStatusNotifierWatcher*, QDBusConnection> startWatcher(const QString& connectionName) {
    auto bus = QDBusConnection::connectToBus(_address, connectionName);
    auto* watcher = new FakeStatusNotifierWatcher;
    watcher->moveToThread(&_watcherThread);
    bool published = false;
    QMetaObject::invokeMethod(
        watcher, [&] { published = watcher->publish(bus); }, Qt::BlockingQueuedConnection);
    if (!published) qWarning("watcher not published: %s", qPrintable(watcher->error()));
    return {watcher, bus};
  }
  void stopWatcher(const std::pair<FakeStatusNotifierWatcher*, QDBusConnection>& w) {
    QMetaObject::invokeMethod(
        w.first,
        [w] {
          w.first->withdraw(w.second);
          delete w.first;
        },
        Qt::BlockingQueuedConnection);
  }

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    _watcherThread.start();
    test_app::useFolders(_c, _dir.path());
  }

  void theIconComesWithTheWatcherAndAgainAfterAPanelRestart() {
    QVERIFY(!_backend->isAvailable());
    _tray = std::make_unique<DesktopTray>(_c, _backend, [](const QString&) { return QtFuture::makeReadyFuture(); });
    _tray->init();
    QTest::qWait(200);
    QVERIFY(!_plugin.isShown());
    QVERIFY(!_backend->isAvailable());

    const auto first = startWatcher(QStringLiteral("panel-1"));
    QTRY_COMPARE(first.first->items().size(), 1);
    QVERIFY(_plugin.isShown());
    QVERIFY(_backend->isAvailable());

    // The panel quits and comes back: the new watcher hears of the icon again.
    stopWatcher(first);
    const auto second = startWatcher(QStringLiteral("panel-2"));
    QTRY_VERIFY(!second.first->items().isEmpty());
    QVERIFY(_plugin.isShown());
    stopWatcher(second);
  }

  void cleanupTestCase() {
    if (_tray) _tray->dispose();
    _tray.reset();
    _watcherThread.quit();
    _watcherThread.wait();
  }
};

int main(int argc, char** argv) {
  const QByteArray child = qgetenv(kChildMarker);
  if (child == "late") {
    QApplication app(argc, argv);
    TestTrayLateWatcher test;
    return QTest::qExec(&test, argc, argv);
  }
  if (!child.isEmpty()) {
    QApplication app(argc, argv);
    TestTrayDBus test;
    return QTest::qExec(&test, argc, argv);
  }
  // The parent: an X server, then each test class in a child with a session bus of its own.
  QCoreApplication app(argc, argv);
  XvfbServer x;
  if (!x.isRunning()) qFatal("%s", qPrintable(x.error()));
  int failed = 0;
  for (const char* mode : {"1", "late"}) {
    PrivateSessionBus bus;
    if (!bus.isRunning()) qFatal("%s", qPrintable(bus.error()));
    QProcess process;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert(kChildMarker, mode);
    env.insert("DISPLAY", x.display());
    env.insert("DBUS_SESSION_BUS_ADDRESS", bus.address());
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.remove("WAYLAND_DISPLAY");
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    if (!process.waitForStarted(10000)) qFatal("the test process did not start");
    process.waitForFinished(240000);
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) ++failed;
  }
  return failed;
}

#include "tst_tray_dbus.moc"
