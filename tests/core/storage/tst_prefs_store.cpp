/*
 * Exercises a typed key-value store kept in one JSON file, above all what is left on disk when
 * something goes wrong: corrupt input, a full or read-only disk, a killed writer, or an import cut
 * off halfway. The file is read when a store is constructed, so the cases open a second store on
 * the same path to see what really reached the disk, while the first one shows what is held in
 * memory. Expected warnings are announced before the call that logs them. The cases work in a
 * temporary folder or a small mounted disk of their own, so they do not affect each other.
 */
#include "app/core/storage/app_paths.h"
#include "app/core/storage/import_marker.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/sqlite.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>

namespace {
// A file that cannot be opened reads as empty, so a caller comparing contents has to make sure the
// file was there.
QByteArray readAll(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return f.readAll();
}
// Replaces the whole content. A failed open marks the test as failed but returns from this helper
// only, so the calling test runs on.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// {"k": [[[...]]]} with `levels` levels in all; made here, never stored in the tree.
QByteArray nested(int levels) { return "{\"k\":" + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + "}"; }

enum class Type { Bool, Int, Double, String, List };

// Which typed getter answers for the key; everything else must read as absent.
QSet<Type> answeringTypes(const PrefsStore& s, const QString& key) {
  QSet<Type> out;
  // The condition asks whether the optional holds something, not what it holds, so a stored false
  // or 0 still counts as an answer.
  if (s.getBool(key)) out << Type::Bool;
  if (s.getInt(key)) out << Type::Int;
  if (s.getDouble(key)) out << Type::Double;
  if (s.getString(key)) out << Type::String;
  if (s.getStringList(key)) out << Type::List;
  return out;
}
}  // namespace

Q_DECLARE_METATYPE(Type)

