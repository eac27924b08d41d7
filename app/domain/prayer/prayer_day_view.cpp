/*
 * Prepares a day's prayer times for display: rows with past and next marks, a countdown, the place
 * line and short method names. Rows are built in two steps, first with plain times and marks, then
 * with translated names and clock text. The current moment is always passed in, so the results do
 * not read the clock themselves.
 */
#include "app/domain/prayer/prayer_day_view.h"

#include "app/core/settings/settings_state.h"
#include "app/core/time/date_format.h"
#include "app/l10n/app_localizations.h"

#include <algorithm>

std::vector<PrayerDayRow> prayerDayRows(const PrayerTimes& times, const QDateTime& now) {
  const QString next = times.next(now).first;
  // The pointers refer into `times` and are used only within this call; each row copies its time.
  const std::pair<const char*, const QDateTime*> order[] = {
      {"fajr", &times.fajr()}, {"sunrise", &times.sunrise()}, {"dhuhr", &times.dhuhr()},
      {"asr", &times.asr()},   {"maghrib", &times.maghrib()}, {"isha", &times.isha()},
  };
  std::vector<PrayerDayRow> rows;
  rows.reserve(6);
  for (const auto& [name, time] : order) {
    const QString prayer = QString::fromLatin1(name);
    // A prayer exactly at `now` is neither past nor next: past needs an earlier time, while next()
    // looks for a strictly later one.
    rows.push_back({prayer, *time, *time < now, prayer == next});
  }
  return rows;
}

HoursMinutes hoursMinutesUntil(const QDateTime& now, const QDateTime& at) {
  // Clamping first keeps both parts from going negative. For 2 h 5 min 59 s, 7,559,000 ms gives 2
  // whole hours and 125 whole minutes, and 125 - 60 * 2 leaves 5.
  const qint64 ms = std::max<qint64>(0, now.msecsTo(at));
  const qint64 hours = ms / 3'600'000;
  return {hours, ms / 60'000 - 60 * hours};
}

QString countdownText(const AppLocalizations& l, const QDateTime& now, const QDateTime& at) {
  const HoursMinutes d = hoursMinutesUntil(now, at);
  return l.inHoursMinutesShort(int(d.hours), int(d.minutes));
}

bool hasPlace(const SettingsState& settings) { return settings.hasPlace(); }

QString prayerPlaceText(const std::optional<QString>& label, const QString& zoneName) {
  const QString place = label.value_or(QString()).trimmed();
  const QString zone = zoneName.trimmed();
  // The separator appears only when both parts have text after trimming; if both are empty, the
  // result is empty.
  if (!place.isEmpty() && !zone.isEmpty()) return place + QStringLiteral(" · ") + zone;
  return place.isEmpty() ? zone : place;
}

QString calcMethodShortName(CalcMethod method) {
  switch (method) {
    case CalcMethod::muslimWorldLeague: return QStringLiteral("MWL");
    case CalcMethod::isna: return QStringLiteral("ISNA");
    case CalcMethod::egyptian: return QStringLiteral("Egyptian");
    case CalcMethod::ummAlQura: return QStringLiteral("Umm al-Qurā");
    case CalcMethod::karachi: return QStringLiteral("Karachi");
    case CalcMethod::tehran: return QStringLiteral("Tehran");
    case CalcMethod::singapore: return QStringLiteral("Singapore");
  }
  // Reached only by a value outside the enumerators, since each case above returns.
  return QStringLiteral("Singapore");
}

std::vector<ShownPrayerRow> shownPrayerRows(const AppLocalizations& l, const PrayerTimes& times, const QDateTime& now) {
  std::vector<ShownPrayerRow> rows;
  // Order and marks are taken over unchanged from prayerDayRows, so both forms of the list agree.
  for (const PrayerDayRow& r : prayerDayRows(times, now)) {
    rows.push_back({r.prayer, l.t(r.prayer), l.clock(r.time), r.past, r.next});
  }
  return rows;
}

LiveList<ShownPrayerRow> shownPrayerRowList(QObject* owner) {
  using Row = ShownPrayerRow;
  // Rows are keyed by the prayer's identifier rather than its shown name, which changes with the
  // language.
  return LiveList<Row>(owner, [](const Row& r) { return r.prayer; },
                       {{"prayer", [](const Row& r) { return r.prayer; }},
                        {"name", [](const Row& r) { return r.name; }},
                        {"time", [](const Row& r) { return r.time; }},
                        {"past", [](const Row& r) { return r.past; }},
                        {"next", [](const Row& r) { return r.next; }}});
}
