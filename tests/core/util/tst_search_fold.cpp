/*
 * Checks the folding behind search: text and query are each reduced to a plain key, and the query
 * matches when its trimmed key occurs inside the text's key. The first table fixes what becomes of
 * different kinds of characters, and folds() checks it through both the QString and the UTF-8
 * form. The second table covers matching, including queries that fold to nothing.
 */
#include "app/core/util/search_fold.h"

#include <QtTest>

class TestSearchFold : public QObject {
  Q_OBJECT
 private slots:
  void folds_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("key");
    QTest::newRow("hyphen disappears") << QStringLiteral("Al-Fātiḥah") << QStringLiteral("alfatihah");
    QTest::newRow("capital dotted letters") << QStringLiteral("Ṣalāh") << QStringLiteral("salah");
    QTest::newRow("ayn removed, space kept") << QStringLiteral("Mūsā ʿalayhi") << QStringLiteral("musa alayhi");
    QTest::newRow("š becomes sh") << QStringLiteral("Šalom") << QStringLiteral("shalom");
    QTest::newRow("digits stay, symbols go") << QStringLiteral("Ñandú 2024!") << QStringLiteral("nandu 2024");
    QTest::newRow("apostrophes") << QStringLiteral("Qur'ān Qurʾān Qurʼān duʻā")
                                 << QStringLiteral("quran quran quran dua");
    // The last word has twelve letters but gives thirteen characters, because Š becomes two: Ṭ Ṣ Ḥ
    // Ḫ Ḍ Ḏ Ẓ Ž Ġ Š Ñ Ç folds to t s h h d d z z g sh n c.
    QTest::newRow("every table letter") << QStringLiteral("ĀÁÀÂÄ ĪÍÌÎÏ ŪÚÙÛÜ ĒÉÈÊË ŌÓÒÔÖ ṬṢḤḪḌḎẒŽĠŠÑÇ")
                                        << QStringLiteral("aaaaa iiiii uuuuu eeeee ooooo tshhddzzgshnc");
    // A letter with no entry is dropped, not passed through: Ł, ź and ß vanish, leaving o, d and
    // the space.
    QTest::newRow("letters outside the table go") << QStringLiteral("Łódź ß") << QStringLiteral("od ");
    QTest::newRow("arabic script and digits go") << QStringLiteral("الفاتحة ١٢ Fatiha") << QStringLiteral("  fatiha");
    QTest::newRow("whitespace untouched") << QStringLiteral("  a\tb\n") << QStringLiteral("  a\tb\n");
    QTest::newRow("combining marks go") << QStringLiteral("a\u0304b") << QStringLiteral("ab");
    // Full Unicode lowercasing turns İ into i plus the combining dot U+0307; the key must hold the
    // bare i.
    QTest::newRow("dotted capital I: full lower case") << QStringLiteral("İMAN") << QStringLiteral("iman");
    QTest::newRow("spaces outside ASCII kept")
        << QStringLiteral("a\u00a0b\u2009c") << QStringLiteral("a\u00a0b\u2009c");
    QTest::newRow("empty") << QString() << QString();
  }
  void folds() {
    QFETCH(QString, text);
    QFETCH(QString, key);
    QCOMPARE(foldDiacritics(text), key);
    // The compact form is the same key in UTF-8, appended.
    std::string utf8 = "x";
    // Starting from "x" instead of an empty string exposes a version that overwrites the buffer.
    appendFoldedUtf8(utf8, text);
    QCOMPARE(QString::fromStdString(utf8), u'x' + key);
  }

  void matches_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("query");
    QTest::addColumn<bool>("match");
    QTest::newRow("plain query, marked text") << QStringLiteral("Al-Fātiḥah") << QStringLiteral("fatiha") << true;
    // The text's key is alfatihah, while the query keeps its space as "al fatihah", so it is not
    // found.
    QTest::newRow("hyphen is not a space") << QStringLiteral("Al-Fātiḥah") << QStringLiteral("al fatihah") << false;
    QTest::newRow("marked query, plain text") << QStringLiteral("Salah times") << QStringLiteral("ṢALĀH") << true;
    QTest::newRow("query trimmed") << QStringLiteral("Salah times") << QStringLiteral("  ṣalāh ") << true;
    QTest::newRow("inner spaces count") << QStringLiteral("Salah times") << QStringLiteral("salah  times") << false;
    // Arabic letters fold to nothing, which leaves an empty key, and an empty key matches any
    // text.
    QTest::newRow("arabic-only query") << QStringLiteral("Yasin") << QStringLiteral("يس") << true;
    QTest::newRow("blank query") << QStringLiteral("anything") << QStringLiteral("   ") << true;
    QTest::newRow("empty query, empty text") << QString() << QString() << true;
    QTest::newRow("no match") << QStringLiteral("Hadith") << QStringLiteral("sunnah") << false;
    QTest::newRow("digits") << QStringLiteral("Surah 18") << QStringLiteral("18") << true;
  }
  void matches() {
    QFETCH(QString, text);
    QFETCH(QString, query);
    QFETCH(bool, match);
    QCOMPARE(matchesFolded(text, query), match);
  }
};

QTEST_GUILESS_MAIN(TestSearchFold)
#include "tst_search_fold.moc"
