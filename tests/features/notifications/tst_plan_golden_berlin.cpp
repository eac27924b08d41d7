/*
 * Checks the notification planner in the Europe/Berlin zone around a night that is one hour short:
 * the calendar days handed to it, custom reminders inside the missing hour, and the complete plan
 * against a stored text. The process zone is set once before the cases, which build their moments
 * in it.
 */
#include "app/domain/notifications/notification_plan.h"
#include "tests/support/plan_test_input.h"

#include <QtTest>

using namespace plan_test;
using plan_detail::customReminders;

// Europe/Berlin across the night the clocks go forward (28 March 2027, 02:00 -> 03:00).
class TestPlanGoldenBerlin : public QObject {
  Q_OBJECT

  const QDate kChange{2027, 3, 28};
  const SettingsState kBerlin = placed(52.52, 13.405);

 private slots:
  void initTestCase() { useZone("Europe/Berlin"); }

  void prayerDaysAreCalendarDays() {
    const auto days = prayerDaysFor(kBerlin, at(QDate(2027, 3, 24), 23, 30));
    QCOMPARE(days.size(), size_t(8));
    QSet<QDate> dates;
    for (size_t i = 0; i < days.size(); ++i) {
      // Eight days from the 24th run to the 31st, past the change. Steps of 24 hours would drift
      // from midnight to 01:00 after the 23-hour day, which the time check below catches.
      const QDate date = QDate(2027, 3, 24).addDays(qint64(i));
      QCOMPARE(days[i].date().date(), date);
      QCOMPARE(days[i].date().time(), QTime(0, 0));
      QCOMPARE(days[i].times().dhuhr().date(), date);
      dates.insert(days[i].date().date());
    }
    QCOMPARE(dates.size(), 8);
  }

  // 02:30 does not exist that night: the reminder comes at 03:30, when the clock has moved on.
  void customInTheSkippedHour() {
    auto in = input(at(QDate(2027, 3, 27), 3, 0), {});
    // 127 sets all seven weekday bits; 1 << 6 sets a single one, which matches here because 28
    // March 2027 is a Sunday.
    in.customReminders = {custom(2, 2, 30, 127), custom(4, 2, 30, 1 << 6)};
    const auto plan = customReminders(in);
    QCOMPARE(plan.size(), size_t(2));
    for (const auto& r : plan) {
      QVERIFY(r.when.isValid());
      QCOMPARE(r.when.date(), kChange);
      QCOMPARE(r.when.time(), QTime(3, 30));
      // The clock is at UTC+2 by then, so 03:30 is 01:30 UTC.
      QCOMPARE(r.when.toUTC(), QDateTime(kChange, QTime(1, 30), Qt::UTC));
    }
  }

  void wholePlan() {
    const QDateTime now = at(QDate(2027, 3, 24), 20, 0);
    const PlanInput in = everythingOn(now, kBerlin, prayerDaysFor(kBerlin, now), {10, 20});
    const auto plan = planNotifications(in);
    QVERIFY(plan.size() <= 60);
    QString message;
    QVERIFY2(matchesGolden(fingerprints(plan), "plan_berlin.txt", &message), qPrintable(message));
  }
};

QTEST_GUILESS_MAIN(TestPlanGoldenBerlin)
#include "tst_plan_golden_berlin.moc"
