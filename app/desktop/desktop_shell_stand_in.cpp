/*
 * Connects the tray and the in-app adhan to the running program through free functions, with no
 * owning object. A tray click travels from DesktopTray through the callback given to it into
 * runTrayCommandStandIn, which acts on the window gateway and the router. Host calls go from the
 * messenger to the sleep watch and are answered once its future finishes. Both start functions
 * hang their clean-up on aboutToQuit, so the application object must exist before they run.
 */
#include "app/desktop/desktop_shell_stand_in.h"

#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/desktop/adhan_controller.h"
#include "app/desktop/desktop_tray.h"
#include "app/desktop/media_pause_gateway.h"
#include "app/desktop/window_gateway.h"

#include "host_api/method_channel.h"

#include <QCoreApplication>
#include <QFutureWatcher>

Q_LOGGING_CATEGORY(lcDesktopShell, "tavrel.desktop")

QFuture<void> runTrayCommandStandIn(StateContainer& c, const QString& command) {
  // A name without a branch, such as "settings", does nothing. Exceptions end in the log line
  // below, so the returned future is already finished and carries no error.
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

void startDesktopAdhan(StateContainer& container, tavrel::host_api::Messenger* messenger) {
  using tavrel::host_api::MethodChannel;
  StateContainer* c = &container;
  auto controller = c->read(desktopAdhanControllerProvider);
  controller->start();
  // The lambda's own shared pointer keeps the controller alive for as long as the connection
  // exists.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, controller.get(), [controller] { controller->dispose(); });
  if (!messenger) return;

  // The host's notices: every call is answered with an empty success once handled; a failing
  // step answers an error, which the host does not read.
  MethodChannel notices(messenger, QString::fromLatin1(MediaPauseGateway::kChannel),
                        MethodChannel::Direction::toApplication);
  notices.setMethodCallHandler(
      [c](const tavrel::host_api::codec::MethodCall& call, std::unique_ptr<tavrel::host_api::MethodResult> result) {
        auto* watcher = new QFutureWatcher<void>(c);
        auto answer = std::shared_ptr<tavrel::host_api::MethodResult>(std::move(result));
        // Connected before setFuture, so a future that has already finished is still answered.
        QObject::connect(watcher, &QFutureWatcherBase::finished, watcher, [watcher, answer] {
          try {
            // The future is finished by now, so this does not block; it rethrows a stored
            // exception, which selects the error answer.
            watcher->future().waitForFinished();
            answer->success();
          } catch (...) {
            answer->error(QStringLiteral("failed"), describeCurrentException());
          }
          watcher->deleteLater();
        });
        watcher->setFuture(sleepWatchFor(*c).handle(call.method));
      });
  // Clears the handler through a second channel object with the same messenger and name, as the
  // local one above is gone by then.
  QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, [messenger] {
    MethodChannel(messenger, QString::fromLatin1(MediaPauseGateway::kChannel), MethodChannel::Direction::toApplication)
        .setMethodCallHandler({});
  });
}
