/*
 * Tests how the desktop window starts, remembers its frame and answers a close. The first slots
 * check the pure steps: reading and writing the frame text, taking a work area from a display and
 * fitting a saved frame to the areas that exist. The others run initDesktop on a Boot, whose
 * container hands out a fake window and tray, and then read the fake's log, the preferences and
 * the recorded notices. A test sets preferences, screens and failures before initDesktop, because
 * the boot reads them, and plays the user's moves and closes after it.
 */
#include "app/core/device/device_channel.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/desktop/desktop_window.h"
#include "app/platform/tray_manager_backend.h"
#include "host_api/method_channel.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_tray_backend.h"
#include "tests/support/fake_window_gateway.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace tavrel::host_api;

namespace {

// Tells a null text from an empty one: null means nothing was saved and skips decode, while any
// other text, even a malformed one, goes through decode.
std::optional<WindowFrame> frameOf(const QString& text) {
  return text.isNull() ? std::nullopt : WindowFrame::decode(text);
}

// A host whose device channel answers "launchedAtLogin" and counts the questions.
struct LoginHost {
  Messenger messenger;
  // The channel keeps a pointer to the messenger, so the messenger is declared first and destroyed
  // last.
  MethodChannel channel{&messenger, QStringLiteral("app.tavrel/device")};
  bool atLogin = false;
  int asked = 0;
  LoginHost() {
    // The handler captures this and reads atLogin at the time of the call, so a test may set it
    // after construction but before initDesktop.
    channel.setMethodCallHandler([this](const codec::MethodCall&, std::unique_ptr<MethodResult> r) {
      ++asked;
      r->success(atLogin);
    });
    DeviceChannel::setMessenger(&messenger);
  }
  // The messenger is registered globally and dies with this object; clearing it here, before the
  // members go, keeps later tests from reaching a dangling pointer.
  ~LoginHost() { DeviceChannel::setMessenger(nullptr); }
};

// A process's cells for the boot: preferences in a folder of the test, the fake window and tray,
// notices recorded.
struct Boot {
  // Declared first so that the folder is removed last, after the container whose preferences live
  // in it.
  QTemporaryDir dir;
  StateContainer c;
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  std::shared_ptr<FakeTrayBackend> tray = std::make_shared<FakeTrayBackend>();
  QStringList notices;
  Boot() {
    test_app::useFolders(c, dir.path());
    // The lambda holds a copy of the shared pointer, so the code under test and the test's own
    // window member act on the same fake. The tray works the same way.
    c.overrideProvider(windowGatewayProvider, [w = window](Ref<std::shared_ptr<WindowGateway>>&) {
      return std::shared_ptr<WindowGateway>(w);
    });
    c.overrideProvider(trayManagerBackendProvider, [t = tray](Ref<std::shared_ptr<TrayManagerBackend>>&) {
      return std::shared_ptr<TrayManagerBackend>(t);
    });
    c.overrideProvider(desktopNoticeProvider, [this](Ref<DesktopNoticeFn>&) {
      return DesktopNoticeFn([this](const QString& title, const QString& body) { notices << title + " | " + body; });
    });
  }
  PrefsStore& prefs() { return *c.read(sharedPrefsProvider); }
};

}  // namespace

