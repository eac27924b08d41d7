#pragma once

#include "app/core/settings/settings_enums.h"
#include "app/domain/prayer/prayer_times.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/tray_manager_backend.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

// What the tray icon offers, as pure functions of today's prayer times and the current moment:
// the tooltip, the title, the header of the menu, the menu entries and the day the mute entry
// stands for. Clock times ("Hm") and days ("yyyy-MM-dd") are always written in English (United
// States) with Latin digits, whatever the interface language; the day is the form of the setting
// `adhanMutedOn`, which the notification plan compares in the same form.

// Countdown text from now to at, rounded up to whole minutes, never less than one minute:
// "trayDurM", "trayDurH" or "trayDurHM" through AppLocalizations::trayDuration.
QString compactUntil(const AppLocalizations& texts, const QDateTime& at, const QDateTime& now);

// The title for the setting: nothing for iconOnly, "trayIn" for countdown, the prayer's name and
// its clock time for time.
QString trayTitle(const AppLocalizations& texts, const QDateTime& at, MenuBarShows shows, const QDateTime& now,
                  const QString& prayer);

// "trayTooltip" with the prayer's name, its clock time and the countdown; the same for every
// value of menuBarShows.
QString trayTooltip(const AppLocalizations& texts, const QDateTime& at, const QDateTime& now, const QString& prayer);

// "trayNext" with the prayer's name and its clock time.
QString trayNextHeader(const AppLocalizations& texts, const QDateTime& at, const QString& prayer);

// The day ("yyyy-MM-dd") that muting stands for: the day of the next prayer until isha plus the
// offset (minutes, may be negative) has passed, the day after isha's day from then on.
QString muteDay(const PrayerTimes& times, const QDateTime& now, qint64 ishaOffsetMinutes);

// The sixteen entries of the menu in order: the next-prayer header, the five prayer times (keys
// "t.<prayer>", disabled), "open", "quick", "muteToday" (ticked when mutedOn is the mute day),
// "masjid", "support" and "quit", with separators between the groups.
QList<TrayEntry> trayMenu(const AppLocalizations& texts, qint64 ishaOffsetMinutes,
                          const std::optional<QString>& mutedOn, const QDateTime& now, const PrayerTimes& times);

// The menu without a place: "open", "support" and "quit" with two separators.
QList<TrayEntry> trayMenuWithoutPlace(const AppLocalizations& texts);

// Clock time of day "HH:mm" and day "yyyy-MM-dd" in English (United States).
QString trayClockTime(const QDateTime& at);
QString trayDayKey(const QDateTime& at);
