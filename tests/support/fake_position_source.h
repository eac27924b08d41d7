#pragma once

// A scripted position source for tests: answers are set per operation (ready values, failures, or
// a fix that never comes), and every call is recorded.

#include "app/domain/location/position_source.h"

#include <QPromise>
#include <QStringList>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

class FakePositionSource : public PositionSource {
 public:
  bool serviceOn = true;
  LocationPermission permission = LocationPermission::whileInUse;
  LocationPermission afterRequest = LocationPermission::whileInUse;
  std::optional<PositionFix> last;
  bool lastKnownFails = false;
  std::optional<GeoPoint> fresh;  // none: the request never answers
  bool freshFails = false;
  int freshDelayMs = 0;  // above 0: the fresh fix comes that much later
  QStringList calls;

  QFuture<bool> isServiceEnabled() override {
    calls << QStringLiteral("service");
    return QtFuture::makeReadyFuture(serviceOn);
  }
  QFuture<LocationPermission> checkPermission() override {
    calls << QStringLiteral("check");
    return QtFuture::makeReadyFuture(permission);
  }
  QFuture<LocationPermission> requestPermission() override {
    calls << QStringLiteral("request");
    permission = afterRequest;
    return QtFuture::makeReadyFuture(permission);
  }
  QFuture<std::optional<PositionFix>> lastKnown() override {
    calls << QStringLiteral("last");
    if (lastKnownFails)
      return QtFuture::makeExceptionalFuture<std::optional<PositionFix>>(
          std::make_exception_ptr(std::runtime_error("last-known broke")));
    return QtFuture::makeReadyFuture(last);
  }
  QFuture<GeoPoint> current(PositionAccuracy accuracy, std::chrono::milliseconds limit) override {
    calls
        << QStringLiteral("current %1 %2").arg(accuracy == PositionAccuracy::low ? "low" : "medium").arg(limit.count());
    if (freshFails)
      return QtFuture::makeExceptionalFuture<GeoPoint>(std::make_exception_ptr(std::runtime_error("no fix")));
    if (fresh && freshDelayMs <= 0) return QtFuture::makeReadyFuture(*fresh);
    auto pending = std::make_shared<QPromise<GeoPoint>>();
    pending->start();
    _pending.push_back(pending);  // kept unanswered unless a delayed fix is set
    if (fresh) {
      QTimer::singleShot(freshDelayMs, [pending, fix = *fresh] {
        pending->addResult(fix);
        pending->finish();
      });
    }
    return pending->future();
  }

 private:
  std::vector<std::shared_ptr<QPromise<GeoPoint>>> _pending;
};
