/*
 * Checks the text and routes built for citations, and the hover slots that publish the citation
 * under the pointer. Most tests are tables: a `_data` function fills the rows and the function of
 * the same name runs once per row against one `citation` function. They cover turning free text
 * into a route, showing a reference in the interface language, and writing references for hadith,
 * verses and duas. The hover tests use a state container of their own and follow
 * hoveredCitationProvider as slots enter, leave and are destroyed, where the order of these calls
 * decides what stays published.
 */
#include "app/shared_ui/citations.h"

#include <QSignalSpy>
#include <QTest>

class TestCitations : public QObject {
  Q_OBJECT
 private slots:
  void resolveRoute_data();
  void resolveRoute();
  void pushDropsFragment();
  void shownReference_data();
  void shownReference();
  void encodeQueryComponent_data();
  void encodeQueryComponent();
  void hadithReference_data();
  void hadithReference();
  void ayahReference_data();
  void ayahReference();
  void citeText_data();
  void citeText();
  void duaReference_data();
  void duaReference();
  void hoverHandOver_data();
  void hoverHandOver();
  void removedTargetEmptiesAfterFrame();
};

void TestCitations::resolveRoute_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("route");
  QTest::newRow("Q prefix") << "Q 8:17"
                            << "/surah/8?ayah=17";
  // The verse is tried before the hadith collections, so the Muslim number has no effect on the
  // route.
  QTest::newRow("first match wins over hadith") << "Quran 2:125, Muslim 1218"
                                                << "/surah/2?ayah=125";
  // `QS` does not count as a verse prefix here, so 11:42 passes as a bare pair, within 114 surahs
  // and 286 ayahs. Only the start of the range reaches the route.
  QTest::newRow("QS falls to bare pair") << "Putra yang hilang dalam Banjir — QS 11:42–43"
                                         << "/surah/11?ayah=42";
  // After a `Q` prefix the ayah number is not checked against a limit, so 300 goes through; the
  // same pair without the prefix gives no route in the next row.
  QTest::newRow("Q ayah out of surah range") << "Q 2:300"
                                             << "/surah/2?ayah=300";
  QTest::newRow("bare ayah over 286") << "2:300"
                                      << "";
  QTest::newRow("bare surah over 114") << "115:1"
                                       << "";
  // A bare pair is judged by its numbers alone: 12 is at most 114 and 30 at most 286, so a clock
  // time gives a route as well.
  QTest::newRow("time of day reads as verse") << "Ends at 12:30"
                                              << "/surah/12?ayah=30";
  QTest::newRow("Qur'an with curly apostrophe") << "Qur’an 36:1"
                                                << "/surah/36?ayah=1";
  // The separator may be the ratio sign U+2236 as well as a colon, with spaces around it.
  QTest::newRow("Quran lower case, ratio sign") << "quran 3 ∶ 7"
                                                << "/surah/3?ayah=7";
  // Surah 0 rules out the prefixed form and the first bare pair, and the search does not go on to
  // 4:1, although that pair would be valid.
  QTest::newRow("only the first bare pair is looked at") << "Q 0:5 and 4:1"
                                                         << "";
  // A verse reference that fails its range does not end the search: surah 115 is rejected and the
  // hadith pattern then finds Bukhari 6. The number travels in the fragment, the name in the
  // title.
  QTest::newRow("Q surah 115 then hadith") << "Q 115:1 Bukhari 6"
                                           << "/hadith/hadith.bukhari?title=Bukhari#6";
  QTest::newRow("Abu Dawud") << "Abu Dawud 2357"
                             << "/hadith/hadith.abu-dawud?title=Abu+Dawud#2357";
  QTest::newRow("Tirmidhi") << "Tirmidhi 2892"
                            << "/hadith/hadith.tirmidhi?title=Tirmidhi#2892";
  // The path names the musnad pack, while the title keeps only the word `Ahmad`.
  QTest::newRow("musnad ahmad finds ahmad") << "Musnad Ahmad 12"
                                            << "/hadith/hadith.musnad-ahmad?title=Ahmad#12";
  // Accents are ignored when the collection is looked up but kept in the title, where they are
  // encoded as UTF-8 bytes: ā becomes %C4%81 and ū becomes %C5%AB.
  QTest::newRow("accented name, encoded title") << "Sunan Abu Dāwūd 4031"
                                                << "/hadith/hadith.abu-dawud?title=Abu+D%C4%81w%C5%AB"
                                                   "d#4031";
  QTest::newRow("name without number") << "Sahih Muslim"
                                       << "";
  // The digits after the fifth are dropped, not treated as an error: 1234567 gives 12345.
  QTest::newRow("hadith number cut at five digits") << "muslim 1234567"
                                                    << "/hadith/hadith.muslim?title=Muslim#12345";
  QTest::newRow("no reference") << "Hisnul Muslim"
                                << "";
  QTest::newRow("empty") << ""
                         << "";
  QTest::newRow("Arabic-Indic digits are not read") << "Q ٢:٢٥٥"
                                                    << "";
}

