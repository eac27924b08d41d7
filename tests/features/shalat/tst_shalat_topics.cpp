// The prayer guide's topics: the shipped file against the fixed table of topics and the Qur'an
// corpus, the fonts that must draw it, the search rule, the parser's refusals, and the two view
// models over it (tabs filtered by the search text, a page in the content language).
#include "app/core/settings/settings_controller.h"
#include "app/core/util/assets.h"
#include "app/domain/quran/surah_index.h"
#include "app/features/shalat/data/shalat_topics.h"
#include "app/features/shalat/presentation/shalat_screen_model.h"
#include "app/features/shalat/presentation/shalat_topic_model.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/citations.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QFile>
#include <QGuiApplication>
#include <QRawFont>
#include <QtTest>

#include <nlohmann/json.hpp>

namespace {

// Aggregate filled by position, so the order of the fields is the order of the strings in each
// table line. The field id is the topic's id; the Indonesian title is idTitle. The strings are
// UTF-8 and are decoded with fromUtf8 before a comparison.
struct Row {
  const char *id, *category, *icon, *en, *idTitle, *ar;
};
// The fixed table of topics, in list order.
const Row kTable[] = {
    {"how-to-pray", "essentials", "mosque", "How to pray", "Cara shalat", "كيفية الصلاة"},
    {"wudu", "essentials", "water_drop", "Wuḍūʾ", "Wudhu", "الوضوء"},
    {"ghusl", "essentials", "shower", "Ghusl", "Mandi besar", "الغسل"},
    {"tayammum", "essentials", "landscape", "Tayammum", "Tayamum", "التيمم"},
    {"recitations-in-salah", "companion", "menu_book", "Recitations in salah", "Bacaan dalam shalat", "أذكار الصلاة"},
    {"after-salah-dhikr", "companion", "spa", "After-salah dhikr", "Dzikir setelah shalat", "أذكار بعد الصلاة"},
    {"rawatib", "sunnah", "event_note", "Sunan Rawātib", "Sunnah rawatib", "السنن الرواتب"},
    {"witr", "sunnah", "nights_stay", "Witr", "Witir", "الوتر"},
    {"tahajjud", "sunnah", "bedtime", "Tahajjud · Qiyām al-Layl", "Tahajud · Qiyāmullail", "التهجد"},
    {"duha", "sunnah", "wb_sunny", "Ḍuḥā", "Dhuha", "صلاة الضحى"},
    {"istikhara", "sunnah", "help_center", "Istikhārah", "Istikharah", "الاستخارة"},
    {"hajat", "sunnah", "volunteer_activism", "Ṣalāt al-Ḥājah", "Shalat hajat", "صلاة الحاجة"},
    {"tasbih", "sunnah", "all_inclusive", "Ṣalāt at-Tasbīḥ", "Shalat tasbīḥ", "صلاة التسبيح"},
    {"tawbah", "sunnah", "spa", "Ṣalāt at-Tawbah", "Shalat tobat", "صلاة التوبة"},
    {"tahiyyat-masjid", "sunnah", "mosque", "Taḥiyyat al-Masjid", "Tahiyatul masjid", "تحية المسجد"},
    {"tarawih", "sunnah", "nights_stay", "Tarāwīḥ", "Tarawih", "صلاة التراويح"},
    {"jumuah", "special", "event", "Jumuʿah", "Shalat Jumat", "صلاة الجمعة"},
    {"eid", "special", "celebration", "ʿĪd prayer", "Shalat ʿĪd", "صلاة العيد"},
    {"sahwi", "special", "rule", "Sujūd al-Sahwi", "Sujud sahwi", "سجود السهو"},
    {"travel", "special", "flight", "Travel · Qaṣr & Jamʿ", "Safar · Qaṣar & Jamak", "السفر"},
    {"sick", "special", "healing", "Sick · sitting · lying-down", "Sakit · duduk · berbaring",
     "المريض · جالسًا · مضطجعًا"},
    {"janazah", "special", "church", "Janāzah (funeral prayer)", "Shalat jenazah", "صلاة الجنازة"},
    {"istisqa", "special", "cloud", "Ṣalāt al-Istisqāʾ", "Shalat istisqaʾ", "صلاة الاستسقاء"},
    {"kusuf", "special", "brightness_2", "Ṣalāt al-Kusūf · al-Khusūf", "Shalat gerhana", "صلاة الكسوف"},
    {"laylat-qadr", "special", "auto_awesome", "Laylat al-Qadr", "Lailatul Qadar", "ليلة القدر"},
    {"qunut-nazilah", "special", "shield_moon", "Qunūt Nāzilah", "Qunut nazilah", "قنوت النازلة"},
};

// qFatal ends the whole run when the file cannot be opened, so a caller never goes on with empty
// bytes and passes over nothing.
QByteArray readFile(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) qFatal("cannot read %s", qPrintable(path));
  return f.readAll();
}

