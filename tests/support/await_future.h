#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFuture>
#include <QThread>

// Waits for a future while the event loop runs (its continuations and results are delivered on
// this thread), up to a generous deadline. Returns false on timeout.
template <typename T>
bool spinUntilFinished(const QFuture<T>& future, int timeoutMs = 20000) {
  QDeadlineTimer deadline(timeoutMs);
  while (!future.isFinished()) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::usleep(200);
  }
  QCoreApplication::processEvents();
  return true;
}

// The future's result (rethrowing its exception), waiting as above.
template <typename T>
T awaitResult(QFuture<T> future) {
  if (!spinUntilFinished(future)) throw std::runtime_error("future timed out");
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
