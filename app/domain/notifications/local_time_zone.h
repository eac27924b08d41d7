#pragma once

#include <QDateTime>
#include <QFuture>
#include <QString>
#include <QTimeZone>

#include <functional>
#include <optional>

// The local time zone that scheduled notifications are expressed in: one per process, UTC until
// the first sync. Everything here runs on the UI thread.

// The process's local zone.
QTimeZone localTimeZone();

// The zone for the host's IANA id (none when the host gives none) and the local clock's current
// offset from UTC in seconds:
// 1. a known id gives its zone (an unknown one is passed over);
// 2. an offset of whole hours gives "Etc/UTC", "Etc/GMT-h" east of Greenwich, "Etc/GMT+h" west
//    (those names carry the sign opposite to the offset);
// 3. else the first zone of QTimeZone::availableTimeZoneIds() whose offset at `nowUtc` is the
//    offset;
// 4. else UTC.
QTimeZone localLocationFor(const std::optional<QString>& ianaId, int offsetSeconds,
                           const QDateTime& nowUtc = QDateTime::currentDateTimeUtc());

// Asks the host for the system zone (`DeviceChannel::timeZoneId`), chooses it with
// localLocationFor and the current offset, and makes it the local zone; a new zone is logged as
// "[notif] time zone <name> (phone: <host id or unknown>)". The future holds the zone's name.
QFuture<QString> syncLocalTimeZone();

// The first call syncs; later calls share that sync and, once it succeeded, answer at once. A
// failed sync is not kept: the next call tries again.
QFuture<void> ensureLocalTimeZone();

namespace local_zone_detail {
// Where the sync takes the host's zone id and the current offset; tests replace them (an empty
// function restores the default). `resetForTests` forgets the zone and the loaded state.
using HostZoneSource = std::function<QFuture<std::optional<QString>>()>;
using OffsetSource = std::function<int()>;
void setSources(HostZoneSource hostZone, OffsetSource offset);
void resetForTests();
}  // namespace local_zone_detail
