// The narratives' constant tables (the prophets' family graph and who a prophet's relatives are,
// the prophets, the seerah and the wisdom stories: shapes, three languages, lengths, verse
// references), their view models in each language, and the screens in the root view: the family
// chips and the info sheet, tabs kept across a detail, and a history link into the seerah.
#include "app/domain/history/history_cells.h"
#include "app/domain/quran/quran_tables.h"
#include "app/features/narratives/data/lineage.h"
#include "app/features/narratives/data/prophets.h"
#include "app/features/narratives/data/seerah.h"
#include "app/features/narratives/data/wisdom_stories.h"
#include "app/features/narratives/presentation/narratives_models.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/citations.h"
#include "tests/support/root_view_fixture.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

namespace {
// Keeps the order of the nodes, so the expected lists in relatives_data are checked for order as
// well as content. The pointers must not be null.
QStringList idsOf(const QList<const LineageNode*>& nodes) {
  QStringList ids;
  for (const LineageNode* n : nodes) ids << n->id;
  return ids;
}

// A table text: English always, Indonesian and Arabic present, trimmed, the Arabic in Arabic
// letters, no markup.
void checkText(const L10n3& t, const QString& where) {
  // Has to come first: a failed QVERIFY2 returns from this function, so the two optionals are
  // never dereferenced empty in the loop below. `where` only names the entry in the failure
  // message.
  QVERIFY2(t.id && t.ar, qPrintable(where));
  static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0621}-\\x{064A}]"));
  for (const QString& text : {t.en, *t.id, *t.ar}) {
    QVERIFY2(!text.isEmpty() && text == text.trimmed(), qPrintable(where + QStringLiteral(": ") + text));
    for (const QChar c : {u'<', u'>', u'*', u'`', u'#', u'\n'}) {
      QVERIFY2(!text.contains(c), qPrintable(where + QStringLiteral(": ") + text));
    }
  }
  // One Arabic letter is enough, as an Arabic text may also hold digits, punctuation or signs
  // outside the range.
  QVERIFY2(t.ar->contains(arabicLetter), qPrintable(where));
}

// Every verse of a Qur'an reference ("Q 7:23, 2:37", "Q 2:125–129") exists, and the reference
// opens its first verse.
void checkQuranRef(const QString& ref) {
  // "Q " stands once, at the start, and later verses follow a comma and a space. A range takes an
  // en dash: "Q 2:125–129" passes, the same with a plain hyphen does not.
  static const QRegularExpression form(QStringLiteral("^Q \\d+:\\d+(–\\d+)?(, \\d+:\\d+(–\\d+)?)*$"));
  QVERIFY2(form.match(ref).hasMatch(), qPrintable(ref));
  // Picks the verses out one by one: surah, first verse and, for a range, last verse. "Q 7:23,
  // 2:37" gives two matches, 7:23 and 2:37.
  static const QRegularExpression verse(QStringLiteral("(\\d+):(\\d+)(?:–(\\d+))?"));
  bool first = true;
  for (auto it = verse.globalMatch(ref); it.hasNext();) {
    const auto m = it.next();
    const int surah = m.captured(1).toInt();
    const int from = m.captured(2).toInt();
    // A single verse is a range of one: "2:37" becomes 37 to 37, while "2:125–129" becomes 125 to
    // 129.
    const int to = m.captured(3).isEmpty() ? from : m.captured(3).toInt();
    // Guards the index on the next line: surah 0 or 115 would read outside kAyahCounts, whose
    // entry for surah 1 is at index 0.
    QVERIFY2(surah >= 1 && surah <= 114, qPrintable(ref));
    QVERIFY2(from >= 1 && from <= to && to <= quran_tables::kAyahCounts[surah - 1], qPrintable(ref));
    // The whole reference is resolved, but only its first verse counts: "Q 7:23, 2:37" must give
    // "/surah/7?ayah=23".
    if (first) {
      QCOMPARE(citation::resolveRoute(ref), QStringLiteral("/surah/%1?ayah=%2").arg(surah).arg(from));
      first = false;
    }
  }
}

// A source: references joined by " · "; each Qur'an one is checked.
void checkSource(const QString& source) {
  QVERIFY2(!source.isEmpty() && !source.contains(u'<'), qPrintable(source));
  for (const QString& part : source.split(QStringLiteral(" · "))) {
    QVERIFY2(!part.trimmed().isEmpty() && part == part.trimmed(), qPrintable(source));
    // A part that does not begin with "Q ", such as a book's name, is held only to being non-empty
    // and trimmed.
    if (part.startsWith(QStringLiteral("Q "))) checkQuranRef(part);
  }
}

