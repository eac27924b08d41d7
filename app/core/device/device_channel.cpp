/*
 * Asks the desktop host for device services over one named method channel and turns each reply
 * into a QFuture. The host calls share one path: a started promise is captured by a reply handler,
 * call() sends the request, and the handler finishes the promise when the reply comes. They also
 * share one messenger pointer, which has to be set before a call for the request to reach the
 * host. Error replies are logged and become a neutral value, while a success value of the wrong
 * type can fail the future.
 */
#include "app/core/device/device_channel.h"

#include "app/core/util/diag.h"
#include "app/core/util/future_chain.h"
#include "host_api/method_channel.h"

#include <QPromise>

#include <memory>
#include <stdexcept>

Q_LOGGING_CATEGORY(lcDevice, "tavrel.device")

using tavrel::host_api::Messenger;
using tavrel::host_api::MethodChannel;
using tavrel::host_api::MethodReply;
using tavrel::host_api::Value;

namespace {

Messenger* gMessenger = nullptr;

// Sends one method and hands the reply to `onReply` exactly once; without a messenger the reply is
// "not implemented", as from a host without the channel.
void call(const QString& method, const Value& argument, std::function<void(const MethodReply&)> onReply) {
  // Here the handler runs before call() returns, so the promise may already be finished when its
  // future is taken; QPromise allows that order.
  if (!gMessenger) {
    onReply(MethodReply{});
    return;
  }
  MethodChannel(gMessenger, QString::fromLatin1(DeviceChannel::kChannel)).invokeMethod(method, argument, onReply);
}

// QPromise is move-only while std::function needs a copyable handler, so the handlers hold the
// promise through a shared_ptr.
template <typename T>
std::shared_ptr<QPromise<T>> startedPromise() {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  return promise;
}

}  // namespace

void DeviceChannel::setMessenger(Messenger* messenger) { gMessenger = messenger; }
Messenger* DeviceChannel::messenger() { return gMessenger; }

QFuture<std::optional<QString>> DeviceChannel::timeZoneId() {
  auto promise = startedPromise<std::optional<QString>>();
  call(QStringLiteral("timeZone"), {}, [promise](const MethodReply& r) {
    if (r.isError()) {
      diag(lcDevice(), "timeZone failed", r.errorText());
    } else if (r.isSuccess() && !r.value.isNull()) {
      if (!r.value.isString()) return failPromise(*promise, QStringLiteral("timeZone answered a non-string value"));
      promise->addResult(std::optional<QString>(r.value.toString()));
      promise->finish();
      return;
    }
    // Errors, null values and unimplemented methods all end here with a result that is present but
    // holds an empty optional.
    promise->addResult(std::optional<QString>());
    promise->finish();
  });
  return promise->future();
}

QFuture<void> DeviceChannel::keepScreenOn(bool on) {
  auto promise = startedPromise<void>();
  call(QStringLiteral("keepScreenOn"), Value(on), [promise](const MethodReply& r) {
    if (r.isError()) diag(lcDevice(), "keepScreenOn failed", r.errorText());
    promise->finish();
  });
  return promise->future();
}

QFuture<bool> DeviceChannel::launchedAtLogin() {
  auto promise = startedPromise<bool>();
  call(QStringLiteral("launchedAtLogin"), {}, [promise](const MethodReply& r) {
    if (r.isError()) diag(lcDevice(), "launchedAtLogin failed", r.errorText());
    if (r.isSuccess() && !r.value.isNull() && !r.value.isBool()) {
      return failPromise(*promise, QStringLiteral("launchedAtLogin answered a non-bool value"));
    }
    promise->addResult(r.isSuccess() && r.value.toBool());
    promise->finish();
  });
  return promise->future();
}

DistChannel Caps::channel() {
#ifdef Q_OS_WIN
  return DistChannel::windows;
#else
  return DistChannel::linux;
#endif
}

QFuture<bool> BackupExclusion::exclude(const QString&) { return QtFuture::makeReadyFuture(false); }
