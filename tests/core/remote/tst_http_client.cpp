/*
 * Checks which addresses the HTTP helpers accept, how a base address and a path are joined, and
 * what a state container hands out for the client and the base address. The first two checks are
 * table driven: Qt Test runs the `_data` slot first and then calls the slot of the same name once
 * per row. The last one reads the providers from a container without overrides.
 */
#include "app/core/remote/http_client.h"

#include <QtTest>

class TestHttpClient : public QObject {
  Q_OBJECT
 private slots:
  void permittedAddresses_data() {
    QTest::addColumn<QUrl>("url");
    QTest::addColumn<bool>("permitted");
    QTest::newRow("https") << QUrl("https://api.example.org/v1/geo") << true;
    QTest::newRow("HTTPS upper case") << QUrl("HTTPS://api.example.org/v1/geo") << true;
    QTest::newRow("http loopback address") << QUrl("http://127.0.0.1:8080/v1/geo") << true;
    QTest::newRow("http elsewhere") << QUrl("http://api.example.org/v1/geo") << false;
    QTest::newRow("http localhost name") << QUrl("http://localhost:8080/") << false;
    // The host merely begins with the loopback digits, so a prefix comparison would let plain http
    // out to another machine.
    QTest::newRow("http loopback lookalike") << QUrl("http://127.0.0.1.example.org/") << false;
    QTest::newRow("ftp") << QUrl("ftp://example.org/x") << false;
    QTest::newRow("file") << QUrl("file:///etc/passwd") << false;
    QTest::newRow("relative") << QUrl("/v1/geo") << false;
    QTest::newRow("empty") << QUrl() << false;
  }
  void permittedAddresses() {
    QFETCH(QUrl, url);
    QFETCH(bool, permitted);
    QCOMPARE(isPermittedUrl(url), permitted);
  }

  void apiAddresses_data() {
    QTest::addColumn<QUrl>("base");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QUrl>("expected");
    QTest::newRow("host only") << QUrl("https://api.example.org") << "/v1/geo"
                               << QUrl("https://api.example.org/v1/geo");
    QTest::newRow("trailing slash") << QUrl("https://api.example.org/") << "/v1/history"
                                    << QUrl("https://api.example.org/v1/history");
    // Neither side brings a slash here, while in the row above both do; each must give exactly
    // one. The base's own `/api` has to survive, which resolving `v1/geo` as a relative reference
    // would not do.
    QTest::newRow("path prefix") << QUrl("http://127.0.0.1:4000/api") << "v1/geo"
                                 << QUrl("http://127.0.0.1:4000/api/v1/geo");
  }
  void apiAddresses() {
    QFETCH(QUrl, base);
    QFETCH(QString, path);
    QFETCH(QUrl, expected);
    QCOMPARE(apiUrl(base, path), expected);
  }

  void oneClientPerContainerAndBuiltInSettings() {
    StateContainer c;
    const auto client = c.read(httpClientProvider);
    QVERIFY(client);
    QCOMPARE(c.read(httpClientProvider), client);
    QVERIFY(isPermittedUrl(c.read(apiBaseUrlProvider)));  // the build setting is an https address
    QVERIFY(!webDomain().isEmpty());
  }
};

QTEST_GUILESS_MAIN(TestHttpClient)
#include "tst_http_client.moc"
