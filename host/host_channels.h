#pragma once

#include "host/host_platform.h"
#include "host_api/method_channel.h"

#include <memory>

namespace tavrel::host {

// The host's two channels: "app.tavrel/device" (time zone, keep screen on, launched at login) and
// "app.tavrel/desktop" (media pause and resume; sleep and wake notices sent to the application).
// Methods the host does not offer get the not-implemented reply; the host never answers an error
// there. A host with toasts also serves "app.tavrel/notifications" (`kNotificationsChannel`): the
// application's notification service, with the system's failures answered as errors "toast" and
// taps sent to the application as "tapped".
class HostChannels {
 public:
  static constexpr const char* kNotificationsChannel = "app.tavrel/notifications";

  HostChannels(host_api::Messenger* messenger, HostPlatform* platform);
  ~HostChannels();

  // Sends a method without argument to the application on the desktop channel ("willSleep",
  // "didWake").
  void invokeDesktopMethod(const QString& method);

  void handleDeviceCall(const host_api::codec::MethodCall& call, std::unique_ptr<host_api::MethodResult> result);
  void handleDesktopCall(const host_api::codec::MethodCall& call, std::unique_ptr<host_api::MethodResult> result);
  void handleNotificationCall(const host_api::codec::MethodCall& call, std::unique_ptr<host_api::MethodResult> result);

 private:
  HostPlatform* _platform;
  std::unique_ptr<host_api::MethodChannel> _device;
  std::unique_ptr<host_api::MethodChannel> _desktop;
  // The same channel's other way: the host's notices to the application.
  std::unique_ptr<host_api::MethodChannel> _desktopNotices;
  // Only with toasts: the application's calls and the taps sent to it.
  std::unique_ptr<host_api::MethodChannel> _notifications;
  std::unique_ptr<host_api::MethodChannel> _notificationTaps;
};

}  // namespace tavrel::host
