// The export: the document's layout and order, the preference types the import takes back, the
// local and UTC dates, a round trip through the import, and the share folder's life: private,
// written, handed on and deleted without following links.
#include "app/core/device/share_gateway.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/json_strict_parse.h"
#include "app/features/backup/data/backup_export.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_share.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/support/await_future.h"
#include "tests/support/db_row_forms.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>
#include <ctime>

namespace {

// One simulated installation with its own folder, state container and clock. The folder is
// declared before the container, so it is deleted only after the container is gone. The clock
// reads the now member through this, so a test may change it at any time, but a Device has to stay
// where it was built.
struct Device {
  QTemporaryDir dir;
  StateContainer c;
  QDateTime now = QDateTime(QDate(2025, 3, 14), QTime(8, 5, 9, 123));

  Device() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    test_app::useClock(c, [this] { return now; });
    // Replaces the refresh that follows an import with one that succeeds at once;
    // ImportResult::refreshed reports its answer.
    c.overrideProvider(backupRefreshProvider, [](Ref<BackupRefresh>&) -> BackupRefresh {
      return [] { return QtFuture::makeReadyFuture(true); };
    });
  }
  std::shared_ptr<AppDatabase> db() { return c.read(appDatabaseProvider); }
  std::shared_ptr<PrefsStore> prefs() { return c.read(sharedPrefsProvider); }
  // Exports through the actions and parses strictly. Parsing must succeed, since the result is
  // dereferenced unchecked; the view points into r.bytes, which outlives the parse.
  Json exportDocument() {
    const ExportResult r = awaitResult(BackupActions(&c).export_());
    return *parseJsonStrict(std::string_view(r.bytes.constData(), size_t(r.bytes.size())));
  }
  // Gives a table as sorted texts, one per row, so two databases can be compared whatever order
  // their rows come in. Without ids, a row's id is set to 0 first, for tables whose ids may differ
  // after an import.
  template <typename Row>
  QStringList rows(const TableInfo& table, bool withIds) {
    // Capturing the table by reference is fine because the result is awaited before the function
    // returns.
    return awaitResult(db()->run([&table, withIds](DbSession& s) {
      QStringList out;
      for (const SqlRow& r : s.select({&table, {}, {}, {}})) {
        Row row = Row::fromRow(r);
        // Row types without an id member skip this at compile time, so withIds makes no difference
        // to them.
        if constexpr (requires { row.id; }) {
          if (!withIds) row.id = 0;
        }
        out << rowText(row);
      }
      out.sort();
      return out;
    }));
  }
};

// Names come in the order the document holds them, so comparing the list checks the layout as well
// as the presence of each member.
QStringList memberNames(const Json& object) {
  QStringList out;
  for (const auto& [key, value] : object.items()) out << QString::fromStdString(key);
  return out;
}

// A share gateway that records what it was given and can fail.
class FakeShare : public ShareGateway {
 public:
  // Reads the file during the call, because the export folder is deleted once the share is over.
  // What it saw here is the only proof that the file was complete when handed on.
  QFuture<void> shareFile(const QString& path, const QString& mime, const QString& text,
                          std::optional<QRect> origin) override {
    sharedPath = path;
    sharedMime = mime;
    sharedText = text;
    sharedOrigin = origin;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly)) bytesSeen = f.readAll();
    folderExisted = QFileInfo(path).absoluteDir().exists();
    // The failure travels in the future and is not thrown from the call, so the caller's clean-up
    // has to handle a failed future.
    if (fail) return QtFuture::makeExceptionalFuture(std::make_exception_ptr(std::runtime_error("sheet failed")));
    return QtFuture::makeReadyFuture();
  }
  // Null unless a test sets it; clearBackupExports also looks for old exports in this folder.
  std::optional<QString> copiesFolder() const override { return copies; }
  bool putsOnClipboard(const QString&) const override { return false; }

  QString sharedPath, sharedMime, sharedText;
  std::optional<QRect> sharedOrigin;
  QByteArray bytesSeen;
  bool folderExisted = false;
  bool fail = false;
  std::optional<QString> copies;
};

// The file is closed on return. A failed open marks the test as failed and leaves only this
// helper.
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

}  // namespace

class TestBackupExport : public QObject {
  Q_OBJECT

 private slots:
  void emptyDeviceGivesEmptySections();
  void preferencesInCodeUnitOrderUnderTheirExpectedTypes();
  void nameHasTheLocalDateAndCreatedAtTheUtcMoment();
  void exportThenImportRoundTrips();
  void shareWritesHandsOnAndDeletesTheFolder();
  void cleanUpDeletesExportsOnlyAndFollowsNoLink();
  void privateTemporaryFolderIsRefusedWhenNotOurs();
};

