#pragma once

#include <QString>
#include <QStringView>

// How one prayer of a day was logged. notLogged is never stored: it is the absence of a row.
enum class PrayerStatus { notLogged, prayed, onTime, inJamaah, missed };

// The stored text: "prayed", "on_time", "in_jamaah", "missed"; empty for notLogged.
QString prayerStatusStoredText(PrayerStatus status);
// Any text other than the four stored ones reads as notLogged.
PrayerStatus prayerStatusFromStored(QStringView text);
// "PrayerStatus.onTime", for diagnostics.
QString prayerStatusToString(PrayerStatus status);
// The enumerator's own name ("notLogged", "onTime"), as QML and the status dot name statuses.
QString prayerStatusName(PrayerStatus status);
// The status of such a name; any other text reads as notLogged.
PrayerStatus prayerStatusFromName(QStringView name);
// notLogged → prayed → onTime → inJamaah → missed → notLogged.
PrayerStatus nextPrayerStatus(PrayerStatus status);
// prayed, on time or in congregation.
inline bool isPrayerDone(PrayerStatus s) {
  return s == PrayerStatus::prayed || s == PrayerStatus::onTime || s == PrayerStatus::inJamaah;
}
