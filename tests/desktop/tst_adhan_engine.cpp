/*
 * Checks the engine that decides, from a list of events and the current time, which adhans to
 * play, which to report as missed and which system copies to cancel. The engine keeps state
 * between ticks, namely the time of the last tick and the ids already dealt with, so a test feeds
 * one engine a series of ticks. Actions are turned into short texts to compare them in order.
 * Further tests cover the search window behind a tick and engineEventsFor, which builds the event
 * list from settings and prayer times.
 */
#include "app/desktop/adhan_engine.h"
#include "app/domain/notifications/notification_plan.h"
#include "tests/support/plan_test_input.h"

#include <QtTest>

using namespace plan_test;

namespace {

const QDate kDay(2027, 6, 7);

// The default sound is adhan, and at equals prayerAt, so an event has no offset unless a test
// builds one through settings.
EngineEvent ev(int id, const QDateTime& at, EngineSound sound = EngineSound::adhan) {
  return EngineEvent{.id = id, .prayer = "asr", .at = at, .prayerAt = at, .sound = sound, .title = "T", .body = "B"};
}

// "play 1001", "missed 1002", "cancel 1003"
QStringList describeActions(const std::vector<EngineAction>& actions) {
  QStringList out;
  // An action holds exactly one of the three kinds, so one of the checks matches for each action
  // and the order of the engine's answer is kept.
  for (const auto& action : actions) {
    if (const auto* play = std::get_if<PlayAdhan>(&action)) out << QStringLiteral("play %1").arg(play->event.id);
    if (const auto* missed = std::get_if<MissedAdhan>(&action))
      out << QStringLiteral("missed %1").arg(missed->event.id);
    if (const auto* cancel = std::get_if<CancelBackup>(&action)) out << QStringLiteral("cancel %1").arg(cancel->id);
  }
  return out;
}

// Shorthand for a time on the fixed day, so that rows and checks can be read as clock times.
QDateTime t(int hour, int minute, int second = 0) { return at(kDay, hour, minute, second); }

}  // namespace

