#include "app/core/routing/screen_registry.h"

#include <QHash>

namespace {
// Screens that exist, by type name. Every other screen of the route table is still the placeholder
// page (app/features/placeholder/PlaceholderScreen.qml) until its feature is built.
const QHash<QString, QString>& builtScreens() {
  static const QHash<QString, QString> screens = {
      {QStringLiteral("HomeShell"), QStringLiteral("qrc:/Tavrel/core/routing/HomeShell.qml")},
  };
  return screens;
}

const QString kPlaceholder = QStringLiteral("qrc:/Tavrel/features/placeholder/PlaceholderScreen.qml");
}  // namespace

QString ScreenRegistry::urlFor(const QString& screen) { return builtScreens().value(screen, kPlaceholder); }

bool ScreenRegistry::isPlaceholder(const QString& screen) { return !builtScreens().contains(screen); }

QVariantMap ScreenRegistry::page(const QVariantMap& entry) {
  const QString screen = entry.value(QStringLiteral("screen")).toString();
  const QVariantMap params = entry.value(QStringLiteral("params")).toMap();
  QVariantMap properties;
  if (isPlaceholder(screen)) {
    properties = {{QStringLiteral("screenName"), screen},
                  {QStringLiteral("location"), entry.value(QStringLiteral("location"))},
                  {QStringLiteral("params"), params}};
  } else {
    properties = params;
  }
  return {{QStringLiteral("url"), urlFor(screen)}, {QStringLiteral("properties"), properties}};
}
