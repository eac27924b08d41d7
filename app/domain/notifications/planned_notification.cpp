/*
 * Turns planned notifications into comparable text and computes the numbers of their id space. The
 * fingerprint joins the fields with a time text whose form depends on the repeat rule. The UTC
 * text serves both one-off fingerprints and the hash behind announcement ids, so a change to its
 * format alters both.
 */
#include "app/domain/notifications/planned_notification.h"

#include <QStringList>

namespace {

QString twoDigits(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString clockText(const QDateTime& t) { return twoDigits(t.time().hour()) + u':' + twoDigits(t.time().minute()); }

// ISO-8601 in UTC with milliseconds and "Z" (QDateTime holds no microseconds).
QString utcText(const QDateTime& t) {
  // Converting first makes one instant give one text, whatever zone the value was held in.
  const QDateTime u = t.toUTC();
  const QDate d = u.date();
  const QTime c = u.time();
  return QStringLiteral("%1-%2-%3T%4:%5:%6.%7Z")
      .arg(d.year(), 4, 10, QLatin1Char('0'))
      .arg(twoDigits(d.month()), twoDigits(d.day()), twoDigits(c.hour()), twoDigits(c.minute()), twoDigits(c.second()))
      .arg(c.msec(), 3, 10, QLatin1Char('0'));
}

// 32-bit FNV-1a over UTF-16 code units.
quint32 fnv1a(const QString& text) {
  quint32 hash = 2166136261u;
  for (const QChar unit : text) {
    // A whole 16-bit unit is mixed in per step, not single bytes, and the product wraps modulo
    // 2^32. Changing either would move announcements to other ids.
    hash ^= unit.unicode();
    hash *= 16777619u;
  }
  return hash;
}

}  // namespace

QString describe(PlanKind kind) {
  switch (kind) {
    case PlanKind::adhan: return QStringLiteral("adhan");
    case PlanKind::custom: return QStringLiteral("custom");
    case PlanKind::daily: return QStringLiteral("daily");
    case PlanKind::announcement: return QStringLiteral("announcement");
    case PlanKind::ramadan: return QStringLiteral("ramadan");
  }
  return {};
}

QString describe(PlanRepeat repeat) {
  switch (repeat) {
    case PlanRepeat::none: return QStringLiteral("none");
    case PlanRepeat::daily: return QStringLiteral("daily");
    case PlanRepeat::weekly: return QStringLiteral("weekly");
  }
  return {};
}

QString PlannedNotification::_when() const {
  switch (repeat) {
    // The date is left out, so a daily record whose first occurrence moves from today to tomorrow
    // at the same time keeps its fingerprint.
    case PlanRepeat::daily: return QStringLiteral("daily@") + clockText(when);
    case PlanRepeat::weekly:
      // A first occurrence on a Friday at 06:05 gives "weekly@5@06:05".
      return QStringLiteral("weekly@") + QString::number(when.date().dayOfWeek()) + u'@' + clockText(when);
    case PlanRepeat::none: break;
  }
  return utcText(when);
}

QString PlannedNotification::fingerprint() const {
  return QStringList{
      QString::number(id),        _when(), describe(repeat),         title, body, payload.value_or(QString()),
      action.value_or(QString()), channel, sound.value_or(QString())}
      .join(u'|');
}

QString describe(const PlannedNotification& notification) {
  return QStringLiteral("PlannedNotification(") + notification.fingerprint() + u')';
}

qint64 plan_detail::daysSinceEpoch(QDate date) { return date.toJulianDay() - QDate(1970, 1, 1).toJulianDay(); }

int planDaySlot(QDate date) {
  const qint64 days = plan_detail::daysSinceEpoch(date);
  // The remainder of a negative number is negative in C++, so 10 is added and the modulo taken
  // again: day -3 gives 7, and day 13 still gives 3.
  return static_cast<int>(((days % 10) + 10) % 10);
}

int planDaySlot(const QDateTime& moment) { return planDaySlot(moment.date()); }

// The fixed ids 997 to 999 and the gap from 4100 to 4999 fail this test.
bool isPlannedId(int id) { return (id >= 1000 && id <= 4099) || (id >= 5000 && id <= 5099); }

bool isLegacyId(int id) {
  // Below 100 the number 7 does not count, though 107 does. The test can overlap with isPlannedId:
  // 1001 passes both.
  if (id < 100) return id >= 1 && id <= 6;
  const int rest = id % 100;
  return rest >= 1 && rest <= 7;
}

int announcementId(const QString& id, const QDateTime& occurrence, const QSet<int>& taken) {
  const int first = static_cast<int>(fnv1a(id + u'@' + utcText(occurrence)) % 100u);
  int slot = first;
  // The search wraps round: if the hash gives 98 and both 5098 and 5099 are taken, the result is
  // 5000. Which slot a colliding occurrence gets therefore depends on what was added to the set
  // before it.
  for (int step = 0; step < 100; ++step) {
    if (!taken.contains(5000 + slot)) return 5000 + slot;
    slot = (slot + 1) % 100;
  }
  return 5000 + first;
}
