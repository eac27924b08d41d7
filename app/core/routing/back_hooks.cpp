/*
 * Keeps back handlers in the order they were added and asks the newest visible screen's one,
 * clearing out entries whose screen was destroyed without a remove.
 */
#include "app/core/routing/back_hooks.h"

#include <QCoreApplication>

#include <algorithm>

BackHooks* BackHooks::instance() {
  static QPointer<BackHooks> one;
  // The application object owns the instance; the guarded pointer turns null when it is deleted,
  // so a later call makes a new one.
  if (!one) one = new BackHooks(QCoreApplication::instance());
  return one;
}

BackHooks* BackHooks::create(QQmlEngine*, QJSEngine*) {
  auto* one = instance();
  // Otherwise the QML engine would own the singleton and delete it along with itself.
  QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
  return one;
}

void BackHooks::add(QQuickItem* screen, const QJSValue& handler) {
  if (!handler.isCallable()) return;
  add(screen, [handler]() mutable {
    const QJSValue answer = handler.call();
    // A handler that throws or returns something other than a boolean counts as not having taken
    // the press.
    return answer.isBool() && answer.toBool();
  });
}

void BackHooks::add(QQuickItem* screen, std::function<bool()> handler) {
  if (!screen || !handler) return;
  // A screen has one handler at most; adding again moves it to the end, where it is asked first.
  remove(screen);
  _hooks.push_back({screen, std::move(handler)});
}

void BackHooks::remove(QQuickItem* screen) {
  std::erase_if(_hooks, [screen](const Hook& h) { return !h.screen || h.screen == screen; });
}

bool BackHooks::offer() {
  std::erase_if(_hooks, [](const Hook& h) { return !h.screen; });
  for (auto it = _hooks.rbegin(); it != _hooks.rend(); ++it) {
    if (!it->screen->isVisible()) continue;
    // A copy: the handler may add or remove hooks (a page that closes).
    const std::function<bool()> handler = it->handler;
    // Only this handler is asked: when it declines, the press goes back to the caller, not to the
    // screens beneath.
    return handler();
  }
  return false;
}
