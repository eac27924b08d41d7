#include "host/host_channels.h"

namespace tavrel::host {

using host_api::MethodChannel;
using host_api::MethodResult;
using host_api::Value;

HostChannels::HostChannels(host_api::Messenger* messenger, HostPlatform* platform)
    : _platform(platform),
      _device(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/device"))),
      _desktop(std::make_unique<MethodChannel>(messenger, QStringLiteral("app.tavrel/desktop"))) {
  _device->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDeviceCall(call, std::move(result)); });
  _desktop->setMethodCallHandler(
      [this](const auto& call, std::unique_ptr<MethodResult> result) { handleDesktopCall(call, std::move(result)); });
}

HostChannels::~HostChannels() {
  // The application's handler on the desktop channel stays its own; only ours go.
  _device->setMethodCallHandler({});
}

void HostChannels::invokeDesktopMethod(const QString& method) { _desktop->invokeMethod(method); }

void HostChannels::handleDeviceCall(const host_api::codec::MethodCall& call, std::unique_ptr<MethodResult> result) {
  if (call.method == u"timeZone") {
    const auto id = _platform->timeZoneId();
    result->success(id ? Value(*id) : Value());
  } else if (call.method == u"launchedAtLogin") {
    // The application tells a login start from its "--hidden" argument.
    result->success(false);
  } else {
    result->notImplemented();
  }
}

void HostChannels::handleDesktopCall(const host_api::codec::MethodCall&, std::unique_ptr<MethodResult> result) {
  // Media pause/resume arrive with the platform services; until then the application treats the
  // not-implemented reply as "nothing paused".
  result->notImplemented();
}

}  // namespace tavrel::host
