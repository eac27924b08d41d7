/*
 * Records notification requests in memory and answers with finished futures, except for an
 * initialise that is being held. Held promises collect in _held until finishInitialise() settles
 * them together. Scheduled requests live in a map by id, which cancel() and pendingIds() share;
 * shown ones go to a separate list.
 */
#include "tests/support/fake_notification_service.h"

#include <stdexcept>

namespace {
QFuture<void> failedVoid(const QString& what) {
  return QtFuture::makeExceptionalFuture<void>(std::make_exception_ptr(std::runtime_error(what.toStdString())));
}
}  // namespace

QFuture<void> FakeNotificationService::initialise(const NotificationInitSettings& s, NotificationTapHandler onTap) {
  calls << QStringLiteral("initialise");
  ++initialiseCount;
  // Holding is checked before fail, so a held initialise fails only through
  // finishInitialise(false). The handler is stored at once, so tap() works while the future is
  // still pending.
  if (holdInitialise) {
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    _held.push_back(promise);
    settings = s;
    handler = std::move(onTap);
    return promise->future();
  }
  // A failure here keeps the settings and handler of an earlier call.
  if (fail.contains(QStringLiteral("initialise"))) return failedVoid(QStringLiteral("initialise failed"));
  settings = s;
  handler = std::move(onTap);
  return QtFuture::makeReadyFuture();
}

void FakeNotificationService::finishInitialise(bool ok) {
  // The promises move to a local list first, because a continuation run by finish() may call
  // initialise() again and add to _held during the loop.
  auto held = std::move(_held);
  _held.clear();
  for (const auto& promise : held) {
    if (!ok) promise->setException(std::make_exception_ptr(std::runtime_error("initialise failed")));
    promise->finish();
  }
}

QFuture<void> FakeNotificationService::scheduleAt(const NotificationRequest& request, const QDateTime& when) {
  calls << QStringLiteral("schedule %1 @%2").arg(request.id).arg(when.toString(Qt::ISODateWithMs));
  if (fail.contains(QStringLiteral("schedule"))) return failedVoid(QStringLiteral("schedule failed"));
  // Scheduling the same id again replaces both the request and its time.
  scheduled.insert(request.id, {request, when});
  return QtFuture::makeReadyFuture();
}

QFuture<void> FakeNotificationService::show(const NotificationRequest& request) {
  calls << QStringLiteral("show %1").arg(request.id);
  if (fail.contains(QStringLiteral("show"))) return failedVoid(QStringLiteral("show failed"));
  shown << request;
  return QtFuture::makeReadyFuture();
}

QFuture<void> FakeNotificationService::cancel(int id) {
  calls << QStringLiteral("cancel %1").arg(id);
  if (fail.contains(QStringLiteral("cancel"))) return failedVoid(QStringLiteral("cancel failed"));
  scheduled.remove(id);
  return QtFuture::makeReadyFuture();
}

QFuture<QList<int>> FakeNotificationService::pendingIds() {
  calls << QStringLiteral("pendingIds");
  if (fail.contains(QStringLiteral("pending"))) {
    return QtFuture::makeExceptionalFuture<QList<int>>(std::make_exception_ptr(std::runtime_error("pending failed")));
  }
  return QtFuture::makeReadyFuture(scheduled.keys());
}

QFuture<std::optional<NotificationTapEvent>> FakeNotificationService::launchDetails() {
  calls << QStringLiteral("launchDetails");
  if (launchFails) {
    return QtFuture::makeExceptionalFuture<std::optional<NotificationTapEvent>>(
        std::make_exception_ptr(std::runtime_error("launch details failed")));
  }
  // The stored launch event is not cleared, so repeated calls return it again.
  return QtFuture::makeReadyFuture(launch);
}
