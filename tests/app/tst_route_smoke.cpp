// Builds the screen of every route in the root view, offscreen, and fails on any QML warning.
#include "app/core/routing/route_table.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/util/assets.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

extern void qml_register_types_Tavrel();

class TestRouteSmoke : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));  // the splash screen's logo
  }

  void everyRouteBuildsWithoutWarnings() {
    StateContainer container;
    StateContainer::setInstance(&container);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    QStringList warnings;
    connect(view.engine(), &QQmlEngine::warnings, this, [&warnings](const QList<QQmlError>& errors) {
      for (const auto& e : errors) warnings << e.toString();
    });
    view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);

    Router& router = *container.read(routerProvider);
    for (int width : {500, 1000}) {
      view.resize(width, 720);
      view.show();
      for (const RouteSpec& route : RouteTable::routes()) {
        QString location = route.pattern;
        location.replace(QRegularExpression(QStringLiteral(":[A-Za-z]+")), QStringLiteral("1"));
        router.go(location);
        QCoreApplication::processEvents();
        QCOMPARE(router.path(), location);
        router.push(QStringLiteral("/settings/about"));
        QCoreApplication::processEvents();
        QVERIFY(router.back());
        QCoreApplication::processEvents();
      }
    }
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join(u'\n')));
    view.setSource(QUrl());
    StateContainer::setInstance(nullptr);
  }
};

QTEST_MAIN(TestRouteSmoke)
#include "tst_route_smoke.moc"