// The macro is a string literal joined to the path at compile time. This is the copy in the source
// tree; the directory set in initTestCase is under the build tree.
const QString kAsset = QStringLiteral(TAVREL_SOURCE_DIR "/assets/content/shalat_topics.json");

// Indonesian and Arabic are optional values and are tested for being present. English is a plain
// string with no absent state, so it is tested for being non-empty.
bool complete(const L10n3& t) { return t.id && t.ar && !t.en.isEmpty(); }

// Finds the role's number by a reverse lookup of its name. An unknown name asks for role -1 rather
// than 0, which is a real role in Qt (the display role).
QVariant roleOf(LiveListModel* model, int row, const char* role) {
  return model->data(model->index(row), model->roleNames().key(role, -1));
}

QStringList idsOf(LiveListModel* model) {
  QStringList ids;
  for (int i = 0; i < model->count(); ++i) ids << roleOf(model, i, "topicId").toString();
  return ids;
}

// A small file: one topic with English alone in its title and a block of each kind.
const char* kFixture = R"({"topics": [
  {"id": "only-en", "category": "sunnah", "icon": "x", "title": {"en": "English only"},
   "subtitle": {"en": "Sub", "id": "Sub id", "ar": "فرعي"},
   "blocks": [{"type": "heading", "heading": {"en": "H"}},
              {"type": "list", "numbered": true, "items": [{"en": "a"}, {"en": "b", "ar": "ب"}]},
              {"type": "text", "text": {"en": "T", "id": "T id"}},
              {"type": "arabic", "arabic": "سبحان الله", "transliteration": "Subhanallah", "countLabel": "3×"},
              {"type": "citation", "reference": "Muslim 597"}]}]})";

}  // namespace

// Qt Test runs initTestCase first and then the slots in the order declared; a slot ending in _data
// supplies the rows for its namesake. The slots that check the shipped content share _shipped,
// which is filled once and then only read, so they don't depend on each other's order.
class TestShalatTopics : public QObject {
  Q_OBJECT

  ShalatTopics _shipped;

 private slots:
  void initTestCase();
  void shippedTableAndOrder();
  void everyTextInThreeLanguages();
  void quotedVersesEqualTheCorpus();
  void arabicFontsDrawEveryLetter();
  void search_data();
  void search();
  void unknownIdShowsTheFirstTopic();
  void fixtureFallsBackToEnglish();
  void parserRefuses_data();
  void parserRefuses();
  void tabsFollowTheQueryAndLanguage();
  void topicPageInTheContentLanguage();
};

void TestShalatTopics::initTestCase() {
  // Set before any view model is built, because the models in the later tests are given no path of
  // their own.
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  _shipped = ShalatTopics::parse(readFile(kAsset));
}

