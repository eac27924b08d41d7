#pragma once

#include <QString>
#include <QUrlQuery>
#include <QVariantMap>

#include <optional>
#include <span>
#include <vector>

// What a route's parameter parser reads: the ":name" segments of the path and the query.
class RouteArgs {
 public:
  RouteArgs(QVariantMap pathParams, QUrlQuery query) : _path(std::move(pathParams)), _query(std::move(query)) {}

  QString path(const char* name) const;            // a ":name" segment ("" when the pattern has none)
  QString query(const char* key) const;            // a query value, decoded ("" when absent)
  bool has(const char* key) const;                 // the query names the key (perhaps with an empty value)
  QVariant optional(const char* key) const;        // the query value, or null when absent
  QVariant optionalNumber(const char* key) const;  // the query value as a whole number, or null

 private:
  QVariantMap _path;
  QUrlQuery _query;
};

// Reads the parameters a screen is built with (with the table's defaults); nothing when the
// location cannot be shown (a surah that is not a number).
using RouteParams = std::optional<QVariantMap> (*)(const RouteArgs& args);

// One row of the route table: one screen and the location that reaches it.
struct RouteSpec {
  const char* pattern;  // full path pattern, e.g. "/dua/:catId/:itemIdx"
  const char* screen;   // the screen's type name, e.g. "DhikrReaderScreen"
  // The screen's QML file below app/, e.g. "features/dua/presentation/DhikrReaderScreen.qml"; a row
  // without one shows the placeholder page until the screen is built.
  const char* qml = nullptr;
  bool inShell = false;          // shown inside the home shell (else full window)
  const char* parent = nullptr;  // a sub-route: the parent's full pattern, whose screen lies below
  RouteParams params = nullptr;  // none: the screen takes no parameters
};

// One screen of a stack, with the parameters it is built with.
struct RouteEntry {
  QString location;  // path and query as given
  QString path;
  QString pattern;
  QString screen;
  QString qml;  // "qrc:/Tavrel/..." of the screen's QML file; empty while the screen is not built
  bool inShell = false;
  QVariantMap params;  // parsed parameters with the table's defaults

  QVariantMap toVariant() const;
};

// The route table: every screen is reached by a location (a path with optional query). Routes are
// tried in table order; the first whose whole pattern matches the whole path wins, so
// "/shalat/tracker" is the tracker and never a topic named "tracker". A ":name" segment binds a
// path parameter. The rows are in route_table.cpp; adding a screen is one row there and its QML file.
class RouteTable {
 public:
  static std::span<const RouteSpec> routes();

  // The screen stack a location implies (a sub-route stands above its parent); nothing when no
  // route matches or a parameter the route needs cannot be read.
  static std::optional<std::vector<RouteEntry>> resolve(const QString& location);

  // The decimal text of an integer with an optional sign; nothing otherwise.
  static std::optional<qint64> wholeNumber(const QString& text);

  // "qrc:/Tavrel/<file>" for a QML file below app/.
  static QString qmlUrl(const char* file);

  static constexpr const char* kStart = "/splash";
  static constexpr const char* kFallback = "/home";
};
