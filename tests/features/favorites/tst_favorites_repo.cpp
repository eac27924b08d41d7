/*
 * Runs the favourites repository against a real SQLite file that is made anew for each test.
 * Writes go through the repository's futures, and their effect is checked either in the table
 * itself or through watches and provider cells, which update later by way of the event loop. The
 * tests hold the repository to one row per kind and ref, to treating duplicate rows as one
 * favourite, and to skipping a row it cannot read. The last ones count database jobs and let two
 * connections write the same items at once.
 */
#include "app/core/storage/app_paths.h"
#include "app/domain/favorites/favorites_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A clock that moves one second each time it is read, so every write has its own createdAt.
struct SteppingClock {
  // Held by pointer, so copies of the clock share one time and the const call can still move it.
  // The first reading is 08:00:01.
  std::shared_ptr<QDateTime> now = std::make_shared<QDateTime>(QDateTime(QDate(2025, 3, 5), QTime(8, 0)));
  QDateTime operator()() const {
    *now = now->addSecs(1);
    return *now;
  }
};

// Reads the table directly, past the repository, so duplicate rows show up as they are stored.
std::vector<Bookmark> rowsOf(AppDatabase& db) {
  std::vector<Bookmark> list;
  for (const auto& row : awaitResult(db.select({&db.bookmarks(), {}, {{QStringLiteral("id")}}, {}}))) {
    list.push_back(Bookmark::fromRow(row));
  }
  return list;
}

QStringList refsOf(const std::vector<Bookmark>& list) {
  QStringList refs;
  for (const auto& b : list) refs << b.ref;
  return refs;
}

// Returns a watch's first value. The check before the wait matters: if the value is already there,
// its signal has gone and waiting would only run into the five-second limit.
template <typename T>
T firstValue(const std::shared_ptr<DbWatch<T>>& watch) {
  if (!watch->hasValue()) QSignalSpy(watch.get(), &DbWatchBase::updated).wait(5000);
  return *watch->value();
}
}  // namespace

