// An exception thrown from a slot or an event handler reaches the application object: it is written
// as one line and the event loop goes on with the next event.
#include "host/guarded_application.h"

#include <QTimer>
#include <QtTest>

#include <stdexcept>

class TestGuardedApplication : public QObject {
  Q_OBJECT
 private slots:
  void aThrowingSlotCostsOnlyItsEvent() {
    int after = 0;
    QTimer::singleShot(0, this, [] { throw std::runtime_error("the hijri table is empty"); });
    QTimer::singleShot(0, this, [] { throw 42; });
    QTimer::singleShot(5, this, [&after] { ++after; });
    QTest::ignoreMessage(QtCriticalMsg, "[host] exception escaped an event: the hijri table is empty");
    QTest::ignoreMessage(QtCriticalMsg, "[host] exception escaped an event: (not a std::exception)");
    QTRY_COMPARE(after, 1);
  }
};

int main(int argc, char** argv) {
  tavrel::host::GuardedApplication app(argc, argv);
  TestGuardedApplication test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_guarded_application.moc"
