// The Qur'an tab in the root view, offscreen: the khatam explanation that opens by itself until
// "Got it" is pressed with the mark ticked, and the two-pane layout at a hinge (a desktop never
// reports one, so the posture is injected as a device would report it).
#include "app/core/fold/fold_info.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/features/quran/presentation/quran_index_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {
const QString kDismissed = QStringLiteral("s.khatamModalDismissed");
}

class TestQuranScreen : public QObject {
  Q_OBJECT
  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  std::unique_ptr<QQuickView> _view;

  Router& router() { return *_c->read(routerProvider); }
  std::shared_ptr<PrefsStore> prefs() { return _c->read(sharedPrefsProvider); }
  QQuickItem* shown(const QString& name) { return quick_test::shownIn(_view->contentItem(), name); }
  // The explanation while it is open (a popup made on the window's content item).
  QObject* openInfo() {
    for (QObject* o : _view->contentItem()->findChildren<QObject*>(QStringLiteral("khatam-info"))) {
      if (o->property("opened").toBool()) return o;
    }
    return nullptr;
  }
  void click(QObject* button) {
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
  }
  void go(const QString& location) {
    router().go(location);
    QTest::qWait(250);  // the stack's transition and the first frame
  }
  void closeInfoIfOpen() {
    if (QObject* info = openInfo()) QMetaObject::invokeMethod(info, "close");
    QTRY_VERIFY(!openInfo());
  }
  void type(const QString& text) {
    QQuickItem* field = shown(QStringLiteral("quran-search"));
    QVERIFY(field);
    QVERIFY(field->setProperty("text", text));
  }

