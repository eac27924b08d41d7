/*
 * Checks what sharing an ayah or hadith produces: the text to copy, the file name, the reading
 * language and the card image. A SharePayload can be narrowed by filteredPayload, then goes to
 * formatCopyText for plain text or to ShareCard::render for a picture; writeShareImage puts a PNG
 * into a folder under a name made from the reference. Card layout is checked through the named
 * block rectangles that render returns with the image, not by comparing pictures. Fonts are
 * registered once, before the first card is drawn.
 */
#include "app/core/remote/http_client.h"
#include "app/core/util/assets.h"
#include "app/shared_ui/share_ayah.h"

#include <QDir>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The common starting payload. It is returned by value, so a test can clear or replace parts of
// its copy without touching the others.
SharePayload englishAyah() {
  return {.arabic = QStringLiteral("ٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَ"),
          .transliteration = QStringLiteral("Allāhu lā ilāha illā huw"),
          .translation = QStringLiteral("Allah - there is no deity except Him"),
          .reference = QStringLiteral("Qur'an 2:255 (Al-Baqarah)"),
          .source = quranSourceLabel(),
          .translationName = QStringLiteral("Sahih International")};
}

// A long text of n words.
QString words(int n, const QString& word) {
  // Single spaces between the words leave the text places to wrap; n = 0 gives an empty text.
  QStringList out;
  for (int i = 0; i < n; ++i) out << word;
  return out.join(u' ');
}

// Saves a card where TAVREL_SHARE_CARD_DIR points, for looking at it.
void keep(const ShareCardImage& card, const QString& name) {
  const QString dir = qEnvironmentVariable("TAVREL_SHARE_CARD_DIR");
  // Without the variable nothing is written, and a file that cannot be opened is skipped, so no
  // test result depends on this.
  if (dir.isEmpty()) return;
  QDir().mkpath(dir);
  QFile f(QDir(dir).filePath(name + QStringLiteral(".png")));
  if (f.open(QIODevice::WriteOnly)) f.write(encodeSharePng(card.image));
}
}  // namespace

// Lets a payload travel in a QVariant, which the "payload" data column needs. It has to stand at
// global scope, outside the namespace above.
Q_DECLARE_METATYPE(SharePayload)

