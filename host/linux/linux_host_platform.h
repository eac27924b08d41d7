#pragma once

#include "host/host_platform.h"
#include "host/linux/mpris_media_control.h"

#include <QDBusConnection>

#include <chrono>

namespace tavrel::host {

// What the Linux platform talks to; tests hand in connections to a private bus for both.
struct LinuxPlatformSetup {
  QDBusConnection session;
  QDBusConnection system;
  MprisMediaControl::Options media;
  // How long the system is held back for the application's answer to a sleep notice.
  std::chrono::milliseconds sleepAnswerWait{4000};
};

std::unique_ptr<HostPlatform> createLinuxHostPlatform(LinuxPlatformSetup setup);

}  // namespace tavrel::host
