#include "app/core/time/minute_tick.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {
QDateTime local(int h, int mi, int s, int ms = 0) { return QDateTime(QDate(2026, 6, 10), QTime(h, mi, s, ms)); }
}  // namespace

class TestMinuteTick : public QObject {
  Q_OBJECT
 private slots:
  void waitUntilTheNextMinute_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<qint64>("wait");
    QTest::addColumn<QDateTime>("minute");
    QTest::newRow("on the boundary") << local(10, 15, 0) << qint64(60000) << local(10, 15, 0);
    QTest::newRow("mid-minute") << local(10, 15, 20, 250) << qint64(39750) << local(10, 15, 0);
    QTest::newRow("a millisecond early") << local(10, 15, 59, 999) << qint64(1) << local(10, 15, 0);
    QTest::newRow("before midnight") << local(23, 59, 30) << qint64(30000) << local(23, 59, 0);
    // Kathmandu is 5:45 ahead of UTC: the local minute still turns with the second hand.
    QTest::newRow("quarter-hour zone") << QDateTime(QDate(2026, 6, 10), QTime(10, 15, 20), QTimeZone("Asia/Kathmandu"))
                                       << qint64(40000)
                                       << QDateTime(QDate(2026, 6, 10), QTime(10, 15, 0), QTimeZone("Asia/Kathmandu"));
  }
  void waitUntilTheNextMinute() {
    QFETCH(QDateTime, now);
    QFETCH(qint64, wait);
    QFETCH(QDateTime, minute);
    QCOMPARE(MinuteTicker::msUntilNextMinute(now), wait);
    QCOMPARE(MinuteTicker::minuteOf(now), minute);
    QCOMPARE(MinuteTicker::minuteOf(now).time().second(), 0);
  }

  // Driven tick by tick as the timer would: each boundary publishes once, an early or repeated
  // tick publishes nothing, and a jump of the clock (a wake from sleep) publishes the new minute.
  void publishesEachMinuteOnce() {
    auto now = std::make_shared<QDateTime>(local(10, 15, 20));
    QList<QDateTime> published;
    MinuteTicker t([now] { return *now; }, [&](QDateTime m) { published << m; });
    t.tick();
    QCOMPARE(published, QList<QDateTime>{local(10, 15, 0)});
    QCOMPARE(t.armedIntervalMs(), 40000);

    for (int minute = 16; minute <= 20; ++minute) {
      *now = local(10, minute, 0, 3);
      t.tick();
      QCOMPARE(published.size(), minute - 14);
      QCOMPARE(published.last(), local(10, minute, 0));
      QCOMPARE(t.armedIntervalMs(), 59997);
    }

    *now = local(10, 20, 59, 998);  // the timer came early
    t.tick();
    QCOMPARE(published.size(), 6);
    QCOMPARE(t.armedIntervalMs(), 2);

    *now = local(13, 2, 41);  // back from sleep
    t.tick();
    QCOMPARE(published.last(), local(13, 2, 0));
    QCOMPARE(published.size(), 7);
    QCOMPARE(t.armedIntervalMs(), 19000);
  }

  // The seconds ticker: each whole second once, the next tick armed for what is left of it, an
  // early tick re-armed for the rest (a free one-second timer would drift off the second hand).
  void secondTickerFollowsTheSecondHand() {
    auto now = std::make_shared<QDateTime>(local(10, 15, 20, 400));
    QList<QDateTime> published;
    SecondTicker t([now] { return *now; }, [&](QDateTime s) { published << s; });
    t.tick();
    QCOMPARE(published, QList<QDateTime>{local(10, 15, 20)});
    QCOMPARE(t.armedIntervalMs(), 600);
    *now = local(10, 15, 20, 999);  // early
    t.tick();
    QCOMPARE(published.size(), 1);
    QCOMPARE(t.armedIntervalMs(), 1);
    *now = local(10, 15, 21, 2);
    t.tick();
    QCOMPARE(published.last(), local(10, 15, 21));
    QCOMPARE(t.armedIntervalMs(), 998);
    *now = local(10, 15, 59, 500);
    QCOMPARE(PeriodTicker::periodOf(*now, 1000), local(10, 15, 59));
    QCOMPARE(PeriodTicker::msUntilNextPeriod(*now, 1000), 500);
  }

  // The real timer, on a clock set a little before a boundary and running at the real pace.
  void cellFiresAtTheBoundary() {
    QCOMPARE(MinuteTicker::live().size(), 0);
    {
      const QDateTime start = local(8, 59, 59, 850);
      auto elapsed = std::make_shared<QElapsedTimer>();
      elapsed->start();
      StateContainer c;
      test_app::useClock(c, [start, elapsed] { return start.addMSecs(elapsed->elapsed()); });
      QCOMPARE(c.read(minuteTickProvider), local(8, 59, 0));
      QCOMPARE(MinuteTicker::live().size(), 1);
      QVERIFY(MinuteTicker::live().first()->isArmed());

      QSignalSpy changed(c.cell(minuteTickProvider), &CellBase::changed);
      QVERIFY(changed.wait(5000));
      QCOMPARE(changed.count(), 1);
      QCOMPARE(c.read(minuteTickProvider), local(9, 0, 0));
      QVERIFY(MinuteTicker::live().first()->armedIntervalMs() > 55000);

      // A new clock re-creates the cell with one ticker.
      c.set(clockProvider, ClockFn([] { return local(17, 45, 10); }));
      QCOMPARE(c.read(minuteTickProvider), local(17, 45, 0));
      QCOMPARE(MinuteTicker::live().size(), 1);
    }
    QCOMPARE(MinuteTicker::live().size(), 0);
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3");
  QCoreApplication app(argc, argv);
  TestMinuteTick test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_minute_tick.moc"
