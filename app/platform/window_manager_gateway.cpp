/*
 * Carries out window control by calling methods of two host objects by name, one for the window
 * and one for the displays. Each window call first fetches its object through windowManager(),
 * which throws when there is none, and then passes the result of invokeMethod to check(), which
 * throws when the call could not be made. Events run the other way: the window object's single
 * named event is turned into the gateway's own signals. The display list comes back as untyped
 * maps, which displaysFromMaps() converts.
 */
#include "app/platform/window_manager_gateway.h"

#include "app/platform/host_services.h"

#include <QVariantMap>

#include <stdexcept>

namespace {

[[noreturn]] void failed(const char* what) { throw std::runtime_error(std::string("window control failed: ") + what); }

// invokeMethod returns false when the object has no method of that name with matching arguments.
// Without this check a mismatch with the host would leave only a runtime warning, and the getters
// would return their initial values as if they were answers.
void check(bool invoked, const char* method) {
  if (!invoked) failed(method);
}

}  // namespace

WindowManagerGateway::WindowManagerGateway(QObject* windowManager, QObject* screen, QObject* parent)
    : WindowGateway(parent), _windowManager(windowManager), _screen(screen) {
  // Without a window object nothing is connected: the gateway can still be built, it emits no
  // events, and the first window command throws.
  if (_windowManager) {
    connect(_windowManager, SIGNAL(windowEvent(QString)), this, SLOT(onWindowEvent(QString)));
  }
}

// The method name serves only the error text. This runs while the arguments of invokeMethod are
// evaluated, so a missing object is reported before any call is tried.
QObject* WindowManagerGateway::windowManager(const char* method) const {
  if (!_windowManager) throw std::runtime_error(std::string("no window control for ") + method);
  return _windowManager;
}

// Names other than these three are ignored, so further events from the host do no harm here.
void WindowManagerGateway::onWindowEvent(const QString& name) {
  if (name == u"close") emit closeRequested();
  if (name == u"moved") emit moved();
  if (name == u"resized") emit resized();
}

void WindowManagerGateway::showAndFocus() {
  // The window is shown before it is focused, and when showing fails the exception leaves the
  // focus call out.
  check(QMetaObject::invokeMethod(windowManager("show"), "show"), "show");
  check(QMetaObject::invokeMethod(windowManager("focus"), "focus"), "focus");
}

void WindowManagerGateway::hide() { check(QMetaObject::invokeMethod(windowManager("hide"), "hide"), "hide"); }

void WindowManagerGateway::showMinimized() {
  check(QMetaObject::invokeMethod(windowManager("minimize"), "minimize"), "minimize");
}

bool WindowManagerGateway::isVisible() {
  bool visible = false;
  check(QMetaObject::invokeMethod(windowManager("isVisible"), "isVisible", Q_RETURN_ARG(bool, visible)), "isVisible");
  return visible;
}

WindowFrame WindowManagerGateway::frame() {
  QRectF r;
  check(QMetaObject::invokeMethod(windowManager("bounds"), "bounds", Q_RETURN_ARG(QRectF, r)), "bounds");
  // For QRectF, unlike the integer QRect, right() is left() plus the width, so the differences
  // give the true size with no correction by one.
  return {r.left(), r.top(), r.right() - r.left(), r.bottom() - r.top()};
}

void WindowManagerGateway::setFrame(const WindowFrame& frame) {
  // frame.rect() is the inverse of the conversion in frame(), so bounds that were read can be set
  // again unchanged in meaning.
  check(QMetaObject::invokeMethod(windowManager("setBounds"), "setBounds", Q_ARG(QRectF, frame.rect())), "setBounds");
}

void WindowManagerGateway::setMinimumSize(double width, double height) {
  check(QMetaObject::invokeMethod(windowManager("setMinimumSize"), "setMinimumSize",
                                  Q_ARG(QSizeF, QSizeF(width, height))),
        "setMinimumSize");
}

void WindowManagerGateway::setAlwaysOnTop(bool on) {
  check(QMetaObject::invokeMethod(windowManager("setAlwaysOnTop"), "setAlwaysOnTop", Q_ARG(bool, on)),
        "setAlwaysOnTop");
}

