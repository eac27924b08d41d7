// The merge import: rows by their natural keys, the preferences in one batch inside the rows'
// transaction, the playlists and removals, all-or-nothing on a refused write or a failing
// statement, the settings controller replaced afterwards, and the refresh with its time limit.
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_validation.h"
#include "tests/support/await_future.h"
#include "tests/support/db_row_forms.h"
#include "tests/support/test_app.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A device: a database, preferences and the state around them in a folder of its own.
struct Device {
  // Declared first so that it is destroyed last: the container and what it holds go before the
  // folder is removed.
  QTemporaryDir dir;
  StateContainer c;
  int replans = 0;
  BackupRefresh refresh;  // replaces the refresh when set

  // The lambdas below capture this, so a Device has to stay where it was built.
  Device() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    // The provider returns a closure that looks at refresh when it is called, not when it is
    // built. A test can therefore set refresh at any time before the import it is meant for.
    c.overrideProvider(backupRefreshProvider, [this](Ref<BackupRefresh>&) -> BackupRefresh {
      return [this] {
        if (refresh) return refresh();
        // By default the real refresh runs. Only its re-plan is replaced, by one that counts the
        // call and returns a finished future, so the wait ends at once.
        return refreshAfterImport(
            c,
            [this](bool) {
              ++replans;
              return QtFuture::makeReadyFuture();
            },
            std::chrono::milliseconds(1000));
      };
    });
  }
  std::shared_ptr<AppDatabase> db() { return c.read(appDatabaseProvider); }
  std::shared_ptr<PrefsStore> prefs() { return c.read(sharedPrefsProvider); }
  // Tests use this path to compare the file's bytes, to replace the file with a folder and to read
  // it again with a second store.
  QString prefsFile() { return dir.filePath(QStringLiteral("preferences.json")); }

  // The caller has to name a Row type that matches the table, since fromRow() reads the columns of
  // the row it is given.
  template <typename Row>
  QList<Row> rows(const TableInfo& table) {
    // Holding table by reference is fine because awaitResult() returns only after the session's
    // work is done.
    return awaitResult(db()->run([&table](DbSession& s) {
      QList<Row> out;
      for (const SqlRow& r : s.select({&table, {}, {}, {}})) out << Row::fromRow(r);
      return out;
    }));
  }
  void insert(const TableInfo& table, const PartialRow& row) {
    awaitResult(db()->run([&table, row](DbSession& s) { s.insert(table, row); }));
  }
  // Goes through the same bytes a backup file would hold, so the parsing and the checks of the
  // document run as well as the merge.
  ImportResult importDocument(const Json& document) {
    return awaitResult(BackupActions(&c).importBytes(QByteArray::fromStdString(document.dump())));
  }
  // For imports that must fail: returns the error's text, where importDocument() expects a result.
  QString importError(const Json& document) {
    return awaitError(BackupActions(&c).importBytes(QByteArray::fromStdString(document.dump())));
  }
};

QDateTime at(qint64 ms) { return QDateTime::fromMSecsSinceEpoch(ms); }

// A complete document with a fixed header. A test supplies only the part it is about, and the
// defaults stand for a file with no preferences and no rows.
Json document(Json prefs = Json::object(), Json db = Json::object()) {
  Json d = Json::object();
  d["format"] = "tavrel-backup";
  d["version"] = 1;
  d["app"] = "1.8.3+24";
  d["createdAt"] = "2025-03-14T08:05:09.123Z";
  d["prefs"] = std::move(prefs);
  d["db"] = std::move(db);
  return d;
}

// One preference in the file's form. The type is written as given and is not checked against the
// value.
Json entry(const char* type, Json value) {
  Json e = Json::object();
  e["type"] = type;
  e["value"] = std::move(value);
  return e;
}

// A row's text without its id: what an import keeps of a row whose id it does not keep.
template <typename Row>
QStringList withoutIds(QList<Row> rows) {
  // rows is a copy, so setting the ids to 0 does not touch the caller's list.
  QStringList out;
  for (Row& r : rows) {
    r.id = 0;
    out << rowText(r);
  }
  // A replaced row may come back under a new id and so in another place. With the ids gone,
  // sorting makes the comparison independent of that order.
  out.sort();
  return out;
}

// Keeps ids and order, for the tables where a repeated import must leave both as they are.
template <typename Row>
QStringList texts(const QList<Row>& rows) {
  QStringList out;
  for (const Row& r : rows) out << rowText(r);
  return out;
}

