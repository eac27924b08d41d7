#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QVariantMap>

// Builds the page for a route entry: the screen's QML file from its route row, or the placeholder
// page (app/features/placeholder/PlaceholderScreen.qml) with the screen's name and parsed
// parameters while the row names no QML file yet.
class ScreenRegistry : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(Screens)
  QML_SINGLETON

 public:
  using QObject::QObject;

  static const QString kPlaceholderUrl;

  // For a route entry (as the router gives it): {"url": ..., "properties": {...}} to build the page.
  Q_INVOKABLE static QVariantMap page(const QVariantMap& entry);
};
