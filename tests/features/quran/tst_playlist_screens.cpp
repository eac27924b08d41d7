// The playlist screens and sheets in the root view, offscreen: repeat chips, reordering, rows of a
// repeated verse, an unknown id, deleting the last playlist, the name dialog's defaults and the
// many-verse sheet with its undo.
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/domain/quran/playlists_store.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {

QStringList itemsOf(const Playlist& p) {
  QStringList out;
  for (const VerseRef& r : p.items) out << r.text();
  return out;
}

}  // namespace

class TestPlaylistScreens : public QObject {
  Q_OBJECT
  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  std::unique_ptr<QQuickView> _view;

  std::shared_ptr<PlaylistsNotifier> store() { return _c->read(playlistsProvider).notifier; }
  Router& router() { return *_c->read(routerProvider); }
  QObject* find(const QString& name) { return _view->contentItem()->findChild<QObject*>(name); }
  QObject* visibleNamed(const QString& name) { return quick_test::shownIn(_view->contentItem(), name); }
  void click(QObject* button) {
    QVERIFY(button);
    QVERIFY(QMetaObject::invokeMethod(button, "clicked"));
  }
  void go(const QString& location) {
    router().go(location);
    QTest::qWait(100);  // the stack's transition
  }
  // Stored as a restored backup may hold them (a repeat count of 7, a verse twice).
  void storePlaylists(const QByteArray& json) {
    auto prefs = _c->read(sharedPrefsProvider);
    QVERIFY(prefs->setString(QString::fromLatin1(PlaylistsNotifier::prefKey), QString::fromUtf8(json)));
    _c->invalidate(playlistsProvider);
  }