void WindowManagerGateway::setFullScreen(bool on) {
  check(QMetaObject::invokeMethod(windowManager("setFullScreen"), "setFullScreen", Q_ARG(bool, on)), "setFullScreen");
}

bool WindowManagerGateway::closeHides() {
  bool on = false;
  // Closing only hides exactly when the host holds back close requests, so this flag and
  // setCloseHides() map one to one onto its prevent-close setting.
  check(QMetaObject::invokeMethod(windowManager("isPreventClose"), "isPreventClose", Q_RETURN_ARG(bool, on)),
        "isPreventClose");
  return on;
}

// Calls "destroy" and not a close method, so no close request comes back through onWindowEvent()
// from here by name.
void WindowManagerGateway::quit() { check(QMetaObject::invokeMethod(windowManager("destroy"), "destroy"), "destroy"); }

void WindowManagerGateway::prepare(const QSizeF& minimumSize, const QString& title) {
  check(
      QMetaObject::invokeMethod(windowManager("prepare"), "prepare", Q_ARG(QSizeF, minimumSize), Q_ARG(QString, title)),
      "prepare");
}

void WindowManagerGateway::setCloseHides(bool on) {
  check(QMetaObject::invokeMethod(windowManager("setPreventClose"), "setPreventClose", Q_ARG(bool, on)),
        "setPreventClose");
}

bool WindowManagerGateway::isFullScreen() {
  bool on = false;
  check(QMetaObject::invokeMethod(windowManager("isFullScreen"), "isFullScreen", Q_RETURN_ARG(bool, on)),
        "isFullScreen");
  return on;
}

bool WindowManagerGateway::isAlwaysOnTop() {
  bool on = false;
  check(QMetaObject::invokeMethod(windowManager("isAlwaysOnTop"), "isAlwaysOnTop", Q_RETURN_ARG(bool, on)),
        "isAlwaysOnTop");
  return on;
}

QList<DisplayInfo> WindowManagerGateway::displays() {
  // The display object is separate from the window object: either can be absent while calls on the
  // other still work.
  if (!_screen) throw std::runtime_error("no display enumeration");
  QVariantList maps;
  if (!QMetaObject::invokeMethod(_screen, "displays", Q_RETURN_ARG(QVariantList, maps))) {
    throw std::runtime_error("display enumeration failed");
  }
  return displaysFromMaps(maps);
}

QList<DisplayInfo> displaysFromMaps(const QVariantList& maps) {
  QList<DisplayInfo> list;
  for (const QVariant& v : maps) {
    const QVariantMap m = v.toMap();
    // Gives none for a missing key and for a value that does not convert to a number, so a real 0
    // stays distinct from "not reported". Numeric strings convert as well.
    const auto number = [&m](const char* key) -> std::optional<double> {
      const QVariant value = m.value(QString::fromLatin1(key));
      bool ok = false;
      const double d = value.toDouble(&ok);
      if (!value.isValid() || !ok) return std::nullopt;
      return d;
    };
    const auto w = number("width");
    const auto h = number("height");
    // A display without a usable width and height is left out, so the result can be shorter than
    // the input, or empty.
    if (!w || !h) continue;
    DisplayInfo d{QSizeF(*w, *h), std::nullopt, std::nullopt};
    const auto vx = number("visibleX"), vy = number("visibleY");
    const auto vw = number("visibleWidth"), vh = number("visibleHeight");
    // A pair counts only when both halves are there: visibleX without visibleY leaves the position
    // unset, and workAreaOf() then uses 0, 0. The size is decided separately in the same way.
    if (vx && vy) d.visiblePosition = QPointF(*vx, *vy);
    if (vw && vh) d.visibleSize = QSizeF(*vw, *vh);
    list << d;
  }
  return list;
}

Provider<std::shared_ptr<WindowGateway>> windowGatewayProvider(
    "windowGateway", [](Ref<std::shared_ptr<WindowGateway>>&) {
      // Both host objects are looked up once, when the gateway is built. Either may be missing at
      // that point, and the error comes with the first call that needs it.
      return std::shared_ptr<WindowGateway>(
          std::make_shared<WindowManagerGateway>(hostService("window_manager"), hostService("screen")));
    });
