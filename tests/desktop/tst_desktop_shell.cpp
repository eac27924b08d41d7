/*
 * Runs a whole DesktopShell over fakes for the window, tray, hot key, notifications and adhan
 * player, and checks what starting, settings changes, host calls and ending it cause. Shell
 * installs the fakes before it creates the DesktopShell, and each test calls start() itself so
 * that it can prepare them first. A settings change travels through the settings controller and
 * comes out as hot-key calls, while leaving and exiting go through DesktopExitListener::current().
 * Resetting the shell pointer runs the teardown, and the fakes stay readable afterwards.
 */
#include "app/core/notify/notification_service.h"
#include "app/core/routing/notification_tap.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/desktop/adhan_controller.h"
#include "app/desktop/desktop_adhan_host.h"
#include "app/desktop/desktop_shell.h"
#include "app/desktop/desktop_window.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/platform/global_hotkey.h"
#include "app/platform/tray_manager_backend.h"
#include "app/platform/window_gateway.h"
#include "host_api/method_channel.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/fake_notification_service.h"
#include "tests/support/fake_tray_backend.h"
#include "tests/support/fake_window_gateway.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// A hot-key service in memory: the calls in order, a failure on demand, and the key press.
class FakeHotKeyService final : public HotKeyService {
 public:
  QStringList log;
  QString failWith;
  std::function<void()> pressed;
  // Logs before it fails, so a refused attempt is visible too. The callback is kept on success
  // only, and unregistering clears it, so a set "pressed" means that a key is registered right
  // now.
  QFuture<void> registerHotKey(const HotKey& k, std::function<void()> onKeyDown) override {
    log << QStringLiteral("register %1").arg(QKeySequence(k.key | k.modifiers).toString());
    if (!failWith.isEmpty())
      return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error(failWith.toStdString())));
    pressed = std::move(onKeyDown);
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> unregisterHotKey(const HotKey&) override {
    log << "unregister";
    pressed = nullptr;
    return QtFuture::makeReadyFuture();
  }
};

struct Shell {
  QTemporaryDir dir;
  StateContainer c;
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  std::shared_ptr<FakeTrayBackend> tray = std::make_shared<FakeTrayBackend>();
  std::shared_ptr<FakeHotKeyService> hotKeys = std::make_shared<FakeHotKeyService>();
  std::shared_ptr<FakeNotificationService> notifications = std::make_shared<FakeNotificationService>();
  int replans = 0;
  tavrel::host_api::Messenger messenger;
  // Declared last and so destroyed first: the shell's teardown still talks to the container, the
  // messenger and the fakes above. Moving it up would leave it with members that are already gone.
  std::unique_ptr<DesktopShell> shell;

  Shell() {
    test_app::useFolders(c, dir.path());
    c.overrideProvider(windowGatewayProvider, [this](Ref<std::shared_ptr<WindowGateway>>&) {
      return std::static_pointer_cast<WindowGateway>(window);
    });
    c.overrideProvider(trayManagerBackendProvider, [this](Ref<std::shared_ptr<TrayManagerBackend>>&) {
      return std::static_pointer_cast<TrayManagerBackend>(tray);
    });
    c.overrideProvider(hotKeyServiceProvider, [this](Ref<std::shared_ptr<HotKeyService>>&) {
      return std::static_pointer_cast<HotKeyService>(hotKeys);
    });
    c.overrideProvider(notificationServiceProvider,
                       [this](Ref<NotificationServicePtr>&) { return NotificationServicePtr(notifications); });
    c.overrideProvider(replanRequestProvider, [this](Ref<ReplanRequest>&) {
      return ReplanRequest([this] {
        ++replans;
        return QtFuture::makeReadyFuture();
      });
    });
    // Each call makes a new fake player, so no test needs a sound device.
    c.overrideProvider(adhanPlayerFactoryProvider, [](Ref<DesktopAdhanHost::PlayerFactory>&) {
      return DesktopAdhanHost::PlayerFactory([] { return std::unique_ptr<AudioPlayer>(new FakeAudioPlayer()); });
    });
    shell = std::make_unique<DesktopShell>(c, &messenger);
  }
  // Waits until the change has gone through, which lets the tests compare the hot-key log on the
  // very next line without polling.
  void setShortcut(bool on) {
    QVERIFY(awaitResult(c.read(settingsControllerProvider)->mutate([on](const SettingsState& s) {
      return s.copyWith({.globalShortcut = on});
    })));
  }
  // Settings load in the background. Tests that depend on the shortcut setting wait here first, so
  // that start() sees the loaded value.
  void loadSettings() { QTRY_VERIFY(c.read(settingsControllerProvider)->isLoaded()); }
};

}  // namespace

