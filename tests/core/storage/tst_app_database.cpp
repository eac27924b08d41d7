/*
 * Exercises the SQLite store against real files in temporary folders: creating and upgrading the
 * schema, write checks, transactions, watches and shutdown. Opening is lazy, so a test constructs
 * an AppDatabase, issues a statement, and awaits its future while the event loop delivers what the
 * worker thread produced. Upgrade tests first write an old file with makeFixture, let AppDatabase
 * open it, then look at the result through a separate plain SqliteConnection. That second
 * connection sees what was committed to the file, whatever the instance under test believes.
 */
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <thread>

namespace {
// Files as older versions of the program left them: the tables of that version, one row in each.
void makeFixture(const QString& path, int version) {
  // The versions differ like this: 1 has no "reflection" column, 2 adds it, 3 adds "surah_reads"
  // and "khatam_completions", 4 adds "started_at" to the latter, 5 adds "custom_reminders". The
  // SQL is spelled out by hand because an old file must stay as it was even when the current table
  // definitions change.
  SqliteConnection c;
  c.open(path);
  c.execute(QStringLiteral(
      R"(CREATE TABLE "installed_packs" ("pack_id" TEXT NOT NULL, "version" INTEGER NOT NULL, "installed_at" INTEGER NOT NULL, "size_bytes" INTEGER NOT NULL, "path" TEXT NOT NULL, "pack_type" TEXT NOT NULL, PRIMARY KEY ("pack_id"));)"));
  c.execute(
      version >= 2
          ? QStringLiteral(
                R"(CREATE TABLE "bookmarks" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, "ref" TEXT NOT NULL, "note" TEXT NULL, "created_at" INTEGER NOT NULL, "reflection" TEXT NULL);)")
          : QStringLiteral(
                R"(CREATE TABLE "bookmarks" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, "ref" TEXT NOT NULL, "note" TEXT NULL, "created_at" INTEGER NOT NULL);)"));
  c.execute(QStringLiteral(
      R"(CREATE TABLE "prayer_log" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "date" TEXT NOT NULL, "prayer" TEXT NOT NULL, "status" TEXT NOT NULL);)"));
  c.execute(QStringLiteral(
      R"(CREATE TABLE "quran_last_read" ("id" INTEGER NOT NULL DEFAULT 1, "surah" INTEGER NOT NULL, "ayah" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)"));
  c.execute(QStringLiteral(
      R"(CREATE TABLE "tasbih_counters" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "label" TEXT NOT NULL, "target" INTEGER NULL, "count" INTEGER NOT NULL DEFAULT 0, "created_at" INTEGER NOT NULL);)"));
  c.execute(QStringLiteral(
      R"(INSERT INTO "installed_packs" VALUES ('bukhari', 3, 1700000000, 1024, '/p/bukhari', 'hadith');)"));
  // Naming the columns lets one insert serve both forms of the table; from version 2 on,
  // "reflection" is simply left null, which the upgrade test expects for version 1 as well.
  c.execute(QStringLiteral(
      R"(INSERT INTO "bookmarks" ("kind", "ref", "note", "created_at") VALUES ('quran-ayah', '2:255', 'Al-Baqarah 2:255', 1700000001);)"));
  c.execute(QStringLiteral(
      R"(INSERT INTO "prayer_log" ("date", "prayer", "status") VALUES ('2025-03-05', 'fajr', 'on_time');)"));
  c.execute(
      QStringLiteral(R"(INSERT INTO "quran_last_read" ("surah", "ayah", "updated_at") VALUES (18, 10, 1700000002);)"));
  c.execute(
      QStringLiteral(R"(INSERT INTO "tasbih_counters" ("label", "created_at") VALUES ('subhanallah', 1700000003);)"));
  if (version >= 3) {
    c.execute(QStringLiteral(
        R"(CREATE TABLE "surah_reads" ("surah" INTEGER NOT NULL, "read_at" INTEGER NOT NULL, "read_count" INTEGER NOT NULL DEFAULT 1, PRIMARY KEY ("surah"));)"));
    c.execute(QStringLiteral(R"(INSERT INTO "surah_reads" ("surah", "read_at") VALUES (36, 1700000004);)"));
    // Version 3 had the table without "started_at". An upgrade from 3 must therefore alter it,
    // while an upgrade from 1 or 2 creates it complete.
    c.execute(
        version >= 4
            ? QStringLiteral(
                  R"(CREATE TABLE "khatam_completions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "completed_at" INTEGER NOT NULL, "started_at" INTEGER NULL);)")
            : QStringLiteral(
                  R"(CREATE TABLE "khatam_completions" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "completed_at" INTEGER NOT NULL);)"));
    c.execute(QStringLiteral(R"(INSERT INTO "khatam_completions" ("completed_at") VALUES (1700000005);)"));
  }
  // The newest table can come from the current definition, whose text schemaStatementsAreQuoted
  // pins. It gets no row here, so the row counts after an upgrade leave it out.
  if (version >= 5) c.execute(createTableSql(db_tables::customReminders()));
  // The stamp decides which upgrade steps AppDatabase runs. SQLite gives an unstamped file version
  // 0, so without this line the fixture would not pass for the version it imitates.
  c.setUserVersion(version);
}

QStringList columnsOf(SqliteConnection& c, const QString& table) {
  QStringList names;
  for (const auto& row : c.query(QStringLiteral("SELECT name FROM pragma_table_info(?);"), {table})) {
    names << std::get<QString>(row.at(0));
  }
  return names;
}

