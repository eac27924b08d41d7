#include "app/core/storage/app_paths.h"
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran/khatam_screen_model.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

// The khatam screen's figures and texts: percentages on fixed divisors, cycle lengths, relative
// times, the grid marks, the numbered completions and the start-or-continue target.
class TestKhatamScreenModel : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::shared_ptr<PrefsStore> _prefs;
  std::unique_ptr<StateContainer> _container;
  const QDateTime _now{QDate(2026, 3, 5), QTime(10, 0)};

  static QVariant role(LiveListModel* model, int row, const QByteArray& name) {
    const int r = model->roleNames().key(name, -1);
    return model->data(model->index(row), r);
  }
  void putCompletion(const QDateTime& completedAt, std::optional<QDateTime> startedAt) {
    KhatamCompletionsCompanion row;
    row.completedAt = completedAt;
    if (startedAt) row.startedAt = *startedAt;
    awaitResult(_db->insert(_db->khatamCompletions(), row.toPartialRow()));
  }

 private slots:
  void init() {
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _db = std::make_shared<AppDatabase>(_dir.path());
    _prefs = std::make_shared<PrefsStore>(_dir.filePath("prefs.json"));
    _container = std::make_unique<StateContainer>();
    test_app::useDatabase(*_container, _db);
    _container->overrideProvider(sharedPrefsProvider, [p = _prefs](Ref<std::shared_ptr<PrefsStore>>&) { return p; });
    test_app::useClock(*_container, [now = _now] { return now; });
    StateContainer::setInstance(_container.get());
  }
  void cleanup() {
    StateContainer::setInstance(nullptr);
    _container.reset();
    _db.reset();
  }

  void percentages_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("divisor");
    QTest::addColumn<int>("percent");
    QTest::newRow("none") << 0 << 114 << 0;
    QTest::newRow("1 surah (0.877)") << 1 << 114 << 1;
    QTest::newRow("2 surahs") << 2 << 114 << 2;
    QTest::newRow("57 surahs") << 57 << 114 << 50;
    QTest::newRow("100 surahs (87.7)") << 100 << 114 << 88;
    QTest::newRow("all") << 114 << 114 << 100;
    QTest::newRow("3 juz") << 3 << 30 << 10;
    QTest::newRow("15 juz") << 15 << 30 << 50;
    QTest::newRow("29 juz (96.7)") << 29 << 30 << 97;
  }
  void percentages() {
    QFETCH(int, count);
    QFETCH(int, divisor);
    QFETCH(int, percent);
    QCOMPARE(KhatamScreenModel::percentOf(count, divisor), percent);
  }

  void cycleLengthIsWholeDaysAtLeastOne() {
    const QDateTime end(QDate(2026, 2, 1), QTime(12, 0));
    QCOMPARE(KhatamScreenModel::cycleDays(end.addSecs(-71 * 3600), end), 2);
    QCOMPARE(KhatamScreenModel::cycleDays(end.addSecs(-47 * 3600), end), 1);
    QCOMPARE(KhatamScreenModel::cycleDays(end.addSecs(-30 * 60), end), 1);
    QCOMPARE(KhatamScreenModel::cycleDays(end.addDays(-30), end), 30);
    // A start after the end (a restored backup) still reads one day.
    QCOMPARE(KhatamScreenModel::cycleDays(end.addDays(3), end), 1);
  }

  void relativeTexts() {
    KhatamScreenModel vm(_container.get(), nullptr);
    QCOMPARE(vm.formatRelative(_now.addSecs(-30), _now, "en"), QStringLiteral("just now"));
    QCOMPARE(vm.formatRelative(_now.addSecs(-5 * 60), _now, "en"), QStringLiteral("5m ago"));
    QCOMPARE(vm.formatRelative(_now.addDays(-8), _now, "en"), formatDate(_now.addDays(-8), u"yMMMd", "en"));
    QCOMPARE(vm.formatRelative(_now.addDays(-8), _now, "en"), QStringLiteral("Feb 25, 2026"));
    QCOMPARE(vm.formatRelative(QDateTime(), _now, "en"), QString());
  }

  void freshStart() {
    KhatamScreenModel vm(_container.get(), nullptr);
    QTRY_VERIFY(vm.hasStats());
    QTRY_VERIFY(vm.readsLoaded());
    QTRY_VERIFY(vm.completionsLoaded());
    QCOMPARE(vm.surahsRead(), 0);
    QCOMPARE(vm.surahPercent(), 0);
    QCOMPARE(vm.juzPercent(), 0);
    QVERIFY(!vm.hasLastReadAt());
    QCOMPARE(vm.currentStreak(), 0);
    QCOMPARE(vm.longestStreak(), 0);
    QCOMPARE(vm.primaryRoute(), QStringLiteral("/surah/1?khatam=1"));
    QCOMPARE(vm.cells()->count(), 114);
    for (int i = 0; i < 114; ++i) QVERIFY(!role(vm.cells(), i, "marked").toBool());
    QCOMPARE(role(vm.cells(), 0, "name").toString(), QStringLiteral("Al-Fātiḥah"));
    QCOMPARE(vm.lifetimeRows()->count(), 0);
  }

  void readingsMarkCellsAndResetKeepsCompletions() {
    KhatamScreenModel vm(_container.get(), nullptr);
    auto repo = _container->read(khatamRepoProvider);
    awaitResult(repo->markSurahRead(18));
    awaitResult(repo->markSurahRead(2));
    awaitResult(_container->read(lastReadRepoProvider)->save(18, 10));
    QTRY_COMPARE(vm.surahsRead(), 2);
    QTRY_VERIFY(role(vm.cells(), 17, "marked").toBool());
    QVERIFY(role(vm.cells(), 1, "marked").toBool());
    QVERIFY(!role(vm.cells(), 0, "marked").toBool());
    QTRY_COMPARE(vm.primaryRoute(), QStringLiteral("/surah/18?ayah=10&khatam=1"));
    QCOMPARE(vm.lastReadSurahName(), QStringLiteral("Al-Kahf"));
    QCOMPARE(vm.surahPercent(), 2);

    putCompletion(QDateTime(QDate(2026, 1, 1), QTime(9, 0)), std::nullopt);
    putCompletion(QDateTime(QDate(2026, 2, 1), QTime(9, 0)), QDateTime(QDate(2026, 1, 29), QTime(10, 0)));
    awaitResult(repo->resetCycle());
    QTRY_COMPARE(vm.surahsRead(), 0);
    QTRY_VERIFY(!role(vm.cells(), 17, "marked").toBool());
    // The last-read position and the completions stay.
    QCOMPARE(vm.primaryRoute(), QStringLiteral("/surah/18?ayah=10&khatam=1"));
    QTRY_COMPARE(vm.lifetimeRows()->count(), 2);
    QCOMPARE(role(vm.lifetimeRows(), 0, "number").toInt(), 2);
    QCOMPARE(role(vm.lifetimeRows(), 0, "hasStart").toBool(), true);
    QCOMPARE(role(vm.lifetimeRows(), 0, "days").toInt(), 2);
    QCOMPARE(role(vm.lifetimeRows(), 1, "number").toInt(), 1);
    QCOMPARE(role(vm.lifetimeRows(), 1, "hasStart").toBool(), false);
  }

  void completionsNumberedNewestFirst() {
    for (int i = 0; i < 4; ++i) putCompletion(QDateTime(QDate(2025, 1, 1 + i), QTime(12, 0)), std::nullopt);
    KhatamScreenModel vm(_container.get(), nullptr);
    QTRY_COMPARE(vm.lifetimeRows()->count(), 4);
    for (int i = 0; i < 4; ++i) {
      QCOMPARE(role(vm.lifetimeRows(), i, "number").toInt(), 4 - i);
      QCOMPARE(role(vm.lifetimeRows(), i, "completedAt").toDateTime().date(), QDate(2025, 1, 4 - i));
    }
  }
};

QTEST_MAIN(TestKhatamScreenModel)
#include "tst_khatam_screen_model.moc"
