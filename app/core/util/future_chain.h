#pragma once

#include "app/core/util/diag.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QObject>
#include <QPromise>

#include <exception>
#include <stdexcept>

// Chains of asynchronous steps. Each step is a small named function that takes what it needs and
// returns a value, nothing, or a QFuture of the next value; the chain reads top to bottom:
//
//   return endChain(startChain()
//                       .then(c, [c] { return revalidate(*c); })
//                       .unwrap()                                  // after a step that returns a future
//                       .then(c, [c](const Answer& a) { apply(*c, a); }),
//                   c, lcArea(), "refresh failed");
//
// - Every continuation names its context object (the container, or the QObject that owns the
//   work): it runs on that object's thread and never after the object is gone; the chain then
//   ends cancelled, and its future still finishes.
// - startChain() is a finished future: the first step runs at once, inside the call, and an
//   exception it throws fails the chain like that of any later step.
// - A failure skips the remaining steps; endChain turns it into one diagnostic line
//   "[area] phrase: error" and the chain's future finishes normally.

// Finishes `promise` as failed, with a std::runtime_error of `text`.
template <typename T>
void failPromise(QPromise<T>& promise, const QString& text) {
  promise.setException(std::make_exception_ptr(std::runtime_error(text.toStdString())));
  promise.finish();
}

inline QFuture<void> startChain() { return QtFuture::makeReadyFuture(); }

template <typename T>
QFuture<void> endChain(QFuture<T> chain, QObject* context, const QLoggingCategory& category, const char* phrase) {
  return chain.then(context, [&category, phrase](QFuture<T> done) {
    try {
      done.waitForFinished();  // throws what a step threw
    } catch (...) {
      diag(category, phrase, describeCurrentException());
    }
  });
}
