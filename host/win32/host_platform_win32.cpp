// The host platform of a Windows build with Qt for Windows: the plain Win32 layer of this folder
// behind the host's interface. Power broadcasts reach the program's top-level windows; a native
// event filter turns them into the sleep and wake notices. Toasts and their activator serve the
// application's notification service on "app.tavrel/notifications".
#include "host/host_platform.h"
#include "host/host_toasts.h"
#include "host/win32/win32_media.h"
#include "host/win32/win32_services.h"
#include "host/win32/win32_toast.h"
#include "host/win32/win32_toast_activator.h"
#include "host/win32/win32_window.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <windows.h>

namespace tavrel::host {

namespace {

class PowerFilter final : public QAbstractNativeEventFilter {
 public:
  // Empty until setPowerHandler is called; until then the filter lets every message pass
  // untouched.
  HostPlatform::PowerHandler handler;
  bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override {
    // The event type must be checked before the cast, because it tells what `message` points to.
    if (!handler || eventType != "windows_generic_MSG") return false;
    const auto* msg = static_cast<const MSG*>(message);
    if (msg->message != WM_POWERBROADCAST) return false;
    // Power broadcasts without a notice are skipped. The handler gets an empty `answered`
    // callback, since nothing on this platform waits for the answer.
    if (const char* notice = win32::PowerNoticeFor(msg->wParam)) {
      handler(
          qstrcmp(notice, "willSleep") == 0 ? HostPlatform::PowerEvent::willSleep : HostPlatform::PowerEvent::didWake,
          [] {});
    }
    return false;  // the window sees it too
  }
};

// Builds the error text the toast methods return, where an empty string means success. The cast to
// unsigned keeps a failing code from being printed as a negative number: "show" with E_FAIL gives
// "show failed: 0x80004005".
QString failure(const char* what, HRESULT hr) {
  return QStringLiteral("%1 failed: 0x%2")
      .arg(QLatin1String(what))
      .arg(static_cast<quint32>(hr), 8, 16, QLatin1Char('0'));
}

win32::Toast toastFrom(const HostToasts::Toast& t) {
  win32::Toast toast;
  toast.id = t.id;
  toast.title = t.title.toStdWString();
  toast.body = t.body.toStdWString();
  // A toast without a payload carries an empty string; the router's payloadOf turns an empty
  // argument back into no payload, so an explicitly empty payload also comes back as none.
  toast.payload = t.payload.value_or(QString()).toStdWString();
  if (t.audio) toast.audio = win32::ToastAudio{t.audio->source.toStdWString(), t.audio->silent};
  return toast;
}

// The toasts under the identity the application gives at `initialise`, and the activator that
// receives the taps. A process the system started for a tap waits up to 10 s for that tap.
class Win32HostToasts final : public HostToasts {
 public:
  // The router must know from the start whether a tap is expected, so the command line is read
  // here. The timer runs in either case; launchWaitOver does nothing when no launch tap is awaited
  // any more.
  Win32HostToasts() : _router(startedForTap()) {
    QTimer::singleShot(10000, &_context, [this] { _router.launchWaitOver(); });
  }

