/*
 * Picks and holds the process-wide time zone. A sync takes the host's id asynchronously, combines
 * it with the current offset in `localLocationFor`, and `adoptZone` stores the result in the
 * static state that `localTimeZone` reads. `ensureLocalTimeZone` shares one sync until it has
 * succeeded, while `syncLocalTimeZone` runs one whenever it is called. No lock guards the state,
 * so callers keep to one thread.
 */
#include "app/domain/notifications/local_time_zone.h"

#include "app/core/device/device_channel.h"
#include "app/core/notify/notify_log.h"
#include "app/core/util/shared_run.h"

#include <QCoreApplication>

namespace {

struct LocalZoneState {
  QTimeZone zone = QTimeZone::utc();
  bool loaded = false;
  SharedRun firstLoad;
  local_zone_detail::HostZoneSource hostZone;
  local_zone_detail::OffsetSource offset;
};

LocalZoneState& state() {
  static LocalZoneState s;
  return s;
}

QFuture<std::optional<QString>> hostZoneId() {
  return state().hostZone ? state().hostZone() : DeviceChannel::timeZoneId();
}

int currentOffset() { return state().offset ? state().offset() : QDateTime::currentDateTime().offsetFromUtc(); }

QString zoneName(const QTimeZone& zone) { return QString::fromUtf8(zone.id()); }

QString adoptZone(const std::optional<QString>& hostId) {
  const QTimeZone zone = localLocationFor(hostId, currentOffset());
  const QString name = zoneName(zone);
  // Zones are compared by id: a sync with the same result logs nothing, while two names for one
  // offset count as a change.
  if (name != zoneName(state().zone)) {
    state().zone = zone;
    qCInfo(lcNotif).noquote() << QStringLiteral("[notif] time zone ") + name + QStringLiteral(" (phone: ") +
                                     hostId.value_or(QStringLiteral("unknown")) + QStringLiteral(")");
  }
  return name;
}

}  // namespace

QTimeZone localTimeZone() { return state().zone; }

QTimeZone localLocationFor(const std::optional<QString>& ianaId, int offsetSeconds, const QDateTime& nowUtc) {
  if (ianaId && !ianaId->isEmpty()) {
    // The system's zone files also hold zones its list leaves out ("Etc/GMT-9").
    const QTimeZone zone(ianaId->toUtf8());
    if (zone.isValid()) return zone;
  }
  // 32400 s gives 9 and "Etc/GMT-9", -18000 s gives -5 and "Etc/GMT+5"; 19800 s (5:30) leaves a
  // remainder of 1800 and goes on to the scan below.
  if (offsetSeconds % 3600 == 0) {
    const int hours = offsetSeconds / 3600;
    const QByteArray name = hours == 0  ? QByteArrayLiteral("Etc/UTC")
                            : hours > 0 ? "Etc/GMT-" + QByteArray::number(hours)
                                        : "Etc/GMT+" + QByteArray::number(-hours);
    const QTimeZone zone(name);
    if (zone.isValid()) return zone;
  }
  // The match holds for `nowUtc` alone: the first zone with that offset may change its clocks on
  // other dates than the host does.
  for (const QByteArray& id : QTimeZone::availableTimeZoneIds()) {
    const QTimeZone zone(id);
    if (zone.isValid() && zone.offsetFromUtc(nowUtc) == offsetSeconds) return zone;
  }
  return QTimeZone::utc();
}

QFuture<QString> syncLocalTimeZone() {
  // Qt reads the whole zone database itself; nothing to load first.
  return hostZoneId().then(QCoreApplication::instance(),
                           [](const std::optional<QString>& hostId) { return adoptZone(hostId); });
}

QFuture<void> ensureLocalTimeZone() {
  LocalZoneState& s = state();
  if (s.loaded) return QtFuture::makeReadyFuture();
  // `loaded` is set in a continuation that a failed sync skips, so the next call does not return
  // early.
  return s.firstLoad.join(QCoreApplication::instance(),
                          [] { return syncLocalTimeZone().then([](const QString&) { state().loaded = true; }); });
}

namespace local_zone_detail {
void setSources(HostZoneSource hostZone, OffsetSource offset) {
  state().hostZone = std::move(hostZone);
  state().offset = std::move(offset);
}
// Replaced sources stay in place; `setSources` with empty functions brings the defaults back.
void resetForTests() {
  state().zone = QTimeZone::utc();
  state().loaded = false;
}
}  // namespace local_zone_detail
