// The reader's tools in the root view: the options panel (width, rows by mode, the khatam row
// once), selection mode and back, a khatam ending in surah 114 read to its last ayah, and the ayah
// actions sheet by the state of its tafsir and the reading language.
#include "app/core/settings/settings_controller.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/features/quran/data/tafsir_service.h"
#include "app/features/quran/presentation/quran_sheets.h"
#include "app/features/quran/presentation/surah_reader_model.h"
#include "tests/support/await_future.h"
#include "tests/support/root_view_fixture.h"

#include <QPromise>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

class TestReaderToolsView : public QObject {
  Q_OBJECT
  RootViewFixture _root;
  QPromise<QList<TafsirEntry>> _pendingTafsir;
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
  QObject* actionsSheet() { return _view->findChild<QObject*>(QStringLiteral("ayahActionsSheet")); }
  void openActions(int ayah) {
    QQmlEngine* engine = _view->engine();
    auto* sheets = engine->singletonInstance<QuranSheets*>(qmlTypeId("Tavrel", 1, 0, "QuranSheets"));
    QVERIFY(sheets);
    sheets->showAyahActionsSheet(_view->rootObject(), 2, ayah);
    QTRY_VERIFY(actionsSheet() && actionsSheet()->property("opened").toBool());
  }
  void closeActions() {
    QObject* sheet = actionsSheet();
    QVERIFY(QMetaObject::invokeMethod(sheet, "close"));
    QTRY_VERIFY(!actionsSheet());
  }
  QString shownText(const QString& name) {
    QQuickItem* item = shown(name);
    return item ? item->property("text").toString() : QStringLiteral("(not shown)");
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
    // The tafsir of 2:1 never answers, 2:2 fails, 2:3 has no entry, 2:4 both.
    QVERIFY(_root.open({1200, 900}, [this](StateContainer& c) {
      using Entries = QFuture<QList<TafsirEntry>>;
      _pendingTafsir.start();
      c.overrideProvider(ayahTafsirProvider({.ayah = 1, .surah = 2}),
                         [f = _pendingTafsir.future()](Ref<Entries>&) { return f; });
      c.overrideProvider(ayahTafsirProvider({.ayah = 2, .surah = 2}), [](Ref<Entries>&) {
        return QtFuture::makeExceptionalFuture<QList<TafsirEntry>>(
            std::make_exception_ptr(std::runtime_error("offline")));
      });
      c.overrideProvider(ayahTafsirProvider({.ayah = 3, .surah = 2}),
                         [](Ref<Entries>&) { return QtFuture::makeReadyFuture(QList<TafsirEntry>()); });
      c.overrideProvider(ayahTafsirProvider({.ayah = 4, .surah = 2}), [](Ref<Entries>&) {
        return QtFuture::makeReadyFuture(
            QList<TafsirEntry>{{QStringLiteral("Short tafsir (en)"), QStringLiteral("<b>A</b>")},
                               {QStringLiteral("Kemenag (id)"), QStringLiteral("B")}});
      });
    }));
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
    // Shared with the reader, which outlives this test.
    auto log = std::make_shared<QStringList>();
    QStringList& writes = *log;
    StateContainer* c = _c;
    go(QStringLiteral("/home"));
    router().go(QStringLiteral("/surah/114?khatam=1"));
    SurahReaderModel* model = nullptr;
    for (auto* m : _view->contentItem()->findChildren<SurahReaderModel*>()) {
      if (m->surah() == 114) model = m;
    }
    QVERIFY(model);
    QVERIFY(!model->loaded());  // the writes are in place before the first frame
    model->setWritesForTests({[log, c](int s, int a) {
                                *log << QStringLiteral("save %1:%2").arg(s).arg(a);
                                c->read(lastReadRepoProvider)->save(s, a);
                              },
                              [log, c](int s) {
                                *log << QStringLiteral("read %1").arg(s);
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

  // The sheet's tafsir by the state of its cell: loading, the failure in fixed English words, no
  // entry, the entries in order as plain text.
  void actionsSheetTafsirStates() {
    openActions(1);
    QVERIFY(shown(QStringLiteral("ayahActionsLoading")));
    QVERIFY(!shown(QStringLiteral("ayahActionsTafsirMessage")));
    QCOMPARE(shownText(QStringLiteral("ayahActionsReference")), QStringLiteral("Al-Baqarah 2:1"));
    closeActions();

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("offline"));
    openActions(2);
    QTRY_COMPARE(shownText(QStringLiteral("ayahActionsTafsirMessage")),
                 QStringLiteral("Couldn't load tafsir: offline"));
    QVERIFY(!shown(QStringLiteral("ayahActionsLoading")));
    closeActions();

    openActions(3);
    QTRY_COMPARE(shownText(QStringLiteral("ayahActionsTafsirMessage")),
                 QStringLiteral("No tafsir available for this ayah right now."));
    closeActions();

    openActions(4);
    QTRY_VERIFY(shown(QStringLiteral("ayahActionsTafsir1")));
    QVERIFY(shown(QStringLiteral("ayahActionsTafsir0")));
    QVERIFY(!shown(QStringLiteral("ayahActionsTafsirMessage")));
    QQuickItem* first = shown(QStringLiteral("ayahActionsTafsir0"));
    QCOMPARE(first->childItems().at(1)->property("textFormat").toInt(), int(Qt::PlainText));
    closeActions();
  }

  // "system" reads English, "ar" has no translation but keeps the tafsir; a long press on play
  // opens the repeat-loop picker; the bookmark fills once stored.
  void actionsSheetLanguageAndActions() {
    setSettings([](SettingsState& s) { s.locale = QStringLiteral("system"); });
    openActions(4);
    QTRY_VERIFY(shown(QStringLiteral("ayahActionsTranslation")));
    QVERIFY(shown(QStringLiteral("ayahActionsTranslation"))
                ->childItems()
                .at(0)
                ->property("text")
                .toString()
                .startsWith(QStringLiteral("And who believe in what has been revealed")));
    closeActions();

    setSettings([](SettingsState& s) { s.locale = QStringLiteral("ar"); });
    openActions(4);
    QTRY_VERIFY(shown(QStringLiteral("ayahActionsTafsir1")));
    QVERIFY(!shown(QStringLiteral("ayahActionsTranslation")));

    QQuickItem* bookmark = shown(QStringLiteral("ayahActionsBookmark"));
    QVERIFY(!bookmark->property("filledIcon").toBool());
    click(bookmark);
    QTRY_VERIFY(bookmark->property("filledIcon").toBool());
    QCOMPARE(bookmark->property("label").toString(), QStringLiteral("Remove bookmark"));

    click(shown(QStringLiteral("ayahActionsPlay")), "longPressed");
    QTRY_VERIFY(_view->findChild<QObject*>(QStringLiteral("loopSheet")));
    QVERIFY(QMetaObject::invokeMethod(_view->findChild<QObject*>(QStringLiteral("loopSheet")), "close"));
    QTRY_VERIFY(!_view->findChild<QObject*>(QStringLiteral("loopSheet")));
    closeActions();
    setSettings([](SettingsState& s) { s.locale = QStringLiteral("system"); });
  }

  // The mushaf view: every rosette of surah 2 exists and is registered at once, "?ayah=" settles
  // on its rosette, no selection starts, the panel's tajweed row is dimmed; the bismillah is the
  // reader's card without paper, the paper's own head with it, and neither for surah 9.
  void mushafView() {
    setSettings([](SettingsState& s) {
      s.quranMushafView = true;
      s.quranPaperMode = true;
    });
    go(QStringLiteral("/surah/2?ayah=255"));
    SurahReaderModel* model = nullptr;
    for (auto* m : _view->contentItem()->findChildren<SurahReaderModel*>()) {
      if (m->surah() == 2) model = m;
    }
    QVERIFY(model);
    QTRY_VERIFY(shown(QStringLiteral("mushaf-star-286")));
    QVERIFY(shown(QStringLiteral("mushaf-star-1")));
    QVERIFY(!shown(QStringLiteral("ayah-card-2:1")));
    QTRY_VERIFY(model->position()->initialScrollDone());
    QTRY_COMPARE(model->position()->trackedAyah(), 255);
    QVERIFY(shown(QStringLiteral("mushaf-paper-bismillah")));

    // Two scrolls within the pause between saved places: the place where the list rests is kept.
    QQuickItem* list = shown(QStringLiteral("reader-list"));
    auto bringUp = [&](int ayah) {
      const QQuickItem* star = shown(QStringLiteral("mushaf-star-%1").arg(ayah));
      const double y = star->mapToItem(list, QPointF(0, 0)).y();
      list->setProperty("contentY", list->property("contentY").toDouble() + y - list->height() / 4);
    };
    // (Set again until it holds: the seek's own animation may still be ending.)
    QTRY_VERIFY((bringUp(100), std::abs(model->position()->studyAyah() - 100) <= 5));
    QTRY_COMPARE(model->position()->trackedAyah(), model->position()->studyAyah());
    bringUp(140);
    QTRY_VERIFY(model->position()->studyAyah() >= 135);
    QTRY_COMPARE(model->position()->trackedAyah(), model->position()->studyAyah());
    QVERIFY(!shown(QStringLiteral("reader-bismillah")));

    openPanel();
    QVERIFY(shown(QStringLiteral("reader-mushaf-view")));
    QVERIFY(!shown(QStringLiteral("reader-tajweed"))->isEnabled());
    closePanel();

    setSettings([](SettingsState& s) { s.quranPaperMode = false; });
    go(QStringLiteral("/surah/3"));
    QTRY_VERIFY(shown(QStringLiteral("mushaf-star-200")));
    QVERIFY(!shown(QStringLiteral("mushaf-paper-bismillah")));
    QVERIFY(shown(QStringLiteral("reader-bismillah")));

    setSettings([](SettingsState& s) { s.quranPaperMode = true; });
    go(QStringLiteral("/surah/9"));
    QTRY_VERIFY(shown(QStringLiteral("mushaf-star-129")));
    QVERIFY(!shown(QStringLiteral("mushaf-paper-bismillah")));
    QVERIFY(!shown(QStringLiteral("reader-bismillah")));
    QVERIFY(!shown(QStringLiteral("sel-count")));

    // A rosette opens the ayah's actions.
    click(shown(QStringLiteral("mushaf-star-5")));
    QTRY_VERIFY(actionsSheet() && actionsSheet()->property("opened").toBool());
    QCOMPARE(shownText(QStringLiteral("ayahActionsReference")), QStringLiteral("At-Tawbah 9:5"));
    closeActions();
    setSettings([](SettingsState& s) { s.quranMushafView = false; });
  }

  void cleanupTestCase() { _root.close(); }
};

QTEST_MAIN(TestReaderToolsView)
#include "tst_reader_tools_view.moc"
