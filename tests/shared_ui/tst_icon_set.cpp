// The icon set: names resolve to code points that both shipped icon fonts draw, unknown names
// draw nothing with one diagnostic line, and only icons with a reading direction mirror.
#include "app/core/util/assets.h"
#include "app/shared_ui/bidi_text.h"
#include "app/shared_ui/icon_set.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QtTest>

class TestIconSet : public QObject {
  Q_OBJECT
 private slots:
  // The fonts and the name table come from the built assets, so the folder is set before a test
  // looks up a glyph.
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void namesTheScreensUseAreDrawnInBothStyles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<uint>("code");
    QTest::newRow("search") << "search" << 0xe8b6u;
    QTest::newRow("close") << "close" << 0xe5cdu;
    QTest::newRow("back") << "arrow_back" << 0xe5c4u;
    QTest::newRow("home") << "home" << 0xe88au;
    QTest::newRow("open book") << "menu_book" << 0xea19u;
    QTest::newRow("mosque") << "mosque" << 0xeab2u;
    QTest::newRow("app grid") << "apps" << 0xe5c3u;
    QTest::newRow("gear") << "settings" << 0xe8b8u;
    QTest::newRow("heart") << "favorite" << 0xe87du;
  }
  void namesTheScreensUseAreDrawnInBothStyles() {
    QFETCH(QString, name);
    QFETCH(uint, code);
    const QString glyph = icons::glyph(name);
    // Comparing as UCS-4 shows that the glyph is exactly one code point, with nothing before or
    // after it.
    QCOMPARE(glyph.toUcs4(), QList<uint>{code});
    for (const bool filled : {true, false}) {
      const QRawFont raw = QRawFont::fromFont(icons::font(filled, 24));
      // Qt quietly substitutes another font when a family is missing, so the family is checked
      // before the character; otherwise a fallback font could satisfy the next check.
      QCOMPARE(raw.familyName(), QString::fromLatin1(filled ? "Material Icons" : "Material Icons Outlined"));
      QVERIFY2(raw.supportsCharacter(char32_t(code)), qPrintable(name));
    }
  }

  void unknownNameDrawsNothingAndIsLoggedOnce() {
    // Has to come before the first lookup, as it announces the warning to expect; the test fails
    // if the warning never arrives. The name must not be looked up earlier in this program,
    // because it is logged only once.
    QTest::ignoreMessage(QtWarningMsg, "[icons] unknown icon: no_such_icon");
    QCOMPARE(icons::glyph(QStringLiteral("no_such_icon")), QString());
    QCOMPARE(icons::glyph(QStringLiteral("no_such_icon")), QString());  // no second line
    // An empty name also gives an empty string.
    QCOMPARE(icons::glyph(QString()), QString());
  }

  // A lower bound, not an exact count, so the table may grow while a truncated or unread one still
  // fails.
  void tableIsComplete() { QVERIFY(icons::codepoints().size() > 2000); }

  void onlyIconsWithAReadingDirectionMirror_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("mirrors");
    QTest::newRow("back") << "arrow_back" << true;
    QTest::newRow("forward") << "arrow_forward" << true;
    QTest::newRow("next") << "chevron_right" << true;
    QTest::newRow("send") << "send" << true;
    QTest::newRow("search") << "search" << false;
    // East is a fixed direction, not a reading direction, so its arrow must not flip in a
    // right-to-left layout.
    QTest::newRow("compass east") << "east" << false;
    QTest::newRow("play") << "play_arrow" << false;
  }
  void onlyIconsWithAReadingDirectionMirror() {
    QFETCH(QString, name);
    QFETCH(bool, mirrors);
    QCOMPARE(icons::isDirectional(name), mirrors);
  }

  void numbersWithUnitsAreIsolated() {
    // U+2066 and U+2069 keep the degree sign to the right of its number inside right-to-left text.
    QCOMPARE(bidi::isolateLtr(QStringLiteral("295°")), QStringLiteral("\u2066295°\u2069"));
    // Empty text stays empty instead of becoming a pair of invisible marks, so callers can still
    // test for it.
    QCOMPARE(bidi::isolateLtr(QString()), QString());
  }
};

QTEST_MAIN(TestIconSet)
#include "tst_icon_set.moc"
