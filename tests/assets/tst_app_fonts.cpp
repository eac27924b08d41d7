// The shipped fonts: every file loads, the families the screens ask for exist, and Arabic text is
// shaped with joined letter forms in each Arabic family.
#include "app/core/util/assets.h"

#include <QFontDatabase>
#include <QGlyphRun>
#include <QRawFont>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtTest>

namespace {

// The glyphs of a text laid out in one font, with the family that actually drew them.
struct Shaped {
  QList<quint32> glyphs;
  QStringList families;
};

Shaped shape(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  QTextOption option;
  option.setTextDirection(Qt::RightToLeft);
  layout.setTextOption(option);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  Shaped s;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    s.glyphs += run.glyphIndexes();
    s.families << run.rawFont().familyName();
  }
  return s;
}

}  // namespace

class TestAppFonts : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void everyFileLoads_data() {
    QTest::addColumn<QString>("file");
    for (const QString& f : appFontFiles()) QTest::newRow(qPrintable(f)) << f;
  }
  void everyFileLoads() {
    QFETCH(QString, file);
    const QString path = assetPath(file);
    QVERIFY2(QFile::exists(path), qPrintable(path));
    const int id = QFontDatabase::addApplicationFont(path);
    QVERIFY(id >= 0);
    QVERIFY(!QFontDatabase::applicationFontFamilies(id).isEmpty());
    QVERIFY(QFontDatabase::removeApplicationFont(id));
  }

  void registersTheFamiliesTheScreensUse() {
    const QStringList families = registerAppFonts();
    for (const char* f : {"Amiri", "Amiri Quran", "Scheherazade New", "Source Serif 4"}) {
      QVERIFY2(families.contains(QLatin1String(f)), qPrintable(families.join(u", ")));
      QVERIFY(QFontDatabase::families().contains(QLatin1String(f)));
    }
    // The PDF needs Amiri in bold; the serif headings weights 500 and 600; one text is italic Amiri.
    QVERIFY(QFontDatabase::styles(QStringLiteral("Amiri")).contains(QStringLiteral("Bold")));
    QVERIFY(QFontDatabase::styles(QStringLiteral("Amiri")).contains(QStringLiteral("Italic")));
    for (const auto weight : {QFont::Normal, QFont::Medium, QFont::DemiBold}) {
      QFont serif(QStringLiteral("Source Serif 4"));
      serif.setWeight(weight);
      const QRawFont raw = QRawFont::fromFont(serif);
      QCOMPARE(raw.familyName(), QStringLiteral("Source Serif 4"));
      QCOMPARE(raw.weight(), int(weight));
    }
  }

  void arabicLettersJoin_data() {
    QTest::addColumn<QString>("family");
    QTest::newRow("Amiri Quran") << "Amiri Quran";
    QTest::newRow("Scheherazade New") << "Scheherazade New";
    QTest::newRow("Amiri") << "Amiri";
  }
  void arabicLettersJoin() {
    QFETCH(QString, family);
    registerAppFonts();
    QFont font(family, 28);
    font.setStyleStrategy(QFont::NoFontMerging);
    const QString seen = QStringLiteral("س");
    const Shaped alone = shape(seen, font);
    const Shaped word = shape(seen + seen + seen, font);  // initial, medial and final forms
    QCOMPARE(alone.families, QStringList{family});
    QVERIFY(!word.families.isEmpty());
    for (const QString& f : word.families) QCOMPARE(f, family);
    QCOMPARE(alone.glyphs.size(), 1);
    QVERIFY(word.glyphs.size() >= 3);
    // Joined forms are other glyphs than the isolated letter, and differ from each other.
    QSet<quint32> distinct(word.glyphs.cbegin(), word.glyphs.cend());
    QVERIFY2(!distinct.contains(alone.glyphs[0]), "an isolated form inside a word");
    QVERIFY(distinct.size() >= 3);
  }

  void missingFontsAreLoggedAndSkipped() {
    QTemporaryDir empty;
    setAssetsDir(empty.path());
    for (qsizetype i = 0; i < appFontFiles().size(); ++i) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[assets\\] font failed: .*: missing$")));
    }
    QCOMPARE(registerAppFonts(), QStringList());

    // A file that is not a font is rejected, not fatal.
    QDir(empty.path()).mkpath(QStringLiteral("fonts"));
    QFile junk(empty.filePath(QStringLiteral("fonts/Amiri-Regular.ttf")));
    QVERIFY(junk.open(QIODevice::WriteOnly));
    junk.write("not a font");
    junk.close();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Amiri-Regular.ttf: not a usable font$")));
    for (qsizetype i = 1; i < appFontFiles().size(); ++i) {
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral(": missing$")));
    }
    QCOMPARE(registerAppFonts(), QStringList());
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }
};

QTEST_MAIN(TestAppFonts)
#include "tst_app_fonts.moc"
