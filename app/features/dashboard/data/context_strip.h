#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

#include "app/core/umm_al_qura/hijri_calendar.h"
#include "app/domain/notifications/daily_kind.h"
#include "app/domain/prayer/prayer_times.h"
#include "app/l10n/app_localizations.h"

// The one-line card under the home header: what is special about this moment of the Islamic
// calendar or week, the screen it leads to and the daily reminder it offers to switch on.
struct ContextStrip {
  QString icon;   // icon name ("dark_mode", ...)
  QString text;   // localized
  QString route;  // opened on a tap
  std::optional<DailyKind> remindKind;

  friend bool operator==(const ContextStrip&, const ContextStrip&) = default;
};

// The strip of `now` (local time) for today's Hijri date and prayer times (none without a saved
// place). First match wins: Ramadan; the day of Arafah; Eid al-Adha; the first ten days of Dhu
// al-Hijjah; Ashura (9 and 10 Muharram); the white days (13-15) unless fasting is forbidden;
// Friday; Monday or Thursday unless fasting is forbidden; the night after isha; else the Hijri
// date. A date outside the Hijri table (month 0) skips the Hijri rules and has no month name.
ContextStrip contextStripFor(const HijriCalendar& hijri, const AppLocalizations& l10n, const QDateTime& now,
                             const std::optional<PrayerTimes>& times);