void TestCitations::resolveRoute() {
  QFETCH(QString, text);
  QFETCH(QString, route);
  QCOMPARE(citation::resolveRoute(text), route);
}

// The Arabic interface names the collections and the Qur'an in Arabic with its own digits, read
// right to left; the other languages, and words that name no collection, keep the reference as
// written.
void TestCitations::shownReference_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("shown");
  // U+200F, the right-to-left mark, leads each Arabic result so that the line is laid out from the
  // right. The comma between the references becomes the Arabic one.
  QTest::newRow("two collections") << "BUKHARI 1549, MUSLIM 1184"
                                   << "ar" << QStringLiteral("\u200F") + QStringLiteral("البخاري ١٥٤٩، مسلم ١١٨٤");
  // The two-word name must be replaced as a whole, not word by word.
  QTest::newRow("two-word name, before its last word")
      << "Abu Dawud 2357"
      << "ar" << QStringLiteral("\u200F") + QStringLiteral("أبو داود ٢٣٥٧");
  QTest::newRow("musnad before ahmad") << "Musnad Ahmad 4628"
                                       << "ar" << QStringLiteral("\u200F") + QStringLiteral("أحمد ٤٦٢٨");
  QTest::newRow("a narrator and a collection without a pack")
      << QStringLiteral("AHMAD 4628 (IBN ʿUMAR), BAYHAQI 9323") << "ar"
      << QStringLiteral("\u200F") + QStringLiteral("أحمد ٤٦٢٨ (ابن عمر)، البيهقي ٩٣٢٣");
  // The left-to-right isolate, U+2066 to U+2069, would keep the Arabic text in a left-to-right
  // run, so both marks are removed.
  QTest::newRow("a caller's isolate is let go") << QStringLiteral("\u2066BUKHARI 1613\u2069") << "ar"
                                                << QStringLiteral("\u200F") + QStringLiteral("البخاري ١٦١٣");
  QTest::newRow("Qur'an and a verse range") << "QURAN 2:125"
                                            << "ar" << QStringLiteral("\u200F") + QStringLiteral("القرآن ٢:١٢٥");
  // Names match whole words only, so `Muslimah` stays as it is, while its number still gets Arabic
  // digits and the mark is still added.
  QTest::newRow("a name inside a word is no name") << "Muslimah 3"
                                                   << "ar" << QStringLiteral("\u200F") + QStringLiteral("Muslimah ٣");
  QTest::newRow("English keeps it") << "BUKHARI 1549, MUSLIM 1184"
                                    << "en"
                                    << "BUKHARI 1549, MUSLIM 1184";
  QTest::newRow("Indonesian keeps it") << "HR. Bukhari 1549"
                                       << "id"
                                       << "HR. Bukhari 1549";
}

void TestCitations::shownReference() {
  QFETCH(QString, text);
  QFETCH(QString, language);
  QFETCH(QString, shown);
  QCOMPARE(citation::shownReference(text, language), shown);
}

