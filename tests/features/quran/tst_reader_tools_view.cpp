// The reader's tools in the root view: the options panel (width, rows by mode, the khatam row
// once), selection mode and back, and a khatam ending in surah 114 read to its last ayah.
#include "app/core/settings/settings_controller.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/features/quran/presentation/surah_reader_model.h"
#include "tests/support/await_future.h"
#include "tests/support/root_view_fixture.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class TestReaderToolsView : public QObject {
  Q_OBJECT
  RootViewFixture _root;
  StateContainer* _c = nullptr;
  QQuickView* _view = nullptr;

  Router& router() { return _root.router(); }
  QQuickItem* shown(const QString& name) { return _root.shown(name); }
  void click(QQuickItem* item, const char* signal = "clicked") {
    QVERIFY(item);
    QVERIFY(QMetaObject::invokeMethod(item, signal));
    QTest::qWait(50);
  }
  void go(const QString& location) {
    router().go(location);
    QTest::qWait(200);
  }
  QObject* panel() {
    return _view->contentItem()->window()->findChild<QObject*>(QStringLiteral("reader-actions-panel"));
  }
  void openPanel() {
    click(shown(QStringLiteral("reader-more")));
    QTRY_VERIFY(panel() && panel()->property("opened").toBool());
  }
  void closePanel() {
    QVERIFY(QMetaObject::invokeMethod(panel(), "close"));
    QTRY_VERIFY(!panel()->property("visible").toBool());
  }
  void setSettings(const std::function<void(SettingsState&)>& change) {
    _c->read(settingsControllerProvider)->mutate([change](const SettingsState& s) {
      SettingsState next = s;
      change(next);
      return next;
    });
    QTest::qWait(20);
  }

 private slots:
  void initTestCase() {
    QVERIFY(_root.open({1200, 900}));
    _c = &_root.container();
    _view = &_root.view();
  }

  void panelWidth_data() {
    QTest::addColumn<int>("window");
    QTest::addColumn<double>("width");
    QTest::newRow("400") << 400 << 240.0;
    QTest::newRow("560") << 560 << 280.0;
    QTest::newRow("1200") << 1200 << 320.0;
  }

  void panelWidth() {
    QFETCH(int, window);
    QFETCH(double, width);
    _view->resize(window, 900);
    go(QStringLiteral("/surah/2"));
    openPanel();
    QCOMPARE(panel()->property("width").toDouble(), width);
    closePanel();
    _view->resize(1200, 900);
  }

  // The khatam row: absent in khatam mode; once used it stays disabled until the surah changes.
  // The tajweed switch is dimmed and inert while the mushaf view is on.
  void panelRows() {
    go(QStringLiteral("/surah/2?khatam=1"));
    openPanel();
    QVERIFY(!shown(QStringLiteral("reader-khatam-add")));
    QVERIFY(shown(QStringLiteral("reader-page-view")));
    closePanel();

    go(QStringLiteral("/surah/3"));
    openPanel();
    QQuickItem* add = shown(QStringLiteral("reader-khatam-add"));
    QVERIFY(add && add->isEnabled());
    click(add);
    QTRY_VERIFY(!panel()->property("visible").toBool());
    openPanel();
    add = shown(QStringLiteral("reader-khatam-add"));
    QVERIFY(add && !add->isEnabled());
    QCOMPARE(add->property("text").toString(), QStringLiteral("Added to this cycle"));

    QVERIFY(shown(QStringLiteral("reader-tajweed"))->isEnabled());
    setSettings([](SettingsState& s) { s.quranMushafView = true; });
    QVERIFY(!shown(QStringLiteral("reader-tajweed"))->isEnabled());
    setSettings([](SettingsState& s) { s.quranMushafView = false; });
    closePanel();
  }

  // A long press starts selecting; back (Esc) first ends the selection, then leaves.
  void selectionAndBack() {
    go(QStringLiteral("/more"));
    router().push(QStringLiteral("/surah/1"));
    QTest::qWait(300);
    QTRY_VERIFY(shown(QStringLiteral("ayah-card-1:3")));
    click(shown(QStringLiteral("ayah-card-1:3")), "pressAndHold");
    click(shown(QStringLiteral("ayah-card-1:5")));
    QQuickItem* count = shown(QStringLiteral("sel-count"));
    QVERIFY(count);
    QCOMPARE(count->property("label").toString(), QStringLiteral("2 selected"));
    QVERIFY(!shown(QStringLiteral("reader-more")));
    click(shown(QStringLiteral("sel-clear")));
    QVERIFY(!shown(QStringLiteral("sel-add"))->isEnabled());
    QVERIFY(shown(QStringLiteral("sel-count")));

    QTest::keyClick(_view, Qt::Key_Escape);
    QTRY_VERIFY(!shown(QStringLiteral("sel-count")));
    QCOMPARE(router().location(), QStringLiteral("/surah/1"));
    QTest::keyClick(_view, Qt::Key_Escape);
    QTRY_COMPARE(router().location(), QStringLiteral("/more"));
  }

  // Scrolled to its end, surah 114 is read to 114:6 and marked read, once; with every other surah
  // read, the cycle completes and the celebration shows.
  void khatamEndsInAnNas() {
    auto khatam = _c->read(khatamRepoProvider);
    QVERIFY(awaitFuture(khatam->setCurrentPosition(114)));
    QStringList writes;
    StateContainer* c = _c;
    go(QStringLiteral("/home"));
    router().go(QStringLiteral("/surah/114?khatam=1"));
    SurahReaderModel* model = nullptr;
    for (auto* m : _view->contentItem()->findChildren<SurahReaderModel*>()) {
      if (m->surah() == 114) model = m;
    }
    QVERIFY(model);
    QVERIFY(!model->loaded());  // the writes are in place before the first frame
    model->setWritesForTests({[&writes, c](int s, int a) {
                                writes << QStringLiteral("save %1:%2").arg(s).arg(a);
                                c->read(lastReadRepoProvider)->save(s, a);
                              },
                              [&writes, c](int s) {
                                writes << QStringLiteral("read %1").arg(s);
                                c->read(khatamRepoProvider)->markSurahRead(s);
                              }});
    QTRY_VERIFY(model->position()->initialScrollDone());
    QTest::qWait(100);
    QQuickItem* list = shown(QStringLiteral("reader-list"));
    QVERIFY(list);
    const double end =
        list->property("originY").toDouble() + list->property("contentHeight").toDouble() - list->height();
    list->setProperty("contentY", end);
    QTRY_VERIFY(writes.contains(QStringLiteral("read 114")));
    QTRY_VERIFY(_view->findChild<QObject*>(QStringLiteral("khatam-celebration")));
    QTest::qWait(300);
    QCOMPARE(writes.count(QStringLiteral("read 114")), 1);
    QCOMPARE(writes.last(), QStringLiteral("read 114"));
    QVERIFY(writes.contains(QStringLiteral("save 114:6")));
    QCOMPARE(model->position()->trackedAyah(), 6);
  }

  void cleanupTestCase() { _root.close(); }
};

QTEST_MAIN(TestReaderToolsView)
#include "tst_reader_tools_view.moc"