// The 26 topics in the table's order, with its ids, categories, icons and titles; the first
// topic opens with the rakʿah counts and the steps of one rakʿah.
void TestShalatTopics::shippedTableAndOrder() {
  const auto& all = _shipped.all();
  // The sizes must agree before the loop: QCOMPARE returns from the function on failure, so a
  // longer topic list can't index past the end of kTable.
  QCOMPARE(int(all.size()), int(std::size(kTable)));
  for (std::size_t i = 0; i < all.size(); ++i) {
    const ShalatTopic& t = all[i];
    QCOMPARE(t.id, QString::fromUtf8(kTable[i].id));
    QCOMPARE(t.category, QString::fromUtf8(kTable[i].category));
    QCOMPARE(t.icon, QString::fromUtf8(kTable[i].icon));
    QCOMPARE(t.title.en, QString::fromUtf8(kTable[i].en));
    // An absent translation becomes an empty string, which no title in the table equals, so a
    // missing Indonesian or Arabic title fails here instead of being dereferenced.
    QCOMPARE(t.title.id.value_or(QString()), QString::fromUtf8(kTable[i].idTitle));
    QCOMPARE(t.title.ar.value_or(QString()), QString::fromUtf8(kTable[i].ar));
  }
  // Indexes count from 0 in the table's order: 12 is tasbih and 25 is qunut-nazilah, the last.
  // Moving a topic in the table means moving these two numbers as well.
  QCOMPARE(all[12].subtitle.en, QStringLiteral("4 rakʿah with 75 tasbīḥ in each — 300 total. Reported once a day, "
                                               "week, month, year, or once in a lifetime."));
  QCOMPARE(all[25].subtitle.ar.value_or(QString()),
           QStringLiteral("قنوت النازلة — يُقال في أي صلاة فريضة عند نزول البلاء."));

  const auto& blocks = all[0].blocks;
  // Guards the fixed indexes 0 to 3 below. The kinds are fixed too: std::get throws when a block
  // holds another kind.
  QVERIFY(blocks.size() > 4);
  QCOMPARE(std::get<HeadingBlock>(blocks[0]).heading.en, QStringLiteral("Rakʿah counts"));
  const auto& counts = std::get<ListBlock>(blocks[1]);
  QVERIFY(!counts.numbered);
  QStringList lines;
  for (const auto& item : counts.items) lines << item.en;
  QCOMPARE(lines, (QStringList{"Fajr — 2 rakʿah", "Ẓuhr — 4 rakʿah", "ʿAṣr — 4 rakʿah", "Maghrib — 3 rakʿah",
                               "ʿIshāʾ — 4 rakʿah"}));
  QCOMPARE(std::get<HeadingBlock>(blocks[2]).heading.en, QStringLiteral("Each rakʿah"));
  QVERIFY(!std::get<ListBlock>(blocks[3]).numbered);
}

// Titles, subtitles, headings, paragraphs and list items carry all three languages; every Arabic
// block has a transliteration and a meaning; every topic has a source that opens in the program.
void TestShalatTopics::everyTextInThreeLanguages() {
  for (const ShalatTopic& t : _shipped.all()) {
    QVERIFY2(complete(t.title) && complete(t.subtitle), qPrintable(t.id));
    // Starts again at false for each topic, so a source in one topic can't count for the next.
    bool opensSource = false;
    for (const ShalatBlock& b : t.blocks) {
      // get_if gives null for any other kind, so at most one of these branches acts on a block.
      if (const auto* h = std::get_if<HeadingBlock>(&b)) QVERIFY2(complete(h->heading), qPrintable(t.id));
      if (const auto* p = std::get_if<TextBlock>(&b)) QVERIFY2(complete(p->text), qPrintable(t.id));
      if (const auto* l = std::get_if<ListBlock>(&b)) {
        for (const auto& item : l->items) QVERIFY2(complete(item), qPrintable(t.id + u' ' + item.en));
      }
      if (const auto* a = std::get_if<ArabicBlock>(&b)) {
        QVERIFY2(!a->transliteration.isEmpty(), qPrintable(t.id));
        // The optional is tested before it is dereferenced, so an Arabic block with no meaning
        // fails with its topic and transliteration in the message.
        QVERIFY2(a->translation && complete(*a->translation), qPrintable(t.id + u' ' + a->transliteration));
      }
      // One citation that resolves to a route is enough. A topic may also cite references that
      // open nowhere.
      if (const auto* c = std::get_if<CitationBlock>(&b))
        opensSource |= !citation::resolveRoute(c->reference).isEmpty();
    }
    QVERIFY2(opensSource, qPrintable(t.id));
  }
}

