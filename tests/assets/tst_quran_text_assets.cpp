// The shipped Qur'an text files: line format, ayah alignment, the basmalah on first ayahs and the
// clean-ups of the Indonesian sources.
#include "app/core/util/assets.h"

#include <QRegularExpression>
#include <QStringDecoder>
#include <QtTest>

#include <array>

namespace {

// Ayahs per surah, standard Kufan numbering.
constexpr std::array<int, 114> kAyahCounts = {
    7,  286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52,  99, 128, 111, 110, 98, 135, 112, 78, 118,
    64, 77,  227, 93,  88,  69,  60,  34, 30,  73,  54,  45,  83, 182, 88, 75,  85,  54,  53, 89,  59,  37, 35,
    38, 29,  18,  45,  60,  49,  62,  55, 78,  96,  29,  22,  24, 13,  14, 11,  11,  18,  12, 12,  30,  52, 52,
    44, 28,  28,  20,  56,  40,  31,  50, 40,  46,  42,  29,  19, 36,  25, 22,  17,  19,  26, 30,  20,  15, 21,
    11, 8,   8,   19,  5,   8,   8,   11, 11,  8,   3,   9,   5,  4,   7,  3,   6,   3,   5,  4,   5,   6};
// The line count expected of each text file; initTestCase checks that kAyahCounts adds up to it.
constexpr int kAyahTotal = 6236;

// The order matters: the tests pick files by index, such as 0 for the Arabic text and 4 for the
// Indonesian translation, and the rows of ayahsSitOnTheirLines store these indexes.
const QStringList kFiles = {QStringLiteral("quran/uthmani.txt"), QStringLiteral("quran/transliteration.txt"),
                            QStringLiteral("quran/transliteration-id.txt"), QStringLiteral("quran/sahih-en.txt"),
                            QStringLiteral("quran/kemenag-id.txt")};

// Gives the zero-based line of an ayah by adding up the surahs before it. For 2:255 that is 7 +
// 255 - 1 = 261, and for 1:1 it is 0. Both arguments count from 1 and are not checked, so surah
// must lie within 1 to 114.
int lineOf(int surah, int ayah) {
  int line = 0;
  for (int s = 1; s < surah; ++s) line += kAyahCounts[s - 1];
  return line + ayah - 1;
}

// Returns an empty list both when the file cannot be read and when it is not valid UTF-8.
// Comparing the size with kAyahTotal before indexing catches either case.
QStringList readLines(const QString& name) {
  const auto bytes = readAsset(name);
  if (!bytes) return {};
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString text = utf8.decode(*bytes);
  if (utf8.hasError()) return {};
  // Skipping empty parts removes the piece after the final newline, but it would also swallow an
  // empty line in the middle; eachFileHasOneLinePerAyah looks for those in the bytes.
  return text.split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace

// Checks that the five text files share one layout, in which a line's position alone says which
// ayah it holds. The format test establishes the line count and clean line edges; the tests after
// it find ayahs with lineOf and compare their wording. initTestCase runs first, since it sets the
// asset folder and verifies the table that lineOf adds up.
class TestQuranTextAssets : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    // One wrong count would shift lineOf for every later surah, so the table is checked before
    // anything relies on it.
    int sum = 0;
    for (int n : kAyahCounts) sum += n;
    QCOMPARE(sum, kAyahTotal);
  }

