/*
 * Asks the host over a method channel to pause other programs' media and later to resume what it
 * paused. The caller keeps the link between the two calls: the ids from pauseOthers() have to be
 * handed to resume(), as the gateway stores none. Failures are logged and never become a failed
 * future, so a caller sees an empty list or a plain finish.
 */
#include "app/platform/media_pause_gateway.h"

#include "app/core/device/device_channel.h"
#include "app/core/util/diag.h"
#include "host_api/method_channel.h"

#include <QPromise>

Q_LOGGING_CATEGORY(lcMedia, "tavrel.media", QtInfoMsg)

using tavrel::host_api::MethodChannel;
using tavrel::host_api::MethodReply;
using tavrel::host_api::Value;

namespace {

QString failureOf(const MethodReply& reply) {
  return reply.isNotImplemented() ? QStringLiteral("not implemented") : reply.errorText();
}

}  // namespace

MediaPauseGateway::MediaPauseGateway(MessengerFn messenger) : _messenger(std::move(messenger)) {}

QFuture<QStringList> MediaPauseGateway::pauseOthers() const {
  auto promise = std::make_shared<QPromise<QStringList>>();
  promise->start();
  // QPromise can only be moved, so it sits in a shared_ptr that lets the reply callback be copied.
  // Each path calls this exactly once, and the result has to be added before finish(), since later
  // results are ignored.
  auto answer = [promise](const QStringList& ids) {
    promise->addResult(ids);
    promise->finish();
  };
  // An empty std::function would throw when called, so it is tested first and treated like a null
  // messenger.
  auto* messenger = _messenger ? _messenger() : nullptr;
  if (!messenger) {
    diag(lcMedia(), "could not pause", QStringLiteral("no host channel"));
    answer({});
    return promise->future();
  }
  // The callback holds the promise and not the gateway, so a late reply does not depend on this
  // object still being there.
  MethodChannel(messenger, QString::fromLatin1(kChannel))
      .invokeMethod(QStringLiteral("pauseMedia"), {}, [answer](const MethodReply& reply) {
        if (!reply.isSuccess()) {
          diag(lcMedia(), "could not pause", failureOf(reply));
          answer({});
        } else if (reply.value.isNull()) {
          // A null answer is a success with nothing paused, which is why it is not logged, unlike
          // an answer of another type.
          answer({});
        } else if (!reply.value.isList()) {
          diag(lcMedia(), "could not pause", QStringLiteral("the answer is not a list"));
          answer({});
        } else {
          QStringList ids;
          for (const Value& id : reply.value.toList()) {
            // Elements that are not strings are skipped without a log line, and the other ids are
            // still returned.
            if (id.isString()) ids << id.toString();
          }
          answer(ids);
        }
      });
  return promise->future();
}

QFuture<void> MediaPauseGateway::resume(const QStringList& ids) const {
  if (ids.isEmpty()) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto* messenger = _messenger ? _messenger() : nullptr;
  if (!messenger) {
    diag(lcMedia(), "could not resume", QStringLiteral("no host channel"));
    promise->finish();
    return promise->future();
  }
  Value::List list;
  for (const QString& id : ids) list.emplace_back(id);
  MethodChannel(messenger, QString::fromLatin1(kChannel))
      .invokeMethod(QStringLiteral("resumeMedia"), Value(std::move(list)), [promise](const MethodReply& reply) {
        if (!reply.isSuccess()) diag(lcMedia(), "could not resume", failureOf(reply));
        // Finished on success and failure alike, so whoever waits for the resume is not left
        // hanging.
        promise->finish();
      });
  return promise->future();
}

QFuture<bool> MediaPauseGateway::askPermission() const { return QtFuture::makeReadyFuture(true); }

Provider<std::shared_ptr<MediaPauseGateway>> mediaPauseGatewayProvider("mediaPauseGateway",
                                                                       [](Ref<std::shared_ptr<MediaPauseGateway>>&) {
                                                                         return std::make_shared<MediaPauseGateway>(
                                                                             [] { return DeviceChannel::messenger(); });
                                                                       });
