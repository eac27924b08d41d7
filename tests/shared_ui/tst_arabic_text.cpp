/*
 * Checks how the reading settings become an Arabic text style: font family with fallbacks, pixel
 * size and line height. The C++ functions are tested first with settings built by a helper,
 * including sizes out of range, and then the QML element is created from source and its properties
 * are read back. Sizes are compared as drawn pixels, worked out from the font's point size and the
 * screen's resolution, so a font set in points is still checked in pixels. The QML module has to
 * be registered before the element is created.
 */
#include "app/core/settings/settings_state.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/arabic_text.h"

#include <QFontInfo>
#include <QGuiApplication>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QScreen>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {
// Starts from a copy of the defaults, so fields the style tests do not name keep valid values.
SettingsState settingsWith(double px, ArabicFont font, LineSpacing spacing) {
  SettingsState s = *defaultSettingsState();
  s.arabicTextPx = px;
  s.arabicFont = font;
  s.lineSpacing = spacing;
  return s;
}

// The pixel size Qt draws a font at.
qreal drawnPixels(const QFont& f) {
  // A point is 1/72 inch: at 96 dots per inch, 21 pt gives 21 × 96 / 72 = 28 px.
  return f.pointSizeF() * QGuiApplication::primaryScreen()->logicalDotsPerInchY() / 72.0;
}
}  // namespace

class TestArabicText : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qml_register_types_Tavrel(); }

  void familiesAndLineHeights() {
    QCOMPARE(arabicFamilyFor(ArabicFont::uthmani), "Amiri Quran");
    QCOMPARE(arabicFamilyFor(ArabicFont::indoPak), "Scheherazade New");
    QCOMPARE(arabicFamilyFor(ArabicFont::amiri), "Amiri");
    QCOMPARE(lineHeightFor(LineSpacing::compact), 1.5);
    QCOMPARE(lineHeightFor(LineSpacing::comfortable), 1.9);
    QCOMPARE(lineHeightFor(LineSpacing::roomy), 2.4);
  }

  // The style: size × factor, the given height over the spacing's, the fallbacks after the font.
  void style() {
    const SettingsState roomy = settingsWith(28.0, ArabicFont::indoPak, LineSpacing::roomy);
    const ArabicTextStyle plain = arabicStyle(roomy);
    QCOMPARE(plain.lineHeight, 2.4);
    // The chosen font comes first, and the fallbacks keep their order behind it.
    QCOMPARE(plain.families, (QStringList{"Scheherazade New", "Amiri Quran", "Amiri"}));
    const ArabicTextStyle given = arabicStyle(roomy, 0.71, 1.3);
    QCOMPARE(given.lineHeight, 1.3);
    QVERIFY(qFuzzyCompare(given.pixelSize, 28.0 * 0.71));
    // A font that is itself a fallback is not listed twice.
    QCOMPARE(arabicStyle(settingsWith(28.0, ArabicFont::uthmani, LineSpacing::compact)).families,
             (QStringList{"Amiri Quran", "Amiri"}));
    // 28 × 0.85 = 23.8 px. The tolerance covers rounding on the way through points.
    QVERIFY(qAbs(drawnPixels(arabicStyle(roomy, 0.85).font()) - 23.8) < 1e-6);
  }

  // Sizes from a restored backup draw within 8..200 px.
  void boundedSizes_data() {
    QTest::addColumn<double>("stored");
    QTest::addColumn<double>("drawn");
    QTest::newRow("zero") << 0.0 << 8.0;
    QTest::newRow("negative") << -5.0 << 8.0;
    QTest::newRow("huge") << 10000.0 << 200.0;
    // NaN has no nearest bound, so it is replaced by 28 instead of being clamped to 8 or 200.
    QTest::newRow("not a number") << qQNaN() << 28.0;
    QTest::newRow("inside") << 31.5 << 31.5;
  }
  void boundedSizes() {
    QFETCH(double, stored);
    QFETCH(double, drawn);
    QCOMPARE(arabicStyle(settingsWith(stored, ArabicFont::uthmani, LineSpacing::comfortable)).pixelSize, drawn);
    // The bounds also hold when a font is built directly from families and a size, without
    // settings.
    QVERIFY(qAbs(drawnPixels(arabicFont({"Amiri"}, stored)) - drawn) < 1e-6);
  }

  void labels() {
    const AppLocalizations en(QStringLiteral("en"));
    const AppLocalizations id(QStringLiteral("id"));
    QCOMPARE(uiTextScaleLabel(UiTextScale::normal, en), "Default");
    QCOMPARE(uiTextScaleLabel(UiTextScale::huge, id), "Sangat besar");
    QCOMPARE(lineSpacingLabel(LineSpacing::roomy, en), "Roomy");
    QCOMPARE(arabicFontLabel(ArabicFont::uthmani, id), "Utsmani");
  }

  // The QML element: 28 × 0.85 draws at 23.8 px, the line height is a fixed multiple of it, the
  // fallbacks follow the reading font, and markup in the text stays plain text.
  void qmlElement() {
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    QQmlComponent component(&engine);
    component.setData(R"(
import QtQuick
import Tavrel
ArabicText { arabicTextPx: 28.0; sizeFactor: 0.85; lineSpacing: "roomy"; arabicFont: "amiri"
             text: "<b>بِسْمِ</b>"; width: 300 }
)",
                      QUrl());
    std::unique_ptr<QObject> object(component.create());
    // create() returns null when the QML does not compile, and errorString() then tells why.
    QVERIFY2(object, qPrintable(component.errorString()));
    QVERIFY(qFuzzyCompare(object->property("pixelSize").toDouble(), 23.8));
    const QFont font = object->property("font").value<QFont>();
    QVERIFY(qAbs(drawnPixels(font) - 23.8) < 1e-6);
    // The element's fallback is the generic `serif`, unlike the list arabicStyle() gives.
    QCOMPARE(font.families(), (QStringList{"Amiri", "serif"}));
    // In fixed-height mode QML reads lineHeight in pixels, not as a factor, so the product is
    // expected: 23.8 × 2.4 = 57.12.
    QVERIFY(qFuzzyCompare(object->property("lineHeight").toDouble(), 23.8 * 2.4));
    QCOMPARE(object->property("lineHeightMode").toInt(), 1);  // Text.FixedHeight
    QCOMPARE(object->property("textFormat").toInt(), 0);      // Text.PlainText
  }
};

QTEST_MAIN(TestArabicText)
#include "tst_arabic_text.moc"
