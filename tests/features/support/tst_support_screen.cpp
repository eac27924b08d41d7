/*
 * Exercises the functions behind the support page directly, without building a screen. The first
 * test turns a region, a language and a payment page address into titles, labels and instructions;
 * the later ones go from asset names to decoded pictures, the list of regions that have a code,
 * suggested file names and saved copies. The asset tests share one setting, the assets folder,
 * which is set once before they run. Saving reports through an optional error, so an empty result
 * means success.
 */
#include "app/core/util/assets.h"
#include "app/features/support/data/support_content.h"
#include "tests/support/small_tmpfs.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

class TestSupportScreen : public QObject {
  Q_OBJECT

 private slots:
  // Asset names below are relative, so the folder must be set before anything is read; Qt Test
  // runs this slot ahead of the tests.
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets")); }

  void regionsAndTitlesByLanguage() {
    const QUrl page(QStringLiteral("https://pay.example.org/tavrel"));
    // Of the three languages tried, just "id" starts on Indonesia; Arabic starts on the global
    // region like English.
    QCOMPARE(initialRegion(QStringLiteral("id")), SupportRegion::indonesia);
    QCOMPARE(initialRegion(QStringLiteral("en")), SupportRegion::global);
    QCOMPARE(initialRegion(QStringLiteral("ar")), SupportRegion::global);
    QCOMPARE(support_detail::qrFor(SupportRegion::indonesia, QStringLiteral("id"), page).title,
             QStringLiteral("Indonesia · QRIS"));
    QCOMPARE(support_detail::qrFor(SupportRegion::indonesia, QStringLiteral("en"), page).title,
             QStringLiteral("Indonesia · QRIS (any e-wallet)"));
    QCOMPARE(supportTexts(QStringLiteral("ar"), QStringLiteral("a@b.c")).indonesiaLabel, QStringLiteral("إندونيسيا"));
    QCOMPARE(supportTexts(QStringLiteral("ar"), QStringLiteral("a@b.c")).globalLabel, QStringLiteral("دولي"));
    QCOMPARE(supportTexts(QStringLiteral("en"), QStringLiteral("a@b.c")).contactLine,
             QStringLiteral("For any other method or larger gift, reach out at a@b.c."));
    // Only the international entry has a link; its address (without the scheme) is in the Indonesian
    // and Arabic instructions only.
    QVERIFY(!support_detail::qrFor(SupportRegion::indonesia, QStringLiteral("en"), page).link);
    QCOMPARE(support_detail::qrFor(SupportRegion::global, QStringLiteral("en"), page).link, std::optional<QUrl>(page));
    QVERIFY(support_detail::qrFor(SupportRegion::global, QStringLiteral("id"), page)
                .instructions.contains(u" pay.example.org/tavrel "));
    QVERIFY(
        !support_detail::qrFor(SupportRegion::global, QStringLiteral("en"), page).instructions.contains(u"example"));
  }

  void shippedPicturesDecode() {
    // The names stay plain C strings because QVERIFY2 prints one as its message, which tells which
    // picture failed.
    for (const char* name : {"assets/whats_new/1.8.2-en.jpg", "assets/whats_new/1.8.2-id.jpg",
                             "assets/whats_new/1.8.3-en.jpg", "assets/whats_new/1.8.3-id.jpg"}) {
      const QImage image(assetPath(QString::fromLatin1(name)));
      QVERIFY2(!image.isNull(), name);
      QVERIFY(image.width() >= 320);
    }
  }

  // A code is shown only where the build gave a readable image; the default build has none, so
  // the page shows no code at all rather than a made-up one.
  void regionsWithACode() {
    QCOMPARE(supportQrAsset(SupportRegion::indonesia), QString());
    QCOMPARE(supportQrAsset(SupportRegion::global), QString());
    QVERIFY(supportQrRegions().isEmpty());
    const QString image = QStringLiteral("assets/whats_new/1.8.2-en.jpg");
    // Each pair holds the Indonesian image name, then the global one. The last two pairs name a
    // file for both regions, yet Indonesia drops out: having a name is not enough, the file must
    // load as an image.
    const QList<std::pair<QString, QString>> cases = {{image, QString()},
                                                      {QString(), image},
                                                      {QStringLiteral("assets/branding/none.png"), image},
                                                      {QStringLiteral("assets/NOTICE"), image}};
    const QList<QList<SupportRegion>> expected = {
        {SupportRegion::indonesia}, {SupportRegion::global}, {SupportRegion::global}, {SupportRegion::global}};
    for (qsizetype i = 0; i < cases.size(); ++i) {
      const auto& [qris, paypal] = cases[i];
      // Passed in place of the build's own asset names, so one build can try every combination. It
      // refers to this round's pair and must not outlive it.
      const auto asset = [&](SupportRegion r) { return r == SupportRegion::indonesia ? qris : paypal; };
      QCOMPARE(supportQrRegions(asset), expected[i]);
    }
  }

  void suggestedNames() {
    // The folder is dropped, "tavrel-" goes in front and the extension stays, so a PNG is not
    // offered as a JPG.
    QCOMPARE(suggestedQrFileName(QStringLiteral("assets/branding/support-paypal.png")),
             QStringLiteral("tavrel-support-paypal.png"));
    QCOMPARE(suggestedQrFileName(QStringLiteral("assets/branding/support-qris.jpg")),
             QStringLiteral("tavrel-support-qris.jpg"));
  }

  void savingCopiesTheImage() {
    QTemporaryDir dir;
    const QString target = dir.filePath(QStringLiteral("tavrel-qris_id.jpg"));
    QCOMPARE(saveQrAsset(QStringLiteral("assets/whats_new/1.8.2-en.jpg"), target), std::nullopt);
    QFile saved(target);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    // Comparing bytes, not pixels, shows that the image was copied and not encoded again.
    QCOMPARE(saved.readAll(), *readAsset(QStringLiteral("assets/whats_new/1.8.2-en.jpg")));
  }

  void failedSavesKeepTheOldFileAndSayWhy() {
    QTemporaryDir dir;
    // A missing image is a failure, and writes nothing.
    const QString target = dir.filePath(QStringLiteral("out.jpg"));
    QVERIFY(saveQrAsset(QStringLiteral("assets/branding/nope.jpg"), target).has_value());
    QVERIFY(!QFile::exists(target));
    // A read-only disk: the error comes back and the earlier file stays whole.
    SmallTmpfs disk(256 * 1024);
    // QSKIP leaves the function here, so where the small disk can't be mounted the missing-image
    // half has still been checked.
    if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
    const QString old = disk.filePath(QStringLiteral("tavrel-qris_id.jpg"));
    QFile f(old);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("old");
    // Closing writes out the three bytes and must come before the remount: Linux refuses to make a
    // disk read-only while a file on it is open for writing.
    f.close();
    QVERIFY(disk.remountReadOnly());
    QVERIFY(saveQrAsset(QStringLiteral("assets/whats_new/1.8.2-en.jpg"), old).has_value());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), QByteArray("old"));
  }
};

QTEST_MAIN(TestSupportScreen)
#include "tst_support_screen.moc"