// The chip of a relative under `item`.
QQuickItem* chipOf(QQuickItem* item, const QString& nodeId) {
  // A null item is accepted, so the result of a lookup that found nothing can be passed straight
  // in; the answer is then null too.
  if (!item) return nullptr;
  // Depth first, the item before its children. An item without a "person" property yields an empty
  // map and so an empty id, which matches no real node id.
  if (item->property("person").toMap().value(QStringLiteral("nodeId")).toString() == nodeId) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = chipOf(child, nodeId)) return found;
  }
  return nullptr;
}

// Returns the raw values, not text, because some roles hold lists: "people" is a list of maps, one
// for each chip. Callers convert what they read.
QVariantList rowsOf(LiveListModel* model, const QByteArray& role) {
  QVariantList out;
  const int r = model->roleNames().key(role, -1);
  for (int i = 0; i < model->rowCount(); ++i) out << model->data(model->index(i), r);
  return out;
}
}  // namespace

// The table and model tests need no window. The screen tests share the one root view held in
// `_root`, which openTheRootView opens and cleanupTestCase closes, so the order of the slots
// matters.
class TestNarratives : public QObject {
  Q_OBJECT
  RootViewFixture _root;

  QQuickItem* shown(const QString& name) { return _root.shown(name); }
  // The wait lets the event loop run, so the new screen can be built before a test looks for its
  // items.
  void go(const QString& location) {
    _root.router().go(location);
    QTest::qWait(100);
  }

 private slots:
  // The language belongs to the whole process; listModels and personSheet switch it and end by
  // setting "en" again for the tests after them.
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  // Unique ids, parents that exist, generations that follow the links, one node per prophet,
  // structural nodes as "many generations", notes and labels in three languages, no markup.
  void lineageTable() {
    QCOMPARE(kLineage.size(), std::size_t(87));
    QSet<QString> ids;
    QHash<QString, const LineageNode*> byId;
    for (const LineageNode& n : kLineage) {
      QVERIFY2(!ids.contains(n.id), qPrintable(n.id));
      ids << n.id;
      // The index is filled in a pass of its own, so a node may stand before its parent in the
      // table. The pointers refer to the table's own elements, not to copies.
      byId.insert(n.id, &n);
    }
    int prophets = 0;
    int notes = 0;
    int relations = 0;
    for (const LineageNode& n : kLineage) {
      // adam is the one root: any other node without a parent fails below.
      if (n.id == u"adam") {
        QVERIFY(!n.parentId);
        QCOMPARE(n.generation, 0);
      } else {
        QVERIFY2(n.parentId && byId.contains(*n.parentId), qPrintable(n.id));
        // One more than the parent all the way up makes the generation equal the distance from
        // adam. It also rules out a cycle, in which a node would have to be later than itself.
        QCOMPARE(n.generation, byId.value(*n.parentId)->generation + 1);
      }
      // A prophet's node carries his id twice and no name; his names are required in kProphets
      // instead, by prophetsTable.
      if (n.isProphet) {
        ++prophets;
        QCOMPARE(n.prophetId, std::optional<QString>(n.id));
        QVERIFY(!n.name && !n.nameAr);
      } else {
        QVERIFY(!n.prophetId);
        QVERIFY2(n.name && !n.name->isEmpty(), qPrintable(n.id));
        // The Arabic name is present exactly when the node is a person; a structural node must
        // have none.
        QCOMPARE(bool(n.nameAr), !isStructural(n));
      }
      if (isStructural(n)) QCOMPARE(*n.name, QStringLiteral("… many generations …"));
      // Both texts are optional, but one that is present must be complete in the three languages.
      for (const auto& text : {n.note, n.relation}) {
        if (!text) continue;
        QVERIFY2(text->id && text->ar, qPrintable(n.id));
        for (const QString& t : {text->en, *text->id, *text->ar}) {
          QVERIFY2(!t.trimmed().isEmpty() && !t.contains(u'<') && !t.contains(u'*'), qPrintable(t));
        }
      }
      // Tallied for the totals below, which have to be changed together with the table when a note
      // or a relation is added or removed.
      notes += n.note ? 1 : 0;
      relations += n.relation ? 1 : 0;
    }
    QCOMPARE(prophets, 25);
    QCOMPARE(notes, 44);
    QCOMPARE(relations, 22);
    QCOMPARE(byId.value(QStringLiteral("musa"))->scripture, std::optional<QString>(QStringLiteral("Tawrāh")));
    // A parent who is a woman: the wives, and Maryam for ʿĪsā.
    QVERIFY(byId.value(QStringLiteral("maryam"))->isFemale);
    QVERIFY(byId.value(QStringLiteral("hajar"))->isFemale);
    QVERIFY(!byId.value(QStringLiteral("imran-isa"))->isFemale);
  }

