#pragma once

#include <QFuture>
#include <QString>

#include <optional>

namespace tavrel::host_api {
class Messenger;
}

// The application's side of the host's device services on the channel "app.tavrel/device".
// A host without the method (not implemented) or without the channel gives the neutral value
// silently; an error answer gives the neutral value and one diagnostic line.
class DeviceChannel {
 public:
  static constexpr const char* kChannel = "app.tavrel/device";

  // The messenger the host handed over; null (the default) behaves as a host without the channel.
  static void setMessenger(tavrel::host_api::Messenger* messenger);
  // The messenger the host handed over (the other channels' gateways call through it), or null.
  static tavrel::host_api::Messenger* messenger();

  // The IANA id of the system time zone, or nothing.
  static QFuture<std::optional<QString>> timeZoneId();
  // True keeps the display and the system awake, false releases that.
  static QFuture<void> keepScreenOn(bool on);
  // Whether the login item started the process; a null answer is false.
  static QFuture<bool> launchedAtLogin();
};

// The build's distribution channel.
enum class DistChannel { windows, linux, android, ios, macos };
class Caps {
 public:
  static DistChannel channel();
};

// Phone-only services: the interfaces stay so callers need no platform checks; on the desktop they
// answer at once with the neutral value.
class PowerManager {
 public:
  virtual ~PowerManager() = default;
  virtual QFuture<std::optional<QString>> brand() = 0;
  virtual QFuture<bool> open() = 0;
};

class BackupExclusion {
 public:
  static QFuture<bool> exclude(const QString& path);
};
