#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/notifications/notification_gateway.h"
#include "app/domain/notifications/planned_notification.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <vector>

// Keeps the operating system's pending notifications equal to the plan: ids of the planner's own
// space that are no longer planned are cancelled, unchanged records are left alone, new and
// changed ones are scheduled. What was scheduled is remembered by fingerprint and time zone in
// "notif.plan.v1", so a later run (also after a restart) schedules only what changed.

struct PlanResult {
  std::vector<int> scheduled;
  std::vector<int> kept;
  std::vector<int> cancelled;
  std::map<int, QString> failures;  // id -> error text ("cancel: ..." for a cancel)

  friend bool operator==(const PlanResult&, const PlanResult&) = default;
};

// "PlanResult(scheduled 3, kept 40, cancelled 1, failed 0)".
QString describe(const PlanResult& result);

// The stored plan: id -> fingerprint + "|" + the time-zone name when it was scheduled.
using StoredPlan = std::map<int, QString>;

// A missing key, text that is not a JSON object: empty. Entries whose key is not a decimal integer
// or whose value is not text are skipped.
StoredPlan readStoredPlan(const PrefsStore& prefs);
StoredPlan decodeStoredPlan(const QString& text);
// A JSON object with the ids as decimal keys.
QString encodeStoredPlan(const StoredPlan& plan);

class NotificationPlanner : public QObject {
  Q_OBJECT
 public:
  NotificationPlanner(std::shared_ptr<NotificationGateway> gateway, std::shared_ptr<PrefsStore> prefs,
                      QObject* parent = nullptr);

  // Applies the plan (in plan order). Every record is scheduled afresh when forced and on the
  // first apply of this planner; otherwise only records whose line differs from the stored one, or
  // that the system no longer holds. The future fails only when something outside the gateway
  // failed (the preferences); the gateway's failures are in the result.
  QFuture<PlanResult> apply(const std::vector<PlannedNotification>& plan, bool force = false);

  bool hasApplied() const { return _applied; }

 private:
  friend struct PlanApplyRun;
  std::shared_ptr<NotificationGateway> _gateway;
  std::shared_ptr<PrefsStore> _prefs;
  bool _applied = false;
};

// The gateway the planner works through: the notifier's (AdhanNotifier::gateway). Tests give a fake.
extern Provider<NotificationGatewayPtr> plannerGatewayProvider;

// The planner over the gateway and the preferences; made again when either changes, and the new
// one schedules everything on its first apply.
extern Provider<std::shared_ptr<NotificationPlanner>> notificationPlannerProvider;
