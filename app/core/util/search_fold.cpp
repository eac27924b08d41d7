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

QString foldDiacritics(const QString& text) {
  const QString lower = text.toLower();
  QString out;
  out.reserve(lower.size());
  for (const QChar ch : lower) {
    const char16_t c = ch.unicode();
    if ((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9')) {
      out.append(ch);
    } else if (const char* plain = folded(c)) {
      out.append(QLatin1String(plain));
    } else if (ch.isSpace()) {
      out.append(ch);
    }
  }
  return out;
}

bool matchesFolded(const QString& text, const QString& query) {
  const QString key = foldDiacritics(query).trimmed();
  if (key.isEmpty()) return true;
  return foldDiacritics(text).contains(key);
}
