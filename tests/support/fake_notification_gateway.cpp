/*
 * Keeps planned notifications in a map by id and answers with futures that are already finished.
 * Calls are logged before the failure switches are checked, so refused ones show up in the log
 * too.
 */
#include "tests/support/fake_notification_gateway.h"

#include <stdexcept>

namespace {
template <typename T>
QFuture<T> failed(const char* what) {
  return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::runtime_error(what)));
}
}  // namespace

QFuture<void> FakeNotificationGateway::schedule(const PlannedNotification& notification) {
  calls << QStringLiteral("schedule %1").arg(notification.id);
  // A refusal leaves an earlier record with the same id untouched, while a successful schedule
  // replaces it.
  if (failSchedule.contains(notification.id)) return failed<void>("refused");
  scheduled.insert(notification.id, notification);
  return QtFuture::makeReadyFuture();
}

QFuture<void> FakeNotificationGateway::cancel(int id) {
  calls << QStringLiteral("cancel %1").arg(id);
  if (failCancel.contains(id)) return failed<void>("cancel refused");
  scheduled.remove(id);
  return QtFuture::makeReadyFuture();
}

QFuture<QList<int>> FakeNotificationGateway::pendingIds() {
  calls << QStringLiteral("pendingIds");
  if (pendingFails) return failed<QList<int>>("no pending list");
  // QMap keeps its keys sorted, so the ids come in ascending order, not in the order they were
  // scheduled.
  return QtFuture::makeReadyFuture(scheduled.keys());
}

QFuture<QString> FakeNotificationGateway::timeZone() {
  calls << QStringLiteral("timeZone");
  if (timeZoneFails) return failed<QString>("no time zone");
  return QtFuture::makeReadyFuture(zone);
}

QFuture<std::optional<LaunchTap>> FakeNotificationGateway::launchPayload() {
  calls << QStringLiteral("launchPayload");
  return QtFuture::makeReadyFuture(launch);
}
