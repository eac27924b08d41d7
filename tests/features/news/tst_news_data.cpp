// The news list's data: items read and written (times with microseconds, UTC or local), the rules
// that pick a title for the interface language, the outlet table, interleaving by outlet, merge,
// prune and cap, the stored copy, and the one list of the run over a fixture server (the stored
// list at once, a refresh after it, failures swallowed; with nothing stored, loading then an
// error).
#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/features/backup/data/backup_format.h"
#include "app/features/news/data/news_feed.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QtTest>

using nlohmann::ordered_json;

namespace {

// Fixed instant from which the tests count their offsets, so cutoffs and age texts do not depend
// on the day the suite runs. Being UTC, it makes the times derived from it UTC as well.
const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

// The url doubles as the id, so two calls with the same url describe the same article. A source
// key without a known language gets "en", which keeps `lang` filled for made-up outlets such as
// "a" or "b".
NewsItem item(const QString& source, const QString& url, const QDateTime& at,
              const QString& title = QStringLiteral("t")) {
  NewsItem n;
  n.id = url;
  n.source = source;
  n.title = title;
  n.url = url;
  n.publishedAt = at;
  n.lang = langOf(source).isEmpty() ? QStringLiteral("en") : langOf(source);
  return n;
}

// Holds the required keys and nothing else; a test that needs "summary", "imageUrl" or "i18n" adds
// it to the result. The time goes in as raw text, so a caller can choose its fraction and zone
// form.
ordered_json itemJson(const std::string& url, const std::string& at, const std::string& title = "t") {
  return {{"id", url}, {"source", "republika"}, {"title", title}, {"url", url}, {"publishedAt", at}, {"lang", "id"}};
}

QByteArray answer(const std::vector<ordered_json>& items) {
  ordered_json body = {{"items", items}};
  return QByteArray::fromStdString(body.dump());
}

QStringList urls(const std::vector<NewsItem>& items) {
  QStringList out;
  for (const NewsItem& n : items) out << n.url;
  return out;
}

// For a UTC time this gives milliseconds and a trailing "Z", so times derived from kNow are read
// back as UTC rather than local.
std::string iso(const QDateTime& at) { return at.toString(Qt::ISODateWithMs).toStdString(); }

}  // namespace

class TestNewsData : public QObject {
  Q_OBJECT

  // A container whose API server is the fixture server and whose clock reads kNow.
  struct Feed {
    // The destructor body runs before the members are destroyed, so the wait there still has both
    // the container and the server alive to finish a download.
    test_app::App app;
    HttpFixtureServer server;
    Feed() {
      app.setClock(kNow);
      // Has to be in place before the first read of newsProvider, because that read can start a
      // download. The address is taken once, here, and captured by value.
      app.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    }
    PrefsStore& prefs() { return *app.container.read(sharedPrefsProvider); }
    // A failing QVERIFY here returns from this helper only; the calling test is marked failed but
    // runs on. Call it before the first feed(), which is when the stored list is picked up.
    void store(const std::vector<NewsItem>& items) { QVERIFY(news_detail::saveToPrefs(prefs(), items, kNow)); }
    // The first call creates the list and sets off its download, so server answers are queued
    // before it. Later calls read the current value, which is why the QTRY checks call it afresh
    // on each poll.
    const NewsFeed& feed() { return app.container.read(newsProvider); }
    // Runs the event loop until no fetch is left. The count takes no container, so a download
    // still running here could also show up in the next test's count.
    ~Feed() { QTRY_COMPARE(fetchesInFlight(), 0); }
  };

