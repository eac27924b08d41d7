#include "app/core/util/asset_images.h"
#include "app/core/util/assets.h"
#include "host_api/image_file.h"
#include "tests/support/process_maps.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QtTest>

#include <memory>

using tavrel::host_api::readImageFile;

// Bundled pictures read without Qt's image plug-ins, directly and through the "asset" provider.
class TestAssetImages : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void aBuiltInFormatIsReadWithoutThePlugins() {
    const QString logo = assetPath(QStringLiteral("branding/logo_sq.png"));
    QSize original;
    QCOMPARE(readImageFile(logo, {}, nullptr, &original).size(), QSize(512, 512));
    QCOMPARE(original, QSize(512, 512));
    // Fitted in a box keeping the square; a side of 0 follows the other.
    const struct {
      QSize within;
      QSize read;
    } cases[] = {{{208, 208}, {208, 208}}, {{208, 100}, {100, 100}}, {{0, 64}, {64, 64}}, {{1024, 0}, {1024, 1024}}};
    for (const auto& c : cases) QCOMPARE(readImageFile(logo, c.within).size(), c.read);
    for (const char* plugin : {"libqgif", "libqjpeg", "libqico", "libqsvg"}) QVERIFY2(!mapped(plugin), plugin);

    QString error;
    QVERIFY(readImageFile(assetPath(QStringLiteral("branding/none.png")), {}, &error).isNull());
    QVERIFY(!error.isEmpty());
  }

  void anImageShowsAnAssetThroughTheProvider() {
    QQmlEngine engine;
    const QUrl url = assetImageUrl(&engine, QStringLiteral("branding/logo_sq.png"));
    QCOMPARE(url.toString(), QStringLiteral("image://asset/branding/logo_sq.png"));
    QVERIFY(engine.imageProvider(QStringLiteral("asset")));
    QCOMPARE(assetImageUrl(&engine, QStringLiteral("x.png")).host(), QStringLiteral("asset"));  // one provider
    QCOMPARE(assetImageUrl(nullptr, QStringLiteral("branding/logo_sq.png")),
             assetUrl(QStringLiteral("branding/logo_sq.png")));

    const auto image = [&engine](const QUrl& source) {
      QQmlComponent component(&engine);
      component.setData("import QtQuick\nImage { asynchronous: true; sourceSize.width: 208; sourceSize.height: 208 }",
                        QUrl());
      std::unique_ptr<QObject> item(component.create());
      item->setProperty("source", source);
      return item;
    };
    const auto logo = image(url);
    QTRY_COMPARE(logo->property("status").toInt(), 1);  // Image.Ready
    QCOMPARE(logo->property("implicitWidth").toReal(), 208.0);
    QCOMPARE(logo->property("implicitHeight").toReal(), 208.0);
    for (const char* plugin : {"libqgif", "libqjpeg", "libqico"}) QVERIFY2(!mapped(plugin), plugin);

    // A name leading outside the assets reads nothing.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("Failed to get image from provider"));
    const auto outside = image(assetImageUrl(&engine, QStringLiteral("../assets/branding/logo_sq.png")));
    QTRY_COMPARE(outside->property("status").toInt(), 3);  // Image.Error
  }
};

QTEST_MAIN(TestAssetImages)
#include "tst_asset_images.moc"
