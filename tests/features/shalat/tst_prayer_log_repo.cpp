/*
 * Runs the prayer log repository against a real database file in a temporary folder, with the
 * clock fixed at 00:30 on 5 April 2025. Each test gets a new database and repository from init; it
 * writes through the repository, or past it with raw rows, and reads the result back as day maps,
 * totals, daily counts and streaks. The last tests add watches, the state container and a second
 * connection to the same file. Day arithmetic depends on the local zone, so main sets it before
 * anything else runs.
 */
#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {
using S = PrayerStatus;

const QStringList kFive{"fajr", "dhuhr", "asr", "maghrib", "isha"};

// In this zone, summer time began on 30 March 2025 at 02:00 (the day had 23 hours).
const QDate kToday(2025, 4, 5);
// Six steps of 86,400 s back from here land on 29 March at 23:30 and miss 30 March altogether.
const QDateTime kNow(kToday, QTime(0, 30));  // just after midnight, where 24-hour steps go wrong
}  // namespace

class TestPrayerLogRepo : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<PrayerLogRepo> _repo;

  // Writes past the repository, so a test can store texts and prayer names that set() is not asked
  // to write, such as "Prayed" or "witr".
  void insertRaw(const QDate& date, const QString& prayer, const QString& status) {
    awaitResult(_db->insert(
        _db->prayerLog(), PrayerLogCompanion::insert(prayer_log_detail::dateKey(date), prayer, status).toPartialRow()));
  }
  void completeDay(const QDate& date) {
    for (const auto& p : kFive) awaitResult(_repo->set(date, p, S::onTime));
  }
  // Counts the whole table, whatever the day or prayer.
  qint64 rowCount() { return awaitResult(_db->count(_db->prayerLog())); }

 private slots:
  void initTestCase() {
    // Sanity check of the zone set in main().
    QCOMPARE(QDateTime(QDate(2025, 3, 30), QTime(12, 0)).offsetFromUtc(), 7200);
    QCOMPARE(QDateTime(QDate(2025, 3, 29), QTime(12, 0)).offsetFromUtc(), 3600);
  }

  void init() {
    QFile::remove(_dir.filePath("tavrel.sqlite"));
    _db = std::make_shared<AppDatabase>(_dir.path());
    // The clock is passed in, so "today" in the windows and the streak is kToday on whatever day
    // the test runs.
    _repo = std::make_unique<PrayerLogRepo>(_db, [] { return kNow; });
  }
  void cleanup() {
    // The repository shares ownership of the database, so both are released before the files are
    // deleted. The whole folder is emptied because SQLite can keep journal files beside the main
    // one.
    _repo.reset();
    _db.reset();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  void emptyDay() {
    const PrayerDayMap day = awaitResult(_repo->forDay(kToday));
    QCOMPARE(int(day.entries().size()), 5);
    for (int i = 0; i < 5; ++i) {
      QCOMPARE(day.entries()[size_t(i)].first, kFive[i]);
      QCOMPARE(day.entries()[size_t(i)].second, S::notLogged);
    }
    QCOMPARE(awaitResult(_repo->countLogged(kToday)), 0);
  }

  void cycleGoesRoundAndLeavesNoRow() {
    QList<S> seen;
    // Starts from a day without rows, so the fifth step is back at not logged, which is stored as
    // no row at all.
    for (int i = 0; i < 5; ++i) seen << awaitResult(_repo->cycle(kToday, "asr"));
    QCOMPARE(seen, (QList<S>{S::prayed, S::onTime, S::inJamaah, S::missed, S::notLogged}));
    QCOMPARE(rowCount(), 0);
  }

  void setStoresOneRowPerPrayer() {
    awaitResult(_repo->set(kToday, "fajr", S::prayed));
    awaitResult(_repo->set(kToday, "fajr", S::inJamaah));
    QCOMPARE(rowCount(), 1);
    // Reads the raw row to pin the stored texts: a status text that is not recognised reads as not
    // logged, so renaming one would lose what users have already logged.
    const auto row = PrayerLogData::fromRow(*awaitResult(_db->selectSingle({&_db->prayerLog(), {}, {}, {}})));
    QCOMPARE(row.date, QStringLiteral("2025-04-05"));
    QCOMPARE(row.status, QStringLiteral("in_jamaah"));
    awaitResult(_repo->set(kToday, "fajr", S::notLogged));
    QCOMPARE(rowCount(), 0);
  }

  void storedTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<PrayerStatus>("status");
    QTest::newRow("prayed") << "prayed" << S::prayed;
    QTest::newRow("on_time") << "on_time" << S::onTime;
    QTest::newRow("in_jamaah") << "in_jamaah" << S::inJamaah;
    QTest::newRow("missed") << "missed" << S::missed;
    QTest::newRow("not_logged") << "not_logged" << S::notLogged;
    // The match is case-sensitive: a capital P is enough to make the text unknown.
    QTest::newRow("unknown") << "Prayed" << S::notLogged;
  }

  void storedTexts() {
    QFETCH(QString, text);
    QFETCH(PrayerStatus, status);
    insertRaw(kToday, "maghrib", text);
    QCOMPARE(awaitResult(_repo->forDay(kToday)).status("maghrib"), status);
    // Totals count stored rows. The unreadable row adds 1 to not logged, while the four prayers
    // without a row add nothing.
    QCOMPARE(awaitResult(_repo->totalsLast()).at(status), 1);
  }

  void dayMapKeepsUnknownPrayers() {
    insertRaw(kToday, "witr", "prayed");
    insertRaw(kToday, "isha", "missed");
    const auto day = awaitResult(_repo->forDay(kToday));
    QCOMPARE(int(day.entries().size()), 6);
    // witr was inserted first but comes last: the five known prayers keep their places and others
    // follow them.
    QCOMPARE(day.entries().back(), (PrayerDayMap::Entry{"witr", S::prayed}));
    QCOMPARE(day.countLogged(), 1);
  }

  void totalsWindow() {
    // The window is 30 days with today included, so 7 March (29 days back) is in and 6 March is
    // out; prayed is therefore 1, not 2.
    insertRaw(kToday.addDays(-29), "fajr", "prayed");
    insertRaw(kToday.addDays(-30), "fajr", "prayed");
    insertRaw(kToday.addDays(-10), "dhuhr", "missed");
    insertRaw(kToday.addDays(1), "asr", "on_time");  // a later date counts too
    const PrayerTotals totals = awaitResult(_repo->totalsLast());
    QCOMPARE(totals,
             (PrayerTotals{{S::notLogged, 0}, {S::prayed, 1}, {S::onTime, 1}, {S::inJamaah, 0}, {S::missed, 1}}));
  }

  void dailyCountsCoverThirtyCalendarDaysAcrossSummerTime() {
    for (const auto& p : QStringList{"fajr", "dhuhr", "asr", "maghrib"}) insertRaw(QDate(2025, 3, 30), p, "prayed");
    insertRaw(QDate(2025, 3, 30), "isha", "missed");
    insertRaw(kToday, "fajr", "in_jamaah");
    const PrayerDailyCounts counts = awaitResult(_repo->dailyCountsLast());
    QCOMPARE(int(counts.size()), 30);
    // Newest first, with an entry for each day even if nothing was logged on it.
    for (int i = 0; i < 30; ++i) QCOMPARE(counts[size_t(i)].first, prayer_log_detail::dateKey(kToday.addDays(-i)));
    QCOMPARE(counts.front(), (std::pair<QString, int>{"2025-04-05", 1}));
    QCOMPARE(counts.back().first, QStringLiteral("2025-03-07"));
    // Six days before 5 April. Five rows are stored for that day, but the missed isha is not
    // counted.
    QCOMPARE(counts[6], (std::pair<QString, int>{"2025-03-30", 4}));
  }

  void streak_data() {
    QTest::addColumn<int>("completeDays");  // today and the days before it
    QTest::addColumn<bool>("todayUnfinished");
    QTest::addColumn<int>("expected");
    QTest::newRow("nothing") << 0 << false << 0;
    // An unfinished today gives 0 even with complete days right before it.
    QTest::newRow("today unfinished, days before complete") << 5 << true << 0;
    QTest::newRow("twelve days across the clock change") << 12 << false << 12;
  }

  void streak() {
    QFETCH(int, completeDays);
    QFETCH(bool, todayUnfinished);
    QFETCH(int, expected);
    for (int i = 0; i < completeDays; ++i) completeDay(kToday.addDays(-i));
    if (todayUnfinished) awaitResult(_repo->set(kToday, "isha", S::notLogged));
    // The day before the run ends it with a missed prayer.
    completeDay(kToday.addDays(-completeDays - 1));
    // With 12, the run goes from 5 April back to 25 March, 24 March holds only this missed prayer,
    // and the complete 23 March behind it must not be added. With 0, the missed prayer falls on
    // today itself.
    awaitResult(_repo->set(kToday.addDays(-completeDays), "dhuhr", S::missed));
    QCOMPARE(awaitResult(_repo->currentStreak()), expected);
  }

  void streakIsCapped() {
    // 366 complete days in one transaction.
    awaitResult(_db->transaction([](DbSession& s) {
      // 1,830 rows, written through the session because completeDay would wait for each one
      // separately.
      for (int i = 0; i < 366; ++i) {
        for (const auto& p : kFive) {
          s.insert(
              db_tables::prayerLog(),
              PrayerLogCompanion::insert(prayer_log_detail::dateKey(kToday.addDays(-i)), p, "prayed").toPartialRow());
        }
      }
    }));
    // One day more than the cap is stored, so 366 here would mean that the limit is gone.
    QCOMPARE(awaitResult(_repo->currentStreak()), 365);
  }

  void dateKeyIgnoresTheLanguage() {
    const QLocale before;
    // This locale writes its own digits, so a key formatted with the default locale would not
    // match the stored ones.
    QLocale::setDefault(QLocale(QLocale::Arabic, QLocale::Egypt));
    QCOMPARE(prayer_log_detail::dateKey(QDate(2025, 3, 5)), QStringLiteral("2025-03-05"));
    QCOMPARE(prayer_log_detail::dateKey(QDateTime(QDate(2025, 3, 4), QTime(23, 30), Qt::UTC)),
             QStringLiteral("2025-03-05"));  // 00:30 local
    QLocale::setDefault(before);
  }

  void watchDayFollowsWritesAndAnnouncements() {
    auto watch = _repo->watchDay(kToday);
    QSignalSpy updated(watch.get(), &DbWatchBase::updated);
    // Waits for the first answer, so the watch has a value before the log changes.
    QVERIFY(updated.wait());
    awaitResult(_repo->cycle(kToday, "fajr"));
    QTRY_COMPARE(watch->value()->status("fajr"), S::prayed);
    // The notification's "prayed" action writes through a connection of its own.
    {
      auto other = std::make_shared<AppDatabase>(_dir.path());
      PrayerLogRepo background(other);
      awaitResult(background.set(kToday, "dhuhr", S::onTime));
      other->close();
    }
    // Gives a wrong update time to arrive: a write from another connection is not noticed until
    // the table is marked as updated.
    QTest::qWait(200);
    QCOMPARE(watch->value()->status("dhuhr"), S::notLogged);
    _db->markTablesUpdated({&_db->prayerLog()});
    QTRY_COMPARE(watch->value()->status("dhuhr"), S::onTime);
  }

  void todayCellFollowsWritesAndMidnight() {
    StateContainer c;
    test_app::useDatabase(c, _db);
    test_app::useClock(c, [] { return kNow; });
    // This first read also starts the query, so it has no value yet.
    QCOMPARE(c.read(todayPrayerLogProvider), std::nullopt);  // until the first answer
    QTRY_VERIFY_WITH_TIMEOUT(c.read(todayPrayerLogProvider).has_value(), 20000);
    awaitResult(c.read(prayerLogRepoProvider)->set(kToday, "fajr", S::prayed));
    QTRY_COMPARE_WITH_TIMEOUT(c.read(todayPrayerLogProvider)->status("fajr"), S::prayed, 20000);
    // Past midnight the cell shows the new day.
    awaitResult(_repo->set(kToday.addDays(1), "fajr", S::missed));
    // Only the day tick moves; the clock still says 5 April, so the cell must take its day from
    // the tick.
    c.set(dayTickProvider, kToday.addDays(1));
    QTRY_VERIFY_WITH_TIMEOUT(c.read(todayPrayerLogProvider).has_value(), 20000);
    QCOMPARE(c.read(todayPrayerLogProvider)->status("fajr"), S::missed);
  }

  void overlappingSetsFromTwoConnectionsKeepOneRow() {
    auto other = std::make_shared<AppDatabase>(_dir.path());
    PrayerLogRepo second(other);
    std::vector<QFuture<void>> writes;
    for (int i = 0; i < 40; ++i) {
      // Nothing is awaited inside the loop, so the 80 writes from both connections can overlap. A
      // set that looked for a row and inserted one in separate steps could then leave two.
      writes.push_back(_repo->set(kToday, "isha", i % 2 ? S::prayed : S::missed));
      writes.push_back(second.set(kToday, "isha", i % 2 ? S::onTime : S::inJamaah));
    }
    for (auto& w : writes) awaitResult(w);
    // Which status wins is left open; only the single row is required.
    QCOMPARE(rowCount(), 1);
  }
};

int main(int argc, char** argv) {
  // The zone has to be set before Qt or the C library first works out a local time, which is why
  // the test has its own main.
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestPrayerLogRepo test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_prayer_log_repo.moc"
