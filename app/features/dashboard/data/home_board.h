#pragma once

#include "app/core/hijri/hijri_service.h"
#include "app/domain/prayer/prayer_times.h"

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>
#include <vector>

// What the home's mosque board shows at one moment: the clock, the dates, the next prayer with its
// countdown and the six times of the day with their marks. Pure: now, the settings and the Hijri
// service are arguments.

struct HomeBoardCell {
  QString prayer;  // "fajr", "sunrise", ... "isha"
  QString time;    // "Hm"
  bool isNext = false;
  bool isPast = false;
  bool isSunrise = false;
  friend bool operator==(const HomeBoardCell&, const HomeBoardCell&) = default;
};

struct HomeBoardFrame {
  QString clock;     // "Hm" of now
  QString seconds;   // "07"
  QString dateLine;  // "14 Ramadan 1447  ·  Tuesday, June 10, 2026"
  bool hasTimes = false;
  bool hasNext = false;
  QString nextPrayer;                // "fajr" (tomorrow's after isha)
  QString nextTime;                  // "Hm"
  QString countdown;                 // "1:02:03", "00:42"
  std::vector<HomeBoardCell> cells;  // six with times, none without
  friend bool operator==(const HomeBoardFrame&, const HomeBoardFrame&) = default;
};

// The frame of `now` (local time) with today's times (none without a place) in `language` ("en",
// "id", "ar"; the legacy "in" reads "id").
HomeBoardFrame homeBoardFrame(const QDateTime& now, const std::optional<PrayerTimes>& times, const HijriService& hijri,
                              const QString& language);

// The narrow layout below 560 logical pixels.
inline bool homeBoardNarrow(double width) { return width < 560; }
