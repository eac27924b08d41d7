/*
 * Checks the ticker that publishes the date when it changes, in three layers: the wait computed
 * from a given moment, one ticker moved by hand, and the dayTickProvider cell that runs one in a
 * StateContainer. Time mostly comes from a clock function the test controls, and tick() is called
 * directly in place of the timer, so no test waits for midnight. DayTicker::live() is shared state
 * and has to be empty before and after the cell test.
 */
#include "app/core/time/day_tick.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
QDateTime local(int y, int mo, int d, int h, int mi, int s, int ms = 0) {
  return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}
constexpr qint64 kHour = 3600 * 1000;
}  // namespace

class TestDayTick : public QObject {
  Q_OBJECT
 private slots:
  // The zone is fixed in main() (Central European time) so the clock-change days are known.
  void waitUntilTheNextDay_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("wait");
    // The wait ends at 00:00:01, one second into the new day: 30 s plus 1 s.
    QTest::newRow("half a minute to midnight") << local(2026, 6, 10, 23, 59, 30) << qint64(31000);
    QTest::newRow("noon") << local(2026, 6, 10, 12, 0, 0) << 12 * kHour + 1000;
    QTest::newRow("new year's eve") << local(2026, 12, 31, 18, 0, 0) << 6 * kHour + 1000;
    QTest::newRow("just after midnight") << local(2026, 6, 10, 0, 0, 1) << 24 * kHour;
    // This day has 23 hours: from 00:30 the clock face leaves 23 h 30 min to midnight, but the
    // skipped hour makes it 22 h 30 min.
    QTest::newRow("clocks go forward") << local(2026, 3, 29, 0, 30, 0) << 22 * kHour + 30 * 60000 + 1000;
    QTest::newRow("clocks go back") << local(2026, 10, 25, 0, 30, 0) << 24 * kHour + 30 * 60000 + 1000;
    QTest::newRow("never under a second") << local(2026, 6, 10, 23, 59, 59, 999) << qint64(1001);
    // 21:59:30 UTC is 23:59:30 in summer time here, hence the same wait as the first row.
    QTest::newRow("from UTC, read as local")
        << QDateTime(QDate(2026, 6, 10), QTime(21, 59, 30), Qt::UTC) << qint64(31000);
  }
  void waitUntilTheNextDay() {
    QFETCH(QDateTime, now);
    QFETCH(qint64, wait);
    QCOMPARE(DayTicker::msUntilNextDay(now), wait);
  }

  void tickerPublishesEachNewDateOnce() {
    // The clock function holds its own pointer to this value, so writing *now moves the ticker's
    // time.
    auto now = std::make_shared<QDateTime>(local(2026, 12, 31, 23, 59, 30));
    QList<QDate> published;
    DayTicker t([now] { return *now; }, [&](QDate d) { published << d; });
    t.tick();
    QCOMPARE(published, QList<QDate>{QDate(2026, 12, 31)});
    QVERIFY(t.isArmed());
    QCOMPARE(t.armedIntervalMs(), 31000);
    QCOMPARE(t.timerType(), Qt::PreciseTimer);  // a coarse one may be an hour late on a day-long wait

    *now = local(2026, 12, 31, 23, 59, 58, 500);  // the timer came early
    t.tick();
    QCOMPARE(published.size(), 1);
    QCOMPARE(t.armedIntervalMs(), 2500);

    *now = local(2027, 1, 1, 0, 0, 1);
    t.tick();
    QCOMPARE(published, (QList<QDate>{QDate(2026, 12, 31), QDate(2027, 1, 1)}));
    QCOMPARE(t.armedIntervalMs(), int(24 * kHour));
    t.stop();
    QVERIFY(!t.isArmed());
  }

  void cellFollowsTheClockAndLeavesNoTimer() {
    QCOMPARE(DayTicker::live().size(), 0);
    auto now = std::make_shared<QDateTime>(local(2026, 6, 10, 23, 59, 30));
    {
      // The inner scope destroys the container, so the count after it shows that the ticker went
      // with it.
      StateContainer c;
      test_app::useClock(c, [now] { return *now; });
      QCOMPARE(c.read(dayTickProvider), QDate(2026, 6, 10));
      QCOMPARE(DayTicker::live().size(), 1);
      DayTicker* ticker = DayTicker::live().first();
      QCOMPARE(ticker->armedIntervalMs(), 31000);

      QSignalSpy changed(c.cell(dayTickProvider), &CellBase::changed);
      *now = local(2026, 6, 11, 0, 0, 1);
      ticker->tick();  // what the timer does at 00:00:01
      QCOMPARE(changed.count(), 1);
      QCOMPARE(c.read(dayTickProvider), QDate(2026, 6, 11));

      // Renewed (as on return from sleep): the old ticker goes, a new one starts from the clock.
      *now = local(2026, 6, 13, 9, 0, 0);
      // The pointer taken above is stale from here on, so the ticker is fetched again from live().
      c.invalidate(dayTickProvider);
      QCOMPARE(c.read(dayTickProvider), QDate(2026, 6, 13));
      QCOMPARE(DayTicker::live().size(), 1);
      QVERIFY(DayTicker::live().first()->isArmed());

      // A new clock re-creates the cell.
      c.set(clockProvider, ClockFn([] { return local(2030, 1, 1, 8, 0, 0); }));
      QCOMPARE(c.read(dayTickProvider), QDate(2030, 1, 1));
      QCOMPARE(DayTicker::live().size(), 1);
    }
    QCOMPARE(DayTicker::live().size(), 0);
  }

  void systemClockIsTheDefault() {
    StateContainer c;
    const QDateTime before = QDateTime::currentDateTime();
    const QDateTime now = c.read(clockProvider)();
    QVERIFY(now >= before && before.secsTo(now) < 5);
    QCOMPARE(c.read(dayTickProvider), QDate::currentDate());
  }
};

// CET-1 means one hour ahead of UTC, as POSIX counts offsets westward; the rules name the last
// Sundays of March and October, which are 29 March and 25 October in 2026.
int main(int argc, char** argv) {
  // Central European time with its clock changes, as a POSIX rule (needs no zone database).
  qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  QCoreApplication app(argc, argv);
  TestDayTick test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_day_tick.moc"
