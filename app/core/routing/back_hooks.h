#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <functional>
#include <vector>

// Screens that take a back press before the router pops them: a screen with pages of its own
// (a finder and its results) closes those first. A screen adds its handler while it is on a stack
// and takes it away when it goes; a back press (the header's back button, Esc, the Back key, the
// mouse's back button) is offered to the topmost shown screen that has one: the most recently
// added whose item is visible. The handler answers true when it took the press.
//
//   ScreenBase { backHandler: () => inner.depth > 1 ? (inner.pop(), true) : false }
class BackHooks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON

 public:
  static BackHooks* instance();
  static BackHooks* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void add(QQuickItem* screen, const QJSValue& handler);
  void add(QQuickItem* screen, std::function<bool()> handler);
  Q_INVOKABLE void remove(QQuickItem* screen);
  // Offers a back press to the topmost shown screen with a handler; true when it took it.
  Q_INVOKABLE bool offer();

 private:
  // Not default-constructible, so that QML takes the one instance from create() (an inherited
  // QObject constructor would be public and let QML build a second one).
  explicit BackHooks(QObject* parent) : QObject(parent) {}
  struct Hook {
    QPointer<QQuickItem> screen;
    std::function<bool()> handler;
  };
  std::vector<Hook> _hooks;  // in the order they were added
};
