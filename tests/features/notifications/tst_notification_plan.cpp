/*
 * Checks the planning of notifications: which records come out of settings, prayer days and a
 * given current time, and which of them survive the limit of sixty. Each test builds an input with
 * a fixed now, switches on the features it needs and calls either one planner or
 * planNotifications, which joins them, sorts by time and cuts. Records are found by numeric id,
 * whose last digit tells the prayer, weekday or kind, so the id scheme is under test as well. The
 * process zone is shared by the tests and is expected to be Asia/Jakarta at the start of each.
 */
#include "app/domain/notifications/daily_plan.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/ramadan_plan.h"
#include "tests/support/plan_test_input.h"

#include <QtTest>

#include <climits>

using namespace plan_test;
using plan_detail::adhan;
using plan_detail::customReminders;
using plan_detail::nextOccurrence;

namespace {

// A Monday, far from any clock change (Jakarta keeps one offset all year anyway).
const QDate kMonday(2027, 6, 7);

// Returns a pointer into the list, or null when the id is absent. The pointer lives only as long
// as the vector, so a plan must be kept in a variable if the record is used beyond the same
// expression. With repeated ids the first one wins.
const PlannedNotification* byId(const std::vector<PlannedNotification>& list, int id) {
  for (const auto& r : list) {
    if (r.id == id) return &r;
  }
  return nullptr;
}

// Prayers count from 0 for fajr to 4 for isha and fill the last digit. A day in slot 3 gives 1032
// for asr, which is why other tests can pick out a prayer with id % 10.
int adhanId(QDate date, int prayer) { return 1000 + planDaySlot(date) * 10 + prayer; }

SettingsState withPrefs(SettingsState s, const PrayerNotifPrefs& prefs) {
  return s.copyWith({.prayerNotifPrefs = prefs});
}

// Uses the planner's own comparison, so the order of records at the same moment is judged by the
// same rule that sorted them.
bool sortedAndCapped(const std::vector<PlannedNotification>& plan) {
  return plan.size() <= 60 && std::is_sorted(plan.begin(), plan.end(), plan_detail::byTime);
}

// The clock reading is stored with a UTC label and marked as local: noon in Jakarta is held as
// 12:00 UTC, not as its true instant 05:00 UTC. Only an English text is set, so other languages
// show the fallback.
Announcement announcement(const QString& id, const QDateTime& localWallClock,
                          AnnouncementRepeat repeat = AnnouncementRepeat::none) {
  Announcement a;
  a.id = id;
  a.at = QDateTime(localWallClock.date(), localWallClock.time(), Qt::UTC);
  a.atIsLocal = true;
  a.repeat = repeat;
  a.text.insert("en", {"Title " + id, "Body " + id});
  return a;
}

// `count` custom reminders on every day, ids from 1000 on (slots 0..), at 23:59 so they never
// crowd the moments under test.
std::vector<CustomReminder> dailyCustoms(int count) {
  std::vector<CustomReminder> rows;
  // The mask 127 sets all seven weekdays, and such a row yields a single daily record, so the
  // count of rows is also the count of records in the plan.
  for (int i = 0; i < count; ++i) rows.push_back(custom(1000 + i, 23, 59, 127));
  return rows;
}

// Only the month and day decide whether the event falls on a date; the year is the same for all
// events made here.
HistoryEvent historyEvent(const QString& id, int month, int day) {
  HistoryEvent e;
  e.id = id;
  e.m = month;
  e.d = day;
  e.yearAH = 2;
  e.title = L10n3{.en = "Event " + id};
  return e;
}

}  // namespace

class TestNotificationPlan : public QObject {
  Q_OBJECT

 private slots:
  // Runs once before the tests. The expected clock times hold only in this zone, so a test that
  // changes it has to set it back.
  void initTestCase() { useZone("Asia/Jakarta"); }

  // ---- adhans

  void adhanOffsets() {
    const QDate today = kMonday;
    // The call is qualified because the local variable of the same name hides the function.
    auto days = plan_test::days(today);
    days[0] = day(today, QTime(4, 30), QTime(12, 0), QTime(15, 15), QTime(18, 0), QTime(23, 55));
    auto in = input(at(today, 0, 1), days,
                    withPrefs(placed(0, 0), {{"asr", {AdhanSound::adzan, -15}}, {"isha", {AdhanSound::adzan, 10}}}));
    const auto plan = adhan(in);
    // Today and the seven days after it with five prayers each; at 00:01 none has passed yet.
    QCOMPARE(plan.size(), size_t(40));

    const auto* asr = byId(plan, adhanId(today, 2));
    QVERIFY(asr);
    // Asr is at 15:15 and the offset is -15 minutes. A reminder ahead of the prayer announces it
    // as coming, opens the plain prayer page and offers no action to log it, since the prayer is
    // not due yet.
    QCOMPARE(asr->when, at(today, 15, 0));
    QCOMPARE(asr->title, in.strings.adhanSoon("Asr", 15));
    QCOMPARE(asr->payload, QString("/shalat"));
    QCOMPARE(asr->action, std::nullopt);

    // Isha + 10 falls after midnight; the log still names the prayer's own day.
    const auto* isha = byId(plan, adhanId(today, 4));
    QVERIFY(isha);
    // 23:55 plus 10 minutes is 00:05 on Tuesday, yet the id is still found under Monday's slot.
    QCOMPARE(isha->when, at(today.addDays(1), 0, 5));
    QCOMPARE(isha->title, in.strings.adhanTitle("Isha"));
    QCOMPARE(isha->payload, QString("/shalat?log=isha&day=2027-06-07"));
    QCOMPARE(isha->action, in.strings.prayedAction);
    QCOMPARE(isha->body, in.strings.adhanBody);
    QCOMPARE(isha->channel, QString("app.tavrel.mobile.adhan.v2"));
    QCOMPARE(isha->kind, PlanKind::adhan);
    QCOMPARE(isha->sound, QString("adzan_makkah"));
  }

