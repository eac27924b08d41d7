// The Qur'an text corpus: loading, the basmalah on first ayahs, the verse of the day, and what a
// missing, short or oddly split asset does.
#include "app/core/util/assets.h"
#include "app/domain/quran/quran_tables.h"
#include "app/domain/quran/quran_text.h"
#include "tests/support/await_future.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Checks the text corpus in two ways: against the shipped assets through the static QuranText
// calls, and against small generated ones through a QuranTextStore local to the test. Expected
// values come from reading the asset lines directly and finding an ayah's line through the offset
// table, so the loader is not compared with itself. The generated files carry their asset and line
// number in the text, which shows where an answer was read. The asset directory is shared state: a
// fixture test sets it before the first call on its store and puts the build's directory back at
// its end.
QStringList rawLines(const QString& asset) {
  const auto bytes = readAsset(asset);
  return bytes ? QString::fromUtf8(*bytes).split(u'\n', Qt::SkipEmptyParts) : QStringList();
}

int lineOf(int surah, int ayah) { return quran_tables::kAyahOffsets[size_t(surah - 1)] + ayah - 1; }

// Writes five assets of `lines` lines each ("<asset> <line>"), the Arabic ones shaped so that the
// first ayah of every surah but 1 and 9 begins with the basmalah "B".
void writeFixture(const QString& root, int lines, const QByteArray& between = "\n", int shortAsset = -1,
                  int shortBy = 0) {
  // Opening a QFile for writing does not create missing directories, so the subdirectory has to
  // exist first.
  QDir().mkpath(root + QStringLiteral("/quran"));
  for (int a = 0; a < 5; ++a) {
    QByteArray text;
    // The default shortAsset of -1 matches no index, which leaves all five files at full length.
    const int n = a == shortAsset ? lines - shortBy : lines;
    for (int i = 0; i < n; ++i) {
      QByteArray line = QByteArray::number(a) + " " + QByteArray::number(i);
      if (a == 0) {
        bool first = false;
        // True when line i is where one of the surahs 2 to 114 except 9 starts; for example i = 7,
        // the start of surah 2, gives "B 0 7".
        for (int s = 2; s <= 114; ++s) first |= (s != 9 && i == quran_tables::kAyahOffsets[size_t(s - 1)]);
        if (i == 0) line = "B";
        if (first) line = "B " + line;
      }
      // The separator also follows the last line, so a fixture always ends in a line feed or, with
      // "\n\n", in a blank line.
      text += line + between;
    }
    // Drops the first seven characters of the asset path; what remains starts at "quran/", the
    // directory made above.
    QFile f(root + QLatin1Char('/') + QuranText::assetPaths()[size_t(a)].mid(7));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
}

}  // namespace

