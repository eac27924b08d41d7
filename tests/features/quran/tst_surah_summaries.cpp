// Surah summaries: the shipped asset, parsing, the texts by language, the headings and the one
// kept load.
#include "app/core/util/assets.h"
#include "app/features/quran/data/surah_summaries.h"
#include "tests/support/await_future.h"

#include <QTemporaryDir>
#include <QtTest>

// Tests the static functions of SurahSummaries, from reading the JSON through picking a text to
// building a heading. A successful load is kept for the whole process, so the load test has to
// stay the first slot; Qt Test runs slots in declaration order. The later tests call the parser
// and the text functions directly and do not depend on what was kept. The assets directory is also
// process-wide, so the tests that set it put it back at their end. SurahMeta is registered as a
// metatype because the heading table has a column of that type.
Q_DECLARE_METATYPE(SurahMeta)

namespace {
// Starts from surah 18 and replaces only the count and the revelation, so the expected headings
// keep one name and number and differ only in the part under test.
SurahMeta surahWith(int ayahs, const QString& revelation = QStringLiteral("makki")) {
  SurahMeta s = SurahIndex::byNumber(18);
  s.ayahCount = ayahs;
  s.revelation = revelation;
  return s;
}
}  // namespace

class TestSurahSummaries : public QObject {
  Q_OBJECT
 private slots:
  // Runs first, while nothing is kept: a failed load is forgotten and the next call reads again.
  void aFailedLoadIsTriedAgain() {
    QTemporaryDir dir;
    setAssetsDir(dir.path());
    // The directory is still empty, so this load fails for want of the file.
    QVERIFY(!awaitError(SurahSummaries::load()).isEmpty());
    QDir().mkpath(dir.path() + QStringLiteral("/content"));
    QFile f(dir.path() + QStringLiteral("/content/surah_summaries.json"));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("[1]");
    f.close();
    const QString error = awaitError(SurahSummaries::load());
    // The list is valid JSON of the wrong shape. An error about its shape, not about a missing
    // file, proves that this call read the disk again.
    QVERIFY2(error.contains(QStringLiteral("not an object")), qPrintable(error));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(R"({"1": {"en": "Opening."}})");
    // Closing flushes the buffered text, so the load below finds the whole document at that path.
    f.close();
    // Two callers during one read: each continuation runs.
    int answered = 0;
    // The application object as context makes the continuation run in its thread, the one this
    // test runs in, so the plain counter needs no lock.
    auto first = SurahSummaries::load().then(QCoreApplication::instance(), [&](const SurahSummaries& s) {
      ++answered;
      return s;
    });
    auto other = SurahSummaries::load().then(QCoreApplication::instance(), [&](const SurahSummaries& s) {
      ++answered;
      return s;
    });
    QCOMPARE(awaitResult(first).body(1, QStringLiteral("en")), QStringLiteral("Opening."));
    QCOMPARE(awaitResult(other).size(), 1);
    // Both futures have been awaited by now, so neither continuation can still be pending when the
    // count is checked.
    QCOMPARE(answered, 2);
    // Kept: answered at once, without reading the changed file.
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("{}");
    f.close();
    const auto second = SurahSummaries::load();
    // Checked before any waiting, since awaiting the result first would hide a fresh read.
    QVERIFY(second.isFinished());
    // The file now holds no surahs, so a size of 1 can only come from the earlier load.
    QCOMPARE(awaitResult(second).size(), 1);
    setAssetsDir({});
  }

