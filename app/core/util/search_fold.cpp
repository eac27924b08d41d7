#include "app/core/util/search_fold.h"

namespace {
// The folded form of one lower-case character: its plain letter, "sh" for š, nothing for the
// ayn, hamza and apostrophe-like letters; null for characters without an entry.
const char* folded(char16_t c) {
  switch (c) {
    case u'ā':
    case u'á':
    case u'à':
    case u'â':
    case u'ä': return "a";
    case u'ī':
    case u'í':
    case u'ì':
    case u'î':
    case u'ï': return "i";
    case u'ū':
    case u'ú':
    case u'ù':
    case u'û':
    case u'ü': return "u";
    case u'ē':
    case u'é':
    case u'è':
    case u'ê':
    case u'ë': return "e";
    case u'ō':
    case u'ó':
    case u'ò':
    case u'ô':
    case u'ö': return "o";
    case u'ṭ': return "t";
    case u'ṣ': return "s";
    case u'ḥ':
    case u'ḫ': return "h";
    case u'ḍ':
    case u'ḏ': return "d";
    case u'ẓ':
    case u'ž': return "z";
    case u'ġ': return "g";
    case u'š': return "sh";
    case u'ñ': return "n";
    case u'ç': return "c";
    case u'ʿ':
    case u'ʾ':
    case u'ʼ':
    case u'ʹ':
    case u'ʻ': return "";
    default: return nullptr;
  }
}
}  // namespace

namespace {

void put(QString& out, QChar ch) { out.append(ch); }
void put(QString& out, const char* ascii) { out.append(QLatin1String(ascii)); }
void put(std::string& out, QChar ch) {
  const char16_t c = ch.unicode();
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | (c >> 6));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xE0 | (c >> 12));
    out += char(0x80 | ((c >> 6) & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}
void put(std::string& out, const char* ascii) { out += ascii; }

// One lower-case character of the key: kept, folded to its plain letters, or dropped. Only
// spaces are kept outside ASCII, and none of them is a surrogate.
template <typename Out>
void appendLower(Out& out, QChar ch) {
  const char16_t c = ch.unicode();
  if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
    put(out, ch);
  } else if (const char* plain = folded(c)) {
    put(out, plain);
  } else if (ch.isSpace()) {
    put(out, ch);
  }
}

template <typename Out>
void foldInto(Out& out, QStringView text) {
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    // ASCII first, and the Arabic block (no letter of it folds, and none is a space) skipped
    // whole: most of a search key's text is one or the other.
    if (c < 0x80) {
      appendLower(out, c >= u'A' && c <= u'Z' ? QChar(char16_t(c + (u'a' - u'A'))) : ch);
    } else if (c >= 0x0600 && c <= 0x06FF) {
      continue;
    } else if (ch.isUpper() || ch.isTitleCase()) {
      // The full lower case: "İ" becomes "i" and a combining dot.
      for (const QChar lower : QString(ch).toLower()) appendLower(out, lower);
    } else {
      appendLower(out, ch);
    }
  }
}

}  // namespace

QString foldDiacritics(const QString& text) {
  QString out;
  out.reserve(text.size());
  foldInto(out, text);
  return out;
}

void appendFoldedUtf8(std::string& out, QStringView text) { foldInto(out, text); }

bool matchesFolded(const QString& text, const QString& query) {
  const QString key = foldDiacritics(query).trimmed();
  if (key.isEmpty()) return true;
  return foldDiacritics(text).contains(key);
}