  // One root view for all cases (as the program has one); each case stores its own playlists.
  void setUpView() {
    _c = std::make_unique<StateContainer>();
    test_app::useFolders(*_c, _dir.path());
    StateContainer::setInstance(_c.get());
    _view = std::make_unique<QQuickView>();
    _view->engine()->addImportPath(QStringLiteral("qrc:/"));
    _view->setResizeMode(QQuickView::SizeRootObjectToView);
    _view->setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
    QCOMPARE(_view->status(), QQuickView::Ready);
    _view->resize(600, 1600);  // every row of the cases in view
    _view->show();
  }

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    setUpView();
  }

  void cleanupTestCase() {
    _view->setSource(QUrl());
    QTest::qWait(50);
    _view.reset();
    StateContainer::setInstance(nullptr);
    _c.reset();
  }

  void init() { go(QStringLiteral("/home")); }

  // A stored 7 selects no chip; a chip stores its number. The same verse twice gives two rows,
  // both marked while that verse is recited (by identity here: both rows exist with their own keys).
  void repeatChipsAndRows() {
    storePlaylists(R"([{"id":"p1","name":"Mine","items":["2:255","1:1","2:255","3:1"],"repeatEach":7}])");
    go(QStringLiteral("/playlists"));
    router().push(QStringLiteral("/playlists/p1"));
    QTRY_VERIFY2(
        visibleNamed(QStringLiteral("pl-repeat-1")),
        qPrintable(router().path() + QStringLiteral(" found ") +
                   QString::number(_view->contentItem()->findChildren<QObject*>(QStringLiteral("pl-repeat-1")).size()) +
                   QStringLiteral(" stored ") + QString::number(store()->all().size())));
    for (int n : {1, 3, 5, 10}) {
      QObject* chip = visibleNamed(QStringLiteral("pl-repeat-%1").arg(n));
      QVERIFY(chip);
      QVERIFY2(!chip->property("selected").toBool(), qPrintable(QString::number(n)));
    }
    click(visibleNamed(QStringLiteral("pl-repeat-5")));
    QTRY_COMPARE(store()->byId(QStringLiteral("p1"))->repeatEach, 5);
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-repeat-5"))->property("selected").toBool());
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-item-2:255-0")));
    QObject* rowsList = visibleNamed(QStringLiteral("pl-items"));
    QVERIFY(QMetaObject::invokeMethod(rowsList, "positionViewAtIndex", Q_ARG(int, 2), Q_ARG(int, 1)));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-item-2:255-2")));

    // The last of four rows dragged to the top.
    QObject* list = visibleNamed(QStringLiteral("pl-items"));
    QVERIFY(list);
    QVERIFY(QMetaObject::invokeMethod(list, "reordered", Q_ARG(int, 3), Q_ARG(int, 0)));
    QTRY_COMPARE(itemsOf(*store()->byId(QStringLiteral("p1"))), (QStringList{"3:1", "2:255", "1:1", "2:255"}));

    // Remove the second row.
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-remove-1")));
    click(visibleNamed(QStringLiteral("pl-remove-1")));
    QTRY_COMPARE(itemsOf(*store()->byId(QStringLiteral("p1"))), (QStringList{"3:1", "1:1", "2:255"}));
  }

  // A stale link says the playlist is gone, and its button leads to the playlists.
  void unknownIdSaysSoAndLeadsBack() {
    storePlaylists(R"([{"id":"p1","name":"Mine","items":["2:255"]}])");
    go(QStringLiteral("/playlists/nope"));
    QTest::qWait(200);
    QCOMPARE(router().path(), QStringLiteral("/playlists/nope"));
    QVERIFY(!visibleNamed(QStringLiteral("pl-play")));
    QVERIFY(!visibleNamed(QStringLiteral("pl-item-2:255-0")));
    QObject* state = visibleNamed(QStringLiteral("stateView"));
    QVERIFY(state);
    QCOMPARE(state->property("errorText").toString(), QStringLiteral("This playlist no longer exists."));
    QObject* button = visibleNamed(QStringLiteral("retryButton"));
    QVERIFY(button);
    QCOMPARE(button->property("text").toString(), QStringLiteral("Āyah playlists"));
    click(button);
    QTRY_COMPARE(router().path(), QStringLiteral("/playlists"));
  }

  // Deleting the last playlist goes back to the list, which then says it has none.
  void deletingTheLastReturnsToTheEmptyList() {
    storePlaylists(R"([{"id":"p1","name":"Only","items":["2:255"]}])");
    go(QStringLiteral("/playlists"));
    router().push(QStringLiteral("/playlists/p1"));
    QTest::qWait(100);
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-play")));
    QObject* remove = find(QStringLiteral("pl-menu-delete"));
    QVERIFY(remove);
    QVERIFY(QMetaObject::invokeMethod(remove, "triggered"));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-delete-ok")));
    click(visibleNamed(QStringLiteral("pl-delete-ok")));
    QTRY_COMPARE(router().path(), QStringLiteral("/playlists"));
    QVERIFY(store()->all().empty());
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-empty")));
  }

  // No playlists: the default name and "save"; with playlists: empty and "create". A blank name
  // creates nothing.
  void nameDialogDefaults() {
    go(QStringLiteral("/playlists"));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-create-fab")));
    click(visibleNamed(QStringLiteral("pl-create-fab")));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-name")));
    QCOMPARE(visibleNamed(QStringLiteral("pl-name"))->property("text").toString(), QStringLiteral("My playlist"));
    QCOMPARE(visibleNamed(QStringLiteral("pl-name-ok"))->property("text").toString(), QStringLiteral("Save"));
    visibleNamed(QStringLiteral("pl-name"))->setProperty("text", QStringLiteral("   "));
    click(visibleNamed(QStringLiteral("pl-name-ok")));
    QTRY_VERIFY(!visibleNamed(QStringLiteral("pl-name")));
    QVERIFY(store()->all().empty());

    // With a name: made, and its screen opens.
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-create-fab")));
    click(visibleNamed(QStringLiteral("pl-create-fab")));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-name")));
    click(visibleNamed(QStringLiteral("pl-name-ok")));
    QTRY_COMPARE(int(store()->all().size()), 1);
    QTRY_VERIFY(router().path().startsWith(QStringLiteral("/playlists/")));
    router().back();
    QTest::qWait(100);

    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-create-fab")));
    click(visibleNamed(QStringLiteral("pl-create-fab")));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-name")));
    QCOMPARE(visibleNamed(QStringLiteral("pl-name"))->property("text").toString(), QString());
    QCOMPARE(visibleNamed(QStringLiteral("pl-name-ok"))->property("text").toString(), QStringLiteral("Create"));
  }

  // Several verses: "has all" is disabled, the other row offers the missing number; adding closes
  // with true and undo takes back exactly what was added.
  void manyVerseSheet() {
    storePlaylists(R"([{"id":"all","name":"All","items":["2:1","2:2","2:3"]},)"
                   R"({"id":"one","name":"One","items":["2:2","9:9"]}])");
    go(QStringLiteral("/playlists"));
    QVariant answer;
    bool answered = false;
    QQmlEngine* engine = _view->engine();
    QObject* root = _view->rootObject();
    QJSValue open = engine->evaluate(QStringLiteral(
        "(function (sheets, item, done) { sheets.showAddToPlaylistSheet(item, ['2:1','2:2','2:3']).then(done); })"));
    const int typeId = qmlTypeId("Tavrel", 1, 0, "QuranSheets");
    QObject* quranSheets = engine->singletonInstance<QObject*>(typeId);
    QVERIFY(quranSheets);
    connect(this, &TestPlaylistScreens::answeredWith, this, [&](const QVariant& v) {
      answer = v;
      answered = true;
    });
    QQmlEngine::setObjectOwnership(this, QQmlEngine::CppOwnership);  // never the script's to delete
    QJSValue callback =
        engine->evaluate(QStringLiteral("(function (t) { return function (r) { t.answeredWith(r); }; })"))
            .call({engine->newQObject(this)});
    const QJSValue opened = open.call({engine->newQObject(quranSheets), engine->newQObject(root), callback});
    QVERIFY2(!opened.isError(), qPrintable(opened.toString()));
    QTRY_VERIFY(visibleNamed(QStringLiteral("pl-add-All")));
    QObject* all = visibleNamed(QStringLiteral("pl-add-All"));
    QVERIFY(!all->property("enabled").toBool());
    QCOMPARE(all->property("subtitle").toString(), QStringLiteral("The playlist already has all of these."));
    QObject* one = visibleNamed(QStringLiteral("pl-add-One"));
    QVERIFY(one->property("enabled").toBool());
    QCOMPARE(one->property("subtitle").toString(), QStringLiteral("Add 2 āyāt"));
    QCOMPARE(visibleNamed(QStringLiteral("pl-refs"))->property("text").toString(), QStringLiteral("Al-Baqarah 2:1–3"));
    click(one);
    QTRY_VERIFY(answered);
    QCOMPARE(answer, QVariant(true));
    QCOMPARE(itemsOf(*store()->byId(QStringLiteral("one"))), (QStringList{"2:2", "9:9", "2:1", "2:3"}));
    RootMessenger* messenger = RootMessenger::instance();
    QCOMPARE(messenger->actionLabel(), QStringLiteral("Undo"));
    messenger->runAction();
    QTRY_COMPARE(itemsOf(*store()->byId(QStringLiteral("one"))), (QStringList{"2:2", "9:9"}));
  }

 signals:
  void answeredWith(const QVariant& value);
};

QTEST_MAIN(TestPlaylistScreens)
#include "tst_playlist_screens.moc"
