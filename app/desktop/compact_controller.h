#pragma once

#include "app/core/state/state_container.h"
#include "app/platform/window_frame.h"

#include <QFuture>
#include <QObject>
#include <QQmlEngine>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class WindowGateway;

// The two compact forms of the main window: the quick panel and the mini player.
enum class CompactKind { quickPanel, miniPlayer };

// Window size and route of a compact form.
QSizeF compactSize(CompactKind kind);
QString compactRoute(CompactKind kind);
// Where a compact form sits in a work area: 16 pixels in from its right and top edges.
WindowFrame compactFrame(CompactKind kind, const QRectF& workArea);

// The work area of the primary display (the first one display enumeration reports); the fallback
// area when it reports none.
QRectF primaryWorkArea(WindowGateway& window);

// Turns the one main window into a compact form (small, above other windows, top-right corner,
// routed to a compact screen) and back. What the window was before the first compact form
// (frame, location, hidden) is kept while switching between the two forms and given back on
// leaving. Window control answers at once, so the returned futures are finished.
class CompactController : public QObject {
  Q_OBJECT
 public:
  CompactController(std::shared_ptr<WindowGateway> window, std::function<QRectF()> workArea,
                    std::function<void(const QString&)> go, std::function<QString()> currentLocation,
                    QObject* parent = nullptr);

  // The same kind again leaves it; otherwise opens `kind` (from the normal window or the other form).
  QFuture<void> toggle(CompactKind kind);
  // Back to the normal window: frame, location and (when it was hidden before) the hidden state.
  QFuture<void> exit();
  // Back to the normal window, which then stays shown and focused.
  QFuture<void> expand();

  std::optional<CompactKind> active() const { return _active; }
  const std::optional<WindowFrame>& savedFrame() const { return _savedFrame; }
  const std::optional<QString>& savedLocation() const { return _savedLocation; }
  bool wasHidden() const { return _wasHidden; }

 signals:
  void activeChanged();

 private:
  std::shared_ptr<WindowGateway> _window;
  std::function<QRectF()> _workArea;
  std::function<void(const QString&)> _go;
  std::function<QString()> _currentLocation;
  std::optional<CompactKind> _active;
  std::optional<WindowFrame> _savedFrame;
  std::optional<QString> _savedLocation;
  bool _wasHidden = false;
};

// The one controller, over routerProvider and windowGatewayProvider.
extern Provider<std::shared_ptr<CompactController>> compactControllerProvider;

// QML: the compact screens' expand button.
class CompactWindows : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void expand();
};
