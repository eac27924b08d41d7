/*
 * Holds one day's six times and answers questions about them: which comes next, whether one is
 * due, and when Imsak falls. The times are stored as given, and the search for the next one relies
 * on their order. Imsak is derived from Fajr, after the settings-based overload has found the
 * Hijri month and passed it to the other.
 */
#include "app/domain/prayer/prayer_times.h"

#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_state.h"

#include <algorithm>
#include <array>
#include <stdexcept>

PrayerTimes::PrayerTimes(QDateTime fajr, QDateTime sunrise, QDateTime dhuhr, QDateTime asr, QDateTime maghrib,
                         QDateTime isha)
    : fajr_(std::move(fajr)),
      sunrise_(std::move(sunrise)),
      dhuhr_(std::move(dhuhr)),
      asr_(std::move(asr)),
      maghrib_(std::move(maghrib)),
      isha_(std::move(isha)) {}

std::pair<QString, QDateTime> PrayerTimes::next(const std::optional<QDateTime>& now) const {
  const QDateTime at = now ? *now : QDateTime::currentDateTime();
  const std::array<std::pair<QLatin1StringView, const QDateTime*>, 6> order{{{QLatin1StringView("fajr"), &fajr_},
                                                                             {QLatin1StringView("sunrise"), &sunrise_},
                                                                             {QLatin1StringView("dhuhr"), &dhuhr_},
                                                                             {QLatin1StringView("asr"), &asr_},
                                                                             {QLatin1StringView("maghrib"), &maghrib_},
                                                                             {QLatin1StringView("isha"), &isha_}}};
  // The first match wins, so the array must stay in the order of the day. With Asr at 15:30 and
  // Maghrib at 18:10, 15:30 exactly gives Maghrib.
  for (const auto& [name, time] : order) {
    if (*time > at) return {QString(name), *time};
  }
  // Exactly 24 hours later, not the next day's computed Fajr.
  return {QStringLiteral("fajr"), fajr_.addSecs(24 * 60 * 60)};
}

// The returned reference points into this object and must not outlive it.
const QDateTime& DayPrayers::timeOf(const QString& prayer) const {
  if (prayer == QLatin1StringView("fajr")) return times_.fajr();
  if (prayer == QLatin1StringView("dhuhr")) return times_.dhuhr();
  if (prayer == QLatin1StringView("asr")) return times_.asr();
  if (prayer == QLatin1StringView("maghrib")) return times_.maghrib();
  if (prayer == QLatin1StringView("isha")) return times_.isha();
  throw std::invalid_argument("Invalid argument (prayer): \"" + prayer.toStdString() + "\"");
}

std::optional<QDateTime> imsakFor(const DayPrayers& day, qint64 imsakOffsetMinutes, CalcMethod calcMethod,
                                  int hijriMonth) {
  constexpr int kRamadan = 9;
  if (hijriMonth != kRamadan) return std::nullopt;
  // The cap is applied before -1 is resolved, so it limits only the stored setting, not the
  // automatic 10 minutes.
  qint64 offset = std::min<qint64>(imsakOffsetMinutes, kMaxImsakOffsetMinutes);
  if (offset == -1) offset = calcMethod == CalcMethod::singapore ? 10 : 0;
  // Covers off, automatic under the other methods, and any negative setting besides -1.
  if (offset <= 0) return std::nullopt;
  // Under singapore with -1 the offset is 10, so a Fajr at 05:40 gives Imsak at 05:30.
  return day.times().fajr().addSecs(-60 * offset);
}

std::optional<QDateTime> imsakFor(const DayPrayers& day, const SettingsState& settings, const HijriService& service) {
  int hijriMonth = 0;
  try {
    // Uses the calendar date as written in the day's own zone, with no conversion to another one.
    hijriMonth = service.fromDate(day.date().date()).hMonth;
  } catch (const HijriRangeError&) {
    return std::nullopt;  // before 1937 or after 2077: no month known
  }
  return imsakFor(day, settings.imsakOffsetMinutes, settings.calcMethod, hijriMonth);
}

bool isPrayerDue(const std::optional<PrayerTimes>& times, QStringView prayer, const QDateTime& now) {
  if (!times) return true;
  // Isha is the starting choice, so an unmatched name, "sunrise" included, is judged by Isha's
  // time.
  const QDateTime* at = &times->isha();
  if (prayer == u"fajr") {
    at = &times->fajr();
  } else if (prayer == u"dhuhr") {
    at = &times->dhuhr();
  } else if (prayer == u"asr") {
    at = &times->asr();
  } else if (prayer == u"maghrib") {
    at = &times->maghrib();
  }
  // A prayer is due from its exact moment on, the same moment at which next() moves past it.
  return *at <= now;
}