  void eachFileHasOneLinePerAyah_data() {
    QTest::addColumn<QString>("name");
    for (const QString& f : kFiles) QTest::newRow(qPrintable(f)) << f;
  }
  void eachFileHasOneLinePerAyah() {
    QFETCH(QString, name);
    QString error;
    const auto bytes = readAsset(name, &error);
    QVERIFY2(bytes.has_value(), qPrintable(error));
    // This and the next checks work on the bytes, because splitting with SkipEmptyParts further
    // down would hide empty lines.
    QVERIFY2(!bytes->contains('\r'), "carriage return found");
    QVERIFY(bytes->endsWith('\n'));
    QVERIFY2(!bytes->contains("\n\n"), "empty line found");
    QVERIFY(!bytes->startsWith('\n'));
    // The decoder drops a leading mark by default, so it could not be seen in the decoded text.
    QVERIFY(!bytes->startsWith("\xef\xbb\xbf"));  // no byte order mark

    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(*bytes);
    QVERIFY2(!utf8.hasError(), "malformed UTF-8");
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), kAyahTotal);
    for (int i = 0; i < lines.size(); ++i) {
      const QString& l = lines[i];
      // The number in the message is zero-based, the same count that lineOf returns.
      if (l.trimmed() != l || l.trimmed().isEmpty()) QFAIL(qPrintable(QStringLiteral("blank edges on line %1").arg(i)));
      // U+00AD is normally invisible when displayed, so a leftover one would go unnoticed by eye
      // yet break searching and comparing.
      if (l.contains(QChar(0x00AD))) QFAIL(qPrintable(QStringLiteral("soft hyphen on line %1").arg(i)));
    }
  }

  // Known ayahs at their places catch a file shifted by a missing or doubled line.
  void ayahsSitOnTheirLines_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");
    QTest::addColumn<QString>("begins");
    // file is an index into kFiles, and begins needs to hold only the start of the line.
    const struct {
      int file, surah, ayah;
      const char* begins;
    } rows[] = {
        {0, 2, 255, "ٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَ"},
        {1, 2, 255, "Allahu la ilaha illa huwa"},
        {2, 2, 255, "Allāhu lā ilāha illā huw(a)"},
        {3, 2, 255, "Allah - there is no deity except Him"},
        {4, 2, 255, "Allah, tidak ada tuhan selain Dia"},
        {0, 111, 3, "سَيَصْلَىٰ نَارًا ذَاتَ لَهَبٍ"},
        {1, 111, 3, "Sayasla naran thata lahabin"},
        {2, 111, 3, "Sayaṣlā nāran żāta lahab(in)."},
        {3, 111, 3, "He will [enter to] burn in a Fire"},
        {4, 111, 3, "Kelak dia akan memasuki api"},
        {0, 114, 6, "مِنَ ٱلْجِنَّةِ وَٱلنَّاسِ"},
        {1, 114, 6, "Mina aljinnati wa an-nasi"},
        {2, 114, 6, "Minal jinnati wan-nās(i)."},
        {3, 114, 6, "From among the jinn and mankind."},
        {4, 114, 6, "dari (golongan) jin dan manusia."},
        {2, 106, 2, "Īlāfihim riḥlatasy-syitā'i"},
    };
    // The row name joins file and ayah, for example "quran/uthmani.txt 2:255", which keeps the
    // names distinct and a failure easy to place.
    for (const auto& r : rows) {
      QTest::addRow("%s %d:%d", qPrintable(kFiles[r.file]), r.surah, r.ayah)
          << kFiles[r.file] << r.surah << r.ayah << QString::fromUtf8(r.begins);
    }
  }
  void ayahsSitOnTheirLines() {
    QFETCH(QString, name);
    QFETCH(int, surah);
    QFETCH(int, ayah);
    QFETCH(QString, begins);
    const QStringList lines = readLines(name);
    // A failed QCOMPARE leaves the function, so the index below is reached only with a full set of
    // lines.
    QCOMPARE(lines.size(), kAyahTotal);
    // Compared in one normal form: these rows check placement, not the exact marks.
    const QString line = lines[lineOf(surah, ayah)].normalized(QString::NormalizationForm_C);
    QVERIFY2(line.startsWith(begins.normalized(QString::NormalizationForm_C)), qPrintable(line));
  }

  // The reader cuts the basmalah (line 0) or its form with a shadda after the first letter, each
  // followed by one blank, from the first ayah of every surah but 1 and 9.
  void firstAyahsBeginWithTheBasmalah() {
    const QStringList lines = readLines(kFiles[0]);
    QCOMPARE(lines.size(), kAyahTotal);
    const QString b = lines[0];
    // Exactly as shipped (shadda before fatha): the text is a verbatim copy, never normalised.
    QCOMPARE(b, QString::fromUtf16(u"\u0628\u0650\u0633\u0652\u0645\u0650 \u0671\u0644\u0644\u0651\u064E\u0647\u0650 "
                                   u"\u0671\u0644\u0631\u0651\u064E\u062D\u0652\u0645\u064E\u0670\u0646\u0650 "
                                   u"\u0671\u0644\u0631\u0651\u064E\u062D\u0650\u064A\u0645\u0650"));
    // Inserts the shadda at index 1, between the first letter and its vowel mark: U+0628 U+0650
    // becomes U+0628 U+0651 U+0650.
    const QString b2 = b.left(1) + QChar(0x0651) + b.mid(1);
    int plain = 0, shadda = 0;
    for (int s = 2; s <= 114; ++s) {
      const QString& first = lines[lineOf(s, 1)];
      if (s == 9) {
        // Comparing only three code units is stricter than comparing the whole phrase: even a line
        // that merely starts like a basmalah fails.
        QVERIFY2(!first.startsWith(b.left(3)) && !first.startsWith(b2.left(3)), "9:1 has no basmalah");
        continue;
      }
      // The blank is part of the match because the cut removes it too; without it the remaining
      // ayah would not start cleanly.
      if (first.startsWith(b + u' ')) {
        ++plain;
      } else if (first.startsWith(b2 + u' ')) {
        ++shadda;
      } else {
        QFAIL(qPrintable(QStringLiteral("surah %1 does not begin with the basmalah").arg(s)));
      }
      // b2 is one unit longer than b, so this length exceeds either prefix with its blank, and
      // something is left after the cut.
      QVERIFY2(first.size() > b2.size() + 1, "a first ayah is more than the basmalah");
    }
    // Surahs 2 to 114 are 113, less surah 9.
    QCOMPARE(plain + shadda, 112);
    QCOMPARE(shadda, 2);  // 95:1 and 97:1
  }

  // Neither the other four files nor 1:1 carry a basmalah prefix to cut.
  void translationsKeepTheirOwnFirstAyahs() {
    QVERIFY(readLines(kFiles[3])[lineOf(2, 1)] == QStringLiteral("Alif, Lam, Meem."));
    QVERIFY(readLines(kFiles[4])[lineOf(2, 1)] == QStringLiteral("Alif Lām Mīm."));
  }

  void indonesianSourcesAreCleaned_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("transliteration") << kFiles[2];
    QTest::newRow("translation") << kFiles[4];
  }
  void indonesianSourcesAreCleaned() {
    QFETCH(QString, name);
    const QStringList lines = readLines(name);
    QCOMPARE(lines.size(), kAyahTotal);
    // A footnote reference is digits and ")" with no "(" before the digits: "Tuhan1)".
    static const QRegularExpression footnote(QStringLiteral("(?<![\\d(])\\d+\\)"));
    for (int i = 0; i < lines.size(); ++i) {
      const QString& l = lines[i];
      if (l.contains(QChar(0x00B4))) QFAIL(qPrintable(QStringLiteral("acute accent on line %1").arg(i)));
      // The lookbehind also bars a digit, or "(12)" would match from its second digit as "2)".
      // "Tuhan12)" matches as "12)".
      const auto m = footnote.match(l);
      if (m.hasMatch())
        QFAIL(qPrintable(QStringLiteral("footnote \"%1\" on line %2").arg(m.captured(), QString::number(i))));
    }
    // These lines pin wording of the translation only, so the transliteration row skips them.
    if (name == kFiles[4]) {
      // Compares the whole line, so stray text at its end fails too, which the startsWith checks
      // below would not notice.
      QCOMPARE(lines[lineOf(1, 2)], QStringLiteral("Segala puji bagi Allah, Tuhan semesta alam"));
      QVERIFY(
          lines[lineOf(49, 7)].startsWith(QStringLiteral("Ketahuilah bahwa di tengah-tengah kamu ada Rasulullah.")));
      QVERIFY(lines[lineOf(51, 15)].startsWith(QStringLiteral("Sesungguhnya orang-orang yang bertakwa berada dalam")));
      QCOMPARE(lines[lineOf(56, 51)],
               QStringLiteral("Kemudian, sesungguhnya kamu, wahai orang-orang sesat lagi pendusta,"));
    }
  }
};

QTEST_GUILESS_MAIN(TestQuranTextAssets)
#include "tst_quran_text_assets.moc"
