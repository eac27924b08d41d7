/*
 * Formats the clock, the countdown and the date line as text, keeping no state and reading no
 * clock of its own.
 */
#include "app/domain/masjid_display/board_format.h"

#include "app/core/time/date_format.h"
#include "app/domain/history/history_event.h"

#include <algorithm>

namespace board_format {

namespace {
QString twoDigits(qint64 n) { return QString::number(n).rightJustified(2, u'0'); }
}  // namespace

QString detail::hm(const QDateTime& moment) { return formatDate(moment, u"Hm"); }

QString detail::countdown(std::chrono::milliseconds duration) {
  // Floor drops the unfinished second: 3599900 ms gives 3599 and reads "59:59". For -1 ms it gives
  // -1, which max lifts to 0.
  const qint64 total = std::max<qint64>(0, std::chrono::floor<std::chrono::seconds>(duration).count());
  const qint64 h = total / 3600;
  const qint64 m = total / 60 % 60;
  const qint64 s = total % 60;
  const QString ms = twoDigits(m) + QLatin1Char(':') + twoDigits(s);
  return h == 0 ? ms : QString::number(h) + QLatin1Char(':') + ms;
}

QString dateLine(const QDateTime& now, const HijriService& hijri, const QString& language) {
  const QString lang = language == u"in" ? QStringLiteral("id") : language;
  // Stays empty when fromDate throws, and that emptiness is what picks the Gregorian-only line at
  // the end. The mapped code in `lang` serves both halves, so they are in one language.
  QString hijriText;
  try {
    const HijriCalendar h = hijri.fromDate(now.date());
    hijriText = QString::number(h.hijriDay) + u' ' + hijriMonthName(h.hMonth, lang) + u' ' + QString::number(h.hYear);
  } catch (const std::exception&) {
    // Outside the Hijri table: the Gregorian date alone.
  }
  const QString gregorian = formatDate(now, u"yMMMMEEEEd", lang);
  return hijriText.isEmpty() ? gregorian : hijriText + QStringLiteral("  ·  ") + gregorian;
}

}  // namespace board_format
