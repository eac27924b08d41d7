/*
 * Lets the program steer the host's window, reports what happens to it, and lists the screens.
 * WindowManagerPlugin installs itself as an event filter, so closes, moves and resizes reach
 * eventFilter before the window handles them. The flag set by setPreventClose decides whether a
 * close goes through or is only reported. Without a window, the calls that act on it are skipped
 * and the queries return false or an empty rectangle. ScreenPlugin stands apart and reads Qt's
 * screen list afresh on each call.
 */
#include "plugins/window_manager_plugin.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWindow>

namespace tavrel::plugins {

WindowManagerPlugin::WindowManagerPlugin(QWindow* window, QObject* parent) : QObject(parent), _window(window) {
  if (_window) _window->installEventFilter(this);
}

WindowManagerPlugin::~WindowManagerPlugin() {
  if (_window) _window->removeEventFilter(this);
}

void WindowManagerPlugin::show() {
  if (!_window) return;
  // Clears only the minimized bit, so a maximized window comes back maximized.
  _window->setWindowStates(_window->windowStates() & ~Qt::WindowMinimized);
  _window->show();
  _window->raise();
}

void WindowManagerPlugin::focus() {
  if (_window) _window->requestActivate();
}

void WindowManagerPlugin::hide() {
  if (_window) _window->hide();
}

void WindowManagerPlugin::minimize() {
  if (_window) _window->showMinimized();
}

bool WindowManagerPlugin::isVisible() const { return _window && _window->isVisible(); }

QRectF WindowManagerPlugin::bounds() const { return _window ? QRectF(_window->geometry()) : QRectF(); }

void WindowManagerPlugin::setBounds(const QRectF& bounds) {
  if (_window) _window->setGeometry(bounds.toRect());
}

void WindowManagerPlugin::setMinimumSize(const QSizeF& size) {
  // Fractions are rounded to whole units: 400.4 by 300.6 becomes 400 by 301.
  if (_window) _window->setMinimumSize(size.toSize());
}

void WindowManagerPlugin::setAlwaysOnTop(bool on) {
  if (_window) _window->setFlag(Qt::WindowStaysOnTopHint, on);
}

bool WindowManagerPlugin::isAlwaysOnTop() const {
  return _window && _window->flags().testFlag(Qt::WindowStaysOnTopHint);
}

void WindowManagerPlugin::setFullScreen(bool on) {
  if (!_window) return;
  if (on) {
    _window->showFullScreen();
  } else if (isFullScreen()) {
    _window->setWindowStates(_window->windowStates() & ~Qt::WindowFullScreen);
  }
}

bool WindowManagerPlugin::isFullScreen() const {
  return _window && _window->windowStates().testFlag(Qt::WindowFullScreen);
}

void WindowManagerPlugin::setPreventClose(bool on) { _preventClose = on; }

void WindowManagerPlugin::prepare(const QSizeF& minimumSize, const QString& title) {
  if (!_window) return;
  _window->setWindowStates(Qt::WindowNoState);
  _window->setMinimumSize(minimumSize.toSize());
  _window->setTitle(title);
}

void WindowManagerPlugin::destroy() {
  // Must come before close(): with the flag still set, eventFilter would refuse the close and only
  // report it.
  _preventClose = false;
  if (_window) _window->close();
  QCoreApplication::quit();
}

bool WindowManagerPlugin::eventFilter(QObject* watched, QEvent* event) {
  if (watched == _window) {
    switch (event->type()) {
      case QEvent::Close:
        if (_preventClose) {
          // ignore() tells Qt the close is refused, and returning true keeps the event from the
          // window. The program can still go ahead by calling destroy.
          event->ignore();
          emit windowEvent(QStringLiteral("close"));
          return true;
        }
        break;
      case QEvent::Move: emit windowEvent(QStringLiteral("moved")); break;
      case QEvent::Resize: emit windowEvent(QStringLiteral("resized")); break;
      default: break;
    }
  }
  return QObject::eventFilter(watched, event);
}

QVariantList ScreenPlugin::displays() const {
  QVariantList list;
  for (QScreen* s : QGuiApplication::screens()) {
    const QRect full = s->geometry();
    // The area left over by panels, in desktop coordinates: a 1920 by 1080 screen at the origin
    // with a 40-unit panel on top gives visibleY 40 and visibleHeight 1040.
    const QRect visible = s->availableGeometry();
    list << QVariantMap{
        {QStringLiteral("width"), full.width()},           {QStringLiteral("height"), full.height()},
        {QStringLiteral("visibleX"), visible.x()},         {QStringLiteral("visibleY"), visible.y()},
        {QStringLiteral("visibleWidth"), visible.width()}, {QStringLiteral("visibleHeight"), visible.height()}};
  }
  return list;
}

}  // namespace tavrel::plugins