  // The lists are in the order relativesOf returns them, and each prophet is left out of his own
  // siblings.
  void relatives_data() {
    QTest::addColumn<QString>("prophet");
    QTest::addColumn<QStringList>("parents");
    QTest::addColumn<QStringList>("mothers");
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("spouses");
    // Builds a list from plain ASCII ids and keeps the rows short; l({}) is an empty list.
    const auto l = [](std::initializer_list<const char*> ids) {
      QStringList out;
      for (const char* id : ids) out << QString::fromLatin1(id);
      return out;
    };
    QTest::newRow("adam") << "adam" << l({}) << l({}) << l({}) << l({"qabil", "habil", "sheeth"}) << l({"hawwa"});
    QTest::newRow("nuh") << "nuh" << l({"lamik"}) << l({}) << l({}) << l({"sam", "ham", "yafith", "yam"}) << l({});
    QTest::newRow("ibrahim") << "ibrahim" << l({"azar"}) << l({}) << l({"haran"})
                             << l({"madyan-anc", "ismail", "ishaq"}) << l({"sara", "hajar"});
    // Both wives of ibrahim are expected as mothers, for ishaq as for ismail: mothers are taken
    // from the father's wives as a group, without saying which one bore the child.
    QTest::newRow("ishaq") << "ishaq" << l({"ibrahim"}) << l({"sara", "hajar"}) << l({"madyan-anc", "ismail"})
                           << l({"isu", "yaqub"}) << l({});
    QTest::newRow("ismail") << "ismail" << l({"ibrahim"}) << l({"sara", "hajar"}) << l({"madyan-anc", "ishaq"})
                            << l({"gap-ismail-adnan"}) << l({});
    QTest::newRow("yaqub") << "yaqub" << l({"ishaq"}) << l({}) << l({"isu"})
                           << l({"yusuf", "banyamin", "yahuda", "lawi"}) << l({});
    // yaqub's four children minus yusuf himself leave three siblings.
    QTest::newRow("yusuf") << "yusuf" << l({"yaqub"}) << l({}) << l({"banyamin", "yahuda", "lawi"}) << l({}) << l({});
    // haran is ibrahim's brother, but ibrahim is not listed here: relatives stop at parents,
    // siblings, children and spouses.
    QTest::newRow("lut") << "lut" << l({"haran"}) << l({}) << l({}) << l({}) << l({});
    QTest::newRow("hud") << "hud" << l({"eram"}) << l({}) << l({"salih"}) << l({}) << l({});
    QTest::newRow("musa") << "musa" << l({"imran-musa"}) << l({}) << l({"harun"}) << l({}) << l({});
    // maryam is the parent the node links to, so she stands under parents and the mothers stay
    // empty. The detail page still labels her "Mother", see detailModel_data.
    QTest::newRow("isa") << "isa" << l({"maryam"}) << l({}) << l({}) << l({}) << l({});
    QTest::newRow("muhammad") << "muhammad" << l({"abdullah"}) << l({"aminah"}) << l({}) << l({}) << l({});
    // A structural parent is no parent, yet its other children are siblings.
    QTest::newRow("dawud") << "dawud" << l({}) << l({}) << l({}) << l({"sulayman"}) << l({});
    // A structural node is dropped as a parent but kept as a child: gap-dawud-later appears here,
    // and its chip is the one prophetScreens clicks.
    QTest::newRow("sulayman") << "sulayman" << l({"dawud"}) << l({}) << l({}) << l({"gap-dawud-later"}) << l({});
    QTest::newRow("zakariya") << "zakariya" << l({}) << l({}) << l({"imran-isa", "ilyas", "yunus", "dhulkifl"})
                              << l({"yahya"}) << l({});
    // An id that is not a prophet's gives five empty lists and no error, even when, like maryam,
    // it is a node of the graph.
    QTest::newRow("no such prophet") << "" << l({}) << l({}) << l({}) << l({}) << l({});
    QTest::newRow("a person, not a prophet") << "maryam" << l({}) << l({}) << l({}) << l({}) << l({});
  }
  void relatives() {
    QFETCH(QString, prophet);
    const ProphetRelatives r = relativesOf(prophet);
    QTEST(idsOf(r.parents), "parents");
    QTEST(idsOf(r.mothers), "mothers");
    QTEST(idsOf(r.siblings), "siblings");
    QTEST(idsOf(r.children), "children");
    QTEST(idsOf(r.spouses), "spouses");
    // Worked out again from the five lists, so hasAny() cannot drift from them, for instance when
    // only the spouses are filled.
    const bool any = !r.parents.isEmpty() || !r.mothers.isEmpty() || !r.siblings.isEmpty() || !r.children.isEmpty() ||
                     !r.spouses.isEmpty();
    QCOMPARE(r.hasAny(), any);
  }

