// The du'a collection and situation index read all or nothing, situations matched in collection
// order, the counters over a real preferences file (a refused write keeps the count), and the
// screens' words: subtitles, the grid, the cut lines and the search.
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/features/dua/data/dhikr_counters.h"
#include "app/features/dua/data/dua_collection.h"
#include "app/features/dua/data/dua_views.h"
#include "app/features/dua/presentation/dua_models.h"
#include "app/l10n/app_localizations.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_haptics.h"
#include "tests/support/small_tmpfs.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Takes the categories as one ready-made JSON list, so an empty argument gives `{"categories":
// []}`, which is a readable collection with nothing in it.
QByteArray collection(const QByteArray& categories) { return "{\"categories\": [" + categories + "]}"; }

// The title is raw JSON rather than a plain string, so a test can pass a broken one. The default
// has English only, `T`, and readerTaps looks for that word in the counter's label. The id goes in
// unescaped and must not hold a quote.
QByteArray category(const char* id, const QByteArray& items, const QByteArray& title = "{\"en\": \"T\"}") {
  return "{\"id\": \"" + QByteArray(id) + "\", \"title\": " + title + ", \"items\": [" + items + "]}";
}

// `extra` follows the last field inside the braces, so it has to bring its own leading comma. The
// item number stays 1 for every item, so these collections also show that repeated numbers within
// a category are accepted. The text under `id_` is what ends up in DuaItem::id.
QByteArray item(const QByteArray& extra = {}) {
  return "{\"id\": 1, \"ar\": \"\\u0630\\u0643\\u0631\", \"en\": \"E\", \"id_\": \"I\"" + extra + "}";
}

// Writes each match as category, dot, zero-based place, so one list comparison catches a wrong
// order, a duplicate and a missing item alike.
QStringList idsOf(const std::vector<DuaMatch>& matches) {
  QStringList out;
  for (const DuaMatch& m : matches) out << m.categoryId + u'.' + QString::number(m.index);
  return out;
}

}  // namespace

class TestDuaCollection : public QObject {
  Q_OBJECT

 private slots:
  // Three items take the optional fields through their cases: left out, filled in, and null or
  // zero.
  void items() {
    const DuaCategories c = parseDuaCollection(collection(
        category("morning", item() + "," + item(", \"repeat\": 3.9, \"trans\": \"Subḥān\", \"source\": \"Muslim\"") +
                                "," + item(", \"repeat\": 0, \"trans\": null, \"source\": null"))));
    QCOMPARE(c.size(), std::size_t(1));
    const auto& items = c[0].items;
    // With the optional fields left out, the repeat is 1, the transliteration is empty and the
    // source is absent.
    QCOMPARE(items[0], (DuaItem{"ذكر", "E", "I", {}, 1, std::nullopt}));
    // A fractional repeat is cut, not rounded: 3.9 gives 3.
    QCOMPARE(items[1].repeat, 3);
    QCOMPARE(items[1].trans, QStringLiteral("Subḥān"));
    QCOMPARE(items[1].source, std::optional<QString>("Muslim"));
    // A stored 0 stays 0 and is not lifted to the default of 1, so the code that uses a repeat has
    // to cope with values below 1.
    QCOMPARE(items[2].repeat, 0);
    QCOMPARE(items[2].trans, QString());
    QCOMPARE(parseDuaCollection(collection({})).size(), std::size_t(0));
  }

  // A title is looked up in three steps: the language asked for, then English, then the category's
  // id. Category `a` has no Indonesian title and answers `Morning`; category `b` has no title at
  // all and answers `b`.
  void titles() {
    const DuaCategories c = parseDuaCollection(
        collection(category("a", {}, R"({"en": "Morning", "ar": "الصباح"})") + "," + category("b", {}, "{}")));
    QCOMPARE(c[0].titleFor("ar"), QStringLiteral("الصباح"));
    QCOMPARE(c[0].titleFor("id"), QStringLiteral("Morning"));
    QCOMPARE(c[1].titleFor("id"), QStringLiteral("b"));
  }