// A quoted passage is the corpus's ayahs named by its reference, each followed by its number in
// ornate parentheses.
void TestShalatTopics::quotedVersesEqualTheCorpus() {
  // The corpus is used as one ayah per line, surah after surah, with no heading lines between
  // them; lineOf depends on that layout.
  const QStringList corpus =
      QString::fromUtf8(readFile(QStringLiteral(TAVREL_SOURCE_DIR "/assets/quran/uthmani.txt"))).split(u'\n');
  // Turns a surah and ayah into a line index from 0 by adding the lengths of the surahs before it.
  // For 2:5 the start is 4, surah 1 adds its 7 ayahs, and the result is 11, the twelfth line.
  const auto lineOf = [](int surah, int ayah) {
    int line = ayah - 1;
    for (int s = 1; s < surah; ++s) line += SurahIndex::byNumber(s).ayahCount;
    return line;
  };
  // Reads the raw JSON rather than _shipped, since the check needs the quran key that stands
  // beside the Arabic text.
  const auto doc = nlohmann::json::parse(readFile(kAsset).toStdString());
  int passages = 0;
  for (const auto& topic : doc["topics"]) {
    for (const auto& block : topic["blocks"]) {
      // Only blocks that name a passage are compared; other Arabic text, such as a dhikr, has no
      // ayah to be checked against.
      if (!block.contains("quran")) continue;
      ++passages;
      const QString ref = QString::fromStdString(block["quran"].get<std::string>());
      const QString text = QString::fromStdString(block["arabic"].get<std::string>());
      // A reference is a surah, a colon, and one ayah or a range. "2:285-286" gives surah 2, first
      // 285 and last 286. "2:255" has no second part, so value() falls back to the first and the
      // loop runs once.
      const QStringList range = ref.split(u':');
      const int surah = range[0].toInt();
      const QStringList ayahs = range[1].split(u'-');
      const int first = ayahs[0].toInt();
      const int last = ayahs.value(1, ayahs[0]).toInt();
      QString expected;
      for (int ayah = first; ayah <= last; ++ayah) {
        QString number;
        // U+0660 is the Arabic-Indic zero and the other nine digits follow it, so 2 becomes
        // U+0662. The digits are appended in their usual order, highest first; the display takes
        // care of direction.
        for (const QChar d : QString::number(ayah)) number += QChar(0x0660 + d.digitValue());
        if (!expected.isEmpty()) expected += u' ';
        // The right ornate parenthesis U+FD3F comes first in the string and U+FD3E last. These two
        // characters are not mirrored in right-to-left text, so this order makes them enclose the
        // number.
        expected += corpus[lineOf(surah, ayah)] + QStringLiteral(" \uFD3F") + number + QChar(0xFD3E);
      }
      // The match is exact, down to vowel marks and the single spaces between ayahs, so any edit
      // to a quoted verse in the topics file must follow the corpus.
      QCOMPARE(text, expected);
    }
  }
  // Keeps the test from passing with nothing compared, for example after the quran key is renamed.
  QVERIFY(passages >= 8);
}

// Every character of the Arabic boxes is in each face a reader can choose, or in the two faces
// drawn in their place.
void TestShalatTopics::arabicFontsDrawEveryLetter() {
  const QString fonts = QStringLiteral(TAVREL_SOURCE_DIR "/assets/fonts/");
  const QRawFont quran(fonts + "AmiriQuran-Regular.ttf", 20);
  const QRawFont amiri(fonts + "Amiri-Regular.ttf", 20);
  const QRawFont indoPak(fonts + "ScheherazadeNew-Regular.ttf", 20);
  // A face that failed to load would support no character, so a wrong path is caught here instead
  // of showing up as a missing letter.
  QVERIFY(quran.isValid() && amiri.isValid() && indoPak.isValid());
  for (const ShalatTopic& t : _shipped.all()) {
    for (const ShalatBlock& b : t.blocks) {
      const auto* a = std::get_if<ArabicBlock>(&b);
      if (!a) continue;
      for (const QChar c : a->arabic) {
        // Only spaces are skipped. Vowel marks, Arabic digits and the ornate parentheses must have
        // a glyph as well.
        if (c.isSpace()) continue;
        // One of the two faces is enough for a character. The message gives its code point in hex,
        // since a lone mark would be hard to read.
        const bool fallback = quran.supportsCharacter(c) || amiri.supportsCharacter(c);
        QVERIFY2(fallback, qPrintable(t.id + QStringLiteral(": U+") + QString::number(c.unicode(), 16)));
      }
    }
  }
}

