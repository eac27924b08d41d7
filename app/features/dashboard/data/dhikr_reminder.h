#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

#include "app/domain/prayer/prayer_times.h"
#include "app/l10n/app_localizations.h"

class PrefsStore;

// The remembrance the home reminder card suggests, in index order.
enum class DhikrContext { postSalah, morning, evening, bedtime, fridayKahf };

// A chosen context; `prayer` ("fajr" ... "isha") is set only for postSalah.
struct DhikrChoice {
  DhikrContext context = DhikrContext::morning;
  QString prayer;
  friend bool operator==(const DhikrChoice&, const DhikrChoice&) = default;
};

// What the card shows and opens for a context.
struct DhikrContextInfo {
  QString icon;
  TextKey title;
  TextKey hint;
  QString route;
};

// The rules of the dhikr reminder card. The done flags are booleans in the preferences, one per
// context and day: "rem.post.fajr.2025-03-14", "rem.morning.2025-03-14", ...
namespace dhikr_reminder {

// "yyyy-MM-dd" with ASCII digits whatever the interface language.
QString dayKey(const QDate& date);

// The done flag's preference key; `prayer` is read only for postSalah.
namespace detail {
QString key(DhikrContext context, const QString& dayKey, const QString& prayer = QString());
}  // namespace detail

// The context of `now` (local time), or none. None in mosque mode and while the preferences are
// not there (null). In order, skipping contexts already done on `dayKey`: the half hour after a
// prayer (strictly inside); the morning (fajr to sunrise + 1 h; 04:00 to 09:00 without times);
// the evening (asr to maghrib + 1 h); bedtime (after isha until midnight); Friday all day.
namespace detail {
std::optional<DhikrChoice> currentContext(const QDateTime& now, bool mosqueMode, const PrefsStore* prefs,
                                          const QString& dayKey, const std::optional<PrayerTimes>& times);
}  // namespace detail

// Icon, title and hint text keys, and the route the card's Open button pushes.
DhikrContextInfo contextInfo(DhikrContext context);

QString describe(DhikrContext context);

}  // namespace dhikr_reminder
