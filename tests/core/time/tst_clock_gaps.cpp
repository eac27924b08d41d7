// Local times and the day tick where the clocks skip midnight: America/Havana moves from 00:00 to
// 01:00 on the second Sunday of March (8 March 2026) and back from 01:00 to 00:00 on the first
// Sunday of November (1 November 2026).
#include "app/core/time/day_tick.h"
#include "app/core/time/local_time.h"

#include <QtTest>

#include <memory>

namespace {
constexpr qint64 kHour = 3600 * 1000;
const QTimeZone& havana() {
  static const QTimeZone zone("America/Havana");
  return zone;
}
}  // namespace

class TestClockGaps : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    QVERIFY(havana().isValid());
    QVERIFY(!QDateTime(QDate(2026, 3, 8), QTime(0, 0, 1)).isValid());  // what localAt is for
  }

  void localAtMovesForwardAcrossAGap_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QTime>("wall");  // the local time of the result, the same day
    QTest::addColumn<int>("offsetHours");
    QTest::newRow("ordinary day") << QDate(2026, 3, 7) << QTime(0, 30) << QTime(0, 30) << -5;
    QTest::newRow("skipped midnight") << QDate(2026, 3, 8) << QTime(0, 0) << QTime(1, 0) << -4;
    QTest::newRow("inside the skip") << QDate(2026, 3, 8) << QTime(0, 30, 15) << QTime(1, 30, 15) << -4;
    QTest::newRow("end of the skip") << QDate(2026, 3, 8) << QTime(0, 59, 59) << QTime(1, 59, 59) << -4;
    QTest::newRow("after the skip") << QDate(2026, 3, 8) << QTime(1, 0) << QTime(1, 0) << -4;
    QTest::newRow("clocks go back") << QDate(2026, 11, 1) << QTime(2, 0) << QTime(2, 0) << -5;
  }
  void localAtMovesForwardAcrossAGap() {
    QFETCH(QDate, date);
    QFETCH(QTime, time);
    QFETCH(QTime, wall);
    QFETCH(int, offsetHours);
    for (const QDateTime& moment : {localAt(date, time), localAt(date, time, havana())}) {
      QVERIFY(moment.isValid());
      QCOMPARE(moment.date(), date);
      QCOMPARE(moment.time(), wall);
      QCOMPARE(moment.offsetFromUtc(), offsetHours * 3600);
    }
    QCOMPARE(localAt(date, time).toMSecsSinceEpoch(), localAt(date, time, havana()).toMSecsSinceEpoch());
  }

  void localAtInAnotherZone() {
    // Central Europe skips 02:00 to 03:00 on 29 March 2026, whatever the device's zone.
    const QDateTime m = localAt(QDate(2026, 3, 29), QTime(2, 30), QTimeZone("Europe/Berlin"));
    QCOMPARE(m.time(), QTime(3, 30));
    QCOMPARE(m.offsetFromUtc(), 2 * 3600);
    QVERIFY(!localAt(QDate(), QTime(1, 0)).isValid());
    QVERIFY(!localAt(QDate(2026, 3, 8), QTime()).isValid());
  }

  void waitUntilTheNextDay_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("wait");
    QTest::newRow("noon before the skipped midnight") << localAt(QDate(2026, 3, 7), QTime(12, 0)) << 12 * kHour + 1000;
    QTest::newRow("a minute before it") << localAt(QDate(2026, 3, 7), QTime(23, 59)) << qint64(61000);
    QTest::newRow("start of the short day") << localAt(QDate(2026, 3, 8), QTime(1, 0, 1)) << 23 * kHour;
    QTest::newRow("the day the clocks go back") << localAt(QDate(2026, 11, 1), QTime(12, 0)) << 12 * kHour + 1000;
  }
  void waitUntilTheNextDay() {
    QFETCH(QDateTime, now);
    QFETCH(qint64, wait);
    QCOMPARE(DayTicker::msUntilNextDay(now), wait);
  }

  // A week across the skipped midnight, the clock moved on by each armed wait: every tick brings a
  // new date, one per day (a zero wait would tick every second through the short day).
  void tickerTicksOncePerDayAcrossTheSkip() {
    auto now = std::make_shared<QDateTime>(localAt(QDate(2026, 3, 5), QTime(18, 0)));
    QList<QDate> published;
    DayTicker t([now] { return *now; }, [&](QDate d) { published << d; });
    int ticks = 0;
    for (; ticks < 7; ++ticks) {
      t.tick();
      QVERIFY(t.isArmed());
      *now = now->addMSecs(t.armedIntervalMs());
    }
    QCOMPARE(published.size(), ticks);
    for (int i = 0; i < published.size(); ++i) QCOMPARE(published[i], QDate(2026, 3, 5).addDays(i));
    QCOMPARE(now->date(), QDate(2026, 3, 12));
    QCOMPARE(now->time(), QTime(0, 0, 1));
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "America/Havana");
  QCoreApplication app(argc, argv);
  TestClockGaps test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_clock_gaps.moc"
