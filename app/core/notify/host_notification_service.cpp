/*
 * Turns each notification operation into one method call on the host's channel and its reply into
 * a future. Requests go out through `callVoid` or `call`, which settle the future from the reply.
 * Taps travel the other way: `initialise` installs a handler on the same channel name in the
 * direction of the application. The only state besides the messenger lookup is `_tapsOn`, which
 * remembers where that handler sits so that it can be taken off again.
 */
#include "app/core/notify/host_notification_service.h"

#include "app/core/util/future_chain.h"

#include "host_api/messenger.h"
#include "host_api/method_channel.h"

#include <QPromise>

#include <algorithm>
#include <stdexcept>

using tavrel::host_api::Messenger;
using tavrel::host_api::MethodChannel;
using tavrel::host_api::MethodReply;
using tavrel::host_api::MethodResult;
using tavrel::host_api::Value;

namespace {

QString failureOf(const MethodReply& reply) {
  return reply.isNotImplemented() ? QStringLiteral("the host has no notifications") : reply.errorText();
}

// Calls a method and reads a successful answer with `read` (which throws on a malformed answer).
template <typename T, typename Read>
QFuture<T> call(const HostNotificationService::MessengerFn& messengerFn, const QString& method, const Value& argument,
                Read read) {
  // Shared because QPromise can only be moved, while the reply callback also needs it after this
  // function has returned.
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  Messenger* messenger = messengerFn ? messengerFn() : nullptr;
  if (!messenger) {
    failPromise(*promise, QStringLiteral("no host channel"));
    return promise->future();
  }
  MethodChannel(messenger, QString::fromLatin1(HostNotificationService::kChannel))
      .invokeMethod(method, argument, [promise, read](const MethodReply& reply) {
        if (!reply.isSuccess()) return failPromise(*promise, failureOf(reply));
        try {
          // A void call has no result to add, but `read` still runs so that it can reject the
          // answer. If it throws, `finish` is skipped and the catch fails the future instead.
          if constexpr (std::is_void_v<T>) {
            read(reply.value);
          } else {
            promise->addResult(read(reply.value));
          }
          promise->finish();
        } catch (const std::exception& e) {
          failPromise(*promise, QString::fromUtf8(e.what()));
        }
      });
  return promise->future();
}

// For operations whose answer carries nothing: the value of a successful reply is ignored.
QFuture<void> callVoid(const HostNotificationService::MessengerFn& messenger, const QString& method,
                       const Value& argument = {}) {
  return call<void>(messenger, method, argument, [](const Value&) {});
}

Value toastOf(const NotificationRequest& request) {
  // The payload key is present even without a payload, then holding a default `Value`; the audio
  // keys appear only when the request sets audio.
  Value::Map map{{QStringLiteral("id"), Value(request.id)},
                 {QStringLiteral("title"), Value(request.title)},
                 {QStringLiteral("body"), Value(request.body)},
                 {QStringLiteral("payload"), request.payload ? Value(*request.payload) : Value()}};
  if (const auto& audio = request.details.windowsAudio) {
    map.emplace_back(QStringLiteral("audioSource"), Value(audio->source));
    map.emplace_back(QStringLiteral("audioSilent"), Value(audio->silent));
  }
  return Value(std::move(map));
}

// Anything but a string counts as no payload, while an empty string remains a payload.
std::optional<QString> payloadOf(const Value& tap) {
  const Value& payload = tap[u"payload"];
  return payload.isString() ? std::optional<QString>(payload.toString()) : std::nullopt;
}

}  // namespace

HostNotificationService::HostNotificationService(MessengerFn messenger) : _messenger(std::move(messenger)) {}

HostNotificationService::~HostNotificationService() {
  // `_tapsOn` is not owned, so the messenger must still exist here.
  if (_tapsOn) _tapsOn->setHandler(QString::fromLatin1(kChannel), {}, Messenger::Direction::toApplication);
}

QFuture<void> HostNotificationService::initialise(const NotificationInitSettings& settings,
                                                  NotificationTapHandler onTap) {
  // The tap handler goes in first: the host passes on taps it kept from before as soon as it is
  // initialised.
  if (Messenger* messenger = _messenger ? _messenger() : nullptr) {
    // After a change of messenger the old one must lose its handler, or it could still deliver
    // taps to the earlier `onTap`.
    if (_tapsOn && _tapsOn != messenger) {
      _tapsOn->setHandler(QString::fromLatin1(kChannel), {}, Messenger::Direction::toApplication);
    }
    _tapsOn = messenger;
    MethodChannel(messenger, QString::fromLatin1(kChannel), MethodChannel::Direction::toApplication)
        .setMethodCallHandler([onTap](const auto& call, std::unique_ptr<MethodResult> result) {
          if (call.method != u"tapped") return void(result->notImplemented());
          // Answered before `onTap` runs, so the host's reply does not depend on what the
          // application does with the tap.
          result->success();
          if (onTap) onTap(NotificationTapEvent{payloadOf(call.argument), std::nullopt});
        });
  }
  // Without a messenger the block above is skipped and this call fails the future with "no host
  // channel".
  const Value identity(Value::Map{{QStringLiteral("appName"), Value(settings.appName)},
                                  {QStringLiteral("appUserModelId"), Value(settings.appUserModelId)},
                                  {QStringLiteral("toastActivatorId"), Value(settings.toastActivatorId)},
                                  {QStringLiteral("iconPath"), Value(settings.iconPath)}});
  return callVoid(_messenger, QStringLiteral("initialise"), identity);
}

QFuture<void> HostNotificationService::scheduleAt(const NotificationRequest& request, const QDateTime& when) {
  Value toast = toastOf(request);
  auto map = toast.toMap();
  // Milliseconds since the epoch name the same instant in any time zone: 02:00 on 1 January 1970
  // at UTC+2 is sent as 0.
  map.emplace_back(QStringLiteral("at"), Value(static_cast<std::int64_t>(when.toMSecsSinceEpoch())));
  return callVoid(_messenger, QStringLiteral("schedule"), Value(std::move(map)));
}

QFuture<void> HostNotificationService::show(const NotificationRequest& request) {
  return callVoid(_messenger, QStringLiteral("show"), toastOf(request));
}

QFuture<void> HostNotificationService::cancel(int id) {
  return callVoid(_messenger, QStringLiteral("cancel"), Value(id));
}

QFuture<QList<int>> HostNotificationService::pendingIds() {
  return call<QList<int>>(_messenger, QStringLiteral("pendingIds"), {}, [](const Value& answer) {
    if (!answer.isList()) throw std::runtime_error("the host's pending ids are not a list");
    QList<int> ids;
    for (const Value& id : answer.toList()) {
      // Entries that are not integers are skipped rather than failing the whole list: 7, "x", 3
      // gives 3, 7 after the sort.
      if (id.isInt()) ids << static_cast<int>(id.toInt());
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  });
}

QFuture<std::optional<NotificationTapEvent>> HostNotificationService::launchDetails() {
  return call<std::optional<NotificationTapEvent>>(
      _messenger, QStringLiteral("launchDetails"), {}, [](const Value& answer) -> std::optional<NotificationTapEvent> {
        // Null means that no tap started the program; a map without a string payload is still a
        // tap, only one without a payload.
        if (answer.isNull()) return std::nullopt;
        if (!answer.isMap()) throw std::runtime_error("the host's launch details are not a map");
        return NotificationTapEvent{payloadOf(answer), std::nullopt};
      });
}
