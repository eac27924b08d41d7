/*
 * Turns a route entry into the url and the initial properties for building a page, taking the
 * placeholder page when the entry carries no QML file.
 */
#include "app/core/routing/screen_registry.h"

const QString ScreenRegistry::kPlaceholderUrl =
    QStringLiteral("qrc:/Tavrel/features/placeholder/PlaceholderScreen.qml");

QVariantMap ScreenRegistry::page(const QVariantMap& entry) {
  const QString qml = entry.value(QStringLiteral("qml")).toString();
  const QVariantMap params = entry.value(QStringLiteral("params")).toMap();
  // A missing "qml" key and an empty text both end up here, because an absent value reads as an
  // empty string.
  if (qml.isEmpty()) {
    return {{QStringLiteral("url"), kPlaceholderUrl},
            {QStringLiteral("properties"),
             QVariantMap{{QStringLiteral("screenName"), entry.value(QStringLiteral("screen"))},
                         {QStringLiteral("location"), entry.value(QStringLiteral("location"))},
                         {QStringLiteral("params"), params}}}};
  }
  // A built screen's root takes the parameters as properties.
  return {{QStringLiteral("url"), qml}, {QStringLiteral("properties"), params}};
}
