#pragma once

#include "app/domain/prayer/prayer_times.h"
#include "app/domain/shalat/prayer_log_repo.h"

#include <QDateTime>
#include <QString>

#include <optional>

class AppLocalizations;
#include <vector>

// One of today's five prayers as a status glyph shows it: how it was logged, whether its time has
// come, and what a screen reader says of it ("Fajr: On time").
struct PrayerStatusCell {
  QString prayer;
  PrayerStatus status = PrayerStatus::notLogged;
  bool due = true;
  QString accessibleName;
  friend bool operator==(const PrayerStatusCell&, const PrayerStatusCell&) = default;
};

// The five cells of a day's log at `now`, Fajr first, named in the language of `l`; without times
// every prayer is due.
std::vector<PrayerStatusCell> prayerStatusCells(const AppLocalizations& l, const PrayerDayMap& log,
                                                const std::optional<PrayerTimes>& times, const QDateTime& now);
