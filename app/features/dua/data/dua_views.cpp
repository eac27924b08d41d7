/*
 * Turns the du'a collection into what the screens display: small functions without state, and a
 * search index that keeps its own copies of the texts. The index is built from one collection and
 * one language and is only read afterwards. A lookup walks the entries in order and answers with
 * pairs of positions, which have a meaning only against the collection the index was built from,
 * so a new collection needs a new index.
 */
#include "app/features/dua/data/dua_views.h"

#include "app/core/util/search_fold.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/citations.h"

#include <algorithm>
#include <string_view>

namespace dua {

QString subtitleFor(const QString& categoryId, const AppLocalizations& l) {
  static const std::pair<const char16_t*, const char16_t*> kSubtitles[] = {{u"morning", u"Adhkār aṣ-ṣabāḥ"},
                                                                           {u"evening", u"Adhkār al-masāʾ"},
                                                                           {u"after-salah", u"Tasābīḥ"},
                                                                           {u"travel", u"Safar"},
                                                                           {u"distress", u"Karb"},
                                                                           {u"food", u"Ṭaʿām"},
                                                                           {u"home", u"Bayt"},
                                                                           {u"family", u"Ahl"},
                                                                           {u"protection", u"Istiʿādhah"},
                                                                           {u"moments", u"Mawāqif"},
                                                                           {u"quranic", u"Qurʾāniyyah"}};
  if (categoryId == u"sleep") return l.t(u"dailyBedtime");
  for (const auto& [id, subtitle] : kSubtitles) {
    if (categoryId == QStringView(id)) return QString::fromUtf16(subtitle);
  }
  return {};
}

Grid gridFor(double width, double textScale) {
  // The larger height wins: at width 360 and text scale 1 the width gives 350 / 2 / 1.3 ≈ 134.6
  // against 118 for the text, while at scale 1.5 the text needs 162 and decides.
  if (width >= 300) return {2, 10, std::max((width - 10) / 2 / 1.3, 30 + 88 * textScale)};
  return {1, 10, 30 + 80 * textScale};
}

namespace {
// Lengths are UTF-16 units and the limit itself still fits: with 50 and 48, a text of 50 stays
// whole and one of 51 becomes 48 plus the ellipsis, 49 in all.
QString cut(const QString& text, qsizetype longest, qsizetype kept) {
  return text.size() > longest ? text.left(kept) + u'…' : text;
}
}  // namespace

QString cutTransliteration(const QString& text) { return cut(text, 50, 48); }
QString cutArabic(const QString& text) { return cut(text, 36, 34); }

QString translationFor(const DuaItem& item, const QString& language) {
  if (language == u"id") return item.id;
  return language == u"ar" ? QString() : item.en;
}

bool isDone(int repeat, int count) { return repeat > 1 && count >= repeat; }

bool offersEveningReminder(const QString& categoryId, bool lastItem, int count, int repeat) {
  // The floor of 1 keeps a repeat of 0 from matching an untouched counter. Counts beyond the
  // target still match, so the caller has to remember that it has offered.
  return categoryId == u"evening" && lastItem && count >= std::max(repeat, 1);
}

SharePayload payload(const DuaItem& item, const QString& language) {
  SharePayload p;
  p.arabic = item.ar;
  p.transliteration = item.trans;
  p.translation = translationFor(item, language);
  p.reference = citation::duaReference(language, item.source);
  return p;
}

Search::Search(const DuaCategories& categories, const QString& language) {
  for (std::size_t c = 0; c < categories.size(); ++c) {
    const DuaCategory& category = categories[c];
    const QString title = category.titleFor(language);
    for (std::size_t i = 0; i < category.items.size(); ++i) {
      const DuaItem& item = category.items[i];
      Entry e{{int(c), int(i)}, item.ar, {}};
      // The space after each part keeps the last word of one field from joining the first word of
      // the next. With the title included, a query for a category finds all its items.
      for (const QString* part : {&title, &item.trans, &item.en, &item.id}) {
        appendFoldedUtf8(e.folded, *part);
        e.folded += ' ';
      }
      appendFoldedUtf8(e.folded, item.source.value_or(QString()));
      _entries.push_back(std::move(e));
    }
  }
}

std::vector<Search::Hit> Search::find(const QString& query) const {
  std::vector<Hit> out;
  const QString q = query.trimmed();
  if (q.isEmpty()) return out;
  // A query made only of characters that folding strips leaves an empty key, which would be found
  // in every entry; the check for an empty key below prevents that.
  const std::string key = foldDiacritics(q).trimmed().toStdString();
  for (const Entry& e : _entries) {
    if (e.arabic.contains(q) || (!key.empty() && std::string_view(e.folded).find(key) != std::string_view::npos)) {
      out.push_back(e.hit);
    }
  }
  return out;
}

}  // namespace dua
