/*
 * Reshapes the single main window into a small always-on-top form and later restores it. The first
 * toggle from the normal window saves frame, location and visibility; toggling to the other form
 * replaces only the active kind, and exit gives the saved state back. Expand goes through exit but
 * keeps the window visible. The provider wires the controller to the router and window gateway,
 * and the QML singleton reaches it through the state container.
 */
#include "app/desktop/compact_controller.h"

#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/platform/window_gateway.h"

#include <QFuture>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcCompact, "tavrel.desktop")

namespace {

constexpr double kCompactMargin = 16;
constexpr double kCompactMinimumWidth = 300;
constexpr double kCompactMinimumHeight = 140;

}  // namespace

QSizeF compactSize(CompactKind kind) { return kind == CompactKind::quickPanel ? QSizeF(360, 460) : QSizeF(380, 160); }

QString compactRoute(CompactKind kind) {
  return kind == CompactKind::quickPanel ? QStringLiteral("/quick") : QStringLiteral("/mini");
}

WindowFrame compactFrame(CompactKind kind, const QRectF& area) {
  const QSizeF size = compactSize(kind);
  // On a work area from 0,0 sized 1920 by 1040, the mini player gets x = 1920 - 16 - 380 = 1524
  // and y = 16.
  return WindowFrame{area.right() - kCompactMargin - size.width(), area.top() + kCompactMargin, size.width(),
                     size.height()};
}

QRectF primaryWorkArea(WindowGateway& window) {
  const auto displays = window.displays();
  return displays.isEmpty() ? kFallbackWorkArea : workAreaOf(displays.first());
}

CompactController::CompactController(std::shared_ptr<WindowGateway> window, std::function<QRectF()> workArea,
                                     std::function<void(const QString&)> go, std::function<QString()> currentLocation,
                                     QObject* parent)
    : QObject(parent),
      _window(std::move(window)),
      _workArea(std::move(workArea)),
      _go(std::move(go)),
      _currentLocation(std::move(currentLocation)) {}

QFuture<void> CompactController::toggle(CompactKind kind) {
  if (_active == kind) return exit();
  if (!_active) {
    // Leaving the normal window: remember it. Switching forms keeps what the first one saved.
    _savedFrame = _window->frame();
    _savedLocation = _currentLocation();
    _wasHidden = !_window->isVisible();
    // Lowered before the compact frame is set, because the normal minimum could otherwise keep the
    // window larger than the form.
    _window->setMinimumSize(kCompactMinimumWidth, kCompactMinimumHeight);
  }
  // Set before the signal, so listeners that ask for the active form see the new one.
  _active = kind;
  emit activeChanged();
  _window->setFrame(compactFrame(kind, _workArea()));
  _window->setAlwaysOnTop(true);
  _window->showAndFocus();
  _go(compactRoute(kind));
  return QtFuture::makeReadyFuture();
}

QFuture<void> CompactController::exit() {
  if (!_active) return QtFuture::makeReadyFuture();
  // Cleared before the signal, so a listener that calls exit again returns at once instead of
  // restoring twice.
  _active.reset();
  emit activeChanged();
  _window->setAlwaysOnTop(false);
  _window->setMinimumSize(kMinimumWindowWidth, kMinimumWindowHeight);
  if (_savedFrame) _window->setFrame(*_savedFrame);
  if (_savedLocation) _go(*_savedLocation);
  if (_wasHidden) _window->hide();
  return QtFuture::makeReadyFuture();
}

QFuture<void> CompactController::expand() {
  // With the flag cleared, exit does not hide the window again. When no form is active exit
  // returns early, and the window is still shown and focused below.
  _wasHidden = false;
  exit();
  _window->showAndFocus();
  return QtFuture::makeReadyFuture();
}

Provider<std::shared_ptr<CompactController>> compactControllerProvider(
    "compactController", [](Ref<std::shared_ptr<CompactController>>& ref) {
      auto router = ref.watch(routerProvider);
      auto window = ref.watch(windowGatewayProvider);
      // The controller shares ownership of the gateway, so this raw pointer stays valid for as
      // long as the controller's lambda can use it.
      WindowGateway* w = window.get();
      Router* r = router.get();
      // The lambdas hold the router so it outlives the controller.
      return std::make_shared<CompactController>(
          window, [w] { return primaryWorkArea(*w); }, [router, r](const QString& location) { r->go(location); },
          [router, r] { return r->location(); });
    });

void CompactWindows::expand() {
  // The caller is QML, so an exception is logged here and does not travel into the engine.
  try {
    StateContainer::instance()->read(compactControllerProvider)->expand();
  } catch (...) {
    diag(lcCompact(), "expand failed", describeCurrentException());
  }
}
