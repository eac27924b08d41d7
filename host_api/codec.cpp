/*
 * Turns values, method calls and replies into bytes and back. A value is a tag byte followed by
 * its content, and lists and maps nest further values; writeValue and Reader::value walk the same
 * layout, so a change to one needs the same change in the other. A call is a method name followed
 * by one value, while a reply starts with an envelope tag or is empty when the method is not
 * implemented. Reading moves forward only, and a decoder accepts its input just when the bytes are
 * used up exactly.
 */
#include "host_api/codec.h"

#include <cstring>

namespace tavrel::host_api::codec {

namespace {

// The numbers are the byte format itself: a tag added anywhere but at the end would change the
// meaning of those after it.
enum Tag : char { kNull = 0, kTrue, kFalse, kInt, kDouble, kString, kList, kMap };
// Bounds the recursion of Reader::value, so that deeply nested input cannot use up the stack.
// Depths 0 to 64 are read; writing has no such limit.
constexpr int kMaxDepth = 64;

void writeSize(QByteArray& out, quint64 n) {
  // Seven bits go out at a time, lowest first, and the high bit says that more follow: 300 becomes
  // 0xAC 0x02. The loop tests at its end so that 0 still writes one byte.
  do {
    char byte = static_cast<char>(n & 0x7f);
    n >>= 7;
    if (n) byte = static_cast<char>(byte | 0x80);
    out.append(byte);
  } while (n);
}

template <typename T>
void writeRaw(QByteArray& out, T v) {
  char buf[sizeof(T)];
  std::memcpy(buf, &v, sizeof(T));
  out.append(buf, sizeof(T));  // little endian on every target we build for
}

void writeString(QByteArray& out, const QString& s) {
  const QByteArray utf8 = s.toUtf8();
  // The size counts UTF-8 bytes, not characters, so the text is converted first.
  writeSize(out, static_cast<quint64>(utf8.size()));
  out.append(utf8);
}

void writeValue(QByteArray& out, const Value& v) {
  switch (v.kind()) {
    case Value::Kind::Null: out.append(kNull); break;
    // The tag alone carries the value; no content follows.
    case Value::Kind::Bool: out.append(v.toBool() ? kTrue : kFalse); break;
    case Value::Kind::Int:
      out.append(kInt);
      writeRaw<qint64>(out, v.toInt());
      break;
    case Value::Kind::Double:
      out.append(kDouble);
      writeRaw<double>(out, v.toDouble());
      break;
    case Value::Kind::String:
      out.append(kString);
      writeString(out, v.toString());
      break;
    case Value::Kind::List:
      out.append(kList);
      writeSize(out, v.toList().size());
      for (const auto& e : v.toList()) writeValue(out, e);
      break;
    case Value::Kind::Map:
      out.append(kMap);
      // The count is of pairs. Keys are written as bare strings without a tag, so the reader must
      // take them with string() and not value().
      writeSize(out, v.toMap().size());
      for (const auto& [k, e] : v.toMap()) {
        writeString(out, k);
        writeValue(out, e);
      }
      break;
  }
}

// Reads forward through a buffer it does not own, which must outlive it. After a failed read the
// position may lie inside an item, so the reader is of no further use.
class Reader {
 public:
  explicit Reader(const QByteArray& b) : _b(b) {}
  bool atEnd() const { return _pos == _b.size(); }

  std::optional<quint64> size() {
    quint64 n = 0;
    // Undoes writeSize: 0xAC 0x02 gives 44 + (2 << 7) = 300. Ten bytes are the most it reads; if
    // the tenth still announces another, the size is malformed.
    for (int shift = 0; shift < 64; shift += 7) {
      if (_pos >= _b.size()) return std::nullopt;
      const auto byte = static_cast<quint8>(_b[_pos++]);
      n |= static_cast<quint64>(byte & 0x7f) << shift;
      if (!(byte & 0x80)) return n;
    }
    return std::nullopt;
  }

  template <typename T>
  std::optional<T> raw() {
    if (_b.size() - _pos < static_cast<qsizetype>(sizeof(T))) return std::nullopt;
    T v;
    // Copied rather than read in place, because the position need not be aligned for T.
    std::memcpy(&v, _b.constData() + _pos, sizeof(T));
    _pos += sizeof(T);
    return v;
  }

  std::optional<QString> string() {
    const auto n = size();
    // Compared as unsigned before the cast below, which could turn a huge size into a negative
    // one.
    if (!n || *n > static_cast<quint64>(_b.size() - _pos)) return std::nullopt;
    const auto bytes = QByteArrayView(_b.constData() + _pos, static_cast<qsizetype>(*n));
    _pos += static_cast<qsizetype>(*n);
    // Invalid UTF-8 does not fail the read; Qt puts replacement characters in its place.
    return QString::fromUtf8(bytes);
  }