// The file's rows in filledRows() repeat these two moments as plain numbers, and the merge test
// relies on them being equal. kT2 is ten minutes after kT1. Changing one side alone would turn a
// matched row into a new one.
constexpr qint64 kT1 = 1700000000000;
constexpr qint64 kT2 = 1700000600000;

// Ten rows over six tables: two each for bookmarks, prayers, khatams and reminders, one each for
// the last read place and the surah reads. The merge test expects exactly this total.
Json filledRows() {
  return Json::parse(R"json({
    "bookmarks": [{"id": 7, "kind": "quran-ayah", "ref": "2:255", "note": "new note", "reflection": "thought",
                   "createdAt": 1700000000000},
                  {"id": 8, "kind": "dua", "ref": "morning-1", "note": null, "createdAt": 1700000001000}],
    "prayer_log": [{"id": 1, "date": "2024-01-01", "prayer": "fajr", "status": "missed"},
                   {"id": 2, "date": "2024-01-02", "prayer": "asr", "status": "onTime"}],
    "quran_last_read": [{"id": 1, "surah": 18, "ayah": 10, "updatedAt": 1700000000000}],
    "surah_reads": [{"surah": 2, "readAt": 1700000000000, "readCount": 2}],
    "khatam_completions": [{"id": 1, "completedAt": 1700000000000, "startedAt": 1690000000000},
                           {"id": 2, "completedAt": 1700000900000, "startedAt": null}],
    "custom_reminders": [
      {"id": 1, "name": "Duha", "hourLocal": 8, "minuteLocal": 30, "daysMask": 127, "body": "", "deeplinkUri": "/dua",
       "enabled": true, "createdAt": 1700000600000},
      {"id": 40, "name": "Tahajjud (edited)", "hourLocal": 3, "minuteLocal": 0, "daysMask": 31, "body": "b",
       "deeplinkUri": null, "enabled": false, "createdAt": 1700000000000}]
  })json");
}

}  // namespace

class TestBackupImport : public QObject {
  Q_OBJECT

 private slots:
  void rowsMergeByTheirNaturalKeysAndTwiceEqualsOnce();
  void playlistsMergeById_data();
  void playlistsMergeById();
  void removalsKeepPlacesAndFlagsConsistent();
  void refusedPreferenceWriteChangesNothing();
  void failedPreferencesFileWriteIsPutBackInMemory();
  void failureBeforeTheCommitLeavesThePreferences_data();
  void failureBeforeTheCommitLeavesThePreferences();
  void settingsControllerIsReplacedAfterTheImport();
  void refreshInvalidatesAndWaitsForTheReplan();
  void refreshPastItsLimitOrFailingIsReportedNotRefreshed();
  void fileRowsAreDataNotSql();
};

