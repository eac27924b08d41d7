/*
 * Turns the constant tables of prophets, lineage, seerah chapters and wisdom stories into rows and
 * texts that QML can bind to. Each model's constructor hands its rebuild() to rebuildOnLanguage,
 * which runs it once and again on a language change. A rebuild reads the language, walks its
 * table, makes a fresh vector of rows and passes it to a LiveList. The two detail models also
 * rebuild when their id or number changes, and fall back to a table entry when the key is unknown.
 * The helpers in narratives_detail make the subtitles, person chips and family rows.
 */
#include "app/features/narratives/presentation/narratives_models.h"

#include "app/features/narratives/data/lineage.h"
#include "app/features/narratives/data/prophets.h"
#include "app/features/narratives/data/seerah.h"
#include "app/features/narratives/data/wisdom_stories.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/bidi_text.h"
#include "app/shared_ui/share_ayah.h"

namespace {

// An English name equal to this dash counts as no name: prophetSubtitle() then gives only the
// count, and the detail model shows an empty nameEn.
const QString kDash = QStringLiteral("—");

QString prophetRoute(const QString& id) { return QStringLiteral("/prophets/") + id; }

// A linear search that returns a pointer into kLineage itself, or null for an unknown id. The loop
// variable has to stay a reference, since the address of a copy would dangle after the return.
const LineageNode* nodeById(const QString& id) {
  for (const LineageNode& n : kLineage) {
    if (n.id == id) return &n;
  }
  return nullptr;
}

// Rebuilds the model now and whenever the interface language changes.
template <typename Model>
void rebuildOnLanguage(Model* model, void (Model::*rebuild)()) {
  // The model is the connection's context object, so Qt drops the connection when the model is
  // destroyed. Constructors call this from their body, after the lists and values that rebuild()
  // fills have been constructed.
  QObject::connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, model, rebuild);
  (model->*rebuild)();
}

}  // namespace

namespace narratives_detail {

QString contentLanguage() { return interfaceReadingLanguage(LocalizationScope::instance()->language()); }

QString prophetSubtitle(const Prophet& prophet, const QString& language) {
  const QString count = AppLocalizations(language).chaptersCount(int(prophet.chapters.size()));
  if (prophet.nameEn.isEmpty() || prophet.nameEn == kDash) return count;
  // In Arabic the line reads right to left with the English name kept whole on its side.
  const QString name = language == u"ar" ? bidi::isolateLtr(prophet.nameEn) : prophet.nameEn;
  return name + QStringLiteral(" · ") + count;
}

QString chipText(const LineageNode& node) {
  // Both conditions are needed because the id is dereferenced. A node marked as a prophet but
  // without an id falls through to its own name.
  if (node.isProphet && node.prophetId) return prophetOrFirst(*node.prophetId).nameTranslit;
  return node.name.value_or(node.id);
}

// Builds one row per non-empty group of relatives, each person as a map for QML. The map's nodeId
// is what ProphetDetailModel::person() takes back to fill the info sheet.
std::vector<ProphetDetailModel::FamilyRow> familyRows(const ProphetRelatives& relatives) {
  const auto people = [](const QList<const LineageNode*>& nodes) {
    QVariantList list;
    for (const LineageNode* n : nodes) {
      // A prophet's chip gets a route to his own page and a blank nameAr; another relative gets
      // the Arabic name if there is one and an empty route.
      const bool prophet = n->isProphet && n->prophetId;
      list << QVariantMap{{QStringLiteral("nodeId"), n->id},
                          {QStringLiteral("text"), chipText(*n)},
                          {QStringLiteral("nameAr"), prophet ? QString() : n->nameAr.value_or(QString())},
                          {QStringLiteral("isProphet"), prophet},
                          {QStringLiteral("route"), prophet ? prophetRoute(*n->prophetId) : QString()}};
    }
    return list;
  };
  std::vector<ProphetDetailModel::FamilyRow> rows;
  const auto add = [&](const QString& label, const QList<const LineageNode*>& nodes) {
    if (!nodes.isEmpty()) rows.push_back({label, people(nodes)});
  };
  // The one recorded parent is the father, except ʿĪsā's: his mother Maryam.
  const bool motherOnly = !relatives.parents.isEmpty() && relatives.parents.front()->isFemale;
  add(motherOnly ? QStringLiteral("Mother") : QStringLiteral("Father"), relatives.parents);
  add(QStringLiteral("Mother"), relatives.mothers);
  // With no spouses the label chosen is "Wives", but add() drops the empty row, so it never shows.
  add(relatives.spouses.size() == 1 ? QStringLiteral("Wife") : QStringLiteral("Wives"), relatives.spouses);
  add(QStringLiteral("Siblings"), relatives.siblings);
  add(QStringLiteral("Children"), relatives.children);
  return rows;
}

}  // namespace narratives_detail

