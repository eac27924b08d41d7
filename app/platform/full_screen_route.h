#pragma once

#include "app/core/state/state_container.h"

#include <QLoggingCategory>
#include <QObject>
#include <QString>

#include <memory>

class Router;
class WindowGateway;

// Full screen for a screen that fills the window (the presentation, the masjid display): on while
// the screen's route is the router's location, given back when another route comes on top and
// when the screen ends. The window gateway is read at the first request and kept; window control
// that throws leaves the window as it is (logged on `category`). Full screen is asked for, never
// awaited or checked.
class FullScreenRoute : public QObject {
  Q_OBJECT
 public:
  using Category = const QLoggingCategory& (*)();
  FullScreenRoute(StateContainer* container, QString path, Category category, QObject* parent = nullptr);
  // Gives the window back, unless another screen of the same route is the location now.
  ~FullScreenRoute() override;

  // The screen opened: full screen now and from here on while the route is the location.
  void start();
  // The screen is ending before its destruction (the window is given back once).
  void end();
  bool isOn() const { return _on; }

 signals:
  void changed();

 private:
  void follow();
  void set(bool on);
  bool routeOnTop() const;

  StateContainer* _container;
  QString _path;
  Category _category;
  std::shared_ptr<Router> _router;
  std::shared_ptr<WindowGateway> _window;
  bool _started = false;
  bool _on = false;
};
