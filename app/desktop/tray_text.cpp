/*
 * Turns prayer times and a given moment into tray texts and menu entries, without state or a clock
 * of its own: the caller passes the moment, and using one value for several calls keeps their
 * results consistent. The title, tooltip and header share the clock-time and countdown helpers,
 * and the menu takes its next prayer and its mute day from the same times. Days are compared as
 * text, so both sides must be written in the same format.
 */
#include "app/desktop/tray_text.h"

#include "app/core/time/date_format.h"

#include <algorithm>
#include <array>
#include <limits>

QString trayClockTime(const QDateTime& at) { return formatDate(at, u"Hm"); }

QString trayDayKey(const QDateTime& at) { return formatDate(at, u"yyyy-MM-dd"); }

QString compactUntil(const AppLocalizations& texts, const QDateTime& at, const QDateTime& now) {
  // Whole seconds, cut toward zero, then rounded up to whole minutes; never below one minute.
  const qint64 s = now.msecsTo(at) / 1000;
  // 61 seconds give 120 / 60 = 2 minutes, 60 seconds give 119 / 60 = 1, and a moment already past
  // gives 1.
  const qint64 minutes = s > 0 ? (s + 59) / 60 : 1;
  // Keeps the casts to int below in range. 125 minutes become 2 hours and 5 minutes.
  const qint64 clamped = std::min<qint64>(minutes, std::numeric_limits<int>::max());
  return texts.trayDuration(int(clamped / 60), int(clamped % 60));
}

QString trayTitle(const AppLocalizations& texts, const QDateTime& at, MenuBarShows shows, const QDateTime& now,
                  const QString& prayer) {
  switch (shows) {
    case MenuBarShows::iconOnly: return QString();
    case MenuBarShows::countdown: return texts.trayIn(texts.t(prayer), compactUntil(texts, at, now));
    // Leaves the switch for the return below, which also serves a value outside the enumeration.
    case MenuBarShows::time: break;
  }
  return texts.t(prayer) + u' ' + trayClockTime(at);
}

QString trayTooltip(const AppLocalizations& texts, const QDateTime& at, const QDateTime& now, const QString& prayer) {
  return texts.trayTooltip(texts.t(prayer), trayClockTime(at), compactUntil(texts, at, now));
}

QString trayNextHeader(const AppLocalizations& texts, const QDateTime& at, const QString& prayer) {
  return texts.trayNext(texts.t(prayer), trayClockTime(at));
}

QString muteDay(const PrayerTimes& times, const QDateTime& now, qint64 ishaOffsetMinutes) {
  // Offsets are whole minutes of the int range, as everywhere else the plan reads them.
  const qint64 offset =
      std::clamp<qint64>(ishaOffsetMinutes, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  // The clamp above keeps this product well within 64 bits. With isha at 20:00, an offset of 30
  // puts the cut at 20:30 and -30 puts it at 19:30.
  const QDateTime cut = times.isha().addSecs(offset * 60);
  // The comparison is strict, so the cut itself belongs to the following day. With the cut at
  // 19:30 and isha at 20:00, a call at 19:30 already gives the day after isha's, although isha is
  // still ahead.
  if (now < cut) return trayDayKey(times.next(now).second);
  return formatDate(times.isha().date().addDays(1), u"yyyy-MM-dd");
}

QList<TrayEntry> trayMenu(const AppLocalizations& texts, qint64 ishaOffsetMinutes,
                          const std::optional<QString>& mutedOn, const QDateTime& now, const PrayerTimes& times) {
  const auto [nextName, nextAt] = times.next(now);
  const QString day = muteDay(times, now, ishaOffsetMinutes);
  // One Latin name serves as the id's suffix and as the translation key: "fajr" gives the id
  // "t.fajr" and the translated label.
  const auto timeLine = [&](const char* prayer, const QDateTime& at) {
    const QString name = QString::fromLatin1(prayer);
    return TrayEntry{QStringLiteral("t.") + name, texts.t(name) + u' ' + trayClockTime(at), false, std::nullopt};
  };
  // The mute entry's label and tick are decided separately: the label says tomorrow when the mute
  // day is not the day of now, and the tick needs mutedOn to hold exactly the mute day. An empty
  // mutedOn equals no day, and a value left from an earlier day no longer matches, so both show no
  // tick.
  return {
      {QStringLiteral("next"), trayNextHeader(texts, nextAt, nextName), false, std::nullopt},
      TrayEntry::separator(),
      timeLine("fajr", times.fajr()),
      timeLine("dhuhr", times.dhuhr()),
      timeLine("asr", times.asr()),
      timeLine("maghrib", times.maghrib()),
      timeLine("isha", times.isha()),
      TrayEntry::separator(),
      {QStringLiteral("open"), texts.trayOpen(), true, std::nullopt},
      {QStringLiteral("quick"), texts.trayQuickPanel(), true, std::nullopt},
      {QStringLiteral("muteToday"), day != trayDayKey(now) ? texts.trayMuteTomorrow() : texts.trayMuteToday(), true,
       mutedOn == day},
      {QStringLiteral("masjid"), texts.trayMasjidDisplay(), true, std::nullopt},
      TrayEntry::separator(),
      {QStringLiteral("support"), texts.traySupport(), true, std::nullopt},
      TrayEntry::separator(),
      {QStringLiteral("quit"), texts.trayQuit(), true, std::nullopt},
  };
}

// Uses the same ids as the full menu for these entries, so a choice can be handled alike in both.
QList<TrayEntry> trayMenuWithoutPlace(const AppLocalizations& texts) {
  return {
      {QStringLiteral("open"), texts.trayOpen(), true, std::nullopt},       TrayEntry::separator(),
      {QStringLiteral("support"), texts.traySupport(), true, std::nullopt}, TrayEntry::separator(),
      {QStringLiteral("quit"), texts.trayQuit(), true, std::nullopt},
  };
}