class TestDesktopShell : public QObject {
  Q_OBJECT
 private slots:
  void theHotKeyFollowsTheSetting() {
    Shell s;
    s.loadSettings();
    // The shortcut is on by default, so it has to be switched off before start() to get an empty
    // log.
    s.setShortcut(false);
    s.shell->start();
    QCOMPARE(s.hotKeys->log, QStringList());  // off at start: not registered
    s.setShortcut(true);
    QCOMPARE(s.hotKeys->log, QStringList{"register Meta+Alt+A"});
    s.setShortcut(true);  // no change
    QCOMPARE(s.hotKeys->log, QStringList{"register Meta+Alt+A"});

    // A press runs "quick": the quick panel opens in the primary display's top-right corner.
    QVERIFY(s.hotKeys->pressed);
    // The frame fits a display 1920 wide with the same margin of 16 at the right as at the top:
    // 1544 + 360 + 16 = 1920. Showing comes last, so the panel appears already sized, placed and
    // kept on top.
    s.hotKeys->pressed();
    QCOMPARE(s.window->actions(), (QStringList{"setMinimumSize 300x140", "setFrame 1544.0,16.0,360.0,460.0",
                                               "setAlwaysOnTop", "showAndFocus"}));

    s.setShortcut(false);
    QCOMPARE(s.hotKeys->log, (QStringList{"register Meta+Alt+A", "unregister"}));
  }

  void aFailedRegistrationIsLoggedAndRetriedOnlyAfterOffAndOn() {
    Shell s;
    s.loadSettings();
    s.hotKeys->failWith = QStringLiteral("grabbed by another client");
    QTest::ignoreMessage(QtWarningMsg, "[hotkey] not registered: grabbed by another client");
    s.shell->start();  // on by default
    QTRY_COMPARE(s.hotKeys->log, QStringList{"register Meta+Alt+A"});
    s.hotKeys->failWith.clear();
    // The setting was on already, so this is no change and the failed key is not tried again,
    // although registering would now work.
    s.setShortcut(true);
    QCOMPARE(s.hotKeys->log.size(), 1);
    // Switching off is passed on as an unregister even though the registration had failed, which
    // is why the log shows one between the two attempts. A service must therefore accept an
    // unregister for a key it never got.
    s.setShortcut(false);
    s.setShortcut(true);
    QCOMPARE(s.hotKeys->log, (QStringList{"register Meta+Alt+A", "unregister", "register Meta+Alt+A"}));
  }

  void endingUnregistersTheHotKeyAndStopsTheTray() {
    Shell s;
    s.loadSettings();
    s.shell->start();
    QCOMPARE(s.hotKeys->log, QStringList{"register Meta+Alt+A"});
    QVERIFY(s.tray->log.contains("listen"));
    // Destroying the shell is the only step needed to let go of the key and the tray; there is no
    // separate stop call to remember.
    s.shell.reset();
    QCOMPARE(s.hotKeys->log, (QStringList{"register Meta+Alt+A", "unregister"}));
    QVERIFY(s.tray->log.contains("unlisten"));
  }

  // The in-app adhan runs from start to end (the planner's hand-off flag with it); the host's
  // "willSleep" withdraws the adhan notifications due soon, "didWake" asks for one re-plan, and
  // every call gets an empty success once handled.
  void theAdhanControllerAndTheHostsSleepCalls() {
    Shell s;
    // All four are scheduled for the same moment, so only their ids tell them apart. 1000 and 1098
    // are withdrawn by "willSleep", while 999, just below them, and 3005 must stay.
    for (int id : {999, 1000, 1098, 3005})
      s.notifications->scheduled.insert(id, {NotificationRequest{.id = id}, QDateTime::currentDateTime()});
    QCOMPARE(s.c.read(adhanEngineRunningProvider), false);
    s.shell->start();
    QCOMPARE(s.c.read(adhanEngineRunningProvider), true);
    QVERIFY(s.c.read(desktopAdhanControllerProvider)->isRunning());

    // Plays the host's side: a second channel with the same name on the shell's messenger, sending
    // in the direction of the application.
    tavrel::host_api::MethodChannel host(&s.messenger, QStringLiteral("app.tavrel/desktop"),
                                         tavrel::host_api::MethodChannel::Direction::toApplication);
    // Returns once the reply is in, so the effects of one call can be checked before the next is
    // sent. The argument is arbitrary, as the outcome must not depend on it.
    auto call = [&](const QString& method) {
      std::optional<tavrel::host_api::MethodReply> answer;
      host.invokeMethod(method, tavrel::host_api::Value(QStringLiteral("anything")),
                        [&answer](const tavrel::host_api::MethodReply& r) { answer = r; });
      QTRY_VERIFY(answer.has_value());
      QCOMPARE(answer->kind, tavrel::host_api::MethodReply::Kind::Success);
    };
    call("willSleep");
    QCOMPARE(QList<int>(s.notifications->scheduled.keys()), (QList<int>{999, 3005}));
    QCOMPARE(s.replans, 0);
    call("didWake");
    QCOMPARE(s.replans, 1);
    // Neither call has an effect that this test can see, and even an empty method name is answered
    // with success, so the host never waits for a reply.
    call("pauseMedia");
    call("");
    QCOMPARE(s.replans, 1);

    s.shell.reset();
    QCOMPARE(s.c.read(adhanEngineRunningProvider), false);
  }

