// The narratives' constant tables: the prophets' family graph and who a prophet's relatives are.
#include "app/features/narratives/data/lineage.h"

#include <QSet>
#include <QtTest>

namespace {
QStringList idsOf(const QList<const LineageNode*>& nodes) {
  QStringList ids;
  for (const LineageNode* n : nodes) ids << n->id;
  return ids;
}
}  // namespace

class TestNarratives : public QObject {
  Q_OBJECT

 private slots:
  // Unique ids, parents that exist, generations that follow the links, one node per prophet,
  // structural nodes as "many generations", notes and labels in three languages, no markup.
  void lineageTable() {
    QCOMPARE(kLineage.size(), std::size_t(87));
    QSet<QString> ids;
    QHash<QString, const LineageNode*> byId;
    for (const LineageNode& n : kLineage) {
      QVERIFY2(!ids.contains(n.id), qPrintable(n.id));
      ids << n.id;
      byId.insert(n.id, &n);
    }
    int prophets = 0;
    int notes = 0;
    int relations = 0;
    for (const LineageNode& n : kLineage) {
      if (n.id == u"adam") {
        QVERIFY(!n.parentId);
        QCOMPARE(n.generation, 0);
      } else {
        QVERIFY2(n.parentId && byId.contains(*n.parentId), qPrintable(n.id));
        QCOMPARE(n.generation, byId.value(*n.parentId)->generation + 1);
      }
      if (n.isProphet) {
        ++prophets;
        QCOMPARE(n.prophetId, std::optional<QString>(n.id));
        QVERIFY(!n.name && !n.nameAr);
      } else {
        QVERIFY(!n.prophetId);
        QVERIFY2(n.name && !n.name->isEmpty(), qPrintable(n.id));
        QCOMPARE(bool(n.nameAr), !isStructural(n));
      }
      if (isStructural(n)) QCOMPARE(*n.name, QStringLiteral("… many generations …"));
      for (const auto& text : {n.note, n.relation}) {
        if (!text) continue;
        QVERIFY2(text->id && text->ar, qPrintable(n.id));
        for (const QString& t : {text->en, *text->id, *text->ar}) {
          QVERIFY2(!t.trimmed().isEmpty() && !t.contains(u'<') && !t.contains(u'*'), qPrintable(t));
        }
      }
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

  void relatives_data() {
    QTest::addColumn<QString>("prophet");
    QTest::addColumn<QStringList>("parents");
    QTest::addColumn<QStringList>("mothers");
    QTest::addColumn<QStringList>("siblings");
    QTest::addColumn<QStringList>("children");
    QTest::addColumn<QStringList>("spouses");
    const auto l = [](std::initializer_list<const char*> ids) {
      QStringList out;
      for (const char* id : ids) out << QString::fromLatin1(id);
      return out;
    };
    QTest::newRow("adam") << "adam" << l({}) << l({}) << l({}) << l({"qabil", "habil", "sheeth"}) << l({"hawwa"});
    QTest::newRow("nuh") << "nuh" << l({"lamik"}) << l({}) << l({}) << l({"sam", "ham", "yafith", "yam"}) << l({});
    QTest::newRow("ibrahim") << "ibrahim" << l({"azar"}) << l({}) << l({"haran"})
                             << l({"madyan-anc", "ismail", "ishaq"}) << l({"sara", "hajar"});
    QTest::newRow("ishaq") << "ishaq" << l({"ibrahim"}) << l({"sara", "hajar"}) << l({"madyan-anc", "ismail"})
                           << l({"isu", "yaqub"}) << l({});
    QTest::newRow("ismail") << "ismail" << l({"ibrahim"}) << l({"sara", "hajar"}) << l({"madyan-anc", "ishaq"})
                            << l({"gap-ismail-adnan"}) << l({});
    QTest::newRow("yaqub") << "yaqub" << l({"ishaq"}) << l({}) << l({"isu"})
                           << l({"yusuf", "banyamin", "yahuda", "lawi"}) << l({});
    QTest::newRow("yusuf") << "yusuf" << l({"yaqub"}) << l({}) << l({"banyamin", "yahuda", "lawi"}) << l({}) << l({});
    QTest::newRow("lut") << "lut" << l({"haran"}) << l({}) << l({}) << l({}) << l({});
    QTest::newRow("hud") << "hud" << l({"eram"}) << l({}) << l({"salih"}) << l({}) << l({});
    QTest::newRow("musa") << "musa" << l({"imran-musa"}) << l({}) << l({"harun"}) << l({}) << l({});
    QTest::newRow("isa") << "isa" << l({"maryam"}) << l({}) << l({}) << l({}) << l({});
    QTest::newRow("muhammad") << "muhammad" << l({"abdullah"}) << l({"aminah"}) << l({}) << l({}) << l({});
    // A structural parent is no parent, yet its other children are siblings.
    QTest::newRow("dawud") << "dawud" << l({}) << l({}) << l({}) << l({"sulayman"}) << l({});
    QTest::newRow("sulayman") << "sulayman" << l({"dawud"}) << l({}) << l({}) << l({"gap-dawud-later"}) << l({});
    QTest::newRow("zakariya") << "zakariya" << l({}) << l({}) << l({"imran-isa", "ilyas", "yunus", "dhulkifl"})
                              << l({"yahya"}) << l({});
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
    const bool any = !r.parents.isEmpty() || !r.mothers.isEmpty() || !r.siblings.isEmpty() || !r.children.isEmpty() ||
                     !r.spouses.isEmpty();
    QCOMPARE(r.hasAny(), any);
  }
};

QTEST_GUILESS_MAIN(TestNarratives)
#include "tst_narratives.moc"
