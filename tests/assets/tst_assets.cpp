// The asset folder helper: name resolution, overrides and reading.
#include "app/core/util/assets.h"

#include <QTemporaryDir>
#include <QtTest>

// Checks how asset names become paths and how files are read back. The folder in use is shared
// state set through setAssetsDir, so a test that needs its own files first points it at a fresh
// QTemporaryDir, and cleanup restores the default before the next test runs.
class TestAssets : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this after each test function and each data row, so the setting does not outlive
  // the temporary folder it named.
  void cleanup() { setAssetsDir({}); }

  void defaultFolderIsBesideTheProgram() {
    QCOMPARE(assetsDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets"));
  }

  void resolvesNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");  // relative to the folder; empty: rejected
    QTest::newRow("plain") << "quran/uthmani.txt"
                           << "quran/uthmani.txt";
    QTest::newRow("assets prefix") << "assets/geo/places.tsv.gz"
                                   << "geo/places.tsv.gz";
    QTest::newRow("asset url") << "asset:///assets/sounds/adzan_makkah_full.mp3"
                               << "sounds/adzan_makkah_full.mp3";
    QTest::newRow("asset url escaping") << "asset:///../x"
                                        << "";
    // Dot segments are folded, not refused, as long as the result stays inside: "./" drops out and
    // "x/.." cancels itself.
    QTest::newRow("dot segments inside") << "fonts/./x/../Amiri-Bold.ttf"
                                         << "fonts/Amiri-Bold.ttf";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("prefix only") << "assets/"
                                 << "";
    QTest::newRow("absolute") << "/etc/passwd"
                              << "";
    // Cutting "assets/" leaves "/etc/passwd", so the test for an absolute name has to hold for
    // what remains after the cut.
    QTest::newRow("prefix then absolute") << "assets//etc/passwd"
                                          << "";
    QTest::newRow("parent") << "../secret"
                            << "";
    // One step down and two steps up ends one level above the folder.
    QTest::newRow("parent after a folder") << "quran/../../secret"
                                           << "";
    QTest::newRow("just parent") << ".."
                                 << "";
    QTest::newRow("folder itself") << "."
                                   << "";
    QTest::newRow("backslash") << "quran\\..\\..\\x"
                               << "";
  }
  void resolvesNames() {
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    setAssetsDir(dir.path());
    const QString root = QDir(dir.path()).absolutePath();
    QCOMPARE(assetPath(name), expected.isEmpty() ? QString() : root + u'/' + expected);
    QCOMPARE(assetUrl(name), expected.isEmpty() ? QUrl() : QUrl::fromLocalFile(root + u'/' + expected));
  }

  void overrideAndRestore() {
    QTemporaryDir dir;
    // "sub" is never created, so the ".." must be folded in the text of the path, without help
    // from the disk.
    setAssetsDir(dir.path() + QStringLiteral("/sub/.."));
    QCOMPARE(assetsDir(), QDir(dir.path()).absolutePath());
    setAssetsDir({});
    QCOMPARE(assetsDir(), QCoreApplication::applicationDirPath() + QStringLiteral("/data/assets"));
  }

  void readsWholeFilesAndReportsFailures() {
    QTemporaryDir dir;
    setAssetsDir(dir.path());
    // QFile does not create parent folders, so "quran" must exist before the open below.
    QDir(dir.path()).mkpath(QStringLiteral("quran"));
    QFile f(dir.filePath(QStringLiteral("quran/a.txt")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    // The length is given because the data holds a NUL: 2 bytes of UTF-8, a newline, the NUL and
    // "tail" make 8. Without it the array would end before the NUL.
    const QByteArray content("\xd8\xa8\n\x00tail", 8);
    f.write(content);
    // Closing flushes QFile's buffer, so readAsset finds the full content on disk.
    f.close();

    QString error;
    const auto bytes = readAsset(QStringLiteral("assets/quran/a.txt"), &error);
    QVERIFY(bytes.has_value());
    QCOMPARE(*bytes, content);

    QVERIFY(!readAsset(QStringLiteral("quran/missing.txt"), &error).has_value());
    QVERIFY2(error.contains(QStringLiteral("missing.txt")), qPrintable(error));
    QVERIFY(!readAsset(QStringLiteral("quran"), &error).has_value());  // a folder
    // The same error string is reused, so the check below also shows that a refused name replaces
    // the earlier message.
    QVERIFY(!readAsset(QStringLiteral("../a.txt"), &error).has_value());
    QVERIFY2(error.contains(QStringLiteral("not an asset name")), qPrintable(error));
    QVERIFY(!readAsset(QStringLiteral("quran/missing.txt")).has_value());  // no error wanted
  }
};

QTEST_GUILESS_MAIN(TestAssets)
#include "tst_assets.moc"