class TestPrefsStore : public QObject {
  Q_OBJECT
 private slots:
  void valuesAreTypedAndSurviveARestart() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    {
      PrefsStore s(path);
      QVERIFY(s.setBool("b", true));
      QVERIFY(s.setInt("i", 9));
      // Next to the integer 9, this shows that the file keeps the two kinds apart: written without
      // its fraction, 9.0 would come back as an integer.
      QVERIFY(s.setDouble("d", 9.0));
      QVERIFY(s.setString("t", QStringLiteral("Fātiḥah ﷽")));
      QVERIFY(s.setStringList("l", {"a", "", "ب"}));
      // The two ends of the 64-bit range would be rounded if they passed through a double, which
      // holds every integer exactly only up to 2^53.
      QVERIFY(s.setInt("big", std::numeric_limits<qint64>::max()));
      QVERIFY(s.setInt("small", std::numeric_limits<qint64>::min()));
      QVERIFY(s.setString("empty", QString()));
      QVERIFY(s.setStringList("none", {}));
      QVERIFY(s.setInt("gone", 1));
      QVERIFY(s.remove("gone"));
      QVERIFY(s.remove("never there"));
    }
    PrefsStore s(path);  // a new instance over the same file
    QCOMPARE(s.keys(), (QStringList{"b", "i", "d", "t", "l", "big", "small", "empty", "none"}));
    QCOMPARE(s.getBool("b"), std::optional<bool>(true));
    QCOMPARE(s.getInt("i"), std::optional<qint64>(9));
    QCOMPARE(s.getDouble("d"), std::optional<double>(9.0));
    QCOMPARE(s.getString("t"), std::optional<QString>(QStringLiteral("Fātiḥah ﷽")));
    QCOMPARE(s.getStringList("l"), std::optional<QStringList>({"a", "", "ب"}));
    QCOMPARE(s.getInt("big"), std::optional<qint64>(std::numeric_limits<qint64>::max()));
    QCOMPARE(s.getInt("small"), std::optional<qint64>(std::numeric_limits<qint64>::min()));
    QCOMPARE(s.getString("empty"), std::optional<QString>(QString()));
    QCOMPARE(s.getStringList("none"), std::optional<QStringList>(QStringList{}));
    QVERIFY(!s.contains("gone"));
    QVERIFY(!s.getInt("missing"));
  }

  // Values written by hand into the file: only the getter of the stored type answers.
  void otherTypesReadAsAbsent_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QSet<Type>>("answers");
    QTest::newRow("integer 9") << QByteArray("9") << QSet<Type>{Type::Int};
    QTest::newRow("real 9.0") << QByteArray("9.0") << QSet<Type>{Type::Double};
    QTest::newRow("negative integer") << QByteArray("-3") << QSet<Type>{Type::Int};
    QTest::newRow("exponent is real") << QByteArray("1e3") << QSet<Type>{Type::Double};
    // 2^64 - 1 is above the largest qint64, 9223372036854775807. It is not turned into a real
    // either, so no getter answers.
    QTest::newRow("beyond 64 bits") << QByteArray("18446744073709551615") << QSet<Type>{};
    QTest::newRow("text true") << QByteArray("\"true\"") << QSet<Type>{Type::String};
    QTest::newRow("flag") << QByteArray("false") << QSet<Type>{Type::Bool};
    QTest::newRow("null") << QByteArray("null") << QSet<Type>{};
    QTest::newRow("object") << QByteArray("{\"a\":1}") << QSet<Type>{};
    QTest::newRow("list with a number") << QByteArray("[\"a\",1]") << QSet<Type>{};
  }
  void otherTypesReadAsAbsent() {
    QFETCH(QByteArray, json);
    QFETCH(QSet<Type>, answers);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    // The second key gives the test something to change, so that the file is rewritten while k
    // itself is left alone.
    writeAll(path, "{\"k\":" + json + ",\"other\":1}");
    PrefsStore s(path);
    QVERIFY(s.contains("k"));
    QCOMPARE(answeringTypes(s, "k"), answers);
    // Unknown shapes survive a rewrite of the file untouched.
    QVERIFY(s.setInt("other", 2));
    PrefsStore again(path);
    QCOMPARE(answeringTypes(again, "k"), answers);
  }

  void corruptFileIsSetAside_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("s.theme=dark");
    QTest::newRow("cut short") << QByteArray("{\"s.theme\":\"da");
    QTest::newRow("a list") << QByteArray("[1,2]");
    QTest::newRow("bad UTF-8") << QByteArray("{\"k\":\"\xff\xfe\"}");
    QTest::newRow("empty file") << QByteArray();
    // At this depth a parser that recurses once per level could run out of stack. The row after
    // it, with 257 levels, is the first depth past the limit.
    QTest::newRow("nested 100000 levels deep") << nested(100000);
    QTest::newRow("nested one level too deep") << nested(257);
  }
  void corruptFileIsSetAside() {
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    writeAll(path, bytes);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] unreadable preferences set aside: "));
    PrefsStore s(path);
    QVERIFY(s.keys().isEmpty());
    QVERIFY(!QFile::exists(path));
    const QStringList aside = QDir(dir.path()).entryList({"p.json.corrupt-*"}, QDir::Files);
    // One copy with the original bytes must remain, so the user's data can still be recovered by
    // hand, and the old name is free for the next write.
    QCOMPARE(aside.size(), 1);
    QCOMPARE(readAll(dir.filePath(aside.first())), bytes);
    QVERIFY(s.setBool("fresh", true));
    QCOMPARE(PrefsStore(path).getBool("fresh"), std::optional<bool>(true));
  }

  void failedWriteKeepsTheValueInMemory() {
    QTemporaryDir dir;
    writeAll(dir.filePath("blocker"), "a file where a folder should be");
    PrefsStore s(dir.filePath("blocker/p.json"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    // The parent of the path is a plain file, so no folder can be made there. False means not
    // saved, not refused: the new value still answers until the program ends.
    QVERIFY(!s.setString("s.theme", "light"));
    QCOMPARE(s.getString("s.theme"), std::optional<QString>("light"));
  }

  void nestingUpToTheLimitIsRead() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    // 256 levels are the object plus 255 lists, the deepest nesting that is accepted.
    writeAll(path, nested(256));
    PrefsStore s(path);
    QVERIFY(s.contains("k"));
    QVERIFY(s.setBool("more", true));
  }

  // On a full or read-only disk the save is cancelled: the old file stays whole, and the line
  // names the system's own error.
  void unwritableDiskKeepsTheOldFile_data() {
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<QString>("error");
    QTest::newRow("full") << false << "No space left on device";
    QTest::newRow("read-only") << true << "not writable";
  }
  void unwritableDiskKeepsTheOldFile() {
    QFETCH(bool, readOnly);
    QFETCH(QString, error);
    SmallTmpfs disk(64 * 1024);
    if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath("preferences.json");
    {
      PrefsStore s(path);
      QVERIFY(s.setString("s.theme", "dark"));
    }
    const QByteArray before = readAll(path);
    // readAll gives empty bytes for an unreadable file, so without this check the later comparison
    // with before could pass on two failed reads.
    QVERIFY(!before.isEmpty());
    QVERIFY(readOnly ? disk.remountReadOnly() : disk.fill());
    PrefsStore s(path);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: .*" + error));
    QVERIFY(!s.setString("s.locale", "ar"));
    QCOMPARE(s.getString("s.locale"), std::optional<QString>("ar"));  // the running program goes on with it
    QCOMPARE(readAll(path), before);
    QCOMPARE(QDir(disk.path()).entryList({"preferences.json.*"}, QDir::Files | QDir::Hidden), QStringList());
    if (!readOnly) {
      disk.unfill();
      // A failed save leaves no lasting damage: once there is room, the same store writes the file
      // again.
      QVERIFY(s.setString("s.locale", "id"));
      QCOMPARE(PrefsStore(path).getString("s.locale"), std::optional<QString>("id"));
    }
  }

  void staleSaveTemporariesAreRemovedAtStart() {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    writeAll(path, R"({"a":1})");
    // A leftover is the store's own file name, a dot and six more characters. The names in kept
    // miss that form by a longer suffix, by one character too few (Ab3xQ), or by belonging to
    // another file. All of them must exist before the store is constructed, since that is when it
    // cleans up.
    const QStringList stale{"preferences.json.Ab3xQ9", "preferences.json.000000"};
    const QStringList kept{"preferences.json.corrupt-20250101-000000000", "preferences.json.Ab3xQ", "other.json.Ab3xQ9",
                           "preferences.json.Ab3xQ9.bak"};
    for (const auto& name : stale + kept) writeAll(dir.filePath(name), "{");
    PrefsStore s(path);
    QCOMPARE(s.getInt("a"), std::optional<qint64>(1));
    for (const auto& name : stale) QVERIFY2(!QFile::exists(dir.filePath(name)), qPrintable(name));
    for (const auto& name : kept) QVERIFY2(QFile::exists(dir.filePath(name)), qPrintable(name));
  }

  void fileAndNewFolderAreForTheUserOnly() {
    QTemporaryDir dir;
    const QString path = dir.filePath("support/preferences.json");
    PrefsStore s(path);
    QVERIFY(s.setBool("x", true));
    const auto owner = QFile::ReadOwner | QFile::WriteOwner;
    // The mask spans the owner, user, group and other digits of Qt's permission flags. The user
    // bits are taken out before comparing because Qt reports the current user's own access there,
    // in addition to the owner bits.
    const auto all = QFile::Permissions(0x7777);
    QCOMPARE(QFile::permissions(path) & all & ~(QFile::ReadUser | QFile::WriteUser), owner);
    QCOMPARE(QFile::permissions(dir.filePath("support")) & all & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
             owner | QFile::ExeOwner);
    // A file that was readable by others before is narrowed by the next write.
    QVERIFY(QFile::setPermissions(path, owner | QFile::ReadGroup | QFile::ReadOther));
    QVERIFY(s.setBool("x", false));
    QCOMPARE(QFile::permissions(path) & all & ~(QFile::ReadUser | QFile::WriteUser), owner);
  }

  void nonFiniteRealsAreRefused() {
    QTemporaryDir dir;
    PrefsStore s(dir.filePath("p.json"));
    QVERIFY(s.setDouble("d", 1.5));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] value refused: d "));
    // JSON has no form for NaN. Unlike a failed write, a refused value does not reach memory
    // either, so 1.5 stays in force.
    QVERIFY(!s.setDouble("d", std::numeric_limits<double>::quiet_NaN()));
    QCOMPARE(s.getDouble("d"), std::optional<double>(1.5));
  }

  void updateWritesOnceAtTheEnd() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    PrefsStore s(path);
    QVERIFY(s.setInt("a", 1));
    const bool ok = s.update([&] {
      s.setInt("a", 2);
      s.update([&] { s.setString("b", "x"); });  // nested: still one write at the end
      s.remove("a");
      // A separate store reads the file itself, whereas s would already answer with the changed
      // values. Ending the nested update must not have written anything.
      QCOMPARE(PrefsStore(path).getInt("a"), std::optional<qint64>(1));  // disk not touched yet
      QVERIFY(!PrefsStore(path).contains("b"));
    });
    QVERIFY(ok);
    PrefsStore after(path);
    QVERIFY(!after.contains("a"));
    QCOMPARE(after.getString("b"), std::optional<QString>("x"));
  }

  // A writer killed at a random point leaves either the old or the new file, never a mix.
  void killedWriterLeavesAWholeFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.json");
    // A long body makes each save take a while, which raises the chance that the kill lands in the
    // middle of one.
    const QString big(200000, QLatin1Char('x'));
    for (int round = 0; round < 5; ++round) {
      // The pipe lets the child report that its first four updates are done, so the parent does
      // not kill it before a complete file exists.
      int ready[2];
      QCOMPARE(pipe(ready), 0);
      const pid_t child = fork();
      QVERIFY(child >= 0);
      if (child == 0) {
        ::close(ready[0]);
        PrefsStore s(path);
        QElapsedTimer alive;
        alive.start();
        for (qint64 n = 0; alive.elapsed() < 20000; ++n) {  // bounded, should the parent fail
          s.update([&] {
            // Number and body change in one update, and the body ends in the same number. For n =
            // 12 it must end in 12, so a mix of two saves would show.
            s.setInt("n", n);
            s.setString("body", big + QString::number(n));
          });
          if (n == 3) (void)!::write(ready[1], "r", 1);
        }
        // _exit skips destructors and the rest of the test run; a normal return would let the
        // child's copy of dir delete the folder the parent still uses.
        _exit(0);
      }
      {
        // The writer is killed and reaped on every way out of this block.
        const auto reap = qScopeGuard([child] {
          ::kill(child, SIGKILL);
          int status = 0;
          waitpid(child, &status, 0);
        });
        ::close(ready[1]);
        char c = 0;
        // The parent has closed its own write end by now, so if the child dies early the read
        // returns 0 instead of blocking for good.
        const auto got = ::read(ready[0], &c, 1);
        ::close(ready[0]);
        QCOMPARE(got, ssize_t(1));
        // Waits 1 to 5 milliseconds, depending on the round, so that the kills fall at different
        // points of a save.
        usleep(static_cast<useconds_t>(1000 * (round + 1)));
      }
      PrefsStore s(path);  // no warning: the file parses
      const auto n = s.getInt("n");
      QVERIFY(n.has_value());
      QCOMPARE(s.getString("body"), std::optional<QString>(big + QString::number(*n)));
    }
  }

  // Keys keep the order they were first stored in, through removals (and the compaction that
  // closes their holes), a restart, and a file written elsewhere in any order.
  void keysKeepTheirOrder() {
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    writeAll(path, R"({"z": 1, "a": [["x"]], "m": "t", "a": 2})");
    {
      PrefsStore s(path);
      QCOMPARE(s.keys(), (QStringList{"z", "a", "m"}));
      QCOMPARE(s.getInt("a"), std::optional<qint64>(2));  // the last of a repeated key
      QVERIFY(s.update([&] {
        // Removing the even numbers leaves 100 holes among 200 new keys. What remains is a, m, the
        // 100 odd keys in rising order, and z, which lost its first place by being removed and
        // stored again.
        for (int i = 0; i < 200; ++i) s.setInt(QStringLiteral("k%1").arg(i), i);
        for (int i = 0; i < 200; i += 2) s.remove(QStringLiteral("k%1").arg(i));
        s.remove("z");
        s.setInt("z", 9);  // stored again: now the last
      }));
    }
    PrefsStore s(path);
    QStringList want{"a", "m"};
    for (int i = 1; i < 200; i += 2) want << QStringLiteral("k%1").arg(i);
    want << "z";
    QCOMPARE(s.keys(), want);
    QCOMPARE(s.getInt("k199"), std::optional<qint64>(199));
    QCOMPARE(s.getInt("z"), std::optional<qint64>(9));
  }

  // A staged change is read at once but reaches the file only on commit; a discard, a throwing
  // edit or a staged write that fails for want of space leaves the old values and no stray file.
  void stagedChangesLandWholeOrNotAtAll() {
    SmallTmpfs disk(64 * 1024);
    if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
    const QString path = disk.filePath("preferences.json");
    const QString staged = path + ".import-a";
    PrefsStore s(path);
    QVERIFY(s.setString("s.theme", "dark"));
    const QByteArray before = readAll(path);
    // The pattern needs a dot after the file name, so preferences.json itself is not listed, but
    // staged and temporary files are.
    const auto strays = [&] { return QDir(disk.path()).entryList({"preferences.json.*"}, QDir::Files); };

    QVERIFY(s.stage(staged, [&] { s.setString("s.theme", "light"); }));
    QCOMPARE(s.getString("s.theme"), std::optional<QString>("light"));
    QCOMPARE(readAll(path), before);
    s.discardStaged();
    QCOMPARE(s.getString("s.theme"), std::optional<QString>("dark"));
    QCOMPARE(strays(), QStringList());

    QVERIFY_THROWS_EXCEPTION(std::runtime_error, s.stage(staged, [&] {
      s.setString("s.theme", "light");
      // The exception passes through stage to the caller, and the edit made before it is taken
      // back in memory as well.
      throw std::runtime_error("refused");
    }));
    QCOMPARE(s.getString("s.theme"), std::optional<QString>("dark"));
    QCOMPARE(strays(), QStringList());

    QVERIFY(disk.fill());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed"));
    // Here memory goes back to dark, unlike after a failed plain write, where the new value stays:
    // a staged change counts as a whole or not at all.
    QVERIFY(!s.stage(staged, [&] { s.setString("s.theme", "light"); }));
    QCOMPARE(s.getString("s.theme"), std::optional<QString>("dark"));
    QCOMPARE(readAll(path), before);
    QCOMPARE(strays(), QStringList());
    disk.unfill();

    QVERIFY(s.stage(staged, [&] { s.setString("s.theme", "light"); }));
    QVERIFY(s.commitStaged());
    QCOMPARE(PrefsStore(path).getString("s.theme"), std::optional<QString>("light"));
    QCOMPARE(strays(), QStringList());
  }

  // A start after an import was killed: the staged preferences whose token the database holds are
  // put in place, any other staged file goes, and the marker is cleared.
  void interruptedImportIsFinishedOrUndone_data() {
    QTest::addColumn<QString>("committed");  // the token in the database, "" for none
    QTest::addColumn<QString>("wantTheme");
    QTest::newRow("committed") << "b"
                               << "light";
    QTest::newRow("not committed") << ""
                                   << "dark";
    // The database holds a token, but not the b of the staged file, so that file belongs to an
    // import that was not committed and is dropped.
    QTest::newRow("an older import's marker") << "old"
                                              << "dark";
  }
  void interruptedImportIsFinishedOrUndone() {
    QFETCH(QString, committed);
    QFETCH(QString, wantTheme);
    QTemporaryDir dir;
    const QString path = dir.filePath("preferences.json");
    const QString database = dir.filePath("tavrel.sqlite");
    {
      PrefsStore s(path);
      QVERIFY(s.setString("s.theme", "dark"));
      // The store goes out of scope with neither commitStaged nor discardStaged called, which
      // leaves the staged file behind just as a kill would.
      QVERIFY(s.stage(import_marker::stagedPath(path, "b"), [&] { s.setString("s.theme", "light"); }));
    }  // killed before the rename
    {
      SqliteConnection db;
      db.open(database);
      db.execute("CREATE TABLE kept (x INTEGER)");
      if (!committed.isEmpty()) import_marker::mark(db, committed);
    }
    import_marker::finishInterrupted(path, database);
    QCOMPARE(PrefsStore(path).getString("s.theme"), std::optional<QString>(wantTheme));
    QCOMPARE(QDir(dir.path()).entryList({"preferences.json.*"}, QDir::Files), QStringList());
    SqliteConnection db;
    db.open(database);
    // Only the table kept may be left, so the marker must not leave a table of its own behind.
    QCOMPARE(db.query("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name").size(), size_t(1));
  }

  void sharedInstanceLivesInTheSupportFolder() {
    QTemporaryDir dir;
    StateContainer c;
    // The folders are set before the provider is first read, because it hands out one shared
    // instance, as the pointer comparison below checks.
    test_app::useFolders(c, dir.path());
    auto prefs = c.read(sharedPrefsProvider);
    QVERIFY(prefs->setBool("d.closeHintShown", true));
    QVERIFY(QFile::exists(dir.filePath("preferences.json")));
    QCOMPARE(c.read(sharedPrefsProvider).get(), prefs.get());
    // The process's preferences take only keys that have a row.
    QTest::ignoreMessage(QtWarningMsg, "[prefs] write of a key without a row refused: x");
    // A store constructed directly takes x without complaint, as fileAndNewFolderAreForTheUserOnly
    // does; the refusal applies to the shared instance.
    QVERIFY(!prefs->setBool("x", true));
  }
};

QTEST_GUILESS_MAIN(TestPrefsStore)
#include "tst_prefs_store.moc"
