#pragma once

#include <QDateTime>
#include <QString>

#include <optional>
#include <utility>

#include "app/core/settings/settings_enums.h"

class HijriService;
struct SettingsState;

class HijriService;
struct SettingsState;

// One day's prayer times as local date-times, in the order of the day. Maghrib is sunset for
// every method but one, so there is no separate sunset. Made by PrayerCalculator::compute.
class PrayerTimes {
 public:
  PrayerTimes(QDateTime fajr, QDateTime sunrise, QDateTime dhuhr, QDateTime asr, QDateTime maghrib, QDateTime isha);

  const QDateTime& fajr() const { return fajr_; }
  const QDateTime& sunrise() const { return sunrise_; }
  const QDateTime& dhuhr() const { return dhuhr_; }
  const QDateTime& asr() const { return asr_; }
  const QDateTime& maghrib() const { return maghrib_; }
  const QDateTime& isha() const { return isha_; }

  // The first of fajr, sunrise, dhuhr, asr, maghrib and isha strictly later than `now` (the
  // current time when absent), with its name; after Isha ("fajr", this day's Fajr + 24 hours).
  std::pair<QString, QDateTime> next(const std::optional<QDateTime>& now = std::nullopt) const;

  friend bool operator==(const PrayerTimes&, const PrayerTimes&) = default;

 private:
  QDateTime fajr_, sunrise_, dhuhr_, asr_, maghrib_, isha_;
};

// Whether a prayer's time has come at `now`: true without times; "fajr", "dhuhr", "asr" and
// "maghrib" pick their own time and any other name picks Isha.
bool isPrayerDue(const std::optional<PrayerTimes>& times, QStringView prayer, const QDateTime& now);

// A calendar date (local midnight) with its prayer times.
class DayPrayers {
 public:
  DayPrayers(QDateTime date, PrayerTimes times) : date_(std::move(date)), times_(std::move(times)) {}

  const QDateTime& date() const { return date_; }
  const PrayerTimes& times() const { return times_; }

  // The time of "fajr", "dhuhr", "asr", "maghrib" or "isha". Any other name, "sunrise" included,
  // throws std::invalid_argument naming the argument "prayer" and the value given.
  const QDateTime& timeOf(const QString& prayer) const;

 private:
  QDateTime date_;
  PrayerTimes times_;
};

// The Imsak moment (end of the pre-dawn meal) of a day, or none outside Ramadan.
//   hijriMonth: the month (1..12) of the day's date in the user's corrected Hijri calendar.
//   imsakOffsetMinutes: the setting; -1 is automatic (10 minutes under the singapore method, 0
//   under the others), 0 is off.
std::optional<QDateTime> imsakFor(const DayPrayers& day, qint64 imsakOffsetMinutes, CalcMethod calcMethod,
                                  int hijriMonth);
// The same for the user's settings, with the month of the day's date from the corrected Hijri
// calendar. Dates outside that calendar's range have no known Ramadan and give none.
std::optional<QDateTime> imsakFor(const DayPrayers& day, const SettingsState& settings, const HijriService& service);
