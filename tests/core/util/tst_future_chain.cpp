#include "app/core/util/future_chain.h"
#include "app/core/util/off_thread.h"

#include <QPromise>
#include <QThread>
#include <QtTest>

#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcChainTest, "tavrel.chaintest")

namespace {
// A step that finishes later, from the event loop.
QFuture<int> later(QObject* context, int value) {
  auto promise = std::make_shared<QPromise<int>>();
  promise->start();
  QMetaObject::invokeMethod(
      context,
      [promise, value] {
        promise->addResult(value);
        promise->finish();
      },
      Qt::QueuedConnection);
  return promise->future();
}

bool finishes(const QFuture<void>& f) {
  return QTest::qWaitFor([&] { return f.isFinished(); }, 5000);
}
}  // namespace

class TestFutureChain : public QObject {
  Q_OBJECT
 private slots:
  void stepsRunInOrderAndTheFirstAtOnce() {
    QObject owner;
    QStringList steps;
    auto chain = startChain()
                     .then(&owner,
                           [&] {
                             steps << "first";
                             return later(&owner, 2);
                           })
                     .unwrap()
                     .then(&owner, [&](int n) { steps << QStringLiteral("second %1").arg(n); });
    QCOMPARE(steps, QStringList{"first"});
    QVERIFY(finishes(endChain(chain, &owner, lcChainTest(), "chain failed")));
    QCOMPARE(steps, (QStringList{"first", "second 2"}));
  }

  void aFailureSkipsTheRestAndIsOneLine_data() {
    QTest::addColumn<bool>("inFirstStep");
    QTest::newRow("first step, inside the call") << true;
    QTest::newRow("later step") << false;
  }
  void aFailureSkipsTheRestAndIsOneLine() {
    QFETCH(bool, inFirstStep);
    QObject owner;
    bool lastRan = false;
    auto chain = startChain()
                     .then(&owner,
                           [&] {
                             if (inFirstStep) throw std::runtime_error("broken");
                             return later(&owner, 1);
                           })
                     .unwrap()
                     .then(&owner,
                           [](int) {
                             throw std::runtime_error("broken");
                             return 0;
                           })
                     .then(&owner, [&](int) { lastRan = true; });
    QTest::ignoreMessage(QtWarningMsg, "[chaintest] chain failed: broken");
    auto end = endChain(chain, &owner, lcChainTest(), "chain failed");
    QVERIFY(finishes(end));
    QVERIFY(!end.isCanceled());
    QVERIFY(!lastRan);
  }

  void aChainWhoseOwnerGoesStillFinishes() {
    auto owner = std::make_unique<QObject>();
    bool ran = false;
    auto chain =
        startChain().then(owner.get(), [&owner] { return later(owner.get(), 1); }).unwrap().then(owner.get(), [&](int) {
          ran = true;
        });
    auto end = endChain(chain, owner.get(), lcChainTest(), "chain failed");
    owner.reset();  // before the second step could run
    QVERIFY(finishes(end));
    QVERIFY(end.isCanceled());
    QVERIFY(!ran);
  }

  // A step off the interface thread runs on another thread, and its answer or its own exception
  // (type and text) comes back on the context's thread.
  void offThreadStepAnswersOnTheContextThread() {
    QObject context;
    QThread* ranOn = nullptr;
    QThread* answeredOn = nullptr;
    auto answer = runOffThread(&context, [&ranOn] {
                    ranOn = QThread::currentThread();
                    return 42;
                  }).then(&context, [&answeredOn](int v) {
      answeredOn = QThread::currentThread();
      return v;
    });
    QVERIFY(QTest::qWaitFor([&] { return answer.isFinished(); }, 5000));
    QCOMPARE(answer.result(), 42);
    QVERIFY(ranOn && ranOn != QThread::currentThread());
    QCOMPARE(answeredOn, QThread::currentThread());

    auto failed = runOffThread(&context, []() -> int { throw std::invalid_argument("not a backup"); });
    QVERIFY(QTest::qWaitFor([&] { return failed.isFinished(); }, 5000));
    try {
      failed.waitForFinished();
      QFAIL("the step's exception was lost");
    } catch (const std::invalid_argument& e) {
      QCOMPARE(QByteArray(e.what()), QByteArray("not a backup"));
    }
  }
};

QTEST_GUILESS_MAIN(TestFutureChain)
#include "tst_future_chain.moc"
