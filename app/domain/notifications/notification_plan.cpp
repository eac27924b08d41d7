/*
 * Builds the list of notifications to schedule, capped at `kPlanCap`. `prayerDaysFor` computes the
 * prayer times, separate planners turn them and the user's reminders into records, and
 * `planNotifications` sorts those records into five tiers by importance and nearness. The cap is
 * filled tier by tier, with later alerts added in whole days so that coverage ends at a day's
 * boundary. Ids are derived from slots, dates and occurrences rather than list positions, so
 * planning again can replace a notification instead of doubling it.
 */
#include "app/domain/notifications/notification_plan.h"

#include "app/core/time/local_time.h"
#include "app/domain/notifications/daily_plan.h"
#include "app/domain/notifications/ramadan_plan.h"
#include "app/domain/prayer/prayer_day.h"

#include <QTime>

#include <algorithm>
#include <array>
#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace {

// The position in this array is the last digit of an adhan record's id, so a new order would give
// the same prayer another id.
constexpr std::array<const char*, 5> kPrayerKeys{"fajr", "dhuhr", "asr", "maghrib", "isha"};
constexpr qint64 kPlanHorizonSecs = 48 * 3600;
constexpr qint64 kAnnouncementQuietSecs = 10 * 60;
constexpr int kMaxAnnouncements = 3;
constexpr int kCustomSlots = 100;
constexpr int kEveryDayMask = 127;

QDateTime localMidnight(QDate date) { return localAt(date, QTime(0, 0)); }

// "silent" is the tag `notificationDetailsFor` looks for. The default beep has no tag; `off` has
// none either, but `plan_detail::adhan` drops such prayers before it asks.
std::optional<QString> adhanSoundTag(AdhanSound sound) {
  switch (sound) {
    case AdhanSound::adzan: return QStringLiteral("adzan_makkah");
    case AdhanSound::silent: return QStringLiteral("silent");
    case AdhanSound::defaultBeep:
    case AdhanSound::off: break;
  }
  return std::nullopt;
}

// An offset from an edited file or a backup may be any 64-bit number: bounded so that the minutes
// fit the early-alert text and the moment stays within the calendar.
qint64 boundedOffsetMinutes(qint64 offset) { return std::clamp<qint64>(offset, -INT_MAX, INT_MAX); }

void sortByTime(std::vector<PlannedNotification>& list) { std::sort(list.begin(), list.end(), plan_detail::byTime); }

}  // namespace

std::vector<DayPrayers> prayerDaysFor(const SettingsState& settings, const QDateTime& now,
                                      const std::optional<QTimeZone>& zone) {
  if (!settings.locationLat || !settings.locationLng) return {};
  std::vector<DayPrayers> days;
  days.reserve(kPlanDays);
  // Near midnight the date depends on the zone: 23:30 UTC is already the next day in Berlin.
  const QDate today = zone ? now.toTimeZone(*zone).date() : now.date();
  for (int i = 0; i < kPlanDays; ++i) {
    // Counted on the calendar, so a clock change never shifts a day.
    const QDate date = today.addDays(i);
    const QDateTime midnight = zone ? localAt(date, QTime(0, 0), *zone) : localMidnight(date);
    days.emplace_back(midnight, *prayerTimesOn(settings, date, zone));
  }
  return days;
}

