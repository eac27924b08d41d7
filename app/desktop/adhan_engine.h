#pragma once

#include "app/core/settings/settings_state.h"
#include "app/domain/notifications/plan_strings.h"

#include <QDateTime>
#include <QSet>
#include <QString>

#include <optional>
#include <variant>
#include <vector>

// The in-app adhan's decisions: which adhans are due now, which were slept through, and which
// system notifications to withdraw because the program alerts itself. Pure logic over times and
// ids; the desktop adhan controller performs what it returns.

// How to alert, in this order: the adhan recording, a notice with the system's sound, a silent
// notice.
enum class EngineSound { adhan, beep, silent };

// One adhan as the engine sees it; the id is the planned adhan's notification id (1000 + day slot
// × 10 + prayer index), the same across ticks.
struct EngineEvent {
  int id = 0;
  QString prayer;      // "fajr" .. "isha"
  QDateTime at;        // when the alert is due: the prayer time plus the user's offset
  QDateTime prayerAt;  // the prayer time itself
  EngineSound sound = EngineSound::adhan;
  QString title;
  QString body;

  // Same id, prayer, title and body, the given times and the sound `adhan`.
  EngineEvent copyWith(const QDateTime& newAt, const QDateTime& newPrayerAt) const;

  friend bool operator==(const EngineEvent&, const EngineEvent&) = default;
};

struct PlayAdhan {
  EngineEvent event;
  friend bool operator==(const PlayAdhan&, const PlayAdhan&) = default;
};
// More than five minutes late: withdraw its system copy and report it as missed.
struct MissedAdhan {
  EngineEvent event;
  friend bool operator==(const MissedAdhan&, const MissedAdhan&) = default;
};
// Due within a minute: cancel the system copy, the program alerts itself.
struct CancelBackup {
  int id = 0;
  friend bool operator==(const CancelBackup&, const CancelBackup&) = default;
};
using EngineAction = std::variant<PlayAdhan, MissedAdhan, CancelBackup>;

// The events of one tick, from the planner's adhan rule: every adhan after a window start six
// minutes back (or a minute before `since`, when that is earlier), never more than a day back.
// None without a place.
std::vector<EngineEvent> engineEventsFor(const SettingsState& settings, const QDateTime& now,
                                         const PlanStrings& strings,
                                         const std::optional<QDateTime>& since = std::nullopt);

namespace engine_detail {
// The start of the events' window for a tick at now.
QDateTime windowStart(const QDateTime& now, const std::optional<QDateTime>& since);
}  // namespace engine_detail

class AdhanEngine {
 public:
  static constexpr qint64 kMissedLimitSecs = 300;
  static constexpr qint64 kCancelLeadSecs = 60;

  // The decisions of one tick, in the order of the events' `at`. An event is played (or reported
  // missed) in the one tick after which it became due; the first tick plays nothing already due.
  std::vector<EngineAction> tick(const std::vector<EngineEvent>& events, const QDateTime& now);

 private:
  std::optional<QDateTime> _lastTick;
  QSet<int> _fired;
  QSet<int> _cancelled;
};
