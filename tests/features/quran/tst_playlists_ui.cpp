// The playlist screens' texts and cells: the verse label, the label of a selection, the count
// text, the verses a playlist still lacks, and the kept Arabic cell of one verse.
#include "app/core/util/assets.h"
#include "app/features/quran/presentation/playlists_ui.h"
#include "tests/support/await_future.h"

#include <QSignalSpy>
#include <QtTest>

class TestPlaylistsUi : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void refsLabel_data() {
    QTest::addColumn<QStringList>("verses");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("label");
    QTest::newRow("a run, unsorted") << QStringList{"2:5", "2:3", "2:4"} << "en"
                                     << "Al-Baqarah 2:3–5";
    QTest::newRow("a whole surah") << QStringList{"1:1", "1:2", "1:3", "1:4", "1:5", "1:6", "1:7"} << "en"
                                   << "Al-Fātiḥah 1:1–7";
    QTest::newRow("two surahs") << QStringList{"2:255", "3:1"} << "en"
                                << "2 āyāt";
    QTest::newRow("a gap") << QStringList{"2:1", "2:3", "2:4"} << "en"
                           << "3 āyāt";
    QTest::newRow("the same verse twice") << QStringList{"2:3", "2:3"} << "en"
                                          << "2 āyāt";
    QTest::newRow("two, Arabic") << QStringList{"2:255", "3:1"} << "ar"
                                 << "آيتان";
    QTest::newRow("eleven, Arabic") << QStringList{"2:1",  "2:3",  "2:5",  "2:7",  "2:9", "2:11",
                                                   "2:13", "2:15", "2:17", "2:19", "2:21"}
                                    << "ar"
                                    << "١١ آية";
  }
  void refsLabel() {
    QFETCH(QStringList, verses);
    QFETCH(QString, language);
    QFETCH(QString, label);
    std::vector<VerseRef> refs;
    for (const QString& v : verses) refs.push_back(*VerseRef::parse(v));
    const AppLocalizations texts(language);
    QCOMPARE(playlists_ui::refsLabel(refs, texts), label);
  }

  void labelsAndCounts() {
    QCOMPARE(playlists_ui::ayahLabel({2, 255}), QStringLiteral("Al-Baqarah 2:255"));
    QCOMPARE(playlists_ui::countText(1, AppLocalizations(QStringLiteral("en"))), QStringLiteral("1 āyah"));
    QCOMPARE(playlists_ui::countText(0, AppLocalizations(QStringLiteral("id"))), QStringLiteral("0 ayat"));
    PlaylistTexts texts;
    // Held twice or not at all, bad texts left out.
    QCOMPARE(texts.missingCount({"2:1", "2:2"}, {"2:1", "2:2", "2:3"}), 1);
    QCOMPARE(texts.missingCount({"2:1", "2:2", "2:3"}, {"2:3", "2:1"}), 0);
    QCOMPARE(texts.missingCount({}, {"2:3", "2:3", "not a verse"}), 1);
  }

  // One cell per verse, kept: the Arabic arrives once, later reads answer from the cell.
  void arabicCell() {
    StateContainer c;
    AyahArabicLine line(&c, nullptr);
    QSignalSpy changed(&line, &AyahArabicLine::textChanged);
    line.setVerse(QStringLiteral("112:1"));
    QTRY_VERIFY(!line.text().isEmpty());
    QVERIFY(line.text().contains(QStringLiteral("قُلْ")));
    QCOMPARE(changed.size(), 1);
    const auto* cell = c.cell(ayahArabicProvider({112, 1}));
    AyahArabicLine again(&c, nullptr);
    again.setVerse(QStringLiteral("112:1"));
    QCOMPARE(again.text(), line.text());  // at once, from the kept cell
    QCOMPARE(c.cell(ayahArabicProvider({112, 1})), cell);
    // Not a verse: an empty line.
    AyahArabicLine bad(&c, nullptr);
    bad.setVerse(QStringLiteral("115:1"));
    QCOMPARE(bad.text(), QString());
  }
};

QTEST_GUILESS_MAIN(TestPlaylistsUi)
#include "tst_playlists_ui.moc"