void TestBackupExport::emptyDeviceGivesEmptySections() {
  Device d;
  // The service takes the version text and the moment as arguments, so this part depends on
  // neither the build nor a clock.
  const Json doc = *awaitResult(BackupService(d.db(), d.prefs()).export_(QStringLiteral("1.8.3+24"), d.now));
  QCOMPARE(memberNames(doc), QStringList({"format", "version", "app", "createdAt", "prefs", "db"}));
  QCOMPARE(doc["format"], Json("tavrel-backup"));
  QCOMPARE(doc["version"], Json(1));
  QCOMPARE(doc["prefs"], Json::object());
  QCOMPARE(memberNames(doc["db"]), QStringList({"bookmarks", "prayer_log", "quran_last_read", "surah_reads",
                                                "khatam_completions", "custom_reminders"}));
  // An empty table is written as an empty array and not left out.
  for (const auto& [table, rows] : doc["db"].items()) QCOMPARE(rows, Json::array());

  // Through the actions: compact UTF-8 under this build's name.
  const ExportResult r = awaitResult(BackupActions(&d.c).export_());
  QVERIFY(!r.bytes.contains('\n'));
  // Checks the raw bytes, which also fixes the order of the first three members. The version
  // macros are string literals joined to the text at compile time.
  QVERIFY(r.bytes.startsWith(R"({"format":"tavrel-backup","version":1,"app":")" TAVREL_VERSION "+" TAVREL_BUILD_NUMBER
                             "\""));
  // The date comes from the Device's clock.
  QCOMPARE(r.name, QStringLiteral("tavrel-backup-2025-03-14.tavrel"));
}

void TestBackupExport::preferencesInCodeUnitOrderUnderTheirExpectedTypes() {
  Device d;
  auto prefs = d.prefs();
  // Fourteen preferences are set and nine are expected in the export. The five that stay out are
  // d.window, s.updateLastCheckMs and the three that the warnings below name.
  prefs->update([&] {
    prefs->setBool("tasbih.kalimaCloser", true);
    prefs->setString("s.dailyReminders.v1", "{}");
    prefs->setBool("s.d.hotkey", true);
    prefs->setBool("m.homeFromLocation.v1", true);
    prefs->setString("d.window", "left out");
    prefs->setInt("s.updateLastCheckMs", 5);
    prefs->setInt("s.lat", 52);  // a whole number under a "double" key
    prefs->setDouble("s.lng", 4.9);
    prefs->setDouble("s.quranGoalTarget", 3.0);     // a double under an "int" key, whole
    prefs->setDouble("s.quranStreakCurrent", 2.5);  // not whole: left out
    prefs->setString("s.bold", "yes");              // the wrong type for its key: left out
    prefs->setString("s.m.iqamah", "not json");     // not of its shape: left out
    // A key without an expected type of its own is exported under the type it is stored with.
    prefs->setStringList("s.someList", {"a", "b"});
    prefs->setString("s.ünïcode", "x");
  });
  // A preference that does not fit is dropped with a warning that names its key and stored type;
  // the export itself goes on.
  QTest::ignoreMessage(QtWarningMsg, "[backup] preference left out of the export: prefs.s.bold: string");
  QTest::ignoreMessage(QtWarningMsg, "[backup] preference left out of the export: prefs.s.m.iqamah: string");
  QTest::ignoreMessage(QtWarningMsg, "[backup] preference left out of the export: prefs.s.quranStreakCurrent: double");
  const Json doc = *awaitResult(BackupService(d.db(), d.prefs()).export_(QStringLiteral("1"), d.now));
  const Json& p = doc["prefs"];
  // Code unit order, not a language's alphabet: "s.d.hotkey" comes before "s.dailyReminders.v1"
  // because the dot is lower than "a", and "ü" comes after every ASCII letter.
  QCOMPARE(memberNames(p), QStringList({"m.homeFromLocation.v1", "s.d.hotkey", "s.dailyReminders.v1", "s.lat", "s.lng",
                                        "s.quranGoalTarget", "s.someList", "s.ünïcode", "tasbih.kalimaCloser"}));
  QCOMPARE(p["s.lat"], Json::parse(R"({"type":"double","value":52.0})"));
  // JSON equality treats 52 and 52.0 as the same number, so the kind of number needs a check of
  // its own.
  QVERIFY(p["s.lat"]["value"].is_number_float());
  QCOMPARE(p["s.quranGoalTarget"], Json::parse(R"({"type":"int","value":3})"));
  QVERIFY(p["s.quranGoalTarget"]["value"].is_number_integer());
  QCOMPARE(p["s.someList"], Json::parse(R"({"type":"stringList","value":["a","b"]})"));
  // Every entry reads back.
  QCOMPARE(backup_detail::parse(doc).prefs.size(), size_t(9));
}