namespace plan_detail {

// The id breaks ties, so records due at the same moment come out in the same order on each run.
bool byTime(const PlannedNotification& a, const PlannedNotification& b) {
  if (a.when != b.when) return a.when < b.when;
  return a.id < b.id;
}

std::vector<PlannedNotification> adhan(const PlanInput& input) {
  std::vector<PlannedNotification> out;
  const SettingsState& settings = input.settings;
  const QDate today = input.now.date();
  const QDate last = today.addDays(kPlanDays - 1);
  for (const DayPrayers& day : input.days) {
    const QDate date = day.date().date();
    if (date < today || date > last) continue;
    const QString dayText = date.toString(QStringLiteral("yyyy-MM-dd"));
    if (settings.adhanMutedOn && *settings.adhanMutedOn == dayText) continue;
    for (int index = 0; index < static_cast<int>(kPrayerKeys.size()); ++index) {
      const QString key = QString::fromLatin1(kPrayerKeys[static_cast<std::size_t>(index)]);
      const PrayerNotifPref pref = settings.prefFor(key);
      // Tested before mosque mode: that mode mutes the prayers that are on, but does not bring
      // back one that is off.
      if (pref.sound == AdhanSound::off) continue;
      const AdhanSound sound = settings.mosqueMode ? AdhanSound::silent : pref.sound;
      const qint64 offset = boundedOffsetMinutes(pref.offset);
      // Moving a local moment converts it twice: most alerts have no offset.
      const QDateTime alert = offset == 0 ? day.timeOf(key) : day.timeOf(key).addSecs(offset * 60);
      // An alert due exactly now counts as past. The test uses the shifted moment: with an offset
      // of 10, a prayer five minutes ago still has its alert ahead.
      if (!alert.isValid() || alert <= input.now) continue;
      // The handoff moment itself is excluded too, so the plan begins strictly after it.
      if (input.handoff && alert <= *input.handoff) continue;
      const QString name = input.strings.prayerNames.value(key, key);
      // Ten ids are set aside per day slot and the prayer's index fills the last digit: slot 3 and
      // maghrib (index 3) give 1033.
      PlannedNotification record{.id = 1000 + planDaySlot(date) * 10 + index,
                                 .kind = PlanKind::adhan,
                                 .when = alert,
                                 .repeat = PlanRepeat::none,
                                 .body = input.strings.adhanBody,
                                 .channel = QString::fromLatin1(kAdhanChannel),
                                 .sound = adhanSoundTag(sound)};
      // An early alert names the minutes left, so -10 becomes 10, and it carries no "prayed"
      // action or log link because the prayer has not begun. The bound on the offset keeps the
      // negated value within an int.
      if (offset < 0) {
        record.title = input.strings.adhanSoon(name, static_cast<int>(-offset));
        record.payload = QStringLiteral("/shalat");
      } else {
        record.title = input.strings.adhanTitle(name);
        record.payload = QStringLiteral("/shalat?log=%1&day=%2").arg(key, dayText);
        record.action = input.strings.prayedAction;
      }
      out.push_back(std::move(record));
    }
  }
  return out;
}

// Walks the calendar from today and returns the first moment strictly after `now`; a bad hour,
// minute or weekday gives an invalid QDateTime. The weekday filter lets through the wanted day and
// the one before it: for Monday (1), Sunday gives (1 - 7 + 7) % 7 = 1 and is tried, Tuesday gives
// 6 and is skipped.
QDateTime nextOccurrence(const QDateTime& now, int hour, int minute, std::optional<int> weekday) {
  if (!QTime::isValid(hour, minute, 0)) return {};
  if (weekday && (*weekday < 1 || *weekday > 7)) return {};
  const QTime time(hour, minute);
  // Eight calendar days hold every weekday and at least one moment after now.
  for (QDate day = now.date(); day <= now.date().addDays(kPlanDays); day = day.addDays(1)) {
    // The moment falls on its own day, or on the next when a clock change skips past midnight:
    // other days cannot hold the weekday and are not converted.
    if (weekday && (*weekday - day.dayOfWeek() + 7) % 7 > 1) continue;
    const QDateTime candidate = localAt(day, time);
    if (!candidate.isValid()) return {};
    if (candidate <= now) continue;
    // Checked on the converted moment, because a clock change may have carried it into the next
    // day.
    if (weekday && candidate.date().dayOfWeek() != *weekday) continue;
    return candidate;
  }
  return {};
}

std::vector<PlannedNotification> customReminders(const PlanInput& input) {
  std::vector<const CustomReminder*> rows;
  rows.reserve(input.customReminders.size());
  for (const CustomReminder& row : input.customReminders) rows.push_back(&row);
  // Slots are handed out in id order, so the order in which the rows arrive does not decide who
  // gets which slot.
  std::stable_sort(rows.begin(), rows.end(),
                   [](const CustomReminder* a, const CustomReminder* b) { return a->id < b->id; });

  std::array<bool, kCustomSlots> taken{};
  int given = 0;
  std::vector<PlannedNotification> out;
  for (const CustomReminder* row : rows) {
    if (given == kCustomSlots) break;  // rows beyond the hundredth get no slot
    // The second remainder handles negative ids, as C++ keeps the sign: -3 gives 97. A taken slot
    // passes the row on to the next one, so ids 5 and 105 get slots 5 and 6. The search ends
    // because fewer than a hundred slots are taken here.
    int slot = static_cast<int>(((row->id % kCustomSlots) + kCustomSlots) % kCustomSlots);
    while (taken[static_cast<std::size_t>(slot)]) slot = (slot + 1) % kCustomSlots;
    taken[static_cast<std::size_t>(slot)] = true;
    ++given;  // a disabled row keeps its slot too

    const int mask = static_cast<int>(row->daysMask & kEveryDayMask);
    // Skipped after the slot was taken, so switching a reminder off or on does not move the ids of
    // the others.
    if (!row->enabled || mask == 0) continue;
    // An edited database can hold any hour and minute: such a row has no moment.
    if (row->hourLocal < 0 || row->hourLocal > 23 || row->minuteLocal < 0 || row->minuteLocal > 59) continue;
    const int hour = static_cast<int>(row->hourLocal);
    const int minute = static_cast<int>(row->minuteLocal);

    // The last digit is 0 for a daily record and 1 to 7 for Monday to Sunday, so a row's records
    // stay within its own ten ids: slot 5 on Wednesday gives 2053.
    auto add = [&](int weekdayDigit, PlanRepeat repeat) {
      const QDateTime when =
          nextOccurrence(input.now, hour, minute, weekdayDigit == 0 ? std::nullopt : std::optional<int>(weekdayDigit));
      if (!when.isValid()) return;
      out.push_back({.id = 2000 + slot * 10 + weekdayDigit,
                     .kind = PlanKind::custom,
                     .when = when,
                     .repeat = repeat,
                     .title = row->name,
                     .body = row->body,
                     .payload = row->deeplinkUri,
                     .channel = QString::fromLatin1(kCustomChannel)});
    };
    // All seven days become one daily record instead of seven weekly ones, which saves room under
    // the cap.
    if (mask == kEveryDayMask) {
      add(0, PlanRepeat::daily);
    } else {
      for (int bit = 0; bit < 7; ++bit) {
        if (mask & (1 << bit)) add(bit + 1, PlanRepeat::weekly);
      }
    }
  }
  return out;
}

}  // namespace plan_detail

