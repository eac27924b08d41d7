#include "app/features/location/data/module_position_source.h"

#include "app/core/util/app_module.h"
#include "app/core/util/diag.h"

namespace {
// The module's entry point: a new position source owned by the caller.
using MakeSource = PositionSource* (*)();
}  // namespace

QString describe(LocationPermission p) {
  switch (p) {
    case LocationPermission::denied: return QStringLiteral("LocationPermission.denied");
    case LocationPermission::deniedForever: return QStringLiteral("LocationPermission.deniedForever");
    case LocationPermission::whileInUse: return QStringLiteral("LocationPermission.whileInUse");
    case LocationPermission::always: return QStringLiteral("LocationPermission.always");
  }
  return {};
}

Provider<std::shared_ptr<PositionSource>> positionSourceProvider(
    "positionSource", [](Ref<std::shared_ptr<PositionSource>>&) -> std::shared_ptr<PositionSource> {
      return std::make_shared<ModulePositionSource>();
    });

ModulePositionSource::ModulePositionSource() = default;

ModulePositionSource::~ModulePositionSource() = default;

PositionSource* ModulePositionSource::source() {
  if (!_loaded) {
    _loaded = true;
    QString error;
    const auto make = reinterpret_cast<MakeSource>(
        appModuleEntry(QStringLiteral("positioning.so"), "tavrel_positioning_make_source", &error));
    if (make) {
      _source.reset(make());
    } else {
      diag(lcLoc(), "positioning unavailable", error);
    }
  }
  return _source.get();
}

QFuture<bool> ModulePositionSource::isServiceEnabled() {
  if (PositionSource* s = source()) return s->isServiceEnabled();
  return QtFuture::makeReadyFuture(false);
}

QFuture<LocationPermission> ModulePositionSource::checkPermission() {
  if (PositionSource* s = source()) return s->checkPermission();
  return QtFuture::makeReadyFuture(LocationPermission::whileInUse);
}

QFuture<LocationPermission> ModulePositionSource::requestPermission() {
  if (PositionSource* s = source()) return s->requestPermission();
  return checkPermission();
}

QFuture<std::optional<PositionFix>> ModulePositionSource::lastKnown() {
  if (PositionSource* s = source()) return s->lastKnown();
  return QtFuture::makeReadyFuture(std::optional<PositionFix>());
}

QFuture<GeoPoint> ModulePositionSource::current(PositionAccuracy accuracy, std::chrono::milliseconds timeLimit) {
  if (PositionSource* s = source()) return s->current(accuracy, timeLimit);
  return QtFuture::makeExceptionalFuture<GeoPoint>(std::make_exception_ptr(std::runtime_error("no position source")));
}
