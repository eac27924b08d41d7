// The surah, juz and page tables and the questions they answer.
#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/quran/data/mushaf_page_table.h"
#include "app/features/quran/data/mushaf_pages.h"

#include <QtTest>

#include <numeric>

using Segments = std::vector<PageSegment>;
// Both macros let the types travel in a QVariant, which is how addColumn stores a row's value and
// QFETCH or QTEST gets it back. They stand at global scope, outside the unnamed namespace, because
// they specialise a Qt template.
Q_DECLARE_METATYPE(Segments)
Q_DECLARE_METATYPE(std::vector<int>)

namespace {
// Rows are written surah first, but each element is braced as from, surah, to, so {4, 176, 176}
// goes in as {176, 4, 176}. The braces fill PageSegment by position, so this order has to follow
// its declaration.
Segments segs(std::initializer_list<std::array<int, 3>> list) {  // {surah, from, to}
  Segments out;
  for (const auto& s : list) out.push_back({s[1], s[0], s[2]});
  return out;
}
// Both ends are included: range(46, 51) holds six numbers, 46 to 51. The caller must keep last at
// or above first, since a negative count would turn into a huge size_t.
std::vector<int> range(int first, int last) {
  std::vector<int> v(static_cast<size_t>(last - first + 1));
  std::iota(v.begin(), v.end(), first);
  return v;
}
}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills a table first, and the
// slot of the same name then runs once per row. The class has no fields, so no test depends on
// another having run.
class TestQuranIndexes : public QObject {
  Q_OBJECT
 private slots:
  void surahTable() {
    const auto& all = SurahIndex::all();
    // A failed QCOMPARE returns from the slot, so a table of the wrong size never reaches the
    // fixed loop below.
    QCOMPARE(int(all.size()), 114);
    int total = 0;
    QList<int> madani;
    for (int i = 0; i < 114; ++i) {
      const SurahMeta& s = all[size_t(i)];
      // Entries stand in order of number without gaps: index 0 holds surah 1 and index 113 holds
      // surah 114.
      QCOMPARE(s.number, i + 1);
      QVERIFY(s.ayahCount > 0);
      QVERIFY(!s.arabicName.isEmpty() && !s.name.isEmpty() && !s.translation.isEmpty());
      QVERIFY2(s.revelation == u"makki" || s.revelation == u"madani", qPrintable(s.name));
      // Arabic names are written without vowel marks (harakat U+064B..U+0652).
      for (QChar c : s.arabicName) QVERIFY2(c.unicode() < 0x064B || c.unicode() > 0x0652, qPrintable(s.name));
      total += s.ayahCount;
      if (s.revelation == u"madani") madani << s.number;
    }
    // The sum catches a wrong ayah count that is still above zero and so passes the check in the
    // loop.
    QCOMPARE(total, 6236);
    QCOMPARE(madani.size(), 28);
    // The count of 28 would still hold if two surahs had exchanged their labels, so one of them is
    // pinned by number.
    QVERIFY(madani.contains(13));
    QCOMPARE(SurahIndex::byNumber(1).name, QStringLiteral("Al-Fātiḥah"));
    QCOMPARE(SurahIndex::byNumber(1).ayahCount, 7);
    QCOMPARE(SurahIndex::byNumber(21).arabicName, QStringLiteral("الأنبياء"));
    QCOMPARE(SurahIndex::byNumber(21).name, QStringLiteral("Al-Anbiyāʾ"));
    QCOMPARE(SurahIndex::byNumber(114).ayahCount, 6);
  }