 private slots:
  // Required keys only: empty summary, no picture, no translations; written back with a null
  // "imageUrl", a "Z" time and no "i18n"; microseconds and local times read back equal.
  void readAndWrite() {
    const NewsItem bare = NewsItem::fromJson(itemJson("https://a/1", "2026-12-14T08:30:00Z"));
    QCOMPARE(bare.summary, QString());
    QVERIFY(!bare.imageUrl);
    QVERIFY(bare.i18n.empty());
    QCOMPARE(bare.publishedAt.timeSpec(), Qt::UTC);
    const ordered_json written = bare.toJson();
    // Comparing the whole text pins the key order too, since ordered_json keeps insertion order.
    // The missing summary comes back as an empty string, and the time gains ".000" although the
    // input had no fraction.
    QCOMPARE(QString::fromStdString(written.dump()),
             QStringLiteral(R"({"id":"https://a/1","source":"republika","title":"t","url":"https://a/1","summary":"",)"
                            R"("imageUrl":null,"publishedAt":"2026-12-14T08:30:00.000Z","lang":"id"})"));

    // Four forms: UTC with microseconds, an offset with a short fraction, local with a fraction
    // below one millisecond, and local with none. The third would come back as a whole second if
    // only QDateTime's milliseconds were written.
    for (const char* at : {"2026-12-14T08:30:00.123456Z", "2026-12-14T15:30:00.5+07:00", "2026-12-14T08:30:00.000007",
                           "2026-12-14T08:30:00"}) {
      const NewsItem n = NewsItem::fromJson(itemJson("https://a/1", at));
      QCOMPARE(NewsItem::fromJson(n.toJson()), n);
    }
    const NewsItem micro = NewsItem::fromJson(itemJson("https://a/1", "2026-12-14T08:30:00.123456Z"));
    // QDateTime stops at milliseconds, so .123456 s is split: 123 ms stay in publishedAt and the
    // remaining 456 µs are kept here. Writing joins them again.
    QCOMPARE(micro.publishedMicros, 456);
    QCOMPARE(QString::fromStdString(micro.toJson()["publishedAt"].get<std::string>()),
             QStringLiteral("2026-12-14T08:30:00.123456Z"));
    const NewsItem offset = NewsItem::fromJson(itemJson("https://a/1", "2026-12-14T15:30:00+07:00"));
    // 15:30 at +07:00 is 08:30 UTC. QDateTime equality compares the instant, so this line says
    // nothing about which time spec is stored.
    QCOMPARE(offset.publishedAt, QDateTime(QDate(2026, 12, 14), QTime(8, 30), Qt::UTC));
    const NewsItem local = NewsItem::fromJson(itemJson("https://a/1", "2026-12-14T08:30:00"));
    QCOMPARE(local.publishedAt.timeSpec(), Qt::LocalTime);
    // A "Z" on a local time would move it by the machine's UTC offset on the next read. The check
    // looks at the suffix rather than the hour, so it holds in whatever zone the test runs.
    QVERIFY(!QString::fromStdString(local.toJson()["publishedAt"].get<std::string>()).endsWith(u'Z'));

    ordered_json full = itemJson("https://a/2", "2026-12-14T08:30:00Z");
    // An explicit null counts as a missing summary, whereas a value of another type, such as the
    // list in badItems, is refused.
    full["summary"] = nullptr;
    full["imageUrl"] = "https://img/1.jpg";
    // "en" and "fr" are kept, "fr" even with a null title, and "ar" is dropped because 5 is not an
    // object. Leniency ends inside an entry: a title that is a number makes the whole item fail,
    // as a badItems row shows.
    full["i18n"] = {{"en", {{"title", "English"}}}, {"ar", 5}, {"fr", {{"title", nullptr}, {"summary", "S"}}}};
    const NewsItem rich = NewsItem::fromJson(full);
    QCOMPARE(rich.summary, QString());
    QCOMPARE(rich.imageUrl, std::optional<QString>(QStringLiteral("https://img/1.jpg")));
    QCOMPARE(rich.i18n.size(), std::size_t(2));  // the entry that is not an object is skipped
    QCOMPARE(NewsItem::fromJson(rich.toJson()), rich);
  }