  QString initialise(const Identity& identity, TapHandler onTap) override {
    // Registration is done once. After a success, further calls only replace the tap handler and
    // do not look at the identity again.
    if (!_toasts) {
      const auto activator = win32::ParseGuid(identity.activatorId.toStdWString());
      if (!activator) return QStringLiteral("the toast activator id is not a class id: ") + identity.activatorId;
      if (!win32::RegisterToastActivator(identity.appUserModelId.toStdWString(), identity.appName.toStdWString(),
                                         identity.iconPath.toStdWString(), *activator, win32::RunningProgramPath())) {
        return QStringLiteral("the toast identity could not be registered");
      }
      auto toasts = std::make_unique<win32::Toasts>(identity.appUserModelId.toStdWString());
      if (const HRESULT hr = toasts->Initialise(); FAILED(hr)) return failure("toast notifier", hr);
      // COM calls the activator through this thread's message loop; the queue keeps the router's
      // work out of the COM call.
      auto activatorObject = std::make_unique<win32::ToastActivator>(*activator, [this](const std::wstring& arg) {
        // The payload is copied into the queued call, because it runs after the activator's
        // callback has returned. With _context as the receiver, a call still queued when this
        // object goes is dropped.
        QMetaObject::invokeMethod(
            &_context, [this, payload = QString::fromStdWString(arg)] { _router.activated(payload); },
            Qt::QueuedConnection);
      });
      if (const HRESULT hr = activatorObject->Register(); FAILED(hr)) return failure("toast activator", hr);
      // Both members are set only after every step has succeeded. A failure on the way leaves
      // _toasts empty, so the other methods report "not initialised" and the next initialise
      // starts again from the beginning.
      _toasts = std::move(toasts);
      _activator = std::move(activatorObject);
    }
    // Comes last because setting the handler delivers the kept taps at once, before initialise
    // returns.
    _router.setTapHandler(std::move(onTap));
    return {};
  }
  QString show(const Toast& toast) override {
    if (!_toasts) return failure("show", win32::kToastsNotInitialised);
    const HRESULT hr = _toasts->Show(toastFrom(toast));
    return FAILED(hr) ? failure("show", hr) : QString();
  }
  QString schedule(const Toast& toast, qint64 atUnixMs) override {
    if (!_toasts) return failure("schedule", win32::kToastsNotInitialised);
    // Both times are milliseconds since the Unix epoch; the current time is passed along, so the
    // toast layer gets the due time and "now" on the same clock.
    const HRESULT hr = _toasts->Schedule(toastFrom(toast), atUnixMs, QDateTime::currentMSecsSinceEpoch());
    return FAILED(hr) ? failure("schedule", hr) : QString();
  }
  QString cancel(int id) override {
    if (!_toasts) return failure("cancel", win32::kToastsNotInitialised);
    const HRESULT hr = _toasts->Cancel(id);
    return FAILED(hr) ? failure("cancel", hr) : QString();
  }
  QString pendingIds(QList<int>& ids) override {
    if (!_toasts) return failure("pending ids", win32::kToastsNotInitialised);
    std::vector<int> list;
    const HRESULT hr = _toasts->PendingIds(list);
    if (FAILED(hr)) return failure("pending ids", hr);
    // `ids` is replaced only on success; on a failure the caller's list keeps its former content.
    ids = QList<int>(list.begin(), list.end());
    return {};
  }
  void launchTap(LaunchAnswer answer) override { _router.launchTap(std::move(answer)); }

 private:
  static bool startedForTap() {
    std::vector<std::wstring> arguments;
    for (const QString& argument : QCoreApplication::arguments()) arguments.push_back(argument.toStdWString());
    return win32::StartedForToastTap(arguments);
  }

  // Members are destroyed from the bottom up: the activator, which feeds the router, goes before
  // the router, and _context goes last.
  QObject _context;  // queued work dies with this object
  ToastTapRouter _router;
  std::unique_ptr<win32::Toasts> _toasts;
  std::unique_ptr<win32::ToastActivator> _activator;
};

class Win32HostPlatform final : public HostPlatform {
 public:
  // The application object must exist before the platform is created. Qt does not take ownership
  // of the filter, so the destructor has to remove it before _power is destroyed.
  Win32HostPlatform() { QCoreApplication::instance()->installNativeEventFilter(&_power); }
  ~Win32HostPlatform() override {
    // The application may already be gone when the platform is destroyed; then there is nothing to
    // remove the filter from.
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
    // The returned ids are what resumeMedia expects later; the caller keeps them, this class
    // stores nothing.
    for (const auto& id : win32::PauseMedia()) ids << QString::fromStdString(id);
    return ids;
  }
  void resumeMedia(const QStringList& ids) override {
    std::vector<std::string> list;
    for (const QString& id : ids) list.push_back(id.toStdString());
    win32::ResumeMedia(list);
  }
  // Replaces the former handler; an empty one turns the notices off.
  void setPowerHandler(PowerHandler handler) override { _power.handler = std::move(handler); }
  // The platform keeps ownership, so the pointer is valid only as long as the platform lives.
  HostToasts* toasts() override { return &_toasts; }

 private:
  PowerFilter _power;
  Win32HostToasts _toasts;
};

}  // namespace

std::unique_ptr<HostPlatform> createHostPlatform() { return std::make_unique<Win32HostPlatform>(); }

}  // namespace tavrel::host
