/*
 * Turns JSON text into an ordered_json in one forward pass, without backtracking over the
 * structure. All methods share the cursor _p, which moves towards _end; value looks at the next
 * character and hands over to the method for that kind, and object and array call value again one
 * level deeper. A method that succeeds leaves _p just past what it read. A false result travels
 * straight up through every caller, and parseJsonStrict then drops whatever was built so far.
 */
#include "app/core/util/json_strict_parse.h"

#include <locale.h>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using Json = nlohmann::ordered_json;

// A recursive-descent parser of RFC 8259 JSON over UTF-8 bytes. Recursion is bounded by the depth
// limit. Numbers follow the library's own typing: a whole number is unsigned when not negative,
// signed when negative, and a double when it has a fraction or an exponent or does not fit 64 bits.
class StrictParser {
 public:
  // Only pointers into the text are kept, so the bytes must outlive the parser.
  StrictParser(std::string_view text, int depthLimit)
      : _p(text.data()), _end(text.data() + text.size()), _depthLimit(depthLimit) {}

  // One value must use up the whole text apart from trailing white space: "1 2" stops at the 2 and
  // is refused.
  bool document(Json& out) {
    if (!value(out, 0)) return false;
    skipSpace();
    return _p == _end;
  }

 private:
  // Objects past this many members get a name index; a linear search is cheaper below it.
  static constexpr std::size_t kIndexFrom = 8;

  void skipSpace() {
    while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }

  bool literal(std::string_view word) {
    // The length test comes first, so the comparison cannot read past the end of the text.
    if (std::size_t(_end - _p) < word.size() || std::string_view(_p, word.size()) != word) return false;
    _p += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    skipSpace();
    if (_p == _end) return false;
    switch (*_p) {
      case '{': return object(out, depth);
      case '[': return array(out, depth);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      // The value is set before the word is checked; on a mismatch such as "trux" the false result
      // discards it with the rest of the tree.
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return number(out);
    }
  }

