/*
 * Checks fetchGeoCountry against a local HTTP server: one GET for v1/geo below the base URL, whose
 * JSON country member becomes an upper-case two-letter code or nothing. Bad bodies, error
 * statuses, timeouts and refused connections end in the same empty optional, so a caller has a
 * single case to handle. The tests go through lookUp, which starts the request, waits for the
 * future and hands back its result. The table covers the answers; the other tests cover the time
 * limit and the base URL.
 */
#include "app/core/geo/geo_country.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"

#include <QStringEncoder>
#include <QtTest>

using namespace std::chrono_literals;

class TestGeoCountry : public QObject {
  Q_OBJECT

  static std::optional<QString> lookUp(const QUrl& base, std::chrono::milliseconds limit = 5s) {
    // The shared pointer to the network manager is a temporary, so the request itself has to keep
    // the manager alive until it finishes.
    auto future = fetchGeoCountry(std::make_shared<QNetworkAccessManager>(), base, limit);
    // A marker text instead of nullopt, so a request that hangs cannot pass for one that found
    // nothing.
    if (!awaitFuture(future)) return QStringLiteral("(still running)");
    return future.result();
  }

 private slots:
  void answers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");  // empty: nothing

    const QByteArray json = "application/json";
    QTest::newRow("code") << 200 << json << QByteArray(R"({"country":"SA"})") << "SA";
    // Spaces are trimmed before the length is checked: " id " has four characters but gives "ID".
    QTest::newRow("lower case with spaces") << 200 << json << QByteArray(R"({"country":" id "})") << "ID";
    QTest::newRow("other members ignored") << 200 << json << QByteArray(R"({"ip":"192.0.2.1","country":"MY"})") << "MY";
    QTest::newRow("XX means none") << 200 << json << QByteArray(R"({"country":"XX"})") << "";
    QTest::newRow("lower-case xx") << 200 << json << QByteArray(R"({"country":"xx"})") << "";
    QTest::newRow("three letters") << 200 << json << QByteArray(R"({"country":"ABC"})") << "";
    // The length is right here, so this row shows that both characters must be letters.
    QTest::newRow("letter and digit") << 200 << json << QByteArray(R"({"country":"A1"})") << "";
    QTest::newRow("one letter") << 200 << json << QByteArray(R"({"country":"A"})") << "";
    QTest::newRow("empty") << 200 << json << QByteArray(R"({"country":""})") << "";
    QTest::newRow("null") << 200 << json << QByteArray(R"({"country":null})") << "";
    QTest::newRow("number") << 200 << json << QByteArray(R"({"country":62})") << "";
    QTest::newRow("missing") << 200 << json << QByteArray(R"({"region":"ID"})") << "";
    QTest::newRow("array body") << 200 << json << QByteArray(R"([{"country":"ID"}])") << "";
    QTest::newRow("html with 200") << 200 << QByteArray("text/html") << QByteArray("<html><body>ID</body></html>")
                                   << "";
    QTest::newRow("truncated json") << 200 << json << QByteArray(R"({"country":"ID")") << "";
    // The body is a valid answer in this row and the next, so the status alone must rule it out.
    QTest::newRow("404") << 404 << json << QByteArray(R"({"country":"ID"})") << "";
    QTest::newRow("500") << 500 << json << QByteArray(R"({"country":"ID"})") << "";
    // In UTF-16LE each of these characters takes two bytes, one of them zero, so the body parses
    // only if the charset named in the header is used to decode it.
    QStringEncoder utf16(QStringEncoder::Utf16LE);
    QTest::newRow("charset named") << 200 << QByteArray("application/json; charset=utf-16le")
                                   << QByteArray(utf16.encode(QStringLiteral(R"({"country":"TR"})"))) << "TR";
    // The body would be readable as UTF-8, but a charset that cannot be decoded gives nothing
    // instead of a guess.
    QTest::newRow("unknown charset") << 200 << QByteArray("application/json; charset=x-nonesuch")
                                     << QByteArray(R"({"country":"TR"})") << "";
  }

  void answers() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);

    HttpFixtureServer server;
    // The fallback answers whatever path is asked for, so a wrong path shows up only in the target
    // check below.
    server.setFallback(FixtureAnswer::text(status, body, contentType));
    const auto result = lookUp(server.baseUrl());
    QCOMPARE(result.value_or(QString()), expected);
    // An optional holding an empty string would pass the comparison above; this one tells it from
    // no value.
    QCOMPARE(result.has_value(), !expected.isEmpty());
    // One request in every row, the 500 included: a failed lookup is not retried.
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.requests()[0].method, QByteArray("GET"));
    QCOMPARE(server.requests()[0].target, QByteArray("/v1/geo"));
    QVERIFY(!server.requests()[0].hasHeader("if-none-match"));
  }

  void noAnswerInTimeOrNoConnectionGivesNothing() {
    HttpFixtureServer server;
    // The answer comes after 3000 ms and the limit is 200 ms. The bound of 2500 ms leaves room for
    // a slow machine and still fails if the lookup waits for the answer.
    server.setFallback(FixtureAnswer::json(R"({"country":"ID"})").withDelay(3000));
    QElapsedTimer clock;
    clock.start();
    QCOMPARE(lookUp(server.baseUrl(), 200ms), std::nullopt);
    QVERIFY(clock.elapsed() < 2500);  // given up at the limit, not when the answer came

    // A head in time whose body then stalls is no complete answer either.
    HttpFixtureServer stalling;
    stalling.setFallback(FixtureAnswer::json(R"({"country":"ID"})").withStallAfter(5));
    // The limit covers the body as well as the head.
    QCOMPARE(lookUp(stalling.baseUrl(), 200ms), std::nullopt);

    const QUrl closed(QStringLiteral("http://127.0.0.1:%1").arg(HttpFixtureServer::closedPort()));
    QCOMPARE(lookUp(closed), std::nullopt);
  }

  void apiBaseWithPathPrefix() {
    HttpFixtureServer server;
    server.setFallback(FixtureAnswer::json(R"({"country":"EG"})"));
    // The base path must survive the join: /api/ gives /api/v1/geo, with neither the prefix lost
    // nor a slash doubled.
    QCOMPARE(lookUp(server.url("/api/")), std::optional<QString>("EG"));
    QCOMPARE(server.requests()[0].target, QByteArray("/api/v1/geo"));
  }
};

QTEST_GUILESS_MAIN(TestGeoCountry)
#include "tst_geo_country.moc"