void TestBackupExport::nameHasTheLocalDateAndCreatedAtTheUtcMoment() {
  // Kept so that the zone can be put back for the tests that follow.
  const QByteArray oldTz = qgetenv("TZ");
  qputenv("TZ", "Asia/Jakarta");
  // Makes the C library take up the changed variable.
  tzset();
  {
    // The Device lives in an inner block, so it is gone before the zone changes back.
    Device d;
    d.now = QDateTime(QDate(2025, 3, 14), QTime(0, 30));
    const ExportResult r = awaitResult(BackupActions(&d.c).export_());
    QCOMPARE(r.name, QStringLiteral("tavrel-backup-2025-03-14.tavrel"));
    const Json doc = *parseJsonStrict(std::string_view(r.bytes.constData(), size_t(r.bytes.size())));
    // Jakarta is seven hours ahead of UTC, so 00:30 on the 14th is 17:30 on the 13th: the file
    // name has the local day and createdAt the UTC one.
    QCOMPARE(doc["createdAt"], Json("2025-03-13T17:30:00.000Z"));
  }
  // A null value means the variable was not set at all, which is not the same as being set to an
  // empty text, so it is removed again.
  if (oldTz.isNull()) {
    qunsetenv("TZ");
  } else {
    qputenv("TZ", oldTz);
  }
  tzset();
}

void TestBackupExport::exportThenImportRoundTrips() {
  Device from;
  auto db = from.db();
  awaitResult(db->run([](DbSession& s) {
    // A whole second, given as milliseconds since 1970, shared by the rows that need a time.
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(1700000000000);
    // One optional text is filled and the other is none, so the round trip covers both.
    s.insert(db_tables::bookmarks(),
             BookmarksCompanion::insert(t, "quran-ayah", "2:255", std::optional<QString>("n"), std::optional<QString>())
                 .toPartialRow());
    // Ten rows on different days, 2024-01-01 to 2024-01-10, with the day padded to two digits.
    for (int i = 0; i < 10; ++i) {
      s.insert(db_tables::prayerLog(),
               PrayerLogCompanion::insert(QStringLiteral("2024-01-%1").arg(i + 1, 2, 10, QLatin1Char('0')), "isha",
                                          "inJamaah")
                   .toPartialRow());
    }
    s.insertOrUpdate(db_tables::quranLastRead(), QuranLastReadCompanion::insert(2, 255, t).toPartialRow());
    s.insertOrUpdate(db_tables::surahReads(), SurahRead{36, t, 3}.toPartialRow());
    PartialRow k;
    k.set("completed_at", toSql(t));
    // An explicit null, which has to come back as null.
    k.set("started_at", toSql(std::optional<QDateTime>()));
    s.insert(db_tables::khatamCompletions(), k);
    s.insert(
        db_tables::customReminders(),
        CustomRemindersCompanion::insert("Duha", "", 8, 30, 127, t, std::optional<QString>("/dua")).toPartialRow());
  }));
  auto prefs = from.prefs();
  prefs->update([&] {
    prefs->setDouble("s.lat", -6.2);
    prefs->setDouble("s.lng", 106.8);
    prefs->setString("s.locLabel", "Jakarta");
    prefs->setString("s.playlists.v1", R"([{"id":"a","name":"A","items":["1:1"],"repeatEach":1}])");
    // The last part of this key names the dhikr, so the key is one of a family; the check at the
    // end makes sure that it was exported.
    prefs->setInt("s.dhikrCount.subhanallah", 33);
    prefs->setBool("tasbih.kalimaCloser", true);
  });
  const ExportResult exported = awaitResult(BackupActions(&from.c).export_());

  Device to;
  const ImportResult result = awaitResult(BackupActions(&to.c).importBytes(exported.bytes));
  // Counts follow the table order of the document, where prayer_log is second, at index 1.
  QCOMPARE(result.counts[1].second, 10);
  QVERIFY(result.refreshed);
  // Ids are ignored for bookmarks and the prayer log, so the import may number these rows anew.
  QCOMPARE(to.rows<Bookmark>(db_tables::bookmarks(), false), from.rows<Bookmark>(db_tables::bookmarks(), false));
  QCOMPARE(to.rows<PrayerLogData>(db_tables::prayerLog(), false),
           from.rows<PrayerLogData>(db_tables::prayerLog(), false));
  // From here on the rows are compared with their ids where they have one, so the import has to
  // keep them.
  QCOMPARE(to.rows<QuranLastReadData>(db_tables::quranLastRead(), true),
           from.rows<QuranLastReadData>(db_tables::quranLastRead(), true));
  QCOMPARE(to.rows<SurahRead>(db_tables::surahReads(), true), from.rows<SurahRead>(db_tables::surahReads(), true));
  QCOMPARE(to.rows<KhatamCompletion>(db_tables::khatamCompletions(), true),
           from.rows<KhatamCompletion>(db_tables::khatamCompletions(), true));
  QCOMPARE(to.rows<CustomReminder>(db_tables::customReminders(), true),
           from.rows<CustomReminder>(db_tables::customReminders(), true));
  // Every backed-up preference of the first device now reads the same on the second.
  const Json again = to.exportDocument();
  const Json first = from.exportDocument();
  // Only the preferences are compared as documents; the db sections may differ in row ids.
  QCOMPARE(again["prefs"], first["prefs"]);
  // Two exports that both lost this key would still be equal, so its presence is checked on its
  // own.
  QVERIFY(first["prefs"].contains("s.dhikrCount.subhanallah"));
}

