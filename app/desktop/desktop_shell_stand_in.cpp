#include "app/desktop/desktop_shell_stand_in.h"

#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/desktop/desktop_tray.h"
#include "app/desktop/window_gateway.h"

#include <QCoreApplication>

Q_LOGGING_CATEGORY(lcDesktopShell, "tavrel.desktop")

QFuture<void> runTrayCommandStandIn(StateContainer& c, const QString& command) {
  try {
    const auto window = c.read(windowGatewayProvider);
    if (command == u"quit") {
      window->quit();
    } else if (command == u"open" || command == u"quick") {
      window->showAndFocus();
    } else if (command == u"support") {
      window->showAndFocus();
      c.read(routerProvider)->go(QStringLiteral("/support"));
    } else if (command == u"masjid") {
      window->showAndFocus();
      c.read(routerProvider)->push(QStringLiteral("/masjid-display"));
    }
  } catch (...) {
    diag(lcDesktopShell(), "command failed", command + QStringLiteral(": ") + describeCurrentException());
  }
  return QtFuture::makeReadyFuture();
}

void startDesktopTray(StateContainer& container) {
  StateContainer* c = &container;
  auto* tray = new DesktopTray(
      *c, c->read(trayManagerBackendProvider),
      [c](const QString& command) { return runTrayCommandStandIn(*c, command); }, c);
  tray->init();
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, tray, [tray] { tray->dispose(); });
}
