/*
 * Checks how a list of display features is reduced to one fold posture with its hinge rectangle,
 * and how that pair decides between layouts. foldInfoFrom makes the pair; tabletopActive and
 * foldSplitLayout take one and answer whether a route uses its tabletop layout and where the
 * window splits. Most tests are table driven: a slot ending in _data fills the rows, and Qt Test
 * runs the slot of the same name once per row. The last test covers the defaults when no fold is
 * reported.
 */
#include "app/core/fold/fold_info.h"

#include <QTest>

using Type = DisplayFeature::Type;
using State = DisplayFeature::State;

class TestFoldInfo : public QObject {
  Q_OBJECT
 private slots:
  void posture_data();
  void posture();
  void tabletopActive_data();
  void tabletopActive();
  void split_data();
  void split();
  void desktopHasNoPosture();
};

// Lets Qt Test keep the vector in a table column. It has to stand at global scope and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE(std::vector<DisplayFeature>)

void TestFoldInfo::posture_data() {
  QTest::addColumn<std::vector<DisplayFeature>>("features");
  QTest::addColumn<QString>("text");
  // QRectF takes x, y, width and height, while the expected texts print the four edges: 400, 0,
  // 20, 800 becomes left 400, top 0, right 420, bottom 800.
  const QRectF vertical(400, 0, 20, 800);
  const QRectF horizontal(0, 400, 800, 20);
  QTest::newRow("none") << std::vector<DisplayFeature>{} << "FoldInfo(FoldPosture.none, null)";
  QTest::newRow("half-opened horizontal hinge")
      << std::vector<DisplayFeature>{{Type::hinge, State::postureHalfOpened, horizontal}}
      << "FoldInfo(FoldPosture.tabletop, Rect.fromLTRB(0.0, 400.0, 800.0, 420.0))";
  QTest::newRow("fully opened horizontal hinge is skipped")
      << std::vector<DisplayFeature>{{Type::hinge, State::postureFlat, horizontal}}
      << "FoldInfo(FoldPosture.none, null)";
  QTest::newRow("half-opened vertical is book")
      << std::vector<DisplayFeature>{{Type::fold, State::postureHalfOpened, vertical}}
      << "FoldInfo(FoldPosture.book, Rect.fromLTRB(400.0, 0.0, 420.0, 800.0))";
  QTest::newRow("flat vertical fold") << std::vector<DisplayFeature>{{Type::fold, State::postureFlat, vertical}}
                                      << "FoldInfo(FoldPosture.flat, Rect.fromLTRB(400.0, 0.0, 420.0, 800.0))";
  // The first matching feature wins. The half-opened cutout would give tabletop if its type were
  // not checked, the flat horizontal hinge is passed over, and the vertical fold with an unknown
  // state is left and counts as flat.
  QTest::newRow("cutouts skipped, order kept")
      << std::vector<DisplayFeature>{{Type::cutout, State::postureHalfOpened, horizontal},
                                     {Type::hinge, State::postureFlat, horizontal},
                                     {Type::fold, State::unknown, vertical}}
      << "FoldInfo(FoldPosture.flat, Rect.fromLTRB(400.0, 0.0, 420.0, 800.0))";
  // Horizontal means wider than high. At 10 by 10 the sides are equal, so the half-opened hinge
  // gives book and not tabletop.
  QTest::newRow("square feature counts as vertical")
      << std::vector<DisplayFeature>{{Type::hinge, State::postureHalfOpened, QRectF(0, 0, 10, 10)}}
      << "FoldInfo(FoldPosture.book, Rect.fromLTRB(0.0, 0.0, 10.0, 10.0))";
}

void TestFoldInfo::posture() {
  QFETCH(std::vector<DisplayFeature>, features);
  QFETCH(QString, text);
  // Comparing the text checks posture and rectangle together, and a failed row prints both in
  // readable form.
  QCOMPARE(foldInfoFrom(features).toString(), text);
}

void TestFoldInfo::tabletopActive_data() {
  QTest::addColumn<int>("posture");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QStringList>("dismissed");
  QTest::addColumn<bool>("active");
  // Postures are stored in the table as int, which needs no metatype declaration, and are turned
  // back into the enum in the test.
  const int tabletop = int(FoldPosture::tabletop);
  QTest::newRow("qibla") << tabletop << "/qibla" << QStringList{} << true;
  QTest::newRow("qibla closed") << tabletop << "/qibla" << QStringList{QStringLiteral("/qibla")} << false;
  // Closing the tabletop layout counts for that one route only: /qibla in the set leaves /home
  // active.
  QTest::newRow("other route closed") << tabletop << "/home" << QStringList{QStringLiteral("/qibla")} << true;
  QTest::newRow("route without tabletop layout") << tabletop << "/shalat" << QStringList{} << false;
  QTest::newRow("book posture") << int(FoldPosture::book) << "/mushaf" << QStringList{} << false;
}

void TestFoldInfo::tabletopActive() {
  QFETCH(int, posture);
  QFETCH(QString, path);
  QFETCH(QStringList, dismissed);
  QFETCH(bool, active);
  const FoldInfo info{FoldPosture(posture), QRectF(0, 400, 800, 20)};
  // The leading :: is needed because the test slot of the same name hides the free function inside
  // this class.
  QCOMPARE(::tabletopActive(info, path, QSet<QString>(dismissed.begin(), dismissed.end())), active);
}

void TestFoldInfo::split_data() {
  QTest::addColumn<int>("posture");
  QTest::addColumn<qreal>("left");
  QTest::addColumn<bool>("splits");
  // The window is 800 wide and the hinge 20, and both sides need at least 200. At 400 they are 400
  // and 380; at 200 the start just suffices; at 590 the end keeps only 800 - 610 = 190.
  QTest::newRow("hinge in the middle") << int(FoldPosture::flat) << 400.0 << true;
  QTest::newRow("150 from the start") << int(FoldPosture::book) << 150.0 << false;
  QTest::newRow("exactly 200") << int(FoldPosture::flat) << 200.0 << true;
  QTest::newRow("too near the end") << int(FoldPosture::flat) << 590.0 << false;
  QTest::newRow("tabletop never splits") << int(FoldPosture::tabletop) << 400.0 << false;
}

void TestFoldInfo::split() {
  QFETCH(int, posture);
  QFETCH(qreal, left);
  QFETCH(bool, splits);
  const QRectF hinge(left, 0, 20, 800);
  const auto layout = foldSplitLayout(FoldInfo{FoldPosture(posture), hinge}, hinge, 800);
  QCOMPARE(layout.has_value(), splits);
  if (layout) {
    QCOMPARE(layout->startWidth, left);
    QCOMPARE(layout->gap, 20.0);
  }
  // Without a hinge rectangle there is no split, also in the rows whose posture and position would
  // allow one.
  QVERIFY(!foldSplitLayout(FoldInfo{FoldPosture(posture), hinge}, std::nullopt, 800));
}

void TestFoldInfo::desktopHasNoPosture() {
  // Asked without any scope in place, the lookup gives the default info, so callers need no
  // special case for desktops.
  QCOMPARE(FoldScope::of(), FoldInfo{});
  FoldScope scope;
  QCOMPARE(scope.posture(), QStringLiteral("none"));
  QVERIFY(scope.hinge().isNull());
  QVERIFY(!scope.tabletopActiveFor(QStringLiteral("/qibla")));

  StateContainer c;
  QVERIFY(c.read(tabletopDismissedProvider).isEmpty());
}

QTEST_MAIN(TestFoldInfo)
#include "tst_fold_info.moc"
