// Network edge: download throughput from a local server to disk, and the cost of reading a stored
// JSON document (memo hit against a fresh decode).
#include "app/core/remote/download.h"
#include "app/core/remote/remote_json_cache.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

// Measures a 64 MiB HTTP download to disk, then reads of a stored JSON document with and without a
// decoded copy in memory. Qt Test runs each private slot as its own benchmark, with a fresh
// temporary directory, so no slot depends on another. Both cache slots store the same 2000-event
// text under the body key before a cache reads it, which makes their two timings comparable.
class BenchRemote : public QObject {
  Q_OBJECT

  static QByteArray document(int events) {
    // Commas go before every event but the first, so zero events still give valid JSON:
    // {"events":[]}.
    QByteArray json = "{\"events\":[";
    for (int i = 0; i < events; ++i) {
      if (i) json += ',';
      json += "{\"id\":" + QByteArray::number(i) + ",\"title\":\"Event number " + QByteArray::number(i) +
              "\",\"month\":" + QByteArray::number(i % 12 + 1) + ",\"day\":" + QByteArray::number(i % 30 + 1) + "}";
    }
    return json + "]}";
  }

 private slots:
  void downloadToDisk() {
    QTemporaryDir dir;
    HttpFixtureServer server;
    const QByteArray bytes(64 * 1024 * 1024, 'x');
    server.setFallback(FixtureAnswer::file(bytes));
    qint64 ms = 0;
    int progressCalls = 0;
    // One pass only: a repeat would start with big.part already on disk and would not time a whole
    // download.
    QBENCHMARK_ONCE {
      QElapsedTimer clock;
      clock.start();
      auto future = downloadWithResume(
          std::make_shared<QNetworkAccessManager>(), [&progressCalls](double) { ++progressCalls; },
          dir.filePath("big.part"), server.url("/big"));
      QVERIFY(awaitFuture(future, 60000));
      ms = clock.elapsed();
    }
    QCOMPARE(QFileInfo(dir.filePath("big.part")).size(), bytes.size());
    // 64 MiB over ms/1000 seconds is 64000/ms, so 500 ms prints 128 MiB/s; qMax keeps a 0 ms
    // reading from dividing by zero.
    qInfo("64 MiB in %lld ms: %.0f MiB/s, %d progress calls", ms, 64000.0 / qMax<qint64>(ms, 1), progressCalls);
  }

  void cachedMemoHit() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    prefs->setString("history.v1.body", QString::fromUtf8(document(2000)));
    RemoteJsonCache cache(
        prefs, nullptr, QUrl("https://example.invalid/"), std::chrono::hours(1),
        [] { return QDateTime::currentDateTime(); }, "history.v1.body", "history.v1.etag", "history.v1.fetchedAt");
    // This untimed read does the decode, leaving the loop below to time repeat reads on the same
    // instance.
    QVERIFY(cache.cached().has_value());
    QBENCHMARK { cache.cached(); }
  }

  // Each timed pass also includes building and destroying the cache object.
  void cachedDecode() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    const QByteArray doc = document(2000);
    prefs->setString("history.v1.body", QString::fromUtf8(doc));
    qInfo("document of %lld bytes", static_cast<qint64>(doc.size()));
    QBENCHMARK {
      // A new instance has no memo: its first read decodes the stored text.
      RemoteJsonCache cache(
          prefs, nullptr, QUrl("https://example.invalid/"), std::chrono::hours(1),
          [] { return QDateTime::currentDateTime(); }, "history.v1.body", "history.v1.etag", "history.v1.fetchedAt");
      cache.cached();
    }
  }
};

QTEST_GUILESS_MAIN(BenchRemote)
#include "remote_bench.moc"
