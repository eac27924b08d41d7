#include "app/core/util/app_module.h"
#include "app/domain/content_packs/pack_files.h"
#include "app/features/location/data/module_position_source.h"
#include "tests/support/await_future.h"
#include "tests/support/process_maps.h"

#include <QFile>
#include <QtTest>

// This program links the application library and no module: what the maps show of a module is
// what its first use loaded.
class TestAppModules : public QObject {
  Q_OBJECT
 private slots:
  void theLibraryLinksNoModuleLibraries() {
    // (Not libzip nor libcrypto: the test library itself writes its fixture archives with libzip.)
    for (const char* library : {"/media.so", "/positioning.so", "/printing.so", "/archive.so", "libQt6Multimedia",
                                "libQt6Positioning", "libQt6PrintSupport"}) {
      QVERIFY2(!mapped(library), library);
    }
  }

  void thePositionSourceLoadsItsModuleAtItsFirstRequest() {
    ModulePositionSource source;
    QVERIFY(!mapped("/positioning.so"));
    // Whatever this machine has (a back end or none), the answer comes.
    awaitResult(source.isServiceEnabled());
    QVERIFY(mapped("/positioning.so"));
    QVERIFY(mapped("libQt6Positioning"));
  }

  void thePrintingModuleHasItsEntryPoint() {
    QString error;
    QVERIFY2(appModuleEntry(QStringLiteral("printing.so"), "tavrel_printing_print", &error), qPrintable(error));
    QVERIFY(mapped("libQt6PrintSupport"));
  }

  void theArchiveModuleComesWithTheFirstDigest() {
    QTemporaryDir dir;
    QFile file(dir.filePath(QStringLiteral("abc")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();
    QCOMPARE(sha256OfFile(file.fileName()),
             QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"));
    QVERIFY(mapped("/archive.so"));
    QVERIFY(mapped("libcrypto"));
  }

  void aMissingModuleOrEntryPointSaysWhy() {
    QString error;
    QVERIFY(!appModuleEntry(QStringLiteral("no-such-module.so"), "entry", &error));
    QVERIFY(!error.isEmpty());
    error.clear();
    QVERIFY(!appModuleEntry(QStringLiteral("printing.so"), "no_such_entry", &error));
    QVERIFY(!error.isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestAppModules)
#include "tst_app_modules.moc"
