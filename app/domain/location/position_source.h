#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/location/geo_point.h"

#include <QDateTime>
#include <QFuture>
#include <QPromise>
#include <QTimer>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <stdexcept>

// The platform's answer about the location permission.
enum class LocationPermission { denied, deniedForever, whileInUse, always };
QString describe(LocationPermission p);  // "LocationPermission.whileInUse"

enum class PositionAccuracy { low, medium };

// A position fix with the moment it was taken.
struct PositionFix {
  GeoPoint at;
  QDateTime time;

  bool operator==(const PositionFix&) const = default;
};

// The platform's geolocation: service state, permission and fixes. Every operation answers through
// a future on the UI thread; `current` fails when no fix comes within the time limit.
class PositionSource {
 public:
  virtual ~PositionSource() = default;
  virtual QFuture<bool> isServiceEnabled() = 0;
  virtual QFuture<LocationPermission> checkPermission() = 0;
  virtual QFuture<LocationPermission> requestPermission() = 0;
  virtual QFuture<std::optional<PositionFix>> lastKnown() = 0;
  virtual QFuture<GeoPoint> current(PositionAccuracy accuracy, std::chrono::milliseconds timeLimit) = 0;
};

// The process's position source (Qt Positioning: GeoClue 2 on Linux). Tests override it.
extern Provider<std::shared_ptr<PositionSource>> positionSourceProvider;

// The result of a finished future, rethrowing its exception; a future that finished without a
// result (cancelled) throws std::runtime_error.
template <typename T>
T takeResult(QFuture<T>& f) {
  f.waitForFinished();
  if (f.resultCount() == 0) throw std::runtime_error("cancelled");
  return f.result();
}

// The future's outcome, or a failure with `timedOut` when it has not finished after `limit`.
// `context` is the QObject whose thread delivers it.
template <typename T, typename E>
QFuture<T> withTimeLimit(QFuture<T> future, std::chrono::milliseconds limit, QObject* context, E timedOut) {
  auto promise = std::make_shared<QPromise<T>>();
  auto done = std::make_shared<bool>(false);
  promise->start();
  QTimer::singleShot(limit, context, [promise, done, timedOut] {
    if (*done) return;
    *done = true;
    promise->setException(std::make_exception_ptr(timedOut));
    promise->finish();
  });
  future.then(context, [promise, done](QFuture<T> f) {
    if (*done) return;
    *done = true;
    try {
      promise->addResult(takeResult(f));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return promise->future();
}
