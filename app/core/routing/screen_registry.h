#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// Which QML file shows each screen of the route table. Screens not built yet show the placeholder
// page with their name and parsed parameters; the list of built screens is in screen_registry.cpp.
class ScreenRegistry : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Screens)
  QML_SINGLETON

 public:
  using QObject::QObject;

  static QString urlFor(const QString& screen);
  static bool isPlaceholder(const QString& screen);

  // For a route entry (as the router gives it): {"url": ..., "properties": {...}} to build the page.
  Q_INVOKABLE static QVariantMap page(const QVariantMap& entry);
};
