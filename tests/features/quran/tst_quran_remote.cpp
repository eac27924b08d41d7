// Tajweed and tafsir fetching against a local fixture server.
#include "app/core/remote/http_client.h"
#include "app/features/quran/data/tafsir_service.h"
#include "app/features/quran/data/tajweed_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// The "extra" key must be ignored by the parser. A failure test also sends this valid body with
// status 404, to show that the status decides.
const QByteArray kTajweed = R"({"surah": 1, "verses": [
  {"ayah": 1, "text": "[h:1[ٱ]للَّهِ", "extra": true},
  {"ayah": 2, "text": "ٱلْحَمْدُ"}
]})";

// Wraps ready-made JSON elements, separated by commas, in the envelope the Indonesian source
// answers with. The "nomor" stays 2 even where a test asks for surah 1, and the text is still
// found, so that number is not matched against the request.
QByteArray indonesianList(const QByteArray& items) {
  return R"({"code": 200, "data": {"nomor": 2, "tafsir": [)" + items + "]}}";
}

// Two local servers stand in for the two tafsir sources, and a container hands their addresses to
// the service. The container is declared last and so is destroyed first, while the servers its
// provider refers to still exist.
struct TafsirFixture {
  HttpFixtureServer en;
  HttpFixtureServer id;
  StateContainer container;

  explicit TafsirFixture(bool englishDown = false, std::chrono::milliseconds limit = 8000ms) {
    const QUrl enBase =
        englishDown ? QUrl(QStringLiteral("http://127.0.0.1:%1").arg(HttpFixtureServer::closedPort())) : en.baseUrl();
    // The base address and the limit are copied because the provider can run after the constructor
    // has returned. The id server is reached through this, so a fixture must stay where it was
    // built.
    container.overrideProvider(tafsirSourcesProvider, [=, this](Ref<TafsirSources>&) {
      return TafsirSources{enBase, QStringLiteral("en.test"), QStringLiteral("Tester (en)"), id.baseUrl(), limit};
    });
  }
  // Reads through the container each time, so a test gets the kept service with its cache until
  // something invalidates it.
  std::shared_ptr<TafsirService> service() { return container.read(tafsirServiceProvider); }
};

}  // namespace

// Each test queues answers, which the server gives out in order, one per request. The request
// counts then tell a kept result from a new fetch, which the results alone could not show.
class TestQuranRemote : public QObject {
  Q_OBJECT
 private slots:
  // ---- tajweed ----

