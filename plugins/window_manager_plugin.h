#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QVariantList>

class QWindow;

namespace tavrel::plugins {

// Window control over the host's one window (slot "window_manager"). The application reaches it
// through its window gateway by the invokable methods' names. Events go out as windowEvent with
// "close" (a close request held back while preventClose is on), "moved" and "resized".
class WindowManagerPlugin : public QObject {
  Q_OBJECT
 public:
  WindowManagerPlugin(QWindow* window, QObject* parent);
  ~WindowManagerPlugin() override;

  Q_INVOKABLE void show();
  Q_INVOKABLE void focus();
  Q_INVOKABLE void hide();
  Q_INVOKABLE void minimize();
  Q_INVOKABLE bool isVisible() const;
  // Geometry of the window's content area in logical pixels; read and set alike.
  Q_INVOKABLE QRectF bounds() const;
  Q_INVOKABLE void setBounds(const QRectF& bounds);
  Q_INVOKABLE void setMinimumSize(const QSizeF& size);
  Q_INVOKABLE void setAlwaysOnTop(bool on);
  Q_INVOKABLE bool isAlwaysOnTop() const;
  Q_INVOKABLE void setFullScreen(bool on);
  Q_INVOKABLE bool isFullScreen() const;
  Q_INVOKABLE void setPreventClose(bool on);
  Q_INVOKABLE bool isPreventClose() const { return _preventClose; }
  // Leaves full screen, maximised and minimised, then sets the minimum size and the title.
  Q_INVOKABLE void prepare(const QSizeF& minimumSize, const QString& title);
  // Turns prevent-close off, closes the window and ends the event loop.
  Q_INVOKABLE void destroy();

 signals:
  void windowEvent(const QString& name);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QPointer<QWindow> _window;
  bool _preventClose = false;
};

// Display enumeration (slot "screen"): every screen, the primary first, as maps with "width",
// "height" (full size) and "visibleX", "visibleY", "visibleWidth", "visibleHeight" (the
// available area without panels), all in logical pixels.
class ScreenPlugin : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  Q_INVOKABLE QVariantList displays() const;
};

}  // namespace tavrel::plugins
