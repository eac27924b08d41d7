#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"
#include "app/domain/quran/last_read_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestLastReadRepo : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<QDateTime> _now;
  std::shared_ptr<AppDatabase> _db;

  int rowCount() { return int(awaitResult(_db->count(_db->quranLastRead()))); }

 private slots:
  void init() {
    QFile::remove(_dir.filePath("tavrel.sqlite"));
    _now = std::make_shared<QDateTime>(QDateTime(QDate(2026, 3, 5), QTime(9, 0)));
    _db = std::make_shared<AppDatabase>(_dir.path());
  }
  void cleanup() { _db.reset(); }

  void savesOneRowAndPublishesEverySave() {
    StateContainer c;
    test_app::useDatabase(c, _db);
    test_app::useClock(c, [now = _now] { return *now; });

    // None while loading, and none when nothing was stored.
    QCOMPARE(c.read(lastReadProvider), std::nullopt);
    auto watch = c.read(lastReadRepoProvider)->watch();
    QSignalSpy published(watch.get(), &DbWatchBase::updated);
    QVERIFY(published.wait(5000));
    QCOMPARE(*watch->value(), std::nullopt);
    QCOMPARE(c.read(lastReadProvider), std::nullopt);

    auto repo = c.read(lastReadRepoProvider);
    awaitResult(repo->save(2, 255));
    *_now = _now->addSecs(90);
    awaitResult(repo->save(18, 10));
    QCOMPARE(rowCount(), 1);
    QTRY_COMPARE(c.read(lastReadProvider), std::optional<LastRead>(LastRead{18, 10, *_now}));

    // The same position again: a new time, published again.
    const int before = int(published.count());
    *_now = _now->addSecs(30);
    awaitResult(repo->save(18, 10));
    QTRY_VERIFY(published.count() > before);
    QCOMPARE(watch->value()->value().updatedAt, *_now);
    QTRY_COMPARE(c.read(lastReadProvider)->updatedAt, *_now);
    QCOMPARE(rowCount(), 1);
  }

  void aWriteFromElsewhereIsFollowed() {
    // A backup import replaces the row through the database and announces the table.
    LastReadRepo repo(_db, [now = _now] { return *now; });
    auto watch = repo.watch();
    QSignalSpy published(watch.get(), &DbWatchBase::updated);
    QVERIFY(published.wait(5000));
    awaitResult(_db->insertOrUpdate(
        _db->quranLastRead(), QuranLastReadData{1, 67, 3, QDateTime(QDate(2026, 1, 2), QTime(7, 0))}.toPartialRow()));
    QTRY_VERIFY(watch->value()->has_value());
    QCOMPARE(watch->value()->value().surah, 67);
    QCOMPARE(watch->value()->value().ayah, 3);
  }
};

QTEST_GUILESS_MAIN(TestLastReadRepo)
#include "tst_last_read_repo.moc"