  void tajweedParsesAndIsKept() {
    HttpFixtureServer server;
    server.enqueue(FixtureAnswer::json(kTajweed));
    StateContainer c;
    // The server is captured by reference, so it is declared before the container and outlives it.
    c.overrideProvider(apiBaseUrlProvider, [&](Ref<QUrl>&) { return server.baseUrl(); });
    const auto verses = awaitResult(c.read(tajweedSurahProvider(1)));
    QCOMPARE(verses.size(), 2);
    QCOMPARE(verses[0], (TajweedVerse{1, QStringLiteral("[h:1[ٱ]للَّهِ")}));
    QCOMPARE(verses[1].ayah, 2);
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.requests()[0].target, QByteArray("/v1/quran/tajweed?surah=1"));
    // A second fetch of the same surah sends nothing.
    QCOMPARE(awaitResult(c.read(tajweedRepoProvider)->fetch(1)), verses);
    QCOMPARE(server.requestCount(), 1);
    // Nothing watches the surah's cell: it goes, and a later cell answers from the repository.
    QTest::qWait(10);
    // The wait lets the event loop run. The cell has to be gone here, or the next read could be
    // answered by the cell itself and would prove nothing about the repository.
    QVERIFY(!c.isBuilt(tajweedSurahProvider(1)));
    QCOMPARE(awaitResult(c.read(tajweedSurahProvider(1))), verses);
    QCOMPARE(server.requestCount(), 1);
  }

  void tajweedFailuresAreNotKept_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("error");
    // The error column holds the full message where the status fixes it. An empty text means that
    // only the common prefix is checked.
    QTest::newRow("503") << 503 << QByteArray("{}") << "tajweed fetch failed: HTTP 503";
    QTest::newRow("404") << 404 << kTajweed << "tajweed fetch failed: HTTP 404";
    QTest::newRow("not JSON") << 200 << QByteArray("<html>") << "";
    QTest::newRow("a list") << 200 << QByteArray("[]") << "";
    QTest::newRow("no verses") << 200 << QByteArray(R"({"ayat": []})") << "";
    QTest::newRow("verses not a list") << 200 << QByteArray(R"({"verses": {"1": "x"}})") << "";
    QTest::newRow("verse not an object") << 200 << QByteArray(R"({"verses": ["x"]})") << "";
    // The ayah has to be written as an integer: even 1.0 is refused here, while the Indonesian
    // tafsir accepts 3.0 as ayah 3.
    QTest::newRow("ayah a fraction") << 200 << QByteArray(R"({"verses": [{"ayah": 1.0, "text": "x"}]})") << "";
    QTest::newRow("ayah a text") << 200 << QByteArray(R"({"verses": [{"ayah": "1", "text": "x"}]})") << "";
    QTest::newRow("ayah missing") << 200 << QByteArray(R"({"verses": [{"text": "x"}]})") << "";
    // 99999999999 does not fit a 32-bit int, whose largest value is 2147483647, and must fail, not
    // wrap round to some other ayah.
    QTest::newRow("ayah too big") << 200 << QByteArray(R"({"verses": [{"ayah": 99999999999, "text": "x"}]})") << "";
    QTest::newRow("text a number") << 200 << QByteArray(R"({"verses": [{"ayah": 1, "text": 5}]})") << "";
    QTest::newRow("text null") << 200 << QByteArray(R"({"verses": [{"ayah": 1, "text": null}]})") << "";
  }
  void tajweedFailuresAreNotKept() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, error);
    HttpFixtureServer server;
    // The bad answer goes out first and the good one second, so the second fetch can succeed only
    // by sending a new request. The third fetch is answered from what was kept, which leaves two
    // requests for three calls.
    server.enqueue(FixtureAnswer::json(body, status));
    server.enqueue(FixtureAnswer::json(kTajweed));
    TajweedRepo repo(server.baseUrl());
    const QString got = awaitError(repo.fetch(1));
    QVERIFY2(got.startsWith(QStringLiteral("tajweed fetch failed")), qPrintable(got));
    if (!error.isEmpty()) QCOMPARE(got, error);
    // The next call asks again, once.
    QCOMPARE(awaitResult(repo.fetch(1)).size(), 2);
    QCOMPARE(server.requestCount(), 2);
    QCOMPARE(awaitResult(repo.fetch(1)).size(), 2);
    QCOMPARE(server.requestCount(), 2);
  }

  void tajweedNetworkFailures() {
    HttpFixtureServer server;
    // The answer comes after 2000 ms and the repository waits 200 ms, so the limit ends the fetch
    // well before the body arrives.
    server.enqueue(FixtureAnswer::json(kTajweed).withDelay(2000));
    TajweedRepo slow(server.baseUrl(), 200ms);
    QVERIFY(awaitError(slow.fetch(2)).startsWith(QStringLiteral("tajweed fetch failed: no complete answer")));
    TajweedRepo closed(QUrl(QStringLiteral("http://127.0.0.1:%1").arg(HttpFixtureServer::closedPort())));
    QVERIFY(awaitError(closed.fetch(2)).startsWith(QStringLiteral("tajweed fetch failed: ")));
    // Only https leaves the machine.
    TajweedRepo plain(QUrl(QStringLiteral("http://example.org")));
    // A failed connection would give an error as well, so the check looks for the reason in the
    // message.
    QVERIFY(awaitError(plain.fetch(2)).contains(QStringLiteral("not https")));
  }

  // ---- tafsir ----

  void tafsirBothSourcesAndKept() {
    TafsirFixture f;
    f.en.enqueue(FixtureAnswer::json(R"({"code": 200, "data": {"number": 262, "text": "The Throne verse."}})"));
    f.id.enqueue(
        FixtureAnswer::json(indonesianList(R"({"ayat": 254, "teks": "a"}, {"ayat": 255, "teks": "Ayat Kursi."})")));
    // The provider's key is written ayah first, while the service's methods take the surah first.
    // The request targets below confirm surah 2, ayah 255.
    const auto entries = awaitResult(f.container.read(ayahTafsirProvider({255, 2})));
    // The English entry comes first. Its label comes from the fixture's sources, while the
    // Indonesian label is the service's own.
    QCOMPARE(entries,
             (QList<TafsirEntry>{{QStringLiteral("Tester (en)"), QStringLiteral("The Throne verse.")},
                                 {QStringLiteral("Kemenag · Tafsir Ringkas (id)"), QStringLiteral("Ayat Kursi.")}}));
    // The English source is asked for one ayah, the Indonesian one for a whole surah, from which
    // the service picks the ayah.
    QCOMPARE(f.en.requests()[0].target, QByteArray("/v1/ayah/2:255/en.test"));
    QCOMPARE(f.id.requests()[0].target, QByteArray("/api/v2/tafsir/2"));
    // Found entries are kept; another ayah of the same surah asks for the surah again.
    QCOMPARE(awaitResult(f.service()->all(2, 255)), entries);
    QCOMPARE(f.en.requestCount() + f.id.requestCount(), 2);
    f.id.enqueue(FixtureAnswer::json(indonesianList(R"({"ayat": 254, "teks": "a"})")));
    QCOMPARE(awaitResult(f.service()->indonesian(2, 254))->text, QStringLiteral("a"));
    // The first Indonesian answer already contained ayah 254, yet the count goes from 1 to 2: what
    // is kept is the entry found, not the surah's whole answer.
    QCOMPARE(f.id.requestCount(), 2);
  }

  void englishHostDownLeavesIndonesian() {
    TafsirFixture f(/*englishDown=*/true);
    f.id.enqueue(FixtureAnswer::json(indonesianList(R"({"ayat": 1, "teks": "Pembuka."})")));
    // One source failing shortens the list and does not fail the call.
    const auto entries = awaitResult(f.service()->all(1, 1));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].text, QStringLiteral("Pembuka."));
    // Ayah 2 is asked for because the entry of ayah 1 is already kept and would hide this failure.
    // With both sources down the result is an empty list, not an error.
    f.id.enqueue(FixtureAnswer::text(500));
    QVERIFY(awaitResult(f.service()->all(1, 2)).isEmpty());
  }

  void indonesianAyahMatching_data() {
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("text");  // null: none
    QTest::newRow("integer") << QByteArray(R"({"ayat": 3, "teks": "t"})") << "t";
    QTest::newRow("3.0") << QByteArray(R"({"ayat": 3.0, "teks": "t"})") << "t";
    // The fraction is dropped before comparing, so 3.5 counts as ayah 3.
    QTest::newRow("3.5") << QByteArray(R"({"ayat": 3.5, "teks": "t"})") << "t";
    QTest::newRow("first match wins") << QByteArray(R"({"ayat": 3, "teks": "a"}, {"ayat": 3, "teks": "b"})") << "a";
    // An "ayat" written as text is passed over and the search goes on to the next element.
    QTest::newRow("text number skipped") << QByteArray(R"({"ayat": "3", "teks": "x"}, {"ayat": 3, "teks": "t"})")
                                         << "t";
    QTest::newRow("only a text number") << QByteArray(R"({"ayat": "3", "teks": "x"})") << QString();
    // 1e300 is far outside the range of int and must match no ayah.
    QTest::newRow("huge number") << QByteArray(R"({"ayat": 1e300, "teks": "x"})") << QString();
    QTest::newRow("no such ayah") << QByteArray(R"({"ayat": 1, "teks": "x"}, {"ayat": 4, "teks": "y"})") << QString();
    QTest::newRow("teks missing") << QByteArray(R"({"ayat": 3})") << QString();
    QTest::newRow("teks a number") << QByteArray(R"({"ayat": 3, "teks": 7})") << QString();
    // An element that is not an object ends the search with no result, even though a matching one
    // follows it.
    QTest::newRow("element not an object") << QByteArray(R"(7, {"ayat": 3, "teks": "t"})") << QString();
  }
  void indonesianAyahMatching() {
    QFETCH(QByteArray, items);
    QFETCH(QString, text);
    const auto got = TafsirService::indonesianText(indonesianList(items), 3);
    // The null QString marks the rows that expect nothing.
    if (text.isNull()) {
      QVERIFY(!got);
    } else {
      QCOMPARE(got, text);
    }
  }

  void malformedAnswersAreNone_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("oops");
    QTest::newRow("a list") << QByteArray("[]");
    QTest::newRow("no data") << QByteArray(R"({"code": 404})");
    QTest::newRow("data a text") << QByteArray(R"({"data": "x"})");
    QTest::newRow("data null") << QByteArray(R"({"data": null})");
    QTest::newRow("no text") << QByteArray(R"({"data": {}})");
    // Each body goes through both parsers, so this one gives "text" and "tafsir" a wrong type at
    // once.
    QTest::newRow("text a number") << QByteArray(R"({"data": {"text": 1, "tafsir": 1}})");
    QTest::newRow("tafsir an object") << QByteArray(R"({"data": {"tafsir": {"ayat": 3, "teks": "t"}}})");
  }
  void malformedAnswersAreNone() {
    QFETCH(QByteArray, body);
    QVERIFY(!TafsirService::englishText(body));
    QVERIFY(!TafsirService::indonesianText(body, 3));
  }

  void tafsirFailuresAreNotKept() {
    // The limit of 300 ms is far below the 1500 ms delays used here, so those answers always come
    // too late.
    TafsirFixture f(false, 300ms);
    f.en.enqueue(FixtureAnswer::json(R"({"data": {"text": "late"}})").withDelay(1500));
    QVERIFY(!awaitResult(f.service()->english(1, 1)));
    f.en.enqueue(FixtureAnswer::text(404));
    QVERIFY(!awaitResult(f.service()->english(1, 1)));
    f.en.enqueue(FixtureAnswer::json(R"({"data": {"text": "now"}})"));
    QCOMPARE(awaitResult(f.service()->english(1, 1))->text, QStringLiteral("now"));
    // Three calls made three requests, so neither the timeout nor the 404 was remembered as "no
    // tafsir".
    QCOMPARE(f.en.requestCount(), 3);
    // Past the time limit the Indonesian side answers none as well.
    f.id.enqueue(FixtureAnswer::json(indonesianList(R"({"ayat": 1, "teks": "x"})")).withDelay(1500));
    QVERIFY(!awaitResult(f.service()->indonesian(1, 1)));
  }

  void aNewClientStartsAnEmptyCache() {
    TafsirFixture f;
    // The fallback would answer every request alike, so only the count shows whether the cache was
    // used.
    f.en.setFallback(FixtureAnswer::json(R"({"data": {"text": "t"}})"));
    QVERIFY(awaitResult(f.service()->english(1, 1)));
    QVERIFY(awaitResult(f.service()->english(1, 1)));
    QCOMPARE(f.en.requestCount(), 1);
    // The service is built on this client, so invalidating it makes the next read build a new
    // service. It has to be fetched again through service(), since a pointer held from before
    // would still have the old cache.
    f.container.invalidate(httpClientProvider);
    QVERIFY(awaitResult(f.service()->english(1, 1)));
    QCOMPARE(f.en.requestCount(), 2);
  }

  void onlyHttpsLeavesTheMachine() {
    StateContainer c;
    c.overrideProvider(tafsirSourcesProvider, [](Ref<TafsirSources>&) {
      return TafsirSources{QUrl(QStringLiteral("http://example.org")), QStringLiteral("e"), QStringLiteral("l"),
                           QUrl(QStringLiteral("ftp://example.org")), 8000ms};
    });
    // Neither address is allowed, so both sources give none and the list is empty without an
    // error.
    QVERIFY(awaitResult(c.read(tafsirServiceProvider)->all(1, 1)).isEmpty());
    // The built-in hosts are https.
    const TafsirSources built = builtInTafsirSources();
    // The scheme is compared as well, so the check holds whatever else isPermittedUrl lets
    // through.
    QVERIFY(isPermittedUrl(built.englishBase) && built.englishBase.scheme() == u"https");
    QVERIFY(isPermittedUrl(built.indonesianBase) && built.indonesianBase.scheme() == u"https");
    QVERIFY(built.englishLabel.endsWith(QStringLiteral(" (en)")));
  }
};

// No window is needed, but fetching does need the event loop that the core application provides.
QTEST_GUILESS_MAIN(TestQuranRemote)
#include "tst_quran_remote.moc"
