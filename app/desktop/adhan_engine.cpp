/*
 * Decides what the in-app adhan does at a given time, without doing it. engineEventsFor asks the
 * planner for the adhans from a little before now, and AdhanEngine::tick compares them with the
 * time of its previous tick to play, report as missed or withdraw the system copy. The engine
 * remembers by id what it has decided, so ids must stay the same between ticks.
 */
#include "app/desktop/adhan_engine.h"

#include "app/domain/notifications/notification_plan.h"

#include <algorithm>
#include <array>

namespace {

// Indexed by the last digit of the planned id, so the order is fixed and that digit must be 0 to
// 4: 1023 is day slot 2, index 3, "maghrib".
constexpr std::array<const char*, 5> kAdhanPrayers = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
constexpr qint64 kWindowBackSecs = 360;
constexpr qint64 kSinceMarginSecs = 60;
constexpr qint64 kDaySecs = 86400;

EngineSound soundOf(const std::optional<QString>& tag) {
  if (tag == QStringLiteral("adzan_makkah")) return EngineSound::adhan;
  if (tag == QStringLiteral("silent")) return EngineSound::silent;
  return EngineSound::beep;
}

}  // namespace

EngineEvent EngineEvent::copyWith(const QDateTime& newAt, const QDateTime& newPrayerAt) const {
  EngineEvent copy = *this;
  copy.at = newAt;
  copy.prayerAt = newPrayerAt;
  copy.sound = EngineSound::adhan;
  return copy;
}

namespace engine_detail {
// At 12:00 the start is 11:54; a `since` of 11:59 leaves it there, 08:00 moves it to 07:59, and
// one two days old is held at 12:00 yesterday.
QDateTime windowStart(const QDateTime& now, const std::optional<QDateTime>& since) {
  QDateTime from = now.addSecs(-kWindowBackSecs);
  if (since && since->isValid() && *since < from) from = since->addSecs(-kSinceMarginSecs);
  const QDateTime dayBack = now.addSecs(-kDaySecs);
  if (from < dayBack) from = dayBack;
  return from;
}
}  // namespace engine_detail

std::vector<EngineEvent> engineEventsFor(const SettingsState& settings, const QDateTime& now,
                                         const PlanStrings& strings, const std::optional<QDateTime>& since) {
  const QDateTime from = engine_detail::windowStart(now, since);
  // The planner is given the window start as its "now", so it also returns adhans that are already
  // due.
  PlanInput input{.now = from, .settings = settings, .days = prayerDaysFor(settings, from), .strings = strings};
  std::vector<EngineEvent> events;
  for (const PlannedNotification& planned : plan_detail::adhan(input)) {
    const QString prayer = QString::fromLatin1(kAdhanPrayers[static_cast<std::size_t>((planned.id - 1000) % 10)]);
    const qint64 offset = settings.prefFor(prayer).offset;
    events.push_back(EngineEvent{.id = planned.id,
                                 .prayer = prayer,
                                 .at = planned.when,
                                 .prayerAt = planned.when.addSecs(-offset * 60),
                                 .sound = soundOf(planned.sound),
                                 .title = planned.title,
                                 .body = planned.body});
  }
  return events;
}

std::vector<EngineAction> AdhanEngine::tick(const std::vector<EngineEvent>& events, const QDateTime& now) {
  // On the first tick the reference is now itself, so no event can be both after it and already
  // due.
  const QDateTime reference = _lastTick.value_or(now);
  _lastTick = now;

  std::vector<const EngineEvent*> sorted;
  sorted.reserve(events.size());
  for (const EngineEvent& event : events) sorted.push_back(&event);
  std::stable_sort(sorted.begin(), sorted.end(),
                   [](const EngineEvent* a, const EngineEvent* b) { return a->at < b->at; });

  std::vector<EngineAction> actions;
  QSet<int> present;
  for (const EngineEvent* event : sorted) {
    present.insert(event->id);
    // Keeps an adhan from sounding twice when a changed offset moves it later after it has played.
    if (_fired.contains(event->id)) continue;
    if (event->at <= now) {
      // Due since the last tick: after the reference, up to and including now. With ticks at 12:00
      // and 12:10, an adhan at 12:01 is 540 seconds late and missed; one at 12:05 is exactly 300
      // late and still plays.
      if (event->at > reference) {
        if (event->at.secsTo(now) > kMissedLimitSecs) {
          actions.emplace_back(MissedAdhan{*event});
        } else {
          actions.emplace_back(PlayAdhan{*event});
        }
        _fired.insert(event->id);
      }
    } else if (now.secsTo(event->at) <= kCancelLeadSecs && !_cancelled.contains(event->id)) {
      _cancelled.insert(event->id);
      actions.emplace_back(CancelBackup{event->id});
    }
  }
  // Ids come back every ten days: forget those that left the window.
  _fired.intersect(present);
  _cancelled.intersect(present);
  return actions;
}