  void surahOutsideTheTable_data() {
    QTest::addColumn<int>("n");
    // 0 and 115 lie just past the two ends. The smallest int is the value for which an index
    // computed as n - 1 would overflow.
    for (int n : {0, -1, 115, 700, 1000000000, std::numeric_limits<int>::min()}) QTest::addRow("%d", n) << n;
  }
  void surahOutsideTheTable() {
    QFETCH(int, n);
    QVERIFY(SurahIndex::find(n) == nullptr);
    QVERIFY_THROWS_EXCEPTION(SurahNotFoundError, SurahIndex::byNumber(n));
    // The check above has already shown that byNumber throws, so this block cannot pass by not
    // throwing. Catching by std::out_of_range also requires the error to derive from it, and the
    // message has to name the number asked for.
    try {
      SurahIndex::byNumber(n);
    } catch (const std::out_of_range& e) {
      QVERIFY(QString::fromUtf8(e.what()).contains(QString::number(n)));
    }
  }

  void names_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("revelation");
    QTest::newRow("2 id") << 2 << "id"
                          << "Sapi Betina"
                          << "Madaniyyah";
    QTest::newRow("2 ar") << 2 << "ar"
                          << "البقرة"
                          << "مدنية";
    QTest::newRow("2 en") << 2 << "en"
                          << "The Cow"
                          << "MADANI";
    // A language without its own texts falls back to the English ones, for the meaning and the
    // revelation label alike.
    QTest::newRow("2 fr") << 2 << "fr"
                          << "The Cow"
                          << "MADANI";
    QTest::newRow("1 id") << 1 << "id"
                          << "Pembukaan"
                          << "Makkiyyah";
    QTest::newRow("1 en") << 1 << "en"
                          << "The Opening"
                          << "MAKKI";
    // In Arabic the meaning column holds the surah's Arabic name, not a translation.
    QTest::newRow("3 ar") << 3 << "ar"
                          << "آل عمران"
                          << "مدنية";
    QTest::newRow("3 fr") << 3 << "fr"
                          << "Family of Imran"
                          << "MADANI";
    QTest::newRow("6 ar") << 6 << "ar"
                          << "الأنعام"
                          << "مكية";
    QTest::newRow("13 id") << 13 << "id"
                           << "Guruh"
                           << "Madaniyyah";
    QTest::newRow("56 id") << 56 << "id"
                           << "Hari Kiamat"
                           << "Makkiyyah";
    QTest::newRow("114 id") << 114 << "id"
                            << "Manusia"
                            << "Makkiyyah";
    // Language codes are compared with case: "ID" is not "id" and gets the English fallback.
    QTest::newRow("codes exact") << 2 << "ID"
                                 << "The Cow"
                                 << "MADANI";
  }
  void names() {
    QFETCH(int, surah);
    QFETCH(QString, language);
    const SurahMeta& s = SurahIndex::byNumber(surah);
    // QTEST compares the value with the current row's column of that name, so these two columns
    // need no QFETCH.
    QTEST(s.translationFor(language), "translation");
    QTEST(s.revelationLabel(language), "revelation");
    // A name standing alone as a title reads in Arabic in the Arabic interface.
    QCOMPARE(s.titleFor(language), language == u"ar" ? s.arabicName : s.name);
  }

  // The letter surahs are spelled one way, as name and as meaning.
  void letterSurahsSpelledOneWay() {
    for (int n : {20, 36}) {
      const SurahMeta& s = SurahIndex::byNumber(n);
      QCOMPARE(s.translationFor(QStringLiteral("en")), s.name);
      QCOMPARE(s.translationFor(QStringLiteral("id")), s.name);
    }
    QCOMPARE(SurahIndex::byNumber(36).name, QStringLiteral("Yā Sīn"));
  }

  void everySurahHasAnIndonesianMeaning() {
    for (const SurahMeta& s : SurahIndex::all())
      QVERIFY2(!indonesianSurahMeaning(s.number).isEmpty(), qPrintable(s.name));
    // Numbers outside the table give an empty text here, where SurahIndex::byNumber throws.
    QVERIFY(indonesianSurahMeaning(0).isEmpty());
    QVERIFY(indonesianSurahMeaning(115).isEmpty());
  }

  void juzTable() {
    const auto& all = JuzIndex::all();
    QCOMPARE(int(all.size()), 30);
    // Each pass compares juz j with juz j + 1, which makes 29 pairs. The starts must rise strictly
    // by surah, then by ayah, so no two juz begin at the same place.
    for (int j = 1; j < 30; ++j) {
      const JuzMeta& a = all[size_t(j - 1)];
      const JuzMeta& b = all[size_t(j)];
      QVERIFY(a.startSurah < b.startSurah || (a.startSurah == b.startSurah && a.startAyah < b.startAyah));
      QVERIFY(b.startAyah <= SurahIndex::byNumber(b.startSurah).ayahCount);
    }
  }

  void juzForAyah_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");
    QTest::addColumn<int>("juz");
    // Columns are surah, ayah and juz. Pairs sit on both sides of a boundary: 2:141 is still juz 1
    // and 2:142 opens juz 2. Places outside the text are not errors: those before it give 1, those
    // after it 30. 2:100000 gives 3, the last juz that begins within surah 2.
    const int rows[][3] = {{1, 1, 1},    {2, 141, 1},  {2, 142, 2},  {9, 92, 10},   {9, 93, 11},
                           {18, 74, 15}, {18, 75, 16}, {77, 50, 29}, {78, 1, 30},   {114, 6, 30},
                           {0, 0, 1},    {-1, -1, 1},  {700, 1, 30}, {2, 100000, 3}};
    for (const auto& r : rows) QTest::addRow("%d:%d", r[0], r[1]) << r[0] << r[1] << r[2];
  }
  void juzForAyah() {
    QFETCH(int, surah);
    QFETCH(int, ayah);
    QTEST(JuzIndex::forAyah(surah, ayah), "juz");
  }

  void surahsInJuz_data() {
    QTest::addColumn<int>("juz");
    QTest::addColumn<std::vector<int>>("surahs");
    QTest::newRow("1") << 1 << std::vector<int>{1, 2};
    // A surah is listed in each juz it reaches into, so surah 2 appears under 1, 2 and 3.
    QTest::newRow("2") << 2 << std::vector<int>{2};
    QTest::newRow("3") << 3 << std::vector<int>{2, 3};
    QTest::newRow("14") << 14 << std::vector<int>{15, 16};
    QTest::newRow("26") << 26 << range(46, 51);
    QTest::newRow("29") << 29 << range(67, 77);
    QTest::newRow("30") << 30 << range(78, 114);
    // An unknown juz gives an empty list and is not moved to the nearest one, unlike the places
    // passed to forAyah.
    QTest::newRow("0") << 0 << std::vector<int>{};
    QTest::newRow("31") << 31 << std::vector<int>{};
    QTest::newRow("-1") << -1 << std::vector<int>{};
  }
  void surahsInJuz() {
    QFETCH(int, juz);
    QTEST(JuzIndex::surahsInJuz(juz), "surahs");
  }

  void juzStartsHere() {
    const auto j2 = JuzIndex::startsHere(2, 142);
    QVERIFY(j2);
    QCOMPARE(j2->number, 2);
    QCOMPARE(j2->name, QStringLiteral("Sayaqūl"));
    QCOMPARE(JuzIndex::startsHere(36, 28)->number, 23);
    // Only the exact first ayah counts: one after the start of juz 2 and one before the start of
    // juz 23 both give nothing.
    QVERIFY(!JuzIndex::startsHere(2, 143));
    QVERIFY(!JuzIndex::startsHere(36, 27));
    QVERIFY(!JuzIndex::startsHere(0, 0));
  }

  void pageTable() {
    const auto& t = quran_tables::kMushafPageStarts;
    for (int p = 1; p <= 604; ++p) {
      // The table is flat, two numbers per page: page 1 is at indexes 0 and 1, page 2 at 2 and 3.
      // For page 604 the next pair is at 1208 and 1209, so the table needs one closing pair beyond
      // the last page, and it must sort after that page's start.
      const int s = t[size_t(2 * (p - 1))], a = t[size_t(2 * p - 1)];
      const int ns = t[size_t(2 * p)], na = t[size_t(2 * p + 1)];
      QVERIFY2(s < ns || (s == ns && a < na), qPrintable(QString::number(p)));
      QVERIFY(a >= 1 && a <= SurahIndex::byNumber(s).ayahCount);
    }
    // Every ayah stands on exactly one page.
    int covered = 0;
    // Both ends of a segment are included, so page 602 adds 4 + 7 + 3 = 14.
    for (int p = 1; p <= 604; ++p)
      for (const PageSegment& seg : ::segmentsOnPage(p)) covered += seg.to - seg.from + 1;
    QCOMPARE(covered, 6236);
  }

  void pageForAyah_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");
    QTest::addColumn<int>("page");
    // 2:5 ends page 2 and 2:6 begins page 3. Surahs below 1 read as page 1 and those above 114 as
    // page 604.
    const int rows[][3] = {{1, 7, 1},    {2, 5, 2},    {2, 6, 3},     {2, 61, 9},          {2, 62, 10},
                           {2, 255, 42}, {2, 286, 49}, {3, 1, 50},    {112, 1, 604},       {114, 6, 604},
                           {0, 0, 1},    {-1, 5, 1},   {115, 1, 604}, {1000000000, 1, 604}};
    for (const auto& r : rows) QTest::addRow("%d:%d", r[0], r[1]) << r[0] << r[1] << r[2];
  }
  void pageForAyah() {
    QFETCH(int, surah);
    QFETCH(int, ayah);
    // The leading :: is needed because inside the class the plain name means this slot, which
    // takes no arguments.
    QTEST(::pageForAyah(surah, ayah), "page");
  }

  void juzForPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("juz");
    for (int p : {1, 21}) QTest::addRow("%d", p) << p << 1;
    QTest::newRow("22") << 22 << 2;
    QTest::newRow("0") << 0 << 1;
    QTest::newRow("-5") << -5 << 1;
    QTest::newRow("604") << 604 << 30;
    QTest::newRow("700") << 700 << 30;
  }
  void juzForPage() {
    QFETCH(int, page);
    QTEST(::juzForPage(page), "juz");
  }

  void segmentsOnPage_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<Segments>("segments");
    QTest::newRow("1") << 1 << segs({{1, 1, 7}});
    QTest::newRow("2") << 2 << segs({{2, 1, 5}});
    // A page gets one segment per surah on it: here the last ayah of surah 4, then the first two
    // of surah 5.
    QTest::newRow("106") << 106 << segs({{4, 176, 176}, {5, 1, 2}});
    QTest::newRow("440") << 440 << segs({{35, 45, 45}, {36, 1, 12}});
    QTest::newRow("602") << 602 << segs({{106, 1, 4}, {107, 1, 7}, {108, 1, 3}});
    QTest::newRow("604") << 604 << segs({{112, 1, 4}, {113, 1, 5}, {114, 1, 6}});
    QTest::newRow("0 reads as 1") << 0 << segs({{1, 1, 7}});
    QTest::newRow("700 reads as 604") << 700 << segs({{112, 1, 4}, {113, 1, 5}, {114, 1, 6}});
  }
  void segmentsOnPage() {
    QFETCH(int, page);
    QFETCH(Segments, segments);
    const Segments got = ::segmentsOnPage(page);
    // Comparing the sizes first keeps the indexing below within both lists. The fields are then
    // compared one by one, so a failure shows which of them differs.
    QCOMPARE(got.size(), segments.size());
    for (size_t i = 0; i < got.size(); ++i) {
      QCOMPARE(got[i].surah, segments[i].surah);
      QCOMPARE(got[i].from, segments[i].from);
      QCOMPARE(got[i].to, segments[i].to);
    }
  }
};

QTEST_GUILESS_MAIN(TestQuranIndexes)
#include "tst_quran_indexes.moc"
