#pragma once

#include "app/core/prayer_log/prayer_status.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

class PrayerDayMap;

// The program's side of a phone home-screen tile that shows the day's prayer dots and queues dot
// taps. The desktop has no such tile: the service is never configured, never calls back, and the
// entry points below do nothing. The pure parts (reading the queue, patching the snapshot) are
// shared with the phone editions and tested.

// Keys of the tile's store.
inline constexpr const char* kWidgetDataKey = "TavrelWidgetData";
inline constexpr const char* kToggleQueueKey = "toggle.queue";
inline constexpr const char* kToggleAppliedKey = "toggle.applied";
inline constexpr const char* kPrayerStatusWidget = "PrayerStatusWidget";

// The tile's status texts: "not_logged", "prayed", "on_time", "in_jamaah", "missed"; any other text
// reads as notLogged.
QString widgetStatusText(PrayerStatus status);
PrayerStatus widgetStatusFrom(const QString& text);

// One queued dot tap.
struct ToggleTap {
  qint64 seq = 0;
  QString prayer;  // "fajr" .. "isha"
  QDate day;
  PrayerStatus status = PrayerStatus::notLogged;

  friend bool operator==(const ToggleTap&, const ToggleTap&) = default;
};

// "toggle.applied" as a number: 0 when absent or not a decimal number.
qint64 appliedToggleSeq(const std::optional<QString>& text);

// The taps of the queue (a JSON list) not applied yet: seq above `lastApplied`, a readable "day"
// and one of the five prayers, ascending by seq. A queue that does not read gives none.
QList<ToggleTap> pendingToggles(const QString& queueText, qint64 lastApplied);

// Brings the tile's snapshot up to date: the five "prayerStatus<Prayer>" keys from `statuses`;
// on a new day the snapshot takes the "tomorrow" values prepared yesterday, or else loses its
// Hijri date texts, and is marked with today's date.
QJsonObject patchSnapshotDots(QJsonObject snapshot, const PrayerDayMap& statuses, const QDateTime& now);

class TavrelWidgetPublisher {
 public:
  // Sets the tile service's group id on the phone editions; nothing on the desktop.
  static void configure();
};

// The tile service's background entry point, and the queued taps it applies: nothing on the
// desktop, where the service never calls.
QFuture<void> widgetBackgroundCallback(const std::optional<QUrl>& uri);
QFuture<void> applyQueuedToggles();
