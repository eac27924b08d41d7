#pragma once

#include "app/core/routing/route_table.h"
#include "app/core/state/state_container.h"

#include <QObject>
#include <QQmlEngine>
#include <QVariantList>
#include <QVariantMap>

#include <memory>

// The router of the process: the stack of full-window screens (the home shell is one of them) and
// the home shell's own stack. `go` replaces the location and the stacks it implies, `push` puts a
// location on top of the current stack, `back` pops. Locations that no route matches go to "/home".
// QML StackViews follow the two stacks through their change signals.
class Router : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AppRouter)
  QML_SINGLETON
  Q_PROPERTY(QString location READ location NOTIFY locationChanged)
  Q_PROPERTY(QString path READ path NOTIFY locationChanged)
  Q_PROPERTY(QVariantList topStack READ topStackVariant NOTIFY topStackChanged)
  Q_PROPERTY(QVariantList shellStack READ shellStackVariant NOTIFY shellStackChanged)
  Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)
  // Where a screen's back button leads when there is nothing to pop: the tab that owns a shell
  // screen reached directly (from a notification, a command or a link), or "" (a tab's own root,
  // a screen outside the shell, or one that can pop).
  Q_PROPERTY(QString upLocation READ upLocation NOTIFY locationChanged)

 public:
  static constexpr const char* kShellScreen = "HomeShell";

  // Not default-constructible, so QML takes the process's router through create().
  explicit Router(const QString& start, QObject* parent = nullptr);
  static Router* create(QQmlEngine* qml, QJSEngine* js);

  QString location() const;
  QString path() const;
  bool canPop() const;
  QString upLocation() const;
  const std::vector<RouteEntry>& topStack() const { return _top; }
  const std::vector<RouteEntry>& shellStack() const { return _shell; }
  QVariantList topStackVariant() const;
  QVariantList shellStackVariant() const;

  Q_INVOKABLE void go(const QString& location);
  Q_INVOKABLE void push(const QString& location);
  // Pops the topmost screen; false when only the shell's first screen (or one full-window screen)
  // is left, which the caller then handles (the shell's two-step exit).
  Q_INVOKABLE bool back();
  // Puts the location in place of the topmost screen (of the shell's stack when the shell is on
  // top and the location belongs in it); with nothing to replace it is a push.
  Q_INVOKABLE void replace(const QString& location);

  // The two stacks `go(location)` would make, without going there: {"top": [...], "shell": [...]}
  // (entries as in topStack), so that a view can build the next screen ahead.
  Q_INVOKABLE QVariantMap stacksFor(const QString& location) const;
  // Asks the window's screen stack to build the screen of `location` ahead (prepareRequested):
  // a screen about to leave by itself (the splash) asks before it goes there.
  Q_INVOKABLE void prepare(const QString& location) { emit prepareRequested(location); }

 signals:
  void locationChanged(const QString& location);
  // How a stack changed: "push", "pop" or "replace" (the whole stack is new).
  void topStackChanged(const QString& how);
  void shellStackChanged(const QString& how);
  void prepareRequested(const QString& location);

 private:
  struct Stacks {
    std::vector<RouteEntry> top;
    std::vector<RouteEntry> shell;
  };
  // The stacks a new location makes (an unknown one: the fallback's).
  static Stacks resolveStacks(const QString& location);
  void announce(const QString& before, const QString& topHow, const QString& shellHow);
  bool shellOnTop() const;

  std::vector<RouteEntry> _top;
  std::vector<RouteEntry> _shell;
};

extern Provider<std::shared_ptr<Router>> routerProvider;
