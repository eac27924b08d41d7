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
#include <QString>
#include <QTimer>

#include <stdexcept>
#include <type_traits>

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

// The future's result (rethrowing its exception), after awaitFuture with a generous deadline.
template <typename T>
T awaitResult(QFuture<T> future) {
  if (!awaitFuture(future, 20000)) throw std::runtime_error("future timed out");
  if constexpr (std::is_void_v<T>) {
    future.waitForFinished();
  } else {
    return future.result();
  }
}

// The text of the future's exception, or an empty text when it succeeded.
template <typename T>
QString awaitError(QFuture<T> future) {
  try {
    awaitResult(std::move(future));
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  } catch (...) {
    return QStringLiteral("unknown error");
  }
  return {};
}
