/*
 * Checks three decisions behind the root view without creating a window: the text scale, the
 * interface language, and the direction, bold and motion flags of AppFrame. The first two are
 * functions fed from data tables; the flags are read back after apply(), which can be called again
 * with changed inputs.
 */
#include "app/app.h"

#include <QtTest>

class TestRootView : public QObject {
  Q_OBJECT
 private slots:
  // The platform factor multiplies the app's own: 1.0 times 1.15 stays 1.15, while results beyond
  // 0.8 or 2.0 are clamped. A platform factor of 0 counts as 1, or the last row could not give
  // 1.3.
  void textScale_data() {
    QTest::addColumn<double>("platform");
    QTest::addColumn<int>("scale");
    QTest::addColumn<double>("expected");
    QTest::newRow("huge at 150 % clamps to 2") << 1.5 << int(UiTextScale::huge) << 2.0;
    QTest::newRow("small at 85 % clamps to 0.8") << 0.85 << int(UiTextScale::small) << 0.8;
    QTest::newRow("large") << 1.0 << int(UiTextScale::large) << 1.15;
    QTest::newRow("no platform factor") << 0.0 << int(UiTextScale::xLarge) << 1.3;
  }
  void textScale() {
    QFETCH(double, platform);
    QFETCH(int, scale);
    QFETCH(double, expected);
    QCOMPARE(appTextScaler(platform, uiTextScaleFactor(static_cast<UiTextScale>(scale))), expected);
  }

  void language_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("system");
    QTest::addColumn<QString>("expected");
    QTest::newRow("forced id") << "id" << QStringList{"ar-SA"} << "id";
    QTest::newRow("system French") << "system" << QStringList{"fr-FR"} << "en";
    QTest::newRow("system prefers a later supported one") << "system" << QStringList{"fr-FR", "ar-EG", "id"} << "ar";
    QTest::newRow("old Indonesian code") << "system" << QStringList{"in-ID"} << "id";
    // An unsupported explicit setting gives English without consulting the system list, although
    // that list holds a supported language.
    QTest::newRow("unsupported setting") << "de" << QStringList{"ar"} << "en";
  }
  void language() {
    QFETCH(QString, setting);
    QFETCH(QStringList, system);
    QFETCH(QString, expected);
    QCOMPARE(resolveLanguage(setting, system), expected);
  }

  void accessibilityOverrides() {
    AppFrame frame(nullptr);
    AppFrame::Inputs in;
    in.locale = "ar";
    in.reduceMotion = false;
    in.boldBody = false;
    in.platformBold = true;
    frame.apply(in);
    QVERIFY(frame.rtl());
    QVERIFY(frame.boldText());  // the platform asks for bold text
    QVERIFY(!frame.reduceMotion());
    in.reduceMotion = true;
    frame.apply(in);
    QVERIFY(frame.reduceMotion());
  }
};

QTEST_GUILESS_MAIN(TestRootView)
#include "tst_root_view.moc"
