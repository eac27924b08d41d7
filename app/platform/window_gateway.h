#pragma once

#include "app/core/state/state_container.h"
#include "app/platform/window_frame.h"

#include <QList>
#include <QObject>
#include <QSizeF>
#include <QString>

#include <memory>

// The one way the program controls its main window (desktop boot, desktop commands, compact
// windows, adhan card, full-screen screens). Window control answers at once, so the operations
// are plain calls; a failure of window control throws std::runtime_error.
//
// Signals: closeRequested() when the user asks to close the window while closing only hides it
// (closeHides), moved() and resized() after the window moved or changed size.
class WindowGateway : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

  // Shows the window (restored when minimised), then gives it the focus.
  virtual void showAndFocus() = 0;
  // Hides the window; the tray keeps the program running.
  virtual void hide() = 0;
  virtual bool isVisible() = 0;
  // The window's bounds, as (left, top, right - left, bottom - top).
  virtual WindowFrame frame() = 0;
  virtual void setFrame(const WindowFrame& frame) = 0;
  virtual void setMinimumSize(double width, double height) = 0;
  virtual void setAlwaysOnTop(bool on) = 0;
  virtual void setFullScreen(bool on) = 0;
  // Whether close requests are held back for the program, that is whether closing only hides.
  virtual bool closeHides() = 0;
  // Stops holding back close requests, closes the window and ends the process.
  virtual void quit() = 0;

  // What the desktop boot needs beside the above.
  // Takes the window out of full screen, maximised and minimised, then sets the minimum size and
  // the title.
  virtual void prepare(const QSizeF& minimumSize, const QString& title) = 0;
  virtual void setCloseHides(bool on) = 0;
  virtual bool isFullScreen() = 0;
  virtual bool isAlwaysOnTop() = 0;
  // Shows the window minimised (a desktop without a tray never hides it).
  virtual void showMinimized() = 0;
  // Display enumeration: every display, in the order the system reports them.
  virtual QList<DisplayInfo> displays() = 0;

 signals:
  void closeRequested();
  void moved();
  void resized();
};

// The gateway over the host's window-control and display services (the plug-in slots
// "window_manager" and "screen"); without them every call throws. No inputs, never rebuilt.
extern Provider<std::shared_ptr<WindowGateway>> windowGatewayProvider;
