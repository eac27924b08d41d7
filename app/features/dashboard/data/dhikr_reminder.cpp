/*
 * Decides which remembrance the reminder card suggests and what the card shows for it.
 * currentContext tries the contexts by priority and returns the first whose time is running and
 * whose flag isn't set; contextInfo turns that context into icon, texts and route. The flags are
 * only read here, so whoever sets one has to build its key with detail::key and the same day key,
 * or the context keeps coming back.
 */
#include "app/features/dashboard/data/dhikr_reminder.h"

#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/date_format.h"
#include "app/core/time/local_time.h"

#include <QTimeZone>

#include <array>

namespace dhikr_reminder {

namespace {
// In the order of the times in currentContext, as one index reads both. The names are also part of
// the stored flag keys, so a changed name no longer finds its old flags.
const std::array<const char16_t*, 5> kPrayers{u"fajr", u"dhuhr", u"asr", u"maghrib", u"isha"};
constexpr qint64 kPostSalahSecs = 30 * 60;
constexpr qint64 kHourSecs = 3600;

// `time` on `date` in the time zone of `like`.
QDateTime sameZoneAt(const QDate& date, const QTime& time, const QDateTime& like) {
  // The fixed hours have to be in the zone of `like`: 04:00 taken as UTC would be 07:00 for a user
  // at UTC+3.
  switch (like.timeSpec()) {
    case Qt::TimeZone: return localAt(date, time, like.timeZone());
    case Qt::LocalTime: return localAt(date, time);
    case Qt::OffsetFromUTC: return QDateTime(date, time, Qt::OffsetFromUTC, like.offsetFromUtc());
    case Qt::UTC: break;
  }
  return QDateTime(date, time, Qt::UTC);
}
}  // namespace

// These names go into the stored flag keys as well, so renaming one loses the flags already set.
QString describe(DhikrContext context) {
  switch (context) {
    case DhikrContext::postSalah: return QStringLiteral("postSalah");
    case DhikrContext::morning: return QStringLiteral("morning");
    case DhikrContext::evening: return QStringLiteral("evening");
    case DhikrContext::bedtime: return QStringLiteral("bedtime");
    case DhikrContext::fridayKahf: return QStringLiteral("fridayKahf");
  }
  return QStringLiteral("?");
}

QString dayKey(const QDate& date) { return formatDate(date, u"yyyy-MM-dd"); }

QString detail::key(DhikrContext context, const QString& dayKey, const QString& prayer) {
  // The prayer is part of the key so that each of the five has its own flag: marking fajr done
  // leaves dhuhr open on the same day.
  const QString part = context == DhikrContext::postSalah ? QStringLiteral("post.") + prayer : describe(context);
  return stored::dhikrReminderDone.at(part + QLatin1Char('.') + dayKey).key;
}

std::optional<DhikrChoice> detail::currentContext(const QDateTime& now, bool mosqueMode, const PrefsStore* prefs,
                                                  const QString& dayKey, const std::optional<PrayerTimes>& times) {
  if (mosqueMode || !prefs) return std::nullopt;
  const auto done = [&](DhikrContext c, const QString& prayer = QString()) {
    // A flag that was never stored counts as not done.
    return prefs->getBool(detail::key(c, dayKey, prayer)).value_or(false);
  };

  if (times) {
    const std::array<const QDateTime*, 5> at{&times->fajr(), &times->dhuhr(), &times->asr(), &times->maghrib(),
                                             &times->isha()};
    for (std::size_t i = 0; i < at.size(); ++i) {
      const QDateTime& t = *at[i];
      // Both ends are excluded: with dhuhr at 12:00, neither 12:00 nor 12:30 sharp is inside.
      if (t < now && now < t.addSecs(kPostSalahSecs)) {
        const QString prayer = QString::fromUtf16(kPrayers[i]);
        // A prayer already done doesn't end the search: ten minutes after fajr the morning can be
        // suggested instead.
        if (!done(DhikrContext::postSalah, prayer)) return DhikrChoice{DhikrContext::postSalah, prayer};
      }
    }
  }

  const QDate today = now.date();
  const QDateTime morningStart = times ? times->fajr() : sameZoneAt(today, QTime(4, 0), now);
  // With sunrise at 06:10 the morning ends at 07:10.
  const QDateTime morningEnd = times ? times->sunrise().addSecs(kHourSecs) : sameZoneAt(today, QTime(9, 0), now);
  if (morningStart < now && now < morningEnd && !done(DhikrContext::morning)) {
    return DhikrChoice{DhikrContext::morning, {}};
  }
  // Evening and bedtime have no fixed hours to fall back on, so without times only the morning and
  // Friday remain.
  if (times) {
    if (times->asr() < now && now < times->maghrib().addSecs(kHourSecs) && !done(DhikrContext::evening)) {
      return DhikrChoice{DhikrContext::evening, {}};
    }
    // Comparing the day of the month ends bedtime at midnight: for isha at 20:30 on the 14th,
    // 23:59 still matches and 00:10 on the 15th doesn't.
    if (times->isha() < now && now.date().day() == times->isha().date().day() && !done(DhikrContext::bedtime)) {
      return DhikrChoice{DhikrContext::bedtime, {}};
    }
  }
  // Comes last because it runs all day and would otherwise hide the shorter contexts of a Friday.
  if (now.date().dayOfWeek() == Qt::Friday && !done(DhikrContext::fridayKahf)) {
    return DhikrChoice{DhikrContext::fridayKahf, {}};
  }
  return std::nullopt;
}

DhikrContextInfo contextInfo(DhikrContext context) {
  switch (context) {
    case DhikrContext::postSalah:
      return {QStringLiteral("spa"), TextKey::reminderTitlePostSalah, TextKey::reminderHintPostSalah,
              QStringLiteral("/dua?open=after-salah")};
    case DhikrContext::morning:
      return {QStringLiteral("wb_twilight"), TextKey::morningAdhkar, TextKey::reminderHintMorning,
              QStringLiteral("/dua?open=morning")};
    case DhikrContext::evening:
      return {QStringLiteral("nights_stay"), TextKey::eveningAdhkar, TextKey::reminderHintEvening,
              QStringLiteral("/dua?open=evening")};
    case DhikrContext::bedtime:
      return {QStringLiteral("bedtime"), TextKey::reminderTitleBedtime, TextKey::reminderHintBedtime,
              QStringLiteral("/dua?open=sleep")};
    // Shares the return below, which also answers a value outside the enum.
    case DhikrContext::fridayKahf: break;
  }
  return {QStringLiteral("menu_book"), TextKey::reminderTitleFridayKahf, TextKey::reminderHintFridayKahf,
          QStringLiteral("/surah/18")};
}

}  // namespace dhikr_reminder