  // The explanation's once-a-run mark cleared, as at a new start of the program.
  void newRun() { _c->set(khatamExplanationShownProvider, false); }

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    _c = std::make_unique<StateContainer>();
    test_app::useFolders(*_c, _dir.path());
    StateContainer::setInstance(_c.get());
    _view = std::make_unique<QQuickView>();
    QCOMPARE(quick_test::showRootView(*_view, {1200, 900}), QQuickView::Ready);
  }
  void cleanupTestCase() {
    FoldScope::inject(std::nullopt);
    _view->setSource(QUrl());
    QTest::qWait(50);
    _view.reset();
    StateContainer::setInstance(nullptr);
    _c.reset();
  }
  void init() {
    go(QStringLiteral("/home"));
    closeInfoIfOpen();
  }
  void cleanup() {
    FoldScope::inject(std::nullopt);
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    closeInfoIfOpen();
  }

  // Opens by itself on the first visit of a run; later visits leave it to the app bar's button. A
  // close by Escape or by the barrier, mark ticked or not, and "Got it" without the mark store
  // nothing; "Got it" with the mark stores it, and the next run does not open it by itself.
  void explanationOpensOncePerRunUntilDismissed() {
    QVERIFY(prefs()->remove(kDismissed));
    newRun();
    go(QStringLiteral("/quran"));
    QTRY_VERIFY(openInfo());
    QVERIFY(shown(QStringLiteral("khatam-info-paragraph-3")));
    QVERIFY(!shown(QStringLiteral("khatam-info-paragraph-4")));

    // Ticked, then closed by Escape.
    click(shown(QStringLiteral("khatam-info-dont-show")));
    QTRY_VERIFY(shown(QStringLiteral("khatam-info-dont-show"))->property("checked").toBool());
    QTest::keyClick(_view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!openInfo());
    QVERIFY(!prefs()->contains(kDismissed));

    // A later visit in the same run: not by itself.
    go(QStringLiteral("/home"));
    go(QStringLiteral("/quran"));
    QTest::qWait(200);
    QVERIFY(!openInfo());

    // The next run: shown again; ticked and closed by a tap on the barrier.
    newRun();
    go(QStringLiteral("/home"));
    go(QStringLiteral("/quran"));
    QTRY_VERIFY(openInfo());
    click(shown(QStringLiteral("khatam-info-dont-show")));
    QTest::mouseClick(_view.get(), Qt::LeftButton, {}, QPoint(4, 4));
    QTRY_VERIFY(!openInfo());
    QVERIFY(!prefs()->contains(kDismissed));

    // "Got it" without the mark stores nothing either.
    newRun();
    go(QStringLiteral("/home"));
    go(QStringLiteral("/quran"));
    QTRY_VERIFY(openInfo());
    click(shown(QStringLiteral("khatam-info-got-it")));
    QTRY_VERIFY(!openInfo());
    QVERIFY(!prefs()->contains(kDismissed));

    // "Got it" with the mark: stored, and not opened by itself any more.
    newRun();
    go(QStringLiteral("/home"));
    go(QStringLiteral("/quran"));
    QTRY_VERIFY(openInfo());
    click(shown(QStringLiteral("khatam-info-dont-show")));
    click(shown(QStringLiteral("khatam-info-got-it")));
    QTRY_VERIFY(!openInfo());
    QCOMPARE(prefs()->getBool(kDismissed), std::optional<bool>(true));
    newRun();
    go(QStringLiteral("/home"));
    go(QStringLiteral("/quran"));
    QTest::qWait(200);
    QVERIFY(!openInfo());

    // The app bar's button opens it in any case.
    click(shown(QStringLiteral("quran-khatam-info")));
    QTRY_VERIFY(openInfo());
  }

  // Not the current route when the first frame comes: not shown.
  void explanationNotShownUnderAnotherScreen() {
    QVERIFY(prefs()->remove(kDismissed));
    newRun();
    router().go(QStringLiteral("/quran"));
    router().push(QStringLiteral("/khatam"));
    QTest::qWait(300);
    QVERIFY(!openInfo());
  }

  // A desktop window: a tile pushes the reader as a new screen.
  void oneWindowOpensTheReader() {
    QVERIFY(prefs()->setBool(kDismissed, true));
    go(QStringLiteral("/quran"));
    type(QStringLiteral("kahf"));
    QTRY_VERIFY(shown(QStringLiteral("surah-tile-18")));
    QVERIFY(!shown(QStringLiteral("quran-pane-1-0")));
    click(shown(QStringLiteral("surah-tile-18")));
    QTRY_COMPARE(router().location(), QStringLiteral("/surah/18"));
  }

  // Split at a hinge: the list keeps its tab, query and scroll while the layout changes, the reader
  // opens beside it keyed by the selection, and the sides swap in right-to-left text.
  void splitLayout_data() {
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("ar") << "ar";
  }
  void splitLayout() {
    QFETCH(QString, language);
    LocalizationScope::instance()->setLanguageSetting(language);
    QVERIFY(prefs()->setBool(kDismissed, true));
    go(QStringLiteral("/quran"));
    QQuickItem* pane = shown(QStringLiteral("quran-list-pane"));
    QVERIFY(pane);
    // The shell holds the tab to the readable width (760) in a wide window, beside its rail.
    QQuickItem* screen = shown(QStringLiteral("quran-screen"));
    const qreal left = screen->mapToScene({0, 0}).x();
    QCOMPARE(screen->width(), 760.0);
    QCOMPARE(pane->width(), 760.0);
    type(QStringLiteral("a"));
    QQuickItem* list = shown(QStringLiteral("quran-surahs"));
    QVERIFY(list);
    QTRY_VERIFY(list->property("contentHeight").toDouble() > 2000);
    list->setProperty("contentY", 600.0);
    QQuickItem* tabs = shown(QStringLiteral("quran-tabs"));
    QVERIFY(QMetaObject::invokeMethod(tabs, "selected", Q_ARG(QVariant, QVariant(1))));
    QTRY_VERIFY(shown(QStringLiteral("quran-juz")));

    // A hinge 20 wide (window coordinates) 300 into the screen: 300 | 20 | 440.
    FoldScope::inject(FoldInfo{FoldPosture::book, QRectF(left + 300, 0, 20, 900)});
    QTRY_VERIFY(shown(QStringLiteral("quran-pane-1-0")));
    QCOMPARE(shown(QStringLiteral("quran-list-pane")), pane);
    QQuickItem* reader = shown(QStringLiteral("quran-pane-1-0"));
    const bool rtl = language == u"ar";
    QCOMPARE(pane->width(), rtl ? 440.0 : 300.0);
    QCOMPARE(reader->width(), rtl ? 300.0 : 440.0);
    QCOMPARE(pane->mapToScene({0, 0}).x() - left, rtl ? 320.0 : 0.0);
    QCOMPARE(reader->mapToScene({0, 0}).x() - left, rtl ? 0.0 : 320.0);
    QCOMPARE(router().location(), QStringLiteral("/quran"));

    // The tab, the query and the scroll survived.
    QCOMPARE(tabs->property("value").toInt(), 1);
    QCOMPARE(shown(QStringLiteral("quran-search"))->property("text").toString(), QStringLiteral("a"));
    QVERIFY(QMetaObject::invokeMethod(tabs, "selected", Q_ARG(QVariant, QVariant(0))));
    QTRY_COMPARE(shown(QStringLiteral("quran-surahs")), list);
    QCOMPARE(list->property("contentY").toDouble(), 600.0);

    // A tile opens its surah beside the list; a juz opens at its first verse; each a new reader.
    type(QStringLiteral("kahf"));
    QTRY_VERIFY(shown(QStringLiteral("surah-tile-18")));
    click(shown(QStringLiteral("surah-tile-18")));
    QTRY_VERIFY(shown(QStringLiteral("quran-pane-18-0")));
    QVERIFY(!shown(QStringLiteral("quran-pane-1-0")));
    QVERIFY(shown(QStringLiteral("surah-tile-18"))->property("selected").toBool());
    type(QStringLiteral("15"));
    QVERIFY(QMetaObject::invokeMethod(tabs, "selected", Q_ARG(QVariant, QVariant(1))));
    QTRY_VERIFY(shown(QStringLiteral("juz-tile-15")));
    click(shown(QStringLiteral("juz-tile-15")));
    QTRY_VERIFY(shown(QStringLiteral("quran-pane-17-1")));
    QCOMPARE(router().location(), QStringLiteral("/quran"));

    // Back to one pane: the same list, whole width, the query kept; no reader.
    FoldScope::inject(std::nullopt);
    QTRY_VERIFY(!shown(QStringLiteral("quran-pane-17-1")));
    QCOMPARE(shown(QStringLiteral("quran-list-pane")), pane);
    QCOMPARE(pane->width(), 760.0);
    QCOMPARE(shown(QStringLiteral("quran-search"))->property("text").toString(), QStringLiteral("15"));
  }

  // A hinge too near an edge, or a tabletop posture, does not split.
  void noSplitNearAnEdge() {
    QVERIFY(prefs()->setBool(kDismissed, true));
    go(QStringLiteral("/quran"));
    QQuickItem* screen = shown(QStringLiteral("quran-screen"));
    const qreal left = screen->mapToScene({0, 0}).x();
    FoldScope::inject(FoldInfo{FoldPosture::book, QRectF(left + 150, 0, 20, 900)});
    QTest::qWait(100);
    QVERIFY(!shown(QStringLiteral("quran-pane-1-0")));
    FoldScope::inject(FoldInfo{FoldPosture::tabletop, QRectF(0, 440, 1200, 20)});
    QTest::qWait(100);
    QVERIFY(!shown(QStringLiteral("quran-pane-1-0")));
    QCOMPARE(shown(QStringLiteral("quran-list-pane"))->width(), 760.0);
  }
};

QTEST_MAIN(TestQuranScreen)
#include "tst_quran_screen.moc"