class TestDesktopWindow : public QObject {
  Q_OBJECT
 private slots:
  void decodeNeedsFourFiniteNumbers_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("decodes");
    QTest::newRow("four") << "-1520.0,80.0,1200.0,800.0" << true;
    QTest::newRow("integers") << "10,20,800,600" << true;
    QTest::newRow("three") << "10,20,800" << false;
    QTest::newRow("five") << "1,2,3,4,5" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "a,b,c,d" << false;
    QTest::newRow("NaN") << "0,0,NaN,600" << false;
    QTest::newRow("Infinity") << "0,0,Infinity,600" << false;
    // The text is well formed, but the value overflows to infinity, so it has to be refused like
    // the literal Infinity.
    QTest::newRow("beyond a double") << "1e999,0,10,10" << false;
    // Splitting gives the right count of four pieces; the empty second one must fail rather than
    // read as 0.
    QTest::newRow("empty piece") << "1,,3,4" << false;
  }
  void decodeNeedsFourFiniteNumbers() {
    QFETCH(QString, text);
    QFETCH(bool, decodes);
    QCOMPARE(WindowFrame::decode(text).has_value(), decodes);
    QVERIFY(!WindowFrame::decode(std::nullopt));
  }

  void textForms() {
    // Whole numbers are saved with one decimal, as in 80.0, while the debug text leaves it out.
    // Saved texts depend on the first form.
    const WindowFrame f{-1520, 80, 1200, 800};
    QCOMPARE(f.encode(), QStringLiteral("-1520.0,80.0,1200.0,800.0"));
    QCOMPARE(WindowFrame::decode(f.encode()), std::optional<WindowFrame>(f));
    QCOMPARE(f.debugText(), QStringLiteral("WindowFrame(-1520, 80, 1200, 800)"));
    QCOMPARE(f.rect(), QRectF(-1520, 80, 1200, 800));
  }

  // Saved frame on the reported work areas → the frame applied. A null text is no saved frame.
  void restoreOnTheDisplaysThatExist_data() {
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QList<QRectF>>("areas");
    QTest::addColumn<QString>("expected");
    const QRectF left(-1920, 0, 1920, 1080), main(0, 0, 1920, 1080), right(1920, 0, 1920, 1080);
    QTest::newRow("left display, exact") << "-1520.0,80.0,1200.0,800.0" << QList<QRectF>{left, main}
                                         << "-1520.0,80.0,1200.0,800.0";
    // The centre, x = -920, lies on no remaining area, so the frame moves to main: x is raised
    // from -1520 to 0, and y and the size stay.
    QTest::newRow("left display gone") << "-1520.0,80.0,1200.0,800.0" << QList<QRectF>{main} << "0.0,80.0,1200.0,800.0";
    QTest::newRow("exact on one area") << "10.0,20.0,800.0,600.0" << QList<QRectF>{QRectF(0, 0, 1920, 1040)}
                                       << "10.0,20.0,800.0,600.0";
    // Default size 1200 x 800, centred: (1920 - 1200) / 2 = 360 and (1080 - 800) / 2 = 140.
    QTest::newRow("none: centred default") << QString() << QList<QRectF>{main} << "360.0,140.0,1200.0,800.0";
    QTest::newRow("undecodable: centred default") << "1,2,3,4,5" << QList<QRectF>{main} << "360.0,140.0,1200.0,800.0";
    QTest::newRow("narrow below the minimum") << "0,0,300,700" << QList<QRectF>{main} << "0.0,0.0,420.0,700.0";
    // The minimum width of 420 wins over the 400 wide area. The right edge is then kept inside,
    // which gives x = 400 - 420 = -20, so the limit on the right beats the one on the left.
    QTest::newRow("width 100 on a 400 area")
        << "0,0,100,700" << QList<QRectF>{QRectF(0, 0, 400, 900)} << "-20.0,0.0,420.0,700.0";
    // Negative sizes are raised to the minimum, 420 x 600.
    QTest::newRow("negative size") << "50,50,-800,-600" << QList<QRectF>{main} << "50.0,50.0,420.0,600.0";
    QTest::newRow("wider than the area") << "300,0,5000,800" << QList<QRectF>{main} << "0.0,0.0,1920.0,800.0";
    QTest::newRow("huge") << "0,0,1e300,1e300" << QList<QRectF>{main} << "0.0,0.0,1920.0,1080.0";
    QTest::newRow("far left") << "-3000,10,800,600" << QList<QRectF>{main} << "0.0,10.0,800.0,600.0";
    // 1500 + 800 = 2300 passes the edge at 1920, so x becomes 1920 - 800 = 1120.
    QTest::newRow("past the right edge") << "1500,10,800,600" << QList<QRectF>{main} << "1120.0,10.0,800.0,600.0";
    // The centre is 1520 + 400 = 1920, on the border of both areas. An area's right edge does not
    // count as its own, so the right display is chosen and x is raised to its left edge.
    QTest::newRow("centre on the edge belongs right")
        << "1520,0,800,600" << QList<QRectF>{main, right} << "1920.0,0.0,800.0,600.0";
  }
  void restoreOnTheDisplaysThatExist() {
    QFETCH(QString, saved);
    QFETCH(QList<QRectF>, areas);
    QFETCH(QString, expected);
    const auto frame = frameOf(saved);
    QCOMPARE(restoreFrame(frame, screenFor(frame, areas)).encode(), expected);
  }

  void workAreasFallBackToTheFullSize() {
    // A panel 24 high at the top leaves 1080 - 24 = 1056. Without a visible position and size, the
    // whole display counts, from the origin.
    QCOMPARE(workAreaOf({QSizeF(1920, 1080), QPointF(0, 24), QSizeF(1920, 1056)}), QRectF(0, 24, 1920, 1056));
    QCOMPARE(workAreaOf({QSizeF(1920, 1080), std::nullopt, std::nullopt}), QRectF(0, 0, 1920, 1080));
  }

  void bootRestoresShowsAndSavesExactlyThatText() {
    Boot b;
    b.prefs().setString("d.window", "-1520.0,80.0,1200.0,800.0");
    b.window->screens = {{QSizeF(1920, 1080), QPointF(-1920, 0), QSizeF(1920, 1080)},
                         {QSizeF(1920, 1080), QPointF(0, 0), QSizeF(1920, 1080)}};
    awaitResult(initDesktop(b.c, {}));
    QCOMPARE(b.window->actions(), (QStringList{"prepare 420x600 Tavrel", "setFrame -1520.0,80.0,1200.0,800.0",
                                               "setCloseHides true", "showAndFocus"}));
    // With the old text removed, the text that appears below can only come from a new save. It
    // must equal the restored one, so restoring and saving cause no drift.
    b.prefs().remove("d.window");
    emit b.window->moved();
    QTRY_COMPARE(b.prefs().getString("d.window"), std::optional<QString>("-1520.0,80.0,1200.0,800.0"));
  }

  void hiddenStartDoesNotAskTheHostNorShow() {
    LoginHost host;
    Boot b;
    // The flag decides alone: the host, which would answer false here, is not asked.
    awaitResult(initDesktop(b.c, {"--hidden"}));
    QCOMPARE(host.asked, 0);
    QVERIFY(!b.window->visible);
    QVERIFY(b.window->preventClose);
  }

  void aStartByTheLoginItemStaysHidden() {
    LoginHost host;
    host.atLogin = true;
    Boot b;
    awaitResult(initDesktop(b.c, {}));
    QCOMPARE(host.asked, 1);
    QVERIFY(!b.window->visible);
    QVERIFY(!b.window->log.contains("showAndFocus"));
  }

  void movesInQuickSuccessionSaveOnce() {
    Boot b;
    awaitResult(initDesktop(b.c, {}));
    b.window->log.clear();
    for (int x : {100, 200, 300}) {
      // The moves come 100 ms apart, which has to stay below the save delay; otherwise a save
      // would run between them and the frame would be read more than once.
      b.window->userMoves({double(x), 80, 1200, 800});
      QTest::qWait(100);
    }
    QTRY_VERIFY(b.prefs().getString("d.window").has_value());
    QCOMPARE(b.window->log.count("frame"), 1);
    QCOMPARE(b.prefs().getString("d.window"), std::optional<QString>("300.0,80.0,1200.0,800.0"));
  }

  void fullScreenOrOnTopFramesAreNotSaved() {
    Boot b;
    awaitResult(initDesktop(b.c, {}));
    b.prefs().remove("d.window");
    b.window->fullScreen = true;
    b.window->userMoves({0, 0, 1920, 1080});
    QTest::qWait(kFrameSaveDelayMs + 200);
    // The flag stays up until the delay has passed, so the test holds whether the state is looked
    // at on the signal or at the save.
    b.window->fullScreen = false;
    b.window->onTop = true;
    emit b.window->resized();
    QTest::qWait(kFrameSaveDelayMs + 200);
    QVERIFY(!b.prefs().getString("d.window"));
    // The frame is not even read in these states, let alone stored.
    QCOMPARE(b.window->log.count("frame"), 0);
  }

  void firstCloseHidesWithTheNoticeOncePerProfile() {
    Boot b;
    awaitResult(initDesktop(b.c, {}));
    b.window->userCloses();
    QVERIFY(!b.window->visible);
    QCOMPARE(b.notices, (QStringList{"Tavrel is still running | It waits in the system tray so the adhan can remind "
                                     "you. To quit, right-click the tray icon."}));
    QCOMPARE(b.prefs().getBool("d.closeHintShown"), std::optional<bool>(true));
    // The window is brought back so that the second close has something to hide; it must hide
    // again, this time silently.
    b.window->showAndFocus();
    b.window->userCloses();
    QVERIFY(!b.window->visible);
    QCOMPARE(b.notices.size(), 1);

    // A later start of the same profile: no notice.
    DesktopWindow again(
        b.c.read(sharedPrefsProvider), b.window, [&b] { b.notices << "again"; }, [] { return true; });
    again.init(false);
    // The second DesktopWindow shares the preferences and the gateway. Had it not found the stored
    // flag, "again" would be the second entry in notices.
    b.window->userCloses();
    QCOMPARE(b.notices.size(), 1);
  }

  void aWrongTypedPreferenceReadsAsAbsent() {
    Boot b;
    // Both keys hold a value of another type than the one they are read as. The frame falls back
    // to the centred default, and the text "true" does not count as the notice having been shown.
    b.prefs().setInt("d.window", 5);
    b.prefs().setString("d.closeHintShown", "true");
    awaitResult(initDesktop(b.c, {}));
    QVERIFY(b.window->log.contains("setFrame 360.0,120.0,1200.0,800.0"));  // centred on 1920 x 1040
    b.window->userCloses();
    QCOMPARE(b.notices.size(), 1);
  }

  void closingForGoodIsLeftAlone() {
    Boot b;
    awaitResult(initDesktop(b.c, {}));
    // Once closing is no longer prevented, a close must pass without a hide, a minimize or a
    // notice, or the program could not end.
    b.window->preventClose = false;
    b.window->log.clear();
    b.window->userCloses();
    QCOMPARE(b.window->actions(), QStringList());
    QVERIFY(b.notices.isEmpty());
  }

  void withoutATrayTheWindowIsNeverHidden() {
    Boot b;
    b.tray->available = false;
    // Has to be set before the boot that logs the warning; the test also fails if the warning
    // never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[tray\\] no tray on this desktop: "));
    awaitResult(initDesktop(b.c, {"--hidden"}));
    QVERIFY(b.window->visible && b.window->minimized);
    // The boot has already minimized the window, so it is shown first to make the next check speak
    // for the close itself.
    b.window->showAndFocus();
    b.window->userCloses();
    QVERIFY(b.window->visible && b.window->minimized);
    QVERIFY(!b.window->log.contains("hide"));
    QVERIFY(b.notices.isEmpty());
  }

  void aTrayThatAppearsLaterIsUsedFromThen() {
    Boot b;
    b.tray->available = false;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[tray\\] no tray on this desktop: "));
    awaitResult(initDesktop(b.c, {}));
    b.window->userCloses();
    QVERIFY(b.window->visible && b.window->minimized);
    // The tray is looked at again on a later close, not remembered from the boot. The earlier
    // minimizing close did not use up the notice, so the first real hide still shows it.
    b.tray->available = true;  // the panel came up after the program
    b.window->showAndFocus();
    b.window->userCloses();
    QVERIFY(!b.window->visible);
    QCOMPARE(b.notices.size(), 1);
  }

  void aFailingWindowControlStillShowsTheWindow_data() {
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QString>("frame");
    // Without displays there is no area to centre on, so the default size goes to 0,0. When only
    // the preparation fails, the displays are still known and the frame is centred.
    QTest::newRow("display enumeration") << "displays"
                                         << "setFrame 0.0,0.0,1200.0,800.0";
    QTest::newRow("window preparation") << "prepare"
                                        << "setFrame 360.0,120.0,1200.0,800.0";
  }
  void aFailingWindowControlStillShowsTheWindow() {
    QFETCH(QString, failing);
    QFETCH(QString, frame);
    Boot b;
    b.window->failing = {failing};
    QTest::ignoreMessage(QtWarningMsg, qPrintable("[desktop] window boot failed: window control failed: " + failing));
    // A failed boot overrides --hidden: the window is shown, and setCloseHides false lets a close
    // really close it, so the user is not left with a program out of reach.
    awaitResult(initDesktop(b.c, {"--hidden"}));
    QVERIFY(b.window->visible);
    QCOMPARE(b.window->actions().mid(b.window->actions().indexOf(frame)),
             (QStringList{frame, "setCloseHides false", "showAndFocus"}));
  }
};

QTEST_MAIN(TestDesktopWindow)
#include "tst_desktop_window.moc"