void TestBackupExport::shareWritesHandsOnAndDeletesTheFolder() {
  QTemporaryDir dir;
  const QString temp = dir.filePath("private");
  QVERIFY(QDir().mkdir(temp));
  auto share = std::make_shared<FakeShare>();
  const QByteArray bytes = R"({"format":"tavrel-backup"})";
  awaitResult(shareBackupFile(share, temp, bytes, "tavrel-backup-2025-03-14.tavrel", QRect(1, 2, 3, 4)));
  // The file lies in a folder of its own inside the private one, so clean-up can remove that
  // folder whole.
  QCOMPARE(share->sharedPath, QDir(temp).filePath("tavrel-backup-export/tavrel-backup-2025-03-14.tavrel"));
  QCOMPARE(share->sharedMime, QStringLiteral("application/json"));
  QCOMPARE(share->sharedOrigin, std::optional<QRect>(QRect(1, 2, 3, 4)));
  QCOMPARE(share->bytesSeen, bytes);
  QVERIFY(share->folderExisted);
  QVERIFY(!QFileInfo::exists(backupExportFolder(temp)));

  // A failed share is passed on; the folder goes all the same.
  share->fail = true;
  // The gateway's own message reaches the caller; clean-up does not hide it.
  QCOMPARE(awaitError(shareBackupFile(share, temp, bytes, "tavrel-backup-2025-03-14.tavrel", std::nullopt)),
           QStringLiteral("sheet failed"));
  QVERIFY(!QFileInfo::exists(backupExportFolder(temp)));

  // No private folder: nothing is written anywhere.
  QTest::ignoreMessage(QtWarningMsg,
                       "[backup] could not delete an exported file: there is no private temporary folder");
  // With a null folder the share ends in an error, and the clean-up logs the line announced above.
  QVERIFY(
      !awaitError(shareBackupFile(share, QString(), bytes, "tavrel-backup-2025-03-14.tavrel", std::nullopt)).isEmpty());
}

