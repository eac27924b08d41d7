#include "host_api/value.h"

#include <QStringList>

namespace tavrel::host_api {

namespace {
// Reads that return a reference need something to refer to on a mismatch, and these outlive the
// call.
const Value::List kEmptyList;
const Value::Map kEmptyMap;
const Value kNull;
}  // namespace

bool Value::toBool(bool fallback) const {
  const auto* b = std::get_if<bool>(&_v);
  return b ? *b : fallback;
}

std::int64_t Value::toInt(std::int64_t fallback) const {
  const auto* i = std::get_if<std::int64_t>(&_v);
  return i ? *i : fallback;
}

double Value::toDouble(double fallback) const {
  if (const auto* d = std::get_if<double>(&_v)) return *d;
  if (const auto* i = std::get_if<std::int64_t>(&_v)) return static_cast<double>(*i);
  return fallback;
}

QString Value::toString(const QString& fallback) const {
  const auto* s = std::get_if<QString>(&_v);
  return s ? *s : fallback;
}

const Value::List& Value::toList() const {
  const auto* l = std::get_if<List>(&_v);
  return l ? *l : kEmptyList;
}

const Value::Map& Value::toMap() const {
  const auto* m = std::get_if<Map>(&_v);
  return m ? *m : kEmptyMap;
}

// A linear search in which the first of two equal keys wins. Since a miss gives a null Value,
// lookups chain: with "a" absent, looking up "b" in the result is null again.
const Value& Value::operator[](QStringView key) const {
  for (const auto& [k, v] : toMap()) {
    if (k == key) return v;
  }
  return kNull;
}

QString describe(const Value& value) {
  switch (value.kind()) {
    case Value::Kind::Null: return QStringLiteral("null");
    case Value::Kind::Bool: return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    case Value::Kind::Int: return QString::number(value.toInt());
    // Seventeen significant digits tell any two doubles apart, so 0.1 prints as
    // 0.10000000000000001.
    case Value::Kind::Double: return QString::number(value.toDouble(), 'g', 17);
    case Value::Kind::String: return u'"' + value.toString() + u'"';
    case Value::Kind::List: {
      QStringList parts;
      for (const auto& v : value.toList()) parts << describe(v);
      return u'[' + parts.join(u", ") + u']';
    }
    case Value::Kind::Map: {
      QStringList parts;
      // The two-argument arg() fills both places in one pass, so a "%2" inside a key stays as it
      // is.
      for (const auto& [k, v] : value.toMap()) parts << QStringLiteral("\"%1\": %2").arg(k, describe(v));
      return u'{' + parts.join(u", ") + u'}';
    }
  }
  return {};
}

}  // namespace tavrel::host_api
