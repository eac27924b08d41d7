/*
 * Turns the bookmarks found by a repository search into rows of one flat, grouped list. A new
 * query starts a new watch, and each result goes through regroup, which drops kinds without a
 * group, fills in label, icon and route, and marks where each group starts and ends. A language
 * change runs regroup over the last result again, without a new search. Removing a favourite or
 * storing a reflection only writes to the repository; neither touches the list itself.
 */
#include "app/features/favorites/presentation/favorites_model.h"

#include "app/core/viewmodel/js_promise.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/surah_index.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/citations.h"

Q_LOGGING_CATEGORY(lcFavoritesScreen, "tavrel.favorites")

namespace {

// A surah number 1..114 written as digits alone, else none.
std::optional<int> surahNumber(const QString& text) {
  bool ok = false;
  const int n = text.toInt(&ok);
  // The index does the range check, so callers may use the result of a find on the returned number
  // without testing it for null.
  if (!ok || !SurahIndex::find(n)) return std::nullopt;
  return n;
}

}  // namespace

namespace favorites_detail {

QString groupOf(const QString& kind) {
  if (kind == u"quran" || kind == u"quran-ayah") return QStringLiteral("quran");
  if (kind == u"hadith" || kind == u"dua" || kind == u"history") return kind;
  return {};
}

QString sectionTitle(const QString& group, const AppLocalizations& texts) {
  if (group == u"history") return texts.t(u"favoritesHistories");
  // The group name doubles as the key of its text; only "history" has a key of its own, and its
  // text keeps the case it has.
  return texts.t(group).toUpper();
}

QString label(const Bookmark& favorite, const QString& language) {
  const bool arabic = language == u"ar";
  if (favorite.kind == u"quran") {
    if (const auto n = surahNumber(favorite.ref)) {
      const SurahMeta* meta = SurahIndex::find(*n);
      return arabic ? meta->arabicName : meta->name + QStringLiteral(" · ") + meta->translationFor(language);
    }
    return favorite.ref;
  }
  if (favorite.kind == u"quran-ayah") {
    const QStringList parts = favorite.ref.split(u':');
    bool ayahOk = false;
    // The reference is printed again from the parsed numbers: "002:0255" ends in "2:255". A ref
    // without exactly one colon, with a part that is no number, or with a surah outside the index,
    // such as "115:1", is shown as it is.
    if (parts.size() == 2) {
      const int ayah = parts[1].toInt(&ayahOk);
      if (const auto n = surahNumber(parts[0]); n && ayahOk) {
        const SurahMeta* meta = SurahIndex::find(*n);
        return (arabic ? meta->arabicName : meta->name) + QStringLiteral(" · ") + QString::number(*n) + u':' +
               QString::number(ayah);
      }
    }
    return favorite.ref;
  }
  // The other kinds have no index to take a name from, so a missing or empty note leaves the ref
  // as the label.
  return favorite.note && !favorite.note->isEmpty() ? *favorite.note : favorite.ref;
}

QString icon(const QString& kind) {
  if (kind == u"quran") return QStringLiteral("menu_book");
  if (kind == u"quran-ayah" || kind == u"hadith") return QStringLiteral("format_quote");
  if (kind == u"dua") return QStringLiteral("bookmark_border");
  if (kind == u"history") return QStringLiteral("auto_stories");
  return QStringLiteral("star_border");
}

QString openRoute(const QString& kind, const QString& ref) {
  if (kind == u"quran" || kind == u"quran-ayah") {
    // An ayah opens its surah: "2:255" is cut at the colon and leads to "/surah/2". A number
    // outside the index gives an empty route.
    const auto n = surahNumber(kind == u"quran" ? ref : ref.section(u':', 0, 0));
    return n ? QStringLiteral("/surah/") + QString::number(*n) : QString();
  }
  if (kind == u"dua") {
    // Only the part before the first "/" is the category; a ref without a slash is taken whole.
    const QString category = ref.section(u'/', 0, 0);
    return QStringLiteral("/dua?open=") + citation::encodeQueryComponent(category);
  }
  if (kind == u"hadith") return QStringLiteral("/hadith");
  if (kind == u"history") return QStringLiteral("/prophets");
  return {};
}

}  // namespace favorites_detail

using namespace favorites_detail;

FavoritesModel::FavoritesModel(QObject* parent) : FavoritesModel(StateContainer::instance(), parent) {}

FavoritesModel::FavoritesModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _items(this, [](const Row& r) { return r.kind + u'\n' + r.ref; },
             {{"kind", [](const Row& r) { return r.kind; }},
              {"ref", [](const Row& r) { return r.ref; }},
              {"label", [](const Row& r) { return r.label; }},
              {"icon", [](const Row& r) { return r.icon; }},
              {"reflection", [](const Row& r) { return r.reflection; }},
              {"route", [](const Row& r) { return r.route; }},
              {"group", [](const Row& r) { return r.group; }},
              {"title", [](const Row& r) { return r.title; }},
              {"first", [](const Row& r) { return r.first; }},
              {"last", [](const Row& r) { return r.last; }}}) {
  // Called in the body, when _items is already built, because a result runs regroup, which fills
  // _items.
  follow();
  // Labels and section titles depend on the language, so the rows are made anew from the bookmarks
  // kept by the last regroup.
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, [this] { regroup(_lastFound); });
}

void FavoritesModel::setQuery(const QString& query) {
  if (_query.set(query)) follow();
}

void FavoritesModel::follow() {
  // The new query's watch replaces the old one.
  ViewModel::follow(_results, read(favoritesRepoProvider)->watchSearch(_query));
}

void FavoritesModel::regroup(const std::vector<Bookmark>& found) {
  // After a language change, found is _lastFound itself, and the assignment then leaves the vector
  // as it was.
  _lastFound = found;
  const QString language = LocalizationScope::instance()->language();
  const AppLocalizations texts(language);
  std::map<QString, std::vector<Row>> groups;
  for (const Bookmark& b : found) {
    const QString group = groupOf(b.kind);
    if (group.isEmpty()) continue;
    const QString reflection = b.reflection ? b.reflection->trimmed() : QString();
    groups[group].push_back({b.kind, b.ref, label(b, language), icon(b.kind), reflection, openRoute(b.kind, b.ref)});
  }
  std::vector<Row> rows;
  rows.reserve(found.size());
  // The map sorts its keys by name, which would put "dua" first; this list sets the order shown. A
  // group that groupOf returns but that is not named here would never reach the rows.
  for (const char* name : {"quran", "hadith", "dua", "history"}) {
    const QString group = QString::fromLatin1(name);
    std::vector<Row>& members = groups[group];
    const QString title = members.empty() ? QString() : sectionTitle(group, texts);
    for (std::size_t i = 0; i < members.size(); ++i) {
      Row& row = members[i];
      row.group = group;
      row.title = title;
      row.first = i == 0;
      // The only row of a group is both first and last.
      row.last = i + 1 == members.size();
      rows.push_back(std::move(row));
    }
  }
  _items.set(rows);
  _found.set(int(found.size()));
}

void FavoritesModel::remove(const QString& kind, const QString& ref) {
  // Unlike setReflection this returns nothing, so QML cannot wait for the removal.
  jsPromise(this, read(favoritesRepoProvider)->remove(kind, ref), lcFavoritesScreen(), "remove failed");
}

QJSValue FavoritesModel::setReflection(const QString& kind, const QString& ref, const QString& text) {
  return jsPromise(this, read(favoritesRepoProvider)->setReflection(kind, ref, text), lcFavoritesScreen(),
                   "reflection not saved");
}
