// A place label that looks like markup (it can come from a backup file of unknown origin) is shown
// as the characters it is on every screen that shows it: no image is fetched from the network and
// nothing is drawn as rich text.
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

class TestHostileLabels : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  void placeLabelStaysText() {
    HttpFixtureServer server;
    QVERIFY(server.isListening());
    const QString label =
        QStringLiteral("<img src=\"%1\" width=40><b>Berlin</b>").arg(server.url(QStringLiteral("/x.png")).toString());
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path());
    StateContainer::setInstance(&c);
    QVERIFY(c.read(sharedPrefsProvider)->setBool(QStringLiteral("s.khatamModalDismissed"), true));
    QVERIFY(awaitResult(c.read(settingsControllerProvider)->mutate([&label](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("DE"), label, 52.52, 13.40);
    })));
    auto view = std::make_unique<QQuickView>();
    QCOMPARE(quick_test::showRootView(*view, {1200, 900}), QQuickView::Ready);

    int shown = 0;
    for (const char* route : {"/home", "/prayer", "/qibla", "/settings", "/notifications", "/prayer/timetable"}) {
      c.read(routerProvider)->go(QString::fromLatin1(route));
      QTest::qWait(400);
      for (QQuickItem* item : view->contentItem()->findChildren<QQuickItem*>()) {
        if (!item->inherits("QQuickText") || !item->property("text").toString().contains(u"<img")) continue;
        ++shown;
        QVERIFY2(item->property("textFormat").toInt() == 0,  // Text.PlainText
                 qPrintable(QStringLiteral("%1 on %2 guesses the format").arg(item->objectName(), route)));
      }
    }
    QVERIFY(shown > 0);  // the label is on screen somewhere, as text
    QCOMPARE(server.requestCount(), 0);

    view.reset();
    StateContainer::setInstance(nullptr);
  }
};

QTEST_MAIN(TestHostileLabels)
#include "tst_hostile_labels.moc"
