// An import killed at random moments (25 in the test run; TAVREL_IMPORT_KILLS=100 for more): each time, the next start
// finds a sound database and the whole old state or the whole new one (rows and preferences together), never a mix. The
// import runs in a child process (this program, started again with --import-child), killed with SIGKILL somewhere
// between its start and its end.
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/sqlite.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

namespace {

constexpr int kRows = 12000;

// The file: a new language and 12,000 prayer-log rows, some of them on the dates the device holds.
QByteArray backupFile() {
  const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
  QByteArray out = R"({"format":"tavrel-backup","version":1,"app":"1.8.3+24","createdAt":"2025-03-14T08:05:09.123Z",)"
                   R"("prefs":{"s.locale":{"type":"string","value":"ar"},"s.theme":{"type":"string","value":"dark"}},)"
                   R"("db":{"prayer_log":[)";
  for (int i = 0; i < kRows; ++i) {
    if (i > 0) out += ',';
    out += R"({"id":)" + QByteArray::number(i + 1) + R"(,"date":")" +
           QDate(2010, 1, 1).addDays(i / 5).toString(Qt::ISODate).toLatin1() + R"(","prayer":")" + prayers[i % 5] +
           R"(","status":"onTime"})";
  }
  return out + "]}}";
}

void useDevice(StateContainer& c, const QString& root) {
  test_app::useFolders(c, root, QStringLiteral("docs"));
  c.overrideProvider(backupRefreshProvider, [](Ref<BackupRefresh>&) -> BackupRefresh {
    return [] { return QtFuture::makeReadyFuture(true); };
  });
}

// The child: imports the file into the device at `root`, saying "r" just before it starts and "d"
// when it is done.
int importChild(const QString& root, const QString& file) {
  StateContainer c;
  useDevice(c, root);
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return 3;
  const QByteArray bytes = in.readAll();
  awaitResult(c.read(appDatabaseProvider)->count(db_tables::prayerLog()));  // opened before the start
  std::fputs("r", stdout);
  std::fflush(stdout);
  try {
    awaitResult(BackupActions(&c).importBytes(bytes));
  } catch (...) {
    return 4;
  }
  std::fputs("d", stdout);
  std::fflush(stdout);
  return 0;
}

void copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString target = to + path.mid(from.size());
    QDir().mkpath(QFileInfo(target).absolutePath());
    QFile::remove(target);
    QFile::copy(path, target);
  }
}

struct State {
  QString integrity;
  qint64 logRows = -1;
  QString locale;
};

// What the next start finds: the preferences read as the program reads them (an interrupted
// import finished or undone first), then the database checked and counted.
State afterRestart(const QString& root) {
  State s;
  {
    StateContainer c;
    useDevice(c, root);
    s.locale = c.read(sharedPrefsProvider)->getString(QStringLiteral("s.locale")).value_or(QString());
  }
  SqliteConnection db;
  db.open(QDir(root).filePath(QStringLiteral("docs/") + AppDatabase::fileName()));
  const auto integrity = db.query(QStringLiteral("PRAGMA integrity_check"));
  s.integrity = integrity.empty() ? QString() : std::get<QString>(integrity.front().at(0));
  s.logRows = std::get<qint64>(db.query(QStringLiteral("SELECT COUNT(*) FROM prayer_log")).front().at(0));
  return s;
}

}  // namespace

class TestBackupImportKill : public QObject {
  Q_OBJECT

 private slots:
  void killedImportLeavesTheWholeOldOrTheWholeNewState();
};

void TestBackupImportKill::killedImportLeavesTheWholeOldOrTheWholeNewState() {
  QTemporaryDir work;
  const QString file = work.filePath(QStringLiteral("backup.json"));
  {
    QFile out(file);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(backupFile());
  }
  // The device before: Indonesian, and a prayer log of 500 rows from 2010 on.
  const QString before = work.filePath(QStringLiteral("before"));
  {
    StateContainer c;
    useDevice(c, before);
    c.read(sharedPrefsProvider)->setString(QStringLiteral("s.locale"), QStringLiteral("id"));
    awaitResult(c.read(appDatabaseProvider)->transaction([](DbSession& s) {
      const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
      for (int i = 0; i < 500; ++i) {
        s.insert(
            db_tables::prayerLog(),
            PrayerLogCompanion::insert(QDate(2010, 1, 1).addDays(i / 5).toString(Qt::ISODate), prayers[i % 5], "missed")
                .toPartialRow());
      }
    }));
  }
  const State old = afterRestart(before);
  QCOMPARE(old.logRows, qint64(500));

  // Runs the child; the microseconds from its "r" to its "d" (the import's length), or -1.
  const auto runChild = [&](const QString& root, std::optional<qint64> killAfterUs) -> qint64 {
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--import-child"), root, file});
    if (!child.waitForReadyRead(30000) || child.read(1) != "r") return -1;
    QElapsedTimer timer;
    timer.start();
    if (killAfterUs) {
      QThread::usleep(static_cast<unsigned long>(*killAfterUs));
      child.kill();
      child.waitForFinished(60000);
      return -1;
    }
    if (!child.waitForReadyRead(60000) || child.read(1) != "d") return -1;
    const qint64 took = timer.nsecsElapsed() / 1000;
    child.waitForFinished(60000);
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0 ? took : -1;
  };

  // One import to its end: the new state, and how long the import takes.
  const QString whole = work.filePath(QStringLiteral("whole"));
  copyTree(before, whole);
  const qint64 importUs = runChild(whole, std::nullopt);
  QVERIFY(importUs > 0);
  const State imported = afterRestart(whole);
  QCOMPARE(imported.integrity, QStringLiteral("ok"));
  QCOMPARE(imported.locale, QStringLiteral("ar"));
  QCOMPARE(imported.logRows, qint64(kRows));  // every stored date and prayer is in the file

  const int rounds = qEnvironmentVariableIntValue("TAVREL_IMPORT_KILLS") > 0
                         ? qEnvironmentVariableIntValue("TAVREL_IMPORT_KILLS")
                         : 25;
  int oldSeen = 0, newSeen = 0;
  for (int round = 0; round < rounds; ++round) {
    const QString root = work.filePath(QStringLiteral("round"));
    QDir(root).removeRecursively();
    copyTree(before, root);
    const qint64 at = qint64(QRandomGenerator::global()->bounded(double(importUs) * 1.1));
    runChild(root, at);
    const State s = afterRestart(root);
    const QString where = QStringLiteral("round %1, killed after %2 us").arg(round).arg(at);
    QVERIFY2(s.integrity == QStringLiteral("ok"), qPrintable(where + ": " + s.integrity));
    const bool isOld = s.logRows == old.logRows && s.locale == old.locale;
    const bool isNew = s.logRows == imported.logRows && s.locale == imported.locale;
    QVERIFY2(isOld || isNew, qPrintable(where + QStringLiteral(": %1 rows, locale %2").arg(s.logRows).arg(s.locale)));
    (isOld ? oldSeen : newSeen) += 1;
  }
  qInfo("%d kills: %d left the old state, %d the new (an import takes about %lld ms)", rounds, oldSeen, newSeen,
        importUs / 1000);
}

int main(int argc, char** argv) {
  if (argc == 4 && qstrcmp(argv[1], "--import-child") == 0) {
    QCoreApplication app(argc, argv);
    return importChild(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  }
  QCoreApplication app(argc, argv);
  TestBackupImportKill test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_backup_import_kill.moc"