void TestBackupImport::rowsMergeByTheirNaturalKeysAndTwiceEqualsOnce() {
  Device d;
  const auto& bookmarks = db_tables::bookmarks();
  // Same kind and ref as the file's first bookmark but another note and another createdAt holder
  // row id, so the natural key is what must bring the two together.
  d.insert(
      bookmarks,
      BookmarksCompanion::insert(at(kT1), "quran-ayah", "2:255", std::optional<QString>("old note")).toPartialRow());
  // Same date and prayer as the file's first entry, with "prayed" where the file has "missed". The
  // file must win.
  d.insert(db_tables::prayerLog(), PrayerLogCompanion::insert("2024-01-01", "fajr", "prayed").toPartialRow());
  PartialRow read;
  read.set("surah", qint64(2));
  read.set("read_at", toSql(at(kT1)));
  // Five reads stored against two in the file. Adding would give 7 and keeping the larger would
  // give 5, so the expected 2 can only come from replacing.
  read.set("read_count", qint64(5));
  d.insert(db_tables::surahReads(), read);
  PartialRow khatam;
  // Completed at the same moment as the file's first khatam but started at another, so the
  // completion time is the key and the start is what gets updated.
  khatam.set("completed_at", toSql(at(kT1)));
  khatam.set("started_at", toSql(at(kT1 - 1000000)));
  d.insert(db_tables::khatamCompletions(), khatam);
  // Ten stored reminders: id 1 at another time (its id is taken by the file's Duha), and id 40's
  // createdAt matches the file's second reminder.
  for (int i = 0; i < 10; ++i) {
    // The first nine get ids 1 to 9 and times from kT2 + 1 minute to kT2 + 9 minutes, so none
    // shares its createdAt with the file's Duha at kT2. The tenth gets id 40 and kT1, the time of
    // the file's second reminder.
    CustomReminder r{.id = i == 9 ? 40 : i + 1,
                     .name = QStringLiteral("Stored %1").arg(i),
                     .hourLocal = 5,
                     .minuteLocal = 0,
                     .daysMask = 127,
                     .body = {},
                     .deeplinkUri = {},
                     .enabled = true,
                     .createdAt = at(i == 9 ? kT1 : kT2 + (i + 1) * 60000)};
    d.insert(db_tables::customReminders(), rowToPartialRow(r));
  }
  const qint64 firstBookmarkId = d.rows<Bookmark>(bookmarks).first().id;

  const Json file = document(Json::object(), filledRows());
  const ImportResult result = d.importDocument(file);
  // The total counts the rows taken from the file, including those that replaced a stored row; it
  // is not the number of rows added.
  QCOMPARE(result.total(), 10);
  QVERIFY(result.refreshed);

  const auto marks = d.rows<Bookmark>(bookmarks);
  // One stored plus two in the file makes two, because the 2:255 bookmark is replaced and only the
  // dua is new.
  QCOMPARE(marks.size(), 2);
  QCOMPARE(marks[0].ref, QStringLiteral("2:255"));
  QCOMPARE(marks[0].note, std::optional<QString>("new note"));
  QCOMPARE(marks[0].reflection, std::optional<QString>("thought"));
  // The replaced bookmark has neither its old id nor the file's 7. Nothing may hold on to a
  // bookmark's id across an import.
  QVERIFY(marks[0].id != firstBookmarkId && marks[0].id != 7);

  const auto log = d.rows<PrayerLogData>(db_tables::prayerLog());
  QCOMPARE(withoutIds(log), QStringList({"PrayerLogData(id: 0, date: 2024-01-01, prayer: fajr, status: missed)",
                                         "PrayerLogData(id: 0, date: 2024-01-02, prayer: asr, status: onTime)"}));
  const auto reads = d.rows<SurahRead>(db_tables::surahReads());
  QCOMPARE(reads.size(), 1);
  QCOMPARE(reads[0].readCount, 2);  // replaced, not added
  const auto last = d.rows<QuranLastReadData>(db_tables::quranLastRead());
  QCOMPARE(last.size(), 1);
  QCOMPARE(last[0].surah, 18);

  const auto khatams = d.rows<KhatamCompletion>(db_tables::khatamCompletions());
  QCOMPARE(khatams.size(), 2);
  QCOMPARE(khatams[0].startedAt, std::optional<QDateTime>(at(1690000000000)));  // the stored one, updated
  // A null startedAt in the file stays empty and does not become a date.
  QCOMPARE(khatams[1].startedAt, std::optional<QDateTime>());

  const auto reminders = d.rows<CustomReminder>(db_tables::customReminders());
  // Ten stored plus two in the file gives eleven: one overwrites id 40, the other is added.
  QCOMPARE(reminders.size(), 11);                           // the editor's limit of ten is not the import's
  QCOMPARE(reminders[0].name, QStringLiteral("Stored 0"));  // id 1 kept its reminder
  // Dereferences the result of the search without a check, so it may be asked only for an id that
  // is present.
  const auto byId = [&reminders](qint64 id) {
    return *std::find_if(reminders.begin(), reminders.end(), [id](const CustomReminder& r) { return r.id == id; });
  };
  QCOMPARE(byId(40).name, QStringLiteral("Tahajjud (edited)"));  // same createdAt: overwritten, id kept
  QCOMPARE(byId(40).enabled, false);
  QCOMPARE(reminders.last().name, QStringLiteral("Duha"));  // id taken: a new id
  QVERIFY(reminders.last().id > 40);

  // Twice is once.
  const QStringList bookmarksOnce = withoutIds(marks);
  const QStringList logOnce = withoutIds(log);
  const QStringList restOnce = texts(reads) + texts(last) + texts(khatams) + texts(reminders);
  d.importDocument(file);
  QCOMPARE(withoutIds(d.rows<Bookmark>(bookmarks)), bookmarksOnce);
  QCOMPARE(withoutIds(d.rows<PrayerLogData>(db_tables::prayerLog())), logOnce);
  QCOMPARE(texts(d.rows<SurahRead>(db_tables::surahReads())) +
               texts(d.rows<QuranLastReadData>(db_tables::quranLastRead())) +
               texts(d.rows<KhatamCompletion>(db_tables::khatamCompletions())) +
               texts(d.rows<CustomReminder>(db_tables::customReminders())),
           restOnce);
  // One re-plan per import, also for the second one, which changes no content.
  QCOMPARE(d.replans, 2);
}