  // Back twice at the root of Home: with a tray the window hides as by its close button and the
  // program goes on with its in-app adhans; without one the adhans are handed back to the
  // system's notifications, then the program ends.
  void leavingHidesToTheTrayOrEndsAfterHandingBack() {
    for (const bool withTray : {true, false}) {
      Shell s;
      s.tray->available = withTray;
      s.loadSettings();
      if (!withTray) QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[tray\\] no tray on this desktop: "));
      // Has to come before start(): it brings up the window. The log is cleared after both, so
      // what follows comes from leave() alone.
      awaitResult(initDesktop(s.c, {}));
      s.shell->start();
      QVERIFY(s.window->visible);
      s.window->log.clear();
      QVERIFY(DesktopExitListener::current());
      DesktopExitListener::current()->leave();
      if (withTray) {
        QCOMPARE(s.window->actions(), QStringList{"hide"});
        // That something does not happen cannot be polled for. The event loop gets 50 ms in which
        // a late quit would show up.
        QTest::qWait(50);
        QVERIFY(!s.window->actions().contains("quit"));
        QCOMPARE(s.replans, 0);
        QCOMPARE(s.c.read(adhanEngineRunningProvider), true);
      } else {
        QTRY_VERIFY(s.window->actions().contains("quit"));
        QVERIFY(!s.window->actions().contains("hide"));
        QCOMPARE(s.replans, 1);
        QCOMPARE(s.c.read(adhanEngineRunningProvider), false);
      }
    }
  }

  // The tray's Quit, the session's end and signals all end through requestExit: the adhans go
  // back to the system first, also while closing the window only hides it.
  void everyEndHandsTheAdhansBack() {
    Shell s;
    s.loadSettings();
    awaitResult(initDesktop(s.c, {}));
    s.shell->start();
    // Confirms the precondition: closing is intercepted here, so the quit below can only come from
    // requestExit() and not from an ordinary close.
    QVERIFY(s.window->preventClose);
    DesktopExitListener::current()->requestExit();
    QTRY_VERIFY(s.window->actions().contains("quit"));
    QCOMPARE(s.replans, 1);
    QCOMPARE(s.c.read(adhanEngineRunningProvider), false);
  }

  // A notification clicked while the window waits hidden in the tray: the window is shown, raised
  // and focused before the tap is routed.
  void aClickedNotificationShowsTheWindowBeforeRouting() {
    Shell s;
    s.shell->start();
    const auto taps = s.c.read(notificationTapSourceProvider);
    QStringList routed;
    // Takes the place of the router and notes the window's state at the moment of the signal.
    // Looking after deliver() would find the window shown in either order and prove nothing.
    QObject::connect(taps.get(), &NotificationTapSource::tapped, [&](const QString& payload) {
      routed << payload + (s.window->visible ? " (shown)" : " (hidden)");
    });
    // Follows start(), so the shell has already set up its part, and precedes deliver(), so the
    // tap goes straight to the slots.
    taps->listen();
    s.window->visible = false;
    s.window->log.clear();
    taps->deliver("/shalat");
    QCOMPARE(routed, QStringList{"/shalat (shown)"});
    QCOMPARE(s.window->actions(), QStringList{"showAndFocus"});
  }
};

QTEST_MAIN(TestDesktopShell)
#include "tst_desktop_shell.moc"
