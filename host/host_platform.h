#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

namespace tavrel::host {

class HostToasts;

// The operating-system services behind the host's channels. Linux implements it here; the Windows
// implementation lives in host/win32/. Everything is called on the UI thread.
class HostPlatform {
 public:
  enum class PowerEvent { willSleep, didWake };
  // Receives the system's sleep and wake notices. For `willSleep`, `answered` is to be run once the
  // application has answered the notice (it may run at once); the system is held back until then, or
  // for a few seconds at most.
  using PowerHandler = std::function<void(PowerEvent event, std::function<void()> answered)>;

  virtual ~HostPlatform() = default;
  // The IANA id of the system time zone, or nothing when it cannot be told.
  virtual std::optional<QString> timeZoneId() = 0;
  // Keeps display and system awake while on; off releases. The state lasts until the next call or
  // the end of the process.
  virtual void keepScreenOn(bool on) = 0;
  // Pauses the other programs' media that is playing and answers the ids of the players that
  // accepted, in the system's order. Blocks the caller for a bounded time.
  virtual QStringList pauseMedia() = 0;
  // Asks the listed players to play again. Blocks the caller for a bounded time.
  virtual void resumeMedia(const QStringList& ids) = 0;
  // Installs (or, with an empty handler, removes) the receiver of the power notices.
  virtual void setPowerHandler(PowerHandler handler) = 0;
  // The system's notifications when the host offers them (Windows toasts), else null: the
  // application then uses a service of its own (the desktop's notification server on Linux).
  virtual HostToasts* toasts() { return nullptr; }
};

std::unique_ptr<HostPlatform> createHostPlatform();

}  // namespace tavrel::host