  void adhanSounds_data() {
    QTest::addColumn<int>("sound");
    QTest::addColumn<bool>("mosque");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("tag");
    QTest::newRow("adhan") << int(AdhanSound::adzan) << false << 8 << "adzan_makkah";
    // The empty tag stands for a record without a sound value, which the check below maps to an
    // empty text.
    QTest::newRow("beep") << int(AdhanSound::defaultBeep) << false << 8 << "";
    QTest::newRow("silent") << int(AdhanSound::silent) << false << 8 << "silent";
    QTest::newRow("mosque mode") << int(AdhanSound::adzan) << true << 8 << "silent";
    QTest::newRow("off") << int(AdhanSound::off) << false << 0 << "";
    // Off outranks mosque mode: the record is dropped rather than planned in silence.
    QTest::newRow("off in mosque mode") << int(AdhanSound::off) << true << 0 << "";
  }
  void adhanSounds() {
    QFETCH(int, sound);
    QFETCH(bool, mosque);
    QFETCH(int, count);
    QFETCH(QString, tag);
    auto settings = withPrefs(placed(0, 0), {{"asr", {AdhanSound(sound), 0}}}).copyWith({.mosqueMode = mosque});
    const auto plan = adhan(input(at(kMonday, 0, 1), days(kMonday), settings));
    int asrs = 0;
    for (const auto& r : plan) {
      // The last digit 2 is asr, the only prayer whose sound this row sets.
      if (r.id % 10 != 2) continue;
      ++asrs;
      QCOMPARE(r.sound.value_or(""), tag);
    }
    QCOMPARE(asrs, count);
    if (mosque) {
      // Mosque mode reaches the other four prayers too, although only asr was configured.
      for (const auto& r : plan) QCOMPARE(r.sound, QString("silent"));
    }
  }

  void adhanMutedDay() {
    auto settings = placed(0, 0).copyWith({.adhanMutedOn = QString("2027-06-07")});
    const auto plan = adhan(input(at(kMonday, 0, 1), days(kMonday), settings));
    // Forty records less the five of the muted date. The mute holds for that one date, so the next
    // day is complete.
    QCOMPARE(plan.size(), size_t(35));
    for (const auto& r : plan) QVERIFY(r.when.date() != kMonday);
    for (int p = 0; p < 5; ++p) QVERIFY(byId(plan, adhanId(kMonday.addDays(1), p)));
  }

  void adhanNowAndHandoff() {
    // An adhan exactly at now is not planned.
    auto in = input(at(kMonday, 12, 0), days(kMonday));
    // Dhuhr is at 12:00, exactly now, so the comparison is strict; asr on the same day is still
    // planned.
    QVERIFY(!byId(adhan(in), adhanId(kMonday, 1)));
    QVERIFY(byId(adhan(in), adhanId(kMonday, 2)));

    // One at the handoff moment is left to the engine, one a second later is planned.
    in.now = at(kMonday, 11, 58);
    in.handoff = at(kMonday, 12, 0);
    QVERIFY(!byId(adhan(in), adhanId(kMonday, 1)));
    // With now at 11:58 the later of the two moments is the bound. At a handoff of 11:59:59 dhuhr
    // at 12:00:00 lies one second beyond it and is planned.
    in.handoff = at(kMonday, 11, 59, 59);
    QVERIFY(byId(adhan(in), adhanId(kMonday, 1)));
  }

  // Days before today or after the seventh next day are passed over; fewer days plan fewer
  // adhans; a prayer without a name in the texts goes by its key.
  void adhanDaysAndNames() {
    // The four days sit on both sides of the two edges: yesterday and the eighth day are out,
    // today and the seventh day are in.
    std::vector<DayPrayers> prayerDays{day(kMonday.addDays(-1)), day(kMonday), day(kMonday.addDays(7)),
                                       day(kMonday.addDays(8))};
    auto in = input(at(kMonday, 0, 1), prayerDays);
    in.strings.prayerNames.remove("maghrib");
    const auto plan = adhan(in);
    QCOMPARE(plan.size(), size_t(10));
    for (const auto& r : plan) QVERIFY(r.when.date() == kMonday || r.when.date() == kMonday.addDays(7));
    QCOMPARE(byId(plan, adhanId(kMonday, 3))->title, in.strings.adhanTitle("maghrib"));
  }

