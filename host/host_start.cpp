#include "host/host_start.h"

#include "host/guarded_application.h"
#include "host/host_channels.h"
#include "host/single_instance.h"
#include "host_api/host_context.h"
#include "host_api/image_file.h"
#include "plugins/plugin_registrant.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QLibrary>
#include <QLoggingCategory>
#include <QPixmap>
#include <QQuickView>
#include <QTimer>

#include <ctime>

#ifdef __GLIBC__
#include <malloc.h>
#endif

// Debug lines (an activation by another instance) only when the logging rules ask for them.
Q_LOGGING_CATEGORY(lcHost, "tavrel.host", QtInfoMsg)

namespace tavrel::host {

bool commandLineMentionsHidden(const QStringList& rawArguments) {
  return rawArguments.join(u' ').contains(QStringLiteral("--hidden"));
}

QStringList applicationArguments(const QStringList& rawArguments) { return rawArguments.mid(1); }

bool shouldUseXcb(const QByteArray& qpaPlatform, const QByteArray& sessionType, const QByteArray& waylandDisplay,
                  const QByteArray& x11Display) {
  if (!qpaPlatform.isEmpty() || x11Display.isEmpty()) return false;
  return !waylandDisplay.isEmpty() || sessionType == "wayland";
}

namespace {

void showRestored(QQuickView& view) {
  view.setWindowStates(view.windowStates() & ~Qt::WindowMinimized);
  view.show();
  view.raise();
  view.requestActivate();
}

// The product mark in every size shipped, from the icon theme when the program is installed, else
// from the assets beside the program.
QIcon programIcon() {
  const QString name = QStringLiteral("app.tavrel.Tavrel");
  QIcon icon;
  const QDir sizes(QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets/icons/hicolor"));
  for (const QString& size : sizes.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    const QString file = sizes.filePath(size + QStringLiteral("/apps/") + name + QStringLiteral(".png"));
    if (!QFileInfo::exists(file)) continue;
    const QImage image = host_api::readImageFile(file);
    if (!image.isNull()) icon.addPixmap(QPixmap::fromImage(image));
  }
  return QIcon::fromTheme(name, icon);
}

}  // namespace

int runHost(int argc, char** argv) {
#ifdef __GLIBC__
  // Before any thread starts: every thread but the main one allocates from one shared arena. By
  // default the C library gives each new thread an arena of its own (up to eight per core), and
  // what a start-up thread (the fonts, the QML type loader, the image reader, the pool's jobs)
  // frees stays in its arena: some 8 MB more resident memory at home, for no speed this program
  // needs.
  mallopt(M_ARENA_MAX, 2);
#endif
#ifndef Q_OS_WIN
  // Before any thread starts: the environment is changed while nothing else reads it. (Windows'
  // C library reads TZ in another syntax and keeps the zone itself.)
  if (!qEnvironmentVariableIsSet("TZ")) {
    qputenv("TZ", host_api::kPinnedLocalZone);
    tzset();
  }
#endif
  // Wayland gives a program no say over its window's place and no tray of the kind the program
  // uses; XWayland does, so a Wayland session runs the X11 plug-in unless the user chose one.
  if (shouldUseXcb(qgetenv("QT_QPA_PLATFORM"), qgetenv("XDG_SESSION_TYPE"), qgetenv("WAYLAND_DISPLAY"),
                   qgetenv("DISPLAY"))) {
    qputenv("QT_QPA_PLATFORM", "xcb");
  }
  GuardedApplication app(argc, argv);
  // Only the program's quit ends it: closing the tray menu or a dialog while the window is hidden
  // must not.
  QApplication::setQuitOnLastWindowClosed(false);
  QApplication::setApplicationName(QStringLiteral("Tavrel"));
  QApplication::setOrganizationName(QStringLiteral("Tavrel"));
  QApplication::setDesktopFileName(QStringLiteral("app.tavrel.Tavrel"));
  const QStringList raw = QCoreApplication::arguments();

  const QString runtimeDir = SingleInstance::defaultRuntimeDir();
  SingleInstance instance(runtimeDir);
  if (!instance.acquire()) {
    if (!commandLineMentionsHidden(raw)) SingleInstance::requestActivation(runtimeDir);
    return 0;
  }

  // The one window: hidden until the application's desktop boot shows it.
  QQuickView view;
  view.setTitle(QStringLiteral("Tavrel"));
  view.setGeometry(10, 10, 1280, 720);
  view.setColor(Qt::black);
  // The program's icon comes after the first frame and what the program does on it: reading its
  // ten files and searching the icon theme take time that the first frame need not wait for.
  QObject::connect(
      &view, &QQuickWindow::frameSwapped, &view,
      [] { QTimer::singleShot(0, qApp, [] { QApplication::setWindowIcon(programIcon()); }); },
      Qt::SingleShotConnection);

  host_api::Messenger messenger;
  host_api::PluginRegistry plugins;
  plugins::registerPlugins(plugins, &view);
  auto platform = createHostPlatform();
  HostChannels channels(&messenger, platform.get());

  QObject::connect(&instance, &SingleInstance::activationRequested, &view, [&view] {
    showRestored(view);
    qCDebug(lcHost).noquote() << "[host] activated by another instance: visible" << view.isVisible();
  });

  QLibrary library(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/app.so")));
  auto entry = reinterpret_cast<host_api::AppEntry>(library.resolve(host_api::kAppEntryName));
  if (!entry) {
    qCWarning(lcHost).noquote() << "[host] application library failed:" << library.errorString();
    return 1;
  }
  host_api::HostContext context;
  context.window = &view;
  context.messenger = &messenger;
  context.plugins = &plugins;
  context.arguments = applicationArguments(raw);
  if (entry(&context) != 0) return 1;

  const int code = QApplication::exec();
  return code;
}

}  // namespace tavrel::host
