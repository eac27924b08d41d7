#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/state/state_container.h"
#include "app/domain/prayer/prayer_times.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTimeZone>

#include <optional>

// The prayer times of one calendar date at the saved place with the user's method and Asr rule, each
// time given in `zone` (none: the device's local time); none while the place lacks a coordinate.
// Every day's times, today's and those of a plan, a timetable or a calendar export, are computed
// here.
std::optional<PrayerTimes> prayerTimesOn(const SettingsState& settings, QDate date,
                                         const std::optional<QTimeZone>& zone);

// Today's prayer times in the zone of timeZoneProvider, with Imsak in Ramadan: the one source every
// screen, card, panel and the tray read.
struct PrayerDay {
  QDate date;
  std::optional<QTimeZone> zone;  // the times' zone, none for local time (same times in another zone differ)
  PrayerTimes times;
  std::optional<QDateTime> imsak;

  bool operator==(const PrayerDay&) const = default;
};

// None while the place lacks a coordinate. Rebuilt when the settings, the date (dayTickProvider,
// which follows the clock), the time zone or the Hijri corrections change; an equal day publishes
// nothing.
extern Provider<std::optional<PrayerDay>> prayerDayProvider;

// The next prayer after the current minute (after Isha: the next day's Fajr), from the day's times.
struct NextPrayer {
  QString name;  // "fajr" ... "isha", or "sunrise"
  QDateTime at;

  bool operator==(const NextPrayer&) const = default;
};

// Follows prayerDayProvider and minuteTickProvider; none without a place.
extern Provider<std::optional<NextPrayer>> nextPrayerProvider;

// The times of the day, or none.
inline std::optional<PrayerTimes> timesOf(const std::optional<PrayerDay>& day) {
  return day ? std::optional<PrayerTimes>(day->times) : std::nullopt;
}