  void shippedAssetHasEverySurahInEveryLanguage() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    const auto bytes = readAsset(QStringLiteral("assets/content/surah_summaries.json"));
    QVERIFY(bytes);
    const SurahSummaries summaries = SurahSummaries::parse(*bytes);
    // Together with the loop over 1 to 114, the exact size rules out stray keys.
    QCOMPARE(summaries.size(), 114);
    for (int s = 1; s <= 114; ++s) {
      for (const char* lang : {"en", "id", "ar"}) {
        const auto text = summaries.body(s, QString::fromLatin1(lang));
        QVERIFY2(text && text->size() > 40, qPrintable(QStringLiteral("%1 %2").arg(s).arg(lang)));
      }
    }
    setAssetsDir({});
  }

  // One bad entry fails the whole document. Keys must be plain digits that fit an int (99999999999
  // exceeds 2147483647), and each value must be an object holding only strings; a null text is an
  // error, not a missing language.
  void malformedDocumentsFail_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("not JSON") << QByteArray("{\"1\": ");
    QTest::newRow("a list") << QByteArray("[]");
    QTest::newRow("a text") << QByteArray("\"x\"");
    QTest::newRow("word key") << QByteArray(R"({"one": {"en": "x"}})");
    QTest::newRow("signed key") << QByteArray(R"({"+1": {"en": "x"}})");
    QTest::newRow("fraction key") << QByteArray(R"({"1.5": {"en": "x"}})");
    QTest::newRow("blank in key") << QByteArray(R"({" 1": {"en": "x"}})");
    QTest::newRow("empty key") << QByteArray(R"({"": {"en": "x"}})");
    QTest::newRow("huge key") << QByteArray(R"({"99999999999": {"en": "x"}})");
    QTest::newRow("value a text") << QByteArray(R"({"1": "x"})");
    QTest::newRow("value a list") << QByteArray(R"({"1": ["x"]})");
    QTest::newRow("inner number") << QByteArray(R"({"1": {"en": 5}})");
    QTest::newRow("inner null") << QByteArray(R"({"1": {"en": null}})");
    QTest::newRow("inner object") << QByteArray(R"({"1": {"en": {"t": "x"}}})");
  }
  void malformedDocumentsFail() {
    QFETCH(QByteArray, json);
    QVERIFY_THROWS_EXCEPTION(std::runtime_error, SurahSummaries::parse(json));
  }

  void body_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");  // null: none
    QTest::newRow("en") << 1 << "en"
                        << "Opening text.";
    QTest::newRow("trimmed id") << 1 << "id"
                                << "Teks pembuka.";
    QTest::newRow("fr reads en") << 1 << "fr"
                                 << "Opening text.";
    QTest::newRow("ID reads en") << 1 << "ID"
                                 << "Opening text.";
    // Trims to nothing and counts as no text. Surah 1 has English, yet it is not used: the
    // fallback depends on the language code, not on whether a text is present.
    QTest::newRow("blanks") << 1 << "ar" << QString();
    QTest::newRow("language missing, no fallback") << 2 << "id" << QString();
    QTest::newRow("surah missing") << 3 << "en" << QString();
    QTest::newRow("surah 0") << 0 << "en" << QString();
    // Keys are compared as numbers, so "07" answers for 7.
    QTest::newRow("leading zero key") << 7 << "en"
                                      << "Seven.";
  }
  void body() {
    QFETCH(int, surah);
    QFETCH(QString, language);
    QFETCH(QString, text);
    const SurahSummaries s = SurahSummaries::parse(R"({
      "1": {"en": "Opening text.", "id": "  Teks pembuka.\n", "ar": "  \t "},
      "2": {"en": "Cow."},
      "07": {"en": "Seven."}
    })");
    const auto got = s.body(surah, language);
    // A null string marks the rows that expect no text at all, as distinct from an empty one.
    if (text.isNull()) {
      QVERIFY(!got);
    } else {
      QCOMPARE(got, text);
    }
  }

  void lead_data() {
    QTest::addColumn<SurahMeta>("surah");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("heading");
    QTest::newRow("en 18") << SurahIndex::byNumber(18) << "en"
                           << "Sūrah Al-Kahf (sūrah 18, Makki, 110 āyāt)";
    QTest::newRow("en 2") << SurahIndex::byNumber(2) << "en"
                          << "Sūrah Al-Baqarah (sūrah 2, Madani, 286 āyāt)";
    QTest::newRow("en 108 small count") << SurahIndex::byNumber(108) << "fr"
                                        << "Sūrah Al-Kawthar (sūrah 108, Makki, 3 āyāt)";
    QTest::newRow("id 1") << SurahIndex::byNumber(1) << "id"
                          << "Surah Al-Fātiḥah (surah ke-1, Makkiyyah, 7 ayat)";
    QTest::newRow("id 3") << SurahIndex::byNumber(3) << "id"
                          << "Surah Āl ʿImrān (surah ke-3, Madaniyyah, 200 ayat)";
    QTest::newRow("ar 3") << SurahIndex::byNumber(3) << "ar"
                          << "سورة آل عمران (السورة ٣، مدنية، ٢٠٠ آية)";
    QTest::newRow("ar 1") << SurahIndex::byNumber(1) << "ar"
                          << "سورة الفاتحة (السورة ١، مكية، ٧ آيات)";
    QTest::newRow("ar 8 ayahs") << surahWith(8) << "ar"
                                << "سورة الكهف (السورة ١٨، مكية، ٨ آيات)";
    // The Arabic noun follows the last two digits of the count: 3 to 10 take the plural آيات, the
    // rest آية. Here 110 leaves 10, the upper edge, while 111 leaves 11 and 200 leaves 0, both
    // singular.
    QTest::newRow("ar 10 ayahs") << surahWith(110) << "ar"
                                 << "سورة الكهف (السورة ١٨، مكية، ١١٠ آيات)";
    QTest::newRow("ar 11 ayahs") << surahWith(11) << "ar"
                                 << "سورة الكهف (السورة ١٨، مكية، ١١ آية)";
    QTest::newRow("ar 109 ayahs") << surahWith(109) << "ar"
                                  << "سورة الكهف (السورة ١٨، مكية، ١٠٩ آيات)";
    QTest::newRow("ar 111 ayahs") << surahWith(111) << "ar"
                                  << "سورة الكهف (السورة ١٨، مكية، ١١١ آية)";
    QTest::newRow("ar 286 ayahs") << surahWith(286) << "ar"
                                  << "سورة الكهف (السورة ١٨، مكية، ٢٨٦ آية)";
    QTest::newRow("ar 2 ayahs") << surahWith(2) << "ar"
                                << "سورة الكهف (السورة ١٨، مكية، ٢ آية)";
    // The match is case-sensitive, so "Makki" falls through to Madani.
    QTest::newRow("not exactly makki") << surahWith(3, QStringLiteral("Makki")) << "en"
                                       << "Sūrah Al-Kahf (sūrah 18, Madani, 3 āyāt)";
  }
  void lead() {
    QFETCH(SurahMeta, surah);
    QFETCH(QString, language);
    // QTEST fetches the expected column itself, and the result's type must match that column's
    // type.
    QTEST(SurahSummaries::lead(surah, language), "heading");
  }

  // Three exact lowercase codes map to themselves; other input, even empty or uppercase, reads as
  // English.
  void languageFor_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("used");
    QTest::newRow("id") << "id"
                        << "id";
    QTest::newRow("ar") << "ar"
                        << "ar";
    QTest::newRow("en") << "en"
                        << "en";
    QTest::newRow("fr") << "fr"
                        << "en";
    QTest::newRow("AR") << "AR"
                        << "en";
    QTest::newRow("empty") << ""
                           << "en";
  }
  void languageFor() {
    QFETCH(QString, language);
    QTEST(SurahSummaries::languageFor(language), "used");
  }
};

// Creates a QCoreApplication without a GUI, which supplies the context object and event loop for
// the load test's continuations.
QTEST_GUILESS_MAIN(TestSurahSummaries)
#include "tst_surah_summaries.moc"
