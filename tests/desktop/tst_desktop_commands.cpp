/*
 * Runs desktop commands by name against a process held in memory and checks what reaches the
 * window, the router, the clipboard and the desktop's link opener. Tests that need a process build
 * a Desk, which puts fakes behind the providers and installs its container as the global one;
 * runDesktopCommand then works on it and the test reads the recorded effects. The ways out of the
 * program share one sequence: a re-plan is asked for, the engine flag goes off, and the program
 * ends. OpenPopups, RootMessenger and the clipboard are shared by the whole process, so state left
 * there reaches the next test.
 */
#include "app/core/routing/router.h"
#include "app/core/util/outside_pages.h"
#include "app/desktop/desktop_commands.h"
#include "app/desktop/desktop_shell.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/shared_ui/citations.h"
#include "app/shared_ui/open_popups.h"
#include "app/shared_ui/root_messenger.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_window_gateway.h"

#include <private/qguiapplication_p.h>
#include <QClipboard>
#include <QGuiApplication>
#include <QPromise>
#include <QtTest>

#include <csignal>

namespace {

// An open popup as the shared sheets register themselves.
class FakePopup : public QObject {
  Q_OBJECT
 public:
  bool closed = false;
  // Callable by name through the meta-object, so code that knows the popup only as a QObject can
  // close it. Closing also takes the popup off the shared list, which is how count() gets to 0
  // after a tab command; whoever walks that list must cope with it shrinking meanwhile.
  Q_INVOKABLE void close() {
    closed = true;
    OpenPopups::instance()->remove(this);
  }
};

// The cells of one process for the commands: a window in memory, the router, the planner's flag
// and a re-plan the test answers, and the links handed to the desktop.
struct Desk {
  StateContainer c;
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  int replans = 0;
  bool replanFails = false;
  std::optional<std::chrono::milliseconds> replanTakes;  // none: answers at once
  QList<QUrl> opened;

  // engineRunning is the planner flag's starting value. With true a quit has adhans to hand back;
  // with false it has none and must skip the re-plan.
  explicit Desk(bool engineRunning = true) {
    c.overrideProvider(windowGatewayProvider, [this](Ref<std::shared_ptr<WindowGateway>>&) {
      return std::static_pointer_cast<WindowGateway>(window);
    });
    c.overrideProvider(adhanEngineRunningProvider, [engineRunning](Ref<bool>&) { return engineRunning; });
    c.overrideProvider(replanRequestProvider, [this](Ref<ReplanRequest>&) {
      return ReplanRequest([this] {
        // Counted before the outcome is chosen, so a failed or unanswered request still shows up
        // as one attempt. replanFails wins over replanTakes when both are set.
        ++replans;
        if (replanFails)
          return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("disk full")));
        if (!replanTakes) return QtFuture::makeReadyFuture();
        // Shared, because a QPromise cannot be copied and has to outlive this call inside the
        // timer's callback. The timer is bound to the container: if the Desk goes first, the
        // callback never runs, so a test may leave while the answer is still pending.
        auto p = std::make_shared<QPromise<void>>();
        p->start();
        QTimer::singleShot(*replanTakes, &c, [p] { p->finish(); });
        return p->future();
      });
    });
    c.overrideProvider(urlLauncherProvider, [this](Ref<UrlLauncher>&) {
      return UrlLauncher([this](const QUrl& u) {
        opened << u;
        return true;
      });
    });
    // The global instance is a plain slot, set here and cleared in the destructor. Only one Desk
    // may live at a time: a second would take the slot over, and the first to be destroyed would
    // empty it for both.
    StateContainer::setInstance(&c);
  }
  ~Desk() { StateContainer::setInstance(nullptr); }
  // A failed QVERIFY returns from this helper only. The test is marked as failed but goes on with
  // its next line, so later checks may fail as a consequence.
  void run(const QString& command) { QVERIFY(awaitFuture(runDesktopCommand(c, command))); }
  QString location() { return c.read(routerProvider)->location(); }
  bool engineRunning() { return c.read(adhanEngineRunningProvider); }
};

}  // namespace

