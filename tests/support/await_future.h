#pragma once

// Runs the event loop until a future completes (work on the UI thread can then progress, which a
// blocking QFuture::waitForFinished() would not allow). Returns false when `timeoutMs` passed first.
//
//   auto future = downloadWithResume(...);
//   QVERIFY(awaitFuture(future));
//   QVERIFY_THROWS_EXCEPTION(DownloadHttpException, future.waitForFinished());

#include <QEventLoop>
#include <QFuture>
#include <QFutureWatcher>
#include <QTimer>

template <typename T>
bool awaitFuture(const QFuture<T>& future, int timeoutMs = 10000) {
  if (future.isFinished()) return true;
  QEventLoop loop;
  QFutureWatcher<T> watcher;
  QObject::connect(&watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit);
  QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
  watcher.setFuture(future);
  if (!future.isFinished()) loop.exec();
  return future.isFinished();
}
