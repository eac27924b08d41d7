#include "app/core/routing/in_app_link.h"

#include "app/core/routing/route_table.h"

#include <QUrl>

#include <algorithm>

namespace {
bool hasControlCharacter(const QString& text) {
  return std::any_of(text.begin(), text.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
}
}  // namespace

bool isInAppLink(const QString& location) {
  if (!location.startsWith(u'/')) return false;
  // "%2e%2E", "%2F", "%5C" and the like are decoded, repeatedly so that double encoding does not
  // hide them, before looking for a parent step, an empty segment or a backslash.
  QString decoded = location;
  for (int i = 0; i < 4; ++i) {
    const QString next = QUrl::fromPercentEncoding(decoded.toUtf8());
    if (next == decoded) break;
    decoded = next;
  }
  for (const QString& text : {location, decoded}) {
    if (text.contains(QStringLiteral("..")) || text.contains(QStringLiteral("//")) || text.contains(u'\\') ||
        hasControlCharacter(text)) {
      return false;
    }
  }
  return RouteTable::resolve(location).has_value();
}
