/*
 * Works out the figures of the prayer cards from the arguments alone. The countdown text is built
 * on remainingParts; the bar needs a start, which progressSpanStart chooses by prayer name, and
 * progressFraction then measures now between that start and the next prayer. The missed-prayer
 * choice is separate and walks the day backwards.
 */
#include "app/features/dashboard/data/next_prayer_card.h"

#include <algorithm>
#include <array>

RemainingParts remainingParts(std::chrono::milliseconds remaining) {
  // 7,559,000 ms is 125 minutes and 59 seconds, which gives 2 h 5 m. A negative duration truncates
  // towards zero and gives negative parts.
  const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(remaining).count();
  return {minutes / 60, minutes % 60};
}

QString remainingText(const AppLocalizations& l10n, std::chrono::milliseconds remaining) {
  const RemainingParts p = remainingParts(remaining);
  return l10n.inHoursMinutesShort(int(p.h), int(p.m));
}

QDateTime progressSpanStart(const QString& next, const PrayerTimes& times) {
  // The times cover a single day, so the evening before has no isha to start from and a fixed span
  // stands in: with fajr at 04:30 the bar starts at 22:30.
  if (next == u"fajr") return times.fajr().addSecs(-6 * 3600);
  if (next == u"sunrise") return times.fajr();
  if (next == u"dhuhr") return times.sunrise();
  if (next == u"asr") return times.dhuhr();
  if (next == u"maghrib") return times.asr();
  if (next == u"isha") return times.maghrib();
  return times.fajr();
}

double progressFraction(const QDateTime& now, const QDateTime& start, const QDateTime& nextTime) {
  const qint64 span = start.secsTo(nextTime);
  if (span <= 0) return 0.0;
  const qint64 elapsed = start.secsTo(now);
  // 45 minutes into a span of three hours is 2700 / 10800 = 0.25. The clamp holds a now before the
  // start at 0 and one past the next prayer at 1.
  return std::clamp(double(elapsed) / double(span), 0.0, 1.0);
}

std::optional<QString> missedPrayerFor(const QDateTime& now, const PrayerTimes& times, const PrayerDayMap& log) {
  // The order is latest first, so the first match in the loop is the answer; reordering the
  // entries changes which prayer is asked about. Sunrise is left out because it is not a prayer to
  // log.
  const std::array<std::pair<const char16_t*, const QDateTime*>, 5> prayers{{{u"isha", &times.isha()},
                                                                             {u"maghrib", &times.maghrib()},
                                                                             {u"asr", &times.asr()},
                                                                             {u"dhuhr", &times.dhuhr()},
                                                                             {u"fajr", &times.fajr()}}};
  for (const auto& [name, time] : prayers) {
    // At 16:00 isha and maghrib are skipped here; if asr at 15:30 is logged and dhuhr is not, the
    // loop goes on and returns dhuhr.
    if (!(*time < now)) continue;
    const QString prayer = QString::fromUtf16(name);
    if (log.status(prayer) == PrayerStatus::notLogged) return prayer;
  }
  return std::nullopt;
}
