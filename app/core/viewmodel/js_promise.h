#pragma once

#include "app/core/util/diag.h"

#include <QFuture>
#include <QJSEngine>
#include <QJSValue>
#include <QLoggingCategory>
#include <QObject>

#include <exception>
#include <stdexcept>
#include <type_traits>

// An operation a view model offers QML as an asynchronous invokable: a JavaScript Promise that is
// resolved with the future's result (converted by toJs) or rejected with the error text, which is
// also written as one diagnostic line "[area] phrase: error".
//
//   Q_INVOKABLE QJSValue toggle(const QString& id) {
//     return jsPromise(this, repo->toggle(id), lcArea(), "toggle failed",
//                      [](QJSEngine&, bool added) { return QJSValue(added); });
//   }
//   // QML: vm.toggle(id).then(added => ...)
//
// Without a JavaScript engine (the owner was not made by QML) the work still runs and the answer
// is undefined. Nothing is settled once the owner is gone.
template <typename T, typename ToJs>
QJSValue jsPromise(QObject* owner, QFuture<T> future, const QLoggingCategory& category, const char* phrase, ToJs toJs) {
  auto report = [&category, phrase](const QString& error) { diag(category, phrase, error); };
  QJSEngine* engine = qjsEngine(owner);
  QJSValue parts;
  if (engine) {
    parts = engine->evaluate(
        QStringLiteral("(function () { var p = {}; p.promise = new Promise(function (resolve, reject) {"
                       " p.resolve = resolve; p.reject = reject; }); return p; })()"));
  }
  future.then(owner, [owner, parts, report, toJs](QFuture<T> done) {
    QJSValue answer;
    QString error;
    try {
      done.waitForFinished();  // throws what the work threw
      if constexpr (!std::is_void_v<T>) {
        if (done.resultCount() == 0) throw std::runtime_error("cancelled");
        T value = done.result();
        if (QJSEngine* e = qjsEngine(owner)) answer = toJs(*e, std::move(value));
      }
    } catch (...) {
      error = describeCurrentException();
      report(error);
    }
    if (!parts.isObject()) return;
    if (error.isNull()) {
      parts.property(QStringLiteral("resolve")).call({answer});
    } else {
      parts.property(QStringLiteral("reject")).call({QJSValue(error)});
    }
  });
  return engine ? parts.property(QStringLiteral("promise")) : QJSValue();
}

template <typename T>
QJSValue jsPromise(QObject* owner, QFuture<T> future, const QLoggingCategory& category, const char* phrase) {
  return jsPromise(owner, std::move(future), category, phrase,
                   [](QJSEngine& engine, auto value) { return engine.toScriptValue(value); });
}