  // Offsets from an edited file may be of any size: no overflow, and a record far ahead takes its
  // tier like any other.
  void absurdOffsets_data() {
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<bool>("planned");
    // A thousand million minutes are about 1900 years, well past the thousand years checked below.
    QTest::newRow("+1e9 minutes") << qint64(1'000'000'000) << true;
    QTest::newRow("-1e9 minutes") << qint64(-1'000'000'000) << false;
    // Turning this many minutes into seconds would overflow 64 bits, but the resulting moment must
    // still be valid and far ahead.
    QTest::newRow("largest") << std::numeric_limits<qint64>::max() << true;
    // The negative extreme must stay in the past. If it wrapped round to a future moment, the
    // record would be planned.
    QTest::newRow("smallest") << std::numeric_limits<qint64>::min() << false;
  }
  void absurdOffsets() {
    QFETCH(qint64, offset);
    QFETCH(bool, planned);
    auto in = input(at(kMonday, 0, 1), days(kMonday), withPrefs(placed(0, 0), {{"fajr", {AdhanSound::adzan, offset}}}));
    const auto adhans = adhan(in);
    const auto* fajr = byId(adhans, adhanId(kMonday, 0));
    QCOMPARE(fajr != nullptr, planned);
    if (fajr) {
      QVERIFY(fajr->when.isValid());
      QVERIFY(fajr->when > in.now.addYears(1000));
      QVERIFY(!fajr->fingerprint().isEmpty());
    }
    const auto plan = planNotifications(in);
    QVERIFY(sortedAndCapped(plan));
    // All 40 adhans fit under the cap of sixty. Without fajr on each of the eight days 32 are
    // left.
    QCOMPARE(plan.size(), size_t(planned ? 40 : 32));
  }

  // ---- custom reminders

  void customSlots() {
    auto in = input(at(kMonday, 8, 0), {});
    // A row's slot is its id modulo 100, or the next free one. Row 3 is disabled but keeps slot 3,
    // so row 103 moves to slot 4 and gets 2040. Rows 12, 112 and 212 all start at slot 12 and take
    // 12, 13 and 14. The id is 2000 + slot * 10, plus a weekday digit.
    in.customReminders = {custom(212, 7, 0, 127), custom(12, 7, 0, 127), custom(112, 7, 0, 127),
                          custom(3, 7, 0, 127, false), custom(103, 7, 0, 127)};
    auto plan = customReminders(in);
    // Sorted by id so that the checks do not depend on the order in which rows are handled.
    std::sort(plan.begin(), plan.end(), [](auto& a, auto& b) { return a.id < b.id; });
    QCOMPARE(ids(plan), (QList<int>{2040, 2120, 2130, 2140}));
    const auto& r = plan[0];
    QCOMPARE(r.title, QString("Reminder 103"));
    QCOMPARE(r.body, QString("Body 103"));
    QCOMPARE(r.repeat, PlanRepeat::daily);
    // It is 08:00 and the reminder is for 07:00, so the first occurrence is tomorrow.
    QCOMPARE(r.when, at(kMonday.addDays(1), 7, 0));
    QCOMPARE(r.payload, std::nullopt);
    QCOMPARE(r.channel, QString("app.tavrel.mobile.custom.v1"));
    QCOMPARE(r.sound, std::nullopt);
  }

  void customMasks_data() {
    QTest::addColumn<qint64>("mask");
    QTest::addColumn<QList<int>>("expected");
    // Bit 0 is Monday and bit 6 is Sunday. 96 is 32 + 64, bits 5 and 6, which gives the weekday
    // digits 6 and 7 in slot 5: 2056 and 2057.
    QTest::newRow("saturday and sunday") << qint64(96) << QList<int>{2056, 2057};
    QTest::newRow("monday and wednesday") << qint64(5) << QList<int>{2051, 2053};
    // Bits above the seventh are ignored, so this mask names no day and plans nothing.
    QTest::newRow("only the eighth bit") << qint64(128) << QList<int>{};
    // With the eighth bit removed 255 becomes 127, and all seven days collapse into one daily
    // record with the digit 0.
    QTest::newRow("every day and the eighth bit") << qint64(255) << QList<int>{2050};
    // -1 has every bit set and therefore counts as every day.
    QTest::newRow("negative") << qint64(-1) << QList<int>{2050};
  }
  void customMasks() {
    QFETCH(qint64, mask);
    QFETCH(QList<int>, expected);
    auto in = input(at(kMonday, 8, 0), {});
    in.customReminders = {custom(5, 7, 0, mask)};
    auto plan = customReminders(in);
    std::sort(plan.begin(), plan.end(), [](auto& a, auto& b) { return a.id < b.id; });
    QCOMPARE(ids(plan), expected);
    for (const auto& r : plan) {
      const int digit = r.id % 10;
      QCOMPARE(r.repeat, digit == 0 ? PlanRepeat::daily : PlanRepeat::weekly);
      // For weekly records the digit equals Qt's day of the week, 1 for Monday to 7 for Sunday.
      if (digit != 0) QCOMPARE(r.when.date().dayOfWeek(), digit);
      QVERIFY(r.when > in.now);
      QCOMPARE(r.when.time(), QTime(7, 0));
    }
  }

  // This slot hides the imported function of the same name inside the class, hence the full
  // qualification in the calls.
  void nextOccurrence() {
    const QDate sunday = kMonday.addDays(6);
    // An occurrence exactly at the asked moment does not count, so the result is a whole week
    // later. One second earlier it is still the same day.
    QCOMPARE(plan_detail::nextOccurrence(at(sunday, 7, 0), 7, 0, 7), at(sunday.addDays(7), 7, 0));
    QCOMPARE(plan_detail::nextOccurrence(at(sunday, 6, 59, 59), 7, 0, 7), at(sunday, 7, 0));
    QCOMPARE(plan_detail::nextOccurrence(at(kMonday, 8, 0), 7, 0, 1), at(kMonday.addDays(7), 7, 0));
    // Without a weekday any day will do, so the result is tomorrow instead of next Monday.
    QCOMPARE(plan_detail::nextOccurrence(at(kMonday, 8, 0), 7, 0, std::nullopt), at(kMonday.addDays(1), 7, 0));
    // The rows are hour, minute and weekday, each just outside its range: 0 to 23, 0 to 59 and 1
    // to 7. The answer is an invalid QDateTime rather than a corrected one.
    const std::array<std::tuple<int, int, int>, 5> bad{{{24, 0, 1}, {7, 60, 1}, {-1, 0, 1}, {7, 0, 0}, {7, 0, 8}}};
    for (auto [h, m, w] : bad) {
      QVERIFY(!plan_detail::nextOccurrence(at(kMonday, 8, 0), h, m, w).isValid());
    }
  }

  // Samoa skipped Friday 30 December 2011: a moment asked on that day moves a whole day on, to the
  // Saturday. A Saturday reminder is due then; a Friday one waits for the next Friday.
  void nextOccurrenceOverASkippedDay() {
    useZone("Pacific/Apia");
    const QDate thursday(2011, 12, 29);
    const QDateTime asked = at(thursday, 12, 0);
    // Asked on Thursday at noon, the Saturday is the very next calendar day there, so it must be
    // neither skipped nor pushed on by a week.
    QCOMPARE(plan_detail::nextOccurrence(asked, 10, 0, 6), at(QDate(2011, 12, 31), 10, 0));
    QCOMPARE(plan_detail::nextOccurrence(asked, 10, 0, 6).date(), QDate(2011, 12, 31));
    // The Friday of that week did not exist. The moment Qt makes of it falls on a Saturday and
    // must be refused for a Friday reminder, which goes to 6 January.
    QCOMPARE(plan_detail::nextOccurrence(asked, 10, 0, 5), at(QDate(2012, 1, 6), 10, 0));
    QCOMPARE(plan_detail::nextOccurrence(asked, 10, 0, std::nullopt), at(QDate(2011, 12, 31), 10, 0));
    // The zone belongs to the whole process, and the tests that follow expect Jakarta again.
    useZone("Asia/Jakarta");
  }

  // Rows an edited database may hold are skipped without looping; they keep their slot.
  void customBadRows() {
    auto in = input(at(kMonday, 8, 0), {});
    // The hour 1 << 40 does not fit in 32 bits. Cut down to an int it would become 0, a valid
    // hour, so the range has to be checked on the full value.
    in.customReminders = {custom(1, 24, 0, 127),  custom(2, 7, 60, 127),
                          custom(3, -1, 0, 3),    custom(4, qint64(1) << 40, 0, 127),
                          custom(101, 7, 0, 127), custom(-7, 7, 0, 127)};
    // Rows are taken by ascending id, so -7 comes first although it is listed last: modulo 100 it
    // belongs to slot 93 and gets 2930. Rows 1 to 4 are skipped but hold their slots, so 101 tries
    // 1, 2, 3 and 4 before it settles in slot 5 as 2050.
    QCOMPARE(ids(customReminders(in)), (QList<int>{2930, 2050}));
  }

  // A hundred rows take every slot; the hundred-and-first gets none.
  void customHundredSlots() {
    auto in = input(at(kMonday, 8, 0), {});
    // Every id is a multiple of 100, so all rows want slot 0 and the search for a free slot has to
    // run through the whole range. The last row, with id 10000, finds none.
    for (int i = 0; i < 101; ++i) in.customReminders.push_back(custom(i * 100, 7, 0, 127));
    const auto plan = customReminders(in);
    QCOMPARE(plan.size(), size_t(100));
    QSet<int> unique;
    for (const auto& r : plan) unique.insert(r.id);
    QCOMPARE(unique.size(), 100);
    QVERIFY(std::none_of(plan.begin(), plan.end(), [](auto& r) { return r.title == "Reminder 10000"; }));
  }

  // ---- announcements

  void announcementShift_data() {
    QTest::addColumn<QTime>("due");
    QTest::addColumn<QTime>("shown");
    // From the prayer itself until ten minutes after it nothing is shown, and what falls in
    // between moves to the end of that span.
    QTest::newRow("exactly at dhuhr") << QTime(12, 0) << QTime(12, 10);
    QTest::newRow("asr + 9 min") << QTime(15, 24) << QTime(15, 25);
    // The end of the span is already outside it, so 15:25 after asr at 15:15 stays where it is.
    QTest::newRow("asr + 10 min") << QTime(15, 25) << QTime(15, 25);
    // The quiet time starts at the prayer and not before it, so 04:28 ahead of fajr at 04:30 is
    // unchanged.
    QTest::newRow("2 min before fajr") << QTime(4, 28) << QTime(4, 28);
    QTest::newRow("maghrib + 3 min") << QTime(18, 3) << QTime(18, 10);
  }
  void announcementShift() {
    QFETCH(QTime, due);
    QFETCH(QTime, shown);
    auto in = input(at(kMonday, 0, 1), days(kMonday));
    // Placed on the next day so that the moment is well after now whatever the time in the row,
    // and the prayers of that day are part of the input.
    const QDateTime occurrence = localAt(kMonday.addDays(1), due);
    in.announcements = {announcement("news-1", occurrence)};
    const auto plan = planAnnouncements(in);
    QCOMPARE(plan.size(), size_t(1));
    QCOMPARE(plan[0].when, localAt(kMonday.addDays(1), shown));
    // The id comes from the moment before the shift.
    QCOMPARE(plan[0].id, announcementId("news-1", occurrence, {}));
    // The route used when the announcement names none of its own.
    QCOMPARE(plan[0].payload, QString("/home"));
    QCOMPARE(plan[0].channel, QString("app.tavrel.mobile.news.v1"));
  }

  // A shift into the next prayer's quiet time is shifted again; without prayer days none applies.
  void announcementChainedShift() {
    auto days = plan_test::days(kMonday);
    days[1] = day(kMonday.addDays(1), QTime(4, 30), QTime(12, 0), QTime(12, 5), QTime(18, 0), QTime(19, 15));
    auto in = input(at(kMonday, 0, 1), days);
    in.announcements = {announcement("news-1", at(kMonday.addDays(1), 12, 1))};
    // 12:01 lies in the span of dhuhr at 12:00 and moves to 12:10. That lies in the span of asr at
    // 12:05, so it moves once more to 12:15. A single pass would stop at 12:10.
    QCOMPARE(planAnnouncements(in).at(0).when, at(kMonday.addDays(1), 12, 15));
    in.days.clear();
    QCOMPARE(planAnnouncements(in).at(0).when, at(kMonday.addDays(1), 12, 1));
  }

  void announcementLimitAndLanguage() {
    auto in = input(at(kMonday, 0, 1), days(kMonday));
    in.strings = PlanStrings::forLocale("id");
    auto daily = announcement("daily", at(kMonday, 9, 0), AnnouncementRepeat::daily);
    daily.open = "/quran";
    auto translated = announcement("translated", at(kMonday, 8, 0));
    translated.text.insert("id", {"Judul", "Isi"});
    // Five occurrences in the window (one before now - 10 min is outside it).
    in.announcements = {daily, translated, announcement("past", at(kMonday.addDays(-1), 23, 0))};
    const auto plan = planAnnouncements(in);
    // At most three announcements are planned, the earliest first: the translated one at 08:00,
    // then the daily one at 09:00 on Monday and on Tuesday.
    QCOMPARE(plan.size(), size_t(3));
    QCOMPARE(plan[0].title, QString("Judul"));
    QCOMPARE(plan[0].when, at(kMonday, 8, 0));
    QCOMPARE(plan[1].title, QString("Title daily"));  // no Indonesian text: English
    QCOMPARE(plan[1].payload, QString("/quran"));
    QCOMPARE(plan[2].when, at(kMonday.addDays(1), 9, 0));
    // Two of these are occurrences of the same announcement, so the id has to depend on the moment
    // as well as on the announcement's own id.
    QSet<int> unique{plan[0].id, plan[1].id, plan[2].id};
    QCOMPARE(unique.size(), 3);
  }

  // An occurrence shortly before now is still in the window; shifted past now it is shown.
  void announcementJustBeforeNow() {
    auto in = input(at(kMonday, 12, 5), days(kMonday));
    // Dhuhr is at 12:00. The first is due at 12:01 and moves to 12:10, after now, so it is kept.
    // The second is due before dhuhr, is not moved and has therefore passed, although it lies
    // within ten minutes of now.
    in.announcements = {announcement("a", at(kMonday, 12, 1)), announcement("b", at(kMonday, 11, 58))};
    const auto plan = planAnnouncements(in);
    QCOMPARE(plan.size(), size_t(1));
    QCOMPARE(plan[0].title, QString("Title a"));
    QCOMPARE(plan[0].when, at(kMonday, 12, 10));
  }

  // ---- the cap

  // 10 adhans before the horizon, 48 repeating custom reminders and 4 one-off daily records before
  // the horizon: tiers 1 and 2 whole, the two earliest of tier 3.
  void capCutsTier3() {
    // Starting exactly at midnight puts the 48-hour horizon at Wednesday 00:00, so Monday and
    // Tuesday are whole days before it.
    auto in = input(at(kMonday, 0, 0), days(kMonday));
    in.customReminders = dailyCustoms(48);
    in.daily = DailyReminderSettings{.morning = true, .evening = true};
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    QVERIFY(sortedAndCapped(plan));
    const QDate tuesday = kMonday.addDays(1);
    QVERIFY(byId(plan, dailyNotificationId(kMonday, DailyKind::morning)));
    QVERIFY(byId(plan, dailyNotificationId(kMonday, DailyKind::evening)));
    // 10 adhans and 48 custom reminders leave 60 - 58 = 2 places, both used up by Monday's
    // records, so Tuesday's are cut.
    QVERIFY(!byId(plan, dailyNotificationId(tuesday, DailyKind::morning)));
    QVERIFY(!byId(plan, dailyNotificationId(tuesday, DailyKind::evening)));
    for (int p = 0; p < 5; ++p) QVERIFY(byId(plan, adhanId(tuesday, p)));
    QCOMPARE(std::count_if(plan.begin(), plan.end(), [](auto& r) { return r.kind == PlanKind::custom; }), 48);
  }

  // 42 records in tiers 1 to 3 leave room for three whole later days of adhans, then tier-5
  // records before midnight after the last of them.
  void capWholeDaysThenTier5() {
    auto in = input(at(kMonday, 0, 0), days(kMonday));
    in.customReminders = dailyCustoms(30);
    in.daily = DailyReminderSettings{.morning = true};
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    QVERIFY(sortedAndCapped(plan));
    for (int d = 2; d < 8; ++d) {
      const QDate date = kMonday.addDays(d);
      // 60 - 42 leaves 18 places. Wednesday to Friday take 15 of them for adhans, and the
      // remaining 3 go to the morning records of those same days. Both kinds therefore end at day
      // 4.
      const bool kept = d <= 4;
      for (int p = 0; p < 5; ++p) QCOMPARE(byId(plan, adhanId(date, p)) != nullptr, kept);
      QCOMPARE(byId(plan, dailyNotificationId(date, DailyKind::morning)) != nullptr, kept);
    }
  }

  // 48 records in tiers 1 to 3 and two later days of adhans: both days, then the two earliest
  // tier-5 records.
  void capTwoLaterDays() {
    auto in = input(at(kMonday, 0, 0), days(kMonday, 4));
    // 10 adhans, these 34 and 4 daily records make 48. The two later days add 10 adhans, which
    // leaves two places for Wednesday's morning and evening.
    in.customReminders = dailyCustoms(34);
    in.daily = DailyReminderSettings{.morning = true, .evening = true};
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    QVERIFY(sortedAndCapped(plan));
    const QDate wednesday = kMonday.addDays(2), thursday = kMonday.addDays(3);
    for (int p = 0; p < 5; ++p) QVERIFY(byId(plan, adhanId(wednesday, p)) && byId(plan, adhanId(thursday, p)));
    QVERIFY(byId(plan, dailyNotificationId(wednesday, DailyKind::morning)));
    QVERIFY(byId(plan, dailyNotificationId(wednesday, DailyKind::evening)));
    QVERIFY(!byId(plan, dailyNotificationId(thursday, DailyKind::morning)));
  }

  // Without adhans, later days of tier 5 come whole while they fit; the first that does not fit
  // ends it.
  void capWithoutAdhans() {
    PrayerNotifPrefs off;
    for (auto key : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) off.insert(key, {AdhanSound::off, 0});
    auto in = input(at(kMonday, 0, 0), days(kMonday), withPrefs(placed(0, 0), off));
    in.customReminders = dailyCustoms(51);
    in.daily = DailyReminderSettings{.morning = true, .evening = true};
    const auto plan = planNotifications(in);
    // 51 custom reminders and 4 near daily records make 55. Wednesday and Thursday add two each,
    // and the one place left is too few for Friday's pair, so it stays empty.
    QCOMPARE(plan.size(), size_t(59));
    QVERIFY(sortedAndCapped(plan));
    QVERIFY(byId(plan, dailyNotificationId(kMonday.addDays(3), DailyKind::evening)));
    QVERIFY(!byId(plan, dailyNotificationId(kMonday.addDays(4), DailyKind::morning)));
  }

  // A later day that fills the room exactly still comes whole, and nothing of tier 5 follows it.
  void capDayFillsRoomExactly_data() {
    QTest::addColumn<bool>("adhans");
    QTest::addColumn<int>("customs");
    QTest::addColumn<int>("lastWholeDay");  // days after Monday
    // 10 adhans, 33 custom reminders and 2 morning records make 45, and three later days of five
    // adhans bring it to 60.
    QTest::newRow("adhans: 45 in tiers 1 to 3, three days of five") << true << 33 << 4;
    // 52 custom reminders and 4 daily records make 56, and the morning and evening of two later
    // days bring it to 60.
    QTest::newRow("no adhans: 56 in tiers 2 and 3, two days of two") << false << 52 << 3;
  }
  void capDayFillsRoomExactly() {
    QFETCH(bool, adhans);
    QFETCH(int, customs);
    QFETCH(int, lastWholeDay);
    SettingsState settings = placed(0, 0);
    if (!adhans) {
      PrayerNotifPrefs off;
      for (auto key : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) off.insert(key, {AdhanSound::off, 0});
      settings = withPrefs(settings, off);
    }
    auto in = input(at(kMonday, 0, 0), days(kMonday), settings);
    in.customReminders = dailyCustoms(customs);
    in.daily =
        adhans ? DailyReminderSettings{.morning = true} : DailyReminderSettings{.morning = true, .evening = true};
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    QVERIFY(sortedAndCapped(plan));
    const QDate last = kMonday.addDays(lastWholeDay);
    if (adhans) {
      for (int p = 0; p < 5; ++p) QVERIFY(byId(plan, adhanId(last, p)));
      for (int d = 2; d <= lastWholeDay; ++d) {
        // The adhans have used the last place, so even the mornings of days that kept all their
        // prayers are missing.
        QVERIFY(!byId(plan, dailyNotificationId(kMonday.addDays(d), DailyKind::morning)));
      }
    } else {
      QVERIFY(byId(plan, dailyNotificationId(last, DailyKind::morning)));
      QVERIFY(byId(plan, dailyNotificationId(last, DailyKind::evening)));
    }
  }

  // More than sixty in tiers 1 and 2: the end of tier 2 is cut, tier 1 stays whole.
  void capCutsTier2() {
    auto in = input(at(kMonday, 0, 0), days(kMonday));
    in.customReminders = dailyCustoms(70);
    const auto plan = planNotifications(in);
    QCOMPARE(plan.size(), size_t(60));
    // Tier 1 keeps its 10 records, and 50 of the 70 custom reminders fill the rest.
    QCOMPARE(std::count_if(plan.begin(), plan.end(), [](auto& r) { return r.kind == PlanKind::adhan; }), 10);
    // Tier 2 is cut by id: the fifty lowest slots stay.
    QVERIFY(byId(plan, 2490));
    QVERIFY(!byId(plan, 2500));
  }

  // Without a place: custom reminders, announcements (unshifted) and bedtime only.
  void planWithoutPlace() {
    auto in = input(at(kMonday, 8, 0), {}, SettingsState{});
    // Default settings hold no place, so there are no prayer days and everything that hangs on a
    // prayer time falls away.
    QCOMPARE(prayerDaysFor(in.settings, in.now).size(), size_t(0));
    in.customReminders = {custom(1, 7, 0, 127)};
    in.daily = DailyReminderSettings{.morning = true,
                                     .evening = true,
                                     .kahf = true,
                                     .fast = true,
                                     .history = true,
                                     .bedtime = true,
                                     .sedekah = true};
    in.ramadan = RamadanReminderSettings{.suhoor = true, .iftar = true, .juz = true, .zakatFitr = true};
    in.announcements = {announcement("n", at(kMonday, 12, 0))};
    const auto plan = planNotifications(in);
    // The order is by time: the announcement at noon, bedtime the same evening, and the custom
    // reminder on Tuesday, since 07:00 has passed at 08:00. With prayer days the announcement
    // would have been moved to 12:10.
    QCOMPARE(ids(plan), (QList<int>{announcementId("n", at(kMonday, 12, 0), {}), 3005, 2010}));
    QCOMPARE(plan[0].when, at(kMonday, 12, 0));
  }

  void prayerDays() {
    // Asked at 21:00 local time, the list still starts with today and not with the next day.
    const auto days = prayerDaysFor(placed(-6.2, 106.8), at(kMonday, 21, 0));
    QCOMPARE(days.size(), size_t(8));
    for (int i = 0; i < 8; ++i) {
      QCOMPARE(days[size_t(i)].date(), at(kMonday.addDays(i), 0, 0));
      QCOMPARE(days[size_t(i)].times().dhuhr().date(), kMonday.addDays(i));
    }
  }

  // ---- daily reminders

  void dailyMorningAndHistory() {
    HijriService calendar;
    const auto hijri = calendar.fromDate(kMonday);
    auto in = input(at(kMonday, 0, 1), {day(kMonday)});
    // All three events get the Hijri day and month of the planned date, so they compete for the
    // one line that history may use.
    in.history = {historyEvent("first", hijri.hMonth, hijri.hijriDay),
                  historyEvent("second", hijri.hMonth, hijri.hijriDay),
                  historyEvent("third", hijri.hMonth, hijri.hijriDay)};
    in.daily = DailyReminderSettings{.morning = true, .history = true};
    auto plan = planDaily(in);
    QCOMPARE(ids(plan), QList<int>{dailyNotificationId(kMonday, DailyKind::morning)});
    const QStringList lines = plan[0].body.split('\n');
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines[0], in.strings.daily.morningBody);
    // One event is written out and the other two are only counted, which gives the ending (+2).
    QVERIFY2(lines[1].endsWith(" (+2)"), qPrintable(lines[1]));
    QVERIFY(lines[1].contains("Event "));
    // Fajr at 04:30 plus the default offset of 30 minutes.
    QCOMPARE(plan[0].when, at(kMonday, 5, 0));
    QCOMPARE(plan[0].payload, QString("/dua/morning"));

    // With the morning reminder off there is no record to carry the history line, so history gets
    // a record of its own at the same time, and its payload names the first event.
    in.daily->morning = false;
    plan = planDaily(in);
    QCOMPARE(ids(plan), QList<int>{dailyNotificationId(kMonday, DailyKind::history)});
    QCOMPARE(plan[0].payload, QString("/home?history=" + in.history[0].id));
    QCOMPARE(plan[0].when, at(kMonday, 5, 0));
    QCOMPARE(plan[0].title, in.strings.daily.historyTitle);
    QVERIFY(plan[0].body.startsWith(historyDateLabel(in.history[0], "en") + ": "));
  }

  void dailyTiers() {
    const QDateTime now = at(kMonday, 10, 0);
    // One second short of 48 hours is still tier 3, and exactly 48 hours is tier 5. A repeating
    // record is tier 2 whatever its moment.
    PlannedNotification r{.id = 3010, .kind = PlanKind::daily, .when = now.addSecs(48 * 3600 - 1)};
    QCOMPARE(dailyTier(r, now), 3);
    r.when = now.addSecs(48 * 3600);
    QCOMPARE(dailyTier(r, now), 5);
    r.repeat = PlanRepeat::daily;
    QCOMPARE(dailyTier(r, now), 2);
  }

  void dailySedekah_data() {
    QTest::addColumn<int>("sedekah");
    QTest::addColumn<int>("morning");
    QTest::addColumn<bool>("morningOn");
    QTest::addColumn<int>("after");  // minutes after fajr
    // The charity reminder must be at least five minutes away from the morning one. 34 is only
    // four minutes from 30, so it moves to 30 + 5 = 35.
    QTest::newRow("34 with morning 30") << 34 << 30 << true << 35;
    // Too close on the early side also moves it to after the morning reminder, not further
    // forward: 26 becomes 35.
    QTest::newRow("26 with morning 30") << 26 << 30 << true << 35;
    QTest::newRow("30 with morning 30") << 30 << 30 << true << 35;
    QTest::newRow("24 with morning 30") << 24 << 30 << true << 24;
    // A gap of exactly five minutes is enough, so 25 stays.
    QTest::newRow("25 with morning 30") << 25 << 30 << true << 25;
    QTest::newRow("35 with morning 30") << 35 << 30 << true << 35;
    // With the morning reminder off there is nothing to keep clear of, and the same minute is
    // allowed.
    QTest::newRow("30 with morning off") << 30 << 30 << false << 30;
  }
  void dailySedekah() {
    QFETCH(int, sedekah);
    QFETCH(int, morning);
    QFETCH(bool, morningOn);
    QFETCH(int, after);
    auto in = input(at(kMonday, 0, 1), {day(kMonday)});
    in.daily = DailyReminderSettings{
        .morning = morningOn, .sedekah = true, .morningOffsetMin = morning, .sedekahOffsetMin = sedekah};
    const auto plan = planDaily(in);
    const auto* r = byId(plan, dailyNotificationId(kMonday, DailyKind::sedekah));
    QVERIFY(r);
    // For example 04:30 plus 35 minutes is 05:05.
    QCOMPARE(r->when, at(kMonday, 4, 30).addSecs(after * 60));
    QCOMPARE(r->payload, QString("/zakat"));
  }

  void dailyWeekdayKinds() {
    auto in = input(at(kMonday, 0, 1), days(kMonday));
    in.daily = DailyReminderSettings{
        .evening = true, .kahf = true, .sedekah = true, .sedekahFridays = true, .eveningOffsetMin = 45};
    const auto plan = planDaily(in);
    int kahf = 0, sedekah = 0, evening = 0;
    for (const auto& r : plan) {
      // The last digit of a daily id is its kind, which lets the records be sorted out without
      // looking at their texts.
      switch (DailyKind(r.id % 10)) {
        case DailyKind::kahf:
          ++kahf;
          QCOMPARE(r.when.date().dayOfWeek(), int(Qt::Thursday));
          // Maghrib at 18:00 plus 15 minutes, on the evening before Friday.
          QCOMPARE(r.when.time(), QTime(18, 15));
          QCOMPARE(r.payload, QString("/surah/18"));
          break;
        case DailyKind::sedekah:
          ++sedekah;
          QCOMPARE(r.when.date().dayOfWeek(), int(Qt::Friday));
          break;
        case DailyKind::evening:
          ++evening;
          // Asr at 15:15 plus the 45 minutes set above.
          QCOMPARE(r.when.time(), QTime(16, 0));
          break;
        default: QFAIL("unexpected kind");
      }
      QCOMPARE(r.channel, QString("app.tavrel.mobile.daily.v1"));
      QCOMPARE(r.sound, std::nullopt);
    }
    // The eight days run from Monday to Monday, so they hold one Thursday and one Friday but eight
    // evenings.
    QCOMPARE(kahf, 1);
    QCOMPARE(sedekah, 1);
    QCOMPARE(evening, 8);

    // Mosque mode silences every daily record.
    in.settings = in.settings.copyWith({.mosqueMode = true});
    for (const auto& r : planDaily(in)) QCOMPARE(r.sound, QString("silent"));
  }

  // A Thursday whose maghrib + 15 min (and + 30 min) falls after midnight has neither record.
  void dailyEveAfterMidnight() {
    const QDate thursday = kMonday.addDays(3);
    auto in = input(at(kMonday, 0, 1), {day(thursday, QTime(4, 30), QTime(12, 0), QTime(15, 0), QTime(23, 50))});
    in.daily = DailyReminderSettings{.kahf = true, .fast = true};
    QVERIFY(planDaily(in).empty());
    // 23:40 plus 15 minutes is 23:55 and still Thursday, so this record stays. Plus 30 minutes it
    // would be 00:10 on the next day.
    in.days = {day(thursday, QTime(4, 30), QTime(12, 0), QTime(15, 0), QTime(23, 40))};
    QCOMPARE(ids(planDaily(in)), QList<int>{dailyNotificationId(thursday, DailyKind::kahf)});
  }

  void dailyBedtime_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<int>("dayOffset");
    QTest::newRow("a second before") << QTime(21, 14, 59) << 0;
    // At the very minute the occurrence counts as passed, and the first one is tomorrow's.
    QTest::newRow("at the time") << QTime(21, 15) << 1;
    QTest::newRow("after") << QTime(23, 0) << 1;
  }
  void dailyBedtime() {
    QFETCH(QTime, now);
    QFETCH(int, dayOffset);
    auto in = input(localAt(kMonday, now), {});
    // 1275 minutes after midnight are 21 * 60 + 15, which is 21:15. The list of prayer days is
    // empty, as bedtime needs none.
    in.daily = DailyReminderSettings{.bedtime = true, .bedtimeMinutes = 1275};
    const auto plan = planDaily(in);
    QCOMPARE(plan.size(), size_t(1));
    QCOMPARE(plan[0].id, 3005);
    QCOMPARE(plan[0].repeat, PlanRepeat::daily);
    QCOMPARE(plan[0].when, at(kMonday.addDays(dayOffset), 21, 15));
    // For a repeating record this text holds the repeat and the clock time but no date, so it is
    // the same for both day offsets.
    QCOMPARE(plan[0]._when(), QString("daily@21:15"));
    QCOMPARE(plan[0].payload, QString("/dua/sleep"));
  }

