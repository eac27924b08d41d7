#include "host/host_channels.h"

namespace tavrel::host {

using host_api::MethodChannel;
using host_api::MethodResult;
using host_api::Value;

HostChannels::HostChannels(host_api::Messenger* messenger, HostPlatform* platform)
    : _platform(platform),
      _device(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/device"))),
      _desktop(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/desktop"))),
      _desktopNotices(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/desktop"),
                                                      MethodChannel::Direction::toApplication)) {
  _device->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDeviceCall(call, std::move(result)); });
  _desktop->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDesktopCall(call, std::move(result)); });
  _platform->setPowerHandler([this](HostPlatform::PowerEvent event, std::function<void()> answered) {
    if (event == HostPlatform::PowerEvent::willSleep) {
      // Any answer, even "not implemented" from an application without a handler, lets go.
      _desktopNotices->invokeMethod(QStringLiteral("willSleep"), {},
                                    [answered = std::move(answered)](const host_api::MethodReply&) { answered(); });
    } else {
      _desktopNotices->invokeMethod(QStringLiteral("didWake"));
    }
  });
}

HostChannels::~HostChannels() {
  // The application's handler of the host's notices stays its own; only ours go.
  _platform->setPowerHandler({});
  _device->setMethodCallHandler({});
  _desktop->setMethodCallHandler({});
}

void HostChannels::invokeDesktopMethod(const QString& method) { _desktopNotices->invokeMethod(method); }

void HostChannels::handleDeviceCall(const host_api::codec::MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method == u"timeZone") {
    const auto id = _platform->timeZoneId();
    result->success(id ? Value(*id) : Value());
  } else if (call.method == u"keepScreenOn") {
    // Only a true boolean keeps the screen on; false, null and any other type release it.
    _platform->keepScreenOn(call.argument.isBool() && call.argument.toBool());
    result->success();
  } else if (call.method == u"launchedAtLogin") {
    // The application tells a login start from its "--hidden" argument.
    result->success(false);
  } else {
    result->notImplemented();
  }
}

void HostChannels::handleDesktopCall(const host_api::codec::MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method == u"pauseMedia") {
    Value::List ids;
    for (const QString& id : _platform->pauseMedia()) ids.emplace_back(id);
    result->success(Value(std::move(ids)));
  } else if (call.method == u"resumeMedia") {
    // The strings of a list argument, in order; anything else in it, or any other argument, is
    // passed over.
    QStringList ids;
    if (call.argument.isList()) {
      for (const Value& v : call.argument.toList()) {
        if (v.isString()) ids << v.toString();
      }
    }
    if (!ids.isEmpty()) _platform->resumeMedia(ids);
    result->success();
  } else {
    result->notImplemented();
  }
}

}  // namespace tavrel::host