using namespace narratives_detail;

// ---- ProphetsModel

ProphetsModel::ProphetsModel(QObject* parent) : ProphetsModel(StateContainer::instance(), parent) {}

ProphetsModel::ProphetsModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _prophets(this, [](const Row& r) { return r.id; },
                {{"prophetId", [](const Row& r) { return r.id; }},
                 {"prophetName", [](const Row& r) { return r.title; }},
                 {"prophetSubtitle", [](const Row& r) { return r.subtitle; }},
                 {"prophetNameAr", [](const Row& r) { return r.nameAr; }},
                 {"prophetRoute", [](const Row& r) { return r.route; }}}) {
  rebuildOnLanguage(this, &ProphetsModel::rebuild);
}

// A fixed text, in keeping with the CONSTANT property. The 25 is written out and not counted from
// kProphets, so a change of the table has to be carried over here by hand.
QString ProphetsModel::kicker() const { return QStringLiteral("25 PROPHETS NAMED IN THE QURʾĀN"); }

QString ProphetsModel::credit() const { return QStringLiteral("Ibn Kathīr · Qaṣaṣ al-Anbiyāʾ"); }

// Only the subtitle depends on the language; the id, both names and the route come out the same in
// every rebuild.
void ProphetsModel::rebuild() {
  const QString language = contentLanguage();
  std::vector<Row> rows;
  for (const Prophet& p : kProphets) {
    rows.push_back({p.id, p.nameTranslit, prophetSubtitle(p, language), p.nameAr, prophetRoute(p.id)});
  }
  _prophets.set(rows);
}

// ---- ProphetDetailModel

ProphetDetailModel::ProphetDetailModel(QObject* parent) : ProphetDetailModel(StateContainer::instance(), parent) {}

ProphetDetailModel::ProphetDetailModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _family(this, [](const FamilyRow& r) { return r.label; },
              {{"label", [](const FamilyRow& r) { return r.label; }},
               {"people", [](const FamilyRow& r) { return r.people; }}}),
      _chapters(this, [](const ChapterRow& r) { return r.key; },
                {{"title", [](const ChapterRow& r) { return r.title; }},
                 {"body", [](const ChapterRow& r) { return r.body; }},
                 {"ref", [](const ChapterRow& r) { return r.ref; }}}) {
  rebuildOnLanguage(this, &ProphetDetailModel::rebuild);
}

// The id is stored as given, even when the table lacks it; the fallback to another prophet happens
// in rebuild() and does not change prophetId.
void ProphetDetailModel::setProphetId(const QString& id) {
  if (_prophetId.set(id)) rebuild();
}

void ProphetDetailModel::rebuild() {
  const QString language = contentLanguage();
  // From here on the code uses p.id and not _prophetId, so that after a fallback the family and
  // the chapter keys belong to the prophet shown.
  const Prophet& p = prophetOrFirst(_prophetId);
  _title.set(p.nameTranslit);
  _nameAr.set(p.nameAr);
  // The comparisons bind tighter than the conditional: a dash or a repeat of the title gives "",
  // and anything else, an empty name included, passes through.
  _nameEn.set(p.nameEn == kDash || p.nameEn == p.nameTranslit ? QString() : p.nameEn);
  _summary.set(p.summary.text(language));
  _family.set(familyRows(relativesOf(p.id)));
  std::vector<ChapterRow> chapters;
  for (const ProphetChapter& c : p.chapters) {
    // The size is read before the row is added, so the keys count from 0: an id "x" gives "x#0",
    // then "x#1".
    chapters.push_back(
        {p.id + u'#' + QString::number(chapters.size()), c.title.text(language), c.body.text(language), c.ref});
  }
  _chapters.set(chapters);
}

// Looks the node up on each call and returns texts in the language of that moment. The map is a
// snapshot: a sheet already open has to call again after a language change.
QVariantMap ProphetDetailModel::person(const QString& nodeId) const {
  const LineageNode* n = nodeById(nodeId);
  if (!n) return {};
  const QString language = contentLanguage();
  return {{QStringLiteral("name"), n->name.value_or(n->id)},
          {QStringLiteral("nameAr"), n->nameAr.value_or(QString())},
          {QStringLiteral("relation"), n->relation ? n->relation->text(language) : QString()},
          {QStringLiteral("isWife"), n->isSpouse},
          {QStringLiteral("note"), n->note ? n->note->text(language) : QString()},
          {QStringLiteral("notNamed"), AppLocalizations(language).t(u"notNamedProphet")}};
}

