#pragma once

#include "host/host_platform.h"
#include "host_api/method_channel.h"

#include <memory>

namespace tavrel::host {

// The host's two channels: "app.tavrel/device" (time zone, keep screen on, launched at login) and
// "app.tavrel/desktop" (media pause and resume; sleep and wake notices sent to the application).
// Methods the host does not offer get the not-implemented reply; the host never answers an error.
class HostChannels {
 public:
  HostChannels(host_api::Messenger* messenger, HostPlatform* platform);
  ~HostChannels();

  // Sends a method without argument to the application on the desktop channel ("willSleep",
  // "didWake").
  void invokeDesktopMethod(const QString& method);

  void handleDeviceCall(const host_api::codec::MethodCall& call, std::unique_ptr<host_api::MethodResult> result);
  void handleDesktopCall(const host_api::codec::MethodCall& call, std::unique_ptr<host_api::MethodResult> result);

 private:
  HostPlatform* _platform;
  std::unique_ptr<host_api::MethodChannel> _device;
  std::unique_ptr<host_api::MethodChannel> _desktop;
  // The same channel's other way: the host's notices to the application.
  std::unique_ptr<host_api::MethodChannel> _desktopNotices;
};

}  // namespace tavrel::host
