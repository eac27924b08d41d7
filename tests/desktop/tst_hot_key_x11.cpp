// The system hot key in an X11 session: the host's plug-in with its X11 backend, the
// application's service and the registrar, on an Xvfb of the test's own; keys are typed with the
// XTEST extension from a second client.

#include "app/platform/global_hotkey.h"
#include "plugins/hot_key_plugin.h"
#include "plugins/x11_hot_keys.h"
#include "tests/support/await_future.h"
#include "tests/support/xvfb_server.h"

#include <QtTest>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <cstdlib>

namespace {

constexpr uint32_t kSuperL = 0xffeb, kAltL = 0xffe9, kNumLock = 0xff7f, kCapsLock = 0xffe5, kA = 0x61;

// A second X client: types keys through XTEST and can hold a grab of its own.
class XClient {
 public:
  explicit XClient(const QString& display) {
    _c = xcb_connect(display.toLatin1().constData(), nullptr);
    if (ok()) _root = xcb_setup_roots_iterator(xcb_get_setup(_c)).data->root;
  }
  ~XClient() { xcb_disconnect(_c); }
  bool ok() const { return !xcb_connection_has_error(_c); }

  uint8_t keycode(uint32_t keysym) {
    const xcb_setup_t* setup = xcb_get_setup(_c);
    const int count = setup->max_keycode - setup->min_keycode + 1;
    auto* reply =
        xcb_get_keyboard_mapping_reply(_c, xcb_get_keyboard_mapping(_c, setup->min_keycode, uint8_t(count)), nullptr);
    uint8_t found = 0;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(reply);
    for (int i = 0; i < count * reply->keysyms_per_keycode && !found; ++i) {
      if (syms[i] == keysym) found = uint8_t(setup->min_keycode + i / reply->keysyms_per_keycode);
    }
    std::free(reply);
    return found;
  }
  // Presses the keys in order and releases them in reverse.
  void type(std::initializer_list<uint32_t> keysyms) {
    QList<uint8_t> codes;
    for (uint32_t k : keysyms) codes << keycode(k);
    for (uint8_t code : codes) xcb_test_fake_input(_c, XCB_KEY_PRESS, code, XCB_CURRENT_TIME, _root, 0, 0, 0);
    for (auto it = codes.rbegin(); it != codes.rend(); ++it)
      xcb_test_fake_input(_c, XCB_KEY_RELEASE, *it, XCB_CURRENT_TIME, _root, 0, 0, 0);
    sync();
  }
  void press(uint32_t keysym) {
    xcb_test_fake_input(_c, XCB_KEY_PRESS, keycode(keysym), XCB_CURRENT_TIME, _root, 0, 0, 0);
    sync();
  }
  void release(uint32_t keysym) {
    xcb_test_fake_input(_c, XCB_KEY_RELEASE, keycode(keysym), XCB_CURRENT_TIME, _root, 0, 0, 0);
    sync();
  }
  bool grab(uint32_t keysym, uint16_t modifiers) {
    auto* error = xcb_request_check(
        _c, xcb_grab_key_checked(_c, 1, _root, modifiers, keycode(keysym), XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    std::free(error);
    return !error;
  }
  // Lets go of a grab; answered by the server before this returns.
  void ungrab(uint32_t keysym, uint16_t modifiers) {
    xcb_ungrab_key(_c, keycode(keysym), _root, modifiers);
    sync();
  }

 private:
  void sync() { std::free(xcb_get_input_focus_reply(_c, xcb_get_input_focus(_c), nullptr)); }
  xcb_connection_t* _c = nullptr;
  xcb_window_t _root = 0;
};

struct Rig {
  tavrel::plugins::HotKeyPlugin plugin;
  std::shared_ptr<HostHotKeyService> service;
  GlobalHotkey hotKey;
  int presses = 0;

  explicit Rig(const QString& display)
      : plugin(nullptr,
               [display](QObject*, tavrel::plugins::BackendChoice chosen) {
                 chosen(std::make_unique<tavrel::plugins::X11HotKeys>(display.toLatin1()));
               }),
        service(std::make_shared<HostHotKeyService>(&plugin, [] { return QString(); })),
        hotKey(SystemHotkeyRegistrar(quickPanelHotKey(), service)) {}

  void sync(bool on) {
    QVERIFY(awaitFuture(hotKey.sync(on, [this] { ++presses; })));
  }
  // Waits long enough for a press that should not come.
  void settle() { QTest::qWait(150); }
};

}  // namespace

class TestHotKeyX11 : public QObject {
  Q_OBJECT
  std::unique_ptr<XvfbServer> _x;