class TestDesktopCommands : public QObject {
  Q_OBJECT
 private slots:
  void tabsShowTheWindowCloseThePopupsAndGo_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("location");
    QTest::newRow("home") << "tab.0"
                          << "/home";
    QTest::newRow("quran") << "tab.1"
                           << "/quran";
    QTest::newRow("shalat") << "tab.2"
                            << "/shalat";
    QTest::newRow("more") << "tab.3"
                          << "/more";
    QTest::newRow("settings tab") << "tab.4"
                                  << "/settings";
    QTest::newRow("settings") << "settings"
                              << "/settings";
    QTest::newRow("support") << "support"
                             << "/support";
    QTest::newRow("timetable") << "timetable"
                               << "/prayer/timetable";
  }
  void tabsShowTheWindowCloseThePopupsAndGo() {
    QFETCH(QString, command);
    QFETCH(QString, location);
    Desk d;
    // Starts on a page that is no row's target, so a command that leaves the router alone fails in
    // each row. Two popups are registered to show that all open ones are closed, not just the
    // last.
    d.c.read(routerProvider)->go(QStringLiteral("/surah/2"));
    FakePopup sheet, menu;
    OpenPopups::instance()->add(&sheet);
    OpenPopups::instance()->add(&menu);
    d.run(command);
    QVERIFY(sheet.closed);
    QVERIFY(menu.closed);
    QCOMPARE(OpenPopups::instance()->count(), 0);
    QCOMPARE(d.window->actions(), QStringList{"showAndFocus"});
    QCOMPARE(d.location(), location);
  }

  void unknownOrMalformedCommandsDoNothing_data() {
    QTest::addColumn<QString>("command");
    // Each name breaks one rule: a missing index, one outside 0 to 4, a letter, a minus sign,
    // trailing text after a valid digit, a number too large for a 32-bit int, or the wrong case
    // ("Open" is not "open"). None may fall back to a nearby valid command; "tab.1x" must not act
    // as "tab.1".
    for (const char* name : {"tab.", "tab.9", "tab.x", "", "tab.-1", "tab.1x", "tab.99999999999", "Open", "edit.bold",
                             "edit.", "nonsense"})
      QTest::newRow(*name ? name : "(empty)") << QString::fromLatin1(name);
  }
  void unknownOrMalformedCommandsDoNothing() {
    QFETCH(QString, command);
    Desk d;
    d.c.read(routerProvider)->go(QStringLiteral("/quran"));
    FakePopup sheet;
    OpenPopups::instance()->add(&sheet);
    d.run(command);
    QVERIFY(d.window->log.isEmpty());
    QVERIFY(!sheet.closed);
    QCOMPARE(d.location(), QStringLiteral("/quran"));
    // The popup lives on the stack and does not take itself off the list when destroyed. Tests
    // whose command leaves it open therefore remove it by hand before returning.
    OpenPopups::instance()->remove(&sheet);
  }

  void openOnlyShowsTheWindow() {
    Desk d;
    d.c.read(routerProvider)->go(QStringLiteral("/quran"));
    FakePopup sheet;
    OpenPopups::instance()->add(&sheet);
    d.run(QStringLiteral("open"));
    QCOMPARE(d.window->actions(), QStringList{"showAndFocus"});
    QVERIFY(!sheet.closed);
    QCOMPARE(d.location(), QStringLiteral("/quran"));
    OpenPopups::instance()->remove(&sheet);
  }

  void masjidAndPresentPushOverAnOpenSheet() {
    Desk d;
    d.c.read(routerProvider)->go(QStringLiteral("/surah/36?ayah=12&khatam=1"));
    FakePopup sheet;
    OpenPopups::instance()->add(&sheet);
    // Runs before "masjid" because it takes surah and ayah from the current location. The khatam
    // parameter is not carried over.
    d.run(QStringLiteral("present"));
    QCOMPARE(d.location(), QStringLiteral("/quran/present?surah=36&ayah=12"));
    d.run(QStringLiteral("masjid"));
    QCOMPARE(d.location(), QStringLiteral("/masjid-display"));
    // Something to pop back to shows that the display was pushed over the earlier pages; replacing
    // the stack would also give the right location but lose the way back.
    QVERIFY(d.c.read(routerProvider)->canPop());
    QVERIFY(!sheet.closed);
    QCOMPARE(d.window->actions(), (QStringList{"showAndFocus", "showAndFocus"}));
    // Again while the display is on top: shown and focused, no second copy.
    const size_t depth = d.c.read(routerProvider)->topStack().size();
    d.run(QStringLiteral("masjid"));
    QCOMPARE(d.c.read(routerProvider)->topStack().size(), depth);
    QCOMPARE(d.window->actions().size(), 3);
    OpenPopups::instance()->remove(&sheet);
  }

  // A bad or missing ayah falls back to 1 and the surah is kept: "/surah/18?ayah=x" gives 18 and
  // 1. An unreadable surah resets both, so the perfectly readable ayah=3 after 99999999999 is
  // dropped as well, since it would otherwise point into the wrong surah. The path must begin with
  // /surah/, hence 1 and 1 for "/x/surah/5".
  void presentReadsSurahAndAyah_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("surah and ayah") << "/surah/36?ayah=12&khatam=1"
                                    << "/quran/present?surah=36&ayah=12";
    QTest::newRow("surah only") << "/surah/18"
                                << "/quran/present?surah=18&ayah=1";
    QTest::newRow("empty ayah") << "/surah/2?ayah="
                                << "/quran/present?surah=2&ayah=1";
    QTest::newRow("ayah not a number") << "/surah/18?ayah=x"
                                       << "/quran/present?surah=18&ayah=1";
    QTest::newRow("ayah beyond int") << "/surah/2?ayah=99999999999"
                                     << "/quran/present?surah=2&ayah=1";
    QTest::newRow("surah beyond int") << "/surah/99999999999?ayah=3"
                                      << "/quran/present?surah=1&ayah=1";
    QTest::newRow("mushaf") << "/mushaf"
                            << "/quran/present?surah=1&ayah=1";
    QTest::newRow("home") << "/home"
                          << "/quran/present?surah=1&ayah=1";
    QTest::newRow("not at the start") << "/x/surah/5"
                                      << "/quran/present?surah=1&ayah=1";
  }
  void presentReadsSurahAndAyah() {
    QFETCH(QString, from);
    QFETCH(QString, to);
    QCOMPARE(presentLocationFor(from), to);
  }

  // Having nothing loaded gives no action at all, which is different from resume. A loaded surah
  // gives pause or resume by its playing flag, and a queue is enough for resume even when no surah
  // has been set.
  void playPauseForTheState() {
    QuranPlayback idle;
    QCOMPARE(playPauseFor(idle), std::nullopt);
    QuranPlayback playing;
    playing.surah = 36;
    playing.playing = true;
    QCOMPARE(playPauseFor(playing), PlayPause::pause);
    QuranPlayback paused;
    paused.surah = 36;
    QCOMPARE(playPauseFor(paused), PlayPause::resume);
    QuranPlayback queued;
    queued.queue = ayahQueue(1, 1);
    QCOMPARE(playPauseFor(queued), PlayPause::resume);
  }

  void linksGoToTheBrowserAndTheMailer() {
    Desk d;
    d.run(QStringLiteral("website"));
    d.run(QStringLiteral("contact"));
    d.run(QStringLiteral("community"));
    QCOMPARE(d.opened.size(), 3);
    QCOMPARE(d.opened[0], QUrl(QStringLiteral("https://" TAVREL_WEB_DOMAIN)));
    QCOMPARE(d.opened[1], QUrl(QStringLiteral("mailto:" TAVREL_CONTACT_EMAIL)));
    QCOMPARE(d.opened[2], communityUrl());
    QVERIFY(d.window->log.isEmpty());
  }

  void copyCitationCopiesAndSaysSo() {
    Desk d;
    auto* messenger = RootMessenger::instance();
    messenger->setMounted(true);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    d.run(QStringLiteral("copyCitation"));  // nothing hovered
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    QVERIFY(!messenger->shown());

    // The citation supplies its text through a function, not as a stored string, so the copy has
    // to call it to learn what goes on the clipboard.
    d.c.set(hoveredCitationProvider, HoveredCitation{7, [] { return QStringLiteral("QS 2:255"); }});
    d.run(QStringLiteral("edit.copy"));  // no text field takes the copy
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("QS 2:255"));
    QVERIFY(messenger->shown());
    QCOMPARE(messenger->text(), QStringLiteral("Copied to clipboard"));
    // The message has to disappear by itself within 4 seconds. Waiting for that also keeps the
    // last check of this test honest: a message still showing from this copy would be mistaken for
    // one from the next.
    QTRY_VERIFY_WITH_TIMEOUT(!messenger->shown(), 4000);

    // Without the message area the text is still copied.
    messenger->setMounted(false);
    d.c.set(hoveredCitationProvider, HoveredCitation{8, [] { return QStringLiteral("HR Muslim"); }});
    d.run(QStringLiteral("copyCitation"));
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("HR Muslim"));
    QVERIFY(!messenger->shown());
  }

  void rootMessengerReplacesAndRunsItsAction() {
    auto* m = RootMessenger::instance();
    m->setMounted(true);
    int undone = 0;
    m->show(QStringLiteral("Deleted"), 5000, QStringLiteral("Undo"), [&undone] { ++undone; });
    QCOMPARE(m->actionLabel(), QStringLiteral("Undo"));
    // An empty label and an empty function replace the earlier pair as a whole. If only the text
    // were swapped, runAction() below would still run the undo of "Deleted" and count it.
    m->show(QStringLiteral("Saved"), 5000, QString(), std::function<void()>());
    QCOMPARE(m->text(), QStringLiteral("Saved"));
    QCOMPARE(m->actionLabel(), QString());
    m->runAction();  // the replaced message's action is gone
    QCOMPARE(undone, 0);
    m->show(QStringLiteral("Deleted"), 5000, QStringLiteral("Undo"), [&undone] { ++undone; });
    // Running the action also hides the message, long before its 5000 ms are over.
    m->runAction();
    QCOMPARE(undone, 1);
    QVERIFY(!m->shown());
    // The key finds the messenger only while it is mounted, so callers must expect a null state
    // from it.
    QVERIFY(rootMessengerKey.currentState() == m);
    m->setMounted(false);
    QVERIFY(rootMessengerKey.currentState() == nullptr);
  }

  void quitHandsTheAdhansBackOnceThenQuits() {
    Desk d;
    d.run(QStringLiteral("quit"));
    QCOMPARE(d.replans, 1);
    QVERIFY(!d.engineRunning());
    QCOMPARE(d.window->actions(), QStringList{"quit"});
    d.run(QStringLiteral("quit"));  // the flag is off: no second re-plan
    QCOMPARE(d.replans, 1);
    QCOMPARE(d.window->actions(), (QStringList{"quit", "quit"}));
  }

  // The system's ways of ending the program take the one exit path: SIGTERM and SIGINT (through
  // the listener's socket pair) and the session's logout request hand the adhans back, then quit.
  void systemEndRequestsHandTheAdhansBack_data() {
    QTest::addColumn<int>("signal");  // 0: the session manager's commit request
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
    QTest::newRow("logout") << 0;
  }
  void systemEndRequestsHandTheAdhansBack() {
    QFETCH(int, signal);
    Desk d;
    // Has to exist before the signal is raised: with no handler installed, SIGTERM or SIGINT would
    // end the test program itself.
    DesktopExitListener listener(d.c);
    if (signal) {
      QCOMPARE(::raise(signal), 0);
    } else {
      auto* app = QGuiApplicationPrivate::instance();
      // commitData() hands the session manager on with its request, so this row cannot run on a
      // platform plugin that has none.
      if (!app->session_manager) QSKIP("no session manager on this platform");
      app->commitData();
    }
    // Polls because the exit is handled later, from the event loop. The quit comes last in the
    // sequence, so once it is logged the re-plan count and the flag can be compared without
    // waiting.
    QTRY_COMPARE(d.window->actions(), QStringList{"quit"});
    QCOMPARE(d.replans, 1);
    QVERIFY(!d.engineRunning());
  }

  void quitWithTheFlagOffDoesNotReplan() {
    Desk d(false);
    d.run(QStringLiteral("quit"));
    QCOMPARE(d.replans, 0);
    QCOMPARE(d.window->actions(), QStringList{"quit"});
  }

  void aSlowReplanIsLoggedAndTheQuitGoesOn() {
    Desk d;
    d.replanTakes = std::chrono::milliseconds(2000);
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[adhan\\] hand-back plan failed: no answer within 50 ms"));
    auto future = handBackAdhans(d.c, std::chrono::milliseconds(50));
    // The re-plan needs 2000 ms and the test waits at most 1000, so success here means the
    // hand-back gave up by its own 50 ms limit. The flag goes off although no answer came.
    QVERIFY(awaitFuture(future, 1000));
    QCOMPARE(d.replans, 1);
    QVERIFY(!d.engineRunning());
  }

  void aFailedReplanIsLogged() {
    Desk d;
    d.replanFails = true;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[adhan\\] hand-back plan failed: .*disk full"));
    // The exception ends in the log and goes no further: the hand-back still finishes and clears
    // the flag, so a re-plan that cannot be written does not hold up an exit.
    QVERIFY(awaitFuture(handBackAdhans(d.c)));
    QVERIFY(!d.engineRunning());
  }

  // The request ends the program in every case, so the adhans are handed back in every case,
  // also while closing the window only hides it.
  void everyExitRequestHandsBack() {
    for (const bool closeHides : {true, false}) {
      // A new Desk for each pass, because the first hand-back switches the engine flag off and a
      // second request on the same one would not re-plan.
      Desk d;
      d.window->preventClose = closeHides;
      auto answer = desktopExitRequested(d.c);
      QVERIFY(awaitFuture(answer));
      QCOMPARE(answer.result(), ExitAnswer::exit);
      QCOMPARE(d.replans, 1);
      QVERIFY(!d.engineRunning());
    }
  }
};

QTEST_MAIN(TestDesktopCommands)
#include "tst_desktop_commands.moc"
