#pragma once

#include "app/platform/window_gateway.h"

#include <QPointer>

// WindowGateway over the host's window-control service (slot "window_manager") and display
// enumeration (slot "screen"), called by method name. It keeps no state of its own; a missing
// service or a failed call throws std::runtime_error.
class WindowManagerGateway final : public WindowGateway {
  Q_OBJECT
 public:
  WindowManagerGateway(QObject* windowManager, QObject* screen, QObject* parent = nullptr);

  void showAndFocus() override;
  void hide() override;
  bool isVisible() override;
  WindowFrame frame() override;
  void setFrame(const WindowFrame& frame) override;
  void setMinimumSize(double width, double height) override;
  void setAlwaysOnTop(bool on) override;
  void setFullScreen(bool on) override;
  bool closeHides() override;
  void quit() override;
  void prepare(const QSizeF& minimumSize, const QString& title) override;
  void setCloseHides(bool on) override;
  bool isFullScreen() override;
  bool isAlwaysOnTop() override;
  void showMinimized() override;
  QList<DisplayInfo> displays() override;

 private slots:
  void onWindowEvent(const QString& name);

 private:
  QObject* windowManager(const char* method) const;
  QPointer<QObject> _windowManager;
  QPointer<QObject> _screen;
};

// Displays from the maps of the "screen" service ("width", "height", "visibleX", ...); a display
// without a width or height is skipped, missing visible values stay absent.
QList<DisplayInfo> displaysFromMaps(const QVariantList& maps);
