/*
 * Tests the desktop notification service against a fake notification server on a private D-Bus
 * session bus. A request is either shown at once or kept as a pending record until its moment. The
 * id that the server answers with links later closes and taps back to the request. Fixture builds
 * the bus, the server and the service in that order and gives the service a clock that tests can
 * move. Where a test must show that nothing happens, it lets the event loop run for a while first.
 */
#include "app/core/notify/freedesktop_notification_service.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_server.h"
#include "tests/support/private_session_bus.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QtTest>

#include <memory>

namespace {

NotificationInitSettings identity() {
  return {QStringLiteral("Tavrel"), QStringLiteral("App.Tavrel.Desktop"), QString(), QStringLiteral("/opt/t/icon.png"),
          QStringLiteral("app.tavrel.Tavrel")};
}

NotificationRequest request(int id, const QString& body = QStringLiteral("Body"),
                            std::optional<QString> payload = QStringLiteral("/shalat")) {
  NotificationDetails details;
  details.channelId = QStringLiteral("app.tavrel.mobile.adhan.v2");
  details.urgency = 2;
  details.soundName = QStringLiteral("alarm-clock-elapsed");
  return NotificationRequest{id, QStringLiteral("Title %1").arg(id), body, details, std::move(payload)};
}

// A bus with the fake server and the service under test; the service's clock is the real one
// moved by `shiftSecs`.
struct Fixture {
  // Members are destroyed in reverse order, so service and server go before the bus they are
  // connected to.
  PrivateSessionBus bus;
  std::unique_ptr<FakeNotificationServer> server;
  std::unique_ptr<FreedesktopNotificationService> service;
  QList<NotificationTapEvent> taps;
  qint64 shiftSecs = 0;

  bool start(bool withServer = true) {
    if (!bus.isRunning()) return false;
    if (withServer) server = std::make_unique<FakeNotificationServer>(bus.connect(QStringLiteral("server")));
    // The clock reads shiftSecs at each call, so a test can move time after start. The lambdas
    // hold this, so a Fixture must stay where it was built.
    service = std::make_unique<FreedesktopNotificationService>(
        bus.connect(QStringLiteral("app")), [this] { return QDateTime::currentDateTime().addSecs(shiftSecs); });
    service->setCallTimeout(2000);
    awaitResult(service->initialise(identity(), [this](const NotificationTapEvent& tap) { taps << tap; }));
    return !withServer || server->isRegistered();
  }
  // Due times have to come from this clock, since the service compares them with its own shifted
  // one.
  QDateTime now() const { return QDateTime::currentDateTime().addSecs(shiftSecs); }
};

// Collects the program's log lines while it lives (instead of printing them).
class LogCapture {
 public:
  // A Qt message handler is a plain function without an object, so the lines live in a static
  // list. They outlast the capture, and a test has to clear them before it counts.
  LogCapture() { _previous = qInstallMessageHandler(&LogCapture::handle); }
  ~LogCapture() { qInstallMessageHandler(_previous); }
  static QStringList& lines() {
    static QStringList all;
    return all;
  }
  int count(const QString& start) const {
    int n = 0;
    for (const QString& line : lines()) n += line.startsWith(start) ? 1 : 0;
    return n;
  }

 private:
  static void handle(QtMsgType, const QMessageLogContext&, const QString& message) { lines() << message; }
  QtMessageHandler _previous = nullptr;
};

void settle(int ms = 100) { test_app::settle(ms); }

}  // namespace

class TestFreedesktopNotifications : public QObject {
  Q_OBJECT
 private slots:
  void recordFiresOnTimeWithItsTextsAndHints_data() {
    QTest::addColumn<bool>("markup");
    QTest::addColumn<QString>("shownBody");
    // A server that reads markup gets angle brackets and ampersands escaped, so the text shows
    // literally. A plain server would show the escapes themselves and gets the text as it is.
    QTest::newRow("plain server") << false << QStringLiteral("<b>Fajr</b> & more");
    QTest::newRow("markup server") << true << QStringLiteral("&lt;b&gt;Fajr&lt;/b&gt; &amp; more");
  }
  void recordFiresOnTimeWithItsTextsAndHints() {
    QFETCH(bool, markup);
    QFETCH(QString, shownBody);
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    f.server->bodyMarkup = markup;

    // 1.5 seconds leave room to look at the pending list and to see that nothing is sent early.
    const QDateTime due = f.now().addMSecs(1500);
    awaitResult(f.service->scheduleAt(request(1010, QStringLiteral("<b>Fajr</b> & more")), due));
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{1010});
    settle(100);
    QVERIFY(f.server->notifies.isEmpty());  // not before its moment