class TestAdhanEngine : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { useZone("Asia/Jakarta"); }

  // Each row: the tick times, the events (id and seconds from 18:00:00), and the actions of each
  // tick joined by "|" (ticks) and "," (actions of one tick).
  void tick_data() {
    QTest::addColumn<QList<int>>("ticks");   // seconds from 18:00:00
    QTest::addColumn<QList<int>>("events");  // seconds from 18:00:00; ids 1000, 1001, ...
    QTest::addColumn<QString>("expected");

    // Three events, three answers: 120 seconds past at the first tick is left alone, 45 ahead is
    // cancelled, and 61 ahead lies one second beyond the lead.
    QTest::newRow("first tick: already due, within the lead, beyond it")
        << QList<int>{0} << QList<int>{-120, 45, 61} << "cancel 1001";
    // An event due exactly now counts as due. The trailing "|" stands for the third tick, which
    // returns no action.
    QTest::newRow("due at the second tick exactly: cancel, then play, then nothing")
        << QList<int>{0, 15, 30} << QList<int>{15} << "cancel 1000|play 1000|";
    QTest::newRow("exactly sixty seconds ahead is cancelled") << QList<int>{0} << QList<int>{60} << "cancel 1000";
    QTest::newRow("61 s ahead, then 46 s: one cancel") << QList<int>{0, 15, 30} << QList<int>{61} << "|cancel 1000|";
    // At 602 the event from 303 is 299 seconds late and the one from 300 is 302 late. The missed
    // one is listed first because it is the earlier event, though its id is higher.
    QTest::newRow("299 s late plays, 302 s late is missed")
        << QList<int>{0, 602} << QList<int>{303, 300} << "|missed 1001,play 1000";
    // The limit itself still plays: 601 - 301 = 300 seconds, while 601 - 300 = 301 is too late.
    QTest::newRow("300 s late plays, 301 s late is missed")
        << QList<int>{0, 601} << QList<int>{301, 300} << "|missed 1001,play 1000";
    // The system's own notice already covers these, so the second tick must not play them either,
    // even though they are only 15 and 25 seconds late.
    QTest::newRow("due at the first tick is left to the system") << QList<int>{0, 15} << QList<int>{0, -10} << "|";
  }

  void tick() {
    QFETCH(QList<int>, ticks);
    QFETCH(QList<int>, events);
    QFETCH(QString, expected);
    std::vector<EngineEvent> list;
    for (int i = 0; i < events.size(); ++i) list.push_back(ev(1000 + i, t(18, 0).addSecs(events[i])));
    // The engine sorts; hand the events over in reverse to be sure.
    std::reverse(list.begin(), list.end());
    AdhanEngine engine;
    QStringList perTick;
    // The same engine serves all ticks of a row. An idle tick adds an empty text, so the number of
    // bars is one less than the number of ticks.
    for (int tickAt : ticks) perTick << describeActions(engine.tick(list, t(18, 0).addSecs(tickAt))).join(",");
    QCOMPARE(perTick.join("|"), expected);
  }

  // The wake after a night: last tick 01:00, now 05:10, adhans at 04:40 and 05:07.
  void wakeAfterNight() {
    AdhanEngine engine;
    // Given out of time order on purpose; the answer must still list 04:40 before 05:07.
    const std::vector<EngineEvent> events = {ev(1003, t(5, 7)), ev(1002, t(4, 40))};
    QVERIFY(engine.tick(events, t(1, 0)).empty());
    // 04:40 is 30 minutes late and is missed; 05:07 is 180 seconds late and plays.
    QCOMPARE(describeActions(engine.tick(events, t(5, 10))), QStringList({"missed 1002", "play 1003"}));
    QVERIFY(engine.tick(events, t(5, 10, 15)).empty());
  }

  // A fired id leaves the sets once its event left the window, so the same id ten days later is
  // played again.
  void idsComeBack() {
    AdhanEngine engine;
    // The single action here is the cancel, ten seconds ahead of the event.
    QVERIFY(engine.tick({ev(1000, t(18, 0, 10))}, t(18, 0)).size() == 1);
    QCOMPARE(describeActions(engine.tick({ev(1000, t(18, 0, 10))}, t(18, 0, 15))), QStringList{"play 1000"});
    QVERIFY(engine.tick({}, t(18, 10)).empty());
    const QDateTime later = t(18, 0).addDays(10);
    // A tick before the returning event, so that it falls due between two ticks as it would in
    // normal running.
    engine.tick({}, later);
    QCOMPARE(describeActions(engine.tick({ev(1000, later.addSecs(10))}, later.addSecs(15))), QStringList{"play 1000"});
  }

  // The window starts at the earlier of now minus 360 seconds and the last tick minus 60, but
  // never more than a day back. With a last tick at 08:00 and now at 12:00 that gives 07:59; with
  // one a minute ago, the 360 seconds win.
  void windowStart() {
    const QDateTime now = t(12, 0);
    QCOMPARE(engine_detail::windowStart(now, std::nullopt), now.addSecs(-360));
    QCOMPARE(engine_detail::windowStart(now, now.addSecs(-60)), now.addSecs(-360));
    QCOMPARE(engine_detail::windowStart(now, t(8, 0)), t(7, 59));
    QCOMPARE(engine_detail::windowStart(now, now.addDays(-3)), now.addDays(-1));
  }

  // A copy keeps id and title, takes both new times and always sounds as an adhan, here although
  // the source event is silent.
  void copyWith() {
    const EngineEvent e = ev(1004, t(19, 0), EngineSound::silent);
    const EngineEvent c = e.copyWith(t(9, 0), t(9, 1));
    QCOMPARE(c.id, 1004);
    QCOMPARE(c.title, e.title);
    QCOMPARE(c.at, t(9, 0));
    QCOMPARE(c.prayerAt, t(9, 1));
    QVERIFY(c.sound == EngineSound::adhan);
  }

  void eventsForAPlace() {
    // Isha is set 15 minutes early and asr to a beep, which lets one list show both the offset and
    // the mapping of sounds.
    const PrayerNotifPrefs prefs = {{"isha", {AdhanSound::adzan, -15}}, {"asr", {AdhanSound::defaultBeep, 0}}};
    const SettingsState settings = placed(-6.2, 106.8).copyWith({.prayerNotifPrefs = prefs});
    const QDateTime now = t(12, 0);
    const auto strings = PlanStrings::forLocale("en");
    const auto events = engineEventsFor(settings, now, strings);
    const auto days = prayerDaysFor(settings, now.addSecs(-360));
    // Thirty-five is seven full days of five prayers.
    QVERIFY(events.size() >= 35);
    const QDateTime isha = days.front().times().isha();
    // Searched by prayerAt, which stays the real prayer time; only at carries the offset.
    const auto it = std::find_if(events.begin(), events.end(),
                                 [&](const EngineEvent& e) { return e.prayer == "isha" && e.prayerAt == isha; });
    QVERIFY(it != events.end());
    QCOMPARE(it->at, isha.addSecs(-15 * 60));
    // An event ahead of its prayer gets the "soon" title with the minutes left.
    QCOMPARE(it->title, strings.adhanSoon(strings.prayerNames["isha"], 15));
    QCOMPARE(it->id, 1000 + planDaySlot(kDay) * 10 + 4);
    QVERIFY(it->sound == EngineSound::adhan);
    for (const auto& e : events) {
      QVERIFY(e.at > now.addSecs(-360));
      if (e.prayer == "asr") QVERIFY(e.sound == EngineSound::beep);
    }
    QVERIFY(std::is_sorted(events.begin(), events.end(), [](const auto& a, const auto& b) { return a.at < b.at; }));
  }

  void eventsThatDoNotSound() {
    const auto strings = PlanStrings::forLocale("en");
    // Before fajr, so that all five prayers of the day are still ahead and muting the day has
    // something to remove.
    const QDateTime now = t(3, 0);
    QVERIFY(engineEventsFor(SettingsState{}, now, strings).empty());

    PrayerNotifPrefs off;
    for (const char* p : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) off.insert(p, {AdhanSound::off, 0});
    QVERIFY(engineEventsFor(placed(-6.2, 106.8).copyWith({.prayerNotifPrefs = off}), now, strings).empty());

    const auto muted =
        engineEventsFor(placed(-6.2, 106.8).copyWith({.adhanMutedOn = QString("2027-06-07")}), now, strings);
    // Checked first because the loop below would pass on an empty list. Muting drops one date, not
    // the days after it.
    QVERIFY(!muted.empty());
    for (const auto& e : muted) QVERIFY(e.at.date() != kDay);

    // Mosque mode keeps the events and takes away their sound, unlike a prayer set to off, which
    // gives no event.
    const auto mosque = engineEventsFor(placed(-6.2, 106.8).copyWith({.mosqueMode = true}), now, strings);
    QVERIFY(!mosque.empty());
    for (const auto& e : mosque) QVERIFY(e.sound == EngineSound::silent);
  }
};

QTEST_GUILESS_MAIN(TestAdhanEngine)
#include "tst_adhan_engine.moc"
