/*
 * Checks the geometry behind the decorative shapes as plain numbers: which lattice tiles are drawn
 * and how far the lattice drifts, the outlines of stars, arch and status marks, and the segment
 * arithmetic of Segmented. Nothing is painted; paths are read back element by element and compared
 * with coordinates worked out by hand. QtTest calls a _data function first, then runs its partner
 * once per row. The animation test alone depends on time and needs the event loop.
 */
#include "app/shared_ui/ornaments.h"
#include "app/shared_ui/premium_search_field.h"

#include <QTest>

#include <cmath>

class TestOrnaments : public QObject {
  Q_OBJECT
 private slots:
  void latticeRange_data();
  void latticeRange();
  void latticeShift();
  void stillLatticeNeverMoves();
  void starPoints();
  void mihrabArch();
  void statusMarks();
  void segmentedLayout_data();
  void segmentedLayout();
};

void TestOrnaments::latticeRange_data() {
  QTest::addColumn<qreal>("w");
  QTest::addColumn<qreal>("h");
  QTest::addColumn<int>("columns");  // drawn columns, -1 .. ceil(w / T) + 1
  QTest::addColumn<int>("rows");
  // 30 / 64 rounds up to 1, so the last column is 2, and -1 to 2 makes 4; the rows work out the
  // same.
  QTest::newRow("smaller than a tile: 4 x 4") << 30.0 << 20.0 << 4 << 4;
  QTest::newRow("exact tiles") << 128.0 << 64.0 << 5 << 4;
  // 130 / 64 rounds up to 3, so the columns run from -1 to 4, six in all.
  QTest::newRow("partial tile rounds up") << 130.0 << 65.0 << 6 << 5;
  QTest::newRow("empty layer") << 0.0 << 0.0 << 3 << 3;
}

void TestOrnaments::latticeRange() {
  QFETCH(qreal, w);
  QFETCH(qreal, h);
  QFETCH(int, columns);
  QFETCH(int, rows);
  const auto r = ornament::latticeRange(w, h, 64);
  QCOMPARE(r.firstColumn, -1);
  QCOMPARE(r.firstRow, -1);
  QCOMPARE(r.lastColumn - r.firstColumn + 1, columns);
  QCOMPARE(r.lastRow - r.firstRow + 1, rows);
}

void TestOrnaments::latticeShift() {
  QCOMPARE(ornament::latticeShift(0), QPointF(0, 4));
  const QPointF quarter = ornament::latticeShift(0.25);
  // A quarter turn in floating point can leave y near 1e-16 instead of 0, which a relative
  // comparison with zero would reject.
  QVERIFY(std::abs(quarter.x() - 4) < 1e-9 && std::abs(quarter.y()) < 1e-9);
  for (qreal t : {0.1, 0.33, 0.8}) {
    const QPointF p = ornament::latticeShift(t);
    QVERIFY(std::abs(std::hypot(p.x(), p.y()) - 4) < 1e-9);  // a circle of radius 4
  }
}

void TestOrnaments::stillLatticeNeverMoves() {
  IslamicPatternBackground still;
  still.setAnimate(false);
  // No QML engine builds this item, so the test makes the completion call itself, after the
  // property is set.
  still.componentComplete();
  QTest::qWait(100);
  QCOMPARE(still.phase(), 0.0);

  IslamicPatternBackground moving;
  moving.setAnimate(true);
  moving.componentComplete();
  QTRY_VERIFY(moving.phase() > 0);
  moving.setAnimate(false);
  // Switching the animation off puts the phase back to zero; it does not freeze where it was.
  QCOMPARE(moving.phase(), 0.0);
}

