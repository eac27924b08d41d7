#include "app/shared_ui/label_throttle.h"

#include <QTest>

// A one-shot timer on a virtual clock: advance() fires it when its deadline is reached.
struct VirtualTimer {
  qint64 now = 0;
  std::optional<qint64> deadline;
  int starts = 0;
  int cancels = 0;
  LabelThrottle* throttle = nullptr;
  QStringList exposed;  // every label the throttle exposed, with the time

  LabelThrottle::Timer timer() {
    return {[this](int ms) {
              deadline = now + ms;
              ++starts;
            },
            [this] {
              deadline.reset();
              ++cancels;
            }};
  }
  void advance(qint64 ms) {
    const qint64 end = now + ms;
    while (deadline && *deadline <= end) {
      now = *deadline;
      deadline.reset();
      if (throttle->intervalEnded()) record();
    }
    now = end;
  }
  void set(const QString& label) {
    if (throttle->update(label)) record();
  }
  void record() { exposed << QStringLiteral("%1@%2").arg(throttle->shown()).arg(now); }
};

class TestLabelThrottle : public QObject {
  Q_OBJECT
 private slots:
  void tenChangesInOneSecond();
  void changeDuringFirstSecondIsHeld();
  void changeAndChangeBack();
  void disposeCancelsTimer();
};

void TestLabelThrottle::tenChangesInOneSecond() {
  VirtualTimer vt;
  LabelThrottle t(1000, vt.timer());
  vt.throttle = &t;
  t.start(QStringLiteral("0"));
  vt.advance(2500);  // more than a second without change
  QVERIFY(!t.intervalRunning());
  for (int i = 1; i <= 10; ++i) {
    vt.set(QString::number(i));
    vt.advance(90);
  }
  vt.advance(1000);
  // The first at once, the last when the second ends, none between.
  QCOMPARE(vt.exposed, (QStringList{QStringLiteral("1@2500"), QStringLiteral("10@3500")}));
  // After the last interval with nothing pending, the next change is again taken at once.
  vt.advance(1500);
  vt.set(QStringLiteral("11"));
  QCOMPARE(vt.exposed.last(), QStringLiteral("11@5900"));
}

void TestLabelThrottle::changeDuringFirstSecondIsHeld() {
  VirtualTimer vt;
  LabelThrottle t(1000, vt.timer());
  vt.throttle = &t;
  t.start(QStringLiteral("N"));
  vt.advance(300);
  vt.set(QStringLiteral("NE"));
  QCOMPARE(t.shown(), QStringLiteral("N"));
  QCOMPARE(t.pending(), std::optional<QString>(QStringLiteral("NE")));
  vt.advance(700);
  QCOMPARE(vt.exposed, QStringList{QStringLiteral("NE@1000")});
}

void TestLabelThrottle::changeAndChangeBack() {
  VirtualTimer vt;
  LabelThrottle t(1000, vt.timer());
  vt.throttle = &t;
  t.start(QStringLiteral("A"));
  vt.set(QStringLiteral("B"));
  vt.set(QStringLiteral("A"));
  QVERIFY(!t.pending());
  vt.advance(1000);
  QCOMPARE(t.shown(), QStringLiteral("A"));
  QVERIFY(vt.exposed.isEmpty());
  QCOMPARE(vt.starts, 1);  // no further interval
  QVERIFY(!t.intervalRunning());
}

void TestLabelThrottle::disposeCancelsTimer() {
  VirtualTimer vt;
  {
    LabelThrottle t(1000, vt.timer());
    vt.throttle = &t;
    t.start(QStringLiteral("A"));
    vt.set(QStringLiteral("B"));
    t.dispose();
    QCOMPARE(vt.cancels, 1);
    QVERIFY(!vt.deadline);
    QVERIFY(!t.intervalEnded(false));
  }
  QCOMPARE(vt.cancels, 1);  // the destructor does not cancel twice

  // An interval that ends after the view left the screen changes nothing.
  LabelThrottle t2(1000, vt.timer());
  vt.throttle = &t2;
  t2.start(QStringLiteral("A"));
  t2.update(QStringLiteral("B"));
  QVERIFY(!t2.intervalEnded(false));
  QCOMPARE(t2.shown(), QStringLiteral("A"));
}

QTEST_MAIN(TestLabelThrottle)
#include "tst_label_throttle.moc"