class TestFavoritesRepo : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Shared, because some tests hand the same database to a StateContainer as well.
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<FavoritesRepo> _repo;

 private slots:
  void init() {
    QVERIFY(_dir.isValid());
    QFile::remove(_dir.filePath("tavrel.sqlite"));
    _db = std::make_shared<AppDatabase>(_dir.path());
    // A new clock for each test, so its times start from the same moment.
    _repo = std::make_unique<FavoritesRepo>(_db, SteppingClock());
  }
  void cleanup() {
    // The repository is let go before the database, and the files are deleted only after both.
    // Every file goes, so anything SQLite kept beside the main one cannot leak into the next test.
    _repo.reset();
    _db.reset();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  void toggleAddsRemovesAndAddsAgain() {
    awaitResult(_repo->toggle("quran-ayah", "2:255", QStringLiteral("Al-Baqarah 2:255")));
    const auto first = rowsOf(*_db);
    QCOMPARE(first.size(), size_t(1));
    // The label given to toggle is stored as the note; the reflection is a separate field and
    // starts out absent.
    QCOMPARE(first[0].note, std::optional<QString>("Al-Baqarah 2:255"));
    QCOMPARE(first[0].reflection, std::nullopt);
    QVERIFY(awaitResult(_repo->isFavorite("quran-ayah", "2:255")));
    // Case and spaces count.
    QVERIFY(!awaitResult(_repo->isFavorite("quran-ayah", "2:255 ")));
    QVERIFY(!awaitResult(_repo->isFavorite("Quran-ayah", "2:255")));

    // This toggle removes the row, so its label is stored nowhere.
    awaitResult(_repo->toggle("quran-ayah", "2:255", QStringLiteral("ignored when removing")));
    QVERIFY(rowsOf(*_db).empty());
    QVERIFY(!awaitResult(_repo->isFavorite("quran-ayah", "2:255")));

    // Adding again makes a new row instead of reviving the old one: it has a later createdAt,
    // which the stepping clock guarantees, and no trace of the first label.
    awaitResult(_repo->toggle("quran-ayah", "2:255"));
    const auto third = rowsOf(*_db);
    QCOMPARE(third.size(), size_t(1));
    QVERIFY(third[0].createdAt > first[0].createdAt);
    QCOMPARE(third[0].note, std::nullopt);
  }

  void addKeepsAnExistingFavourite() {
    awaitResult(_repo->add("hadith", "bukhari/1", QStringLiteral("Sahih al-Bukhari #1")));
    // Spaces around the text are trimmed before it is stored.
    awaitResult(_repo->setReflection("hadith", "bukhari/1", "  intentions  "));
    const auto before = rowsOf(*_db);
    QCOMPARE(before[0].reflection, std::optional<QString>("intentions"));
    awaitResult(_repo->add("hadith", "bukhari/1", QStringLiteral("another label")));
    // Whole rows are compared, so the note, the reflection and createdAt must all be untouched by
    // the second add.
    QCOMPARE(rowsOf(*_db), before);
  }

  void reflections_data() {
    QTest::addColumn<bool>("favoriteFirst");
    QTest::addColumn<QString>("text");
    // QVariant carries the optional text through the data table: a null one stands for no
    // reflection, which differs from an empty string.
    QTest::addColumn<QVariant>("expected");  // null QVariant: no reflection
    QTest::newRow("blanks clear, favourite kept") << true << QStringLiteral(" \t\n ") << QVariant();
    QTest::newRow("empty clears") << true << QString() << QVariant();
    QTest::newRow("trimmed") << true << QStringLiteral("  light upon light ") << QVariant("light upon light");
    QTest::newRow("adds a missing favourite") << false << QStringLiteral("patience") << QVariant("patience");
  }

  void reflections() {
    QFETCH(bool, favoriteFirst);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    // Starts from a stored thought, so a row that expects none proves it was cleared and not
    // merely never set.
    if (favoriteFirst) {
      awaitResult(_repo->add("quran", "24", QStringLiteral("An-Nur · The Light")));
      awaitResult(_repo->setReflection("quran", "24", "old thought"));
    }
    awaitResult(_repo->setReflection("quran", "24", text));
    const auto rows = rowsOf(*_db);
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].reflection, expected.isNull() ? std::nullopt : std::optional<QString>(expected.toString()));
    // A favourite made by setReflection alone has no note, since no label was given; an existing
    // one keeps its note.
    QCOMPARE(rows[0].note, favoriteFirst ? std::optional<QString>("An-Nur · The Light") : std::nullopt);
  }

  void duplicateRowsActAsOne() {
    // Two rows for one item, as a backup file may leave them.
    for (int i = 0; i < 2; ++i) {
      // Inserted directly, because add would leave a single row.
      awaitResult(
          _db->insert(_db->bookmarks(),
                      BookmarksCompanion::insert(QDateTime::currentDateTime(), "dua", "morning/1").toPartialRow()));
    }
    QVERIFY(awaitResult(_repo->isFavorite("dua", "morning/1")));
    // The reflection is written to both rows, so it does not matter which one is read later;
    // remove likewise takes both.
    awaitResult(_repo->setReflection("dua", "morning/1", "daily"));
    const auto rows = rowsOf(*_db);
    QCOMPARE(rows.size(), size_t(2));
    for (const auto& r : rows) QCOMPARE(r.reflection, std::optional<QString>("daily"));
    awaitResult(_repo->remove("dua", "morning/1"));
    QVERIFY(rowsOf(*_db).empty());
    awaitResult(_repo->remove("dua", "morning/1"));  // nothing left: no error
  }

  void unreadableRowsAreSkipped() {
    awaitResult(_repo->add("dua", "morning/1"));
    // A moment stored as a real beyond the 64-bit range, as a damaged or foreign file may hold it.
    awaitResult(_db->run([](DbSession& s) {
      // Plain SQL gets a value into the column that the typed insert, which takes a QDateTime,
      // could not express.
      s.connection().execute(QStringLiteral(
          R"(INSERT INTO "bookmarks" ("kind", "ref", "created_at") VALUES ('dua', 'evening/2', 1e300))"));
    }));
    // The warning must be announced before the watch starts reading.
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression("^\\[database\\] row skipped: bookmarks: column created_at holds a number"));
    auto watch = _repo->watchAll();
    QTRY_VERIFY(watch->hasValue());
    // The unreadable row costs only itself; the good one is still delivered.
    QCOMPARE(watch->value()->size(), size_t(1));
    QCOMPARE(watch->value()->front().ref, "morning/1");
  }

  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("expected");  // refs, newest first
    // Newest first is the reverse of the order in which search() adds the four items.
    QTest::newRow("empty = all") << QString() << QStringList{"hadith-pack/7", "2:255", "18", "36"};
    QTest::newRow("blanks = all") << QStringLiteral("   ") << QStringList{"hadith-pack/7", "2:255", "18", "36"};
    QTest::newRow("capitals match mixed case note") << QStringLiteral("KAHF") << QStringList{"18"};
    // The query is trimmed before it is matched.
    QTest::newRow("surah and ayah") << QStringLiteral(" 2:255 ") << QStringList{"2:255"};
    QTest::newRow("reflection") << QStringLiteral("mercy") << QStringList{"36"};
    // A missing note must not keep the ref from being searched.
    QTest::newRow("null note, ref matches") << QStringLiteral("pack/") << QStringList{"hadith-pack/7"};
    QTest::newRow("no match") << QStringLiteral("zakat") << QStringList{};
  }

  void search() {
    QFETCH(QString, query);
    QFETCH(QStringList, expected);
    // The clock gives each add a later time, so this item is the oldest. Its reflection, written
    // next, does not move it up: `36` stays last in the expected lists.
    awaitResult(_repo->add("quran", "36", QStringLiteral("Ya-Sin · Ya Sin")));
    awaitResult(_repo->setReflection("quran", "36", "The heart of mercy"));
    awaitResult(_repo->add("quran", "18", QStringLiteral("Al-Kahf · The Cave")));
    awaitResult(_repo->add("quran-ayah", "2:255", QStringLiteral("Al-Baqarah 2:255")));
    awaitResult(_repo->add("hadith", "hadith-pack/7"));
    auto watch = _repo->watchSearch(query);
    QCOMPARE(refsOf(firstValue(watch)), expected);
  }

  void watchesFollowChanges() {
    // Both watches are opened before the first write, so they have to report the change and not
    // just the state they found.
    auto all = _repo->watchAll();
    auto isFav = _repo->watchIsFavorite("quran", "1");
    QCOMPARE(firstValue(all).size(), size_t(0));
    QCOMPARE(firstValue(isFav), false);
    awaitResult(_repo->toggle("quran", "1", QStringLiteral("Al-Fatihah · The Opening")));
    // The write is finished here, but the watch reads again afterwards, so its value has to be
    // waited for.
    QTRY_COMPARE(*isFav->value(), true);
    QTRY_COMPARE(all->value()->size(), size_t(1));
    awaitResult(_repo->remove("quran", "1"));
    QTRY_COMPARE(*isFav->value(), false);
    QTRY_COMPARE(all->value()->size(), size_t(0));
  }

  void isFavoriteCellFollowsOtherScreens() {
    StateContainer c;
    test_app::useDatabase(c, _db);
    const auto& cell = isFavoriteProvider({QStringLiteral("quran-ayah"), QStringLiteral("1:1")});
    QCOMPARE(c.read(cell), std::optional<bool>());  // before the first answer: shown as not a favourite
    QTRY_COMPARE(c.read(cell), std::optional<bool>(false));
    // The same pair gives the same cell.
    QCOMPARE(&isFavoriteProvider({QStringLiteral("quran-ayah"), QStringLiteral("1:1")}), &cell);
    // Written through the container's own repository, as another screen would do it.
    awaitResult(c.read(favoritesRepoProvider)->add("quran-ayah", "1:1", QStringLiteral("Al-Fatihah 1:1")));
    QTRY_COMPARE(c.read(cell), std::optional<bool>(true));
  }

  void itemChecksShareOneReadAndOnlyTheToggledOneChanges() {
    StateContainer c;
    test_app::useDatabase(c, _db);
    awaitResult(_repo->add("quran-ayah", "2:1"));
    QObject screen;
    int announced = 0;
    std::vector<const Provider<std::optional<bool>>*> rows;
    for (int ayah = 1; ayah <= 200; ++ayah) {
      rows.push_back(&isFavoriteProvider({QStringLiteral("quran-ayah"), QStringLiteral("2:%1").arg(ayah)}));
      // One shared counter for all 200 cells, so any cell that announces a change is noticed.
      QObject::connect(c.cell(*rows.back()), &CellBase::changed, &screen, [&announced] { ++announced; });
    }
    QTRY_VERIFY(c.read(*rows[0]).has_value());
    QCOMPARE(c.read(*rows[0]), std::optional<bool>(true));
    QCOMPARE(c.read(*rows[1]), std::optional<bool>(false));

    // The first load announced its own changes; counting starts anew so that only the toggle's
    // effect is measured.
    announced = 0;
    const quint64 before = _db->jobsRun();
    // Row 7 has index 6 in the list.
    awaitResult(_repo->toggle("quran-ayah", "2:7"));
    QTRY_COMPARE(c.read(*rows[6]), std::optional<bool>(true));
    awaitResult(_db->run([](DbSession&) {}));       // after every read the change caused
    QCOMPARE(_db->jobsRun() - before, quint64(3));  // the toggle, one read, the call above
    // The shared read covers all the rows, yet only the cell whose answer changed tells its
    // listeners; the other 199 stay quiet.
    QCOMPARE(announced, 1);
    QCOMPARE(c.read(*rows[0]), std::optional<bool>(true));
  }

  void overlappingAddsFromTwoConnectionsLeaveOneRow() {
    // The check and the insert form one immediate transaction, so interleaved adds of the same item
    // through two connections never both insert.
    auto other = std::make_shared<AppDatabase>(_dir.path());
    FavoritesRepo second(other);
    // All four calls of a round are started before any is awaited, so that the two connections
    // overlap. Repeating it 25 times gives different interleavings a chance.
    for (int round = 0; round < 25; ++round) {
      const QString ref = QString::number(round);
      auto a = _repo->add("quran", ref);
      auto b = second.add("quran", ref);
      auto c = _repo->toggle("quran-ayah", ref);
      auto d = second.toggle("quran-ayah", ref);
      awaitResult(a);
      awaitResult(b);
      awaitResult(c);
      awaitResult(d);
    }
    // Counts rows for each kind and ref. A pair of adds must leave one row, while two toggles make
    // and remove theirs, so no `quran-ayah` entry remains.
    std::map<std::pair<QString, QString>, int> counts;
    for (const auto& row : rowsOf(*_db)) ++counts[{row.kind, row.ref}];
    for (const auto& [key, n] : counts) QVERIFY2(n == 1, qPrintable(key.first + key.second));
    QCOMPARE(counts.size(), size_t(25));  // every toggle pair cancelled out; every add pair left one row
  }
};

// Only the event loop is needed for futures and watches, not a window.
QTEST_GUILESS_MAIN(TestFavoritesRepo)
#include "tst_favorites_repo.moc"