  // Each row holds a single defect, and one bad item is enough to refuse the whole collection.
  void refused_data() {
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("not JSON") << QByteArray("{");
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("no categories") << QByteArray("{}");
    QTest::newRow("category not an object") << collection("1");
    QTest::newRow("no title") << collection(R"({"id": "a", "items": []})");
    QTest::newRow("title not text") << collection(category("a", {}, R"({"en": 1})"));
    QTest::newRow("item without id_") << collection(category("a", R"({"id": 1, "ar": "x", "en": "y"})"));
    // The number is written as text, `"1"`; it is refused, not converted.
    QTest::newRow("item id not a number")
        << collection(category("a", R"({"id": "1", "ar": "x", "en": "y", "id_": "z"})"));
    QTest::newRow("repeat not a number") << collection(category("a", item(", \"repeat\": \"3\"")));
    // A null source is accepted in items(), but a value of another type is not.
    QTest::newRow("source not text") << collection(category("a", item(", \"source\": 5")));
    QTest::newRow("item not an object") << collection(category("a", "2"));
  }
  void refused() {
    QFETCH(QByteArray, bytes);
    QVERIFY_THROWS_EXCEPTION(DuaFormatError, parseDuaCollection(bytes));
  }

  void situations() {
    // The first situation names its categories out of order, one of them twice, and adds an id the
    // collection does not have. The second names only that unknown id and has no labels.
    const SituationGroups groups = parseSituationGroups(
        R"({"groups": [{"id": "feel", "labels": {"en": "Feelings", "id": "Perasaan"}, "situations": [
              {"id": "anxious", "labels": {"en": "Anxious"}, "match": {"categories": ["evening", "morning", "evening", "x"]}},
              {"id": "none", "labels": {}, "match": {"categories": ["x"]}}]}]})");
    QCOMPARE(groups[0].labelFor("id"), QStringLiteral("Perasaan"));
    // Labels fall back as titles do: no Arabic leads to the English label, and no labels at all
    // lead to the situation's id.
    QCOMPARE(groups[0].situations[0].labelFor("ar"), QStringLiteral("Anxious"));
    QCOMPARE(groups[0].situations[1].labelFor("en"), QStringLiteral("none"));
    // The collection runs morning (two items), sleep, evening, while the situation says evening
    // first. Three matches must come out, morning's two ahead of evening's one, and sleep must
    // stay out.
    const DuaCategories c =
        parseDuaCollection(collection(category("morning", item() + "," + item()) + "," + category("sleep", item()) +
                                      "," + category("evening", item())));
    // The collection's order, every item of each category once; unknown ids add nothing.
    QCOMPARE(idsOf(matchesOf(c, groups[0].situations[0])), (QStringList{"morning.0", "morning.1", "evening.0"}));
    QVERIFY(matchesOf(c, groups[0].situations[1]).empty());
    // A category id that is a number refuses the index, and so does a group without its
    // `situations` list just below.
    QVERIFY_THROWS_EXCEPTION(DuaFormatError,
                             parseSituationGroups(R"({"groups": [{"id": "g", "labels": {}, "situations": [
                                 {"id": "s", "labels": {}, "match": {"categories": [1]}}]}]})"));
    QVERIFY_THROWS_EXCEPTION(DuaFormatError, parseSituationGroups(R"({"groups": [{"id": "g", "labels": {}}]})"));
  }

  // The shipped situation index: every label in the three languages, every situation pointing at
  // categories the collection must have.
  void shippedSituations() {
    // The assets directory has to be set before the repository loads, because the files are looked
    // up under it.
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    const SituationGroups groups = awaitResult(DuaRepository().loadSituationTags());
    QVERIFY(!groups.empty());
    // Used for membership only; the order of these ids is checked in shippedCollection.
    const QStringList required{"morning", "evening", "after-salah", "sleep",      "travel",  "distress",
                               "food",    "home",    "family",      "protection", "moments", "quranic"};
    // Blank texts are left out before the comparison, so a label of spaces counts as a missing
    // language. The codes are sorted so that the container's order does not matter, and the exact
    // match also fails on a fourth language.
    auto threeLanguages = [](const LanguageTexts& labels) {
      QStringList codes;
      for (const auto& [code, text] : labels) {
        if (!text.trimmed().isEmpty()) codes << code;
      }
      codes.sort();
      return codes == QStringList{"ar", "en", "id"};
    };
    for (const SituationGroup& g : groups) {
      QVERIFY2(threeLanguages(g.labels), qPrintable(g.id));
      QVERIFY(!g.situations.empty());
      for (const SituationTag& t : g.situations) {
        QVERIFY2(threeLanguages(t.labels), qPrintable(t.id));
        // A situation without categories would match nothing and open an empty list.
        QVERIFY2(!t.categories.empty(), qPrintable(t.id));
        for (const QString& c : t.categories) QVERIFY2(required.contains(c), qPrintable(t.id + ": " + c));
      }
    }
  }

  // The shipped collection: the twelve categories in the order of the library, titles in three
  // languages, every text filled in, and no Arabic letters in a transliteration or a source.
  void shippedCollection() {
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    const DuaCategories categories = awaitResult(DuaRepository().load());
    QStringList ids;
    for (const DuaCategory& c : categories) ids << c.id;
    // Comparing the whole list finds a category that is missing, added or moved.
    QCOMPARE(ids, (QStringList{"morning", "evening", "after-salah", "sleep", "travel", "distress", "food", "home",
                               "family", "protection", "moments", "quranic"}));
    // Covers U+0600 to U+06FF, the main Arabic block; static, so the pattern is built once.
    static const QRegularExpression arabicLetter(QStringLiteral("[\\x{0600}-\\x{06FF}]"));
    for (const DuaCategory& c : categories) {
      for (const char* code : {"en", "id", "ar"}) {
        QVERIFY2(c.titleFor(QString::fromLatin1(code)) != c.id, qPrintable(c.id + u' ' + QLatin1String(code)));
      }
      QVERIFY2(!c.items.empty(), qPrintable(c.id));
      for (std::size_t i = 0; i < c.items.size(); ++i) {
        const DuaItem& item = c.items[i];
        const QString where = c.id + u'.' + QString::number(i);
        // A failed QVERIFY2 leaves the test function, so the source is known to be present where
        // it is dereferenced further down.
        QVERIFY2(!item.ar.trimmed().isEmpty() && !item.en.trimmed().isEmpty() && !item.id.trimmed().isEmpty() &&
                     !item.trans.trimmed().isEmpty() && item.source && !item.source->trimmed().isEmpty(),
                 qPrintable(where));
        // The parser lets a repeat of 0 through, so the lower bound for the shipped items is held
        // here.
        QVERIFY2(item.repeat >= 1, qPrintable(where));
        QVERIFY2(!item.trans.contains(arabicLetter), qPrintable(where + u' ' + item.trans));
        QVERIFY2(!item.source->contains(arabicLetter), qPrintable(where + u' ' + *item.source));
      }
    }
  }

  // The reader's counter over a small evening category (item 0: three times; item 1, the last:
  // once): taps, the signal at the target, the advance by the test's timer, taps past the target,
  // the evening offer once, and places that do not exist.
  void readerTaps() {
    QTemporaryDir dir;
    // A store on a fresh directory, so every count starts at 0.
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
    auto haptics = std::make_shared<FakeHaptics>();
    haptics->motor = true;
    const DuaCategories categories =
        parseDuaCollection(collection(category("evening", item(", \"repeat\": 3") + "," + item())));
    // Works on a copy of the defaults, so only the two switches set below differ from them.
    auto settings = std::make_shared<SettingsState>(*defaultSettingsState());
    settings->dhikrAutoAdvance = true;
    settings->dhikrVibrate = true;
    StateContainer container;
    // The overrides come before the model is built, so the reader meets the small collection, the
    // fake motor and these settings from its first read.
    container.overrideProvider(dhikrCountersProvider, [prefs](Ref<std::shared_ptr<DhikrCounters>>&) {
      return std::make_shared<DhikrCounters>(prefs);
    });
    container.overrideProvider(hapticsProvider,
                               [haptics](Ref<std::shared_ptr<Haptics>>&) { return std::shared_ptr<Haptics>(haptics); });
    container.overrideProvider(duaCategoriesProvider, [categories](Ref<QFuture<DuaCategories>>&) {
      return QtFuture::makeReadyFuture(categories);
    });
    container.overrideProvider(settingsStateProvider,
                               [settings](Ref<SettingsStatePtr>&) { return SettingsStatePtr(settings); });
    container.overrideProvider(hasPrayerTimesProvider, [](Ref<bool>&) { return true; });

    DhikrReaderModel reader(&container, nullptr);
    std::vector<std::function<void()>> steps;
    // Steps are collected instead of run after a delay. The test decides when the advance happens
    // and can tap in between; the delay asked for must be 350 ms.
    reader.setScheduler([&steps](int ms, std::function<void()> step) {
      QCOMPARE(ms, 350);
      steps.push_back(std::move(step));
    });
    QSignalSpy offers(&reader, &DhikrReaderModel::eveningOfferWanted);
    reader.setCategoryId("evening");
    // The categories arrive through a future, so the reader becomes ready by way of the event
    // loop.
    QTRY_COMPARE(reader.status(), QStringLiteral("ready"));
    // The position shown counts from 1, while index() counts from 0.
    QCOMPARE(reader.position(), QStringLiteral("1/2"));

    reader.tap();
    reader.tap();
    QCOMPARE(reader.count(), 2);
    QVERIFY(!reader.done());
    reader.tap();
    QCOMPARE(reader.count(), 3);
    QVERIFY(reader.done());
    // Taps one and two buzz lightly. The third reaches the target of 3 and gives the heavy signal
    // in place of the light one, not on top of it.
    QCOMPARE(haptics->calls, (QStringList{"vibrate 25 64", "vibrate 25 64", "heavy"}));
    // Only the tap that reached the target asked for an advance.
    QCOMPARE(steps.size(), std::size_t(1));
    reader.tap();  // past the target: counted, nothing else
    QCOMPARE(reader.count(), 4);
    QCOMPARE(haptics->calls.size(), 3);
    QCOMPARE(steps.size(), std::size_t(1));
    // Running the step moves from item 0 to item 1, which has its own count, still 0. Item 1 is
    // the last of two, so there is no next.
    steps.front()();  // the advance, still on the item that reached its target
    QCOMPARE(reader.index(), 1);
    QCOMPARE(reader.count(), 0);
    QVERIFY(!reader.canNext());

    reader.tap();  // the last evening item, no target: the offer once, a buzz per tap
    reader.tap();
    QCOMPARE(reader.count(), 2);
    QVERIFY(!reader.done());
    // The spy has listened since before the first tap, so this total covers all taps so far,
    // including the second one on this item.
    QCOMPARE(offers.count(), 1);
    // Skips the three calls made on the first item; its fourth tap added none.
    QCOMPARE(haptics->calls.mid(3), (QStringList{"vibrate 25 64", "vibrate 25 64"}));
    // An item without a target uses the open form of the label, with the category's title and the
    // bare count.
    QCOMPARE(reader.counterLabel(), AppLocalizations(QStringLiteral("en")).a11yCounterOpen("T", 2));

    reader.previous();  // the stored count of the first item shows again
    QCOMPARE(reader.count(), 4);
    // The valid places are 0 and 1. These are the one before the first, the one just past the
    // last, and the largest int, where adding one would overflow.
    for (int place : {-1, 2, std::numeric_limits<int>::max()}) {
      reader.setIndex(place);
      QVERIFY2(reader.missing(), qPrintable(QString::number(place)));
    }
    reader.setCategoryId("unknown");
    QVERIFY(reader.missing());
  }

  // A situation whose match fails (the collection does not read) shows the failure's text instead
  // of waiting for ever; an unknown situation answers nothing.
  void failedMatchShowsItsText() {
    QTemporaryDir dir;
    QVERIFY(QDir(dir.path()).mkpath("dua"));
    // The index is well formed, so the finder can list its groups. Only the collection written
    // next is broken: its category has neither a title nor items, which the parser refuses.
    QFile tags(dir.filePath("dua/situation_tags.json"));
    QVERIFY(tags.open(QIODevice::WriteOnly));
    tags.write(R"({"groups": [{"id": "g", "labels": {"en": "G"}, "situations": [)"
               R"({"id": "s", "labels": {"en": "S"}, "match": {"categories": ["morning"]}}]}]})");
    tags.close();
    QFile broken(dir.filePath("dua/hisn_al_muslim.json"));
    QVERIFY(broken.open(QIODevice::WriteOnly));
    broken.write("{\"categories\": [{\"id\": \"morning\"}]}");
    broken.close();
    // Has to come before the finder is built, which then loads both files from this directory.
    setAssetsDir(dir.path());
    StateContainer container;
    DuaFinderModel finder(&container, nullptr);
    // The groups become ready although the collection does not read, so the failure stays with the
    // results.
    QTRY_COMPARE(finder.status(), QStringLiteral("ready"));
    QCOMPARE(finder.groups().size(), 1);
    finder.setSituationId("s");
    QCOMPARE(finder.situationLabel(), QStringLiteral("S"));
    QTRY_COMPARE(finder.resultsStatus(), QStringLiteral("error"));
    QVERIFY(!finder.resultsError().isEmpty());
    // Choosing another situation clears the earlier error: the results are ready and empty.
    finder.setSituationId("unknown");
    QCOMPARE(finder.resultsStatus(), QStringLiteral("ready"));
    QCOMPARE(finder.results()->count(), 0);
    // The directory outlives this test, so the shipped one is put back for the tests that run
    // after it.
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
  }

  void counters() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
    DhikrCounters counters(prefs);
    // A place never counted reads as 0.
    QCOMPARE(counters.get("morning", 2), 0);
    // Each increment answers the new count, 1 to 4, with no upper limit.
    for (int i = 1; i <= 4; ++i) QCOMPARE(awaitResult(counters.increment("morning", 2)), i);  // past the repeat count
    QCOMPARE(counters.get("evening", 2), 0);  // the same place in another category
    // The key is built from the category id and the item's place. Changing its form, or the order
    // of the items, would detach counts already saved.
    QCOMPARE(prefs->getInt("s.dhikrCount.morning.2"), std::optional<qint64>(4));
    QVERIFY(awaitResult(counters.reset("morning", 2)));
    QCOMPARE(counters.get("morning", 2), 0);
    // A reset removes the key instead of storing a 0.
    QVERIFY(!prefs->contains("s.dhikrCount.morning.2"));
    prefs->setString("s.dhikrCount.sleep.0", "7");  // another type reads as 0
    // Announced before the read that triggers it; QtTest fails the test if the message never
    // comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("wrong type"));
    QCOMPARE(counters.get("sleep", 0), 0);
    // Counting starts again from 0, so the answer is 1 and not 8.
    QCOMPARE(awaitResult(counters.increment("sleep", 0)), 1);
  }

  // A refused write keeps the count in memory; the store says so once.
  void refusedWriteKeepsTheCount() {
    SmallTmpfs disk(64 * 1024);
    // Mounting may not be possible where the test runs; it is then skipped with the reason, not
    // failed.
    if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
    auto prefs = std::make_shared<PrefsStore>(disk.filePath("prefs.json"));
    DhikrCounters counters(prefs);
    // The first write succeeds while the disk is writable, so the failure below concerns an
    // existing count of 1.
    QCOMPARE(awaitResult(counters.increment("morning", 0)), 1);
    QVERIFY(disk.remountReadOnly());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("prefs"));
    // The future still answers the new count, 2, although nothing could be written.
    QCOMPARE(awaitResult(counters.increment("morning", 0)), 2);
    QCOMPARE(counters.get("morning", 0), 2);
  }

  void words() {
    const AppLocalizations en(u"en");
    QCOMPARE(dua::subtitleFor("morning", en), QStringLiteral("Adhkār aṣ-ṣabāḥ"));
    QCOMPARE(dua::subtitleFor("sleep", en), QStringLiteral("Before sleep"));
    QCOMPARE(dua::subtitleFor("other", en), QString());
    // The first field drops from 2 to 1 between the widths 300 and 290.
    QCOMPARE(dua::gridFor(300, 1), (dua::Grid{2, 10, 118}));
    QCOMPARE(dua::gridFor(290, 1), (dua::Grid{1, 10, 110}));
    // The height is not a whole number here, hence the tolerance.
    QVERIFY(qAbs(dua::gridFor(620, 1).tileHeight - 234.615) < 0.01);
    // Raising the second argument from 1 to 1.5 lifts the height from 110 to 150, less than the
    // 165 that plain scaling would give, so part of the height stays fixed.
    QCOMPARE(dua::gridFor(290, 1.5).tileHeight, 150.0);
    const QString fifty(50, u'a');
    // Fifty characters pass whole. Fifty-one are cut to 48 plus the ellipsis, 49 in all, so a cut
    // line is shorter than the longest uncut one.
    QCOMPARE(dua::cutTransliteration(fifty), fifty);
    QCOMPARE(dua::cutTransliteration(fifty + u'b'), QString(48, u'a') + u'…');
    const QString marked = QStringLiteral("بِسْمِ اللَّهِ الرَّحْمَٰنِ الرَّحِيمِ");  // 38 units with its marks
    // The marks count towards the length: 38 units are too long and become 34 plus the ellipsis,
    // while 36 units stay as they are.
    QCOMPARE(dua::cutArabic(marked), marked.left(34) + u'…');
    QCOMPARE(dua::cutArabic(marked.left(36)), marked.left(36));
  }

  void readerRules() {
    const DuaItem item{"ذكر", "Glory", "Maha Suci", "Subḥān", 3, QStringLiteral("Muslim")};
    // Indonesian has its own text, Arabic needs no translation and gets an empty one, and a
    // language without a text falls back to English.
    QCOMPARE(dua::translationFor(item, "id"), QStringLiteral("Maha Suci"));
    QCOMPARE(dua::translationFor(item, "ar"), QString());
    QCOMPARE(dua::translationFor(item, "fr"), QStringLiteral("Glory"));
    // Done: a target above 1, reached; an item of 1 or less counts on without end.
    const QList<std::tuple<int, int, bool>> done = {
        {3, 2, false}, {3, 3, true}, {3, 4, true}, {1, 9, false}, {0, 0, false}};
    for (const auto& [repeat, count, expected] : done) QCOMPARE(dua::isDone(repeat, count), expected);
    // The last two arguments are the count and the repeat, in that order, the reverse of isDone.
    QVERIFY(dua::offersEveningReminder("evening", true, 3, 3));
    QVERIFY(dua::offersEveningReminder("evening", true, 1, 0));  // a repeat below 1 asks for one
    QVERIFY(!dua::offersEveningReminder("evening", true, 0, 0));
    QVERIFY(!dua::offersEveningReminder("evening", false, 3, 3));
    QVERIFY(!dua::offersEveningReminder("morning", true, 3, 3));
    const SharePayload p = dua::payload(item, "en");
    QCOMPARE(p.arabic, item.ar);
    QCOMPARE(p.transliteration, item.trans);
    QCOMPARE(p.translation, item.en);
    // The book's name and the item's own source are joined into the reference, which is why the
    // payload's separate source stays empty.
    QCOMPARE(p.reference, QStringLiteral("Ḥiṣn al-Muslim · Muslim"));
    QCOMPARE(p.source, QString());
    QCOMPARE(dua::payload(item, "ar").translation, QString());
  }

  // Hits are written as category place, dot, item place, both from 0.
  void search_data() {
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("hits");
    QTest::newRow("blank") << "  " << QStringList{};
    QTest::newRow("plain letters find marked ones") << "subhan" << QStringList{"0.1"};
    // All three items share the same Arabic text, so all are found, in collection order.
    QTest::newRow("Arabic as typed") << "ذكر" << QStringList{"0.0", "0.1", "1.0"};
    QTest::newRow("Arabic with no item") << "سفر" << QStringList{};
    // No text of the item holds this word; it is found through the title of its category.
    QTest::newRow("a category's title lists its items") << "evening" << QStringList{"1.0"};
    QTest::newRow("the source") << "muslim" << QStringList{"0.1"};
  }
  void search() {
    QFETCH(QString, query);
    QFETCH(QStringList, hits);
    const DuaCategories c = parseDuaCollection(
        collection(category("morning", item() + "," + item(", \"trans\": \"Subḥān Allāh\", \"source\": \"Muslim\""),
                            R"({"en": "Morning"})") +
                   "," + category("evening", item(), R"({"en": "Evening"})")));
    // The search is made for one language, here English, so the titles it meets are `Morning` and
    // `Evening`.
    const dua::Search search(c, "en");
    QStringList found;
    for (const auto& h : search.find(query)) found << QStringLiteral("%1.%2").arg(h.category).arg(h.item);
    QCOMPARE(found, hits);
  }
};

// The models run without a window, so no GUI application is created.
QTEST_GUILESS_MAIN(TestDuaCollection)
#include "tst_dua_collection.moc"