// Stored text, incoming text and the expected merge. The comparison is on text, so the order of
// the fields inside a playlist must survive too: "name" stays before "items".
void TestBackupImport::playlistsMergeById_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("incoming");
  QTest::addColumn<QString>("merged");
  const QString a = R"({"id":"a","name":"A","items":[],"repeatEach":1})";
  const QString b = R"({"id":"b","name":"B","items":[],"repeatEach":1})";
  const QString b2 = R"({"id":"b","name":"B from the file","items":["1:1"],"repeatEach":2})";
  const QString c = R"({"id":"c","name":"C","items":[],"repeatEach":1})";
  QTest::newRow("replaced in place, new appended") << "[" + a + "," + b + "]"
                                                   << "[" + b2 + "," + c + "]"
                                                   << "[" + a + "," + b2 + "," + c + "]";
  // The null QString stands for a preference that does not exist; the test turns it into an empty
  // optional. An empty but non-null text would be passed on as a stored value.
  QTest::newRow("nothing stored") << QString() << "[" + c + "]"
                                  << "[" + c + "]";
  // Stored text that cannot be read as a list does not stop the import. It counts as nothing
  // stored, and the incoming list takes its place.
  QTest::newRow("stored text not JSON") << "not json"
                                        << "[" + c + "]"
                                        << "[" + c + "]";
  QTest::newRow("stored not an array") << R"({"id":"a"})"
                                       << "[" + c + "]"
                                       << "[" + c + "]";
  // The incoming order is b, c, b again. The second b replaces the first where it stands, so the
  // result is a, b2, c and not a, c, b2.
  QTest::newRow("later incoming duplicate wins in the first place") << "[" + a + "]"
                                                                    << "[" + b + "," + c + "," + b2 + "]"
                                                                    << "[" + a + "," + b2 + "," + c + "]";
  // Elements without an id cannot be matched with anything. They keep their places, and b is still
  // replaced behind them.
  QTest::newRow("stored odd elements stay") << "[1,\"x\"," + b + "]"
                                            << "[" + b2 + "]"
                                            << "[1,\"x\"," + b2 + "]";
}

void TestBackupImport::playlistsMergeById() {
  QFETCH(QString, stored);
  QFETCH(QString, incoming);
  QFETCH(QString, merged);
  // isNull() and not isEmpty() makes the difference between no stored preference and an empty
  // stored one.
  const std::optional<QString> storedText = stored.isNull() ? std::nullopt : std::optional<QString>(stored);
  QCOMPARE(backup_detail::mergePlaylists(storedText, incoming), merged);
}

