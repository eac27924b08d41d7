#pragma once

#include <QDateTime>
#include <QString>

#include <chrono>
#include <optional>

#include "app/domain/prayer/prayer_times.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/l10n/app_localizations.h"

// The rules of the home prayer cards: the time left to the next prayer, the progress bar of the
// next-prayer card and the missed-prayer prompt's choice. Pure: now, the times and the log are
// arguments.

// Whole hours and the whole minutes beyond them, both truncated.
struct RemainingParts {
  qint64 h = 0;
  qint64 m = 0;
  friend bool operator==(const RemainingParts&, const RemainingParts&) = default;
};
RemainingParts remainingParts(std::chrono::milliseconds remaining);

// "IN 2H 5M", "IN 2H" (no minutes) or "IN 5M" (under an hour), minutes with two digits.
QString remainingText(const AppLocalizations& l10n, std::chrono::milliseconds remaining);

// Where the bar of the next prayer `next` starts: fajr − 6 h before fajr, then the previous time of
// the day (sunrise for dhuhr, maghrib for isha, ...); fajr for any other name.
QDateTime progressSpanStart(const QString& next, const PrayerTimes& times);

// The filled fraction clamp(elapsed / span, 0, 1), both in whole seconds from `start`. A span of
// zero or less (a day whose times collapse, near the poles) gives an empty bar.
double progressFraction(const QDateTime& now, const QDateTime& start, const QDateTime& nextTime);

// The prayer the missed-prayer prompt asks about: of fajr ... isha whose time is strictly before
// `now`, the latest one that is not logged; none when every passed prayer has a status.
std::optional<QString> missedPrayerFor(const QDateTime& now, const PrayerTimes& times, const PrayerDayMap& log);