void TestCitations::pushDropsFragment() {
  QCOMPARE(citation::pushLocation(QStringLiteral("/hadith/hadith.abu-dawud?title=Abu+Dawud#2357")),
           QStringLiteral("/hadith/hadith.abu-dawud?title=Abu+Dawud"));
  // A location without a fragment comes back unchanged.
  QCOMPARE(citation::pushLocation(QStringLiteral("/surah/8?ayah=17")), QStringLiteral("/surah/8?ayah=17"));

  QString pushed;
  // The navigator is static and this one refers to the local `pushed`, so it must be removed again
  // before the function returns.
  Citations::setNavigator([&pushed](const QString& location) { pushed = location; });
  Citations c;
  // The resolved route ends in `#2357`; open() has to drop that before it calls the navigator.
  c.open(citation::resolveRoute(QStringLiteral("Abu Dawud 2357")));
  QCOMPARE(pushed, QStringLiteral("/hadith/hadith.abu-dawud?title=Abu+Dawud"));
  Citations::setNavigator(nullptr);
}

void TestCitations::encodeQueryComponent_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("encoded");
  QTest::newRow("space") << "Abu Dawud"
                         << "Abu+Dawud";
  // These marks stay unescaped, in line with the form encoding that also turns a space into `+`.
  QTest::newRow("unreserved marks kept") << "a-b_c.d!e~f*g'h(i)"
                                         << "a-b_c.d!e~f*g'h(i)";
  // As `+` stands for a space, a real plus sign must become %2B or it would be read back as a
  // space.
  QTest::newRow("reserved") << "a&b=c/d?e#f+g"
                            << "a%26b%3Dc%2Fd%3Fe%23f%2Bg";
  // Each character is escaped byte by byte: ʾ is U+02BE, in UTF-8 the two bytes CA BE, so it
  // becomes %CA%BE.
  QTest::newRow("non-ASCII as UTF-8") << "Nasāʾī"
                                      << "Nas%C4%81%CA%BE%C4%AB";
}

void TestCitations::encodeQueryComponent() {
  QFETCH(QString, text);
  QFETCH(QString, encoded);
  QCOMPARE(citation::encodeQueryComponent(text), encoded);
}

void TestCitations::hadithReference_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("number");
  QTest::addColumn<QString>("id");
  QTest::addColumn<QString>("expected");
  // For a known collection the name comes from the id and the language, not from the title. The
  // rows below that pass `x` as the title show this, since it does not appear in their results.
  QTest::newRow("id") << "Bukhari"
                      << "id"
                      << "1"
                      << "hadith.bukhari"
                      << "HR. Bukhari no. 1";
  QTest::newRow("ar") << "Bukhari"
                      << "ar"
                      << "1"
                      << "hadith.bukhari"
                      << "رواه البخاري (1)";
  QTest::newRow("en") << "Bukhari"
                      << "en"
                      << "1"
                      << "hadith.bukhari"
                      << "Ṣaḥīḥ al-Bukhārī 1";
  // Two rules in one row: a language other than `id` and `ar` is written as English, and the id
  // works without its `hadith.` prefix.
  QTest::newRow("other language is English") << "x"
                                             << "fr"
                                             << "7"
                                             << "muslim"
                                             << "Ṣaḥīḥ Muslim 7";
  QTest::newRow("key without prefix") << "x"
                                      << "id"
                                      << "3"
                                      << "ibnu-majah"
                                      << "HR. Ibnu Majah no. 3";
  // The packs spell five collections their own way; both spellings name the collection.
  QTest::newRow("pack spelling, en") << "Abu Dawud"
                                     << "en"
                                     << "2357"
                                     << "hadith.abu-dawud"
                                     << "Sunan Abī Dāwūd 2357";
  QTest::newRow("pack spelling, id") << "x"
                                     << "id"
                                     << "12"
                                     << "hadith.tirmidhi"
                                     << "HR. Tirmidzi no. 12";
  QTest::newRow("pack spelling, ar") << "x"
                                     << "ar"
                                     << "4"
                                     << "hadith.ibn-majah"
                                     << "رواه ابن ماجه (4)";
  QTest::newRow("musnad-ahmad") << "x"
                                << "en"
                                << "5"
                                << "hadith.musnad-ahmad"
                                << "Musnad Aḥmad 5";
  QTest::newRow("muwatta") << "x"
                           << "en"
                           << "6"
                           << "hadith.muwatta"
                           << "Muwaṭṭaʾ Mālik 6";
  // An id that names no known collection falls back to the title, inside the same Indonesian
  // wording.
  QTest::newRow("unknown id, id") << "Riyad"
                                  << "id"
                                  << "2357"
                                  << "hadith.riyad"
                                  << "HR. Riyad no. 2357";
  // In Arabic the fallback also leaves out the leading verb that known collections get, so only
  // the title and the number remain.
  QTest::newRow("unknown id, ar") << "Riyad"
                                  << "ar"
                                  << "2357"
                                  << "hadith.riyad"
                                  << "Riyad (2357)";
  QTest::newRow("unknown id, en") << "Riyad"
                                  << "en"
                                  << "9"
                                  << "riyad"
                                  << "Riyad 9";
}

