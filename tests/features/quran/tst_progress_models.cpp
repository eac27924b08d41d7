/*
 * Runs two view models through a real QML engine, from the registered type to the promises and
 * signals a screen would see. Before each test the folder is emptied and a new database,
 * preferences store and state container are made. The container is published as the global
 * instance, because an object created by QML cannot be handed one through its constructor. The QML
 * wrappers copy promise results and signal arguments into their own properties, which the C++ side
 * then polls, since the work finishes on the event loop.
 */
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran/khatam_progress_model.h"
#include "app/features/quran/presentation/playlists_model.h"
#include "tests/support/test_app.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// The view models as the screens use them: made by QML, operations answered by Promises, events as
// signals.
class TestProgressModels : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  // Held by the test as well as the container, so a setting can be written before a model exists
  // and saved playlists looked up afterwards.
  std::shared_ptr<PrefsStore> _prefs;
  std::unique_ptr<StateContainer> _container;

  // Puts the imports in front of the snippet and builds it from memory. A snippet that does not
  // compile gives null and a warning with the reason, so callers check the result first. The
  // engine must outlive the object, so each test declares the engine before it.
  std::unique_ptr<QObject> make(QQmlEngine& engine, const QByteArray& qml) {
    QQmlComponent component(&engine);
    component.setData("import QtQml\nimport TestQuran\n" + qml, QUrl());
    std::unique_ptr<QObject> object(component.create());
    if (!object) qWarning() << component.errorString();
    return object;
  }

 private slots:
  void initTestCase() {
    qmlRegisterType<KhatamProgressModel>("TestQuran", 1, 0, "KhatamProgressModel");
    qmlRegisterType<PlaylistsModel>("TestQuran", 1, 0, "PlaylistsModel");
  }
  void init() {
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _db = std::make_shared<AppDatabase>(_dir.path());
    _prefs = std::make_shared<PrefsStore>(_dir.filePath("prefs.json"));
    _container = std::make_unique<StateContainer>();
    test_app::useDatabase(*_container, _db);
    _container->overrideProvider(sharedPrefsProvider, [p = _prefs](Ref<std::shared_ptr<PrefsStore>>&) { return p; });
    // A fixed clock keeps the streak and today's goal independent of the real date.
    test_app::useClock(*_container, [] { return QDateTime(QDate(2026, 3, 5), QTime(10, 0)); });
    StateContainer::setInstance(_container.get());
  }
  void cleanup() {
    // Cleared first: the global pointer does not own the container and would dangle after the
    // reset.
    StateContainer::setInstance(nullptr);
    _container.reset();
    _db.reset();
  }

  void khatamProgressFromQml() {
    QVERIFY(_prefs->setBool("s.quranStreakEnabled", true));
    QQmlEngine engine;
    auto vm = make(engine, R"(
        KhatamProgressModel {
            property int started: 0
            property int completedNumber: 0
            property bool marked: false
            property int tenths: -1
            property string failure: ""
            onCycleStarted: started++
            onCycleCompleted: number => completedNumber = number
            function run() {
                markSurahRead(1).then(() => {
                    marked = true
                    todayGoalJuzTenths().then(t => tenths = t)
                })
                markSurahRead(0).catch(e => failure = e)
                saveLastRead(18, 10)
            }
        })");
    QVERIFY(vm);
    // Must be registered before run(): the refused surah 0 logs this warning, and the test fails
    // if it does not come.
    QTest::ignoreMessage(QtWarningMsg, "[khatam] recording a reading failed: no surah 0");
    QMetaObject::invokeMethod(vm.get(), "run");
    QTRY_VERIFY(vm->property("marked").toBool());
    QTRY_COMPARE(vm->property("tenths").toInt(), 5);
    QCOMPARE(vm->property("failure").toString(), QStringLiteral("no surah 0"));
    QCOMPARE(vm->property("started").toInt(), 1);
    QTRY_COMPARE(vm->property("surahsRead").toInt(), 1);
    QTRY_COMPARE(vm->property("currentStreak").toInt(), 1);
    QCOMPARE(vm->property("reads").value<LiveListModel*>()->count(), 1);
    QTRY_VERIFY(vm->property("hasLastRead").toBool());
    QCOMPARE(vm->property("lastReadSurah").toInt(), 18);
    QCOMPARE(vm->property("lastReadAyah").toInt(), 10);

    // Read everything else: the cycle completes.
    QMetaObject::invokeMethod(vm.get(), "setCurrentPosition", Q_ARG(int, 114));
    QMetaObject::invokeMethod(vm.get(), "markSurahRead", Q_ARG(int, 114));
    // Surah 1 was read already, so the two calls must end at 114 rows, not 115. The wait is 20
    // seconds instead of the default five.
    QTRY_COMPARE_WITH_TIMEOUT(vm->property("reads").value<LiveListModel*>()->count(), 114, 20000);
    QTRY_COMPARE(vm->property("completedNumber").toInt(), 1);
    QTRY_COMPARE(vm->property("completions").toInt(), 1);
    QCOMPARE(vm->property("completionList").value<LiveListModel*>()->count(), 1);
  }

  void playlistsFromQml() {
    QQmlEngine engine;
    auto vm = make(engine, R"(
        PlaylistsModel {
            property string createdId: ""
            property var added: null
            property var addedAll: null
            function run() {
                create("  Evening\t", "36:1", ["36:2", "1:1", "not a verse", "36:1"]).then(id => {
                    createdId = id
                    toggle(id, "2:255").then(a => added = a)
                    addAll(id, ["2:3", "1:1", "2:3"]).then(list => addedAll = list)
                })
            }
        })");
    QVERIFY(vm);
    QMetaObject::invokeMethod(vm.get(), "run");
    QTRY_VERIFY(vm->property("addedAll").isValid() && !vm->property("addedAll").isNull());
    const QString id = vm->property("createdId").toString();
    QVERIFY(!id.isEmpty());
    QCOMPARE(vm->property("added").toBool(), true);
    // 1:1 is already in the playlist and the second 2:3 is a repeat, so one verse is reported as
    // added.
    QCOMPARE(vm->property("addedAll").toStringList(), QStringList{"2:3"});
    auto* list = vm->property("playlists").value<LiveListModel*>();
    QCOMPARE(list->count(), 1);
    QVERIFY(!vm->property("currentFound").toBool());
    vm->setProperty("currentId", id);
    QVERIFY(vm->property("currentFound").toBool());
    QCOMPARE(vm->property("currentName").toString(), QStringLiteral("Evening"));
    // 36:1 leads as the first verse given, and its repeat and the invalid entry are dropped. 1:1
    // precedes 36:2 although it was passed after it; later additions go to the end.
    QCOMPARE(vm->property("currentItems").toStringList(), (QStringList{"36:1", "1:1", "36:2", "2:255", "2:3"}));
    QTRY_VERIFY(_prefs->getString(PlaylistsNotifier::prefKey).has_value());

    // The followed playlist stays current as the list changes: its items, then its removal.
    QSignalSpy items(vm.get(), SIGNAL(currentItemsChanged()));
    QSignalSpy name(vm.get(), SIGNAL(currentNameChanged()));
    QMetaObject::invokeMethod(vm.get(), "removeAt", Q_ARG(QString, id), Q_ARG(int, 0));
    QTRY_COMPARE(vm->property("currentItems").toStringList(), (QStringList{"1:1", "36:2", "2:255", "2:3"}));
    // Removing index 0 takes out 36:1 and must signal the items once, without a signal for the
    // unchanged name.
    QCOMPARE(items.count(), 1);
    QCOMPARE(name.count(), 0);
    QMetaObject::invokeMethod(vm.get(), "delete_", Q_ARG(QString, id));
    QTRY_VERIFY(!vm->property("currentFound").toBool());
  }
};

QTEST_MAIN(TestProgressModels)
#include "tst_progress_models.moc"
