#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/location/geo_point.h"

#include <QFuture>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// What the first-run setup asks of the device, behind one interface so that tests give their own.
class OnboardingPlatform {
 public:
  virtual ~OnboardingPlatform() = default;
  // The device's position, named offline; fails with LocationDetectException.
  virtual QFuture<DetectedLocation> detectLocation() = 0;
  // One country lookup of the network address on a client made for it; a code found is also
  // stored in "geo.country" (a failed store is logged and the code still returned).
  virtual QFuture<std::optional<QString>> networkCountryCode() = 0;
  // Whether notifications may be shown, asking where the system asks.
  virtual QFuture<bool> requestNotifications() = 0;
  // The system's location settings and the program's page of the system settings: nothing on
  // this desktop, which has neither.
  virtual void openLocationSettings() = 0;
  virtual void openAppSettings() = 0;
};

// The platform over the process's services.
class DevicePlatform final : public OnboardingPlatform {
 public:
  explicit DevicePlatform(StateContainer* container) : _container(container) {}
  QFuture<DetectedLocation> detectLocation() override;
  QFuture<std::optional<QString>> networkCountryCode() override;
  QFuture<bool> requestNotifications() override;
  void openLocationSettings() override {}
  void openAppSettings() override {}

 private:
  StateContainer* _container;
};

extern Provider<std::shared_ptr<OnboardingPlatform>> onboardingPlatformProvider;

// A future that finishes after the time (a single-shot timer); tests replace it to fire waits by
// hand instead of sleeping.
using OnboardingDelay = std::function<QFuture<void>(std::chrono::milliseconds)>;
extern Provider<OnboardingDelay> onboardingDelayProvider;