void TestBackupExport::cleanUpDeletesExportsOnlyAndFollowsNoLink() {
  QTemporaryDir dir;
  const QString temp = dir.filePath("private");
  const QString copies = dir.filePath("copies");
  const QString victim = dir.filePath("victim");
  for (const QString& f : {temp, copies, victim}) QVERIFY(QDir().mkdir(f));
  writeFile(copies + "/tavrel-backup-2024-01-01.tavrel", "old export");
  writeFile(copies + "/holiday.jpg", "other");
  // Month and day lack their leading zeros, so the name does not match the export pattern and the
  // file has to stay.
  writeFile(copies + "/tavrel-backup-2024-1-1.tavrel", "not our name");
  writeFile(victim + "/precious.txt", "keep me");
  // Has an export's name but leads to the victim folder, so deleting through it would destroy
  // precious.txt.
  QVERIFY(QFile::link(victim, copies + "/tavrel-backup-2024-01-02.tavrel"));
  auto share = std::make_shared<FakeShare>();
  share->copies = copies;

  // The export folder replaced by a link to someone's folder: only the link goes.
  QVERIFY(QFile::link(victim, backupExportFolder(temp)));
  clearBackupExports(share, temp);
  // Asks about the link itself, since exists() would follow it to its target.
  QVERIFY(!QFileInfo(backupExportFolder(temp)).isSymLink());
  QVERIFY(QFile::exists(victim + "/precious.txt"));
  QVERIFY(!QFile::exists(copies + "/tavrel-backup-2024-01-01.tavrel"));
  QVERIFY(QFile::exists(copies + "/holiday.jpg"));
  QVERIFY(QFile::exists(copies + "/tavrel-backup-2024-1-1.tavrel"));
  QVERIFY(QFile::exists(victim + "/precious.txt"));  // a link of an export's name is not followed

  // A link inside a left-over export folder is removed, not followed.
  QVERIFY(QDir().mkdir(backupExportFolder(temp)));
  // Here the export folder is real and the link sits one level down, so a recursive delete meets
  // it on the way.
  QVERIFY(QFile::link(victim, backupExportFolder(temp) + "/inside"));
  _delete(backupExportFolder(temp));
  QVERIFY(!QFileInfo::exists(backupExportFolder(temp)));
  QVERIFY(QFile::exists(victim + "/precious.txt"));

  // No temporary folder: one line, no failure.
  QTest::ignoreMessage(QtWarningMsg,
                       "[backup] could not delete an exported file: there is no private temporary folder");
  clearBackupExports(share, QString());
}

void TestBackupExport::privateTemporaryFolderIsRefusedWhenNotOurs() {
  QTemporaryDir base;
  // The name carries the user id, such as tavrel-1000 for user 1000, so users who share a
  // temporary folder do not collide.
  const QString expected = QDir(base.path()).filePath(QStringLiteral("tavrel-%1").arg(::getuid()));
  QString problem;
  QCOMPARE(privateTempFolder(base.path(), &problem), expected);
  // In Qt's flags the low two hex digits are the rights of the group and of others; both must be
  // empty.
  QCOMPARE(QFileInfo(expected).permissions() & 0x0077, QFileDevice::Permissions());
  // A folder that already exists and passes the checks is used again. The problem text is
  // optional.
  QCOMPARE(privateTempFolder(base.path()), expected);  // the same folder again

  // Planted by someone else: a link, a folder open to others, a file.
  QVERIFY(QDir(expected).removeRecursively());
  QTemporaryDir elsewhere;
  // The target is a private folder of the same user, so being a link is the only thing wrong with
  // it.
  QVERIFY(QFile::link(elsewhere.path(), expected));
  QCOMPARE(privateTempFolder(base.path(), &problem), QString());
  QVERIFY2(problem.endsWith(QStringLiteral("is a link")), qPrintable(problem));

  // Removes the link and not the folder it leads to.
  QVERIFY(QFile::remove(expected));
  QVERIFY(QDir().mkdir(expected));
  // Mode 0755: others can read and enter but not write, and that alone is enough for a refusal.
  QVERIFY(QFile::setPermissions(expected, QFileDevice::Permissions(0x7755)));
  QCOMPARE(privateTempFolder(base.path(), &problem), QString());
  QVERIFY2(problem.endsWith(QStringLiteral("is open to other users")), qPrintable(problem));

  QVERIFY(QDir(expected).removeRecursively());
  writeFile(expected, "x");
  QCOMPARE(privateTempFolder(base.path(), &problem), QString());
  QVERIFY2(problem.endsWith(QStringLiteral("is not a folder")), qPrintable(problem));
  QVERIFY(QFile::remove(expected));

  // Everything above has already run by now; only the ownership check is skipped for ordinary
  // users.
  if (::getuid() != 0) QSKIP("handing a folder to another user needs root");
  QVERIFY(QDir().mkdir(expected));
  // Rights for the owner alone, so the foreign owner is the only reason left to refuse the folder.
  QVERIFY(QFile::setPermissions(expected, QFileDevice::Permissions(0x7700)));
  QCOMPARE(::chown(QFile::encodeName(expected).constData(), 4242, 4242), 0);
  QCOMPARE(privateTempFolder(base.path(), &problem), QString());
  QVERIFY2(problem.endsWith(QStringLiteral("belongs to another user")), qPrintable(problem));
}

QTEST_GUILESS_MAIN(TestBackupExport)
#include "tst_backup_export.moc"
