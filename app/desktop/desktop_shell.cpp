#include "app/desktop/desktop_shell.h"

#include "app/core/routing/notification_tap.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/util/diag.h"
#include "app/desktop/adhan_controller.h"
#include "app/desktop/desktop_commands.h"
#include "app/desktop/desktop_tray.h"
#include "app/platform/global_hotkey.h"
#include "app/platform/tray_manager_backend.h"
#include "app/platform/window_gateway.h"
#include "host_api/method_channel.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QSessionManager>
#include <QSocketNotifier>

#include <sys/socket.h>
#include <unistd.h>
#include <csignal>

Q_LOGGING_CATEGORY(lcShell, "tavrel.desktop")

namespace {

DesktopExitListener* gCurrent = nullptr;
int gSignalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
  const char one = 1;
  if (gSignalPipe[1] >= 0) {
    const ssize_t n = ::write(gSignalPipe[1], &one, 1);
    (void)n;
  }
}

// SIGTERM and SIGINT become exit requests on the UI thread (a byte through a socket pair).
void watchTerminationSignals() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) return;
  auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    const ssize_t n = ::read(gSignalPipe[0], &byte, 1);
    (void)n;
    if (auto* exit = DesktopExitListener::current())
      exit->requestExit();
    else
      QCoreApplication::quit();
  });
  struct sigaction action = {};
  action.sa_handler = onTerminationSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

}  // namespace

DesktopExitListener::DesktopExitListener(StateContainer& container, QObject* parent)
    : QObject(parent), _container(container) {
  gCurrent = this;
  if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
    connect(app, &QGuiApplication::commitDataRequest, this, [this](QSessionManager&) { requestExit(); });
    watchTerminationSignals();
  }
}

DesktopExitListener::~DesktopExitListener() {
  if (gCurrent == this) gCurrent = nullptr;
}

DesktopExitListener* DesktopExitListener::current() { return gCurrent; }

void DesktopExitListener::requestExit() {
  if (_running) return;
  _running = true;
  StateContainer* c = &_container;
  desktopExitRequested(_container).then(this, [c](ExitAnswer answer) {
    if (answer != ExitAnswer::exit) return;
    try {
      c->read(windowGatewayProvider)->quit();
    } catch (...) {
      diag(lcShell(), "quit failed", describeCurrentException());
      QCoreApplication::quit();
    }
  });
}

void DesktopExitListener::leave() {
  try {
    const auto window = _container.read(windowGatewayProvider);
    if (_container.read(trayManagerBackendProvider)->isAvailable() && window->closeHides()) {
      emit window->closeRequested();  // hidden as by the close button, with the first-hide notice
      return;
    }
  } catch (...) {
    diag(lcShell(), "leave failed", describeCurrentException());
  }
  requestExit();
}

DesktopShell::DesktopShell(StateContainer& container, tavrel::host_api::Messenger* messenger, QObject* parent)
    : QObject(parent),
      _container(container),
      _messenger(messenger),
      _hotKey(std::make_unique<GlobalHotkey>(
          SystemHotkeyRegistrar(quickPanelHotKey(), container.read(hotKeyServiceProvider)))) {}

DesktopShell::~DesktopShell() { dispose(); }

QFuture<void> DesktopShell::onAction(const QString& command) { return runDesktopCommand(_container, command); }

void DesktopShell::start() {
  if (_started) return;
  _started = true;
  // 1. The tray (its start is not waited for).
  _tray = new DesktopTray(
      _container, _container.read(trayManagerBackendProvider),
      [this](const QString& command) { return onAction(command); }, this);
  _tray->init();
  // 2. Exit requests are answered from now on.
  _exit = std::make_unique<DesktopExitListener>(_container);
  // 3. The in-app adhan: its ticks run from now on (and the planner hands it the next minutes).
  _adhan = _container.read(desktopAdhanControllerProvider);
  _adhan->start();
  // 4. The host's calls on "app.tavrel/desktop": "willSleep" and "didWake" go to the sleep watch;
  // every call is answered with an empty success once handled (a failing step answers an error,
  // which the host does not read).
  if (_messenger) {
    using tavrel::host_api::MethodChannel;
    _channel = std::make_unique<MethodChannel>(_messenger, QStringLiteral("app.tavrel/desktop"),
                                               MethodChannel::Direction::toApplication);
    _channel->setMethodCallHandler([this](const tavrel::host_api::codec::MethodCall& call,
                                          std::unique_ptr<tavrel::host_api::MethodResult> result) {
      auto answer = std::shared_ptr<tavrel::host_api::MethodResult>(std::move(result));
      auto* watcher = new QFutureWatcher<void>(this);
      connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, answer] {
        try {
          watcher->future().waitForFinished();
          answer->success();
        } catch (...) {
          answer->error(QStringLiteral("failed"), describeCurrentException());
        }
        watcher->deleteLater();
      });
      watcher->setFuture(sleepWatchFor(_container).handle(call.method));
    });
  }
  // 5. A clicked notification brings the window forward (shown, raised and focused) before the
  // home shell routes it, also when the program waits hidden in the tray.
  connect(_container.read(notificationTapSourceProvider).get(), &NotificationTapSource::arrived, this, [this] {
    try {
      _container.read(windowGatewayProvider)->showAndFocus();
    } catch (...) {
      diag(lcShell(), "window not shown for a notification", describeCurrentException());
    }
  });
  // 6. The hot key follows the setting once the settings have loaded.
  connect(_container.cell(settingsStateProvider), &CellBase::changed, this, &DesktopShell::syncHotKey);
  connect(_container.read(settingsControllerProvider).get(), &SettingsController::loaded, this,
          &DesktopShell::syncHotKey);
  syncHotKey();
}

void DesktopShell::syncHotKey() {
  if (_disposed) return;
  const auto controller = _container.read(settingsControllerProvider);
  if (!controller->isLoaded()) return;
  _hotKey->sync(controller->state()->globalShortcut, [self = QPointer<DesktopShell>(this)] {
    if (self) self->onAction(QStringLiteral("quick"));
  });
}

void DesktopShell::dispose() {
  if (!_started || _disposed) return;
  _disposed = true;
  disconnect(_container.cell(settingsStateProvider), nullptr, this, nullptr);
  _hotKey->sync(false, {});
  _exit.reset();
  if (_channel) _channel->setMethodCallHandler({});
  if (_adhan) _adhan->dispose();
  if (_tray) {
    _tray->dispose();
    delete _tray;
  }
}
