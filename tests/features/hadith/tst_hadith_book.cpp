// Hadith books: reading "hadiths.json" all or nothing, finding it in a pack folder without
// following links, the search rule, and a book that follows its pack's updates and removal.
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/features/hadith/data/hadith_book.h"
#include "tests/support/await_future.h"
#include "tests/support/pack_fixtures.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using pack_fixtures::writeFile;

namespace {

// A search returns places, that is, indexes into the entries. They are turned into hadith numbers
// here to make the expected lists readable; the places must be in range, as nothing checks them.
QList<qint64> numbersOf(const HadithBook& book, const std::vector<int>& places) {
  QList<qint64> out;
  for (int i : places) out << book.entries[std::size_t(i)].number;
  return out;
}

}  // namespace

class TestHadithBook : public QObject {
  Q_OBJECT

 private slots:
  // Delivers what the finished test left in the event queue, so that it cannot arrive during the
  // next one.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  void reading() {
    // The three elements cover the lenient side of the reader: an id with a fraction is cut and
    // not rounded (8.9 gives 8), an unknown key such as "x" is skipped, and a null text counts as
    // an absent one.
    const HadithBook book = HadithBook::parse(
        "[{\"id\": 7}, {\"id\": 8.9, \"ar\": \"\\u0625\\u0646\\u0645\\u0627\", \"id_\": \"Sesungguhnya\", \"x\": [1]},"
        " {\"id\": 7, \"ar\": null, \"id_\": null}]");
    QCOMPARE(book.entries.size(), std::size_t(3));
    QCOMPARE(book.entries[0], (HadithEntry{7, {}, {}}));
    QCOMPARE(book.entries[1], (HadithEntry{8, QStringLiteral("إنما"), QStringLiteral("Sesungguhnya")}));
    QCOMPARE(book.entries[2].number, 7);  // numbers may repeat
    // An empty array is a valid book without hadiths, while a file of no bytes at all is refused
    // below.
    QCOMPARE(HadithBook::parse("[]").entries.size(), std::size_t(0));
  }

  // One bad element refuses the whole file, even when a good one stands before it, as in "element
  // not an object" and "no id".
  void refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not an array") << QByteArray(R"({"id": 1})");
    QTest::newRow("element not an object") << QByteArray(R"([{"id": 1}, 2])");
    QTest::newRow("no id") << QByteArray(R"([{"id": 1}, {"ar": "x"}])");
    QTest::newRow("null id") << QByteArray(R"([{"id": null}])");
    QTest::newRow("text id") << QByteArray(R"([{"id": "7"}])");
    // The number is 2 to the power 64, one more than even an unsigned 64-bit integer can hold.
    QTest::newRow("id beyond 64 bits") << QByteArray(R"([{"id": 18446744073709551616}])");
    // 1e300 is a proper JSON number and fits a double, but no 64-bit integer. The range has to be
    // checked before the fraction is cut off, as converting such a value is undefined in C++.
    QTest::newRow("huge float id") << QByteArray(R"([{"id": 1e300}])");
    QTest::newRow("ar not text") << QByteArray(R"([{"id": 1, "ar": 5}])");
    QTest::newRow("id_ not text") << QByteArray(R"([{"id": 1, "id_": ["x"]}])");
    // The byte 0xFF never occurs in UTF-8, so the text is refused instead of being shown with
    // replacement signs.
    QTest::newRow("not UTF-8") << QByteArray("[{\"id\": 1, \"ar\": \"\xff\"}]");
    QTest::newRow("too deep") << QByteArray(600, '[');
    QTest::newRow("empty") << QByteArray();
  }
  void refused() {
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(HadithFormatError, HadithBook::parse(bytes));
  }

  // A long file is read in parallel runs; the failure named is still the first in the file.
  void firstFaultInALongFile() {
    // The file has two faults, at 3001 and at 5000. Whichever run finishes first, the error must
    // name 3001. Ids equal places counted from one here, so both ways of counting give the same
    // number.
    QByteArray bytes = "[";
    for (int i = 1; i <= 6000; ++i) {
      if (i > 1) bytes += ',';
      if (i == 5000) {
        bytes += "{\"id\": 5000, \"ar\": 5}";
      } else if (i == 3001) {
        bytes += "{\"id\": 3001, \"id_\": 7}";
      } else {
        bytes += "{\"id\": " + QByteArray::number(i) + ", \"id_\": \"teks\"}";
      }
    }
    bytes += ']';
    try {
      HadithBook::parse(bytes);
      QFAIL("a bad element was accepted");
    } catch (const HadithFormatError& e) {
      QCOMPARE(QString::fromUtf8(e.what()), QStringLiteral("hadiths.json: hadith 3001: id_ is not text"));
    }
    // With both faults replaced by elements that have an id and no text, the same file is
    // accepted.
    bytes.replace("{\"id\": 3001, \"id_\": 7}", "{\"id\": 3001}");
    bytes.replace("{\"id\": 5000, \"ar\": 5}", "{\"id\": 5000}");
    const HadithBook book = HadithBook::parse(bytes);
    QCOMPARE(book.entries.size(), std::size_t(6000));
    // The last entry is number 6000, so the parallel runs are joined in file order.
    QCOMPARE(book.entries[5999].number, 6000);
    // The keys stand at the same indexes as the entries. This one ends in a space although the
    // hadith has no Arabic text.
    QCOMPARE(book.searchKeys[5999], std::string("teks "));
  }

  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QList<qint64>>("numbers");
    // A blank query returns the whole book in file order, with the repeated number 23 listed
    // twice.
    QTest::newRow("blank") << "   " << QList<qint64>{1, 23, 40, 23};
    // The query is trimmed first. Two entries match by their number, and number 40 matches because
    // its text contains "23".
    QTest::newRow("number or text with it") << " 23 " << QList<qint64>{23, 40, 23};
    QTest::newRow("folded text") << "SALAT" << QList<qint64>{1};
    // The query folds to an empty string and then acts like a blank one, so even "Puasa", which
    // has no Arabic text, is in the result.
    QTest::newRow("Arabic letters fold to nothing") << "صلاة" << QList<qint64>{1, 23, 40, 23};
    QTest::newRow("no match") << "zakat" << QList<qint64>{};
  }
  void search() {
    QFETCH(QString, query);
    QFETCH(QList<qint64>, numbers);
    const HadithBook book = HadithBook::parse(R"([{"id": 1, "id_": "Ṣalāt di awal waktu", "ar": "صلاة"},
        {"id": 23, "id_": "Puasa"}, {"id": 40, "id_": "Diriwayatkan 23 kali"}, {"id": 23, "ar": "الصوم"}])");
    QCOMPARE(numbersOf(book, book.search(query)), numbers);
  }

  void findingTheFile() {
    QTemporaryDir dir;
    const QString v = dir.filePath("v1");
    QDir().mkpath(v + "/deep/er");
    QCOMPARE(findHadithsFile(v), std::nullopt);
    // A folder that does not exist gives the same empty answer as a folder without the file, not
    // an error.
    QCOMPARE(findHadithsFile(dir.filePath("missing")), std::nullopt);
    // The file is found two folders down, and by the end of its name: "myhadiths.json" is accepted
    // too.
    writeFile(v + "/deep/er/myhadiths.json", "[]");
    QCOMPARE(findHadithsFile(v), std::optional<QString>(v + "/deep/er/myhadiths.json"));
    // Both files are present now, and the one at the top with the exact name wins over the deeper
    // one.
    writeFile(v + "/hadiths.json", "[]");
    QCOMPARE(findHadithsFile(v), std::optional<QString>(v + "/hadiths.json"));

    // A link inside the folder is never followed, to a file or to a folder.
    const QString w = dir.filePath("v2");
    QDir().mkpath(w);
    QDir().mkpath(dir.filePath("elsewhere"));
    writeFile(dir.filePath("elsewhere/hadiths.json"), "[]");
    // Both links lead to a readable "hadiths.json", so an empty answer can only mean that they
    // were not followed. Checking that the links were made keeps the test from passing without
    // them.
    QVERIFY(QFile::link(dir.filePath("elsewhere"), w + "/linked"));
    QVERIFY(QFile::link(dir.filePath("elsewhere/hadiths.json"), w + "/hadiths.json"));
    QCOMPARE(findHadithsFile(w), std::nullopt);
  }

  // The book follows its pack: loaded from the row's folder, read again after an update, gone
  // after a removal; an invalid file fails with its text.
  void bookFollowsItsPack() {
    test_app::App app;
    auto& c = app.container;
    const auto db = c.read(appDatabaseProvider);
    const QString root = app.folders.filePath("documents/packs/hadith.bukhari");
    // Writes the one row of this pack, replacing the earlier version, and returns the folder the
    // row names. It does not create that folder; the caller does.
    auto setRow = [&](qint64 version) {
      const QString folder = root + "/v" + QString::number(version);
      awaitResult(db->insertOrUpdate(
          db->installedPacks(),
          InstalledPacksCompanion::insert("hadith.bukhari", version, QDateTime::currentDateTime(), 0, folder, "hadith")
              .toPartialRow()));
      return folder;
    };
    // No row gives an empty result and no error. The provider keeps this answer, so the book must
    // be invalidated once the pack is there.
    QCOMPARE(awaitResult(c.read(hadithBookProvider("hadith.bukhari"))), std::nullopt);  // no row

    const QString v1 = setRow(1);
    QDir().mkpath(v1 + "/data");
    writeFile(v1 + "/data/hadiths.json", R"([{"id": 1, "id_": "lama"}])");
    c.invalidate(hadithBookProvider("hadith.bukhari"));  // as the book screen does after a download
    // The spy starts after the invalidation, so from here on its count is the number of times the
    // book was dropped.
    QSignalSpy spy(c.cell(hadithBookProvider("hadith.bukhari")), &CellBase::changed);
    auto book = awaitResult(c.read(hadithBookProvider("hadith.bukhari")));
    QVERIFY(book);
    QCOMPARE(book->entries.at(0).indonesian, QStringLiteral("lama"));
    // The installed set has to be known before the pause, or the check after it would say nothing
    // about the set's first answer.
    QTRY_VERIFY(c.read(installedPackIdsProvider).has_value());
    QTest::qWait(50);
    QCOMPARE(spy.size(), 0);  // the installed set's first answer keeps the book

    const QString v2 = setRow(2);
    QDir().mkpath(v2);
    writeFile(v2 + "/hadiths.json", R"([{"id": 1, "id_": "baru"}])");
    // A change of version from 1 to 2 in a known pack drops the book exactly once.
    QTRY_COMPARE(spy.size(), 1);
    book = awaitResult(c.read(hadithBookProvider("hadith.bukhari")));
    QCOMPARE(book->entries.at(0).indonesian, QStringLiteral("baru"));

    QCOMPARE(awaitError(c.read(packRepositoryProvider)->remove("hadith.bukhari")), QString());
    QTRY_COMPARE(spy.size(), 2);
    QCOMPARE(awaitResult(c.read(hadithBookProvider("hadith.bukhari"))), std::nullopt);

    const QString v3 = setRow(3);
    QDir().mkpath(v3);
    writeFile(v3 + "/hadiths.json", R"([{"id": "x"}])");
    // Waits until the set holds version 3, so the quiet time that follows tests the reaction to it
    // and not a late arrival.
    QTRY_COMPARE(c.read(installedPackIdsProvider), std::optional<InstalledPackVersions>({{"hadith.bukhari", 3}}));
    QTest::qWait(50);
    QCOMPARE(spy.size(), 2);  // a pack that appears keeps the book: its screen reloads after the download
    c.invalidate(hadithBookProvider("hadith.bukhari"));
    QCOMPARE(spy.size(), 3);
    // The reading fault comes out of the provider as a failed future carrying the reader's own
    // text.
    QVERIFY(awaitError(c.read(hadithBookProvider("hadith.bukhari"))).contains(u"is not a number"));
    db->close();
  }
};

// The test opens no window, so a core application is enough; its event loop still serves the
// futures and the retried checks.
QTEST_GUILESS_MAIN(TestHadithBook)
#include "tst_hadith_book.moc"
