#pragma once

#include <QDate>
#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>

// Every system notification scheduled ahead of time is first described as a PlannedNotification.
// The planners build lists of them, the planner compares them by fingerprint with what it
// scheduled before, and the gateway hands them to the operating system.

enum class PlanKind { adhan, custom, daily, announcement, ramadan };
enum class PlanRepeat { none, daily, weekly };

QString describe(PlanKind kind);      // "adhan", ...
QString describe(PlanRepeat repeat);  // "none", "daily", "weekly"

struct PlannedNotification {
  int id = 0;
  PlanKind kind = PlanKind::custom;
  // When to show it; for a repeating record the first occurrence, whose local wall-clock time
  // (and weekday) is the rule.
  QDateTime when;
  PlanRepeat repeat = PlanRepeat::none;
  QString title;
  QString body;
  std::optional<QString> payload;  // the in-app route a tap opens
  std::optional<QString> action;   // the label of the "prayed" button
  QString channel;
  std::optional<QString> sound;  // "adzan_makkah", "silent", or none: the channel's sound

  // One-off: the moment in UTC, "2026-03-01T04:12:00.000Z"; daily: "daily@HH:mm"; weekly:
  // "weekly@<1 Monday .. 7 Sunday>@HH:mm", from the local wall-clock time of `when`.
  QString _when() const;
  // id|when-text|repeat|title|body|payload|action|channel|sound (absent parts empty; the kind is
  // not part of it). Two records with one fingerprint describe the same notification.
  QString fingerprint() const;

  friend bool operator==(const PlannedNotification&, const PlannedNotification&) = default;
};

// "PlannedNotification(<fingerprint>)".
QString describe(const PlannedNotification& notification);

// The id space. Fixed ids of notifications the planner never cancels:
inline constexpr int kSnoozeNotificationId = 997;  // the adhan card's snooze reminder
inline constexpr int kDesktopNoticeId = 998;       // an immediate desktop notice
inline constexpr int kTestNotificationId = 999;    // the test notification

namespace plan_detail {
// Whole days from 1970-01-01 to the date (negative before it).
qint64 daysSinceEpoch(QDate date);
}  // namespace plan_detail

// The day digit of planned ids: days since 1970-01-01 modulo 10, from the calendar date alone (a
// moment counts by its own wall-clock date), so eight planned days never share a digit.
int planDaySlot(QDate date);
int planDaySlot(const QDateTime& moment);

// The ids the planner owns and may cancel: 1000..4099 and 5000..5099.
bool isPlannedId(int id);
// Ids of the earlier numbering: 1..6, and from 100 on those whose last two digits are 1..7.
bool isLegacyId(int id);

// The id of one announcement occurrence: 5000 + a slot from the FNV-1a hash (32 bits, over the
// UTF-16 units) of "<id>@<occurrence in UTC as in _when>", mod 100, moved on to the next free slot
// when taken in this run (the first slot when all 100 are). The caller adds the id to `taken`.
// The occurrence is the announcement's own moment, before any shift, so the id stays put.
int announcementId(const QString& id, const QDateTime& occurrence, const QSet<int>& taken);