void TestCitations::hadithReference() {
  QFETCH(QString, title);
  QFETCH(QString, lang);
  QFETCH(QString, number);
  QFETCH(QString, id);
  QFETCH(QString, expected);
  QCOMPARE(citation::hadithReference(title, lang, number, id), expected);
}

void TestCitations::ayahReference_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("expected");
  QTest::newRow("id") << "id"
                      << "QS. Al-Baqarah [2]: 255";
  QTest::newRow("ar") << "ar"
                      << "[البقرة: 255]";
  QTest::newRow("en") << "en"
                      << "Qur'an 2:255 (Al-Baqarah)";
}

void TestCitations::ayahReference() {
  QFETCH(QString, lang);
  QFETCH(QString, expected);
  // The ayah comes first and the surah number third. Two names are passed because the Arabic form
  // uses the Arabic one and leaves out the surah number, while the others use the Latin one.
  QCOMPARE(citation::ayahReference(255, lang, 2, QStringLiteral("Al-Baqarah"), QStringLiteral("البقرة")), expected);
}

void TestCitations::citeText_data() {
  QTest::addColumn<QString>("arabic");
  QTest::addColumn<QString>("translit");
  QTest::addColumn<QString>("translation");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<bool>("hasDetail");
  QTest::addColumn<QString>("expected");
  // Parts are joined by an empty line, and the source line comes last with its detail after a
  // middle dot.
  QTest::newRow("all parts") << "ع"
                             << "t"
                             << "tr"
                             << "Sahih International" << true << "ع\n\nt\n\ntr\n\n— Q 1:1 · Sahih International";
  QTest::newRow("empty transliteration") << "ع"
                                         << ""
                                         << "tr"
                                         << "" << false << "ع\n\ntr\n\n— Q 1:1";
  // Blank means nothing but white space. Such parts vanish together with their separator, but ` t
  // ` keeps its spaces, so parts are tested trimmed and written untrimmed. The blank detail here
  // also leaves no middle dot behind.
  QTest::newRow("blank parts dropped, others kept as they are") << "  "
                                                                << " t "
                                                                << "\n"
                                                                << "" << true << " t \n\n— Q 1:1";
  QTest::newRow("source line alone") << ""
                                     << ""
                                     << ""
                                     << "" << false << "— Q 1:1";
}

void TestCitations::citeText() {
  QFETCH(QString, arabic);
  QFETCH(QString, translit);
  QFETCH(QString, translation);
  QFETCH(QString, detail);
  QFETCH(bool, hasDetail);
  QFETCH(QString, expected);
  // No detail and an empty detail are different arguments, and both must end in a bare source
  // line.
  const auto d = hasDetail ? std::optional<QString>(detail) : std::nullopt;
  QCOMPARE(citation::citeText(arabic, translit, translation, QStringLiteral("Q 1:1"), d), expected);
}