  // The 25 prophets in the display order, each on one node of the family graph; chapter counts,
  // texts in three languages, bodies of 67 to 262 English characters, references that open a verse.
  void prophetsTable() {
    const QStringList order{"adam",   "nuh",      "ibrahim",  "yusuf",   "musa",     "isa",   "idris",
                            "hud",    "salih",    "lut",      "ismail",  "ishaq",    "yaqub", "ayyub",
                            "shuayb", "harun",    "dhulkifl", "dawud",   "sulayman", "ilyas", "alyasa",
                            "yunus",  "zakariya", "yahya",    "muhammad"};
    // Runs parallel to `order`, index by index. The first six add up to 23 and the other nineteen
    // have one each, which makes the 42 checked at the end.
    const QList<int> chapters{3, 3, 5, 5, 4, 3, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    QCOMPARE(kProphets.size(), std::size_t(25));
    int total = 0;
    for (std::size_t i = 0; i < kProphets.size(); ++i) {
      const Prophet& p = kProphets[i];
      QCOMPARE(p.id, order[int(i)]);
      QCOMPARE(int(p.chapters.size()), chapters[int(i)]);
      QVERIFY(!p.nameAr.isEmpty() && !p.nameTranslit.isEmpty() && !p.nameEn.isEmpty());
      // Exactly one node: none would leave the prophet without a family, two would make his
      // relatives ambiguous. Nodes without a prophetId never match.
      QVERIFY2(std::count_if(kLineage.begin(), kLineage.end(),
                             [&](const LineageNode& n) { return n.prophetId == p.id; }) == 1,
               qPrintable(p.id));
      checkText(p.summary, p.id);
      for (const ProphetChapter& c : p.chapters) {
        checkText(c.title, p.id);
        checkText(c.body, p.id);
        // size() counts UTF-16 units, not bytes, so a letter such as "ā" in its single-character
        // form counts as one.
        QVERIFY2(c.body.en.size() >= 67 && c.body.en.size() <= 262, qPrintable(c.body.en));
        checkQuranRef(c.ref);
        ++total;
      }
    }
    QCOMPARE(total, 42);
    // Index 16 is dhulkifl. The dash marks a prophet without an English name; the list leaves it
    // out of the subtitle and the detail page shows an empty name.
    QCOMPARE(kProphets[16].nameEn, QStringLiteral("—"));
    QCOMPARE(prophetOrFirst(QStringLiteral("musa")).nameTranslit, QStringLiteral("Mūsā"));
    // An id that is not found falls back to the first prophet, whatever its length.
    QCOMPARE(prophetOrFirst(QString(1000, u'x')).id, QStringLiteral("adam"));
    // "%6D" is the letter m, yet the id is compared as it stands and not decoded, so this is not
    // musa.
    QCOMPARE(prophetOrFirst(QStringLiteral("%6Dusa")).id, QStringLiteral("adam"));
  }

  // 14 chapters "01".."14" with 34 stories, the English and Indonesian titles of the table, three
  // languages, sources whose verses exist.
  void seerahTable() {
    // Stories of each chapter in order, adding up to the 34 checked below.
    const QList<int> stories{2, 3, 4, 3, 4, 3, 3, 2, 1, 1, 2, 2, 2, 2};
    QCOMPARE(kSeerahChapters.size(), std::size_t(14));
    int total = 0;
    for (std::size_t i = 0; i < kSeerahChapters.size(); ++i) {
      const SeerahChapter& c = kSeerahChapters[i];
      // Padded to two digits: index 0 gives "01", index 13 gives "14". The routes and the lookup
      // below use this same text.
      QCOMPARE(c.number, QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0')));
      QCOMPARE(int(c.stories.size()), stories[int(i)]);
      checkText(c.title, c.number);
      checkText(c.summary, c.number);
      for (const SeerahStory& story : c.stories) {
        checkText(story.title, c.number);
        checkText(story.body, c.number);
        checkSource(story.source);
        ++total;
      }
    }
    QCOMPARE(total, 34);
    QCOMPARE(kSeerahChapters[6].title.en, QStringLiteral("Hijrah to Madīnah"));
    QCOMPARE(*kSeerahChapters[4].title.id, QStringLiteral("Dakwah terang-terangan & penyiksaan"));
    QCOMPARE(*kSeerahChapters[13].title.id, QStringLiteral("Wafat (11 H)"));
    // Index 6 is chapter "07", which has three stories. The count tells it from the fallback, as
    // chapter "01" has two.
    QCOMPARE(seerahChapterOrFirst(QStringLiteral("07")).stories.size(), std::size_t(3));
    // The number is matched as text, so "7" does not find "07". Whatever matches no chapter, the
    // empty text included, gives the first.
    for (const char* number : {"7", "15", "", "../01"}) {
      QCOMPARE(seerahChapterOrFirst(QString::fromLatin1(number)).number, QStringLiteral("01"));
    }
  }

  // Seven stories with the settings of the table, bodies of 300 to 360 English characters; the
  // fourth's source begins with a verse, which its chip opens.
  void wisdomStoriesTable() {
    const QStringList settings{"Madīnah", "Umayyad caliphate", "1187 CE / 583 AH", "Year 10 of Prophethood",
                               "Iraq",    "Baghdad",           "Baghdad"};
    QCOMPARE(kWisdomStories.size(), std::size_t(7));
    for (std::size_t i = 0; i < kWisdomStories.size(); ++i) {
      const detail::Story& story = kWisdomStories[i];
      QCOMPARE(story.setting.en, settings[int(i)]);
      // The English title only names the story in a failure message.
      checkText(story.setting, story.title.en);
      checkText(story.title, story.title.en);
      checkText(story.body, story.title.en);
      QVERIFY2(story.body.en.size() >= 300 && story.body.en.size() <= 360, qPrintable(story.body.en));
      checkSource(story.source);
    }
    // The space after the verse matters: without it a source beginning "Q 17:10" would pass as
    // well.
    QVERIFY(kWisdomStories[3].source.startsWith(QStringLiteral("Q 17:1 ")));
    QCOMPARE(citation::resolveRoute(kWisdomStories[3].source), QStringLiteral("/surah/17?ayah=1"));
  }

  // The list rows: the subtitle rule (no English name for "—"), the chapter counts by number, and
  // the texts in the interface language, English where a table has no text of its own.
  void listModels() {
    ProphetsModel prophets(StateContainer::instance(), nullptr);
    const QVariantList subtitles = rowsOf(prophets.prophets(), "prophetSubtitle");
    QCOMPARE(subtitles.size(), 25);
    // Index 2 is ibrahim with five chapters; index 6, idris, has one and takes the singular.
    QCOMPARE(subtitles[2].toString(), QStringLiteral("Abraham · 5 chapters"));
    QCOMPARE(subtitles[6].toString(), QStringLiteral("Enoch · 1 chapter"));
    // dhulkifl again: with the dash left out, the separator goes too and only the count remains.
    QCOMPARE(subtitles[16].toString(), QStringLiteral("1 chapter"));
    QCOMPARE(rowsOf(prophets.prophets(), "prophetRoute")[4].toString(), QStringLiteral("/prophets/musa"));
    QCOMPARE(prophets.kicker(), QStringLiteral("25 PROPHETS NAMED IN THE QURʾĀN"));

    SeerahModel seerah(StateContainer::instance(), nullptr);
    QCOMPARE(rowsOf(seerah.chapters(), "storyCount")[8].toString(), QStringLiteral("1 story"));
    // The route carries the padded number, as seerahChapterOrFirst would not find "8".
    QCOMPARE(rowsOf(seerah.chapters(), "chapterRoute")[7].toString(), QStringLiteral("/seerah/08"));
    // The honorific, an Arabic letter, would pull the number after it to its left.
    QCOMPARE(seerah.kicker(), QStringLiteral("LIFE OF THE PROPHET \u2068ﷺ\u2069 · 14 CHAPTERS"));

    // The models made above stay alive across the switch, so their rows must follow the language
    // without being rebuilt by the caller.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("id"));
    QCOMPARE(rowsOf(seerah.chapters(), "chapterTitle")[11].toString(), QStringLiteral("Fatḥ Makkah (8 H)"));
    // Only the count's word is translated; the English name stays in the Indonesian subtitle.
    QCOMPARE(rowsOf(prophets.prophets(), "prophetSubtitle")[2].toString(), QStringLiteral("Abraham · 5 bab"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    // The third chapter has four stories, written with the Arabic digit and the plural.
    QCOMPARE(rowsOf(seerah.chapters(), "storyCount")[2].toString(), QStringLiteral("٤ قصص"));
    // Created while the language is Arabic and read again in English below, so this model is
    // tested in the other direction.
    WisdomStoriesModel stories(StateContainer::instance(), nullptr);
    QCOMPARE(rowsOf(stories.stories(), "title")[0].toString(), *kWisdomStories[0].title.ar);
    QCOMPARE(rowsOf(stories.stories(), "setting")[1].toString(), *kWisdomStories[1].setting.ar);
    QCOMPARE(rowsOf(stories.stories(), "source")[1].toString(), kWisdomStories[1].source);  // as written
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    // The table has "Iraq"; the row shows the English setting in capitals.
    QCOMPARE(rowsOf(stories.stories(), "setting")[4].toString(), QStringLiteral("IRAQ"));
  }

  // The detail's header and family rows, and the info sheet of a relative.
  void detailModel_data() {
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("nameEn");
    QTest::addColumn<QStringList>("rows");  // "Label: chip, chip"
    QTest::newRow("adam") << "adam"
                          << "Ādam"
                          << "Adam"
                          << QStringList{"Wife: Ḥawwāʾ (Eve)", "Children: Qābīl (Cain), Hābīl (Abel), Shīth (Seth)"};
    // The label follows the sex of the parent: maryam is marked female in the table, so the row
    // says "Mother".
    QTest::newRow("isa: a mother") << "isa"
                                   << "ʿĪsā"
                                   << "Jesus" << QStringList{"Mother: Maryam"};
    QTest::newRow("harun") << "harun"
                           << "Hārūn"
                           << "Aaron" << QStringList{"Father: ʿImrān", "Siblings: Mūsā"};
    // Has the four kinds of row and so fixes their order: parent, wives, siblings, children. Two
    // wives make the label plural, where adam's page says "Wife".
    QTest::newRow("ibrahim") << "ibrahim"
                             << "Ibrāhīm"
                             << "Abraham"
                             << QStringList{"Father: Āzar (Terah)", "Wives: Sārah, Hājar", "Siblings: Hārān",
                                            "Children: Madyan, Ismāʿīl, Isḥāq"};
    // His parent in the graph is a structural node, so there is no father row, while the child row
    // is unaffected.
    QTest::newRow("dawud: no structural father") << "dawud"
                                                 << "Dāwūd"
                                                 << "David" << QStringList{"Children: Sulaymān"};
    // The siblings come through a structural parent that is itself not shown, and they mix
    // prophets with ʿImrān, who is not one.
    QTest::newRow("yunus") << "yunus"
                           << "Yūnus"
                           << "Jonah" << QStringList{"Siblings: Zakariyyā, ʿImrān, Ilyās, Dhū al-Kifl"};
    QTest::newRow("dhulkifl: no English name") << "dhulkifl"
                                               << "Dhū al-Kifl"
                                               << "" << QStringList{"Siblings: Zakariyyā, ʿImrān, Ilyās, Yūnus"};
    // The page shows adam for an unknown id, the same fallback as prophetOrFirst.
    QTest::newRow("unknown: the first") << "no-such"
                                        << "Ādam"
                                        << "Adam"
                                        << QStringList{"Wife: Ḥawwāʾ (Eve)",
                                                       "Children: Qābīl (Cain), Hābīl (Abel), Shīth (Seth)"};
  }
  void detailModel() {
    QFETCH(QString, id);
    ProphetDetailModel vm(StateContainer::instance(), nullptr);
    vm.setProphetId(id);
    QTEST(vm.title(), "title");
    QTEST(vm.nameEn(), "nameEn");
    // Each family row is flattened to "Label: chip, chip", so one comparison covers the labels,
    // the chips and the order of both. An empty group has no row at all.
    QStringList rows;
    for (int i = 0; i < vm.family()->rowCount(); ++i) {
      QStringList chips;
      for (const QVariant& p : rowsOf(vm.family(), "people")[i].toList()) chips << p.toMap().value("text").toString();
      rows << rowsOf(vm.family(), "label")[i].toString() + QStringLiteral(": ") + chips.join(QStringLiteral(", "));
    }
    QTEST(rows, "rows");
    // Expected through the same fallback: for "no-such" these are adam's three chapters.
    QCOMPARE(vm.chapters()->rowCount(), int(prophetOrFirst(id).chapters.size()));
  }

  void personSheet() {
    ProphetDetailModel vm(StateContainer::instance(), nullptr);
    vm.setProphetId(QStringLiteral("ibrahim"));
    // Row 3 is the children, after father, wives and siblings as listed for ibrahim in
    // detailModel_data.
    const QVariantList children = rowsOf(vm.family(), "people")[3].toList();
    // Only a chip of a prophet has a route. Madyan, at index 0, has an empty one; prophetScreens
    // shows that such a chip opens the sheet instead.
    QCOMPARE(children[1].toMap().value("route").toString(), QStringLiteral("/prophets/ismail"));
    QVERIFY(children[0].toMap().value("route").toString().isEmpty());
    const QVariantMap hajar = vm.person(QStringLiteral("hajar"));
    QCOMPARE(hajar.value("relation").toString(), QStringLiteral("WIFE"));
    QVERIFY(hajar.value("isWife").toBool());
    QCOMPARE(hajar.value("note").toString(), QStringLiteral("Mother of Ismāʿīl"));
    // This node is not in ibrahim's family, though his id is set: person() is not limited to the
    // relatives on the page.
    const QVariantMap gap = vm.person(QStringLiteral("gap-dawud-later"));
    QCOMPARE(gap.value("name").toString(), QStringLiteral("… many generations …"));
    QVERIFY(gap.value("nameAr").toString().isEmpty() && gap.value("relation").toString().isEmpty());
    QCOMPARE(gap.value("notNamed").toString(),
             QStringLiteral("Not a named prophet in the Qur'an — no dedicated reading."));
    // An unknown id gives an empty map, not the first person, unlike the lookup of a prophet.
    QVERIFY(vm.person(QStringLiteral("nobody")).isEmpty());
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    QCOMPARE(vm.person(QStringLiteral("hajar")).value("relation").toString(), QStringLiteral("زوجة"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // Written as a test so that it runs at its place in the order: Qt Test calls the slots as
  // declared, and the screen tests below need the view to be open. It must stay above them.
  void openTheRootView() {
    QVERIFY(_root.open({1000, 900}, [](StateContainer& c) {
      HistoryEvent e;
      e.id = QStringLiteral("badr");
      e.m = 9;
      e.d = 17;
      e.yearAH = 2;
      e.title = L10n3{QStringLiteral("Battle of Badr"), std::nullopt, std::nullopt};
      e.summary = L10n3{QStringLiteral("The first battle."), std::nullopt, std::nullopt};
      e.sources = {HistorySource{QStringLiteral("Ibn Hisham"), std::nullopt}};
      e.link = QStringLiteral("/seerah/08");
      // The event is captured by value, because `e` is gone when this callback returns while the
      // provider may run later. It is the only event in the list, and historyLinkIntoTheSeerah
      // finds it by its id "badr".
      c.overrideProvider(historyEventsProvider, [e](Ref<HistoryEvents>&) { return HistoryEvents{e}; });
    }));
  }

  // The list's header and credit take no click; a prophet's row opens his page, where a prophet
  // chip walks on and another relative's chip opens the sheet.
  void prophetScreens() {
    go(QStringLiteral("/prophets"));
    QVERIFY(shown(QStringLiteral("prophets-kicker")));
    QVERIFY(!shown(QStringLiteral("prophets-kicker"))->inherits("QQuickAbstractButton"));
    QVERIFY(!shown(QStringLiteral("prophets-credit"))->property("tappable").toBool());
    // sulayman is chosen because one of his children is a structural node, which gives the page a
    // chip without a route.
    _root.click(shown(QStringLiteral("prophet-sulayman")));
    QCOMPARE(_root.router().location(), QStringLiteral("/prophets/sulayman"));
    _root.click(chipOf(shown(QStringLiteral("prophet-family")), QStringLiteral("gap-dawud-later")));
    QTRY_VERIFY(shown(QStringLiteral("person-not-named")));
    QCOMPARE(shown(QStringLiteral("person-name"))->property("text").toString(), QStringLiteral("… many generations …"));
    // The node has neither a relation nor an Arabic name, so the sheet must leave out both items
    // and not show them empty.
    QVERIFY(!shown(QStringLiteral("person-relation")));
    QVERIFY(!shown(QStringLiteral("person-name-ar")));
    // Escape closes the sheet alone. The location is checked afterwards to show that the key did
    // not also leave the page.
    QTest::keyClick(&_root.view(), Qt::Key_Escape);
    QTRY_VERIFY(!shown(QStringLiteral("person-not-named")));
    QCOMPARE(_root.router().location(), QStringLiteral("/prophets/sulayman"));
    QVERIFY(_root.router().back());
    QTRY_COMPARE(_root.router().location(), QStringLiteral("/prophets"));
  }

  // Back from a prophet returns to the prophets tab, from a chapter to the seerah tab.
  void narrativesKeepTheirTab() {
    go(QStringLiteral("/narratives"));
    QVERIFY(shown(QStringLiteral("narratives-prophets")));
    // Inside the tabs the list comes without the header it has on its own page.
    QVERIFY(!shown(QStringLiteral("prophets-kicker")));
    // Searched within the tab's own subtree, so a row with the same name elsewhere in the window
    // cannot be clicked by mistake.
    _root.click(quick_test::shownIn(shown(QStringLiteral("narratives-prophets")), QStringLiteral("prophet-musa")));
    QCOMPARE(_root.router().location(), QStringLiteral("/prophets/musa"));
    QVERIFY(_root.router().back());
    QTRY_VERIFY(shown(QStringLiteral("narratives-prophets")));

    // Emits the tab bar's own signal in place of a click; index 1 is the seerah tab.
    QVERIFY(QMetaObject::invokeMethod(shown(QStringLiteral("narratives-tabs")), "selected", Q_ARG(QVariant, 1)));
    QTRY_VERIFY(shown(QStringLiteral("narratives-seerah")));
    _root.click(quick_test::shownIn(shown(QStringLiteral("narratives-seerah")), QStringLiteral("seerah-14")));
    QCOMPARE(shown(QStringLiteral("seerah-chapter-label"))->property("text").toString(), QStringLiteral("CHAPTER 14"));
    QVERIFY(_root.router().back());
    QTRY_VERIFY(shown(QStringLiteral("narratives-seerah")));
    // Its absence shows that the second tab was restored, not the first one reopened.
    QVERIFY(!shown(QStringLiteral("narratives-prophets")));
  }

  // "Read more" of an event linking to "/seerah/08" opens the chapter over the home; back returns.
  void historyLinkIntoTheSeerah() {
    // The query names the event to open, here the one put in place by openTheRootView.
    go(QStringLiteral("/home?history=badr"));
    QTRY_VERIFY(shown(QStringLiteral("history-read-more")));
    _root.click(shown(QStringLiteral("history-read-more")));
    QTRY_COMPARE(_root.router().location(), QStringLiteral("/seerah/08"));
    QTRY_VERIFY(shown(QStringLiteral("seerah-chapter-label")));
    QCOMPARE(shown(QStringLiteral("seerah-chapter-label"))->property("text").toString(), QStringLiteral("CHAPTER 08"));
    QVERIFY(_root.router().back());
    // Only the start is compared, as the location may carry a query after the path.
    QTRY_VERIFY(_root.router().location().startsWith(QStringLiteral("/home")));
    QTest::qWait(200);  // the sheet has closed and does not open again
    QVERIFY(!shown(QStringLiteral("history-read-more")));
  }

  // Closes the shared view after the last test, while the application still exists.
  void cleanupTestCase() { _root.close(); }
};

QTEST_MAIN(TestNarratives)
#include "tst_narratives.moc"
