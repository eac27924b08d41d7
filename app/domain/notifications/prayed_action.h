#pragma once

#include "app/core/notify/notification_service.h"

#include <QDate>
#include <QFuture>
#include <QString>

#include <memory>
#include <optional>

class PrayerLogRepo;

// The "prayed" action of an adhan notification: its route "/shalat?log=<prayer>&day=<yyyy-MM-dd>"
// becomes a prayer-log entry, written only when the prayer has no status yet (a tap never
// overwrites what the user set by hand). On the desktop notifications carry no buttons, so no tap
// carries the action; the prayer is logged from the adhan card instead.

inline constexpr const char* kPrayedActionId = "prayed";

struct PrayedTarget {
  QDate day;
  QString prayer;  // "fajr", "dhuhr", "asr", "maghrib" or "isha"

  friend bool operator==(const PrayedTarget&, const PrayedTarget&) = default;
};

// The target of a route, read tolerantly: none without a route, for a route that is no URI, without
// "log" or a readable "day" (an ISO-8601 date or date-time), or for a prayer outside the five
// ("sunrise", "Maghrib").
std::optional<PrayedTarget> prayedTarget(const std::optional<QString>& route);

// Marks the prayer as prayed unless it already has a status: true when written.
QFuture<bool> logPrayedFromAdhan(const std::shared_ptr<PrayerLogRepo>& store, const PrayedTarget& target);

// Whether the route's query has "pressed" equal to "prayed" (tolerant; false for no URI).
bool wasPrayedPressed(const QString& route);
// The route with "pressed" set to "prayed": the other parameters keep their order, an existing
// "pressed" keeps its place, a missing one is appended. Read strictly: a malformed route throws
// std::invalid_argument.
QString markPrayedPressed(const QString& route);

// The notification service's background handler for the action. The desktop registers none (no
// notification of it carries the action): it does nothing.
QFuture<void> adhanActionInBackground(const NotificationTapEvent& response);
