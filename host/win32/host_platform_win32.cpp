// The host platform of a Windows build with Qt for Windows: the plain Win32 layer of this folder
// behind the host's interface. Power broadcasts reach the program's top-level windows; a native
// event filter turns them into the sleep and wake notices.
#include "host/host_platform.h"
#include "host/win32/win32_media.h"
#include "host/win32/win32_services.h"
#include "host/win32/win32_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>

#include <windows.h>

namespace tavrel::host {

namespace {

class PowerFilter final : public QAbstractNativeEventFilter {
 public:
  HostPlatform::PowerHandler handler;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    if (!handler || eventType != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_POWERBROADCAST) return false;
    if (const char* notice = win32::PowerNoticeFor(msg->wParam)) {
      handler(
          qstrcmp(notice, "willSleep") == 0 ? HostPlatform::PowerEvent::willSleep : HostPlatform::PowerEvent::didWake,
          [] {});
    }
    return false;  // the window sees it too
  }
};

class Win32HostPlatform final : public HostPlatform {
 public:
  Win32HostPlatform() { QCoreApplication::instance()->installNativeEventFilter(&_power); }
  ~Win32HostPlatform() override {
    if (auto* app = QCoreApplication::instance()) app->removeNativeEventFilter(&_power);
  }

  std::optional<QString> timeZoneId() override {
    const auto id = win32::SystemTimeZoneId();
    if (!id) return std::nullopt;
    return QString::fromStdString(*id);
  }
  void keepScreenOn(bool on) override { win32::KeepScreenOn(on); }
  QStringList pauseMedia() override {
    QStringList ids;
    for (const auto& id : win32::PauseMedia()) ids << QString::fromStdString(id);
    return ids;
  }
  void resumeMedia(const QStringList& ids) override {
    std::vector<std::string> list;
    for (const QString& id : ids) list.push_back(id.toStdString());
    win32::ResumeMedia(list);
  }
  void setPowerHandler(PowerHandler handler) override { _power.handler = std::move(handler); }

 private:
  PowerFilter _power;
};

}  // namespace

std::unique_ptr<HostPlatform> createHostPlatform() { return std::make_unique<Win32HostPlatform>(); }

}  // namespace tavrel::host
