#include "app/main.h"

#include "app/app.h"
#include "app/core/device/device_channel.h"
#include "app/core/remote/permitted_network.h"
#include "app/core/state/state_container.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/local_zone.h"
#include "app/core/util/assets.h"
#include "app/core/util/diag.h"
#include "app/desktop/app_shortcuts.h"
#include "app/desktop/desktop_commands.h"
#include "app/desktop/desktop_shell.h"
#include "app/desktop/desktop_window.h"
#include "app/platform/host_services.h"
#include "app/shared_ui/citations.h"
#include "app/startup/startup_services.h"
#include "app/startup/startup_tasks.h"
#include "host_api/host_context.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickView>
#include <QStandardPaths>
#include <QTimer>

#include <thread>

// The start-up trace (arguments, window visible, first frame) is debug output: off unless the
// logging rules ask for it (QT_LOGGING_RULES="tavrel.app.debug=true"); warnings always show.
Q_LOGGING_CATEGORY(lcApp, "tavrel.app", QtInfoMsg)
Q_LOGGING_CATEGORY(lcFramework, "tavrel.framework")
Q_LOGGING_CATEGORY(lcPlatform, "tavrel.platform")

extern void qml_register_types_Tavrel();

QString startupServiceName(StartupService service) {
  switch (service) {
    case StartupService::audioSession: return QStringLiteral("StartupService.audioSession");
    case StartupService::homeWidgets: return QStringLiteral("StartupService.homeWidgets");
  }
  return {};
}

QSet<StartupService> startupServices() {
  // The background audio session and the home-screen tiles exist on phones only.
  return {};
}

void initServices() {
  const auto services = startupServices();
  if (services.contains(StartupService::audioSession) || services.contains(StartupService::homeWidgets)) {
    qCDebug(lcApp) << "[app] phone start-up services are not available on the desktop";
  }
}

void installErrorHooks(QQmlEngine* engine) {
  // QML errors (a failed binding, an exception thrown in a handler) are reported as warnings and
  // never end the program: write each once, as a diagnostic line.
  engine->setOutputWarningsToStandardError(false);
  QObject::connect(engine, &QQmlEngine::warnings, engine, [](const QList<QQmlError>& errors) {
    for (const auto& e : errors) diag(lcFramework(), "error", e.toString());
  });
}

void reportUncaughtError(const QString& error, const QString& stack) {
  diag(lcPlatform(), "uncaught error", stack.isEmpty() ? error : error + u'\n' + stack);
}

namespace {

// Waits for the desktop boot with a local event loop: the login-item question is answered
// through it.
void awaitBoot(const QFuture<void>& boot) {
  if (boot.isFinished()) return;
  QEventLoop loop;
  QFutureWatcher<void> watcher;
  QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
  watcher.setFuture(boot);
  if (!boot.isFinished()) loop.exec();
}

int run(tavrel::host_api::HostContext* context) {
  QQuickView* view = context->window;
  qCDebug(lcApp).noquote() << "[app] arguments:" << context->arguments.join(u'\x1f');

  initServices();
  // The bundled fonts are registered beside the rest of the start-up (the font database is safe
  // from any thread); the root view waits for them before it lays out its first text.
  std::jthread fonts([] { registerAppFonts(); });

  // One state container for the process; it goes when the application quits, after the view.
  auto* container = new StateContainer();
  StateContainer::setInstance(container);
  DeviceChannel::setMessenger(context->messenger);
  setHostPlugins(context->plugins);

  AppFrame::instance()->followSettings(*container);
  // The zone file the host pinned in TZ is read once; when the system's zone changes, everything
  // that read the clock is built again in the new zone.
  if (qgetenv("TZ") == tavrel::host_api::kPinnedLocalZone) {
    auto* zone = new LocalZoneWatch(QStringLiteral("/etc/localtime"), tavrel::host_api::kPinnedLocalZone, container);
    QObject::connect(zone, &LocalZoneWatch::changed, container, [container] { container->invalidate(clockProvider); });
  }

  qml_register_types_Tavrel();
  QQmlEngine* engine = view->engine();
  engine->addImportPath(QStringLiteral("qrc:/"));
  installErrorHooks(engine);
  // Pictures from the network (news) only from permitted addresses, kept in a bounded cache.
  static PermittedNetworkFactory networkFactory(QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                                                QStringLiteral("/images"));
  engine->setNetworkAccessManagerFactory(&networkFactory);

  // The root view's background work: after the first frame, and on every return to the foreground.
  auto* tasks = new StartupTasks(std::make_shared<AppStartupServices>(*container, view),
                                 [container] { return readClock(container->read(clockProvider)); });
  tasks->followApplicationState(qGuiApp);

  // The desktop services (tray, exit path, the host's desktop calls) start after the desktop boot
  // and end before the container.
  auto* shell = new DesktopShell(*container, context->messenger);

  QObject::connect(qApp, &QCoreApplication::aboutToQuit, container, [view, container, tasks, shell] {
    delete shell;
    delete tasks;
    view->setSource(QUrl());
    DeviceChannel::setMessenger(nullptr);
    setHostPlugins(nullptr);
    delete container;
  });

  // Desktop boot: frame restored, shown and focused unless the start was hidden; then the tray.
  view->setResizeMode(QQuickView::SizeRootObjectToView);
  awaitBoot(initDesktop(*container, context->arguments));
  qCDebug(lcApp).noquote() << "[app] window visible:" << view->isVisible();
  shell->start();
  // The main window's keyboard shortcuts run the desktop commands (they go with the shell).
  new AppShortcuts(
      view, [container](const QString& command) { runDesktopCommand(*container, command); },
      [container] { return static_cast<bool>(container->read(hoveredCitationProvider)); }, shell);

  QObject::connect(
      view, &QQuickWindow::frameSwapped, view, [] { qCDebug(lcApp).noquote() << "[app] first frame"; },
      Qt::SingleShotConnection);
  fonts.join();
  view->setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
  if (view->status() != QQuickView::Ready) {
    for (const auto& e : view->errors()) diag(lcApp(), "root view failed", e.toString());
    return 1;
  }
  // A hidden start draws no frame until the window is shown: the tasks then start at once.
  QObject::connect(view, &QQuickWindow::frameSwapped, tasks, &StartupTasks::runAfterFirstFrame,
                   Qt::SingleShotConnection);
  if (!view->isVisible()) QTimer::singleShot(0, tasks, &StartupTasks::runAfterFirstFrame);
  return 0;
}

}  // namespace

extern "C" Q_DECL_EXPORT int tavrel_app_main(tavrel::host_api::HostContext* context) {
  if (!context || context->version != tavrel::host_api::HostContext::kVersion || !context->window) return 1;
  try {
    return run(context);
  } catch (...) {
    reportUncaughtError(describeCurrentException());
    return 1;
  }
}
