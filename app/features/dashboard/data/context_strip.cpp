/*
 * Chooses the home strip through a chain of early returns, so the order of the tests is the order
 * of priority. The rules of the Hijri month come first and need a known month; the weekday, the
 * night and at last the plain date follow. A reminder is offered only where a rule passes its kind
 * to strip.
 */
#include "app/features/dashboard/data/context_strip.h"

#include "app/core/hijri/hijri_service.h"
#include "app/domain/history/history_event.h"

namespace {
ContextStrip strip(const char* icon, QString text, const char* route, std::optional<DailyKind> kind = std::nullopt) {
  return {QString::fromLatin1(icon), std::move(text), QString::fromLatin1(route), kind};
}
}  // namespace

ContextStrip contextStripFor(const HijriCalendar& hijri, const AppLocalizations& l10n, const QDateTime& now,
                             const std::optional<PrayerTimes>& times) {
  const int d = hijri.hijriDay;
  const int m = hijri.hMonth;
  const bool known = m >= 1 && m <= 12;  // month 0: the date lies outside the Hijri table
  const int w = now.date().dayOfWeek();
  // One answer serves the white days and the Monday and Thursday fast; where fasting is forbidden
  // both are passed over and a later rule decides.
  const bool fastingAllowed = !isFastingForbidden(hijri);

  if (known) {
    if (m == 9) return strip("dark_mode", l10n.ramadanContextStrip(d), "/ramadan");
    if (m == 12 && d == 9) return strip("wb_sunny", l10n.arafahContextStrip(), "/calendar", DailyKind::fast);
    if (m == 12 && d == 10) return strip("celebration", l10n.eidAdhaContextStrip(), "/calendar");
    // The 9th has already returned above, so this serves days 1 to 8.
    if (m == 12 && d >= 1 && d <= 9) {
      return strip("auto_awesome", l10n.dhulHijjahContextStrip(d), "/calendar");
    }
    if (m == 1 && (d == 9 || d == 10)) {
      return strip("water_drop", l10n.ashuraContextStrip(), "/calendar", DailyKind::fast);
    }
    if (fastingAllowed && d >= 13 && d <= 15) {
      return strip("light_mode", l10n.ayyamBidContextStrip(), "/calendar", DailyKind::fast);
    }
  }
  // An earlier match hides the weekday: a Friday in Ramadan shows the Ramadan strip.
  if (w == Qt::Friday) return strip("menu_book", l10n.jummahContextStrip(), "/surah/18", DailyKind::kahf);
  if (fastingAllowed && (w == Qt::Monday || w == Qt::Thursday)) {
    return strip("no_food", l10n.sunnahFastContextStrip(), "/calendar", DailyKind::fast);
  }
  // Without times there is no isha to compare with, so the night is passed over.
  if (times && now > times->isha()) return strip("nightlight", l10n.nightContextStrip(), "/dua");
  QString label = l10n.number(d);
  if (known) label += QLatin1Char(' ') + hijriMonthName(m, l10n.languageCode());
  return strip("calendar_month", l10n.hijriTodayContextStrip(label), "/calendar");
}