// ---- SeerahModel

SeerahModel::SeerahModel(QObject* parent) : SeerahModel(StateContainer::instance(), parent) {}

// cardLine has no field of its own in Row; its lambda joins the count and the summary each time
// the role is read.
SeerahModel::SeerahModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _chapters(this, [](const Row& r) { return r.number; },
                {{"chapterNumber", [](const Row& r) { return r.number; }},
                 {"chapterTitle", [](const Row& r) { return r.title; }},
                 {"storyCount", [](const Row& r) { return r.count; }},
                 {"cardLine", [](const Row& r) { return r.count + QStringLiteral(" · ") + r.summary; }},
                 {"chapterRoute", [](const Row& r) { return r.route; }}}) {
  rebuildOnLanguage(this, &SeerahModel::rebuild);
}

QString SeerahModel::credit() const { return QStringLiteral("Ibn Hishām · Ibn Saʿd · al-Mubārakfūrī"); }

void SeerahModel::rebuild() {
  const QString language = contentLanguage();
  const AppLocalizations texts(language);
  std::vector<Row> rows;
  for (const SeerahChapter& c : kSeerahChapters) {
    rows.push_back({c.number, c.title.text(language), texts.storiesCount(int(c.stories.size())),
                    c.summary.text(language), QStringLiteral("/seerah/") + c.number});
  }
  _chapters.set(rows);
  // U+2068 opens a directional isolate and U+2069 closes it, so the honorific does not affect the
  // order of the text around it. A kicker without the sign is left as it is.
  _kicker.set(texts.t(u"seerahKicker").replace(QStringLiteral("ﷺ"), QStringLiteral("\u2068ﷺ\u2069")));
}

// ---- SeerahChapterModel

SeerahChapterModel::SeerahChapterModel(QObject* parent) : SeerahChapterModel(StateContainer::instance(), parent) {}

SeerahChapterModel::SeerahChapterModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _stories(this, [](const StoryRow& r) { return r.key; },
               {{"title", [](const StoryRow& r) { return r.title; }},
                {"body", [](const StoryRow& r) { return r.body; }},
                {"source", [](const StoryRow& r) { return r.source; }}}) {
  rebuildOnLanguage(this, &SeerahChapterModel::rebuild);
}

// As with the prophet's id, the number is kept as given, and rebuild() picks the chapter to show.
void SeerahChapterModel::setNumber(const QString& number) {
  if (_number.set(number)) rebuild();
}

void SeerahChapterModel::rebuild() {
  const QString language = contentLanguage();
  const SeerahChapter& c = seerahChapterOrFirst(_number);
  _title.set(c.title.text(language));
  // The label and its digits take the interface language itself, while the title, summary and
  // stories take contentLanguage(). The two can differ, because contentLanguage() maps the
  // interface language to one the tables have.
  const AppLocalizations texts(LocalizationScope::instance()->language());
  _label.set(texts.t(u"narrativeChapterN").replace(QStringLiteral("{n}"), texts.digits(c.number)));
  _summary.set(c.summary.text(language));
  std::vector<StoryRow> stories;
  for (const SeerahStory& s : c.stories) {
    // The key joins the shown chapter's number and the story's position, so chapter "07" gives
    // "07#0", "07#1" and so on. Stories of different chapters therefore never share a key.
    stories.push_back(
        {c.number + u'#' + QString::number(stories.size()), s.title.text(language), s.body.text(language), s.source});
  }
  _stories.set(stories);
}

// ---- WisdomStoriesModel

WisdomStoriesModel::WisdomStoriesModel(QObject* parent) : WisdomStoriesModel(StateContainer::instance(), parent) {}

WisdomStoriesModel::WisdomStoriesModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _stories(this, [](const Row& r) { return r.key; },
               {{"setting", [](const Row& r) { return r.setting; }},
                {"title", [](const Row& r) { return r.title; }},
                {"body", [](const Row& r) { return r.body; }},
                {"source", [](const Row& r) { return r.source; }}}) {
  rebuildOnLanguage(this, &WisdomStoriesModel::rebuild);
}

void WisdomStoriesModel::rebuild() {
  const QString language = contentLanguage();
  std::vector<Row> rows;
  for (const detail::Story& s : kWisdomStories) {
    // The key is the position in the table, again read before the row is added. Upper-casing
    // leaves Arabic settings unchanged, as that script has no case.
    rows.push_back({QString::number(rows.size()), s.setting.text(language).toUpper(), s.title.text(language),
                    s.body.text(language), s.source});
  }
  _stories.set(rows);
}
