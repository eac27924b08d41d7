/*
 * Ties the window's full-screen state to whether one route is the router's location. After
 * start(), location changes run through follow() to set(), which records the state only when the
 * window call succeeds. end() gives the window back and stops the following.
 */
#include "app/platform/full_screen_route.h"

#include "app/core/routing/router.h"
#include "app/core/util/diag.h"
#include "app/platform/window_gateway.h"

FullScreenRoute::FullScreenRoute(StateContainer* container, QString path, Category category, QObject* parent)
    : QObject(parent), _container(container), _path(std::move(path)), _category(category) {
  _router = _container->read(routerProvider);
  if (_router) connect(_router.get(), &Router::locationChanged, this, &FullScreenRoute::follow);
}

FullScreenRoute::~FullScreenRoute() { end(); }

void FullScreenRoute::start() {
  _started = true;
  set(true);
}

void FullScreenRoute::end() {
  if (!_started) return;
  // Cleared first, so the destructor's call after an explicit end() does nothing.
  _started = false;
  // Another screen of this route on top keeps the window as it is.
  if (_on && _window && !routeOnTop()) {
    try {
      _window->setFullScreen(false);
    } catch (const std::exception& e) {
      diag(_category(), "leaving full screen failed", QString::fromUtf8(e.what()));
    }
  }
  _on = false;
}

bool FullScreenRoute::routeOnTop() const { return _router && _router->path() == _path; }

void FullScreenRoute::follow() {
  if (!_started || !_router) return;
  set(routeOnTop());
}

void FullScreenRoute::set(bool on) {
  if (on == _on) return;
  try {
    if (!_window) _window = _container->read(windowGatewayProvider);
    if (!_window) return;
    _window->setFullScreen(on);
  } catch (const std::exception& e) {
    // No window control (not the desktop, or a preview): the screen stays windowed.
    qCDebug(_category) << "window stays as it is:" << e.what();
    return;
  }
  // Reached only when the window call returned. After an exception or a null gateway _on keeps its
  // old value, so the next location change can try again.
  _on = on;
  emit changed();
}