    QTRY_COMPARE_WITH_TIMEOUT(f.server->notifies.size(), 1, 5000);
    QVERIFY(f.now() >= due);
    const auto& n = f.server->notifies.first();
    QCOMPARE(n.appName, QStringLiteral("Tavrel"));
    // 0 asks the server for a new notification instead of replacing one.
    QCOMPARE(n.replacesId, 0u);
    QCOMPARE(n.icon, QStringLiteral("file:///opt/t/icon.png"));
    QCOMPARE(n.summary, QStringLiteral("Title 1010"));  // the summary is never markup
    QCOMPARE(n.body, shownBody);
    // Actions are pairs of key and label. The key "default" is the click on the notification
    // itself, so its label can stay empty.
    QCOMPARE(n.actions, (QStringList{QStringLiteral("default"), QString()}));
    QCOMPARE(n.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("app.tavrel.Tavrel"));
    QCOMPARE(n.hints.value(QStringLiteral("urgency")).toInt(), 2);
    QCOMPARE(n.hints.value(QStringLiteral("sound-name")).toString(), QStringLiteral("alarm-clock-elapsed"));
    QVERIFY(!n.hints.contains(QStringLiteral("suppress-sound")));
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{});  // shown: no longer pending
  }

  void mutedNoticeSuppressesTheSound() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    NotificationRequest muted = request(998);
    muted.details.soundName.reset();
    muted.details.suppressSound = true;
    muted.details.urgency = 1;
    awaitResult(f.service->show(muted));
    // The future of show finishes only after the server has the notice, so no waiting is needed
    // here.
    QCOMPARE(f.server->notifies.size(), 1);
    QCOMPARE(f.server->notifies[0].hints.value(QStringLiteral("suppress-sound")).toBool(), true);
    QVERIFY(!f.server->notifies[0].hints.contains(QStringLiteral("sound-name")));
  }

  void pastMomentsAndAnUninitialisedServiceAreRefused() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    QVERIFY(awaitError(f.service->scheduleAt(request(1), f.now().addSecs(-1))).contains(u"past"));
    QVERIFY(!awaitError(f.service->scheduleAt(request(2), QDateTime())).isEmpty());
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{});

    FreedesktopNotificationService idle(f.bus.connect(QStringLiteral("idle")));
    QVERIFY(awaitError(idle.scheduleAt(request(1), f.now().addSecs(60))).contains(u"not initialised"));
    QVERIFY(awaitError(idle.show(request(1))).contains(u"not initialised"));
    QVERIFY(awaitError(idle.pendingIds()).contains(u"not initialised"));
  }

  void cancelDropsPendingAndClosesShown() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    awaitResult(f.service->scheduleAt(request(1), f.now().addSecs(3600)));
    awaitResult(f.service->scheduleAt(request(2), f.now().addSecs(7200)));
    awaitResult(f.service->show(request(998)));
    // The server picks its own id, and closing needs that one, not the 998 of the request.
    const uint shownId = f.server->notifies.last().answeredId;

    awaitResult(f.service->cancel(1));
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{2});
    QVERIFY(f.server->closed.isEmpty());  // it was never shown
    awaitResult(f.service->cancel(998));
    QCOMPARE(f.server->closed, QList<uint>{shownId});
    awaitResult(f.service->cancel(4242));  // unknown: no error, no call
    QCOMPARE(f.server->closed.size(), 1);
  }

  void aSecondNoticeReplacesTheFirst() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    awaitResult(f.service->show(request(998)));
    awaitResult(f.service->show(request(998)));
    awaitResult(f.service->show(request(999)));
    QCOMPARE(f.server->notifies.size(), 3);
    // The service remembers which id the server gave for 998 and passes it on, so the second
    // notice updates the first.
    QCOMPARE(f.server->notifies[1].replacesId, f.server->notifies[0].answeredId);
    QCOMPARE(f.server->notifies[2].replacesId, 0u);  // another id is its own notification
  }

  void defaultActionTapsOnlyFromTheServerAndForOurIds() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    awaitResult(f.service->show(request(998, QStringLiteral("b"), QStringLiteral("/shalat?log=asr&day=2026-03-01"))));
    awaitResult(f.service->show(request(999, QStringLiteral("b"), std::nullopt)));
    const uint first = f.server->notifies[0].answeredId, second = f.server->notifies[1].answeredId;

    // Another connection on the bus sends the very same signal: not ours to believe.
    QDBusConnection intruder = f.bus.connect(QStringLiteral("intruder"));
    // Same path, interface, name and id as a real one; only the sender differs, so the service has
    // to check who sent it.
    QDBusMessage fake =
        QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/Notifications"),
                                   QStringLiteral("org.freedesktop.Notifications"), QStringLiteral("ActionInvoked"));
    fake << first << QStringLiteral("default");
    QVERIFY(intruder.send(fake));
    f.server->invokeAction(first + 100, QStringLiteral("default"));  // not one we showed
    f.server->invokeAction(first, QStringLiteral("prayed"));         // an action we never offered
    // Absence can only be seen by giving wrongly accepted signals time to arrive.
    settle(300);
    QVERIFY(f.taps.isEmpty());

    f.server->invokeAction(first, QStringLiteral("default"));
    f.server->invokeAction(second, QStringLiteral("default"));
    QTRY_COMPARE_WITH_TIMEOUT(f.taps.size(), 2, 5000);
    QCOMPARE(f.taps[0], (NotificationTapEvent{QStringLiteral("/shalat?log=asr&day=2026-03-01"), std::nullopt}));
    // The second notice had no payload; its tap is still reported, just without one.
    QCOMPARE(f.taps[1], (NotificationTapEvent{std::nullopt, std::nullopt}));

    // Closed by the user: later signals for that id are not ours any more.
    f.server->close(first);
    // The close signal has to arrive before the next action is sent, or the id would still count
    // as shown.
    settle(200);
    f.server->invokeAction(first, QStringLiteral("default"));
    settle(200);
    QCOMPARE(f.taps.size(), 2);
  }

  void theTimerNeverWaitsLongerThanItsLimitAndAClockJumpFiresAtTheNextCheck() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    awaitResult(f.service->scheduleAt(request(1), f.now().addSecs(3600)));
    awaitResult(f.service->scheduleAt(request(2), f.now().addSecs(3 * 3600)));
    // The first record is 3600 seconds away, yet the timer is set to at most one minute. A timer
    // counts elapsed time and does not see a changed wall clock, so regular checks are what
    // catches a jump.
    QVERIFY(f.service->timerRemainingMs() > 0 && f.service->timerRemainingMs() <= 60000);

    f.shiftSecs = 2 * 3600;  // the wall clock jumps (or the machine slept) past the first record
    // At +2 h the record due at 1 h is late and the one due at 3 h is not. Calling checkDue stands
    // in for the timer, which would come within a minute.
    f.service->checkDue();
    QTRY_COMPARE_WITH_TIMEOUT(f.server->notifies.size(), 1, 5000);
    QCOMPARE(f.server->notifies[0].summary, QStringLiteral("Title 1"));
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{2});  // the later one keeps its moment

    f.shiftSecs = -3600;  // and back: nothing fires early
    f.service->checkDue();
    settle(200);
    QCOMPARE(f.server->notifies.size(), 1);
    QCOMPARE(awaitResult(f.service->pendingIds()), QList<int>{2});
  }

  void aMissingSlowOrFailingServerFailsWithinTheLimit_data() {
    QTest::addColumn<int>("mode");  // -1: no server at all
    QTest::newRow("no server") << -1;
    QTest::newRow("failing") << int(FakeNotificationServer::Mode::fail);
    QTest::newRow("silent") << int(FakeNotificationServer::Mode::silent);
  }
  void aMissingSlowOrFailingServerFailsWithinTheLimit() {
    QFETCH(int, mode);
    Fixture f;
    QVERIFY2(f.start(mode >= 0), qPrintable(f.bus.error()));
    // A missing server leaves the pointer null, and -1 is not cast to a mode.
    if (f.server) f.server->mode = FakeNotificationServer::Mode(mode);
    f.service->setCallTimeout(300);

    QElapsedTimer clock;
    clock.start();
    auto shown = f.service->show(request(998));
    QVERIFY(!shown.isFinished());  // the interface never waits for the server
    QVERIFY(!awaitError(shown).isEmpty());
    // The limit is 300 ms; 3 seconds leave room for a slow machine while still catching a call
    // that waits for the usual D-Bus timeout of 25 seconds.
    QVERIFY(clock.elapsed() < 3000);

    // A record due while the server is away: one line, and it is not pending any more.
    LogCapture log;
    LogCapture::lines().clear();
    awaitResult(f.service->scheduleAt(request(7), f.now().addMSecs(50)));
    // A record that could not be shown leaves the pending list and is not kept for another try.
    QTRY_COMPARE_WITH_TIMEOUT(awaitResult(f.service->pendingIds()), QList<int>{}, 3000);
    const QString line = QStringLiteral("[notif] notification not shown: 7: ");
    QTRY_COMPARE_WITH_TIMEOUT(log.count(line), 1, 5000);
    // Waits once more to catch a second line that comes late.
    settle(200);
    QCOMPARE(log.count(line), 1);
  }

  void nothingLaunchedTheProgram() {
    Fixture f;
    QVERIFY2(f.start(), qPrintable(f.bus.error()));
    // The service was started by the test and not by a tap, so there are no details.
    QCOMPARE(awaitResult(f.service->launchDetails()), std::nullopt);
  }
};

QTEST_GUILESS_MAIN(TestFreedesktopNotifications)
#include "tst_freedesktop_notifications.moc"
