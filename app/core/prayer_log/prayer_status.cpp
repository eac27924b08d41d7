/*
 * Turns a prayer status into three spellings, reads two of them back, and steps through the
 * statuses in a ring. The stored and the enumerator spellings differ only for onTime and inJamaah,
 * so a text must go back through the reader that matches its writer. Each pair repeats its
 * literals by hand, so a changed spelling must change on both sides.
 */
#include "app/core/prayer_log/prayer_status.h"

QString prayerStatusStoredText(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::prayed: return QStringLiteral("prayed");
    case PrayerStatus::onTime: return QStringLiteral("on_time");
    case PrayerStatus::inJamaah: return QStringLiteral("in_jamaah");
    case PrayerStatus::missed: return QStringLiteral("missed");
    case PrayerStatus::notLogged: break;
  }
  // A null string, which prayerStatusFromStored turns back into notLogged, so the round trip holds
  // for all five statuses.
  return {};
}

// The comparison is exact and case-sensitive: "Prayed" or "onTime" gives notLogged, with no sign
// of an error.
PrayerStatus prayerStatusFromStored(QStringView text) {
  if (text == u"prayed") return PrayerStatus::prayed;
  if (text == u"on_time") return PrayerStatus::onTime;
  if (text == u"in_jamaah") return PrayerStatus::inJamaah;
  if (text == u"missed") return PrayerStatus::missed;
  return PrayerStatus::notLogged;
}

QString prayerStatusToString(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::prayed: return QStringLiteral("PrayerStatus.prayed");
    case PrayerStatus::onTime: return QStringLiteral("PrayerStatus.onTime");
    case PrayerStatus::inJamaah: return QStringLiteral("PrayerStatus.inJamaah");
    case PrayerStatus::missed: return QStringLiteral("PrayerStatus.missed");
    case PrayerStatus::notLogged: break;
  }
  return QStringLiteral("PrayerStatus.notLogged");
}

PrayerStatus nextPrayerStatus(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::notLogged: return PrayerStatus::prayed;
    case PrayerStatus::prayed: return PrayerStatus::onTime;
    case PrayerStatus::onTime: return PrayerStatus::inJamaah;
    case PrayerStatus::inJamaah: return PrayerStatus::missed;
    case PrayerStatus::missed: break;
  }
  // Closes the ring after missed, so five calls in a row return to the starting status.
  return PrayerStatus::notLogged;
}

QString prayerStatusName(PrayerStatus status) {
  switch (status) {
    case PrayerStatus::prayed: return QStringLiteral("prayed");
    case PrayerStatus::onTime: return QStringLiteral("onTime");
    case PrayerStatus::inJamaah: return QStringLiteral("inJamaah");
    case PrayerStatus::missed: return QStringLiteral("missed");
    case PrayerStatus::notLogged: break;
  }
  return QStringLiteral("notLogged");
}

// Takes only the enumerator spelling: the stored "on_time" reads as notLogged here.
PrayerStatus prayerStatusFromName(QStringView name) {
  if (name == u"prayed") return PrayerStatus::prayed;
  if (name == u"onTime") return PrayerStatus::onTime;
  if (name == u"inJamaah") return PrayerStatus::inJamaah;
  if (name == u"missed") return PrayerStatus::missed;
  return PrayerStatus::notLogged;
}
