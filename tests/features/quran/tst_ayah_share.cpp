/*
 * Checks how an ayah becomes shareable: a payload chosen by language, the plain text copied from
 * it, and the image file name derived from its reference. One real ayah is loaded from the built
 * assets before the tests and then only read, so they can run in any order.
 */
#include "app/core/util/assets.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/surah_index.h"
#include "tests/support/await_future.h"

#include <QtTest>

class TestAyahShare : public QObject {
  Q_OBJECT
  Ayah ayatAlKursi_;

 private slots:
  void initTestCase() {
    // The folder must be set before the text is requested, since the ayahs are read from the
    // assets.
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    const QList<Ayah> baqarah = awaitResult(QuranText::ayahsForSurah(2));
    // Guards the at(254) below, which is ayah 255 counted from zero. If this fails, Qt Test runs
    // none of the tests.
    QVERIFY(baqarah.size() >= 255);
    ayatAlKursi_ = baqarah.at(254);
  }

  void payloadByLanguage_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("translationName");  // "-" for none
    QTest::newRow("en") << "en"
                        << "Qur'an 2:255 (Al-Baqarah)"
                        << "Sahih International";
    QTest::newRow("other code reads english") << "fr"
                                              << "Qur'an 2:255 (Al-Baqarah)"
                                              << "Sahih International";
    QTest::newRow("id") << "id"
                        << "QS. Al-Baqarah [2]: 255"
                        << "Terjemah Kemenag";
    QTest::newRow("ar") << "ar"
                        << "[" + SurahIndex::byNumber(2).arabicName + ": 255]"
                        << "-";
  }
  void payloadByLanguage() {
    QFETCH(QString, language);
    QFETCH(QString, reference);
    QFETCH(QString, translationName);
    const Ayah& a = ayatAlKursi_;
    const SharePayload p = ayahSharePayload(a, language);
    QCOMPARE(p.arabic, a.arabic);
    // Arabic readers get the English transliteration; just Indonesian has its own.
    QCOMPARE(p.transliteration, language == u"id" ? a.transliterationId : a.transliterationEn);
    QCOMPARE(p.translation, language == u"id" ? a.translationId : language == u"ar" ? QString() : a.translationEn);
    QCOMPARE(p.reference, reference);
    QCOMPARE(p.source, quranSourceLabel());
    if (translationName == u"-") {
      // With no translation the name must be unset, not an empty string.
      QVERIFY(!p.translationName);
    } else {
      QCOMPARE(p.translationName, std::optional<QString>(translationName));
    }
  }

  void copyTextOfAyatAlKursi() {
    const Ayah& a = ayatAlKursi_;
    const QString en = formatCopyText(ayahSharePayload(a, QStringLiteral("en")));
    QVERIFY(en.endsWith(QStringLiteral("\n\n— Qur'an 2:255 (Al-Baqarah) · Sahih International")));
    QVERIFY(en.startsWith(a.arabic + QStringLiteral("\n\n")));
    QVERIFY(!en.endsWith(u'\n'));

    // Passing false last drops the translation's name as well, so the closing line stops after the
    // reference.
    const QString withoutTranslation =
        formatCopyText(filteredPayload(ayahSharePayload(a, QStringLiteral("en")), true, true, false));
    QVERIFY(withoutTranslation.endsWith(QStringLiteral("\n\n— Qur'an 2:255 (Al-Baqarah)")));

    const QString ar = formatCopyText(ayahSharePayload(a, QStringLiteral("ar")));
    // The whole text is compared, which proves that an empty translation leaves neither a blank
    // paragraph nor a trailing separator.
    QCOMPARE(ar, a.arabic + QStringLiteral("\n\n") + a.transliterationEn + QStringLiteral("\n\n— [") +
                     SurahIndex::byNumber(2).arabicName + QStringLiteral(": 255]"));
  }

  void fileNameOfAnAyah() {
    // A run of other characters becomes one underscore: the space and bracket before "Al" give a
    // single one, and the closing bracket leaves one at the end.
    QCOMPARE(shareFileName(ayahSharePayload(ayatAlKursi_, QStringLiteral("en")).reference),
             QStringLiteral("tavrel-share-Qur_an_2_255_Al_Baqarah_.png"));
    Ayah first = ayatAlKursi_;
    first.ayah = 1;
    // Arabic letters are replaced too, so the bracket, surah name, colon and space collapse into
    // the first underscore and just the ayah number survives.
    QCOMPARE(shareFileName(ayahSharePayload(first, QStringLiteral("ar")).reference),
             QStringLiteral("tavrel-share-_1_.png"));
  }
};

QTEST_MAIN(TestAyahShare)
#include "tst_ayah_share.moc"
