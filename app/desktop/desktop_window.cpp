/*
 * Boots the main window and then follows its events. initDesktop builds the DesktopWindow and
 * settles whether it starts hidden, from the arguments or else from the answer about a start at
 * login; bootWindow then runs init and falls back to a plain visible window if that throws.
 * Afterwards gateway signals drive the object: moves and resizes end in a delayed save of the
 * frame, and a close request hides or minimises the window. The tray is asked again at each
 * decision.
 */
#include "app/desktop/desktop_window.h"

#include "app/core/device/device_channel.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/desktop/desktop_tray.h"
#include "app/domain/notifications/adhan_notifier.h"

#include <QPromise>

Q_LOGGING_CATEGORY(lcDesktop, "tavrel.desktop")
Q_LOGGING_CATEGORY(lcDesktopTray, "tavrel.tray")

namespace {
const QString kWindowTitle = QStringLiteral("Tavrel");
}  // namespace

bool startedHidden(const QStringList& arguments) { return arguments.contains(QStringLiteral("--hidden")); }

DesktopWindow::DesktopWindow(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<WindowGateway> window,
                             FirstHide firstHide, HasTray hasTray, QObject* parent)
    : QObject(parent),
      _prefs(std::move(prefs)),
      _window(std::move(window)),
      _firstHide(std::move(firstHide)),
      _hasTray(std::move(hasTray)) {
  _saveTimer.setSingleShot(true);
  _saveTimer.setInterval(kFrameSaveDelayMs);
  connect(&_saveTimer, &QTimer::timeout, this, &DesktopWindow::save);
}

void DesktopWindow::init(bool hidden) {
  QList<QRectF> areas;
  for (const DisplayInfo& d : _window->displays()) areas << workAreaOf(d);
  const auto frame = WindowFrame::decode(_prefs->getString(stored::windowFrame.key));
  // With no display reported the fallback area is used, so restoreFrame has an area to work with
  // in either case.
  const QRectF area = areas.isEmpty() ? kFallbackWorkArea : screenFor(frame, areas);
  const WindowFrame target = restoreFrame(frame, area);

  _window->prepare(QSizeF(kMinimumWindowWidth, kMinimumWindowHeight), kWindowTitle);
  _window->setFrame(target);
  _window->setCloseHides(true);
  if (!hidden) {
    _window->showAndFocus();
  } else if (!_hasTray()) {
    // Hidden with a tray shows nothing at all; without one a minimised window is the way back in.
    _window->showMinimized();
  }
  // Connected last, so moves and resizes signalled before this point schedule no save. Unique
  // connections keep a repeated init from handling an event twice.
  connect(_window.get(), &WindowGateway::closeRequested, this, &DesktopWindow::onWindowClose, Qt::UniqueConnection);
  connect(_window.get(), &WindowGateway::moved, this, &DesktopWindow::onWindowMoved, Qt::UniqueConnection);
  connect(_window.get(), &WindowGateway::resized, this, &DesktopWindow::onWindowResized, Qt::UniqueConnection);
}

void DesktopWindow::onWindowMoved() { scheduleSave(); }

void DesktopWindow::onWindowResized() { scheduleSave(); }

// Starting a running timer restarts its interval, so a long drag is written once,
// kFrameSaveDelayMs after its last move or resize.
void DesktopWindow::scheduleSave() { _saveTimer.start(); }

void DesktopWindow::save() {
  try {
    // The adhan card, the compact windows, the mosque display and the presentation are full
    // screen or on top: their frames are never stored.
    if (_window->isFullScreen() || _window->isAlwaysOnTop()) return;
    StoredValue(*_prefs, stored::windowFrame).set(_window->frame().encode());
  } catch (...) {
    diag(lcDesktop(), "frame not saved", describeCurrentException());
  }
}

void DesktopWindow::onWindowClose() {
  try {
    if (!_window->closeHides()) return;  // closing for good
    if (!_hasTray()) {
      _window->showMinimized();
      return;
    }
    _window->hide();
    // Reached only once hide() has returned. The flag is stored before the notice is shown, so a
    // notice that fails is not tried again at the next close.
    const StoredValue hintShown(*_prefs, stored::closeHintShown);
    if (_prefs->getBool(hintShown.key()) != true) {
      hintShown.set(true);
      if (_firstHide) _firstHide();
    }
  } catch (...) {
    diag(lcDesktop(), "close failed", describeCurrentException());
  }
}

namespace {

// Lets no exception out, so callers can finish their promise right after it.
void bootWindow(DesktopWindow* window, const std::shared_ptr<WindowGateway>& gateway, bool hidden) {
  try {
    window->init(hidden);
    return;
  } catch (...) {
    diag(lcDesktop(), "window boot failed", describeCurrentException());
  }
  // Never a hidden process nobody can reach: the default frame, centred, shown.
  try {
    QRectF area = kFallbackWorkArea;
    // Listing the displays may be the very step that made init fail; a second failure here just
    // keeps the fallback area.
    try {
      const auto displays = gateway->displays();
      if (!displays.isEmpty()) area = workAreaOf(displays.first());
    } catch (...) {
    }
    gateway->setFrame(restoreFrame(std::nullopt, area));
    // init may have thrown after turning close-hides on but before connecting closeRequested, so
    // it is turned off again and onWindowClose would return at once.
    gateway->setCloseHides(false);
    gateway->showAndFocus();
  } catch (...) {
    diag(lcDesktop(), "window not shown", describeCurrentException());
  }
}

}  // namespace

QFuture<void> initDesktop(StateContainer& container, const QStringList& arguments) {
  StateContainer* c = &container;
  const auto prefs = c->read(sharedPrefsProvider);
  const auto gateway = c->read(windowGatewayProvider);
  const auto tray = c->read(trayManagerBackendProvider);
  if (!tray->isAvailable())
    diag(lcDesktopTray(), "no tray on this desktop",
         QStringLiteral("the window stays reachable and close minimises it"));

  // Settings are read when the notice is due, not at boot, so its language follows the setting of
  // that moment.
  auto firstHide = [c] {
    const SettingsStatePtr settings = c->read(settingsStateProvider);
    const AppLocalizations texts = localizationsFor(settings->locale);
    c->read(desktopNoticeProvider)(texts.stillRunningTitle(), texts.stillRunningBodyWindows());
  };
  auto* window = new DesktopWindow(
      prefs, gateway, firstHide, [tray] { return tray->isAvailable(); }, c);

  // The argument already decides, so the login question is skipped and the future returned is a
  // finished one.
  if (startedHidden(arguments)) {
    bootWindow(window, gateway, true);
    return QtFuture::makeReadyFuture();
  }
  // Shared because both continuations below capture it and a QPromise cannot be copied. It
  // finishes only after bootWindow, so whoever waits on the future finds the window set up.
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  DeviceChannel::launchedAtLogin()
      .then(c,
            [window, gateway, promise](bool atLogin) {
              bootWindow(window, gateway, atLogin);
              promise->finish();
            })
      .onFailed(c, [window, gateway, promise] {
        diag(lcDesktop(), "login question failed", describeCurrentException());
        bootWindow(window, gateway, false);
        promise->finish();
      });
  return promise->future();
}

// The notifier is read at each notice, not when the provider is built.
Provider<DesktopNoticeFn> desktopNoticeProvider("desktopNotice", [](Ref<DesktopNoticeFn>& ref) {
  StateContainer* c = &ref.container();
  // No sound, no payload; a failure is the notifier's own "[notif] notice not shown" line.
  return DesktopNoticeFn(
      [c](const QString& title, const QString& body) { c->read(adhanNotifierProvider)->showNotice(title, body); });
});
