// Builds the screen of every route in the root view, offscreen, and fails on any QML warning; and
// the root view's start on the splash alone.
#include "app/core/routing/route_table.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/util/assets.h"
#include "tests/support/process_maps.h"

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

  // Runs first, before anything in this program imports Qt Quick Controls. A start builds the splash
  // alone for its first frame; the screen stack, which brings the controls, comes once that frame
  // is out and takes the same splash over, sized with the window from then on.
  void theFirstFrameIsTheSplashAloneThenTheStackTakesItOver() {
    const char* controls = "libqtquickcontrols2basicstyleplugin";
    StateContainer container;
    StateContainer::setInstance(&container);
    QQuickView view;
    view.engine()->addImportPath(QStringLiteral("qrc:/"));
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.resize(800, 600);
    view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
    QCOMPARE(view.status(), QQuickView::Ready);
    auto* splash = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("splash-screen"));
    QVERIFY(splash);
    QCOMPARE(splash->width(), 800.0);
    QVERIFY(!mapped(controls));

    QSignalSpy frames(&view, &QQuickWindow::frameSwapped);
    view.show();
    QTRY_VERIFY(frames.count() > 0);
    QTRY_VERIFY(mapped(controls));
    QTRY_VERIFY(view.rootObject()->property("topStack").value<QQuickItem*>());
    QCOMPARE(view.rootObject()->findChild<QQuickItem*>(QStringLiteral("splash-screen")), splash);
    view.resize(900, 650);
    QTRY_COMPARE(splash->width(), 900.0);
    QCOMPARE(splash->height(), 650.0);
    view.setSource(QUrl());
    StateContainer::setInstance(nullptr);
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