  std::optional<Value> value(int depth = 0) {
    if (depth > kMaxDepth || _pos >= _b.size()) return std::nullopt;
    switch (_b[_pos++]) {
      case kNull: return Value();
      case kTrue: return Value(true);
      case kFalse: return Value(false);
      case kInt: {
        const auto i = raw<qint64>();
        if (!i) return std::nullopt;
        return Value(static_cast<std::int64_t>(*i));
      }
      case kDouble: {
        const auto d = raw<double>();
        if (!d) return std::nullopt;
        return Value(*d);
      }
      case kString: {
        auto s = string();
        if (!s) return std::nullopt;
        return Value(std::move(*s));
      }
      case kList: {
        const auto n = size();
        // Every element takes at least one byte: a count beyond the rest is malformed.
        if (!n || *n > static_cast<quint64>(_b.size() - _pos)) return std::nullopt;
        Value::List list;
        // The check above keeps this reservation within the number of bytes left.
        list.reserve(*n);
        for (quint64 i = 0; i < *n; ++i) {
          auto e = value(depth + 1);
          if (!e) return std::nullopt;
          list.push_back(std::move(*e));
        }
        return Value(std::move(list));
      }
      case kMap: {
        const auto n = size();
        // An entry takes at least two bytes, a key size and a value tag, so a count beyond the
        // rest cannot be met. A smaller count that is still too large fails in the loop.
        if (!n || *n > static_cast<quint64>(_b.size() - _pos)) return std::nullopt;
        Value::Map map;
        map.reserve(*n);
        for (quint64 i = 0; i < *n; ++i) {
          auto k = string();
          if (!k) return std::nullopt;
          auto e = value(depth + 1);
          if (!e) return std::nullopt;
          // Entries keep the order of the bytes, and a repeated key is not looked for here.
          map.emplace_back(std::move(*k), std::move(*e));
        }
        return Value(std::move(map));
      }
      default: return std::nullopt;
    }
  }

 private:
  const QByteArray& _b;
  qsizetype _pos = 0;
};

// Shares its numbers with Tag; only the position as first byte of a reply tells them apart.
enum EnvelopeTag : char { kSuccess = 0, kError = 1 };

}  // namespace

QByteArray encode(const Value& value) {
  QByteArray out;
  writeValue(out, value);
  return out;
}

std::optional<Value> decode(const QByteArray& bytes) {
  Reader r(bytes);
  auto v = r.value();
  // Bytes left over after a complete value make the whole input malformed.
  if (!v || !r.atEnd()) return std::nullopt;
  return v;
}

QByteArray encodeCall(const MethodCall& call) {
  QByteArray out;
  writeString(out, call.method);
  writeValue(out, call.argument);
  return out;
}

std::optional<MethodCall> decodeCall(const QByteArray& bytes) {
  Reader r(bytes);
  auto method = r.string();
  if (!method) return std::nullopt;
  auto arg = r.value();
  if (!arg || !r.atEnd()) return std::nullopt;
  return MethodCall{std::move(*method), std::move(*arg)};
}

QByteArray encodeSuccess(const Value& value) {
  QByteArray out;
  // Even a null result gives two bytes, this tag and kNull, and so differs from the empty reply.
  out.append(kSuccess);
  writeValue(out, value);
  return out;
}

QByteArray encodeError(const QString& code, const QString& message, const Value& details) {
  QByteArray out;
  out.append(kError);
  writeString(out, code);
  writeString(out, message);
  writeValue(out, details);
  return out;
}

Envelope decodeEnvelope(const QByteArray& bytes) {
  Envelope env;
  if (bytes.isEmpty()) return env;  // not implemented
  // Held in a named variable because the Reader keeps only a reference to it.
  const QByteArray rest = bytes.mid(1);
  Reader r(rest);
  if (bytes[0] == kSuccess) {
    if (auto v = r.value(); v && r.atEnd()) {
      env.kind = Envelope::Kind::Success;
      env.value = std::move(*v);
      return env;
    }
  } else if (bytes[0] == kError) {
    auto code = r.string();
    // Each part is read only if the one before it succeeded, so a single test of details covers
    // all three.
    auto message = code ? r.string() : std::nullopt;
    auto details = message ? r.value() : std::nullopt;
    if (details && r.atEnd()) {
      env.kind = Envelope::Kind::Error;
      env.errorCode = *code;
      env.errorMessage = *message;
      env.value = std::move(*details);
      return env;
    }
  }
  // An unknown tag, an unreadable body and leftover bytes all end here, so the caller gets an
  // error and not "not implemented".
  env.kind = Envelope::Kind::Error;
  env.errorCode = QStringLiteral("malformed");
  env.errorMessage = QStringLiteral("the reply could not be decoded");
  return env;
}

}  // namespace tavrel::host_api::codec