void TestBackupImport::removalsKeepPlacesAndFlagsConsistent() {
  Device d;
  auto prefs = d.prefs();
  // The starting state has a full current place, a full home, two migration flags, a window key
  // that is not backed up, and two playlists, so each removal rule has something to remove or to
  // leave.
  prefs->update([&] {
    prefs->setDouble("s.lat", 1.5);
    prefs->setDouble("s.lng", 2.5);
    prefs->setString("s.locLabel", "Old place");
    prefs->setString("s.locCountry", "NL");
    prefs->setDouble("s.homeLat", 3.5);
    prefs->setDouble("s.homeLng", 4.5);
    prefs->setString("s.homeCountry", "ID");
    prefs->setBool("m.old.v1", true);
    prefs->setBool("m.other.v1", true);
    prefs->setString("s.theme", "light");
    prefs->setString("d.window", "kept");
    prefs->setString("s.playlists.v1", R"([{"id":"a","name":"A"},{"id":"b","name":"B"}])");
  });

  Json p = Json::object();
  p["s.lat"] = entry("double", -6.2);
  // An int under a double key. It must be stored as a double, which is what the getDouble() check
  // below reads back as 106.0.
  p["s.lng"] = entry("int", 106);
  p["s.locLabel"] = entry("string", "Jakarta");
  // Only one of the two stored flags is in the file, and with the opposite value. That tells
  // replacing the whole set apart from merging it.
  p["m.other.v1"] = entry("bool", false);
  p["s.playlists.v1"] = entry("string", R"([{"id":"b","name":"B2"},{"id":"c","name":"C"}])");
  d.importDocument(document(p));

  // The file brings a latitude, a longitude and a label but no country. Keeping the old country
  // would join Jakarta's coordinates to "NL", so the missing part of the place is removed.
  QCOMPARE(prefs->getDouble("s.lat"), std::optional<double>(-6.2));
  QCOMPARE(prefs->getDouble("s.lng"), std::optional<double>(106.0));
  QCOMPARE(prefs->getString("s.locLabel"), std::optional<QString>("Jakarta"));
  QVERIFY(!prefs->contains("s.locCountry"));                                  // the rest of the place goes
  QCOMPARE(prefs->getString("s.homeCountry"), std::optional<QString>("ID"));  // no home key: home stays
  QVERIFY(!prefs->contains("m.old.v1"));                                      // one flag in the file replaces the set
  QCOMPARE(prefs->getBool("m.other.v1"), std::optional<bool>(false));
  QCOMPARE(prefs->getString("s.theme"), std::optional<QString>("light"));  // not in the file: kept
  QCOMPARE(prefs->getString("d.window"), std::optional<QString>("kept"));
  // Playlists are the exception to plain overwriting: a survives although the file lacks it, b is
  // replaced in place and c is added at the end.
  QCOMPARE(prefs->getString("s.playlists.v1"),
           std::optional<QString>(R"([{"id":"a","name":"A"},{"id":"b","name":"B2"},{"id":"c","name":"C"}])"));

  // No "m." key in the file: the flags stay.
  prefs->setBool("m.third.v1", true);
  Json q = Json::object();
  q["s.theme"] = entry("string", "dark");
  // The second file has neither a place nor a flag nor a playlist, so none of the removal rules
  // applies and only the theme changes.
  d.importDocument(document(q));
  QCOMPARE(prefs->getBool("m.third.v1"), std::optional<bool>(true));
  QCOMPARE(prefs->getString("s.theme"), std::optional<QString>("dark"));

  // What was imported is in the file too.
  PrefsStore reread(d.prefsFile());
  QCOMPARE(reread.getString("s.theme"), std::optional<QString>("dark"));
  QVERIFY(!reread.contains("s.locCountry"));
}