  bool object(Json& out, int depth) {
    // depth counts the containers around this one. With a limit of 1, "[]" opens at depth 0 and
    // passes, while the inner array of "[[]]" opens at depth 1 and is refused.
    if (depth >= _depthLimit) return false;
    ++_p;
    out = Json::object();
    auto& members = out.get_ref<Json::object_t&>();
    std::unique_ptr<std::unordered_map<std::string, std::size_t>> index;
    skipSpace();
    if (_p != _end && *_p == '}') {
      ++_p;
      return true;
    }
    while (true) {
      // After a comma the loop insists on another quoted name, so the trailing comma in {"a":1,}
      // is refused.
      skipSpace();
      std::string key;
      if (_p == _end || *_p != '"' || !string(key)) return false;
      skipSpace();
      if (_p == _end || *_p != ':') return false;
      ++_p;
      Json item;
      if (!value(item, depth + 1)) return false;
      // A name given twice keeps its first place and its last value.
      Json* existing = nullptr;
      if (index) {
        const auto it = index->find(key);
        // The index holds positions rather than pointers, because the members move in memory when
        // their storage grows.
        if (it != index->end()) existing = &(members.begin() + std::ptrdiff_t(it->second))->second;
      } else {
        for (auto& m : members) {
          if (m.first == key) {
            existing = &m.second;
            break;
          }
        }
      }
      if (existing) {
        *existing = std::move(item);
      } else {
        if (index) {
          index->emplace(key, members.size());
        } else if (members.size() >= kIndexFrom) {
          // With eight members present, a ninth distinct name builds the index from those eight
          // and enters itself at position 8. This has to happen before the append below, which
          // moves the key away and raises the size.
          index = std::make_unique<std::unordered_map<std::string, std::size_t>>();
          for (std::size_t i = 0; i < members.size(); ++i)
            index->emplace((members.begin() + std::ptrdiff_t(i))->first, i);
          index->emplace(key, members.size());
        }
        members.emplace_back(std::move(key), std::move(item));
      }
      skipSpace();
      if (_p == _end) return false;
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p != '}') return false;
      ++_p;
      return true;
    }
  }

  bool array(Json& out, int depth) {
    if (depth >= _depthLimit) return false;
    ++_p;
    out = Json::array();
    auto& items = out.get_ref<Json::array_t&>();
    skipSpace();
    if (_p != _end && *_p == ']') {
      ++_p;
      return true;
    }
    while (true) {
      // The element is built in place, and the reference stays valid because the nested call
      // changes only that element. In "[1,]" value then meets the bracket, number rejects it and
      // the whole parse fails.
      items.emplace_back();
      if (!value(items.back(), depth + 1)) return false;
      skipSpace();
      if (_p == _end) return false;
      if (*_p == ',') {
        ++_p;
        continue;
      }
      if (*_p != ']') return false;
      ++_p;
      return true;
    }
  }

  static int hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // Reads exactly four hex digits and moves the cursor only when all four are valid.
  bool hex4(unsigned& out) {
    if (_end - _p < 4) return false;
    out = 0;
    for (int i = 0; i < 4; ++i) {
      const int h = hex(_p[i]);
      if (h < 0) return false;
      out = out * 16 + unsigned(h);
    }
    _p += 4;
    return true;
  }

  // Spreads a code point over one to four bytes, six bits in each byte after the first: U+00E9
  // becomes C3 A9.
  static void appendUtf8(std::string& s, unsigned cp) {
    if (cp < 0x80) {
      s += char(cp);
    } else if (cp < 0x800) {
      s += char(0xC0 | (cp >> 6));
      s += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      s += char(0xE0 | (cp >> 12));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    } else {
      s += char(0xF0 | (cp >> 18));
      s += char(0x80 | ((cp >> 12) & 0x3F));
      s += char(0x80 | ((cp >> 6) & 0x3F));
      s += char(0x80 | (cp & 0x3F));
    }
  }

  // The length of the well-formed UTF-8 sequence at _p (RFC 3629: no overlong forms, no
  // surrogates, nothing above U+10FFFF), or 0.
  std::size_t utf8Sequence() const {
    // The cast through unsigned char matters where char is signed: a byte such as 0xC3 would
    // otherwise turn negative and miss every range below.
    const auto b = [this](std::ptrdiff_t i) { return unsigned(static_cast<unsigned char>(_p[i])); };
    const std::ptrdiff_t left = _end - _p;
    const unsigned c = b(0);
    const auto cont = [&](std::ptrdiff_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
      // The bound is tested before the byte is read, so a sequence cut off by the end of the text
      // gives 0.
      return i < left && b(i) >= lo && b(i) <= hi;
    };
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    // Some lead bytes narrow the second byte: after E0 and F0 a lower one would be an overlong
    // form, after ED a higher one would be a surrogate, and after F4 a higher one would pass
    // U+10FFFF.
    if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
  }

  // Copies runs of plain ASCII in one append and stops only at a quote, a backslash, a control
  // character or a byte of 0x80 and above. Object names and string values both come through here.
  bool string(std::string& out) {
    ++_p;  // the opening quote
    while (true) {
      const char* run = _p;
      while (_p != _end) {
        const auto c = static_cast<unsigned char>(*_p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++_p;
      }
      out.append(run, std::size_t(_p - run));
      if (_p == _end) return false;
      const auto c = static_cast<unsigned char>(*_p);
      if (c == '"') {
        ++_p;
        return true;
      }
      if (c < 0x20) return false;  // control characters must be escaped
      if (c >= 0x80) {
        const std::size_t n = utf8Sequence();
        if (n == 0) return false;
        out.append(_p, n);
        _p += n;
        continue;
      }
      // An escape.
      if (++_p == _end) return false;
      // The cursor steps past the escape letter here, so hex4 starts on the first digit.
      switch (*_p++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned cp = 0;
          if (!hex4(cp)) return false;
          if (cp >= 0xDC00 && cp <= 0xDFFF) return false;  // a low surrogate alone
          if (cp >= 0xD800 && cp <= 0xDBFF) {
            unsigned low = 0;
            if (_end - _p < 2 || _p[0] != '\\' || _p[1] != 'u') return false;
            _p += 2;
            if (!hex4(low) || low < 0xDC00 || low > 0xDFFF) return false;
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
          }
          appendUtf8(out, cp);
          break;
        }
        default: return false;
      }
    }
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  bool number(Json& out) {
    const char* start = _p;
    if (_p != _end && *_p == '-') ++_p;
    if (_p == _end || !isDigit(*_p)) return false;
    // A leading zero ends the integer part: in "01" the 1 is left over, and the caller refuses it.
    if (*_p == '0') {
      ++_p;
    } else {
      while (_p != _end && isDigit(*_p)) ++_p;
    }
    bool whole = true;
    if (_p != _end && *_p == '.') {
      whole = false;
      ++_p;
      if (_p == _end || !isDigit(*_p)) return false;
      while (_p != _end && isDigit(*_p)) ++_p;
    }
    if (_p != _end && (*_p == 'e' || *_p == 'E')) {
      whole = false;
      ++_p;
      if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
      if (_p == _end || !isDigit(*_p)) return false;
      while (_p != _end && isDigit(*_p)) ++_p;
    }
    if (whole) {
      if (*start == '-') {
        std::int64_t v = 0;
        const auto r = std::from_chars(start, _p, v);
        if (r.ec == std::errc() && r.ptr == _p) {
          out = Json::number_integer_t(v);
          return true;
        }
      } else {
        // 18446744073709551615 is the largest whole number kept exact; one more is out of range
        // here and falls through to the double.
        std::uint64_t v = 0;
        const auto r = std::from_chars(start, _p, v);
        if (r.ec == std::errc() && r.ptr == _p) {
          out = Json::number_unsigned_t(v);
          return true;
        }
      }
      // Too large for 64 bits: a double, as the library reads it.
    }
    double d = 0;
    const auto r = std::from_chars(start, _p, d);
    // from_chars gives the same error for too large and too small and leaves d unset, so the token
    // is read again to tell them apart: 1e400 becomes infinite, 1e-400 becomes 0.
    if (r.ec == std::errc::result_out_of_range) {
      // Past a double's range: infinite (refused) or so small it rounds to zero.
      static const locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(nullptr));
      // strtod_l needs a terminated string, which the view does not promise. The "C" locale keeps
      // the point as decimal separator whatever the process locale is.
      const std::string token(start, _p);
      d = strtod_l(token.c_str(), nullptr, c);
    } else if (r.ec != std::errc() || r.ptr != _p) {
      return false;
    }
    if (!std::isfinite(d)) return false;
    out = d;
    return true;
  }

  const char* _p;
  const char* _end;
  int _depthLimit;
};

}  // namespace

std::optional<nlohmann::ordered_json> parseJsonStrict(std::string_view text, int depthLimit) {
  Json root;
  StrictParser parser(text, depthLimit);
  if (!parser.document(root)) return std::nullopt;
  return root;
}