void TestCitations::duaReference_data() {
  QTest::addColumn<QString>("lang");
  QTest::addColumn<QString>("detail");
  QTest::addColumn<QString>("expected");
  QTest::newRow("id") << "id"
                      << ""
                      << "Hisnul Muslim";
  // The detail is trimmed before it is joined: ` 12 ` is shown as `12`.
  QTest::newRow("ar with detail") << "ar"
                                  << " 12 "
                                  << "حصن المسلم · 12";
  // A detail of spaces only is empty once trimmed, so the middle dot is left out too.
  QTest::newRow("en blank detail") << "en"
                                   << "   "
                                   << "Ḥiṣn al-Muslim";
}

void TestCitations::duaReference() {
  QFETCH(QString, lang);
  QFETCH(QString, detail);
  QFETCH(QString, expected);
  QCOMPARE(citation::duaReference(lang, detail), expected);
}

// When the pointer moves between neighbouring targets, the leave of the old one and the enter of
// the new one may come in either order. Both must end with B published.
void TestCitations::hoverHandOver_data() {
  QTest::addColumn<bool>("leaveFirst");
  QTest::newRow("leave A, then enter B") << true;
  QTest::newRow("enter B, then leave A") << false;
}

void TestCitations::hoverHandOver() {
  QFETCH(bool, leaveFirst);
  StateContainer c;
  QVERIFY(!c.read(hoveredCitationProvider));
  // The slots hold a pointer to the container, so they are declared after it and destroyed before
  // it.
  CitationHoverSlot a(&c);
  CitationHoverSlot b(&c);
  // A slot publishes a function, not a finished text; text() calls it when the citation is wanted.
  a.enter([] { return QStringLiteral("A"); });
  QCOMPARE(c.read(hoveredCitationProvider).text(), QStringLiteral("A"));
  if (leaveFirst) {
    a.leave();
    QVERIFY(!c.read(hoveredCitationProvider));
    b.enter([] { return QStringLiteral("B"); });
  } else {
    b.enter([] { return QStringLiteral("B"); });
    // leave() clears the provider only while the slot's own citation is in it, so a late leave
    // cannot wipe out B.
    a.leave();  // no longer A's: B stays
  }
  QVERIFY(bool(c.read(hoveredCitationProvider)));
  QCOMPARE(c.read(hoveredCitationProvider).text(), QStringLiteral("B"));
  // B is the current owner, so its leave does empty the provider, and at once.
  b.leave();
  QVERIFY(!c.read(hoveredCitationProvider));
}

void TestCitations::removedTargetEmptiesAfterFrame() {
  StateContainer c;
  int calls = 0;
  // Held by pointer so that the slot can be destroyed in mid-test, like a target that goes away
  // under the pointer without a leave.
  auto a = std::make_unique<CitationHoverSlot>(&c);
  a->enter([&calls] {
    ++calls;
    return QStringLiteral("A");
  });
  QCOMPARE(calls, 0);  // built only when asked for
  // Unlike leave(), destruction does not clear the provider on the spot; the clearing is put off.
  a.reset();
  QVERIFY(bool(c.read(hoveredCitationProvider)));  // still there until the frame ends
  // Runs the event loop until the put-off clearing has happened, and fails if it does not come in
  // time.
  QTRY_VERIFY(!c.read(hoveredCitationProvider));

  // A target that goes while another one is published leaves the other alone.
  auto b = std::make_unique<CitationHoverSlot>(&c);
  CitationHoverSlot d(&c);
  b->enter([] { return QStringLiteral("B"); });
  // D takes over the provider while B still exists, so B no longer owns what is published when it
  // is destroyed.
  d.enter([] { return QStringLiteral("D"); });
  b.reset();
  // Gives a put-off clearing time to run. Without the wait the check would pass even if B's
  // removal wiped out D a moment later.
  QTest::qWait(20);
  QCOMPARE(c.read(hoveredCitationProvider).text(), QStringLiteral("D"));
}

QTEST_MAIN(TestCitations)
#include "tst_citations.moc"
