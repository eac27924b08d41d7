#pragma once

#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class StateContainer;
class DesktopTray;
class DesktopAdhanController;
class GlobalHotkey;
class QSocketNotifier;
namespace tavrel::host_api {
class Messenger;
class MethodChannel;
}  // namespace tavrel::host_api

// The one exit path of the program: every end (tray "quit" aside, which hands back itself; the
// home shell's leave without a tray; the session's logout; SIGTERM and SIGINT) asks
// desktopExitRequested first and then ends through the window gateway. Requests while one is
// under way join it.
class DesktopExitListener : public QObject {
  Q_OBJECT
 public:
  DesktopExitListener(StateContainer& container, QObject* parent = nullptr);
  ~DesktopExitListener() override;

  // Asks the program to end: the adhans are handed back, then it ends.
  void requestExit();
  // The home shell's leave (back twice at the root of Home): with a tray the window goes away as
  // by its close button and the program stays in the tray with its adhans; without one the
  // program ends through requestExit.
  void leave();
  // The listener of the process while one exists (the home shell's leave goes through it).
  static DesktopExitListener* current();

 private:
  StateContainer& _container;
  bool _running = false;
};

// The desktop services that live exactly as long as the application view: the tray, the exit
// listener, the in-app adhan controller, the answer to the host's "app.tavrel/desktop" calls and
// the system-wide hot key. Start and end orders matter (the tray first, the hot key last; the
// reverse on the way out).
class DesktopShell : public QObject {
  Q_OBJECT
 public:
  DesktopShell(StateContainer& container, tavrel::host_api::Messenger* messenger, QObject* parent = nullptr);
  ~DesktopShell() override;

  void start();
  void dispose();

  // The handler of the tray's menu and of the hot key.
  QFuture<void> onAction(const QString& command);

 private:
  StateContainer& _container;
  tavrel::host_api::Messenger* _messenger;
  QPointer<DesktopTray> _tray;
  std::unique_ptr<DesktopExitListener> _exit;
  std::shared_ptr<DesktopAdhanController> _adhan;
  std::unique_ptr<tavrel::host_api::MethodChannel> _channel;
  std::unique_ptr<GlobalHotkey> _hotKey;
  // Synchronises the hot key with the setting once the settings have loaded.
  void syncHotKey();
  bool _started = false;
  bool _disposed = false;
};
