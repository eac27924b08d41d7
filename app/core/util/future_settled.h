#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <functional>

#include "app/core/util/diag.h"

// Calls `done` on `context`'s thread once `future` has finished: with an empty text when it
// succeeded, with the failure's text when it failed. Nothing runs when the context goes first.
inline void whenSettled(const QFuture<void>& future, QObject* context, std::function<void(const QString& error)> done) {
  auto report = [future, done] {
    try {
      QFuture<void>(future).waitForFinished();
    } catch (...) {
      done(describeCurrentException());
      return;
    }
    done(QString());
  };
  if (future.isFinished()) {
    report();
    return;
  }
  auto* watcher = new QFutureWatcher<void>(context);
  QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, report] {
    report();
    watcher->deleteLater();
  });
  watcher->setFuture(future);
}