// The columns are declared before the rows, and each row streams its values in that same order:
// language, category, query, expected ids.
void TestShalatTopics::search_data() {
  QTest::addColumn<QString>("language");
  QTest::addColumn<QString>("category");
  QTest::addColumn<QString>("query");
  QTest::addColumn<QStringList>("ids");
  // Expected whenever a query has nothing left after folding. Such a query counts as blank and
  // shows the whole tab, not an empty one.
  const QStringList essentials{"how-to-pray", "wudu", "ghusl", "tayammum"};
  QTest::newRow("blank") << "en"
                         << "essentials"
                         << "" << essentials;
  QTest::newRow("spaces") << "en"
                          << "essentials"
                          << "   " << essentials;
  QTest::newRow("punctuation folds to nothing") << "en"
                                                << "essentials"
                                                << "·—!" << essentials;
  // Folding leaves nothing of Arabic letters, so even the exact Arabic title of wudu gives all
  // four topics and not that one alone.
  QTest::newRow("Arabic folds to nothing") << "ar"
                                           << "essentials"
                                           << "الوضوء" << essentials;
  // Case and diacritics are both folded: "WUDU" finds the title "Wuḍūʾ".
  QTest::newRow("diacritics folded") << "en"
                                     << "essentials"
                                     << "WUDU" << QStringList{"wudu"};
  // The Indonesian title is "Mandi besar", yet the English word finds it: the English title is
  // searched in every language, as the Arabic row below also shows.
  QTest::newRow("English title only, Indonesian") << "id"
                                                  << "essentials"
                                                  << "ghusl" << QStringList{"ghusl"};
  QTest::newRow("English title only, Arabic") << "ar"
                                              << "special"
                                              << "funeral" << QStringList{"janazah"};
  QTest::newRow("Indonesian subtitle") << "id"
                                       << "essentials"
                                       << "junub" << QStringList{"ghusl"};
  // The counterpart of the row above: the same word finds ghusl under Indonesian and nothing under
  // English, so a subtitle is searched only in the reader's language.
  QTest::newRow("Indonesian text not searched in English") << "en"
                                                           << "essentials"
                                                           << "junub" << QStringList{};
  QTest::newRow("subtitle") << "en"
                            << "sunnah"
                            << "last third" << QStringList{"tahajjud"};
  // A search stays within its category. The topic wudu exists, but under essentials.
  QTest::newRow("another tab") << "en"
                               << "special"
                               << "wudu" << QStringList{};
}

void TestShalatTopics::search() {
  QFETCH(QString, language);
  QFETCH(QString, category);
  QFETCH(QString, query);
  QFETCH(QStringList, ids);
  QStringList found;
  // The ids are collected in the order returned, and the lists are compared in order, so this
  // checks the sorting of a tab as well as its members.
  for (const ShalatTopic* t : _shipped.inCategory(category, query, language)) found << t->id;
  QCOMPARE(found, ids);
}

void TestShalatTopics::unknownIdShowsTheFirstTopic() {
  QCOMPARE(_shipped.byId("travel")->id, QStringLiteral("travel"));
  QCOMPARE(_shipped.byId("no-such-topic")->id, QStringLiteral("how-to-pray"));
  QCOMPARE(_shipped.byId("")->id, QStringLiteral("how-to-pray"));
  // With no topics there is no first one to fall back to, so byId returns null and a caller must
  // allow for it.
  QVERIFY(!ShalatTopics().byId("travel"));
}

