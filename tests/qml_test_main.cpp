#include "app/core/state/state_container.h"
#include "app/core/util/assets.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QTemporaryDir>
#include <QtQuickTest>

#include <memory>

extern void qml_register_types_Tavrel();

// Gives QML tests the application's module "Tavrel", the built assets (icon fonts, texts) and a
// state container of their own whose folders are temporary, for the screens' view models.
class Setup : public QObject {
  Q_OBJECT
 public slots:
  void qmlEngineAvailable(QQmlEngine* engine) {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    if (!_container) {
      _container = std::make_unique<StateContainer>();
      test_app::useFolders(*_container, _folders.path());
      StateContainer::setInstance(_container.get());
    }
    qml_register_types_Tavrel();
    engine->addImportPath(QStringLiteral("qrc:/"));
  }
  void cleanupTestCase() {
    StateContainer::setInstance(nullptr);
    _container.reset();
  }

 private:
  QTemporaryDir _folders;
  std::unique_ptr<StateContainer> _container;
};

QUICK_TEST_MAIN_WITH_SETUP(tavrel_qml, Setup)

#include "qml_test_main.moc"
