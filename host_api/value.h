#pragma once

#include <QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

namespace tavrel::host_api {

// One value that crosses a channel between host and application: null, bool, int, double, string,
// list or map (string keys, insertion order kept). Values are always copied across.
class Value {
 public:
  using List = std::vector<Value>;
  using Map = std::vector<std::pair<QString, Value>>;
  enum class Kind { Null, Bool, Int, Double, String, List, Map };

  Value() = default;
  Value(std::nullptr_t) {}
  Value(bool b) : _v(b) {}
  Value(int i) : _v(static_cast<std::int64_t>(i)) {}
  Value(std::int64_t i) : _v(i) {}
  Value(double d) : _v(d) {}
  Value(const char* s) : _v(QString::fromUtf8(s)) {}
  Value(QString s) : _v(std::move(s)) {}
  Value(List l) : _v(std::move(l)) {}
  Value(Map m) : _v(std::move(m)) {}

  Kind kind() const { return static_cast<Kind>(_v.index()); }
  bool isNull() const { return kind() == Kind::Null; }
  bool isBool() const { return kind() == Kind::Bool; }
  bool isInt() const { return kind() == Kind::Int; }
  bool isDouble() const { return kind() == Kind::Double; }
  bool isString() const { return kind() == Kind::String; }
  bool isList() const { return kind() == Kind::List; }
  bool isMap() const { return kind() == Kind::Map; }

  // Typed reads; a value of another kind gives the fallback.
  bool toBool(bool fallback = false) const;
  std::int64_t toInt(std::int64_t fallback = 0) const;
  double toDouble(double fallback = 0) const;
  QString toString(const QString& fallback = {}) const;
  const List& toList() const;
  const Map& toMap() const;
  // The value under a key of a map; null when absent or when this is not a map.
  const Value& operator[](QStringView key) const;

  friend bool operator==(const Value& a, const Value& b) { return a._v == b._v; }
  friend bool operator!=(const Value& a, const Value& b) { return !(a == b); }

 private:
  std::variant<std::monostate, bool, std::int64_t, double, QString, List, Map> _v;
};

// Readable text form for diagnostics and test failures.
QString describe(const Value& value);

}  // namespace tavrel::host_api