void TestShalatTopics::fixtureFallsBackToEnglish() {
  const ShalatTopics topics = ShalatTopics::parse(kFixture);
  // A reference into topics, which has to stay alive to the end of the test.
  const ShalatTopic& t = topics.all().front();
  QCOMPARE(t.title.text("ar"), QStringLiteral("English only"));
  QCOMPARE(t.subtitle.text("ar"), QStringLiteral("فرعي"));
  const auto blocks = shalat_detail::topicBlocks(t, "ar");
  QCOMPARE(int(blocks.size()), 5);
  // The fallback is made for each item by itself: "a" has no Arabic and stays English, while the
  // second item shows its Arabic.
  QCOMPARE(blocks[1].items, (QStringList{"a", "ب"}));
  QVERIFY(blocks[1].numbered);
  // This paragraph has English and Indonesian but no Arabic. The fallback goes straight to
  // English, never to another translation.
  QCOMPARE(blocks[2].text, QStringLiteral("T"));
  QCOMPARE(blocks[3].kind, QStringLiteral("arabic"));
  QCOMPARE(blocks[3].countLabel, QStringLiteral("3×"));
  // A missing meaning reaches the view as an empty string. The citation below carries its
  // reference in the same text field that a paragraph uses.
  QCOMPARE(blocks[3].translation, QString());
  QCOMPARE(blocks[4].text, QStringLiteral("Muslim 597"));
}

void TestShalatTopics::parserRefuses_data() {
  QTest::addColumn<QByteArray>("json");
  QTest::addColumn<QString>("message");
  // Wraps a single topic in the outer object, so each row shows only the topic that is at fault.
  const auto one = [](const char* topic) { return QByteArray(R"({"topics": [)") + topic + "]}"; };
  QTest::newRow("not JSON") << QByteArray("{") << "not a JSON object";
  QTest::newRow("no topics") << QByteArray(R"({"topics": []})") << "no topics";
  // Blocks are counted from 1 in the message, so the first block is "block 1".
  QTest::newRow("unknown block") << one(R"({"id": "a", "category": "sunnah", "icon": "x", "title": {"en": "A"},
      "subtitle": {"en": "S"}, "blocks": [{"type": "video"}]})")
                                 << "topic a block 1: unknown block type video";
  // The transliteration is a single space: blank text is refused just like missing text.
  QTest::newRow("no transliteration") << one(R"({"id": "a", "category": "sunnah", "icon": "x", "title": {"en": "A"},
      "subtitle": {"en": "S"}, "blocks": [{"type": "arabic", "arabic": "س", "transliteration": " "}]})")
                                      << "arabic block without text";
  QTest::newRow("unknown category") << one(R"({"id": "a", "category": "other", "icon": "x", "title": {"en": "A"},
      "subtitle": {"en": "S"}, "blocks": []})")
                                    << "unknown category other";
  // An Indonesian title does not make up for a blank English one, because English is what every
  // other language falls back to.
  QTest::newRow("blank English title") << one(R"({"id": "a", "category": "sunnah", "icon": "x",
      "title": {"en": " ", "id": "A"}, "subtitle": {"en": "S"}, "blocks": []})")
                                       << "topic a/title: not a text";
  QTest::newRow("id twice") << QByteArray(R"({"topics": [
      {"id": "a", "category": "sunnah", "icon": "x", "title": {"en": "A"}, "subtitle": {"en": "S"}, "blocks": []},
      {"id": "a", "category": "sunnah", "icon": "x", "title": {"en": "A"}, "subtitle": {"en": "S"}, "blocks": []}]})")
                            << "id used twice";
}

void TestShalatTopics::parserRefuses() {
  QFETCH(QByteArray, json);
  QFETCH(QString, message);
  // Only std::runtime_error is caught. The exceptions of nlohmann::json derive from std::exception
  // directly, so the "not JSON" row also requires the parser to turn a syntax error into its own
  // kind. The message is matched as a part, which leaves room for the parser to add context.
  try {
    ShalatTopics::parse(json);
    QFAIL("parsed");
  } catch (const std::runtime_error& e) {
    QVERIFY2(QString::fromUtf8(e.what()).contains(message), e.what());
  }
}