std::vector<PlannedNotification> planAnnouncements(const PlanInput& input) {
  if (input.announcements.empty()) return {};
  const QDateTime end = localMidnight(input.now.date().addDays(kPlanDays));
  // The prayer times as instants, taken once (comparing local moments converts them each time).
  std::vector<std::pair<qint64, QDateTime>> prayers;
  prayers.reserve(input.days.size() * kPrayerKeys.size());
  for (const DayPrayers& day : input.days) {
    for (const char* key : kPrayerKeys) {
      QDateTime prayer = day.timeOf(QString::fromLatin1(key));
      // The move takes place inside `emplace_back`, after the milliseconds were read.
      if (prayer.isValid()) prayers.emplace_back(prayer.toMSecsSinceEpoch(), std::move(prayer));
    }
  }
  // Ascending order lets one pass follow a chain of shifts: with prayers at 18:00 and 18:07, an
  // announcement at 18:03 moves to 18:10 and from there to 18:17.
  std::sort(prayers.begin(), prayers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });

  // Starts ten minutes back because a shift can carry a past occurrence ahead of `now`: at 12:08,
  // one due at 12:06 after a prayer at 12:05 is shown at 12:15.
  const auto occurrences =
      announcementOccurrences(input.announcements, {.end = end, .start = input.now.addSecs(-kAnnouncementQuietSecs)});
  std::vector<PlannedNotification> out;
  QSet<int> taken;
  for (const AnnouncementOccurrence& occurrence : occurrences) {
    if (static_cast<int>(out.size()) == kMaxAnnouncements) break;
    QDateTime shown = occurrence.at;
    qint64 shownAt = shown.toMSecsSinceEpoch();
    // Never in the ten minutes after a prayer time; a shift may land in the next prayer's window.
    for (const auto& [prayerAt, prayer] : prayers) {
      if (shownAt >= prayerAt && shownAt < prayerAt + kAnnouncementQuietSecs * 1000) {
        shown = prayer.addSecs(kAnnouncementQuietSecs);
        shownAt = prayerAt + kAnnouncementQuietSecs * 1000;
      }
    }
    if (shown <= input.now) continue;
    const Announcement& announcement = occurrence.announcement;
    // Built from the original moment, not the shifted one, so changed prayer times do not by
    // themselves alter the id.
    const int id = announcementId(announcement.id, occurrence.at, taken);
    taken.insert(id);
    // Falls back to English, and to an empty text when that is missing too.
    const AnnouncementText text =
        announcement.text.value(input.strings.lang, announcement.text.value(QStringLiteral("en")));
    out.push_back({.id = id,
                   .kind = PlanKind::announcement,
                   .when = shown,
                   .repeat = PlanRepeat::none,
                   .title = text.title,
                   .body = text.body,
                   .payload = announcement.open.value_or(QStringLiteral("/home")),
                   .channel = QString::fromLatin1(kNewsChannel)});
  }
  return out;
}

