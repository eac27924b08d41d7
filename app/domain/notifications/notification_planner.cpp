/*
 * Brings the system's pending notifications in line with a plan through a chain of asynchronous
 * gateway calls, one at a time. An apply reads the pending ids, the time zone and the stored map,
 * cancels what is no longer planned, schedules what is new or changed, and writes the new map
 * last. Each step starts the next from its own continuation, so the order holds without locks. A
 * gateway error is noted under its id or replaced by a fallback and the chain goes on, while a
 * preferences error ends the apply with an exception. The functions at the top turn the stored map
 * into JSON text and back.
 */
#include "app/domain/notifications/notification_planner.h"

#include "app/core/notify/notify_log.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/core/util/json_depth.h"
#include "app/domain/notifications/adhan_notifier.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QPromise>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

QString describe(const PlanResult& r) {
  return QStringLiteral("PlanResult(scheduled %1, kept %2, cancelled %3, failed %4)")
      .arg(r.scheduled.size())
      .arg(r.kept.size())
      .arg(r.cancelled.size())
      .arg(r.failures.size());
}

// Bad text never throws: nesting depth is checked before parsing, and the parser is told to return
// a discarded value instead of raising. Good entries survive next to bad ones, so
// {"7":"a","x":"b","8":3} gives only 7 -> "a". A dropped entry just makes its record count as
// changed.
StoredPlan decodeStoredPlan(const QString& text) {
  StoredPlan plan;
  const std::string utf8 = text.toStdString();
  if (!jsonNestingWithin(utf8)) return plan;
  const auto json = nlohmann::json::parse(utf8, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return plan;
  for (const auto& [key, value] : json.items()) {
    if (key.empty() || !value.is_string()) continue;
    bool ok = false;
    const int id = QString::fromStdString(key).toInt(&ok, 10);
    if (!ok) continue;
    plan[id] = QString::fromStdString(value.get<std::string>());
  }
  return plan;
}

StoredPlan readStoredPlan(const PrefsStore& prefs) {
  const auto text = prefs.getString(stored::notificationPlan.key);
  return text ? decodeStoredPlan(*text) : StoredPlan();
}

QString encodeStoredPlan(const StoredPlan& plan) {
  nlohmann::ordered_json json = nlohmann::ordered_json::object();
  // The map yields ids in numeric order and ordered_json keeps insertion order, so 9 is written
  // before 10; a plain json object would sort the keys as text.
  for (const auto& [id, line] : plan) json[std::to_string(id)] = line.toStdString();
  return QString::fromStdString(json.dump());
}

// One apply, step by step: each answer of the gateway continues it on the planner's thread. The
// run holds what it needs; the planner only hands out its gateway and preferences and learns that
// an apply has finished.
struct PlanApplyRun : std::enable_shared_from_this<PlanApplyRun> {
  QPointer<NotificationPlanner> planner;
  std::shared_ptr<NotificationGateway> gateway;
  std::shared_ptr<PrefsStore> prefs;
  std::vector<PlannedNotification> plan;
  bool afresh = false;

  std::optional<QList<int>> pending;  // none when the list could not be read
  QString zone;
  StoredPlan stored;
  // What diff() compares with: the stored map, or nothing during the one-time migration, so that
  // every planned record then counts as changed.
  StoredPlan base;
  StoredPlan lastWritten;  // the map last read or written
  // Collects the map for the final write. A line enters only when its record was kept or its
  // schedule call succeeded, so a failed record has none and is tried again by the next apply.
  StoredPlan next;
  std::vector<int> legacy;
  bool legacyAllCancelled = true;
  std::vector<int> toCancel;
  std::vector<size_t> toSchedule;  // indices into plan
  PlanResult result;
  QPromise<PlanResult> promise;

  // The call itself may throw, or the future may carry the error; both paths lead to readZone()
  // with `pending` unset. Unset differs from an empty list, which says that the system holds
  // nothing and makes every record count as changed.
  void start() {
    promise.start();
    try {
      continueWith(gateway->pendingIds(), [](PlanApplyRun& run, QFuture<QList<int>> f) {
        try {
          run.pending = f.result();
        } catch (...) {
          diag(lcNotif(), "pending list unavailable", describeCurrentException());
        }
        run.readZone();
      });
    } catch (...) {
      diag(lcNotif(), "pending list unavailable", describeCurrentException());
      readZone();
    }
  }

  void readZone() {
    try {
      continueWith(gateway->timeZone(), [](PlanApplyRun& run, QFuture<QString> f) {
        try {
          run.zone = f.result();
        } catch (...) {
          run.zone.clear();
        }
        run.readStored();
      });
    } catch (...) {
      zone.clear();
      readStored();
    }
  }

  void readStored() {
    guarded([this] {
      stored = readStoredPlan(*prefs);
      base = stored;
      lastWritten = stored;
      // The migration picks its ids from the pending list, so without that list it is put off and
      // the flag stays unset for a later apply.
      if (pending && !prefs->getBool(stored::notificationLegacyMigrated.key).value_or(false)) {
        for (int id : *pending)
          if (isLegacyId(id)) legacy.push_back(id);
        base.clear();
        migrate(0);
      } else {
        cancelStale();
      }
    });
  }

  // The one-time cancel of ids of the earlier numbering, in the order of the pending list.
  void migrate(size_t i) {
    if (i == legacy.size()) {
      guarded([this] {
        // One failed cancel keeps the flag unset, and the next apply with a readable list goes
        // through the remaining legacy ids again.
        if (legacyAllCancelled) StoredValue(*prefs, stored::notificationLegacyMigrated).set(true);
        cancelStale();
      });
      return;
    }
    const int id = legacy[i];
    cancelOne(id, [i, id](PlanApplyRun& run, bool ok) {
      if (ok) {
        // Taken out of the local copy so that the cancelled id is neither cancelled again by
        // cancelStale() nor seen as held in diff().
        run.pending->removeAll(id);
      } else {
        run.legacyAllCancelled = false;
      }
      run.migrate(i + 1);
    });
  }

  // Candidates are what the system holds within the planner's id space or, without a pending list,
  // the ids of the stored map. Planned ids are then removed. With planned-space ids 5 and 9
  // pending and a plan of 5 and 6, only 9 is cancelled.
  void cancelStale() {
    std::set<int> candidates;
    if (pending) {
      for (int id : *pending)
        if (isPlannedId(id)) candidates.insert(id);
    } else {
      for (const auto& [id, line] : base) candidates.insert(id);
    }
    for (const auto& record : plan) candidates.erase(record.id);
    toCancel.assign(candidates.begin(), candidates.end());  // ascending
    cancelNext(0);
  }

  void cancelNext(size_t i) {
    if (i == toCancel.size()) {
      guarded([this] { diff(); });
      return;
    }
    cancelOne(toCancel[i], [i](PlanApplyRun& run, bool) { run.cancelNext(i + 1); });
  }

  // Sorts the records into kept and to be scheduled. A record with fingerprint F in zone Z has the
  // line "F|Z", so a new zone alone changes every line. Without a pending list the system is
  // assumed to hold each record, and the stored line alone decides.
  void diff() {
    std::set<int> changed;
    for (size_t i = 0; i < plan.size(); ++i) {
      const auto& record = plan[i];
      const QString line = record.fingerprint() + QLatin1Char('|') + zone;
      const bool held = !pending || pending->contains(record.id);
      const auto it = base.find(record.id);
      const bool unchanged = held && it != base.end() && it->second == line;
      if (!unchanged) changed.insert(record.id);
      // An unchanged record in an afresh run is scheduled again but is not in `changed`, so its
      // stored line stays during the run.
      if (!unchanged || afresh) {
        toSchedule.push_back(i);
      } else {
        result.kept.push_back(record.id);
        next[record.id] = line;
      }
    }
    // Lines of changed records go before they are scheduled again, so a run cut short never
    // leaves a line for a notification that is not there.
    if (!changed.empty()) {
      StoredPlan interim = base;
      for (int id : changed) interim.erase(id);
      write(interim);
    }
    scheduleNext(0);
  }

  void scheduleNext(size_t i) {
    if (i == toSchedule.size()) {
      guarded([this] { finish(); });
      return;
    }
    const PlannedNotification& record = plan[toSchedule[i]];
    // Captures the index, not the record, and looks the record up again in the run that
    // continueWith() keeps alive. Scheduling one after another keeps the plan's order.
    auto done = [i](PlanApplyRun& run, QFuture<void> f) {
      const PlannedNotification& r = run.plan[run.toSchedule[i]];
      try {
        f.waitForFinished();
        run.result.scheduled.push_back(r.id);
        run.next[r.id] = r.fingerprint() + QLatin1Char('|') + run.zone;
      } catch (...) {
        run.result.failures[r.id] = describeCurrentException();
      }
      run.scheduleNext(i + 1);
    };
    try {
      continueWith(gateway->schedule(record), done);
    } catch (...) {
      result.failures[record.id] = describeCurrentException();
      scheduleNext(i + 1);
    }
  }

  // Reached only through a run that got to its end. If the write throws, _applied is not set here,
  // so a planner that has not yet completed an apply schedules everything again next time.
  // Failures of single records do not prevent it.
  void finish() {
    write(next);
    if (planner) planner->_applied = true;
    promise.addResult(result);
    promise.finish();
  }

  // Skips the write when the preferences already hold this map, as when nothing changed.
  // lastWritten moves on only after set() returned without throwing.
  void write(const StoredPlan& map) {
    if (map == lastWritten) return;
    StoredValue(*prefs, stored::notificationPlan).set(encodeStoredPlan(map));
    lastWritten = map;
  }

  // Calls `then` with the outcome whether the gateway throws at once or its future fails, so a
  // failed cancel cannot stop the chain.
  void cancelOne(int id, std::function<void(PlanApplyRun&, bool)> then) {
    auto record = [id, then](PlanApplyRun& run, QFuture<void> f) {
      bool ok = true;
      try {
        f.waitForFinished();
        run.result.cancelled.push_back(id);
      } catch (...) {
        ok = false;
        run.result.failures[id] = QStringLiteral("cancel: ") + describeCurrentException();
      }
      then(run, ok);
    };
    try {
      continueWith(gateway->cancel(id), record);
    } catch (...) {
      result.failures[id] = QStringLiteral("cancel: ") + describeCurrentException();
      then(*this, false);
    }
  }

  // Runs the step with the finished future on the planner's thread; nothing when the planner is
  // gone (the run then ends cancelled).
  template <typename T, typename Step>
  void continueWith(QFuture<T> future, Step step) {
    if (!planner) return;
    // `self` keeps the run alive between steps, since apply() drops its own pointer on return. The
    // step receives the future rather than its value, so it also runs after a failure and can
    // catch the error itself.
    future.then(planner.data(), [self = shared_from_this(), step](QFuture<T> done) { step(*self, done); });
  }

  // A failure outside the gateway (the preferences) fails the apply.
  template <typename F>
  void guarded(F f) {
    try {
      f();
    } catch (...) {
      promise.setException(std::current_exception());
      promise.finish();
    }
  }
};

NotificationPlanner::NotificationPlanner(std::shared_ptr<NotificationGateway> gateway,
                                         std::shared_ptr<PrefsStore> prefs, QObject* parent)
    : QObject(parent), _gateway(std::move(gateway)), _prefs(std::move(prefs)) {}

// The run copies the plan, so the caller's vector may go once this returns. Nothing here keeps two
// applies apart; callers have to wait for one to end before starting the next, because both would
// write the same stored map.
QFuture<PlanResult> NotificationPlanner::apply(const std::vector<PlannedNotification>& plan, bool force) {
  auto run = std::make_shared<PlanApplyRun>();
  run->planner = this;
  run->gateway = _gateway;
  run->prefs = _prefs;
  run->plan = plan;
  run->afresh = force || !_applied;
  QFuture<PlanResult> future = run->promise.future();
  run->start();
  return future;
}

Provider<NotificationGatewayPtr> plannerGatewayProvider("plannerGateway", [](Ref<NotificationGatewayPtr>& ref) {
  return ref.watch(adhanNotifierProvider)->gateway();
});

Provider<std::shared_ptr<NotificationPlanner>> notificationPlannerProvider(
    "notificationPlanner", [](Ref<std::shared_ptr<NotificationPlanner>>& ref) {
      return std::make_shared<NotificationPlanner>(ref.watch(plannerGatewayProvider), ref.watch(sharedPrefsProvider));
    });
