#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

// One run of an asynchronous operation, shared by everyone who asks while it runs. Each caller
// gets a future of its own (a Qt 6.4 future keeps one continuation, so a shared one would leave
// all callers but the last without an answer); all of them finish with the run's outcome, a
// failure included. The next `join` after the run finished starts a new run.
//
// Keep the SharedRun inside the object passed as the context: the run's end is handled on that
// object and never after it is gone (the waiting futures then end cancelled).
class SharedRun {
 public:
  QFuture<void> join(QObject* context, const std::function<QFuture<void>()>& start) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    _waiting.push_back(promise);
    QFuture<void> future = promise->future();
    if (_running) return future;
    _running = true;
    QFuture<void> run;
    try {
      run = start();
    } catch (...) {
      run = QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
    run.then(context, [this](QFuture<void> done) { finish(std::move(done)); });
    return future;
  }

  bool running() const { return _running; }

 private:
  void finish(QFuture<void> done) {
    std::exception_ptr error;
    try {
      done.waitForFinished();
      if (done.isCanceled()) throw std::runtime_error("cancelled");
    } catch (...) {
      error = std::current_exception();
    }
    auto waiting = std::exchange(_waiting, {});
    _running = false;
    for (const auto& promise : waiting) {
      if (error) promise->setException(error);
      promise->finish();
    }
  }

  std::vector<std::shared_ptr<QPromise<void>>> _waiting;
  bool _running = false;
};
