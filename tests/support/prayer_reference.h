#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>

#include "app/core/settings/settings_enums.h"

// Reference prayer times of an independent library (tests/data/prayer_times/reference_times.json,
// built by tools/prayer_reference).
struct PrayerReferenceCase {
  QString place;
  double latitude = 0;
  double longitude = 0;
  QString zone;
  // The local date of the times, and the UTC date the engine computes them for: the same date
  // except where a zone keeps an offset far from its longitude's (Samoa, Tonga: the day before).
  QDate date;
  QDate utcDate;
  CalcMethod method = CalcMethod::muslimWorldLeague;
  AsrMethod asr = AsrMethod::standard;
  // fajr, sunrise, dhuhr, asr, sunset, maghrib, isha: seconds since the epoch. A moment bounded
  // by the night's length may carry half a second.
  std::array<double, 7> utc{};
  // fajr, sunrise, dhuhr, asr, maghrib, isha: local wall time "yyyy-MM-ddTHH:mm" in the zone.
  QStringList local;

  QString label() const;
};

// All cases; fails the calling test (and returns none) when the file cannot be read.
QList<PrayerReferenceCase> loadPrayerReference();