// The name filter drops SQLite's own tables, such as the "sqlite_sequence" that AUTOINCREMENT
// brings along. Ordering by rowid lists the tables as they were created, which
// newFileGetsTheWholeSchema compares directly; the upgrade test sorts first, since an upgraded
// file gains its tables in another order.
QStringList tablesOf(SqliteConnection& c) {
  QStringList names;
  for (const auto& row : c.query(QStringLiteral(
           "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite_%' ORDER BY rowid;"))) {
    names << std::get<QString>(row.at(0));
  }
  return names;
}

// A table name cannot be a bound parameter, so it is quoted into the text. COUNT(*) yields one row
// even for an empty table, so taking element 0 needs no check; a missing table is an SQL error
// instead.
qint64 rowCount(SqliteConnection& c, const QString& table) {
  return std::get<qint64>(c.query(QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(table))[0].at(0));
}

// Opens the database and waits for its first statement.
void touch(AppDatabase& db) { awaitResult(db.count(db.prayerLog())); }

// The order is kept as well as the names: a new file must create its tables in the order of
// db_tables::all().
QStringList currentTables() {
  QStringList names;
  for (const auto* t : db_tables::all()) names << t->name;
  return names;
}

// Leaves "enabled" and "deeplink_uri" unset on purpose. The first then shows the column default at
// work, and writesAreCheckedBeforeAnySql can take this row as valid input and spoil one column of
// it.
PartialRow reminderRow() {
  return CustomRemindersCompanion::insert(QStringLiteral("Duha"), QStringLiteral("Time for Duha"), 9, 0, 0x7f,
                                          QDateTime::currentDateTime())
      .toPartialRow();
}
}  // namespace

