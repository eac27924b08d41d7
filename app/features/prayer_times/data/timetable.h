#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <optional>
#include <vector>

class HijriService;
struct SettingsState;

// One day of the month timetable.
struct TimetableRow {
  QDateTime date;                  // the day, local midnight
  QString hijriLabel;              // "1 Ramaḍān"; empty for a day outside the Hijri calendar's range
  std::optional<QDateTime> imsak;  // only in Ramadan with the Imsak offset in force
  QDateTime fajr, sunrise, dhuhr, asr, maghrib, isha;
  friend bool operator==(const TimetableRow&, const TimetableRow&) = default;
};

// Every day of a Gregorian month (1..12) at the settings' place, with its Hijri date in `language`
// and its Imsak; empty without a place. Days outside the Hijri calendar (before 14 March 1937 or
// after 16 November 2077) get an empty Hijri label and no Imsak.
std::vector<TimetableRow> timetableRows(const HijriService& service, const QString& language, int month,
                                        const SettingsState& settings, int year,
                                        const QTimeZone& zone = QTimeZone::systemTimeZone());

// True when any row has an Imsak time (the table then has an Imsak column).
bool timetableHasImsak(const std::vector<TimetableRow>& rows);

// The column names of the printed table in a language ("en", "id", "ar"; others read "en"), with
// or without the Imsak column.
QStringList timetableColumns(const QString& language, bool withImsak);

// The cells of a row in column order: date "EEE d" in the language, Hijri label, Imsak (when
// `withImsak`; empty for a day without one), then the six times as "Hm" (04:38 in every language).
QStringList timetableCells(const TimetableRow& row, const QString& language, bool withImsak);

// "tavrel-2026-12.pdf" for any day of December 2026.
QString timetableFileName(QDate month);