class TestShareAyah : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    // QtTest runs no test function after a failed initTestCase, so a missing font stops the run
    // here before any card is laid out with a substitute.
    QVERIFY(registerAppFonts().contains(QStringLiteral("Amiri Quran")));
  }

  void copyText_data() {
    QTest::addColumn<SharePayload>("payload");
    QTest::addColumn<QString>("expected");
    const SharePayload en = englishAyah();
    // Parts are joined by one blank line, and the closing line holds the reference, then the
    // translation's name after a middle dot.
    QTest::newRow("all parts") << en
                               << en.arabic + "\n\n" + en.transliteration + "\n\n" + en.translation +
                                      "\n\n— Qur'an 2:255 (Al-Baqarah) · Sahih International";
    // The flags stand for Arabic, transliteration and translation, in that order. Filtering leaves
    // translationName set, so the formatter itself has to drop the name when the translation is
    // empty.
    QTest::newRow("translation excluded drops its name")
        << filteredPayload(en, true, true, false)
        << en.arabic + "\n\n" + en.transliteration + "\n\n— Qur'an 2:255 (Al-Baqarah)";
    SharePayload blankTranslation = en;
    // Space, newline and tab only: a part counts as blank when nothing but whitespace is in it.
    blankTranslation.translation = QStringLiteral(" \n\t");
    QTest::newRow("blank translation: dropped, no name")
        << blankTranslation << en.arabic + "\n\n" + en.transliteration + "\n\n— Qur'an 2:255 (Al-Baqarah)";
    SharePayload emptyName = en;
    // The optional holds a value here, but an empty one; unlike the reset further down, this
    // checks that no middle dot is left hanging after the reference.
    emptyName.translationName = QString();
    QTest::newRow("empty translation name")
        << filteredPayload(emptyName, false, false, true) << en.translation + "\n\n— Qur'an 2:255 (Al-Baqarah)";
    SharePayload padded = en;
    // Whitespace decides only whether a part is dropped; a part that stays keeps its outer spaces.
    padded.arabic = QStringLiteral("  عربي  ");
    padded.transliteration.clear();
    padded.translationName.reset();
    QTest::newRow("kept parts are not trimmed")
        << padded << QStringLiteral("  عربي  \n\n") + en.translation + "\n\n— Qur'an 2:255 (Al-Baqarah)";
    // With no parts left the text starts at the dash, without blank lines before it.
    QTest::newRow("nothing included") << filteredPayload(en, false, false, false)
                                      << QStringLiteral("— Qur'an 2:255 (Al-Baqarah)");
  }
  void copyText() {
    QFETCH(SharePayload, payload);
    QFETCH(QString, expected);
    QCOMPARE(formatCopyText(payload), expected);
  }

  void filteringKeepsReferenceSourceAndName() {
    const SharePayload en = englishAyah();
    const SharePayload none = filteredPayload(en, false, false, false);
    QVERIFY(none.arabic.isEmpty() && none.transliteration.isEmpty() && none.translation.isEmpty());
    QCOMPARE(none.reference, en.reference);
    QCOMPARE(none.source, en.source);
    QCOMPARE(none.translationName, en.translationName);
    // With all three flags on, the payload comes back equal in every compared field.
    QCOMPARE(filteredPayload(en, true, true, true), en);
  }

  void fileNames_data() {
    QTest::addColumn<QString>("reference");
    QTest::addColumn<QString>("expected");
    // Each run of characters other than ASCII letters and digits becomes one underscore: the space
    // and bracket before "Al" give a single one, and the closing bracket leaves one at the end.
    QTest::newRow("english") << "Qur'an 2:255 (Al-Baqarah)"
                             << "tavrel-share-Qur_an_2_255_Al_Baqarah_.png";
    QTest::newRow("diacritics") << "Al-Fātiḥah"
                                << "tavrel-share-Al_F_ti_ah.png";
    QTest::newRow("arabic ayah 1") << "[البقرة: 1]"
                                   << "tavrel-share-_1_.png";
    // Arabic letters all fall into the underscore runs, so this gives the same name as the row
    // before: names are not unique per surah.
    QTest::newRow("arabic, another surah") << "[الفاتحة: 1]"
                                           << "tavrel-share-_1_.png";
    QTest::newRow("indonesian") << "QS. Al-Baqarah [2]: 255"
                                << "tavrel-share-QS_Al_Baqarah_2_255.png";
    // Dots and slashes collapse as well, so a reference cannot name another folder.
    QTest::newRow("path parts") << "../../etc/passwd"
                                << "tavrel-share-_etc_passwd.png";
    QTest::newRow("empty") << ""
                           << "tavrel-share-.png";
  }
  void fileNames() {
    QFETCH(QString, reference);
    QFETCH(QString, expected);
    const QString name = shareFileName(reference);
    QCOMPARE(name, expected);
    QVERIFY(!name.contains(u'/') && !name.contains(QStringLiteral("..")));
  }

  void shareTextAndSource() {
    QCOMPARE(shareText(englishAyah()), QStringLiteral("Qur'an 2:255 (Al-Baqarah) · ") + webDomain());
    QVERIFY(quranSourceLabel().startsWith(QStringLiteral("Tanzil · Uthmani · ")));
    // The prefix checked above is 19 UTF-16 units long, each middle dot counting as one, so the
    // rest is the bare domain.
    QCOMPARE(quranSourceLabel().mid(19), quranServiceDomain());
    QVERIFY(!quranServiceDomain().isEmpty());
  }

  // "reading" follows the interface language when the setting is "system", while "orEnglish" never
  // looks at the interface and gives "en" in that case.
  void readingLanguages_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("interface");
    QTest::addColumn<QString>("reading");
    QTest::addColumn<QString>("orEnglish");
    QTest::newRow("system, indonesian interface") << "system"
                                                  << "id"
                                                  << "id"
                                                  << "en";
    // "in" is the older code for Indonesian and comes out as "id", whether it is the interface
    // language or, as in a later row, the chosen setting.
    QTest::newRow("system, old code in") << "system"
                                         << "in"
                                         << "id"
                                         << "en";
    QTest::newRow("system, arabic region tag") << "system"
                                               << "ar-SA"
                                               << "ar"
                                               << "en";
    // A language without special handling passes through unchanged instead of turning into
    // English.
    QTest::newRow("system, other language") << "system"
                                            << "fr"
                                            << "fr"
                                            << "en";
    QTest::newRow("chosen in") << "in"
                               << "en"
                               << "id"
                               << "id";
    QTest::newRow("chosen ar over id interface") << "ar"
                                                 << "id"
                                                 << "ar"
                                                 << "ar";
    QTest::newRow("chosen en") << "en"
                               << "ar"
                               << "en"
                               << "en";
  }
  void readingLanguages() {
    QFETCH(QString, setting);
    QFETCH(QString, interface);
    QFETCH(QString, reading);
    QFETCH(QString, orEnglish);
    QCOMPARE(readingLanguage(setting, interface), reading);
    QCOMPARE(readingLanguageOrEnglish(setting), orEnglish);
    // The underscore form of a locale name works too: the region is cut off and the old code
    // replaced.
    QCOMPARE(interfaceReadingLanguage(QStringLiteral("in_ID")), QStringLiteral("id"));
  }

  void cardOfAnAyah() {
    const ShareCardImage card = ShareCard::render(englishAyah());
    keep(card, QStringLiteral("card-en"));
    QCOMPARE(card.image.width(), 1080);
    // Content height can be fractional; rounding up keeps the last partial row of pixels in the
    // image.
    QCOMPARE(card.image.height(), int(std::ceil(card.contentHeight)));
    QCOMPARE(card.image.devicePixelRatio(), 1.0);
    // Every block in order down the card, inside the content margins.
    const QStringList order{"header",
                            "rule",
                            "arabic",
                            "fade-rule",
                            "transliteration-label",
                            "transliteration",
                            "translation-label",
                            "translation",
                            "footer-rule",
                            "footer"};
    qreal last = 0;
    for (const QString& name : order) {
      const auto r = card.block(name);
      QVERIFY2(r, qPrintable(name));
      // A block may start no higher than the end of the one before, so a missing block, a wrong
      // order or an overlap all fail under the block's name.
      QVERIFY2(r->top() >= last, qPrintable(name));
      // The margins are 72 on both sides, which puts the right limit at 1008; the extra half pixel
      // allows for rounding.
      QVERIFY2(r->left() >= 72 && r->right() <= 1080 - 72 + 0.5, qPrintable(name));
      last = r->bottom();
    }
    // The source is part of the footer, so it has no place of its own in the downward order above.
    QVERIFY(card.block(QStringLiteral("source")));
    QCOMPARE(card.block(QStringLiteral("header"))->top(), 56.0);
    QCOMPARE(card.contentHeight, card.block(QStringLiteral("footer"))->bottom() + 52);
    // The ground is the near-black of the card and something is drawn on it.
    QCOMPARE(QColor(card.image.pixel(5, card.image.height() - 5)).red(), 0x0C);
  }

  void hadithCardAndEmptySource() {
    SharePayload hadith{.arabic = QStringLiteral("إِنَّمَا الْأَعْمَالُ بِالنِّيَّاتِ"),
                        .transliteration = {},
                        .translation = QStringLiteral("Sesungguhnya amal itu tergantung niatnya"),
                        .reference = QStringLiteral("HR. Bukhari 1"),
                        .source = QStringLiteral("hadith.example"),
                        .translationName = std::nullopt};
    ShareCardImage card = ShareCard::render(hadith);
    keep(card, QStringLiteral("card-id-hadith"));
    QVERIFY(!card.block(QStringLiteral("transliteration-label")));
    QVERIFY(!card.block(QStringLiteral("transliteration")));
    // The rule under the Arabic stays although the transliteration is gone, because the
    // translation still follows it.
    QVERIFY(card.block(QStringLiteral("fade-rule")));

    // Arabic alone: no rule under it; empty source: the footer has no source.
    hadith.translation.clear();
    // A source made of spaces counts as empty, like a blank part in the copied text.
    hadith.source = QStringLiteral("  ");
    card = ShareCard::render(hadith);
    keep(card, QStringLiteral("card-arabic-only"));
    QVERIFY(card.block(QStringLiteral("arabic")));
    QVERIFY(!card.block(QStringLiteral("fade-rule")));
    QVERIFY(!card.block(QStringLiteral("translation")));
    QVERIFY(!card.block(QStringLiteral("source")));
    QVERIFY(card.block(QStringLiteral("footer")));
  }

  void arabicCardAndTranslitOnly() {
    SharePayload ar = englishAyah();
    ar.translation.clear();
    ar.reference = QStringLiteral("[البقرة: 255]");
    ar.translationName.reset();
    const ShareCardImage card = ShareCard::render(ar);
    keep(card, QStringLiteral("card-ar"));
    // Here the transliteration alone is enough to keep the rule under the Arabic.
    QVERIFY(card.block(QStringLiteral("fade-rule")));
    QVERIFY(card.block(QStringLiteral("transliteration")));
    QVERIFY(!card.block(QStringLiteral("translation-label")));
  }

  void tallCardIsCapped() {
    SharePayload longAyah = englishAyah();
    longAyah.arabic = words(400, QStringLiteral("يَٰٓأَيُّهَا"));
    longAyah.translation = words(300, QStringLiteral("believers"));
    const ShareCardImage card = ShareCard::render(longAyah);
    keep(card, QStringLiteral("card-capped"));
    // contentHeight reports the full height the text needs, even though the image stops at 1920;
    // the two agree only for cards below the cap.
    QVERIFY(card.contentHeight > 1920);
    QCOMPARE(card.image.width(), 1080);
    QCOMPARE(card.image.height(), 1920);
    // The PNG keeps the size and reads back.
    const QByteArray png = encodeSharePng(card.image);
    // These are the first four bytes of the PNG signature; the hex escape ends at P, which is not
    // a hex digit.
    QVERIFY(png.startsWith("\x89PNG"));
    QCOMPARE(QImage::fromData(png, "png").size(), QSize(1080, 1920));
  }

  void writingTheImage() {
    QTemporaryDir dir;
    const SharePayload en = englishAyah();
    const QString expected = dir.filePath(QStringLiteral("tavrel-share-Qur_an_2_255_Al_Baqarah_.png"));
    {
      // Puts a file under the same name first. The inner scope closes it, which flushes its bytes
      // to disk before the share is written.
      QFile old(expected);
      QVERIFY(old.open(QIODevice::WriteOnly));
      old.write("older share");
    }
    const ShareImageFile written = writeShareImage(en, dir.path());
    QVERIFY2(written.error.isEmpty(), qPrintable(written.error));
    QCOMPARE(written.path, expected);
    QFile f(expected);
    QVERIFY(f.open(QIODevice::ReadOnly));
    // Equality with the returned bytes shows that the older content was replaced, not added to.
    QCOMPARE(f.readAll(), written.png);
    QCOMPARE(QImageReader(expected).size().width(), 1080);

    // A refused temporary folder and a folder that is not there fail with a reason.
    QVERIFY(!writeShareImage(en, QString()).error.isEmpty());
    // Missing folders are not created: the call fails, leaving the path empty and the reason in
    // error.
    const ShareImageFile missing = writeShareImage(en, dir.filePath(QStringLiteral("gone/deeper")));
    QVERIFY(missing.path.isEmpty());
    QVERIFY(!missing.error.isEmpty());
  }

  void emptyPayloadStillRenders() {
    // With every part empty the card still has its full width and a footer.
    const ShareCardImage card = ShareCard::render(SharePayload{});
    QCOMPARE(card.image.width(), 1080);
    QVERIFY(!card.block(QStringLiteral("arabic")));
    QVERIFY(card.block(QStringLiteral("footer")));
  }
};

QTEST_MAIN(TestShareAyah)
#include "tst_share_ayah.moc"