// The four tabs fill once the file is read; the search text and the language setting refilter them.
void TestShalatTopics::tabsFollowTheQueryAndLanguage() {
  test_app::App app;
  auto settings = std::make_shared<SettingsState>();
  // The provider captures the variable by reference, so it returns whatever settings points to
  // when it is next run. The model is declared last and is therefore destroyed before the settings
  // and the container it uses.
  app.container.overrideProvider(settingsStateProvider, [&settings](Ref<SettingsStatePtr>&) { return settings; });
  ShalatScreenModel vm(&app.container, nullptr);
  // The topics arrive later, through the event loop, hence the wait of up to ten seconds. Once one
  // tab is filled, the others are compared at once.
  QTRY_COMPARE_WITH_TIMEOUT(vm.essentials()->count(), 4, 10000);
  QCOMPARE(vm.companion()->count(), 2);
  QCOMPARE(vm.sunnah()->count(), 10);
  QCOMPARE(vm.special()->count(), 10);
  QCOMPARE(roleOf(vm.essentials(), 1, "topicTitle").toString(), QStringLiteral("Wuḍūʾ"));

  // The spaces around the query are ignored and part of a word is enough. The rows are right as
  // soon as setQuery returns, with no wait.
  vm.setQuery("  tayam ");
  QCOMPARE(idsOf(vm.essentials()), QStringList{"tayammum"});
  QCOMPARE(vm.special()->count(), 0);
  vm.setQuery("");
  QCOMPARE(vm.special()->count(), 10);

  // Makes a new state object instead of changing the shared one. Assigning it alone changes
  // nothing on screen; the invalidate call makes the provider run again and pick it up.
  settings = std::make_shared<SettingsState>(settings->copyWith({.locale = QStringLiteral("id")}));
  app.container.invalidate(settingsStateProvider);
  // Row 1 is still wudu, since the order of topics does not depend on the language; only its texts
  // change.
  QTRY_COMPARE(roleOf(vm.essentials(), 1, "topicTitle").toString(), QStringLiteral("Wudhu"));
  QCOMPARE(roleOf(vm.essentials(), 1, "topicSubtitle").toString(),
           QStringLiteral("Bersuci ringan — disyaratkan sebelum setiap shalat."));
}

// The page shows the named topic, the first one for an unknown id, and follows the language.
void TestShalatTopics::topicPageInTheContentLanguage() {
  test_app::App app;
  auto settings = std::make_shared<SettingsState>();
  app.container.overrideProvider(settingsStateProvider, [&settings](Ref<SettingsStatePtr>&) { return settings; });
  ShalatTopicModel vm(&app.container, nullptr);
  // The id is set before the file has been read, so the model must keep it and show the topic once
  // the data is there.
  vm.setTopicId("travel");
  QTRY_COMPARE_WITH_TIMEOUT(vm.title(), QStringLiteral("Travel · Qaṣr & Jamʿ"), 10000);
  QVERIFY(vm.blocks()->count() > 3);
  QCOMPARE(roleOf(vm.blocks(), 0, "kind").toString(), QStringLiteral("arabic"));
  // The data is loaded by now, so the new topic shows at once and is compared without waiting.
  vm.setTopicId("nothing-here");
  QCOMPARE(vm.title(), QStringLiteral("How to pray"));
  QCOMPARE(roleOf(vm.blocks(), 0, "text").toString(), QStringLiteral("Rakʿah counts"));
  // The id is still the unknown one, so this also checks that the fallback topic follows a change
  // of language.
  settings = std::make_shared<SettingsState>(settings->copyWith({.locale = QStringLiteral("ar")}));
  app.container.invalidate(settingsStateProvider);
  QTRY_COMPARE(vm.title(), QStringLiteral("كيفية الصلاة"));
  QCOMPARE(roleOf(vm.blocks(), 0, "text").toString(), QStringLiteral("عدد الركعات"));
}

// A QGuiApplication is needed, not the core one, because QRawFont works through the platform's
// font support. The exit code is the number of failed tests, so 0 means that all passed.
int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  TestShalatTopics test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_shalat_topics.moc"
