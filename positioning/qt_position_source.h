#pragma once

#include "app/domain/location/position_source.h"

#include <QObject>

class QGeoPositionInfoSource;

// The position source over Qt Positioning: on Linux its GeoClue 2 back end on the system bus.
// Without a back end, or with GeoClue absent from the bus, the service counts as off, so detection
// ends at once instead of waiting. Qt 6.4 has no permission interface: GeoClue's agent asks the
// user when a fix is requested, and a refused request (an access error) makes the permission read
// as denied for the rest of the process.
class QtPositionSource : public QObject, public PositionSource {
  Q_OBJECT
 public:
  explicit QtPositionSource(QObject* parent = nullptr);
  ~QtPositionSource() override;

  QFuture<bool> isServiceEnabled() override;
  QFuture<LocationPermission> checkPermission() override;
  QFuture<LocationPermission> requestPermission() override;
  QFuture<std::optional<PositionFix>> lastKnown() override;
  QFuture<GeoPoint> current(PositionAccuracy accuracy, std::chrono::milliseconds timeLimit) override;

 private:
  QGeoPositionInfoSource* source();
  QGeoPositionInfoSource* _source = nullptr;
  bool _created = false;
  bool _denied = false;
};
