/*
 * Prepares a month's prayer timetable as rows of values, then as localized headings and text
 * cells, and names the PDF for it. The rows are built first; whether any of them has an imsak time
 * gives the flag for the optional column. Headings and cells must receive the same flag, or they
 * no longer line up.
 */
#include "app/features/prayer_times/data/timetable.h"

#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_state.h"
#include "app/core/time/date_format.h"
#include "app/core/time/local_time.h"
#include "app/core/time/number_format.h"
#include "app/domain/history/history_event.h"
#include "app/domain/prayer/prayer_day.h"

#include <QTimeZone>

#include <algorithm>

std::vector<TimetableRow> timetableRows(const HijriService& service, const QString& language, int month,
                                        const SettingsState& settings, int year, const QTimeZone& zone) {
  std::vector<TimetableRow> rows;
  if (!settings.locationLat || !settings.locationLng) return rows;
  const QDate first(year, month, 1);
  // A month such as 13 makes the date invalid and gives no rows, as a missing coordinate does.
  if (!first.isValid()) return rows;
  const int days = first.daysInMonth();
  rows.reserve(std::size_t(days));
  for (int d = 1; d <= days; ++d) {
    const QDate day(year, month, d);
    const QDateTime date = localAt(day, QTime(0, 0), zone);
    // Safe to dereference only because both coordinates were checked above.
    const PrayerTimes t = *prayerTimesOn(settings, day, zone);
    QString hijri;
    try {
      const HijriCalendar h = service.fromDate(day);
      hijri = formatCount(h.hijriDay, language) + u' ' + hijriMonthName(h.hMonth, language);
    } catch (const HijriRangeError&) {
      // Outside the calendar's table: the day keeps its times without a Hijri date.
    }
    // Stays empty on days without an imsak time, so a month can mix both kinds of row.
    const std::optional<QDateTime> imsak = imsakFor(DayPrayers(date, t), settings, service);
    rows.push_back({date, hijri, imsak, t.fajr(), t.sunrise(), t.dhuhr(), t.asr(), t.maghrib(), t.isha()});
  }
  return rows;
}

bool timetableHasImsak(const std::vector<TimetableRow>& rows) {
  return std::any_of(rows.begin(), rows.end(), [](const TimetableRow& r) { return r.imsak.has_value(); });
}

QStringList timetableColumns(const QString& language, bool withImsak) {
  QStringList names;
  if (language == u"id") {
    names = {"Tanggal", "Hijriah", "Imsak", "Subuh", "Terbit", "Dzuhur", "Ashar", "Maghrib", "Isya"};
  } else if (language == u"ar") {
    names = {"التاريخ", "الهجري", "الإمساك", "الفجر", "الشروق", "الظهر", "العصر", "المغرب", "العشاء"};
  } else {
    names = {"Date", "Hijri", "Imsak", "Fajr", "Sunrise", "Dhuhr", "Asr", "Maghrib", "Isha"};
  }
  // Imsak sits at index 2 in all three lists; a reordering has to keep it there.
  if (!withImsak) names.removeAt(2);
  return names;
}

QStringList timetableCells(const TimetableRow& row, const QString& language, bool withImsak) {
  QStringList cells{formatDate(row.date, u"EEE d", language), row.hijriLabel};
  // A row without imsak still adds an empty cell, which keeps Fajr and the later times under their
  // headings.
  if (withImsak) cells << (row.imsak ? formatDate(*row.imsak, u"Hm") : QString());
  for (const QDateTime* t : {&row.fajr, &row.sunrise, &row.dhuhr, &row.asr, &row.maghrib, &row.isha}) {
    cells << formatDate(*t, u"Hm");
  }
  return cells;
}

// Only the year and month of the date count: any day in March 2025 gives "tavrel-2025-03.pdf".
QString timetableFileName(QDate month) {
  return QStringLiteral("tavrel-") + formatDate(month, u"yyyy-MM") + QStringLiteral(".pdf");
}