std::vector<PlannedNotification> planNotifications(const PlanInput& input) {
  const QDateTime horizon = input.now.addSecs(kPlanHorizonSecs);
  // In order of priority: adhan within 48 hours, repeating records, other one-off records within
  // 48 hours, later adhan, later one-off records.
  std::array<std::vector<PlannedNotification>, 5> tiers;
  // Named references, not a structured binding: the lambda below captures them.
  auto& tier1 = tiers[0];
  auto& tier2 = tiers[1];
  auto& tier3 = tiers[2];
  auto& tier4 = tiers[3];
  auto& tier5 = tiers[4];

  auto sortIn = [&](std::vector<PlannedNotification>&& list) {
    for (PlannedNotification& record : list) {
      // Adhan is tested first, so it goes by time alone. A record exactly at the horizon counts as
      // later.
      if (record.kind == PlanKind::adhan) {
        (record.when < horizon ? tier1 : tier4).push_back(std::move(record));
      } else if (record.repeat != PlanRepeat::none) {
        tier2.push_back(std::move(record));
      } else {
        (record.when < horizon ? tier3 : tier5).push_back(std::move(record));
      }
    }
  };
  sortIn(plan_detail::adhan(input));
  sortIn(plan_detail::customReminders(input));
  sortIn(planDaily(input));
  sortIn(planAnnouncements(input));
  sortIn(planRamadan(input));

  for (auto& tier : tiers) sortByTime(tier);
  // Replaces the time order: a repeating record's next moment moves on after each showing while
  // its id stays, so the cap cuts the same records whatever the time of day.
  std::sort(tier2.begin(), tier2.end(), [](const auto& a, const auto& b) { return a.id < b.id; });

  std::vector<PlannedNotification> plan;
  plan.reserve(kPlanCap);
  for (auto* tier : {&tier1, &tier2, &tier3}) {
    for (auto& record : *tier) {
      // Leaves the inner loop alone; the tiers that follow stop at their first record in the same
      // way.
      if (static_cast<int>(plan.size()) == kPlanCap) break;
      plan.push_back(std::move(record));
    }
  }
  int room = kPlanCap - static_cast<int>(plan.size());

  if (room > 0 && !tier4.empty()) {
    // Stays at the horizon when not even the first later day fits; tier 5 starts there, so nothing
    // is added from it.
    QDateTime cutoff = horizon;
    std::map<QDate, std::vector<PlannedNotification*>> byDay;
    // The map holds pointers into the tier, so the tier must not grow or be sorted until the loop
    // below is done.
    for (auto& record : tier4) byDay[record.when.date()].push_back(&record);
    for (auto& [date, records] : byDay) {
      // A day goes in whole or not at all, and the first that does not fit ends the search, so no
      // gap arises. With room for 12 and five alerts a day, two days go in and 2 places are left.
      if (static_cast<int>(records.size()) > room) break;
      for (auto* record : records) plan.push_back(std::move(*record));
      room -= static_cast<int>(records.size());
      // Moves to the midnight after the last day taken, so later one-off records do not reach
      // beyond the days whose adhan is planned.
      cutoff = localMidnight(date.addDays(1));
    }
    for (auto& record : tier5) {
      if (room <= 0) break;
      if (record.when < cutoff) {
        plan.push_back(std::move(record));
        --room;
      }
    }
  } else if (room > 0) {
    // Without later adhan there is no cutoff to follow, so the later one-off records themselves
    // are added by whole days up to the end of the plan window.
    const QDateTime end = localMidnight(input.now.date().addDays(kPlanDays));
    std::map<QDate, std::vector<PlannedNotification*>> byDay;
    for (auto& record : tier5) {
      if (record.when < end) byDay[record.when.date()].push_back(&record);
    }
    for (auto& [date, records] : byDay) {
      if (static_cast<int>(records.size()) > room) break;
      for (auto* record : records) plan.push_back(std::move(*record));
      room -= static_cast<int>(records.size());
    }
  }

  // The plan was filled by priority; this puts it in order of time.
  sortByTime(plan);
  return plan;
}
