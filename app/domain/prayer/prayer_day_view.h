#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/core/viewmodel/live_list_model.h"
#include "app/domain/prayer/prayer_times.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

class AppLocalizations;
struct SettingsState;

// One row of the prayer screen's times card.
struct PrayerDayRow {
  QString prayer;  // "fajr", "sunrise", "dhuhr", "asr", "maghrib" or "isha"
  QDateTime time;
  bool past = false;  // strictly earlier than now
  bool next = false;  // the prayer PrayerTimes::next names
  friend bool operator==(const PrayerDayRow&, const PrayerDayRow&) = default;
};

// The six rows of a day at `now`, in the order of the day, with the next prayer marked; after Isha
// the next is tomorrow's Fajr, so the Fajr row is marked while every row is past.
std::vector<PrayerDayRow> prayerDayRows(const PrayerTimes& times, const QDateTime& now);

// A row of the day's times as a screen shows it: the prayer's name in the language of `l` and its
// time ("04:38"), with the marks of prayerDayRows. The prayer screen and the prayer tab list these.
struct ShownPrayerRow {
  QString prayer;
  QString name;
  QString time;
  bool past = false;
  bool next = false;
  friend bool operator==(const ShownPrayerRow&, const ShownPrayerRow&) = default;
};
std::vector<ShownPrayerRow> shownPrayerRows(const AppLocalizations& l, const PrayerTimes& times, const QDateTime& now);
// A list of such rows keyed by prayer, with the roles "prayer", "name", "time", "past" and "next".
LiveList<ShownPrayerRow> shownPrayerRowList(QObject* owner);

// The whole hours and the minutes left over of the time from `now` to `at` (nothing below a minute
// counts; a moment already reached gives 0 and 0).
struct HoursMinutes {
  qint64 hours = 0;
  qint64 minutes = 0;
};
HoursMinutes hoursMinutesUntil(const QDateTime& now, const QDateTime& at);

// "IN 2H 05M", "IN 2H", "IN 52M" in the language of `l`: the home's countdown, no zero hours.
QString countdownText(const AppLocalizations& l, const QDateTime& now, const QDateTime& at);

// True when the settings hold both coordinates of a place.
bool hasPlace(const SettingsState& settings);

// The place line: "label · zone", or whichever of the two is not empty (both trimmed).
QString prayerPlaceText(const std::optional<QString>& label, const QString& zoneName);

// The short name of a method ("MWL", "Umm al-Qurā"), the same in every language.
QString calcMethodShortName(CalcMethod method);
