#pragma once

#include "app/domain/prayer/prayer_times.h"
#include "app/domain/shalat/prayer_log_repo.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

// One of today's five prayers as a status glyph shows it: how it was logged and whether its time
// has come.
struct PrayerStatusCell {
  QString prayer;
  PrayerStatus status = PrayerStatus::notLogged;
  bool due = true;
  friend bool operator==(const PrayerStatusCell&, const PrayerStatusCell&) = default;
};

// The five cells of a day's log at `now`, Fajr first; without times every prayer is due.
std::vector<PrayerStatusCell> prayerStatusCells(const PrayerDayMap& log, const std::optional<PrayerTimes>& times,
                                                const QDateTime& now);
