#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace tavrel::host {

// The operating-system services behind the host's channels. Linux implements it here; the Windows
// implementation lives in host/win32/.
class HostPlatform {
 public:
  virtual ~HostPlatform() = default;
  // The IANA id of the system time zone, or nothing when it cannot be told.
  virtual std::optional<QString> timeZoneId() = 0;
};

std::unique_ptr<HostPlatform> createHostPlatform();

}  // namespace tavrel::host