  // Passed records of today are dropped; later days keep their own ids.
  void dailyPassedToday() {
    auto in = input(at(kMonday, 10, 0), days(kMonday, 2));
    in.daily = DailyReminderSettings{.morning = true, .evening = true};
    // Today's morning record at 05:00 lies before 10:00 and is dropped. The three left are today's
    // evening and both records of tomorrow.
    QCOMPARE(ids(planDaily(in)), (QList<int>{dailyNotificationId(kMonday, DailyKind::evening),
                                             dailyNotificationId(kMonday.addDays(1), DailyKind::morning),
                                             dailyNotificationId(kMonday.addDays(1), DailyKind::evening)}));
    in.daily = DailyReminderSettings{};
    QVERIFY(planDaily(in).empty());
  }

  void fastReason_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::addColumn<QString>("expected");  // the DailyText member, or "" for none
    QTest::newRow("thursday") << 3 << 5 << 4 << "fastThursday";
    QTest::newRow("monday") << 3 << 5 << 1 << "fastMonday";
    QTest::newRow("tuesday") << 3 << 5 << 2 << "";
    // A special day outranks the weekday: the reason is Arafah although Mondays have a reason of
    // their own.
    QTest::newRow("arafah on a monday") << 12 << 9 << 1 << "fastArafah";
    QTest::newRow("ashura on a thursday") << 1 << 10 << 4 << "fastAshura";
    // The white days, 13 to 15 of the Hijri month, also come before the weekday.
    QTest::newRow("white day on a monday") << 5 << 14 << 1 << "fastWhiteDays";
    QTest::newRow("white day 13 on a sunday") << 5 << 13 << 7 << "fastWhiteDays";
    QTest::newRow("white day 15 on a tuesday") << 5 << 15 << 2 << "fastWhiteDays";
    QTest::newRow("12 on a tuesday") << 5 << 12 << 2 << "";
    QTest::newRow("16 on a tuesday") << 5 << 16 << 2 << "";
    // On the first of Shawwal fasting is not allowed, so the Monday gives no reason.
    QTest::newRow("1 shawwal on a monday") << 10 << 1 << 1 << "";
    QTest::newRow("11 dhu al-hijjah on a monday") << 12 << 11 << 1 << "";
    // Day 13 would be a white day and weekday 4 a Thursday, but the forbidden day cancels both.
    QTest::newRow("13 dhu al-hijjah (white and forbidden)") << 12 << 13 << 4 << "";
    // In Ramadan no reason is given, neither for the Monday nor for day 14.
    QTest::newRow("ramadan monday") << 9 << 14 << 1 << "";
  }
  void fastReason() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    QFETCH(QString, expected);
    const DailyText text = PlanStrings::forLocale("en").daily;
    const QMap<QString, QString> texts{{"fastThursday", text.fastThursday},
                                       {"fastMonday", text.fastMonday},
                                       {"fastArafah", text.fastArafah},
                                       {"fastAshura", text.fastAshura},
                                       {"fastWhiteDays", text.fastWhiteDays}};
    // The Hijri date is filled in by hand and need not match the Gregorian one, which supplies
    // only the weekday. This way any date can be paired with any weekday.
    HijriCalendar hijri;
    hijri.hMonth = month;
    hijri.hijriDay = day;
    const auto reason = plan_detail::fastReason(hijri, kMonday.addDays(weekday - 1), text);
    QCOMPARE(reason.value_or(""), expected.isEmpty() ? QString() : texts.value(expected));
  }

  // Through the plan, in a week of the second half of Rajab (no white day, no special day): the
  // eve of Thursday and the eve of Monday, at maghrib + 30 min.
  void dailyFastEve() {
    // The 16th is the first day after the white days. Moving on to a Monday takes at most six
    // days, so the week ends by the 28th and the Monday after it is still in the same month.
    QDate monday = HijriService().toGregorian(1448, 7, 16);
    while (monday.dayOfWeek() != Qt::Monday) monday = monday.addDays(1);
    auto in = input(at(monday, 0, 1), days(monday));
    in.daily = DailyReminderSettings{.fast = true};
    const auto plan = planDaily(in);
    const QDate wednesday = monday.addDays(2), sunday = monday.addDays(6);
    // The record belongs to the evening before the fast: Wednesday's speaks of Thursday and
    // Sunday's of Monday.
    QCOMPARE(ids(plan), (QList<int>{dailyNotificationId(wednesday, DailyKind::fast),
                                    dailyNotificationId(sunday, DailyKind::fast)}));
    QCOMPARE(plan[0].body, in.strings.daily.fastThursday);
    QCOMPARE(plan[0].when, at(wednesday, 18, 30));
    QCOMPARE(plan[0].payload, QString("/calendar"));
    QCOMPARE(plan[1].body, in.strings.daily.fastMonday);
  }

  // ---- Ramadan

  void ramadanSuhoor_data() {
    QTest::addColumn<qint64>("imsak");
    QTest::addColumn<int>("method");
    QTest::addColumn<int>("before");  // minutes before fajr
    // The reminder counts back from imsak, not from fajr: 15 minutes of imsak and 20 of reminder
    // offset make 35, so with fajr at 04:30 it comes at 03:55.
    QTest::newRow("imsak 15") << qint64(15) << int(CalcMethod::muslimWorldLeague) << 35;
    QTest::newRow("automatic, world league") << qint64(-1) << int(CalcMethod::muslimWorldLeague) << 20;
    // -1 leaves the imsak to the calculation method. For Singapore that is 10 minutes, giving 30,
    // while the world league adds nothing.
    QTest::newRow("automatic, singapore") << qint64(-1) << int(CalcMethod::singapore) << 30;
    // 0 switches the imsak off even for a method that has one, so only the 20 minutes remain.
    QTest::newRow("off") << qint64(0) << int(CalcMethod::singapore) << 20;
  }
  void ramadanSuhoor() {
    QFETCH(qint64, imsak);
    QFETCH(int, method);
    QFETCH(int, before);
    const QDate first = HijriService().toGregorian(1448, 9, 1);
    auto in = input(at(first, 0, 1), {day(first)},
                    placed(0, 0).copyWith({.calcMethod = CalcMethod(method), .imsakOffsetMinutes = imsak}));
    in.ramadan = RamadanReminderSettings{.suhoor = true, .suhoorOffsetMin = 20};
    const auto plan = planRamadan(in);
    QCOMPARE(ids(plan), QList<int>{ramadanNotificationId(first, RamadanKind::suhoor)});
    QCOMPARE(plan[0].when, at(first, 4, 30).addSecs(-60 * before));
    // The text names the distance to the end of the meal, 20 minutes, not the longer distance to
    // fajr.
    QCOMPARE(plan[0].body, in.strings.ramadan.suhoorBody(20));
    QCOMPARE(plan[0].payload, QString("/ramadan"));
  }

  void ramadanJuzAndZakat() {
    HijriService calendar;
    const QDate day1 = calendar.toGregorian(1448, 9, 1);
    // A Hijri month has 29 or 30 days, so the counts below are built on the length instead of a
    // fixed number.
    const int length = calendar.daysInMonth(1448, 9);
    std::vector<DayPrayers> month;
    for (int d = -1; d <= length; ++d) month.push_back(day(day1.addDays(d)));  // last of Sha'ban .. 1 Shawwal
    auto in = input(at(day1.addDays(-1), 0, 1), month);
    in.ramadan = RamadanReminderSettings{.juz = true, .zakatFitr = true, .juzMinutes = 1200};
    const auto plan = planRamadan(in);

    // One juz record for each day of the month and three for the zakat. The days just outside
    // Ramadan add none, and the whole month is planned, as this planner does not stop after a
    // week.
    QCOMPARE(qsizetype(plan.size()), qsizetype(length + 3));
    const QDate day14 = day1.addDays(13);
    // The month holds more days than the ten day digits: find the record by its date too.
    const auto juz = std::find_if(plan.begin(), plan.end(), [&](auto& r) {
      return r.id == ramadanNotificationId(day14, RamadanKind::juz) && r.when.date() == day14;
    });
    QVERIFY(juz != plan.end());
    // 1200 minutes after midnight are 20:00.
    QCOMPARE(juz->when, at(day14, 20, 0));
    QCOMPARE(juz->body, in.strings.ramadan.juzWithName(14, QString::fromUtf8("Rubamā")));
    QCOMPARE(juz->payload, QString("/quran"));
    for (const auto& r : plan) {
      // The first of the month is day 1, hence the added one.
      const int hijriDay = int(day1.daysTo(r.when.date())) + 1;
      QVERIFY(hijriDay >= 1 && hijriDay <= length);
      if (r.id % 10 == int(RamadanKind::zakatFitr)) {
        // Days 27 to 29 exist in a short month too, so the three records do not depend on its
        // length.
        QVERIFY(hijriDay >= 27 && hijriDay <= 29);
        // Asr at 15:15 plus 15 minutes.
        QCOMPARE(r.when.time(), QTime(15, 30));
        QCOMPARE(r.payload, QString("/zakat?tab=fitr"));
      }
    }
  }

  void ramadanPassedToday() {
    const QDate first = HijriService().toGregorian(1448, 9, 1);
    auto in = input(at(first, 12, 0), {day(first)});
    in.ramadan = RamadanReminderSettings{.suhoor = true, .iftar = true};
    const auto plan = planRamadan(in);
    // At noon the suhoor moment is past, so only iftar is left, at maghrib itself.
    QCOMPARE(ids(plan), QList<int>{ramadanNotificationId(first, RamadanKind::iftar)});
    QCOMPARE(plan[0].when, at(first, 18, 0));
    in.settings = in.settings.copyWith({.mosqueMode = true});
    QCOMPARE(planRamadan(in).at(0).sound, QString("silent"));
  }
};

// Planning needs no window system, so a QCoreApplication is enough. The macro leaves no room to
// set the zone in main, which initTestCase does instead.
QTEST_GUILESS_MAIN(TestNotificationPlan)
#include "tst_notification_plan.moc"
