#include "app/core/util/assets.h"

#include <QQmlEngine>
#include <QtQuickTest>

extern void qml_register_types_Tavrel();

// Gives QML tests the application's module "Tavrel" and the built assets (icon fonts, texts).
class Setup : public QObject {
  Q_OBJECT
 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    qml_register_types_Tavrel();
    engine->addImportPath(QStringLiteral("qrc:/"));
  }
};

QUICK_TEST_MAIN_WITH_SETUP(tavrel_qml, Setup)

#include "qml_test_main.moc"
