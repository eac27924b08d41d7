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
  if (group == u"history") return QStringLiteral("HISTORIES");
  return texts.t(group).toUpper();
}

QString label(const Bookmark& favorite) {
  if (favorite.kind == u"quran") {
    if (const auto n = surahNumber(favorite.ref)) {
      const SurahMeta* meta = SurahIndex::find(*n);
      return meta->name + QStringLiteral(" · ") + meta->translation;
    }
    return favorite.ref;
  }
  if (favorite.kind == u"quran-ayah") {
    const QStringList parts = favorite.ref.split(u':');
    bool ayahOk = false;
    if (parts.size() == 2) {
      const int ayah = parts[1].toInt(&ayahOk);
      if (const auto n = surahNumber(parts[0]); n && ayahOk) {
        return SurahIndex::find(*n)->name + QStringLiteral(" · ") + QString::number(*n) + u':' + QString::number(ayah);
      }
    }
    return favorite.ref;
  }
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
    const auto n = surahNumber(kind == u"quran" ? ref : ref.section(u':', 0, 0));
    return n ? QStringLiteral("/surah/") + QString::number(*n) : QString();
  }
  if (kind == u"dua") {
    const QString category = ref.section(u'/', 0, 0);
    return QStringLiteral("/dua?open=") + citation::encodeQueryComponent(category);
  }
  if (kind == u"hadith") return QStringLiteral("/hadith");
  if (kind == u"history") return QStringLiteral("/prophets");
  return {};
}

}  // namespace favorites_detail

using namespace favorites_detail;

namespace {
LiveList<FavoritesModel::Row>::KeyOf rowKey() {
  return [](const FavoritesModel::Row& r) { return r.kind + u'\n' + r.ref; };
}
std::vector<LiveList<FavoritesModel::Row>::Role> rowRoles() {
  using Row = FavoritesModel::Row;
  return {{"kind", [](const Row& r) { return r.kind; }},
          {"ref", [](const Row& r) { return r.ref; }},
          {"label", [](const Row& r) { return r.label; }},
          {"icon", [](const Row& r) { return r.icon; }},
          {"reflection", [](const Row& r) { return r.reflection; }},
          {"route", [](const Row& r) { return r.route; }}};
}
}  // namespace

FavoritesModel::FavoritesModel(QObject* parent) : FavoritesModel(StateContainer::instance(), parent) {}

FavoritesModel::FavoritesModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _sections(
          this, [](const Section& s) { return s.group; },
          {{"group", [](const Section& s) { return s.group; }}, {"title", [](const Section& s) { return s.title; }}}),
      _quran(this, rowKey(), rowRoles()),
      _hadith(this, rowKey(), rowRoles()),
      _dua(this, rowKey(), rowRoles()),
      _history(this, rowKey(), rowRoles()) {
  follow();
}

void FavoritesModel::setQuery(const QString& query) {
  if (_query.set(query)) follow();
}

void FavoritesModel::follow() {
  // The new query's watch replaces the old one.
  ViewModel::follow(_results, read(favoritesRepoProvider)->watchSearch(_query));
}

void FavoritesModel::regroup(const std::vector<Bookmark>& found) {
  std::map<QString, std::vector<Row>> groups;
  for (const Bookmark& b : found) {
    const QString group = groupOf(b.kind);
    if (group.isEmpty()) continue;
    const QString reflection = b.reflection ? b.reflection->trimmed() : QString();
    groups[group].push_back({b.kind, b.ref, label(b), icon(b.kind), reflection, openRoute(b.kind, b.ref)});
  }
  _quran.set(groups[QStringLiteral("quran")]);
  _hadith.set(groups[QStringLiteral("hadith")]);
  _dua.set(groups[QStringLiteral("dua")]);
  _history.set(groups[QStringLiteral("history")]);
  const AppLocalizations texts(LocalizationScope::instance()->language());
  std::vector<Section> sections;
  for (const char* group : {"quran", "hadith", "dua", "history"}) {
    const QString g = QString::fromLatin1(group);
    if (!groups[g].empty()) sections.push_back({g, sectionTitle(g, texts)});
  }
  _sections.set(sections);
  _found.set(int(found.size()));
}

LiveListModel* FavoritesModel::rows(const QString& group) const {
  if (group == u"quran") return _quran.model();
  if (group == u"hadith") return _hadith.model();
  if (group == u"dua") return _dua.model();
  if (group == u"history") return _history.model();
  return nullptr;
}

void FavoritesModel::remove(const QString& kind, const QString& ref) {
  jsPromise(this, read(favoritesRepoProvider)->remove(kind, ref), lcFavoritesScreen(), "remove failed");
}

QJSValue FavoritesModel::setReflection(const QString& kind, const QString& ref, const QString& text) {
  return jsPromise(this, read(favoritesRepoProvider)->setReflection(kind, ref, text), lcFavoritesScreen(),
                   "reflection not saved");
}
