#include "app/features/location/data/place_search.h"

#include "app/core/util/search_fold.h"

#include <QCoreApplication>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Letters that Unicode decomposition leaves whole.
QChar plainLetter(QChar c) {
  switch (c.unicode()) {
    case u'ł': return u'l';
    case u'ø': return u'o';
    case u'đ':
    case u'ð': return u'd';
    case u'ı': return u'i';
    case u'ħ': return u'h';
    default: return c;
  }
}

QString expandLigature(QChar c) {
  switch (c.unicode()) {
    case u'æ': return QStringLiteral("ae");
    case u'œ': return QStringLiteral("oe");
    case u'ß': return QStringLiteral("ss");
    case u'þ': return QStringLiteral("th");
    default: return QString(c);
  }
}

// Apostrophes and the letters of ʿayn and hamza join their word ("Xi’an" is "xian", as typed
// without them); other punctuation parts words ("Saint-Denis").
bool joinsWord(QChar c) {
  switch (c.unicode()) {
    case u'\'':
    case u'`':
    case 0x00B4:  // acute accent
    case 0x2018:
    case 0x2019: return true;
    default: return c.category() == QChar::Letter_Modifier;
  }
}

}  // namespace

std::string placeSearchKey(const QString& text) {
  // Accents come off by decomposition; what foldDiacritics maps on its own (ḥ, ʿ, š) is kept for it.
  QString plain;
  const QString lower = text.toLower();
  plain.reserve(lower.size());
  for (const QChar c : lower) {
    if (joinsWord(c)) continue;
    if (c.unicode() < 0x80) {
      plain += c;
      continue;
    }
    const QString folded = foldDiacritics(QString(c));
    if (!folded.isEmpty() && folded.at(0).unicode() < 0x80) {
      plain += folded;
      continue;
    }
    const QString decomposed = QString(plainLetter(c)).normalized(QString::NormalizationForm_KD);
    for (const QChar d : decomposed) {
      if (d.category() == QChar::Mark_NonSpacing) continue;
      plain += expandLigature(d);
    }
  }
  std::string key;
  key.reserve(std::size_t(plain.size()));
  bool blank = true;  // no blank at the start
  for (const QChar c : plain) {
    const char16_t u = c.unicode();
    if ((u >= u'a' && u <= u'z') || (u >= u'0' && u <= u'9')) {
      key.push_back(char(u));
      blank = false;
    } else if (!blank) {
      key.push_back(' ');
      blank = true;
    }
  }
  if (!key.empty() && key.back() == ' ') key.pop_back();
  return key;
}

PlaceSearchIndex::PlaceSearchIndex(std::shared_ptr<const OfflinePlaces> places) : _places(std::move(places)) {
  const std::size_t count = _places->names.size();
  _starts.reserve(count);
  _keys.reserve(count * 14);
  for (const QString& name : _places->names) {
    _starts.push_back(_keys.size());
    _keys.push_back(' ');
    _keys += placeSearchKey(name);
    _keys.push_back('\n');
  }
}

std::vector<PlaceMatch> PlaceSearchIndex::search(const QString& query, int limit) const {
  std::vector<PlaceMatch> out;
  const std::string key = placeSearchKey(query);
  if (key.empty() || limit <= 0) return out;
  // A word start is a blank followed by the key; the keys hold no newline, so a match never runs
  // from one name into the next. The keys lie in gazetteer order, so the first matches found are
  // the most populous places.
  const std::string needle = ' ' + key;
  const std::string_view all(_keys);
  std::size_t from = 0;
  int lastIndex = -1;
  while (int(out.size()) < limit) {
    const std::size_t at = all.find(needle, from);
    if (at == std::string_view::npos) break;
    const auto next = std::upper_bound(_starts.begin(), _starts.end(), at);
    const int index = int(next - _starts.begin()) - 1;
    // The next search starts at the following name: one name is listed once.
    from = next == _starts.end() ? all.size() : *next;
    if (index == lastIndex) continue;
    lastIndex = index;
    const QString& code = _places->codes[std::size_t(index)];
    out.push_back(PlaceMatch{.index = index,
                             .name = _places->names[std::size_t(index)],
                             .countryCode = code,
                             .countryName = _places->countries.value(code, code),
                             .lat = _places->lats[std::size_t(index)],
                             .lng = _places->lngs[std::size_t(index)]});
  }
  return out;
}

QFuture<PlaceSearchIndex::Ptr> PlaceSearchIndex::load() {
  // Built once; a failed gazetteer load is not kept, so the next call tries again.
  static Ptr built;
  if (built) return QtFuture::makeReadyFuture(built);
  return OfflinePlaces::load()
      .then(QtFuture::Launch::Async,
            [](OfflinePlaces::Ptr places) { return Ptr(std::make_shared<const PlaceSearchIndex>(std::move(places))); })
      .then(QCoreApplication::instance(), [](Ptr index) {
        if (!built) built = index;
        return built;
      });
}

DetectedLocation locationOfPlace(const OfflinePlaces& places, int index) {
  const auto i = std::size_t(index);
  const QString& code = places.codes[i];
  const QString& name = places.names[i];
  return DetectedLocation{.lat = places.lats[i],
                          .lng = places.lngs[i],
                          .country = code,
                          .label = name + QStringLiteral(", ") + places.countries.value(code, code),
                          .city = name};
}

namespace {

// Decimal degrees as typed: blanks around, a leading + or − (also U+2212), a point, a comma or
// the Arabic decimal separator as the mark, Western or Arabic-Indic digits.
std::optional<double> typedDegrees(const QString& text) {
  std::string ascii;
  for (const QChar c : text.trimmed()) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9') {
      ascii.push_back(char(u));
    } else if (u >= 0x0660 && u <= 0x0669) {
      ascii.push_back(char('0' + (u - 0x0660)));
    } else if (u >= 0x06F0 && u <= 0x06F9) {
      ascii.push_back(char('0' + (u - 0x06F0)));
    } else if (u == u'.' || u == u',' || u == 0x066B) {
      ascii.push_back('.');
    } else if (u == u'-' || u == 0x2212) {
      ascii.push_back('-');
    } else if (u == u'+') {
      ascii.push_back('+');
    } else {
      return std::nullopt;  // letters ("nan", "inf", "N"), blanks inside, anything else
    }
  }
  std::size_t start = 0;
  if (!ascii.empty() && ascii[0] == '+') start = 1;
  if (start >= ascii.size()) return std::nullopt;
  double v = 0;
  const char* first = ascii.data() + start;
  const char* last = ascii.data() + ascii.size();
  const auto [ptr, ec] = std::from_chars(first, last, v, std::chars_format::fixed);
  if (ec != std::errc() || ptr != last || !std::isfinite(v)) return std::nullopt;
  return v;
}

}  // namespace

TypedCoordinates parseTypedCoordinates(const QString& latText, const QString& lngText) {
  const auto lat = typedDegrees(latText);
  const auto lng = typedDegrees(lngText);
  if (!lat || !lng) return {.point = std::nullopt, .errorKey = QStringLiteral("coordsNotNumber")};
  if (std::abs(*lat) > 90.0) return {.point = std::nullopt, .errorKey = QStringLiteral("coordsLatRange")};
  if (std::abs(*lng) > 180.0) return {.point = std::nullopt, .errorKey = QStringLiteral("coordsLngRange")};
  return {.point = GeoPoint{*lat, *lng}, .errorKey = QString()};
}
