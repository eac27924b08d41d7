#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/assets.h"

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
      const QString dir = _folders.path();
      _container->overrideProvider(documentsDirProvider,
                                   [dir](Ref<QString>&) { return dir + QStringLiteral("/documents"); });
      _container->overrideProvider(appSupportDirProvider, [dir](Ref<QString>&) { return dir; });
      _container->overrideProvider(tempDirProvider, [dir](Ref<QString>&) { return dir + QStringLiteral("/tmp"); });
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