 private slots:
  void init() {
    _x = std::make_unique<XvfbServer>();
    QVERIFY2(_x->isRunning(), qPrintable(_x->error()));
  }
  void cleanup() { _x.reset(); }

  // Super+Alt+A runs the handler once per press, also with NumLock or CapsLock on, and also when
  // the key is held (its repeats); Super+A and Alt+A do nothing; off, nothing more.
  void superAltARunsTheHandlerOncePerPress() {
    XClient keys(_x->display());
    QVERIFY(keys.ok());
    Rig rig(_x->display());
    rig.sync(true);
    QVERIFY(qobject_cast<tavrel::plugins::X11HotKeys*>(rig.plugin.backend()));

    keys.type({kSuperL, kAltL, kA});
    QTRY_COMPARE(rig.presses, 1);
    keys.type({kSuperL, kA});
    keys.type({kAltL, kA});
    rig.settle();
    QCOMPARE(rig.presses, 1);

    // Held long enough for the server's auto-repeat: still one press.
    keys.press(kSuperL);
    keys.press(kAltL);
    keys.press(kA);
    QTest::qWait(1200);
    keys.release(kA);
    keys.release(kAltL);
    keys.release(kSuperL);
    QTRY_COMPARE(rig.presses, 2);
    rig.settle();
    QCOMPARE(rig.presses, 2);

    for (uint32_t lock : {kNumLock, kCapsLock}) {
      keys.type({lock});  // on
      keys.type({kSuperL, kAltL, kA});
      keys.type({lock});  // off
    }
    QTRY_COMPARE(rig.presses, 4);

    rig.sync(false);
    keys.type({kSuperL, kAltL, kA});
    rig.settle();
    QCOMPARE(rig.presses, 4);
  }

  // Without a portal (no session bus), an X11 session gets the X11 backend on $DISPLAY.
  void withoutPortalAnX11SessionGrabs() {
    qputenv("DISPLAY", _x->display().toLatin1());
    std::unique_ptr<tavrel::plugins::HotKeyBackend> chosen;
    bool answered = false;
    QObject context;
    tavrel::plugins::chooseHotKeyBackendOn(QDBusConnection(QStringLiteral("no bus")), true, &context,
                                           [&](std::unique_ptr<tavrel::plugins::HotKeyBackend> b) {
                                             chosen = std::move(b);
                                             answered = true;
                                           });
    QTRY_VERIFY(answered);
    QVERIFY(qobject_cast<tavrel::plugins::X11HotKeys*>(chosen.get()));
  }

  // Another program holds Super+Alt+A: the registration fails and says so; after it let go, off
  // and on registers.
  void aRivalGrabIsReportedAsNotRegistered() {
    Rig rig(_x->display());
    {
      XClient rival(_x->display());
      QVERIFY(rival.grab(kA, XCB_MOD_MASK_4 | XCB_MOD_MASK_1));
      QTest::ignoreMessage(QtWarningMsg, "[hotkey] not registered: the key is grabbed by another program");
      rig.sync(true);
      rival.ungrab(kA, XCB_MOD_MASK_4 | XCB_MOD_MASK_1);
    }
    rig.sync(false);
    rig.sync(true);
    XClient keys(_x->display());
    keys.type({kSuperL, kAltL, kA});
    QTRY_COMPARE(rig.presses, 1);
  }
};

QTEST_GUILESS_MAIN(TestHotKeyX11)
#include "tst_hot_key_x11.moc"
