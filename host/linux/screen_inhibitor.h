#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>

namespace tavrel::host {

// Keeps the display and the system awake while asked to, through the first service that takes the
// request: the session's screensaver (org.freedesktop.ScreenSaver Inhibit/UnInhibit), then the
// desktop portal's idle inhibit, then logind's "idle" block lock on the system bus. Calls are
// asynchronous; a release asked for while a request is still on its way is done when it arrives.
class ScreenInhibitor : public QObject {
  Q_OBJECT
 public:
  enum class Through { nothing, screenSaver, portal, logind };

  ScreenInhibitor(QDBusConnection session, QDBusConnection system, QObject* parent = nullptr);
  ~ScreenInhibitor() override;

  void setInhibited(bool on);
  // What holds the current request (nothing while none is held).
  Through heldThrough() const { return _through; }
  bool busy() const { return _pending; }

 signals:
  // After every change of what holds the request, and when a request found no service.
  void changed();

 private:
  void tryScreenSaver();
  void tryPortal();
  void tryLogind();
  void acquired(Through through);
  void failed();
  void release();

  QDBusConnection _session;
  QDBusConnection _system;
  bool _wanted = false;
  bool _pending = false;
  Through _through = Through::nothing;
  uint _cookie = 0;
  QString _portalRequest;
  QDBusUnixFileDescriptor _lock;
};

}  // namespace tavrel::host
