/*
 * Tests the verse reference parser, the playlist JSON format and the notifier that holds, changes
 * and saves the list of playlists. Each test works on a fresh preferences file in one temporary
 * folder, with a clock that stands still so ids can be predicted. A change shows in the notifier's
 * list at once and reaches the preferences later from the event loop, so tests await the returned
 * future before they look at stored text. Building a second notifier over the same preferences is
 * how they check what a restart would read.
 */
#include "app/core/storage/app_paths.h"
#include "app/domain/quran/playlists_store.h"
#include "tests/support/await_future.h"

#include <QRegularExpression>
#include <QSet>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using Json = nlohmann::ordered_json;

namespace QTest {
// Lets a failed QCOMPARE print verses as "2:255" rather than without their values.
template <>
char* toString(const VerseRef& r) {
  // QTest frees the returned text with delete[], and the UTF-8 temporary dies with this statement,
  // so a heap copy is needed.
  return qstrdup(r.text().toUtf8().constData());
}
}  // namespace QTest

namespace {
using Refs = std::vector<VerseRef>;

// Joins the verses in list order, so one string comparison checks both content and order: {2:1,
// 1:1} gives "2:1 1:1".
QString refsText(const Refs& refs) {
  QStringList out;
  for (const auto& r : refs) out << r.text();
  return out.join(QLatin1Char(' '));
}

// A clock that gives the same microsecond until moved.
struct FixedMicros {
  // Shared, so copies of the clock read one value: moving it through the fixture's copy also moves
  // the time a notifier sees.
  std::shared_ptr<qint64> now = std::make_shared<qint64>(1767225600000000);  // 2026-01-01T00:00:00Z
  qint64 operator()() const { return *now; }
};
}  // namespace