class TestQuranText : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void surahsOutsideTheTableAreEmpty_data() {
    QTest::addColumn<int>("surah");
    // 0 and 115 lie directly beside the valid range 1 to 114; the others would index far outside
    // the tables if they were not caught first.
    for (int s : {0, -1, 115, 700, 1000000000}) QTest::addRow("%d", s) << s;
  }
  void surahsOutsideTheTableAreEmpty() {
    QFETCH(int, surah);
    QVERIFY(awaitResult(QuranText::ayahsForSurah(surah)).isEmpty());
  }

  void everySurahHasItsAyahs() {
    const QStringList arabic = rawLines(QuranText::assetPaths()[0]);
    QCOMPARE(arabic.size(), 6236);
    // Two calls while the text is still loading get the same lists.
    auto first = QuranText::ayahsForSurah(2);
    auto again = QuranText::ayahsForSurah(2);
    QCOMPARE(awaitResult(first), awaitResult(again));
    for (int s = 1; s <= 114; ++s) {
      const auto ayahs = awaitResult(QuranText::ayahsForSurah(s));
      QCOMPARE(ayahs.size(), quran_tables::kAyahCounts[size_t(s - 1)]);
      for (int i = 0; i < ayahs.size(); ++i) {
        QCOMPARE(ayahs[i].surah, s);
        QCOMPARE(ayahs[i].ayah, i + 1);
      }
      // After loading, an answer is there at once.
      QVERIFY(QuranText::ayahsForSurah(s).isFinished());
    }
    const auto fatihah = awaitResult(QuranText::ayahsForSurah(1));
    QCOMPARE(fatihah.first().arabic, arabic.first());
    const auto nas = awaitResult(QuranText::ayahsForSurah(114));
    QCOMPARE(nas.last().arabic, arabic.last());
    QCOMPARE(nas.last().translationId, rawLines(QuranText::assetPaths()[4]).last());
  }

  void basmalahLeavesFirstAyahs_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<bool>("stripped");
    QTest::newRow("1 keeps it") << 1 << false;
    QTest::newRow("2") << 2 << true;
    QTest::newRow("9 has none") << 9 << false;
    QTest::newRow("95 shadda form") << 95 << true;
    QTest::newRow("114") << 114 << true;
  }
  void basmalahLeavesFirstAyahs() {
    QFETCH(int, surah);
    QFETCH(bool, stripped);
    QList<QStringList> raw;
    for (const QString& path : QuranText::assetPaths()) raw << rawLines(path);
    const QString b = raw[0].first();
    // The second spelling is the first with U+0651 inserted after its first letter, which makes it
    // one character longer.
    const QString b2 = b.left(1) + QChar(0x0651) + b.mid(1);
    const Ayah first = awaitResult(QuranText::ayahsForSurah(surah)).first();
    const QString line = raw[0][lineOf(surah, 1)];
    if (stripped) {
      // The prefix takes in the space after the basmalah, so the expected text starts at the
      // ayah's first word. If neither spelling fits, the check on the next line fails instead of
      // cutting at a wrong place.
      const QString prefix = (line.startsWith(b + u' ') ? b : b2) + u' ';
      QVERIFY(line.startsWith(prefix));
      QCOMPARE(first.arabic, line.mid(prefix.size()));
      QVERIFY(!first.arabic.startsWith(u' '));
    } else {
      QCOMPARE(first.arabic, line);
    }
    // The other four texts are as shipped.
    QCOMPARE(first.transliterationEn, raw[1][lineOf(surah, 1)]);
    QCOMPARE(first.transliterationId, raw[2][lineOf(surah, 1)]);
    QCOMPARE(first.translationEn, raw[3][lineOf(surah, 1)]);
    QCOMPARE(first.translationId, raw[4][lineOf(surah, 1)]);
  }

  void everyFirstAyahButOneAndNineLosesIt() {
    const QString b = rawLines(QuranText::assetPaths()[0]).first();
    const QString b2 = b.left(1) + QChar(0x0651) + b.mid(1);
    // Surah 9 is in the loop too: its first ayah has no basmalah to lose, so the same condition
    // holds.
    for (int s = 2; s <= 114; ++s) {
      const QString text = awaitResult(QuranText::ayahsForSurah(s)).first().arabic;
      QVERIFY2(!text.startsWith(b) && !text.startsWith(b2), qPrintable(QString::number(s)));
    }
  }

  void dailyVerse_data() {
    QTest::addColumn<QDateTime>("at");
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");
    // Without a zone argument QDateTime means local time; noon is the default, well away from
    // either end of the day.
    const auto local = [](int y, int m, int d, QTime t = QTime(12, 0)) { return QDateTime(QDate(y, m, d), t); };
    QTest::newRow("2026-03-07") << local(2026, 3, 7) << 80 << 22;
    QTest::newRow("2026-12-13") << local(2026, 12, 13) << 3 << 157;
    QTest::newRow("2025-01-01") << local(2025, 1, 1) << 15 << 8;
    QTest::newRow("2027-02-14") << local(2027, 2, 14) << 27 << 56;
    QTest::newRow("2026-01-01") << local(2026, 1, 1) << 75 << 23;
    // The first and last second of a day must give the same verse as its noon.
    QTest::newRow("first second") << local(2027, 2, 14, QTime(0, 0, 0)) << 27 << 56;
    QTest::newRow("last second") << local(2027, 2, 14, QTime(23, 59, 59)) << 27 << 56;
    // The date counts in the moment's own zone: 2027-02-14 10:00 UTC is the 15th at UTC+14.
    QTest::newRow("own zone") << QDateTime(QDate(2027, 2, 14), QTime(10, 0), Qt::UTC).toOffsetFromUtc(14 * 3600) << 27
                              << 57;
  }
  void dailyVerse() {
    QFETCH(QDateTime, at);
    const Ayah verse = awaitResult(QuranText::dailyVerse(at));
    QTEST(verse.surah, "surah");
    QTEST(verse.ayah, "ayah");
    // The list counts from 0, so 27:56 is compared with entry 55 of surah 27.
    QCOMPARE(verse, awaitResult(QuranText::ayahsForSurah(verse.surah))[verse.ayah - 1]);
  }

  void dailyVerseWithoutADateIsToday() {
    const Ayah today = awaitResult(QuranText::dailyVerse());
    QCOMPARE(today, awaitResult(QuranText::dailyVerse(QDateTime::currentDateTime())));
  }

  void transliterationFor_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("indonesian");
    QTest::newRow("id") << "id" << true;
    // The language code is matched with its case: "ID" falls back to the English form like any
    // other code.
    QTest::newRow("ID") << "ID" << false;
    QTest::newRow("en") << "en" << false;
    QTest::newRow("ar") << "ar" << false;
    QTest::newRow("empty") << "" << false;
  }
  void transliterationFor() {
    QFETCH(QString, language);
    QFETCH(bool, indonesian);
    // Positional fields: surah, ayah, Arabic, then the English and the Indonesian transliteration;
    // the two translations stay empty.
    const Ayah a{1, 1, QStringLiteral("ar"), QStringLiteral("en"), QStringLiteral("id"), {}, {}};
    QCOMPARE(a.transliterationFor(language), indonesian ? QStringLiteral("id") : QStringLiteral("en"));
  }

  // Only exactly empty lines are dropped: a trailing line feed or a blank line adds no ayah, a
  // line of blanks or one ending in a carriage return stays as it is.
  void linesSplitAtLineFeedsOnly() {
    QTemporaryDir dir;
    // Each line is followed by a blank one. Were blanks counted, surah 2 would start at a wrong
    // line and the list would be longer than 6236.
    writeFixture(dir.path(), 6236, "\n\n");
    // A line of blanks and a CR line in the middle of the translation replace two ayahs' texts.
    QFile f(dir.path() + QStringLiteral("/quran/sahih-en.txt"));
    QVERIFY(f.open(QIODevice::ReadWrite));
    QByteArray text = f.readAll();
    text.replace("3 7\n", "   \n").replace("3 8\n", "3 8\r\n");
    // Reading left the position at the end of the file; shrinking it to nothing moves the position
    // back to 0, so the new text replaces the old instead of following it.
    f.resize(0);
    f.write(text);
    // Closing flushes the buffered text to disk before the store reads it.
    f.close();
    setAssetsDir(dir.path());
    QuranTextStore store;
    const auto baqarah = awaitResult(store.ayahsForSurah(2));
    QCOMPARE(baqarah.size(), 286);
    QCOMPARE(baqarah[0].arabic, QStringLiteral("0 7"));  // "B " cut off
    QCOMPARE(baqarah[0].translationEn, QStringLiteral("   "));
    QCOMPARE(baqarah[1].translationEn, QStringLiteral("3 8\r"));
    QCOMPARE(awaitResult(store.ayahsForSurah(114)).last().translationId, QStringLiteral("4 6235"));
    QCOMPARE(store.corpus()->lists[0].size(), 6236);
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }

  void aMissingAssetFailsAndIsReadAgainNextTime() {
    QTemporaryDir dir;
    writeFixture(dir.path(), 6236);
    QVERIFY(QFile::remove(dir.path() + QStringLiteral("/quran/kemenag-id.txt")));
    setAssetsDir(dir.path());
    QuranTextStore store;
    // One absent file fails even surah 1, although the other four texts are complete.
    QVERIFY(!awaitError(store.ayahsForSurah(1)).isEmpty());
    QVERIFY(!awaitError(store.dailyVerse(QDateTime(QDate(2026, 3, 7), QTime(9, 0)))).isEmpty());
    QVERIFY(!store.corpus());
    // All five files are written again and the same store is asked, so success shows that it did
    // not keep the earlier failure.
    writeFixture(dir.path(), 6236);
    QCOMPARE(awaitResult(store.ayahsForSurah(1)).size(), 7);
    QVERIFY(store.corpus());
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }

  void aShortAssetFailsOnlyTheCallsPastItsEnd() {
    QTemporaryDir dir;
    writeFixture(dir.path(), 6236, "\n", /*shortAsset=*/3, /*shortBy=*/3);
    setAssetsDir(dir.path());
    QuranTextStore store;
    QCOMPARE(awaitResult(store.ayahsForSurah(2)).size(), 286);
    const QString error = awaitError(store.ayahsForSurah(114));
    QVERIFY2(error.contains(QStringLiteral("sahih-en.txt")), qPrintable(error));
    QCOMPARE(awaitResult(store.ayahsForSurah(113)).size(), 5);
    // 2026-03-07 is line 5779, inside every list.
    QCOMPARE(awaitResult(store.dailyVerse(QDateTime(QDate(2026, 3, 7), QTime(9, 0)))).surah, 80);
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }

  void noArabicLinesMeansNoDailyVerse() {
    QTemporaryDir dir;
    // Shortened by its full length, the Arabic file exists but is empty, which is a different case
    // from a missing one.
    writeFixture(dir.path(), 6236, "\n", /*shortAsset=*/0, /*shortBy=*/6236);
    setAssetsDir(dir.path());
    QuranTextStore store;
    QVERIFY(!awaitError(store.dailyVerse(QDateTime(QDate(2026, 3, 7), QTime(9, 0)))).isEmpty());
    QVERIFY(!awaitError(store.ayahsForSurah(1)).isEmpty());
    // A surah outside the table still gets an empty list rather than an error, whatever state the
    // assets are in.
    QVERIFY(awaitResult(store.ayahsForSurah(0)).isEmpty());
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  }
};

QTEST_GUILESS_MAIN(TestQuranText)
#include "tst_quran_text.moc"
