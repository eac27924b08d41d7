#pragma once

#include <QString>
#include <QVariantMap>

#include <optional>
#include <vector>

// The route table: every screen is reached by a location (a path with optional query). Routes are
// tried in table order; the first whose whole pattern matches the whole path wins, so
// "/shalat/tracker" is the tracker and never a topic named "tracker". A ":name" segment binds a
// path parameter.
struct RouteSpec {
  QString pattern;  // full path pattern, e.g. "/dua/:catId/:itemIdx"
  QString screen;   // the screen's type name, e.g. "DhikrReaderScreen"
  bool inShell;     // shown inside the home shell
  QString parent;   // for sub-routes: the parent's full pattern, whose screen lies below
};

// One screen of a stack, with the parameters it is built with.
struct RouteEntry {
  QString location;  // path and query as given
  QString path;
  QString pattern;
  QString screen;
  bool inShell = false;
  QVariantMap params;  // parsed parameters with the table's defaults

  QVariantMap toVariant() const;
};

class RouteTable {
 public:
  static const std::vector<RouteSpec>& routes();

  // The screen stack a location implies (a sub-route stands above its parent); nothing when no
  // route matches or a parameter the route needs cannot be read.
  static std::optional<std::vector<RouteEntry>> resolve(const QString& location);

  // The decimal text of an integer with an optional sign; nothing otherwise.
  static std::optional<qint64> wholeNumber(const QString& text);

  static constexpr const char* kStart = "/splash";
  static constexpr const char* kFallback = "/home";
};
