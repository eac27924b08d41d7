/*
 * Checks how the desktop adhan controller turns settings, the clock and due events into calls on
 * its host and on the notification gateway. The fake host writes its calls as lines into a list,
 * the road, so a test can compare order as well as content. Rig joins the fakes to a real
 * controller whose settings and clock are plain fields, and a test moves time by setting now and
 * awaiting tick(). The road tests play an event directly, without a tick. The last tests cover the
 * sleep watch and the running flag kept in the state container.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/desktop/adhan_controller.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/notification_replan.h"
#include "app/l10n/app_localizations.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_gateway.h"
#include "tests/support/plan_test_input.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace plan_test;

namespace {

// Fixed, because both the prayer times and the event ids depend on the date.
const QDate kDay(2027, 6, 7);

// Records the road, one line per operation; answers at once unless told otherwise.
class FakeHost : public AdhanHost {
 public:
  QStringList road;
  bool isPresenting = false;
  // The answer of playAdhanAudio; false stands for a recording that failed, which must lead to a
  // notice with sound.
  bool audioOk = true;
  bool recitationPlays = false;
  // The ids pauseMedia reports as paused. The controller has to hand this same list to
  // resumeMedia, and an empty list means there is nothing to resume.
  QStringList othersPlaying;
  // Empty until a card is shown, so tests wait for the road before they read it.
  std::optional<EngineEvent> lastCard;

  QFuture<void> notify(const QString& title, const QString& body, bool sound, bool adhan) override {
    // The line ends in "silent", "sound" or, for the notice that replaces a failed recording,
    // "sound adhan".
    road << QStringLiteral("notify %1 | %2 | %3%4").arg(title, body, sound ? "sound" : "silent", adhan ? " adhan" : "");
    return QtFuture::makeReadyFuture();
  }
  QFuture<void> showCard(const EngineEvent& event, AdhanCardStyle style) override {
    road << "card " + enumName(style);
    lastCard = event;
    return QtFuture::makeReadyFuture();
  }
  QFuture<QStringList> pauseMedia() override {
    road << "pauseMedia";
    return QtFuture::makeReadyFuture(othersPlaying);
  }
  QFuture<void> resumeMedia(const QStringList& ids) override {
    road << "resumeMedia " + ids.join(",");
    return QtFuture::makeReadyFuture();
  }
  QFuture<bool> pauseRecitation() override {
    road << "pauseRecitation";
    return QtFuture::makeReadyFuture(recitationPlays);
  }
  QFuture<void> resumeRecitation() override {
    road << "resumeRecitation";
    return QtFuture::makeReadyFuture();
  }
  // Leaves no line in the road: it is a question, and only its effect on the other calls shows.
  bool presenting() override { return isPresenting; }
  QFuture<bool> playAdhanAudio() override {
    road << "play";
    return QtFuture::makeReadyFuture(audioOk);
  }
  QFuture<void> stopAdhanAudio() override {
    road << "stop";
    return QtFuture::makeReadyFuture();
  }
};

SettingsState jakarta() { return placed(-6.2, 106.8); }

struct Rig {
  std::shared_ptr<FakeHost> host = std::make_shared<FakeHost>();
  std::shared_ptr<FakeNotificationGateway> gateway = std::make_shared<FakeNotificationGateway>();
  SettingsState settings = jakarta();
  QDateTime now = at(kDay, 12, 0);
  // Declared last because members are built in order and host must exist by now. The callbacks
  // read settings and now when they are called, so a test may change either between ticks. The
  // plan strings stay English while the last callback follows the settings, which lets a test tell
  // the two languages apart.
  DesktopAdhanController controller{
      host,
      [this] { return QtFuture::makeReadyFuture(settings); },
      [this] { return now; },
      [](const SettingsState&) { return PlanStrings::forLocale("en"); },
      [this] { return NotificationGatewayPtr(gateway); },
      [](const SettingsState& s) { return s.locale == u"system" ? QStringLiteral("en") : s.locale; }};

  // Due exactly now, with at equal to prayerAt, so lateness plays no part in the road tests.
  EngineEvent event(EngineSound sound) const {
    return EngineEvent{
        .id = 1003, .prayer = "asr", .at = now, .prayerAt = now, .sound = sound, .title = "T", .body = "B"};
  }
  // Clears the road first, so the result holds the lines of this one event only, and waits until
  // the whole road is done, resuming included.
  QStringList play(EngineSound sound) {
    host->road.clear();
    awaitResult(controller._play(event(sound), settings));
    return host->road;
  }
};

}  // namespace

class TestAdhanController : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useZone("Asia/Jakarta"); }

  // Each row sets the switches and lists the complete expected road. An extra line, a lacking one
  // or a changed order fails the row.
  void road_data() {
    QTest::addColumn<int>("sound");
    QTest::addColumn<QString>("card");
    QTest::addColumn<bool>("pauseMedia");
    QTest::addColumn<bool>("resumeAfter");
    QTest::addColumn<bool>("presenting");
    QTest::addColumn<bool>("audioOk");
    QTest::addColumn<bool>("recitationPlays");
    QTest::addColumn<QStringList>("road");

    const int adhan = int(EngineSound::adhan), beep = int(EngineSound::beep), silent = int(EngineSound::silent);
    // Everything else is switched on here, yet the presentation check wins: no card, no sound, and
    // neither media nor recitation is touched.
    QTest::newRow("presenting: only a silent notice")
        << adhan << "window" << true << true << true << true << true << QStringList{"notify T | B | silent"};
    // Without a card the notice is the only thing to see, and it stays silent because the
    // recording brings the sound.
    QTest::newRow("card off, adhan: silent notice, then the recording")
        << adhan << "off" << false << true << false << true << false
        << QStringList{"pauseRecitation", "notify T | B | silent", "play"};
    QTest::newRow("default card, adhan: no notice") << adhan << "window" << false << true << false << true << false
                                                    << QStringList{"pauseRecitation", "card window", "play"};
    // A beep leaves the recitation alone; pauseRecitation belongs to the adhan rows. Media is
    // paused before the notice sounds and resumed after it.
    QTest::newRow("beep with media pause: pause, notice with sound, resume")
        << beep << "window" << true << true << false << true << false
        << QStringList{"card window", "pauseMedia", "notify T | B | sound", "resumeMedia mpv"};
    // A silent event makes no noise to clear the way for, so the media setting has no effect.
    QTest::newRow("silent with media pause: nothing paused")
        << silent << "off" << true << true << false << true << false << QStringList{"notify T | B | silent"};
    // The failure is known only after "play", so the notice with sound comes last, even though a
    // card is already showing.
    QTest::newRow("failed recording: notice with sound")
        << adhan << "fullScreen" << false << true << false << false << false
        << QStringList{"pauseRecitation", "card fullScreen", "play", "notify T | B | sound adhan"};
    // Resuming runs in the reverse order of pausing: recitation is paused first and resumed last.
    QTest::newRow("recitation and media resumed after")
        << adhan << "window" << true << true << false << true << true
        << QStringList{"pauseRecitation", "card window", "pauseMedia", "play", "resumeMedia mpv", "resumeRecitation"};
    // The one setting governs both: with it off, neither the media nor the recitation comes back.
    QTest::newRow("resume off: nothing resumed") << adhan << "window" << true << false << false << true << true
                                                 << QStringList{"pauseRecitation", "card window", "pauseMedia", "play"};
  }

  void road() {
    QFETCH(int, sound);
    QFETCH(QString, card);
    QFETCH(bool, pauseMedia);
    QFETCH(bool, resumeAfter);
    QFETCH(bool, presenting);
    QFETCH(bool, audioOk);
    QFETCH(bool, recitationPlays);
    QFETCH(QStringList, road);
    Rig rig;
    rig.settings = rig.settings.copyWith({.adhanCard = enumFromName<AdhanCardStyle>(card, AdhanCardStyle::window),
                                          .pauseMediaAtAdhan = pauseMedia,
                                          .resumeMediaAfter = resumeAfter});
    rig.host->isPresenting = presenting;
    rig.host->audioOk = audioOk;
    rig.host->recitationPlays = recitationPlays;
    rig.host->othersPlaying = {"mpv"};
    QCOMPARE(rig.play(EngineSound(sound)), road);
  }

  // Nothing paused: nothing resumed.
  void noOtherMediaNoResume() {
    Rig rig;
    rig.settings = rig.settings.copyWith({.pauseMediaAtAdhan = true});
    // The pause is still tried; its empty answer is what drops the resume line.
    QCOMPARE(rig.play(EngineSound::beep), (QStringList{"card window", "pauseMedia", "notify T | B | sound"}));
  }

  // Asleep across asr, woken a minute after maghrib: one notice for asr (in the settings language,
  // with asr's time), maghrib plays.
  void wakeAfterSleep_data() {
    QTest::addColumn<QString>("locale");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void wakeAfterSleep() {
    QFETCH(QString, locale);
    Rig rig;
    rig.settings = rig.settings.copyWith({.locale = locale});
    const auto times = prayerDaysFor(rig.settings, rig.now).front().times();
    const auto strings = PlanStrings::forLocale("en");
    // Ten minutes ahead of asr is outside the engine's lead of sixty seconds, so this tick does
    // nothing but set the time of the last tick.
    rig.now = times.asr().addSecs(-600);
    awaitResult(rig.controller.tick());
    QVERIFY(rig.host->road.isEmpty());
    // Asr is now hours late and counts as missed, while maghrib, sixty seconds late, is still
    // within the limit of 300 seconds and plays.
    rig.now = times.maghrib().addSecs(60);
    awaitResult(rig.controller.tick());
    QTRY_VERIFY(rig.host->road.contains("play"));
    // An event id is 1000 plus ten times the day's slot plus the prayer's place, with dhuhr 1, asr
    // 2 and isha 4. Slot 3 would give 1032 for asr.
    const int asrId = 1000 + planDaySlot(kDay) * 10 + 2;
    const QString body = AppLocalizations(locale).adhanMissedBody(formatClock(times.asr(), locale));
    const QString title = strings.adhanTitle(strings.prayerNames["asr"]);
    // The title comes from the English plan strings in both rows; only the body follows the
    // settings language.
    QCOMPARE(rig.host->road.filter("notify"), QStringList{"notify " + title + " | " + body + " | silent"});
    QCOMPARE(rig.host->lastCard->prayer, QString("maghrib"));
    // One gateway call over both ticks: the missed asr has its system copy withdrawn, and maghrib
    // plays without a cancel, as no tick fell in the minute before it.
    QCOMPARE(rig.gateway->calls, QStringList{QStringLiteral("cancel %1").arg(asrId)});
  }

  // A minute before dhuhr the system copy is withdrawn; at dhuhr the road runs once.
  void cancelThenPlay() {
    Rig rig;
    const QDateTime dhuhr = prayerDaysFor(rig.settings, rig.now).front().times().dhuhr();
    const int id = 1000 + planDaySlot(kDay) * 10 + 1;
    // Fifty seconds ahead is inside the lead, so this first tick already cancels.
    rig.now = dhuhr.addSecs(-50);
    awaitResult(rig.controller.tick());
    QCOMPARE(rig.gateway->calls, QStringList{QStringLiteral("cancel %1").arg(id)});
    // Still ahead and still inside the lead: the id must not be cancelled a second time.
    rig.now = dhuhr.addSecs(-35);
    awaitResult(rig.controller.tick());
    rig.now = dhuhr.addSecs(5);
    awaitResult(rig.controller.tick());
    // Fifteen seconds after the tick that played it, the event is still recent, so only the memory
    // of fired ids keeps it from playing again.
    rig.now = dhuhr.addSecs(20);
    awaitResult(rig.controller.tick());
    QTRY_COMPARE(rig.host->road.count("play"), 1);
    QCOMPARE(rig.gateway->calls.size(), 1);
  }

  void aFailingTickIsLogged() {
    Rig rig;
    // A second controller whose settings future carries an exception; it borrows only the host and
    // gateway from the rig.
    DesktopAdhanController failing(
        rig.host,
        [] {
          return QtFuture::makeExceptionalFuture<SettingsState>(std::make_exception_ptr(std::runtime_error("gone")));
        },
        [] { return QDateTime::currentDateTime(); }, [](const SettingsState&) { return PlanStrings::forLocale("en"); },
        [&rig] { return NotificationGatewayPtr(rig.gateway); }, [](const SettingsState&) { return QString("en"); });
    // Registered before the tick, since Qt Test matches messages as they arrive and fails the test
    // if this one never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("\\[adhan\\] tick failed: .*gone"));
    // The error ends in the log: tick's own future must still finish normally.
    QVERIFY(awaitFuture(failing.tick()));
  }

  void testPlaysTheNextAdhanNow() {
    Rig none;
    // Default settings hold no place, so there is no next adhan and test() answers false.
    none.settings = SettingsState{};
    QCOMPARE(awaitResult(none.controller.test()), false);

    Rig rig;
    // At 03:00 fajr is the next prayer. The card gets its name, but both times are replaced by
    // now.
    rig.now = at(kDay, 3, 0);
    QCOMPARE(awaitResult(rig.controller.test()), true);
    QTRY_VERIFY(rig.host->road.contains("play"));
    QCOMPARE(rig.host->lastCard->prayer, QString("fajr"));
    QCOMPARE(rig.host->lastCard->at, rig.now);
    QCOMPARE(rig.host->lastCard->prayerAt, rig.now);
    // The engine is untouched: the real fajr still plays in its tick.
    rig.host->road.clear();
    const QDateTime fajr = prayerDaysFor(rig.settings, rig.now).front().times().fajr();
    // This tick before fajr is needed: an event already due at an engine's first tick is left to
    // the system and would not play.
    rig.now = fajr.addSecs(-10);
    awaitResult(rig.controller.tick());
    rig.now = fajr.addSecs(5);
    awaitResult(rig.controller.tick());
    QTRY_VERIFY(rig.host->road.contains("play"));
  }

  void sleepWatch_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QList<int>>("pending");
    QTest::addColumn<QStringList>("calls");
    // Only ids from 1000 to 1099 are withdrawn before sleep; 999 and 1100 stay, as do the higher
    // ones.
    QTest::newRow("willSleep") << "willSleep" << QList<int>{999, 1000, 1050, 1098, 1100, 3005, 5000}
                               << QStringList{"pending", "cancel 1000", "cancel 1050", "cancel 1098"};
    QTest::newRow("willSleep, edges") << "willSleep" << QList<int>{997, 998, 1003, 1094, 1099, 1100, 2000}
                                      << QStringList{"pending", "cancel 1003", "cancel 1094", "cancel 1099"};
    QTest::newRow("willSleep, nothing pending") << "willSleep" << QList<int>{} << QStringList{"pending"};
    // Waking replans at once and does not ask for the pending ids, although one is there.
    QTest::newRow("didWake") << "didWake" << QList<int>{1000} << QStringList{"replan"};
    // Method names are matched by exact case, and an unknown one is ignored without a call.
    QTest::newRow("other names") << "WillSleep" << QList<int>{1000} << QStringList{};
  }
  void sleepWatch() {
    QFETCH(QString, method);
    QFETCH(QList<int>, pending);
    QFETCH(QStringList, calls);
    QStringList log;
    // The three callbacks write to one log, which shows that the pending ids are fetched before
    // the first cancel.
    SleepWatch watch(
        [&] {
          log << "pending";
          return QtFuture::makeReadyFuture(pending);
        },
        [&](int id) {
          log << QStringLiteral("cancel %1").arg(id);
          return QtFuture::makeReadyFuture();
        },
        [&] {
          log << "replan";
          return QtFuture::makeReadyFuture();
        });
    awaitResult(watch.handle(method));
    QCOMPARE(log, calls);
  }

  // The planner's hand-off flag follows the controller's cell: true once started, and the timer
  // stops with the cell.
  void runningFlag() {
    // The folder and the host are declared outside the block so that they outlive the container
    // that uses them.
    QTemporaryDir dir;
    auto host = std::make_shared<FakeHost>();
    {
      StateContainer c;
      test_app::useFolders(c, dir.path());
      c.overrideProvider(adhanHostProvider, [host](Ref<AdhanHostPtr>&) { return AdhanHostPtr(host); });
      QCOMPARE(c.read(adhanEngineRunningProvider), false);
      auto controller = c.read(desktopAdhanControllerProvider);
      controller->start();
      QVERIFY(controller->isRunning());
      QCOMPARE(c.read(adhanEngineRunningProvider), true);
      // Disposing has to reset the flag, or the planner would go on believing that the engine is
      // at work.
      controller->dispose();
      QCOMPARE(c.read(adhanEngineRunningProvider), false);
      // Started again so that the container is torn down at the end of the block with a running
      // controller.
      controller->start();
    }
  }
};

QTEST_GUILESS_MAIN(TestAdhanController)
#include "tst_adhan_controller.moc"