void TestOrnaments::starPoints() {
  // Tile star: 16 points, even ones at 0.42 T, odd ones at 0.21 T, the first at 3 o'clock.
  const QPainterPath tile = ornament::latticeStar(100);
  QCOMPARE(tile.elementCount(), 17);  // 16 points and the closing line
  QCOMPARE(QPointF(tile.elementAt(0)), QPointF(42, 0));
  const QPointF odd = tile.elementAt(1);
  QVERIFY(std::abs(std::hypot(odd.x(), odd.y()) - 21) < 1e-9);
  QVERIFY(odd.y() > 0);  // clockwise on screen: the second point lies below the axis

  // The badge star: first point straight up, R = 0.46 S, inner 0.6 R.
  const qreal s = 56;
  // The centre is 28 and R is 25.76, so the point at -90 degrees has x 28 and y 2.24.
  const QPainterPath star = ornament::starPath(QPointF(s / 2, s / 2), 0.46 * s, 0.6 * 0.46 * s, -90);
  const QPointF top = star.elementAt(0);
  QVERIFY(std::abs(top.x() - s / 2) < 1e-9);
  QVERIFY(std::abs(top.y() - (s / 2 - 0.46 * s)) < 1e-9);
}

void TestOrnaments::mihrabArch() {
  const QPainterPath p = ornament::mihrabArch(400);
  QCOMPARE(QPointF(p.elementAt(0)), QPointF(160, 52));
  // The path is left open: closing it would bring the current position back to (160, 52).
  QCOMPARE(p.currentPosition(), QPointF(240, 52));
  const QRectF box = p.boundingRect();
  QCOMPARE(box.left(), 160.0);
  QCOMPARE(box.right(), 240.0);
  QVERIFY(box.top() > 0 && box.top() < 12);  // the apex curve stays under its control point
}

void TestOrnaments::statusMarks() {
  // On a 22-pixel glyph one unit is 13/16 px and the grid starts at 11 - 6.5.
  const qreal s = 22;
  // 13 * 22 / 352 = 0.8125, so 16 units span 13 pixels.
  const qreal u = 13 * s / 352;
  const QPointF o(11 - 6.5, 11 - 6.5);
  const QPainterPath tick = ornament::statusTick(s);
  QCOMPARE(tick.elementCount(), 3);
  QCOMPARE(QPointF(tick.elementAt(0)), o + QPointF(3.5 * u, 8.5 * u));
  QCOMPARE(QPointF(tick.elementAt(1)), o + QPointF(6.5 * u, 11.5 * u));
  QCOMPARE(QPointF(tick.elementAt(2)), o + QPointF(12.5 * u, 4.5 * u));
  const QPainterPath dash = ornament::statusDash(s);
  QCOMPARE(QPointF(dash.elementAt(0)), o + QPointF(4.5 * u, 8 * u));
  QCOMPARE(QPointF(dash.elementAt(1)), o + QPointF(11.5 * u, 8 * u));
  QCOMPARE(ornament::statusMarkWidth(s), 2.2 * u);
}

void TestOrnaments::segmentedLayout_data() {
  QTest::addColumn<QVariantList>("options");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<int>("index");
  const auto opt = [](const QVariant& v) { return QVariant(QVariantMap{{QStringLiteral("value"), v}}); };
  QTest::newRow("first match") << QVariantList{opt(1), opt(2), opt(2)} << QVariant(2) << 1;
  QTest::newRow("none") << QVariantList{opt(1), opt(2)} << QVariant(3) << -1;
  QTest::newRow("text values") << QVariantList{opt(QStringLiteral("a")), opt(QStringLiteral("b"))}
                               << QVariant(QStringLiteral("b")) << 1;
  QTest::newRow("plain values") << QVariantList{QStringLiteral("x"), QStringLiteral("y")}
                                << QVariant(QStringLiteral("x")) << 0;
  QTest::newRow("no options") << QVariantList{} << QVariant(1) << -1;
}

void TestOrnaments::segmentedLayout() {
  QFETCH(QVariantList, options);
  QFETCH(QVariant, value);
  QFETCH(int, index);
  QCOMPARE(Segmented::indexOf(options, value), index);
  // Ten of the 310 pixels are inset, 5 at each end. With three options a segment is 100 wide, so
  // index 1 starts at 105; index -1 rests at 5 like index 0.
  const qreal w = Segmented::segmentWidth(310, int(options.size()));
  QCOMPARE(w, options.isEmpty() ? 0.0 : 300.0 / options.size());
  QCOMPARE(Segmented::highlightX(index, w), 5 + std::max(index, 0) * w);
}

QTEST_MAIN(TestOrnaments)
#include "tst_ornaments.moc"
