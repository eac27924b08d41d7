/*
 * Serves the host's platform calls on Linux by handing them to three helpers that live as long as
 * the platform object: screen inhibition on both buses, media control on the session bus, sleep
 * notices on the system bus. Only the time zone is answered here, from Qt.
 */
#include "host/host_platform.h"
#include "host/linux/linux_host_platform.h"
#include "host/linux/screen_inhibitor.h"
#include "host/linux/sleep_watcher.h"

#include <QTimeZone>

namespace tavrel::host {

namespace {
class LinuxHostPlatform final : public HostPlatform {
 public:
  explicit LinuxHostPlatform(LinuxPlatformSetup setup)
      : _inhibitor(setup.session, setup.system),
        _media(setup.session, setup.media),
        _sleep(setup.system, setup.sleepAnswerWait) {}

  std::optional<QString> timeZoneId() override {
    const QByteArray id = QTimeZone::systemTimeZoneId();
    if (id.isEmpty() || !QTimeZone::isTimeZoneIdAvailable(id)) return std::nullopt;
    return QString::fromUtf8(id);
  }

  void keepScreenOn(bool on) override { _inhibitor.setInhibited(on); }
  QStringList pauseMedia() override { return _media.pause(); }
  void resumeMedia(const QStringList& ids) override { _media.resume(ids); }

  void setPowerHandler(PowerHandler handler) override {
    // An empty handler has to be caught here: wrapped in the lambdas below it would count as set,
    // and calling it would throw.
    if (!handler) {
      _sleep.setHandlers({}, {});
      return;
    }
    _sleep.setHandlers(
        [handler](std::function<void()> answered) { handler(PowerEvent::willSleep, std::move(answered)); },
        [handler] { handler(PowerEvent::didWake, [] {}); });
  }

 private:
  ScreenInhibitor _inhibitor;
  MprisMediaControl _media;
  SleepWatcher _sleep;
};
}  // namespace

std::unique_ptr<HostPlatform> createLinuxHostPlatform(LinuxPlatformSetup setup) {
  return std::make_unique<LinuxHostPlatform>(std::move(setup));
}

std::unique_ptr<HostPlatform> createHostPlatform() {
  // Members not named keep their defaults: 3000 ms for a media call, 4000 ms for the sleep answer.
  return createLinuxHostPlatform({.session = QDBusConnection::sessionBus(), .system = QDBusConnection::systemBus()});
}

}  // namespace tavrel::host
