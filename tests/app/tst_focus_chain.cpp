// The keyboard path through the main screens in the root view: Tab and Shift+Tab walk every
// control of the screen and the navigation in one loop, each control showing its focus as it gets
// it; Enter opens what a click opens and Escape closes it with the focus back on its opener.
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {

// A short name of a focused item for messages: its object name, else its type.
QString nameOf(const QQuickItem* item) {
  if (!item) return QStringLiteral("(none)");
  if (!item->objectName().isEmpty()) return item->objectName();
  return QString::fromLatin1(item->metaObject()->className());
}

}  // namespace

class TestFocusChain : public QObject {
  Q_OBJECT
  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  std::unique_ptr<QQuickView> _view;

  Router& router() { return *_c->read(routerProvider); }
  QQuickItem* focused() const { return _view->activeFocusItem(); }
  void go(const QString& location) {
    router().go(location);
    QTest::qWait(300);  // the stack's transition and the first frame
  }
  void press(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
    QTest::keyClick(_view.get(), key, modifiers);
    QCoreApplication::processEvents();
  }

  static constexpr int kLimit = 300;

  // Tab from the current focus until it comes back, at most kLimit steps: the names of the items
  // in order (a list's rows come and go as it scrolls, so names, not the items, are kept).
  QStringList walk() {
    QStringList chain;
    QPointer<QQuickItem> first;
    for (int i = 0; i < kLimit; ++i) {
      press(Qt::Key_Tab);
      QQuickItem* item = focused();
      if (first && item == first) return chain;
      if (!first) first = item;
      chain << nameOf(item);
    }
    return chain;
  }

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    _c = std::make_unique<StateContainer>();
    test_app::useFolders(*_c, _dir.path());
    StateContainer::setInstance(_c.get());
    QVERIFY(_c->read(sharedPrefsProvider)->setBool(QStringLiteral("s.khatamModalDismissed"), true));
    // A stored catalogue for the library, fresh, so no request leaves the test.
    QVERIFY(_c->read(sharedPrefsProvider)
                ->setString(QStringLiteral("manifest.body"),
                            QStringLiteral("{\"schema\": 1, \"generated_at\": \"2026-12-01T08:00:00Z\", \"packs\": ["
                                           "{\"id\": \"bukhari\", \"type\": \"hadith\", \"title\": {\"en\": "
                                           "\"Bukhari\"}, \"version\": 1}, {\"id\": \"uthmani\", \"type\": "
                                           "\"quran_text\", \"title\": {\"en\": \"Uthmani\"}, \"version\": 1}]}")));
    QVERIFY(_c->read(sharedPrefsProvider)
                ->setInt(QStringLiteral("manifest.cachedAt"), QDateTime::currentMSecsSinceEpoch()));
    QVERIFY(awaitResult(_c->read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta"), -6.2, 106.85);
    })));
    _view = std::make_unique<QQuickView>();
    QCOMPARE(quick_test::showRootView(*_view, {1200, 900}), QQuickView::Ready);
    _view->requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(_view.get()));
  }
  void cleanupTestCase() {
    _view->setSource(QUrl());
    QTest::qWait(50);
    _view.reset();
    StateContainer::setInstance(nullptr);
    _c.reset();
  }

  // Tab walks the screen's controls and the navigation rail in one loop, each control scrolled
  // into sight and showing its focus; Shift+Tab steps back along the same loop.
  void tabWalksTheWholeScreen_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QStringList>("reached");
    QTest::newRow("home") << "/home"
                          << QStringList{"home-notifications", "home-context-strip", "strip-fajr", "strip-isha",
                                         "verse-share"};
    QTest::newRow("prayer") << "/prayer"
                            << QStringList{"backButton", "prayer-settings", "prayer-qibla-tile",
                                           "prayer-timetable-tile"};
    QTest::newRow("quran") << "/quran"
                           << QStringList{"quran-khatam", "quran-tabs", "surah-tile-1", "surah-tile-60",
                                          "surah-tile-114"};
    QTest::newRow("shalat") << "/shalat" << QStringList{"shalat-tabs",   "shalat-place",   "shalat-method",
                                                        "shalat-mosque", "shalat-tracker", "shalat-cell-isha"};
    QTest::newRow("library") << "/library"
                             << QStringList{"library-refresh", "library-filter-all", "library-filter-other",
                                            "pack-bukhari", "pack-uthmani"};
    QTest::newRow("hadith") << "/hadith" << QStringList{"backButton", "hadith-pack-bukhari"};
    QTest::newRow("hadith book not installed")
        << "/hadith/bukhari?title=Bukhari" << QStringList{"backButton", "reading-options-button", "hadith-install"};
    QTest::newRow("settings") << "/settings"
                              << QStringList{"settings-language", "settings-calc", "settings-backup",
                                             "settings-support"};
  }
  void tabWalksTheWholeScreen() {
    QFETCH(QString, route);
    QFETCH(QStringList, reached);
    go(route);
    const QStringList forward = walk();
    QVERIFY2(forward.size() < kLimit, "Tab never comes back to where it started");
    const QRectF window(0, 0, _view->width(), _view->height());
    for (const QString& name : reached) QVERIFY2(forward.contains(name), qPrintable(name + " not reached"));

    // Once more round the loop, looking at each control as it takes the focus.
    for (int i = 0; i < forward.size(); ++i) {
      press(Qt::Key_Tab);
      QQuickItem* item = focused();
      QCOMPARE(nameOf(item), forward[(i + 1) % forward.size()]);
      QTest::qWait(20);  // a scroll to the control lands at once; the frame follows
      const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
      QVERIFY2(
          window.adjusted(-1, -1, 1, 1).contains(at),
          qPrintable(QStringLiteral("%1 focused out of sight at %2,%3").arg(nameOf(item)).arg(at.x()).arg(at.y())));
      // A control shows keyboard focus (its ring or its caret); a plain item draws it from activeFocus.
      const QVariant visualFocus = item->property("visualFocus");
      QVERIFY2(!visualFocus.isValid() || visualFocus.toBool(), qPrintable(nameOf(item) + " shows no focus"));
      // Shift+Tab steps back to the control before it, and Tab forward again. (From the loop's
      // first control back into a long list, Shift+Tab enters at the last row the list has drawn.)
      if (i + 1 == forward.size()) continue;
      press(Qt::Key_Tab, Qt::ShiftModifier);
      QCOMPARE(nameOf(focused()), forward[i]);
      press(Qt::Key_Tab);
      QCOMPARE(nameOf(focused()), forward[i + 1]);
    }
  }

  // Enter on a settings row opens its sheet with the focus in it; Escape closes the sheet and the
  // focus is back on the row.
  void enterOpensAndEscapeReturns() {
    go(QStringLiteral("/settings"));
    QQuickItem* row = nullptr;
    for (int i = 0; i < kLimit && !row; ++i) {
      press(Qt::Key_Tab);
      if (nameOf(focused()) == u"settings-theme") row = focused();
    }
    QVERIFY(row);
    press(Qt::Key_Return);
    QTRY_VERIFY(focused() != row);
    QQuickItem* inSheet = focused();
    QVERIFY(inSheet);
    QVERIFY2(!inSheet->isAncestorOf(row) && !row->isAncestorOf(inSheet), qPrintable(nameOf(inSheet)));
    press(Qt::Key_Escape);
    QTRY_COMPARE(focused(), row);
  }
};

QTEST_MAIN(TestFocusChain)
#include "tst_focus_chain.moc"
