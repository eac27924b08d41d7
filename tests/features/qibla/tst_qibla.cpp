/*
 * Checks the bearing and distance to the Kaaba, the text made from a bearing, and the advice on
 * which way to turn. Places with known results run through the calculator, and the computed
 * bearing, not the table's, goes on into the label, so both steps are tested together. The
 * remaining tests feed fixed angles straight to the label and turn functions to pin down rounding,
 * sector edges, wrapping and non-finite input. No state is shared between tests.
 */
#include "app/domain/qibla/qibla_calculator.h"
#include "app/features/qibla/data/qibla_turn.h"
#include "app/l10n/app_localizations.h"

#include <QtTest>

#include <cmath>
#include <limits>

class TestQibla : public QObject {
  Q_OBJECT

 private slots:
  void bearingAndDistance_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::addColumn<double>("bearing");
    QTest::addColumn<QString>("label");
    QTest::addColumn<double>("km");
    QTest::newRow("Kaaba") << 21.4225 << 39.8262 << 0.0 << "0° N" << 0.0;
    QTest::newRow("Jakarta") << -6.2 << 106.8166 << 295.16 << "295° NW" << 7917.0;
    QTest::newRow("London") << 51.5074 << -0.1278 << 118.99 << "119° SE" << 4794.0;
    QTest::newRow("New York") << 40.7128 << -74.006 << 58.48 << "58° NE" << 10306.0;
    QTest::newRow("Madinah") << 24.4672 << 39.6111 << 176.24 << "176° S" << 339.0;
  }
  void bearingAndDistance() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    QFETCH(double, bearing);
    QFETCH(QString, label);
    QFETCH(double, km);
    const double b = QiblaCalculator::bearing(lat, lng);
    // The difference is not wrapped, so at the Kaaba itself a result of 359.99 would fail against
    // 0 although the two directions almost coincide.
    QVERIFY2(std::abs(b - bearing) < 0.01, qPrintable(QString::number(b)));
    QVERIFY(b >= 0 && b < 360);
    QCOMPARE(bearingLabel(AppLocalizations(u"en"), b), label);
    const double d = QiblaCalculator::distanceKm(lat, lng);
    QVERIFY2(std::abs(d - km) < 1.0, qPrintable(QString::number(d)));
  }

  void compassPointsAtTheBoundaries_data() {
    QTest::addColumn<double>("bearing");
    QTest::addColumn<QString>("point");
    QTest::addColumn<QString>("label");
    // Sectors are 45° wide, centred on their point and closed at the lower edge: NE starts at
    // exactly 22.5 and N at 337.5. The number is rounded separately, halves away from zero, so
    // 22.5 reads 23.
    QTest::newRow("22.5 belongs to NE") << 22.5 << "NE"
                                        << "23° NE";
    QTest::newRow("just below 22.5") << 22.49 << "N"
                                     << "22° N";
    QTest::newRow("337.5 is N") << 337.5 << "N"
                                << "338° N";
    QTest::newRow("337.49 is NW") << 337.49 << "NW"
                                  << "337° NW";
    QTest::newRow("-10 is N, shown unwrapped") << -10.0 << "N"
                                               << "-10° N";
    QTest::newRow("359.5 rounds to 360") << 359.5 << "N"
                                         << "360° N";
    QTest::newRow("-0.4 shows 0, not -0") << -0.4 << "N"
                                          << "0° N";
    // The point comes from the wrapped angle, 900 - 720 = 180, while the number stays as given.
    QTest::newRow("720 + 180") << 900.0 << "S"
                               << "900° S";
    QTest::newRow("huge bearing") << 1e300 << QString() << QString();  // label checked below
  }
  void compassPointsAtTheBoundaries() {
    QFETCH(double, bearing);
    QFETCH(QString, point);
    QFETCH(QString, label);
    const AppLocalizations en(u"en");
    if (bearing > 1e200) {
      // Any finite bearing has a label; no overflow in the number.
      QVERIFY(bearingLabel(en, bearing).endsWith(compassPoint(en, bearing)));
      // Needed beside the check above, because endsWith() is true for an empty string and would
      // accept a missing point.
      QVERIFY(!compassPoint(en, bearing).isEmpty());
      return;
    }
    QCOMPARE(compassPoint(en, bearing), point);
    QCOMPARE(bearingLabel(en, bearing), label);
  }

  void otherLanguages() {
    const AppLocalizations id(u"id");
    QCOMPARE(bearingLabel(id, 295.16), QStringLiteral("295° BL"));
    const AppLocalizations ar(u"ar");
    // Points run clockwise from north in steps of 45°, so 295.16 / 45 = 6.56 rounds to index 7,
    // north-west.
    const QString nw = ar.compassPoints().at(7);
    // The Arabic label uses Arabic-Indic digits and wraps the point in U+2068 and U+2069, which
    // isolate its text direction from the number. compassPoint() returns the bare name without
    // them.
    QCOMPARE(bearingLabel(ar, 295.16), QStringLiteral("٢٩٥° ") + QChar(0x2068) + nw + QChar(0x2069));
    QCOMPARE(compassPoint(ar, 295.16), nw);
  }

  void notFiniteGivesNoLabel() {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const AppLocalizations en(u"en");
    QVERIFY(std::isnan(QiblaCalculator::bearing(nan, 10)));
    QVERIFY(std::isnan(QiblaCalculator::distanceKm(10, inf)));
    QCOMPARE(bearingLabel(en, nan), QString());
    QCOMPARE(bearingLabel(en, inf), QString());
    QCOMPARE(compassPoint(en, -inf), QString());
    // The poles and the antipode still give a bearing in range.
    for (const auto& [lat, lng] : {std::pair{90.0, 0.0}, {-90.0, 0.0}, {-21.4225, -140.1738}}) {
      // At the antipode all directions are equally short, so no particular angle is expected, just
      // a finite one in range.
      const double b = QiblaCalculator::bearing(lat, lng);
      QVERIFY(std::isfinite(b) && b >= 0 && b < 360);
    }
  }

  void turnAdvice_data() {
    QTest::addColumn<double>("qibla");
    QTest::addColumn<double>("heading");
    QTest::addColumn<bool>("facing");
    QTest::addColumn<int>("degrees");
    QTest::addColumn<bool>("right");
    // Here d is qibla minus heading, wrapped to above -180 and up to 180. Within 5° either way
    // counts as facing, and then degrees is 0 and right is false, which does not mean left.
    QTest::newRow("d = 5 is facing") << 295.0 << 290.0 << true << 0 << false;
    QTest::newRow("d = -5 is facing") << 290.0 << 295.0 << true << 0 << false;
    QTest::newRow("d = 5.6 turns right 6") << 295.0 << 289.4 << false << 6 << true;
    // 10 - 350 = -340 wraps to 20, a right turn; the next row gives 340, which wraps to -20, a
    // left turn.
    QTest::newRow("across north, right") << 10.0 << 350.0 << false << 20 << true;
    QTest::newRow("across north, left") << 350.0 << 10.0 << false << 20 << false;
    QTest::newRow("d = 180 turns right") << 100.0 << 280.0 << false << 180 << true;
    QTest::newRow("d = -179 turns left") << 100.0 << 279.0 << false << 179 << false;
    QTest::newRow("half rounds away") << 100.0 << 89.5 << false << 11 << true;
  }
  void turnAdvice() {
    QFETCH(double, qibla);
    QFETCH(double, heading);
    QFETCH(bool, facing);
    QFETCH(int, degrees);
    QFETCH(bool, right);
    QCOMPARE(qiblaTurn(qibla, heading), (QiblaTurn{.facing = facing, .degrees = degrees, .right = right}));
  }

  void compassLabel() {
    const AppLocalizations en(u"en");
    QCOMPARE(qiblaCompassLabel(en, std::nullopt, 295.16), QStringLiteral("Qibla 295° from north"));
    // The heading comes before the bearing here, the reverse of qiblaTurn(). 295 - 289.4 = 5.6,
    // shown as 6.
    QCOMPARE(qiblaCompassLabel(en, 289.4, 295.0), QStringLiteral("Qibla 295°. Turn right 6°"));
    QCOMPARE(qiblaCompassLabel(en, 10.0, 350.0), QStringLiteral("Qibla 350°. Turn left 20°"));
    QCOMPARE(qiblaCompassLabel(en, 293.0, 295.0), QStringLiteral("Qibla 295°. You are facing the Qibla"));
  }
};

QTEST_APPLESS_MAIN(TestQibla)
#include "tst_qibla.moc"
