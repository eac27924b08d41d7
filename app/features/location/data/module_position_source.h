#pragma once

#include "app/domain/location/position_source.h"

#include <memory>

// The program's position source. Qt Positioning lives in the positioning module,
// data/positioning.so, which this source loads at its first request. When the module cannot be
// loaded the location service counts as off (detection ends at once), as it does without a
// positioning back end.
class ModulePositionSource : public PositionSource {
 public:
  ModulePositionSource();
  ~ModulePositionSource() override;

  QFuture<bool> isServiceEnabled() override;
  QFuture<LocationPermission> checkPermission() override;
  QFuture<LocationPermission> requestPermission() override;
  QFuture<std::optional<PositionFix>> lastKnown() override;
  QFuture<GeoPoint> current(PositionAccuracy accuracy, std::chrono::milliseconds timeLimit) override;

 private:
  // The module's source, made at the first call; null when the module could not be loaded.
  PositionSource* source();

  std::unique_ptr<PositionSource> _source;
  bool _loaded = false;
};