  // Apart from the last row, each object is complete but for the one fault its row names, so the
  // exception can be put down to that fault.
  void badItems_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::newRow("no url") << QByteArray(
        R"({"id":"1","source":"s","title":"t","publishedAt":"2026-12-14T08:30:00Z","lang":"id"})");
    QTest::newRow("title a number") << QByteArray(
        R"({"id":"1","source":"s","title":5,"url":"u","publishedAt":"2026-12-14T08:30:00Z","lang":"id"})");
    QTest::newRow("summary a list") << QByteArray(
        R"({"id":"1","source":"s","title":"t","url":"u","summary":[],"publishedAt":"2026-12-14T08:30:00Z","lang":"id"})");
    QTest::newRow("bad time") << QByteArray(
        R"({"id":"1","source":"s","title":"t","url":"u","publishedAt":"yesterday","lang":"id"})");
    // Well formed as text, but February 2026 has 28 days, so matching the pattern alone is not
    // enough to accept a time.
    QTest::newRow("no such day") << QByteArray(
        R"({"id":"1","source":"s","title":"t","url":"u","publishedAt":"2026-02-30T08:30:00Z","lang":"id"})");
    QTest::newRow("translated title a number") << QByteArray(
        R"({"id":"1","source":"s","title":"t","url":"u","publishedAt":"2026-12-14T08:30:00Z","lang":"id","i18n":{"en":{"title":1}}})");
    QTest::newRow("not an object") << QByteArray(R"(["a"])");
  }
  void badItems() {
    QFETCH(QByteArray, json);
    // The parse runs inside the macro, and only NewsFormatError passes. A row that was not valid
    // JSON would throw nlohmann's own error and fail the test, so rows here must parse.
    QVERIFY_THROWS_EXCEPTION(NewsFormatError, NewsItem::fromJson(ordered_json::parse(json.toStdString())));
  }

  // An Indonesian item with an English title and no English summary.
  void textForTheInterface() {
    NewsItem n = item(QStringLiteral("republika"), QStringLiteral("u"), kNow, QStringLiteral("Judul"));
    n.summary = QStringLiteral("Ringkasan");
    // The "id" entry is there to be ignored: the item's own language is already "id", so its
    // original title wins over "X" and it does not count as translated.
    n.i18n = {{QStringLiteral("en"), {QStringLiteral("Title"), QString()}},
              {QStringLiteral("id"), {QStringLiteral("X"), QStringLiteral("Y")}}};
    QCOMPARE(n.titleFor(QStringLiteral("en")), QStringLiteral("Title"));
    // Once a translation exists its empty summary is returned as it is, not replaced by
    // "Ringkasan", so a card does not mix two languages.
    QCOMPARE(n.summaryFor(QStringLiteral("en")), QString());
    QVERIFY(n.isTranslatedFor(QStringLiteral("en")));
    QCOMPARE(n.titleFor(QStringLiteral("ar")), QStringLiteral("Judul"));
    QCOMPARE(n.summaryFor(QStringLiteral("ar")), QStringLiteral("Ringkasan"));
    QVERIFY(!n.isTranslatedFor(QStringLiteral("ar")));
    QCOMPARE(n.titleFor(QStringLiteral("id")), QStringLiteral("Judul"));
    QVERIFY(!n.isTranslatedFor(QStringLiteral("id")));
    QCOMPARE(n.sourceLabelWithLang(), QStringLiteral("Republika · ID"));
    QCOMPARE(sourceLabelOf(QStringLiteral("channelmuslim")), QStringLiteral("ChanelMuslim"));
    QCOMPARE(langOf(QStringLiteral("islamonline")), QStringLiteral("en"));
    // An outlet missing from the table is shown by its raw key and has an empty language, so
    // callers must cope with an empty langOf result.
    QCOMPARE(sourceLabelOf(QStringLiteral("zz")), QStringLiteral("zz"));
    QCOMPARE(langOf(QStringLiteral("zz")), QString());
  }

  // Units are cut, not rounded: 59 min 59 s stays "59m" and 6 d 23 h stays "6d". The two styles
  // give the same text in the rows under a week and differ in the 20-day row.
  void relativeTimes_data() {
    QTest::addColumn<qint64>("agoSecs");
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("card");
    QTest::newRow("30 s") << qint64(30) << "0m"
                          << "0m";
    QTest::newRow("59 min") << qint64(59 * 60 + 59) << "59m"
                            << "59m";
    QTest::newRow("90 min") << qint64(90 * 60) << "1h"
                            << "1h";
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "23h"
                                 << "23h";
    QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << "6d"
                              << "6d";
    // A time ahead of the clock keeps its minus sign instead of being clamped to "0m".
    QTest::newRow("3 min ahead") << qint64(-3 * 60) << "-3m"
                                 << "-3m";
    QTest::newRow("20 days") << qint64(20 * 86400) << "Nov 25"
                             << "2026-11-25";
  }
  void relativeTimes() {
    QFETCH(qint64, agoSecs);
    const QDateTime at = kNow.addSecs(-agoSecs);
    QTEST(news_time::relative(at, kNow, news_time::Age::list), "list");
    QTEST(news_time::relative(at, kNow, news_time::Age::card), "card");
  }

  void interleaving() {
    const QDateTime t = kNow;
    const std::vector<NewsItem> abc = {item("a", "A1", t.addSecs(-0)),    item("a", "A2", t.addSecs(-100)),
                                       item("b", "B1", t.addSecs(-3600)), item("c", "C1", t.addSecs(-7200)),
                                       item("a", "A3", t.addSecs(-8000)), item("c", "C2", t.addSecs(-9000))};
    // Outlets rank by their newest item, a, b, c, and give one item per round. Round one is A1,
    // B1, C1; in round two b has run out, so A2, C2 follow, and the limit of 5 leaves out A3.
    QCOMPARE(urls(mixSources(abc, 5)), (QStringList{"A1", "B1", "C1", "A2", "C2"}));
    const std::vector<NewsItem> ab = {item("a", "A1", t), item("b", "B1", t.addSecs(-60)),
                                      item("a", "A2", t.addSecs(-120)), item("b", "B2", t.addSecs(-180)),
                                      item("a", "A3", t.addSecs(-240))};
    QCOMPARE(urls(mixSources(ab, 4)), (QStringList{"A1", "B1", "A2", "B2"}));
    QVERIFY(mixSources({}, 4).empty());
    QVERIFY(mixSources(ab, 0).empty());
    std::vector<NewsItem> one;
    for (int i = 0; i < 6; ++i) one.push_back(item("a", QString::number(i), t.addSecs(-60 * i)));
    // With a single outlet there is nothing to alternate with, so the result is simply its newest
    // four.
    QCOMPARE(urls(mixSources(one, 4)), (QStringList{"0", "1", "2", "3"}));
    // Equal newest moments keep the order in which the outlets first appear.
    const std::vector<NewsItem> tie = {item("b", "B1", t), item("a", "A1", t)};
    QCOMPARE(urls(mixSources(tie, 2)), (QStringList{"B1", "A1"}));
  }

  void mergePruneCap() {
    std::vector<NewsItem> cached, fresh;
    // Cached times sit one second behind the fresh ones, so the sorted list runs f0, c0, f1, c1
    // and so on. Of the 100 distinct items the cap keeps 80: f0 to f39 and c0 to c39.
    for (int i = 0; i < 60; ++i) cached.push_back(item("a", "c" + QString::number(i), kNow.addSecs(-120 * i - 1)));
    for (int i = 0; i < 40; ++i) fresh.push_back(item("b", "f" + QString::number(i), kNow.addSecs(-120 * i)));
    const auto merged = news_detail::merge(fresh, cached);
    QCOMPARE(merged.size(), std::size_t(80));
    QCOMPARE(merged.front().url, QStringLiteral("f0"));
    for (std::size_t i = 1; i < merged.size(); ++i) QVERIFY(merged[i - 1].publishedKey() >= merged[i].publishedKey());

    // A fresh item with a stored url replaces it.
    const auto retitled = news_detail::merge({item("a", "c0", kNow.addSecs(-1), "new")}, cached);
    // Still 60, so the shared url was replaced and not added; the item leads the list because one
    // second before kNow is the newest time in it.
    QCOMPARE(retitled.size(), std::size_t(60));
    QCOMPARE(retitled.front().title, QStringLiteral("new"));

    // The age limit is exclusive: an item exactly kNewsMaxAgeSecs old is dropped, and one a second
    // younger stays.
    const auto pruned = news_detail::prune(
        {item("a", "edge", kNow.addSecs(-kNewsMaxAgeSecs)), item("a", "inside", kNow.addSecs(-kNewsMaxAgeSecs + 1))},
        kNow);
    QCOMPARE(urls(pruned), QStringList{"inside"});
  }

  void storedCopy() {
    test_app::App app;
    PrefsStore& prefs = *app.container.read(sharedPrefsProvider);
    QVERIFY(news_detail::loadFromPrefs(prefs, kNow).empty());
    QVERIFY(
        news_detail::saveToPrefs(prefs, {item("a", "1", kNow.addSecs(-60)), item("a", "old", kNow.addDays(-8))}, kNow));
    QCOMPARE(urls(news_detail::loadFromPrefs(prefs, kNow)), QStringList{"1"});
    // Broken JSON, an object in place of the list, an item without its required keys, and an entry
    // that is no object. Each reads as an empty list without an exception.
    for (const char* bad : {"not json", "{}", R"([{"id":"1"}])", "[1]"}) {
      StoredValue(prefs, stored::newsCached).set(QString::fromLatin1(bad));
      QVERIFY2(news_detail::loadFromPrefs(prefs, kNow).empty(), bad);
    }
    QVERIFY(!isBackedUpPref(QStringLiteral("news.cached")));
  }

  void answers_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not an object") << QByteArray("[]");
    QTest::newRow("items not a list") << QByteArray(R"({"items":{}})");
    // The first item is good, yet the whole answer is refused; one bad item is not skipped the way
    // a bad translation entry is.
    QTest::newRow("one unreadable item") << answer({itemJson("u", "2026-12-14T08:30:00Z"), ordered_json{{"id", "x"}}});
    QTest::newRow("not JSON") << QByteArray("{");
    // This row and the next are valid JSON with a valid empty "items", so only the nesting depth
    // or the size can be the reason for refusing them.
    QTest::newRow("nested too deep") << QByteArray(R"({"items":[],"x":)") + QByteArray(300, '[') +
                                            QByteArray(300, ']') + "}";
    QTest::newRow("over 4 MB") << QByteArray(R"({"items":[],"pad":")") + QByteArray(4 * 1024 * 1024, 'x') + "\"}";
  }
  void answers() {
    QFETCH(QByteArray, body);
    QVERIFY_THROWS_EXCEPTION(NewsFormatError, news_detail::readAnswer(body));
  }

  // Three stored at once, then the refresh right after: two new and one retitled make five. An
  // item exactly a week old is shown from that download but not stored.
  void storedListThenRefresh() {
    Feed f;
    f.store({item("republika", "https://n/1", kNow.addSecs(-3600)),
             item("republika", "https://n/2", kNow.addSecs(-7200)),
             item("republika", "https://n/3", kNow.addSecs(-10800))});
    f.server.enqueue(FixtureAnswer::json(
        answer({itemJson("https://n/4", iso(kNow.addSecs(-60))), itemJson("https://n/5", iso(kNow.addSecs(-120))),
                itemJson("https://n/2", iso(kNow.addSecs(-7200)), "retitled"),
                itemJson("https://n/old", iso(kNow.addSecs(-kNewsMaxAgeSecs)))})));
    QCOMPARE(f.feed().state, NewsFeed::State::data);
    QCOMPARE(urls(f.feed().items), (QStringList{"https://n/1", "https://n/2", "https://n/3"}));
    // No event loop has run since the first read, so the list above can only have come from the
    // store.
    QCOMPARE(f.server.requestCount(), 0);
    QTRY_COMPARE(f.feed().items.size(), std::size_t(6));
    QCOMPARE(f.server.requests().at(0).path(), QByteArray("/v1/news"));
    QCOMPARE(urls(f.feed().items),
             (QStringList{"https://n/4", "https://n/5", "https://n/1", "https://n/2", "https://n/3", "https://n/old"}));
    QCOMPARE(f.feed().items.at(3).title, QStringLiteral("retitled"));
    QCOMPARE(f.feed().items.back().url, QStringLiteral("https://n/old"));
    QCOMPARE(news_detail::loadFromPrefs(f.prefs(), kNow).size(), std::size_t(5));

    // A refresh whose answer has an item without "url" changes nothing.
    f.server.enqueue(FixtureAnswer::json(
        R"({"items":[{"id":"x","source":"s","title":"t","publishedAt":"2026-12-15T11:00:00Z","lang":"id"}]})"));
    // A copy, because feed() hands out a reference and the comparison needs the value from before
    // the refresh.
    const NewsFeed before = f.feed();
    QFuture<void> done = refreshNews(f.app.container);
    // The future finishes although the answer is refused, so a caller cannot tell a failed refresh
    // from a good one by waiting on it.
    QTRY_VERIFY(done.isFinished());
    QCOMPARE(f.feed(), before);
    QCOMPARE(news_detail::loadFromPrefs(f.prefs(), kNow).size(), std::size_t(5));
  }

  // Nothing stored: loading while the first download runs, then its error ("HTTP 404"); a later
  // refresh that succeeds gives the list.
  void nothingStoredAndNoFeed() {
    Feed f;
    f.server.enqueue(FixtureAnswer::text(404));
    // Checked before the event loop runs, so the queued 404 cannot have arrived yet.
    QCOMPARE(f.feed().state, NewsFeed::State::loading);
    QTRY_COMPARE(f.feed().state, NewsFeed::State::error);
    QCOMPARE(f.feed().error, QStringLiteral("news fetch failed: HTTP 404"));
    f.server.enqueue(FixtureAnswer::json(answer({itemJson("https://n/1", iso(kNow.addSecs(-60)))})));
    refreshNews(f.app.container);
    QTRY_COMPARE(f.feed().state, NewsFeed::State::data);
    QCOMPARE(urls(f.feed().items), QStringList{"https://n/1"});
  }

  // Stored text that is not JSON reads as nothing stored: the first value waits for a download.
  void unreadableStoreDownloads() {
    Feed f;
    StoredValue(f.prefs(), stored::newsCached).set(QStringLiteral("{not json"));
    f.server.enqueue(FixtureAnswer::json(answer({itemJson("https://n/1", iso(kNow.addSecs(-60)))})));
    QCOMPARE(f.feed().state, NewsFeed::State::loading);
    QTRY_COMPARE(f.feed().state, NewsFeed::State::data);
    QCOMPARE(f.feed().items.size(), std::size_t(1));
  }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it for
// its meta-object code to be built.
QTEST_MAIN(TestNewsData)
#include "tst_news_data.moc"