class TestPlaylistsStore : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Shared by the notifiers of one test, so a later one reads what an earlier one saved.
  std::shared_ptr<PrefsStore> _prefs;
  FixedMicros _micros;

  // Each call builds a new notifier that loads from the preferences, so stored text has to be put
  // there first.
  std::unique_ptr<PlaylistsNotifier> notifier() { return std::make_unique<PlaylistsNotifier>(_prefs, _micros); }
  void store(const QString& text) { QVERIFY(_prefs->setString(PlaylistsNotifier::prefKey, text)); }
  std::optional<QString> stored() const { return _prefs->getString(PlaylistsNotifier::prefKey); }

 private slots:
  // QtTest runs this before each test function and each data row. The old file goes before the new
  // store opens that path, so nothing saved earlier is read. The new clock has its own value, back
  // at the starting time.
  void init() {
    QFile::remove(_dir.filePath("p.json"));
    _prefs = std::make_shared<PrefsStore>(_dir.filePath("p.json"));
    _micros = FixedMicros();
  }

  void verseRefParse_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // empty: none
    QTest::newRow("last verse") << "114:6"
                                << "114:6";
    // Spaces around the whole text are dropped, while the space inside "1: 7" below makes it
    // invalid. The text form is rebuilt from the numbers, hence "1:7".
    QTest::newRow("spaces and a leading zero") << " 1:07 "
                                               << "1:7";
    QTest::newRow("leading zeros") << "002:001"
                                   << "2:1";
    QTest::newRow("longest surah's end") << "2:286"
                                         << "2:286";
    // Surah 114 has 6 verses, so the limit depends on the surah and is not one fixed maximum.
    QTest::newRow("past the surah's end") << "114:7"
                                          << "";
    QTest::newRow("ayah past 286") << "2:287"
                                   << "";
    QTest::newRow("space after the colon") << "1: 7"
                                           << "";
    QTest::newRow("three parts") << "1:7:1"
                                 << "";
    QTest::newRow("sign") << "-1:5"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("surah 0") << "0:5"
                             << "";
    QTest::newRow("ayah 0") << "1:0"
                            << "";
    QTest::newRow("surah 115") << "115:1"
                               << "";
    QTest::newRow("four digits") << "1000:1"
                                 << "";
    // The number itself would be 1 and valid; it is the fourth digit that gets it refused, where
    // "002" with three passes.
    QTest::newRow("four digits, leading zero") << "0001:1"
                                               << "";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١:١") << "";
    QTest::newRow("no colon") << "17"
                              << "";
  }
  void verseRefParse() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const auto ref = VerseRef::parse(text);
    // A refused text becomes a null QString, which compares equal to the empty expected value.
    QCOMPARE(ref ? ref->text() : QString(), expected);
  }

  void verseRefOrderEqualityAndHash() {
    // a and b are equal, d differs from them only in the ayah, and c has a higher surah with a
    // lower ayah.
    const VerseRef a(2, 255), b(2, 255), c(3, 1), d(2, 256);
    QCOMPARE(VerseRef::compare(a, b), 0);
    // The surah decides before the ayah: 2:255 comes before 3:1 although 255 is greater than 1.
    QCOMPARE(VerseRef::compare(a, c), -1);
    QCOMPARE(VerseRef::compare(c, d), 1);
    QCOMPARE(VerseRef::compare(a, d), -1);
    QCOMPARE(a.text(), QStringLiteral("2:255"));
    QCOMPARE(qHash(a), qHash(b));
    // Four go in and three remain, because a and b count as one; this needs equality and qHash to
    // agree.
    QCOMPARE(QSet<VerseRef>({a, b, c, d}).size(), 3);
    // Standard containers use std::hash and Qt ones qHash, so equal verses must match in both.
    QCOMPARE(std::hash<VerseRef>()(a), std::hash<VerseRef>()(b));
  }

  void playlistFromJsonIsTolerant_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("items");
    QTest::addColumn<int>("repeatEach");
    // The %1 is replaced by raw JSON, so a row can supply a number, a quoted text or null.
    const char* base = R"({"id":"a","name":"N","items":["1:1"],"repeatEach":%1})";
    QTest::newRow("integer kept") << QString::fromLatin1(base).arg("3") << true << "1:1" << 3;
    // Reading does not apply the limit of 99 that setRepeatEach enforces, so a larger stored count
    // survives loading.
    QTest::newRow("above the store's cap kept") << QString::fromLatin1(base).arg("250") << true << "1:1" << 250;
    // Only a JSON integer counts. The parser holds 2.0 as a floating-point value, so the count
    // falls back to 1 and is not converted to 2.
    QTest::newRow("real 2.0") << QString::fromLatin1(base).arg("2.0") << true << "1:1" << 1;
    QTest::newRow("text") << QString::fromLatin1(base).arg("\"3\"") << true << "1:1" << 1;
    QTest::newRow("1e30") << QString::fromLatin1(base).arg("1e30") << true << "1:1" << 1;
    QTest::newRow("zero") << QString::fromLatin1(base).arg("0") << true << "1:1" << 1;
    QTest::newRow("negative") << QString::fromLatin1(base).arg("-4") << true << "1:1" << 1;
    // Too large for a 32-bit int: it falls back to 1 instead of being cut down to some unrelated
    // number.
    QTest::newRow("beyond an int") << QString::fromLatin1(base).arg("99999999999") << true << "1:1" << 1;
    QTest::newRow("null") << QString::fromLatin1(base).arg("null") << true << "1:1" << 1;
    QTest::newRow("missing repeat and items") << R"({"id":"a","name":"N"})" << true << "" << 1;
    QTest::newRow("items not an array") << R"({"id":"a","name":"N","items":"1:1"})" << true << "" << 1;
    // Of twelve elements three survive, in their stored order and in normal form; a bad element
    // costs only itself, not the playlist.
    QTest::newRow("bad items skipped")
        << R"({"id":"a","name":"N","items":["2:286"," 2:255 ","002:001","2:287",5,null,["1:1"],{},"115:1","0:5","1:0","1000:1"]})"
        << true << "2:286 2:255 2:1" << 1;
    // Without a text id and a text name there is no playlist at all. The items and count in these
    // rows are fillers that are not compared.
    QTest::newRow("id missing") << R"({"name":"N"})" << false << "" << 0;
    QTest::newRow("id a number") << R"({"id":1,"name":"N"})" << false << "" << 0;
    QTest::newRow("name null") << R"({"id":"a","name":null})" << false << "" << 0;
    QTest::newRow("array") << R"(["a","N"])" << false << "" << 0;
    QTest::newRow("text") << R"("a")" << false << "" << 0;
  }
  void playlistFromJsonIsTolerant() {
    QFETCH(QString, json);
    QFETCH(bool, valid);
    QFETCH(QString, items);
    QFETCH(int, repeatEach);
    const auto p = Playlist::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(p.has_value(), valid);
    if (!p) return;
    QCOMPARE(refsText(p->items), items);
    QCOMPARE(p->repeatEach, repeatEach);
  }

  void toJsonKeepsKeyOrderAndIntegers() {
    const Playlist p{QStringLiteral("k1"), QStringLiteral("Fajr ☾"), {{2, 255}, {1, 1}}, 3};
    // The ordered JSON type writes keys in the order they were added; the library's default type
    // would sort them and put "items" before "name".
    QCOMPARE(QString::fromStdString(p.toJson().dump()),
             QString::fromUtf8(R"({"id":"k1","name":"Fajr ☾","items":["2:255","1:1"],"repeatEach":3})"));
    QCOMPARE(Playlist::fromJson(p.toJson()), std::optional<Playlist>(p));
    // Fields not named in the argument keep their value, so id and items must come through
    // unchanged.
    const Playlist renamed = p.copyWith({.name = QStringLiteral("B"), .repeatEach = 7});
    QCOMPARE(renamed.id, p.id);
    QCOMPARE(renamed.items, p.items);
    QCOMPARE(renamed.repeatEach, 7);
  }

  void loadReadsWhatItCan_data() {
    QTest::addColumn<QString>("text");  // "-" for no stored value
    QTest::addColumn<QStringList>("names");
    QTest::newRow("absent") << "-" << QStringList();
    QTest::newRow("empty array") << "[]" << QStringList();
    QTest::newRow("object") << "{}" << QStringList();
    QTest::newRow("number") << "7" << QStringList();
    QTest::newRow("elements not playlists skipped")
        << R"([1,"x",{"id":"a","name":"A"},null,{"name":"no id"},{"id":"b","name":"B","items":[]}])"
        << QStringList{"A", "B"};
  }
  void loadReadsWhatItCan() {
    QFETCH(QString, text);
    QFETCH(QStringList, names);
    // For "-" the key is never written, which tests a missing value apart from a stored but empty
    // list.
    if (text != QLatin1String("-")) store(text);
    QStringList got;
    const auto n = notifier();  // kept alive while its list is read
    for (const auto& p : n->all()) got << p.name;
    QCOMPARE(got, names);
  }

  void unreadableTextStartsEmptyAndStaysUntilTheNextChange() {
    store(QStringLiteral("[{\"id\":"));
    // The warning comes while the notifier is being built, so it has to be announced before that.
    // The test also fails if it does not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[playlists\\] unreadable saved value, starting empty: .+"));
    auto n = notifier();
    QVERIFY(n->all().empty());
    // Loading alone must not write: the damaged text is still there until a change replaces it.
    QCOMPARE(stored(), std::optional<QString>("[{\"id\":"));
    // From here any warning fails the test, so the second notifier below must find readable text.
    QTest::failOnWarning(QRegularExpression(".*"));
    awaitResult(n->create(QStringLiteral("New")));
    QCOMPARE(notifier()->all().size(), size_t(1));
  }

  void createOrdersItemsAndTrimsTheName() {
    auto n = notifier();
    QSignalSpy published(n.get(), &PlaylistsNotifier::changed);
    // The first verse leads and is dropped from the others, which are then put in verse order:
    // 36:1, then 1:1 and 36:2.
    auto future = n->create(QStringLiteral("  Evening\t"), VerseRef(36, 1), {{36, 2}, {1, 1}, {36, 1}});
    // Published at once; written from the event loop.
    QCOMPARE(published.count(), 1);
    QCOMPARE(n->all().size(), size_t(1));
    // No event loop has run since create, so nothing can be stored yet.
    QVERIFY(!stored());
    const QString id = awaitResult(future);
    const Playlist p = *n->byId(id);
    QCOMPARE(p.name, QStringLiteral("Evening"));
    QCOMPARE(refsText(p.items), QStringLiteral("36:1 1:1 36:2"));
    QCOMPARE(p.repeatEach, 1);
    // The id is the clock's microsecond count in base 36.
    QCOMPARE(id, QString::number(_micros(), 36));
    QVERIFY(stored());

    // Without first, the items come in verse order without repeats.
    const QString id2 = awaitResult(n->create(QStringLiteral("Morning"), std::nullopt, {{2, 255}, {1, 1}, {2, 255}}));
    QCOMPARE(refsText(n->byId(id2)->items), QStringLiteral("1:1 2:255"));
  }

  // The creates are not awaited: each id is compared with a list that already holds the playlists
  // before it. While the clock stands still, an "x" is added until the id is free.
  void idsWithinOneMicrosecondGetAnX() {
    auto n = notifier();
    n->create(QStringLiteral("a"));
    n->create(QStringLiteral("b"));
    n->create(QStringLiteral("c"));
    const QString base = QString::number(_micros(), 36);
    QCOMPARE(n->all()[0].id, base);
    QCOMPARE(n->all()[1].id, base + "x");
    QCOMPARE(n->all()[2].id, base + "xx");
    *_micros.now += 1;
    n->create(QStringLiteral("d"));
    QCOMPARE(n->all()[3].id, QString::number(_micros(), 36));
    QVERIFY(QRegularExpression("^[0-9a-z]+$").match(n->all()[3].id).hasMatch());
  }

  void toggleAddAllAndRemoveRefs() {
    auto n = notifier();
    const QString id = awaitResult(n->create(QStringLiteral("P"), VerseRef(2, 1)));
    QCOMPARE(awaitResult(n->toggle(id, VerseRef(1, 1))), true);
    // Toggling a verse in appends it, so 1:1 stands after 2:1; verse order is applied only on
    // creation.
    QCOMPARE(refsText(n->byId(id)->items), QStringLiteral("2:1 1:1"));
    QCOMPARE(awaitResult(n->toggle(id, VerseRef(1, 1))), false);
    QCOMPARE(refsText(n->byId(id)->items), QStringLiteral("2:1"));
    // An unknown id answers false, the same as a removal, and is no error.
    QCOMPARE(awaitResult(n->toggle(QStringLiteral("nope"), VerseRef(1, 1))), false);

    // Only verses really added are returned, once each: 2:1 is already held and 2:3 is given
    // twice, leaving one 2:3.
    const Refs added = awaitResult(n->addAll(id, {{2, 3}, {2, 1}, {2, 3}}));
    QCOMPARE(refsText(added), QStringLiteral("2:3"));
    QCOMPARE(refsText(n->byId(id)->items), QStringLiteral("2:1 2:3"));
    // Created after the earlier changes, so the count covers only the two calls below.
    QSignalSpy published(n.get(), &PlaylistsNotifier::changed);
    QVERIFY(awaitResult(n->addAll(id, {{2, 1}, {2, 3}})).empty());
    QVERIFY(awaitResult(n->addAll(QStringLiteral("nope"), {{2, 1}})).empty());
    QCOMPARE(published.count(), 0);  // nothing new: nothing saved

    // Passing back what addAll returned undoes exactly that addition; 2:1, held before it, stays.
    awaitResult(n->removeRefs(id, added));
    QCOMPARE(refsText(n->byId(id)->items), QStringLiteral("2:1"));
  }

  void reorderAndRemoveAt_data() {
    QTest::addColumn<QString>("op");
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<QString>("expected");
    // Items are 1:1 1:2 1:3 1:4 (a b c d).
    QTest::newRow("last to front") << "reorder" << 3 << 0 << "1:4 1:1 1:2 1:3";
    // The target is a gap counted before the item is taken out. Item 1 lies between gaps 1 and 2,
    // so moving it to either changes nothing.
    QTest::newRow("to the next gap: unchanged") << "reorder" << 1 << 2 << "1:1 1:2 1:3 1:4";
    // Gap 3 lies before 1:4. Once 1:1 is taken out that place has index 2, which gives 1:2 1:3 1:1
    // 1:4.
    QTest::newRow("first down") << "reorder" << 0 << 3 << "1:2 1:3 1:1 1:4";
    QTest::newRow("first to the end") << "reorder" << 0 << 4 << "1:2 1:3 1:4 1:1";
    QTest::newRow("past the end clamped") << "reorder" << 0 << 40 << "1:2 1:3 1:4 1:1";
    QTest::newRow("before the start clamped") << "reorder" << 2 << -3 << "1:3 1:1 1:2 1:4";
    // Only the target is clamped; an old index outside the list names no item, so nothing moves.
    QTest::newRow("old index outside") << "reorder" << 5 << 0 << "1:1 1:2 1:3 1:4";
    QTest::newRow("old index negative") << "reorder" << -1 << 0 << "1:1 1:2 1:3 1:4";
    // The second number is unused for removeAt.
    QTest::newRow("remove second") << "removeAt" << 1 << 0 << "1:1 1:3 1:4";
    QTest::newRow("remove outside") << "removeAt" << 4 << 0 << "1:1 1:2 1:3 1:4";
    QTest::newRow("remove negative") << "removeAt" << -1 << 0 << "1:1 1:2 1:3 1:4";
  }
  void reorderAndRemoveAt() {
    QFETCH(QString, op);
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(QString, expected);
    auto n = notifier();
    // Without a first verse, create sorts the items; they are given in verse order, so the indexes
    // match the rows.
    const QString id = awaitResult(n->create(QStringLiteral("P"), std::nullopt, {{1, 1}, {1, 2}, {1, 3}, {1, 4}}));
    if (op == QLatin1String("reorder")) {
      awaitResult(n->reorder(id, a, b));
    } else {
      awaitResult(n->removeAt(id, a));
    }
    QCOMPARE(refsText(n->byId(id)->items), expected);
  }

  void repeatRenameAndDelete() {
    store(QStringLiteral(R"([{"id":"a","name":"A","items":["1:1"],"repeatEach":250},{"id":"b","name":"B"}])"));
    auto n = notifier();
    QCOMPARE(n->byId("a")->repeatEach, 250);
    awaitResult(n->setRepeatEach("a", 100));
    // A change is kept within 1 to 99, so 100 becomes 99 and 0 below becomes 1, though the stored
    // 250 loaded unchanged.
    QCOMPARE(n->byId("a")->repeatEach, 99);
    awaitResult(n->setRepeatEach("a", 0));
    QCOMPARE(n->byId("a")->repeatEach, 1);
    awaitResult(n->rename("a", QStringLiteral("  Night ")));
    QCOMPARE(n->byId("a")->name, QStringLiteral("Night"));
    awaitResult(n->rename("a", QStringLiteral("   ")));
    // A name of spaces only is trimmed to an empty one and still accepted.
    QCOMPARE(n->byId("a")->name, QString());
    awaitResult(n->delete_("a"));
    QVERIFY(!n->byId("a"));
    QCOMPARE(n->all().size(), size_t(1));
    // Deleting an unknown id completes normally and leaves the list as it was.
    awaitResult(n->delete_("nope"));
    QCOMPARE(n->all().size(), size_t(1));
  }

  void aWrittenListReadsBackEqual() {
    auto n = notifier();
    const QString a = awaitResult(n->create(QStringLiteral("Ā ☾"), VerseRef(114, 6), {{2, 255}, {1, 7}}));
    awaitResult(n->create(QStringLiteral("Empty")));
    awaitResult(n->setRepeatEach(a, 42));
    const auto written = n->all();
    // A new store on the same path has to read the file, so this checks what reached the disk and
    // not what the first store holds in memory.
    PrefsStore reopened(_dir.filePath("p.json"));
    const auto text = reopened.getString(PlaylistsNotifier::prefKey);
    QVERIFY(text);
    QVERIFY(text->contains(QLatin1String("\"repeatEach\":42")));
    QCOMPARE(PlaylistsNotifier(std::make_shared<PrefsStore>(_dir.filePath("p.json"))).all(), written);
  }

  void changesInARowBuildOnEachOtherAndWriteOnce() {
    auto n = notifier();
    const QString id = awaitResult(n->create(QStringLiteral("P")));
    QSignalSpy published(n.get(), &PlaylistsNotifier::changed);
    // None of the three is awaited before the next, so each must start from the list the previous
    // one published, not from the stored one; otherwise 1:1 would be lost when 1:2 is added.
    auto f1 = n->toggle(id, VerseRef(1, 1));
    auto f2 = n->toggle(id, VerseRef(1, 2));
    auto f3 = n->rename(id, QStringLiteral("Q"));
    QCOMPARE(published.count(), 3);
    QCOMPARE(refsText(n->byId(id)->items), QStringLiteral("1:1 1:2"));
    QVERIFY(awaitResult(f1));
    QVERIFY(awaitResult(f2));
    awaitResult(f3);
    // A fresh notifier reads the preferences, which must hold the result of all three changes.
    QCOMPARE(PlaylistsNotifier(_prefs).all(), n->all());
  }

  void aFailedWriteFailsTheChangeButKeepsItPublished() {
    // The preferences file's folder is a plain file: every write fails.
    QFile blocker(_dir.filePath("blocker"));
    // Opening for writing creates the file, so the path "blocker/p.json" can never be opened.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    auto prefs = std::make_shared<PrefsStore>(_dir.filePath("blocker/p.json"));
    PlaylistsNotifier n(prefs, _micros);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: .*"));
    const QString error = awaitError(n.create(QStringLiteral("P")));
    QVERIFY(!error.isEmpty());
    // The error reaches the caller through the future, but the new playlist is not rolled back.
    QCOMPARE(n.all().size(), size_t(1));
  }

  void theCellPublishesAndReadsAgainWhenInvalidated() {
    store(QStringLiteral(R"([{"id":"a","name":"A","items":["1:1"]}])"));
    StateContainer c;
    // Set before the first read, so the playlists cell is built on this test's preferences. The
    // lambda holds its own shared pointer to them.
    c.overrideProvider(sharedPrefsProvider, [p = _prefs](Ref<std::shared_ptr<PrefsStore>>&) { return p; });
    // A change issued as soon as the cell exists builds on the stored list.
    const auto state = c.read(playlistsProvider);
    QCOMPARE(state.list().size(), size_t(1));
    // The cell must pass on the notifier's change at once, before the write is awaited.
    QSignalSpy cellChanged(c.cell(playlistsProvider), &CellBase::changed);
    auto created = state.notifier->create(QStringLiteral("B"));
    QCOMPARE(cellChanged.count(), 1);
    QCOMPARE(c.read(playlistsProvider).list().size(), size_t(2));
    // Awaited so that the write of A and B is done before the stored text is replaced below.
    awaitResult(created);
    QCOMPARE(PlaylistsNotifier(_prefs).all().size(), size_t(2));

    // Replaced behind the notifier's back (a backup import), then invalidated: read again.
    store(QStringLiteral(R"([{"id":"z","name":"Z"}])"));
    c.invalidate(playlistsProvider);
    QCOMPARE(c.read(playlistsProvider).list().size(), size_t(1));
    // The id shows that the list was replaced by the stored one, not merged with A and B.
    QCOMPARE(c.read(playlistsProvider).list()[0].id, QStringLiteral("z"));
  }
};

// Runs on a QCoreApplication: the futures need an event loop, but nothing here needs a display.
QTEST_GUILESS_MAIN(TestPlaylistsStore)
#include "tst_playlists_store.moc"