// Tests that open a database declare the QTemporaryDir first: locals are destroyed in reverse
// order, so the instance is gone before its folder is removed. An inner block around the
// AppDatabase ends it before the file is examined or, in some tests, before another instance opens
// it.
class TestAppDatabase : public QObject {
  Q_OBJECT
 private slots:
  // The two tables cover both ways a key is written: an auto-increment key sits on its column, any
  // other key is a clause at the end. The first also covers a nullable column and a flag with its
  // default and check.
  void schemaStatementsAreQuoted() {
    // The statement text is part of the file format: check it word for word for both key forms.
    QCOMPARE(
        createTableSql(db_tables::customReminders()),
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "custom_reminders" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "name" TEXT NOT NULL, "hour_local" INTEGER NOT NULL, "minute_local" INTEGER NOT NULL, "days_mask" INTEGER NOT NULL, "body" TEXT NOT NULL, "deeplink_uri" TEXT NULL, "enabled" INTEGER NOT NULL DEFAULT 1 CHECK ("enabled" IN (0, 1)), "created_at" INTEGER NOT NULL);)"));
    // Here the key is an ordinary column with default 1, so a row written without an id always
    // lands on the same key; keyedWrites depends on that.
    QCOMPARE(
        createTableSql(db_tables::quranLastRead()),
        QStringLiteral(
            R"(CREATE TABLE IF NOT EXISTS "quran_last_read" ("id" INTEGER NOT NULL DEFAULT 1, "surah" INTEGER NOT NULL, "ayah" INTEGER NOT NULL, "updated_at" INTEGER NOT NULL, PRIMARY KEY ("id"));)"));
  }

  void newFileGetsTheWholeSchema() {
    QTemporaryDir dir;
    QStringList statements;
    {
      // The callback is told of schema statements, not of the count and inserts that follow. The
      // "prayer_log_date" index is not reported either: a version 5 file yields an empty list in
      // upgradesKeepEveryRow, yet prayerLogDateReadsUseTheIndex finds the index in one.
      AppDatabase db(dir.path(), {{}, [&statements](const QString& sql) { statements << sql; }});
      QCOMPARE(db.filePath(), dir.filePath(QStringLiteral("tavrel.sqlite")));
      touch(db);
      // The reminder's flag takes its default; 2 breaks the check constraint.
      const SqlRow row = awaitResult(db.insertReturning(db.customReminders(), reminderRow()));
      QCOMPARE(CustomReminder::fromRow(row).enabled, true);
      PartialRow bad = reminderRow();
      // Setting the raw integer goes around the bool of the typed companion. The column is present
      // and not null, so the checks made before any SQL let it through and SQLite itself has to
      // refuse it.
      bad.set(QStringLiteral("enabled"), qint64(2));
      try {
        awaitResult(db.insert(db.customReminders(), bad));
        QFAIL("enabled = 2 was stored");
      } catch (const SqlError& e) {
        QVERIFY2(e.isConstraint(), qPrintable(e.message()));
      }
    }
    QCOMPARE(statements.size(), 9);  // eight tables and the version
    SqliteConnection c;
    c.open(dir.filePath(QStringLiteral("tavrel.sqlite")));
    QCOMPARE(tablesOf(c), currentTables());
    QCOMPARE(c.userVersion(), 5);
    // WAL mode is recorded in the file, so this fresh connection reports it although it never
    // asked for it.
    QCOMPARE(std::get<QString>(c.query(QStringLiteral("PRAGMA journal_mode;"))[0].at(0)), QStringLiteral("wal"));
    // One row: the valid reminder. The refused one left nothing behind.
    QCOMPARE(rowCount(c, QStringLiteral("custom_reminders")), 1);
  }

  // Each row lists the expected statements in the order they must run, the version stamp last. The
  // lists hold only beginnings, so a column added later to a created table does not disturb them.
  void upgradesKeepEveryRow_data() {
    QTest::addColumn<int>("version");
    QTest::addColumn<QStringList>("expectedStatements");  // the start of each schema statement
    const QString reflection = QStringLiteral(R"(ALTER TABLE "bookmarks" ADD COLUMN "reflection")");
    const QString surahReads = QStringLiteral(R"(CREATE TABLE IF NOT EXISTS "surah_reads")");
    const QString khatam = QStringLiteral(R"(CREATE TABLE IF NOT EXISTS "khatam_completions")");
    const QString startedAt = QStringLiteral(R"(ALTER TABLE "khatam_completions" ADD COLUMN "started_at")");
    const QString reminders = QStringLiteral(R"(CREATE TABLE IF NOT EXISTS "custom_reminders")");
    const QString version = QStringLiteral("PRAGMA user_version = 5;");
    QTest::newRow("v1") << 1 << QStringList{reflection, surahReads, khatam, reminders, version};
    QTest::newRow("v2") << 2 << QStringList{surahReads, khatam, reminders, version};
    // Versions 1 and 2 have no "khatam_completions", so they create it with "started_at" already
    // in it; adding the column afterwards would fail as a duplicate. Only version 3 has the table
    // without the column and needs the ALTER.
    QTest::newRow("v3") << 3 << QStringList{startedAt, reminders, version};
    QTest::newRow("v4") << 4 << QStringList{reminders, version};
    QTest::newRow("v5 runs no schema statement") << 5 << QStringList{};
  }

  void upgradesKeepEveryRow() {
    QFETCH(int, version);
    QFETCH(QStringList, expectedStatements);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
    makeFixture(path, version);
    QStringList statements;
    {
      AppDatabase db(dir.path(), {{}, [&statements](const QString& sql) { statements << sql; }});
      // Constructing the instance does not touch the file; the upgrade runs with this first
      // statement.
      touch(db);
      // The new columns are usable through the row records.
      const auto bookmark = Bookmark::fromRow(*awaitResult(db.selectSingle({&db.bookmarks(), {}, {}, 1})));
      QCOMPARE(bookmark.ref, QStringLiteral("2:255"));
      QCOMPARE(bookmark.reflection, std::nullopt);
      // The fixture stored 1700000001 as a plain integer, so this also pins the unit: seconds
      // since the epoch.
      QCOMPARE(bookmark.createdAt, QDateTime::fromSecsSinceEpoch(1700000001));
      // The empty first field leaves the id to SQLite. Giving a start time makes the insert fail
      // unless "started_at" exists, whether it was created with the table or added by ALTER.
      awaitResult(
          db.insert(db.khatamCompletions(),
                    KhatamCompletionsCompanion{std::nullopt, QDateTime::fromSecsSinceEpoch(1800000000),
                                               std::optional<QDateTime>(QDateTime::fromSecsSinceEpoch(1790000000))}
                        .toPartialRow()));
      awaitResult(db.insert(db.customReminders(), reminderRow()));
    }
    // A failed QCOMPARE leaves the test function, so the loop below never indexes past the shorter
    // list.
    QCOMPARE(statements.size(), expectedStatements.size());
    for (int i = 0; i < statements.size(); ++i)
      QVERIFY2(statements[i].startsWith(expectedStatements[i]), qPrintable(statements[i]));

    SqliteConnection c;
    c.open(path);
    QCOMPARE(c.userVersion(), 5);
    QStringList found = tablesOf(c), expected = currentTables();
    found.sort();
    expected.sort();
    QCOMPARE(found, expected);
    QVERIFY(columnsOf(c, QStringLiteral("bookmarks")).contains(QStringLiteral("reflection")));
    // ALTER TABLE appends its column at the end, so a version 3 file ends up with the same column
    // order as a newly created table.
    QCOMPARE(columnsOf(c, QStringLiteral("khatam_completions")),
             (QStringList{QStringLiteral("id"), QStringLiteral("completed_at"), QStringLiteral("started_at")}));
    // These five tables hold one row in fixtures of every version, and the block above added
    // nothing to them, so any other count means the upgrade lost or doubled a row.
    for (const char* table : {"installed_packs", "bookmarks", "prayer_log", "quran_last_read", "tasbih_counters"}) {
      QCOMPARE(rowCount(c, QString::fromLatin1(table)), 1);
    }
    // Before version 3 the upgrade creates this table empty. From 3 on, the fixture's own row must
    // still be there.
    QCOMPARE(rowCount(c, QStringLiteral("surah_reads")), version >= 3 ? 1 : 0);
    // The block above inserted one completion: with the fixture's row that makes 2 from version 3
    // on, and 1 where the table was new.
    QCOMPARE(rowCount(c, QStringLiteral("khatam_completions")), version >= 3 ? 2 : 1);
  }

  // An upgrade is all or nothing. Had the added column survived the failure while the version
  // stayed 1, the retry would add "reflection" a second time and fail on the duplicate for good.
  void failedUpgradeLeavesTheFileToRetry() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
    makeFixture(path, 1);
    // The first upgrade stops after its first step has altered "bookmarks".
    bool failOnce = true;
    // An exception from the callback fails the open just as a failing statement would. The flag is
    // captured by reference and cleared before the throw, so the second attempt gets through.
    AppDatabase db(dir.path(), {{}, [&failOnce](const QString& sql) {
                                  if (failOnce && sql.contains(QLatin1String("\"surah_reads\""))) {
                                    failOnce = false;
                                    throw SqlError(10, "disk I/O error");
                                  }
                                }});
    // Must be announced before the statement runs. It also works as a check: Qt Test fails a test
    // whose ignored message never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[database\\] open failed: disk I/O")));
    QCOMPARE(awaitError(db.count(db.bookmarks())), QStringLiteral("disk I/O error"));
    {
      SqliteConnection c;
      c.open(path);
      // Both the version and the columns are as before: the ALTER that had already run was rolled
      // back with the rest.
      QCOMPARE(c.userVersion(), 1);
      QVERIFY(!columnsOf(c, QStringLiteral("bookmarks")).contains(QStringLiteral("reflection")));
    }
    // The failure is not kept: the next statement opens and upgrades again.
    QCOMPARE(awaitResult(db.count(db.bookmarks())), 1);
    SqliteConnection c;
    c.open(path);
    QCOMPARE(c.userVersion(), 5);
    QVERIFY(columnsOf(c, QStringLiteral("bookmarks")).contains(QStringLiteral("reflection")));
  }

  // Files of every version, and a new one, get the prayer log's date index, and the log's range
  // read uses it; a newer file is not touched.
  void prayerLogDateReadsUseTheIndex() {
    // Indexes that SQLite makes by itself, for instance for the text key of "installed_packs",
    // have no SQL text. The condition leaves them out, so the list holds just those created by a
    // statement.
    const auto indexes = [](SqliteConnection& c) {
      QStringList names;
      for (const auto& row :
           c.query(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL;")))
        names << std::get<QString>(row.at(0));
      return names;
    };
    // 0 stands for no file at all. 7 is a version 5 fixture stamped 7 afterwards, because
    // makeFixture knows no later layout: min(7, 5) gives 5.
    for (int version : {0, 1, 5, 7}) {
      QTemporaryDir dir;
      const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
      if (version > 0) makeFixture(path, std::min(version, 5));
      if (version == 7) {
        SqliteConnection c;
        c.open(path);
        c.setUserVersion(7);
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral("^\\[database\\] newer schema left as it is")));
      }
      {
        AppDatabase db(dir.path());
        touch(db);
      }
      SqliteConnection c;
      c.open(path);
      if (version == 7) {
        // Even an index, which changes no data, is not added to a file from a newer version.
        QCOMPARE(indexes(c), QStringList());
        continue;
      }
      QCOMPARE(indexes(c), QStringList{QStringLiteral("prayer_log_date")});
      QString plan;
      // The last column of EXPLAIN QUERY PLAN holds the readable description, which names the
      // index when the search goes through one.
      for (const auto& row :
           c.query(QStringLiteral(R"(EXPLAIN QUERY PLAN SELECT * FROM "prayer_log" WHERE ("date" >= '2025-01-01');)")))
        plan += std::get<QString>(row.at(row.size() - 1));
      QVERIFY2(plan.contains(QLatin1String("prayer_log_date")), qPrintable(plan));
    }
  }

  // A newer file stays usable: reads and writes go through, but no schema statement runs and the
  // stamp is not lowered to 5. A lowered stamp would make the newer program repeat upgrades the
  // file already has.
  void newerVersionIsLeftAsItIs() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
    makeFixture(path, 5);
    {
      SqliteConnection c;
      c.open(path);
      c.setUserVersion(7);
    }
    QStringList statements;
    {
      AppDatabase db(dir.path(), {{}, [&statements](const QString& sql) { statements << sql; }});
      QTest::ignoreMessage(QtWarningMsg,
                           QRegularExpression(QStringLiteral("^\\[database\\] newer schema left as it is")));
      QCOMPARE(awaitResult(db.count(db.prayerLog())), 1);
      awaitResult(db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-06", "asr", "prayed").toPartialRow()));
    }
    QVERIFY(statements.isEmpty());
    SqliteConnection c;
    c.open(path);
    QCOMPARE(c.userVersion(), 7);
    // The fixture's row and the one inserted through AppDatabase.
    QCOMPARE(rowCount(c, QStringLiteral("prayer_log")), 2);
  }

  void openFailuresFailTheStatement_data() {
    QTest::addColumn<bool>("unknownFolder");
    QTest::newRow("no documents folder") << true;
    QTest::newRow("folder is a file") << false;
  }

  // In the first case the path stays a null string; in the second an ordinary file sits where the
  // folder should be. The constructor reports neither. The error arrives through the first
  // statement's future, and as its wording depends on the case, it only has to be non-empty.
  void openFailuresFailTheStatement() {
    QFETCH(bool, unknownFolder);
    QTemporaryDir dir;
    QString documents;
    if (!unknownFolder) {
      documents = dir.filePath(QStringLiteral("file"));
      QFile f(documents);
      QVERIFY(f.open(QIODevice::WriteOnly));
    }
    AppDatabase db(documents);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[database\\] open failed: ")));
    QVERIFY(!awaitError(db.count(db.bookmarks())).isEmpty());
  }

  void fileLockedAtFirstUseIsOpenedByTheNextStatement() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
    SqliteConnection holder;  // another program holds the whole file
    holder.open(path);
    // An exclusive transaction keeps other connections out until the COMMIT below, so the instance
    // cannot even read the version while opening.
    holder.execute(QStringLiteral("BEGIN EXCLUSIVE"));
    holder.execute(QStringLiteral("CREATE TABLE \"other\" (\"x\")"));
    AppDatabase::Options options;
    // Bounds how long SQLite waits for the lock, so the failure comes quickly.
    options.busyTimeoutMs = 200;
    AppDatabase db(dir.path(), options);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^\\[database\\] open failed: .*locked")));
    QVERIFY(awaitError(db.count(db.prayerLog())).contains(QLatin1String("locked")));
    holder.execute(QStringLiteral("COMMIT"));
    // The same instance now opens the file: the earlier error was not kept. The holder's "other"
    // table does not stop the schema from being created either.
    QCOMPARE(awaitResult(db.count(db.prayerLog())), 0);
    QCOMPARE(awaitResult(
                 db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-06", "asr", "prayed").toPartialRow())),
             1);
  }

  void newFileAndFolderAreForTheUserOnly() {
    QTemporaryDir dir;
    const QString documents = dir.filePath(QStringLiteral("documents"));
    {
      AppDatabase db(documents);
      // The documents folder does not exist yet, so this first statement makes AppDatabase create
      // it along with the file. The write also gives the WAL file something to hold.
      awaitResult(db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-06", "asr", "prayed").toPartialRow()));
      const auto others = QFile::Permissions(0x0077);  // group and others
      QCOMPARE(QFile::permissions(documents) & others, QFile::Permissions());
      // A folder needs the execute bit to be entered, so removing the rights of others must not
      // cost the owner this one.
      QVERIFY(QFile::permissions(documents).testFlag(QFile::ExeOwner));
      // Checked while the instance is still open: SQLite normally deletes the "-wal" file when the
      // last connection closes.
      for (const QString& name : {QStringLiteral("tavrel.sqlite"), QStringLiteral("tavrel.sqlite-wal")}) {
        const QString path = QDir(documents).filePath(name);
        QVERIFY2(QFile::exists(path), qPrintable(name));
        QCOMPARE(QFile::permissions(path) & others, QFile::Permissions());
      }
    }
  }

  void watchDestroyedWhileItsReadRuns() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    // Both flags are shared between this thread and the worker running the read, hence atomics.
    // "started" proves the read is in progress, and "release" holds it there until the watch is
    // gone.
    std::atomic<bool> started = false;
    std::atomic<bool> release = false;
    auto watch = db.watch<qint64>({&db.prayerLog()}, [&](DbSession& s) {
      started = true;
      while (!release) QThread::msleep(1);
      return s.count(db_tables::prayerLog());
    });
    QTRY_VERIFY(started);
    watch.reset();  // as a stream cell rebuilt at midnight drops its watch
    // Set only after the reset, so the read is certain to finish with no watch left to take its
    // value.
    release = true;
    // The read's answer is delivered before this one's; its continuation must end quietly.
    QCOMPARE(awaitResult(db.count(db.prayerLog())), 0);
    QTest::qWait(20);
    // Writes to the table that was being watched: a registration left over from the destroyed
    // watch would be triggered here.
    awaitResult(db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-06", "asr", "prayed").toPartialRow()));
    QCOMPARE(awaitResult(db.count(db.prayerLog())), 1);
  }

  void storageForms() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    // Sub-second parts are dropped: 12:00:00.900 reads back as 12:00:00 local.
    const QDateTime noon(QDate(2025, 3, 5), QTime(12, 0, 0, 900));
    // insertReturning hands back the row as stored, so the comparisons below see the value after
    // its trip through the column and not the one passed in.
    const SqlRow row = awaitResult(db.insertReturning(
        db.bookmarks(),
        BookmarksCompanion::insert(noon, QStringLiteral("quran"), QStringLiteral("18")).toPartialRow()));
    const Bookmark bookmark = Bookmark::fromRow(row);
    QCOMPARE(bookmark.createdAt, QDateTime(QDate(2025, 3, 5), QTime(12, 0, 0)));
    QCOMPARE(bookmark.createdAt.timeSpec(), Qt::LocalTime);
    QCOMPARE(bookmark.note, std::nullopt);
    // Towards zero also before 1970.
    QCOMPARE(dateTimeToStored(QDateTime::fromMSecsSinceEpoch(-1500, Qt::UTC)), -1);
    // 1999 ms becomes 1, and -1500 ms above becomes -1. Rounding down would give -2 for the
    // latter.
    QCOMPARE(dateTimeToStored(QDateTime::fromMSecsSinceEpoch(1999, Qt::UTC)), 1);
  }

  void writesAreCheckedBeforeAnySql_data() {
    QTest::addColumn<QString>("missing");
    QTest::addColumn<bool>("asNull");
    QTest::newRow("required column missing") << QStringLiteral("body") << false;
    QTest::newRow("null in a column that is not nullable") << QStringLiteral("name") << true;
  }

  void writesAreCheckedBeforeAnySql() {
    QFETCH(QString, missing);
    QFETCH(bool, asNull);
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    PartialRow row;
    // Copies the valid row column by column and spoils one: "body" is left out in the first case,
    // "name" is set to null in the second.
    for (const auto& [name, value] : reminderRow().values) {
      if (name != missing)
        row.set(name, value);
      else if (asNull)
        row.set(name, SqlValue{});
    }
    try {
      awaitResult(db.insert(db.customReminders(), row));
      QFAIL("the insert went through");
    } catch (const SqlError& e) {
      // Code 0 tells this error from one of SQLite's, where a refused constraint has a non-zero
      // code. The row was turned down before a statement reached the database, and the message
      // names the column.
      QCOMPARE(e.code(), 0);
      QVERIFY(e.message().contains(missing));
    }
    QCOMPARE(awaitResult(db.count(db.customReminders())), 0);
  }

  void keyedWrites() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    // Insert-or-update on the key keeps one last-read row.
    const QDateTime t0 = QDateTime::fromSecsSinceEpoch(1700000000);
    // Neither write gives an id, so both take the default 1. The second meets the first on that
    // key and updates it: one row remains, with id 1, surah 18, ayah 10 and the later time.
    awaitResult(db.insertOrUpdate(db.quranLastRead(), QuranLastReadCompanion::insert(2, 255, t0).toPartialRow()));
    awaitResult(
        db.insertOrUpdate(db.quranLastRead(), QuranLastReadCompanion::insert(18, 10, t0.addSecs(5)).toPartialRow()));
    const auto rows = awaitResult(db.select({&db.quranLastRead(), {}, {}, {}}));
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(QuranLastReadData::fromRow(rows[0]), (QuranLastReadData{1, 18, 10, t0.addSecs(5)}));

    // A whole-row replace clears the link when it is null and never rewrites the key.
    const CustomReminder stored = CustomReminder::fromRow(awaitResult(db.insertReturning(db.customReminders(), [] {
      auto c = CustomRemindersCompanion::insert("Duha", "b", 9, 0, 1, QDateTime::fromSecsSinceEpoch(1700000000),
                                                std::optional<QString>(QStringLiteral("tavrel://duha")));
      return c.toPartialRow();
    }())));
    QCOMPARE(stored.deeplinkUri, std::optional<QString>(QStringLiteral("tavrel://duha")));
    // A field not named here keeps its stored value. An empty optional for the link is different
    // from leaving it out: it sets the link to null, and the replace must write that null.
    const CustomReminder changed =
        stored.copyWith({.name = QStringLiteral("Dhuha"), .deeplinkUri = std::optional<QString>(), .enabled = false});
    QVERIFY(awaitResult(db.replace(db.customReminders(), changed.toCompanion().toPartialRow())));
    QCOMPARE(CustomReminder::fromRow(*awaitResult(db.selectSingle({&db.customReminders(), {}, {}, {}}))), changed);
    // No row has id 99, so replace reports false; it does not insert.
    QVERIFY(!awaitResult(db.replace(db.customReminders(), changed.copyWith({.id = 99}).toCompanion().toPartialRow())));
  }

  // The insert succeeds before the exception, so the zero count shows a rollback and not a write
  // that never happened. The exception's text reaches the caller through the future.
  void transactionsRollBackOnFailure() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    QSignalSpy announced(&db, &AppDatabase::tablesUpdated);
    const QString error = awaitError(db.transaction([](DbSession& s) {
      s.insert(db_tables::prayerLog(), PrayerLogCompanion::insert("2025-03-05", "fajr", "prayed").toPartialRow());
      throw SqlError(0, "stop");
    }));
    QCOMPARE(error, QStringLiteral("stop"));
    QCOMPARE(awaitResult(db.count(db.prayerLog())), 0);
    QCOMPARE(announced.count(), 0);  // nothing was written, so no watch runs again
  }

  // The second step of transaction(rows, beforeCommit) runs on this thread while the worker holds
  // the transaction open: a job issued meanwhile runs only after the commit or the rollback.
  void stepBeforeCommitRunsOnTheOwnerThreadInsideTheTransaction_data() {
    QTest::addColumn<bool>("stepFails");
    QTest::newRow("committed") << false;
    QTest::newRow("rolled back") << true;
  }
  void stepBeforeCommitRunsOnTheOwnerThreadInsideTheTransaction() {
    QFETCH(bool, stepFails);
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    // Opens the database beforehand, so that creating the schema plays no part in the order of
    // events measured below.
    awaitResult(db.count(db.prayerLog()));
    QSignalSpy announced(&db, &AppDatabase::tablesUpdated);
    QStringList events;
    QFuture<qint64> seenAfter;
    QFuture<qint64> issuedBefore;
    QThread* stepThread = nullptr;
    auto done = db.transaction(
        [](DbSession& s) {
          s.insert(db_tables::prayerLog(), PrayerLogCompanion::insert("2025-03-05", "fajr", "prayed").toPartialRow());
        },
        [&] {
          stepThread = QThread::currentThread();
          events << QStringLiteral("step");
          // Issued inside the step: waits for the worker, which waits for this step.
          seenAfter = db.count(db.prayerLog());
          // A synchronous continuation runs as soon as the count is delivered, so "job" records
          // the moment of delivery. Waiting for the future inside the step instead would deadlock:
          // the worker cannot reach the count until the step returns.
          seenAfter.then(QtFuture::Launch::Sync, [&events](qint64) { events << QStringLiteral("job"); });
          if (stepFails) throw std::runtime_error("step refused");
        });
    // Issued before the step runs: the worker is already inside the transaction.
    issuedBefore = db.count(db.prayerLog());
    // Taking the QFuture itself makes the continuation run after a failure too. waitForFinished
    // then rethrows the step's exception, which passes it on to awaitError.
    const QString error = awaitError(done.then(QtFuture::Launch::Sync, [&events](QFuture<void> f) {
      events << QStringLiteral("outcome");
      f.waitForFinished();
    }));
    QCOMPARE(stepThread, QThread::currentThread());
    QCOMPARE(error, stepFails ? QStringLiteral("step refused") : QString());
    const qint64 rows = stepFails ? 0 : 1;
    // This count was issued before the step ran and still sees the final state: 1 after a commit,
    // 0 after a rollback, never the row while it was pending.
    QCOMPARE(awaitResult(issuedBefore), rows);
    QCOMPARE(awaitResult(seenAfter), rows);
    // The transaction's outcome is delivered before the result of the job queued behind it, so a
    // caller hears of the commit before anything that builds on it.
    QCOMPARE(events, QStringList({"step", "outcome", "job"}));
    QCOMPARE(awaitResult(db.count(db.prayerLog())), rows);
    QTest::qWait(20);
    QCOMPARE(announced.count(), stepFails ? 0 : 1);  // watches hear of committed rows only
  }

  // An instance destroyed while its worker waits for a step gives the step up instead of hanging.
  void instanceDestroyedWhileAStepWaits() {
    QTemporaryDir dir;
    auto db = std::make_unique<AppDatabase>(dir.path());
    bool stepRan = false;
    auto done = db->transaction(
        [](DbSession& s) {
          s.insert(db_tables::prayerLog(), PrayerLogCompanion::insert("2025-03-05", "fajr", "prayed").toPartialRow());
          std::this_thread::sleep_for(std::chrono::milliseconds(50));
        },
        [&stepRan] { stepRan = true; });
    // Sleeping, unlike waiting through QTest, does not run this thread's event loop, so the step
    // stays pending. The 100 ms outlast the worker's 50 ms, after which the worker is blocked on
    // the step.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the worker now waits for the step
    db.reset();
    QVERIFY(!stepRan);
    // The future must end although its step never ran; otherwise whoever awaits it would hang.
    QVERIFY(awaitFuture(done, 2000));
    AppDatabase again(dir.path());
    // A fresh instance can use the file and finds no row: the abandoned transaction was rolled
    // back and its lock released.
    QCOMPARE(awaitResult(again.count(again.prayerLog())), 0);
  }

  // The last reference to an instance can sit in a statement's own captures (a repository that
  // holds the database, its work still queued when everything else let go): the instance then ends
  // on its own thread, never on the worker, which cannot join itself.
  void lastReferenceHeldByAStatement() {
    QTemporaryDir dir;
    auto db = std::make_shared<AppDatabase>(dir.path());
    QPointer<AppDatabase> watched(db.get());
    auto* raw = db.get();
    // Called through the raw pointer, with the shared pointer copied into the statement, so the
    // queued work itself keeps the instance alive once the local reference is dropped.
    QFuture<qint64> counted = raw->run([db](DbSession& s) { return s.count(db_tables::prayerLog(), {}); });
    QFuture<void> stepped;
    {
      // The same for a transaction, with the reference held by the step before commit. The block
      // drops the local copy, leaving the one captured there.
      const std::shared_ptr<AppDatabase> held = db;  // a const capture is copied, never moved
      stepped = raw->transaction([](DbSession&) {}, [held] {});
    }
    db.reset();
    QCOMPARE(awaitResult(counted), 0);
    QVERIFY(awaitFuture(stepped, 2000));
    // The QPointer turns null once the instance is destroyed. Retrying keeps the event loop
    // running, which that destruction on the owner thread may still need.
    QTRY_VERIFY(watched.isNull());
  }

  void statementsRunInIssueOrder() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    std::vector<QFuture<qint64>> counts;
    for (int i = 0; i < 20; ++i) {
      // Nothing is awaited in this loop, so 40 statements pile up. The count at index i must see
      // the i + 1 inserts issued before it and none of the later ones; the insert futures are
      // dropped, which does not cancel the inserts.
      db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-05", QString::number(i), "prayed").toPartialRow());
      counts.push_back(db.count(db.prayerLog()));
    }
    for (int i = 0; i < 20; ++i) QCOMPARE(awaitResult(counts[size_t(i)]), qint64(i + 1));
  }

  // "which" is an index into the array of filters in the test below, so the two lists must stay in
  // the same order.
  void filters_data() {
    QTest::addColumn<int>("which");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("equals") << 0 << QStringList{"b"};
    QTest::newRow("greater or equal, descending") << 1 << QStringList{"c", "b"};
    QTest::newRow("lower like, or") << 2 << QStringList{"a", "c"};
    QTest::newRow("and, limit") << 3 << QStringList{"c"};
  }

  void filters() {
    QFETCH(int, which);
    QFETCH(QStringList, expected);
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    const QDateTime t = QDateTime::fromSecsSinceEpoch(1700000000);
    awaitResult(db.insert(
        db.bookmarks(), BookmarksCompanion::insert(t, "x", "a", std::optional<QString>("Ayat Kursi")).toPartialRow()));
    awaitResult(db.insert(db.bookmarks(), BookmarksCompanion::insert(t.addSecs(1), "x", "b").toPartialRow()));
    awaitResult(
        db.insert(db.bookmarks(),
                  BookmarksCompanion::insert(t.addSecs(2), "y", "c", std::optional<QString>("kursi")).toPartialRow()));
    // The rows are a, b and c, created one second apart. The second filter starts at b's second
    // and keeps b and c. In the third, lower() lets "Ayat Kursi" match; b has no note, so LIKE
    // gives null, the "zzz" side is false, and the row is left out.
    const SqlExpr filters[] = {
        sql::equals(QStringLiteral("ref"), QStringLiteral("b")),
        sql::greaterOrEqual(QStringLiteral("created_at"), qint64(1700000001)),
        sql::either(sql::like(sql::lower(sql::column("note")), sql::value(QStringLiteral("%kursi%"))),
                    sql::equals(QStringLiteral("ref"), QStringLiteral("zzz"))),
        sql::both(sql::equals(QStringLiteral("kind"), QStringLiteral("y")),
                  sql::greaterOrEqual(QStringLiteral("id"), qint64(1))),
    };
    // Sorted by creation time, descending just for case 1, which therefore expects c before b.
    SelectQuery q{&db.bookmarks(), filters[which], {{QStringLiteral("created_at"), which == 1}}, std::nullopt};
    if (which == 3) q.limit = 1;
    QStringList refs;
    for (const auto& row : awaitResult(db.select(q))) refs << Bookmark::fromRow(row).ref;
    QCOMPARE(refs, expected);
  }

  void watchesFollowWritesAndAnnouncements() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    auto watch = db.watch<qint64>({&db.prayerLog()}, [](DbSession& s) { return s.count(db_tables::prayerLog()); });
    QSignalSpy updated(watch.get(), &DbWatchBase::updated);
    // A watch runs once on its own when created; this first result, 0 rows, arrives without any
    // write.
    QVERIFY(updated.wait());
    QCOMPARE(*watch->value(), 0);

    // A write through this instance reaches the watch; one to another table does not.
    awaitResult(db.insert(db.prayerLog(), PrayerLogCompanion::insert("2025-03-05", "fajr", "prayed").toPartialRow()));
    QTRY_COMPARE(updated.count(), 2);
    QCOMPARE(*watch->value(), 1);
    awaitResult(db.insert(db.bookmarks(),
                          BookmarksCompanion::insert(QDateTime::currentDateTime(), "quran", "1").toPartialRow()));
    // Waits long enough for an unwanted update to show up. QTRY_COMPARE would not do: it passes at
    // once while the count is still 2.
    QTest::qWait(200);
    QCOMPARE(updated.count(), 2);

    // Announced without a write: runs again.
    db.markTablesUpdated({&db.prayerLog()});
    QTRY_COMPARE(updated.count(), 3);

    // A second connection's write is seen only once announced.
    {
      // A separate instance on the same file. Watches learn of changes from their own instance and
      // not from the file, so the value stays at 1 until markTablesUpdated, although 2 rows are
      // already stored.
      AppDatabase other(dir.path());
      awaitResult(
          other.insert(other.prayerLog(), PrayerLogCompanion::insert("2025-03-05", "asr", "missed").toPartialRow()));
    }
    QTest::qWait(200);
    QCOMPARE(updated.count(), 3);
    QCOMPARE(*watch->value(), 1);
    db.markTablesUpdated({&db.prayerLog()});
    QTRY_COMPARE(updated.count(), 4);
    QCOMPARE(*watch->value(), 2);
  }

  // Writes that arrive while a read is pending may share one further read, but the last write must
  // never be left unseen.
  void burstOfWritesEndsOnTheLastValue() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    auto watch = db.watch<qint64>({&db.prayerLog()}, [](DbSession& s) { return s.count(db_tables::prayerLog()); });
    QSignalSpy updated(watch.get(), &DbWatchBase::updated);
    QFuture<qint64> last;
    for (int i = 0; i < 100; ++i) {
      last = db.insert(db.prayerLog(),
                       PrayerLogCompanion::insert("2025-03-05", QString::number(i), "prayed").toPartialRow());
    }
    awaitResult(last);
    QTRY_COMPARE(*watch->value(), 100);
    // Catches a late read that would overwrite the final value with an older one.
    QTest::qWait(100);
    QCOMPARE(*watch->value(), 100);
    // The exact number of runs depends on timing, so the bound is loose: 100 writes must cause
    // fewer than 50 updates.
    QVERIFY2(updated.count() < 50, qPrintable(QString::number(updated.count())));  // runs were merged
  }

  void watchReportsFailures() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    // The explicit return type makes the lambda yield the watch's qint64; the literal 0 alone
    // would make it int.
    auto watch = db.watch<qint64>({&db.prayerLog()}, [](DbSession& s) -> qint64 {
      s.connection().query(QStringLiteral("SELECT * FROM \"no_such_table\";"));
      return 0;
    });
    QSignalSpy failed(watch.get(), &DbWatchBase::failed);
    QVERIFY(failed.wait());
    QVERIFY(watch->lastError().contains(QLatin1String("no_such_table")));
    // The first run failed, so there is no earlier value to keep, and an error is not passed off
    // as a value of 0.
    QVERIFY(!watch->hasValue());
  }

  void resultsArriveThroughTheEventLoop() {
    QTemporaryDir dir;
    QFuture<qint64> orphan;
    {
      AppDatabase db(dir.path());
      auto f = db.count(db.prayerLog());
      // Blocks without running the event loop, so even a finished count cannot be delivered
      // meanwhile.
      QThread::msleep(300);      // the worker is long done
      QVERIFY(!f.isFinished());  // so a continuation attached now still runs later, never inside this call
      QCOMPARE(awaitResult(f), 0);
      // Issued as the last act of the block: the instance is destroyed before the event loop gets
      // a chance to deliver the result.
      orphan = db.count(db.prayerLog());
    }
    // The instance went before delivering: the future ends cancelled instead of hanging.
    QVERIFY(orphan.isFinished());
    QVERIFY(orphan.isCanceled());
  }

  // close() draws a line in the queue: statements issued before it still run and deliver, later
  // ones fail through their future.
  void closedInstanceFailsLaterStatements() {
    QTemporaryDir dir;
    AppDatabase db(dir.path());
    auto before = db.count(db.prayerLog());
    db.close();
    QCOMPARE(awaitResult(before), 0);  // issued before close: still runs
    QCOMPARE(awaitError(db.count(db.prayerLog())), QStringLiteral("the database is closed"));
  }

  void providerUsesTheDocumentsFolder() {
    QTemporaryDir dir;
    StateContainer c;
    test_app::useFolders(c, dir.path(), QStringLiteral("."));
    auto db = c.read(appDatabaseProvider);
    // The provider builds one instance per container, so a second read returns the same pointer.
    QCOMPARE(c.read(appDatabaseProvider), db);
    QCOMPARE(awaitResult(db->count(db->bookmarks())), 0);
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("tavrel.sqlite"))));
    c.invalidate(documentsDirProvider);  // the cell is rebuilt; the old instance is closed
    // The local pointer keeps the old instance alive, so calling it remains valid, and it answers
    // with the closed error instead of writing to a folder that may have changed.
    QCOMPARE(awaitError(db->count(db->bookmarks())), QStringLiteral("the database is closed"));
    QVERIFY(c.read(appDatabaseProvider) != db);
  }
};

// Supplies a QCoreApplication without a GUI: futures, watches and signal spies need its event
// loop, but no display.
QTEST_GUILESS_MAIN(TestAppDatabase)
#include "tst_app_database.moc"