namespace {
// Twelve preferences; some stored before, some not.
Json twelvePrefs() {
  // The order of the lines is the order of the writes, and s.theme must stay the tenth: the
  // refusal test stops at the tenth write and expects that key. Insert new entries after it.
  Json p = Json::object();
  p["s.arPx"] = entry("double", 30.0);
  p["s.audioRate"] = entry("double", 1.25);
  p["s.bold"] = entry("bool", true);
  p["s.calc"] = entry("string", "mwl");
  p["s.highContrast"] = entry("bool", true);
  p["s.imsakOffset"] = entry("int", 12);
  p["s.locale"] = entry("string", "ar");
  p["s.mosqueMode"] = entry("bool", true);
  p["s.quranGoalTarget"] = entry("int", 4);
  p["s.theme"] = entry("string", "dark");
  p["s.uiScale"] = entry("string", "large");
  p["s.spacing"] = entry("string", "roomy");
  return p;
}

// A file that cannot be opened gives empty bytes and not an error.
QByteArray fileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

void TestBackupImport::refusedPreferenceWriteChangesNothing() {
  Device d;
  auto prefs = d.prefs();
  auto settings = d.c.read(settingsControllerProvider);  // loads (and stores its migrations) first
  // Three of the keys the import writes exist beforehand with other values. The rollback has to
  // restore these and remove the ones that were absent, such as s.arPx.
  prefs->update([&] {
    prefs->setString("s.theme", "light");
    prefs->setInt("s.imsakOffset", 10);
    prefs->setBool("s.bold", false);
  });
  d.insert(db_tables::bookmarks(), BookmarksCompanion::insert(at(kT1), "dua", "x").toPartialRow());
  const QStringList keysBefore = prefs->keys();
  // Taken after the settings controller has loaded and the values above are stored, so any later
  // difference comes from the import.
  const QByteArray fileBefore = fileBytes(d.prefsFile());
  const QStringList bookmarksBefore = texts(d.rows<Bookmark>(db_tables::bookmarks()));
  auto watch =
      d.db()->watch<qint64>({&db_tables::bookmarks()}, [](DbSession& s) { return s.count(db_tables::bookmarks()); });
  QSignalSpy watched(watch.get(), &DbWatchBase::updated);
  // Waits for the watch's first result, so the signal count is 1 before the import starts.
  QVERIFY(watched.wait());

  QString tenth;
  int writes = 0;
  // The hook is asked about each key as it is written, and returning true refuses that write. Nine
  // writes therefore succeed first, which gives the rollback something to undo.
  prefs->setRefusalForTests([&](const QString& key) {
    if (++writes != 10) return false;
    tenth = key;
    return true;
  });
  const QString error = d.importError(document(twelvePrefs(), filledRows()));
  // Removed before anything else uses the store: the hook refers to local variables, and its
  // counter would go on counting later writes.
  prefs->setRefusalForTests({});
  QCOMPARE(tenth, QStringLiteral("s.theme"));  // in file order
  QCOMPARE(error, QStringLiteral("prefs write refused: s.theme"));

  // The nine written keys are back (absent ones removed), the file was never written, and no row
  // was kept or announced.
  QCOMPARE(prefs->keys(), keysBefore);
  QCOMPARE(prefs->getString("s.theme"), std::optional<QString>("light"));
  QCOMPARE(prefs->getInt("s.imsakOffset"), std::optional<qint64>(10));
  QCOMPARE(prefs->getBool("s.bold"), std::optional<bool>(false));
  QVERIFY(!prefs->contains("s.arPx"));
  QCOMPARE(fileBytes(d.prefsFile()), fileBefore);
  // The file's 2:255 bookmark and the others must be gone again; only the row inserted above is
  // left, with its id.
  QCOMPARE(texts(d.rows<Bookmark>(db_tables::bookmarks())), bookmarksBefore);
  QCOMPARE(awaitResult(d.db()->count(db_tables::customReminders())), 0);
  // Change signals arrive through the event loop, so a wrong one needs a moment to show up.
  // Without the wait the next line could pass too early.
  QTest::qWait(50);
  QCOMPARE(watched.count(), 1);

  // The retired controller was replaced by one that reads the preferences as they are.
  QVERIFY(d.c.read(settingsControllerProvider) != settings);
  QVERIFY(!d.c.read(settingsControllerProvider)->isRetired());
  QCOMPARE(d.c.read(settingsControllerProvider)->state()->themeMode, AppThemeMode::light);
}

void TestBackupImport::failedPreferencesFileWriteIsPutBackInMemory() {
  Device d;
  auto prefs = d.prefs();
  // Loads the controller first, so that anything it stores while loading is written before the
  // file is replaced by a folder.
  d.c.read(settingsControllerProvider);
  prefs->setString("s.theme", "light");
  // The file's place taken by a folder: every write of the file now fails.
  QVERIFY(QFile::remove(d.prefsFile()));
  // The values can still change in memory, so the failure comes only when the batch is written to
  // disk. This is later than the refused single write tested above.
  QVERIFY(QDir().mkdir(d.prefsFile()));
  const QStringList keysBefore = prefs->keys();
  const QString error = d.importError(document(twelvePrefs(), filledRows()));
  QCOMPARE(error, QStringLiteral("the preferences file cannot be replaced"));
  // The batch had already changed the values in memory, so they are taken back, and with them the
  // rows of the same import.
  QCOMPARE(prefs->keys(), keysBefore);
  QCOMPARE(prefs->getString("s.theme"), std::optional<QString>("light"));
  QCOMPARE(awaitResult(d.db()->count(db_tables::bookmarks())), 0);
}

// A failure before the commit ends (the last table's row statement, or the commit itself failing
// on a deferred constraint as a full disk fails it) leaves the preferences file untouched, the
// values in memory as they were, and nothing staged beside the file.
void TestBackupImport::failureBeforeTheCommitLeavesThePreferences_data() {
  QTest::addColumn<QStringList>("setUp");
  QTest::addColumn<QString>("error");
  // The trigger refuses the first reminder, at a point where the bookmarks and prayers have
  // already been inserted in the same transaction.
  QTest::newRow("row statement")
      << QStringList{"CREATE TRIGGER refuse BEFORE INSERT ON custom_reminders BEGIN SELECT RAISE(ABORT, 'no "
                     "reminders'); END;"}
      << "no reminders";
  QTest::newRow("commit") << QStringList{"PRAGMA foreign_keys = ON", "CREATE TABLE parent (id INTEGER PRIMARY KEY)",
                                         "CREATE TABLE child (pid INTEGER REFERENCES parent(id) DEFERRABLE "
                                         "INITIALLY DEFERRED)",
                                         "CREATE TRIGGER orphan AFTER INSERT ON custom_reminders BEGIN INSERT INTO "
                                         "child VALUES (999); END;"}
                          << "FOREIGN KEY";
}

void TestBackupImport::failureBeforeTheCommitLeavesThePreferences() {
  QFETCH(QStringList, setUp);
  QFETCH(QString, error);
  Device d;
  auto prefs = d.prefs();
  d.c.read(settingsControllerProvider);
  prefs->setString("s.theme", "light");
  const QByteArray fileBefore = fileBytes(d.prefsFile());
  awaitResult(d.db()->run([setUp](DbSession& s) {
    for (const QString& sql : setUp) s.connection().execute(sql);
  }));
  const QString got = d.importError(document(twelvePrefs(), filledRows()));
  // Looks for a part of the text only, since SQLite's message surrounds it with its own wording.
  QVERIFY2(got.contains(error), qPrintable(got));
  QCOMPARE(fileBytes(d.prefsFile()), fileBefore);
  QCOMPARE(prefs->getString("s.theme"), std::optional<QString>("light"));
  QVERIFY(!prefs->contains("s.arPx"));
  // A new version of the preferences written beside the file must have been removed again. The
  // pattern matches names that continue after "preferences.json.", not the file itself.
  QCOMPARE(QDir(d.dir.path()).entryList({"preferences.json.*"}, QDir::Files), QStringList());
  // Rows inserted before the failure are gone too, so the rows and the preferences agree on the
  // state before the import.
  QCOMPARE(awaitResult(d.db()->count(db_tables::bookmarks())), 0);
  QCOMPARE(awaitResult(d.db()->count(db_tables::prayerLog())), 0);
  // After a failed import the provider must hand out a controller that still accepts changes.
  QVERIFY(!d.c.read(settingsControllerProvider)->isRetired());
}

void TestBackupImport::settingsControllerIsReplacedAfterTheImport() {
  Device d;
  auto settings = d.c.read(settingsControllerProvider);
  QVERIFY(settings->isLoaded());
  // A change still waiting for its write when the import starts lands first, then the file's
  // value replaces it.
  auto written =
      settings->mutate([](const SettingsState& s) { return s.copyWith({.themeMode = AppThemeMode::system}); });
  // Makes sure the case is really set up: if the change were already stored, the import would have
  // nothing to wait for.
  QVERIFY(settings->hasPendingWrite());
  Json p = Json::object();
  p["s.theme"] = entry("string", "light");
  p["s.bold"] = entry("bool", true);
  // The future is kept and not awaited, so the import starts while the theme change is still on
  // its way.
  auto import = BackupActions(&d.c).importBytes(QByteArray::fromStdString(document(p).dump()));
  // The pending change must report success, which shows that it was stored and not dropped when
  // the controller was retired.
  QVERIFY(awaitResult(written));
  const ImportResult result = awaitResult(import);
  QVERIFY(result.refreshed);
  QVERIFY(settings->isRetired());

  auto fresh = d.c.read(settingsControllerProvider);
  QVERIFY(fresh != settings);
  // The pending change asked for system and the file for light. Light shows that the file's value
  // was written last; the other order would leave system.
  QCOMPARE(fresh->state()->themeMode, AppThemeMode::light);
  QCOMPARE(fresh->state()->boldBody, true);

  // The old controller stores nothing any more.
  QVERIFY(!awaitResult(
      settings->mutate([](const SettingsState& s) { return s.copyWith({.themeMode = AppThemeMode::dark}); })));
  // The late change to dark reported false above, and the store still holds the imported value, so
  // code that kept the old controller cannot undo an import.
  QCOMPARE(d.prefs()->getString("s.theme"), std::optional<QString>("light"));
}

void TestBackupImport::refreshInvalidatesAndWaitsForTheReplan() {
  Device d;
  // Reading the provider now makes the container keep its value, true. Without this the later read
  // would be the first one and would prove nothing about the refresh.
  QVERIFY(d.c.read(newsNotificationsEnabledProvider));
  auto settings = d.c.read(settingsControllerProvider);
  // Rewritten behind the cells' backs, as an import does.
  d.prefs()->setBool("s.newsNotifications", false);
  d.prefs()->setString("s.theme", "light");
  // Calls the refresh by itself, without an import, so the changes seen below come from it alone.
  QVERIFY(awaitResult(d.c.read(backupRefreshProvider)()));
  QCOMPARE(d.replans, 1);
  // The value kept from before was true. False means it was dropped and computed again from the
  // preferences.
  QCOMPARE(d.c.read(newsNotificationsEnabledProvider), false);
  QVERIFY(d.c.read(settingsControllerProvider) != settings);
  QCOMPARE(d.c.read(settingsStateProvider)->themeMode, AppThemeMode::light);

  // The application's refresh waits for the notification planner's run.
  QVERIFY(awaitResult(refreshAfterImport(d.c)));
}

void TestBackupImport::refreshPastItsLimitOrFailingIsReportedNotRefreshed() {
  Device d;
  // A re-plan that does not finish in time.
  QPromise<void> never;
  // Started but not finished, so its future keeps running until finish() is called further down.
  never.start();
  // Has to be announced before the call that logs it. Qt Test also fails the test if the message
  // does not come, so this checks the warning as well as hiding it.
  QTest::ignoreMessage(QtWarningMsg, "[backup] re-plan still running after 10 s; not waiting");
  QCOMPARE(awaitResult(refreshAfterImport(
               d.c, [&never](bool) { return never.future(); }, std::chrono::milliseconds(30))),
           false);
  // Ends the promise once the limit has been tested, so that nothing is left waiting for it.
  never.finish();

  // The import reports the refresh's failure as not refreshed, with one line.
  d.refresh = []() -> QFuture<bool> { throw std::runtime_error("planner broke"); };
  QTest::ignoreMessage(QtWarningMsg, "[backup] refresh after import failed: planner broke");
  Json p = Json::object();
  p["s.theme"] = entry("string", "dark");
  // This refresh throws before it returns a future, while the one set further down returns a
  // future that fails. Both ways must end in the same result.
  const ImportResult result = d.importDocument(document(p));
  QCOMPARE(result.refreshed, false);
  // The count is that of the preferences written, and a failed refresh does not lower it.
  QCOMPARE(result.prefs, 1);
  QCOMPARE(d.prefs()->getString("s.theme"), std::optional<QString>("dark"));  // the import stays

  // The failure now arrives through the future, which a plain try block around the call would not
  // catch.
  d.refresh = [] { return QtFuture::makeExceptionalFuture<bool>(std::make_exception_ptr(std::runtime_error("late"))); };
  QTest::ignoreMessage(QtWarningMsg, "[backup] refresh after import failed: late");
  QCOMPARE(d.importDocument(document(p)).refreshed, false);
}

void TestBackupImport::fileRowsAreDataNotSql() {
  Device d;
  Json rows = Json::object();
  // Were this text pasted into a statement, the quote and bracket would end the value and the rest
  // would run as a command of its own. Bound as a value, it is only text.
  const char* hostile = "x'); DROP TABLE bookmarks; --";
  // The ref uses a double quote where the kind uses a single one, so both of SQL's quoting
  // characters pass through the insert.
  rows["bookmarks"] = Json::array({Json{
      {"id", 1}, {"kind", hostile}, {"ref", "\"; DELETE FROM prayer_log; --"}, {"note", nullptr}, {"createdAt", kT1}}});
  rows["custom_reminders"] = Json::array({Json{{"id", 1},
                                               {"name", hostile},
                                               {"hourLocal", 1},
                                               {"minuteLocal", 2},
                                               {"daysMask", 3},
                                               {"body", "/etc/passwd"},
                                               {"deeplinkUri", "/khatam"},
                                               {"enabled", true},
                                               {"createdAt", kT1}}});
  d.importDocument(document(Json::object(), rows));
  const auto marks = d.rows<Bookmark>(db_tables::bookmarks());
  // The table still exists and holds exactly the imported row.
  QCOMPARE(marks.size(), 1);
  // Stored character for character: nothing was escaped, doubled or cut off on the way.
  QCOMPARE(marks[0].kind, QString::fromLatin1(hostile));
  // A body that looks like a path is kept as plain text too.
  QCOMPARE(d.rows<CustomReminder>(db_tables::customReminders())[0].body, QStringLiteral("/etc/passwd"));
}

// Needs an event loop but no display: the futures and the watch signals are delivered through the
// QCoreApplication this macro creates.
QTEST_GUILESS_MAIN(TestBackupImport)
#include "tst_backup_import.moc"
