/*
 * Answers location queries through Qt Positioning, as futures. The methods that need the back end
 * get it from source(), which creates it on first use and remembers the outcome, null included.
 * current() connects a success and an error handler to it and completes a promise from whichever
 * fires first. An access error there sets _denied, which the permission methods report from then
 * on.
 */
#include "positioning/qt_position_source.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QGeoPositionInfoSource>

#include <stdexcept>

namespace {

const QString kGeoClueService = QStringLiteral("org.freedesktop.GeoClue2");

// GeoClue answers on the system bus, running or started on demand.
bool geoClueOnBus() {
  QDBusConnection bus = QDBusConnection::systemBus();
  if (!bus.isConnected() || !bus.interface()) return false;
  if (bus.interface()->isServiceRegistered(kGeoClueService)) return true;
  const QDBusReply<QStringList> activatable = bus.interface()->activatableServiceNames();
  return activatable.isValid() && activatable.value().contains(kGeoClueService);
}

// The switch has no default; NoError and any value outside the list reach the last return.
QString errorText(QGeoPositionInfoSource::Error e) {
  switch (e) {
    case QGeoPositionInfoSource::AccessError: return QStringLiteral("access refused");
    case QGeoPositionInfoSource::ClosedError: return QStringLiteral("position source closed");
    case QGeoPositionInfoSource::UpdateTimeoutError: return QStringLiteral("no fix within the time limit");
    case QGeoPositionInfoSource::UnknownSourceError: return QStringLiteral("unknown source error");
    case QGeoPositionInfoSource::NoError: break;
  }
  return QStringLiteral("no error");
}

}  // namespace

QtPositionSource::QtPositionSource(QObject* parent) : QObject(parent) {}

QtPositionSource::~QtPositionSource() = default;

QGeoPositionInfoSource* QtPositionSource::source() {
  if (!_created) {
    // Set before the attempt, so a missing back end is remembered as null and not searched for
    // again.
    _created = true;
    _source = QGeoPositionInfoSource::createDefaultSource(this);
    // Only the GeoClue back end depends on the bus check; a source of another name is kept as it
    // is. Resetting the pointer after the delete matters, since callers take null to mean that
    // there is no source.
    if (_source && _source->sourceName() == u"geoclue2" && !geoClueOnBus()) {
      delete _source;
      _source = nullptr;
    }
  }
  return _source;
}

QFuture<bool> QtPositionSource::isServiceEnabled() { return QtFuture::makeReadyFuture(source() != nullptr); }

QFuture<LocationPermission> QtPositionSource::checkPermission() {
  // Reads as granted until a request has been refused, even when there is no source at all;
  // isServiceEnabled() tells that case apart.
  return QtFuture::makeReadyFuture(_denied ? LocationPermission::denied : LocationPermission::whileInUse);
}

QFuture<LocationPermission> QtPositionSource::requestPermission() {
  // Nothing to ask beforehand: the request for a fix is where the desktop asks.
  return checkPermission();
}

QFuture<std::optional<PositionFix>> QtPositionSource::lastKnown() {
  QGeoPositionInfoSource* s = source();
  if (!s) return QtFuture::makeReadyFuture(std::optional<PositionFix>());
  const QGeoPositionInfo info = s->lastKnownPosition();
  // An unknown position is an empty result here, not an error as in current().
  if (!info.isValid() || !info.coordinate().isValid()) return QtFuture::makeReadyFuture(std::optional<PositionFix>());
  const QGeoCoordinate c = info.coordinate();
  return QtFuture::makeReadyFuture(
      std::optional<PositionFix>(PositionFix{.at = {c.latitude(), c.longitude()}, .time = info.timestamp()}));
}

QFuture<GeoPoint> QtPositionSource::current(PositionAccuracy accuracy, std::chrono::milliseconds timeLimit) {
  QGeoPositionInfoSource* s = source();
  if (!s) {
    return QtFuture::makeExceptionalFuture<GeoPoint>(std::make_exception_ptr(std::runtime_error("no position source")));
  }
  // The preference is set on the one shared source, so it lasts until the next call changes it.
  s->setPreferredPositioningMethods(accuracy == PositionAccuracy::low
                                        ? QGeoPositionInfoSource::NonSatellitePositioningMethods
                                        : QGeoPositionInfoSource::AllPositioningMethods);
  // Shared because both handlers need the promise and either may be the one to complete it.
  auto promise = std::make_shared<QPromise<GeoPoint>>();
  promise->start();
  // The handlers are built before their connections exist, so they hold this shared pair, which is
  // filled in below and read only when a signal arrives.
  auto connections = std::make_shared<std::pair<QMetaObject::Connection, QMetaObject::Connection>>();
  auto finish = [connections] {
    QObject::disconnect(connections->first);
    QObject::disconnect(connections->second);
  };
  connections->first =
      connect(s, &QGeoPositionInfoSource::positionUpdated, this, [promise, finish](const QGeoPositionInfo& info) {
        // Disconnecting both handlers first keeps later signals from a promise that is already
        // finished. Calls that overlap listen to the same source, so one update completes them
        // all.
        finish();
        const QGeoCoordinate c = info.coordinate();
        if (c.isValid()) {
          promise->addResult(GeoPoint{c.latitude(), c.longitude()});
        } else {
          promise->setException(std::make_exception_ptr(std::runtime_error("invalid position")));
        }
        promise->finish();
      });
  connections->second = connect(
      s, &QGeoPositionInfoSource::errorOccurred, this, [this, promise, finish](QGeoPositionInfoSource::Error e) {
        finish();
        // Set before the promise finishes, so a continuation that asks for the permission already
        // sees it denied.
        if (e == QGeoPositionInfoSource::AccessError) _denied = true;
        promise->setException(std::make_exception_ptr(std::runtime_error(errorText(e).toStdString())));
        promise->finish();
      });
  // Comes after both connections, since the source may report an error during this very call. The
  // future returned below is then finished already.
  s->requestUpdate(int(timeLimit.count()));
  return promise->future();
}
