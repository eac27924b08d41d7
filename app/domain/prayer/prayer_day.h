#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/prayer/prayer_times.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

// Today's prayer times at the saved place with the user's method and Asr rule, in the device's
// local time, with Imsak in Ramadan: the one source every screen, card and panel reads.
struct PrayerDay {
  QDate date;
  PrayerTimes times;
  std::optional<QDateTime> imsak;

  bool operator==(const PrayerDay&) const = default;
};

// None while the place lacks a coordinate. Rebuilt when the settings, the date (dayTickProvider,
// which follows the clock) or the Hijri corrections change; an equal day publishes nothing.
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
