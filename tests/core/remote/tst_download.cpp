/*
 * Runs downloads against a local HTTP server that can drop, delay or falsify its answers, and
 * checks what is left on disk, which requests were made and how the future ended. Most tests go
 * through start(), which records progress and the requested retry waits but lets them pass at
 * once, so that four attempts take no real time. The recurring rules are that an interrupted body
 * is continued from the bytes held, passing failures are retried after waits of one, two and three
 * units, and a failed download leaves no file behind.
 */
#include "app/core/remote/download.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <stdexcept>

namespace {

// The pattern starts 7, 38, 69 and repeats after 251 bytes. The offsets used by the tests, such as
// 300, 400 or 600, are not multiples of 251, so a piece written at the wrong place changes the
// content.
QByteArray sampleBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + 7) % 251);
  return bytes;
}

// A file that cannot be opened reads as empty, which the callers notice because they compare with
// content that is not empty.
QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The text of the exception a finished future carries, or "" when it completed.
QString failureText(QFuture<void>& future) {
  try {
    // Waiting on a finished future rethrows the exception stored in it. It does so on each call,
    // which lets a test read the text first and check the type afterwards.
    future.waitForFinished();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return {};
}

}  // namespace

class TestDownload : public QObject {
  Q_OBJECT

  struct Run {
    QList<double> progress;
    // The delays the download asked for, one per retry, so the number of attempts is this size
    // plus one.
    QList<qint64> waitsMs;
    QFuture<void> future;
  };

  // Starts a download with recorded progress and retry waits; the waits pass at once.
  static std::unique_ptr<Run> start(const QString& path, const QUrl& url, DownloadOptions options = {}) {
    // The callbacks below keep a bare pointer to this record. It lives on the heap so that its
    // address survives the return, and the caller must hold on to it until the future has
    // finished.
    auto run = std::make_unique<Run>();
    Run* r = run.get();
    // A wait function given by the test is kept; in that case waitsMs stays empty.
    if (!options.wait) {
      options.wait = [r](std::chrono::milliseconds delay, std::function<void()> done) {
        r->waitsMs << delay.count();
        done();
      };
    }
    r->future = downloadWithResume(
        std::make_shared<QNetworkAccessManager>(), [r](double f) { r->progress << f; }, path, url, options);
    return run;
  }

  // An empty list or a single value counts as non-decreasing, so callers also have to check that
  // progress was reported.
  static bool nonDecreasing(const QList<double>& values) {
    for (qsizetype i = 1; i < values.size(); ++i)
      if (values[i] < values[i - 1]) return false;
    return true;
  }

 private slots:
  void resumesWithRangeAfterDrop() {
    QTemporaryDir dir;
    const QString path = dir.filePath("packs/sub/pack.zip.part");
    QDir().mkpath(dir.filePath("packs/sub"));
    {
      QFile stale(path);  // left by an earlier call: never continued
      QVERIFY(stale.open(QIODevice::WriteOnly));
      stale.write("stale bytes");
    }
    const QByteArray bytes = sampleBytes(1000);
    HttpFixtureServer server;
    server.setHandler([&bytes](const FixtureRequest& r) {
      // The whole file breaks off at 40 %; a range request is answered properly.
      if (!r.hasHeader("range")) return FixtureAnswer::file(bytes).withChunks(100, 5).withDropAfter(400);
      return FixtureAnswer::file(bytes).withChunks(200, 5);
    });

    auto run = start(path, server.url("/pack.zip"));
    QVERIFY(awaitFuture(run->future));
    QCOMPARE(failureText(run->future), QString());
    QCOMPARE(readFile(path), bytes);

    // A range header here would mean that the 11 stale bytes had been taken for the beginning of
    // the file.
    QVERIFY(!server.requests()[0].hasHeader("range"));
    QCOMPARE(server.requests().last().header("range"), QByteArray("bytes=400-"));
    QCOMPARE(run->waitsMs, QList<qint64>{1000});  // two attempts, one second apart
    // Progress reaches 40 % in the first attempt and continues from there.
    QVERIFY(run->progress.contains(0.4));
    QVERIFY(nonDecreasing(run->progress));
    QCOMPARE(run->progress.last(), 1.0);
    // The 0.4 must not be the last entry: the second attempt has to report progress of its own.
    QVERIFY(run->progress.indexOf(0.4) < run->progress.size() - 1);
  }

  void resumeAnswersThatDoNotContinueStartOver_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contentRange");  // of the second answer; empty: none
    // pieceStart below is the offset in the sample where the body of the second answer really
    // begins, whatever its header claims.
    QTest::addColumn<int>("pieceStart");
    QTest::addColumn<int>("expectedRequests");

    // A server that ignores the range answers the whole file: rewritten from the start.
    QTest::newRow("200 ignores range") << 200 << QByteArray() << 0 << 2;
    // 206 pieces that do not begin at the bytes held: the file is emptied and fetched again whole.
    QTest::newRow("206 from byte 0") << 206 << QByteArray("bytes 0-999/1000") << 0 << 3;
    QTest::newRow("206 from a later byte") << 206 << QByteArray("bytes 600-999/1000") << 600 << 3;
    QTest::newRow("206 from an earlier byte") << 206 << QByteArray("bytes 300-999/1000") << 300 << 3;
    // The piece does begin at byte 400, as asked, but nothing in the answer confirms it, so it
    // must not be appended.
    QTest::newRow("206 without Content-Range") << 206 << QByteArray() << 400 << 3;
    // This is the form of the request header. An answer writes "bytes 400-999/1000".
    QTest::newRow("206 unreadable Content-Range") << 206 << QByteArray("bytes=400-999") << 400 << 3;
  }

  void resumeAnswersThatDoNotContinueStartOver() {
    QFETCH(int, status);
    QFETCH(QByteArray, contentRange);
    QFETCH(int, pieceStart);
    QFETCH(int, expectedRequests);

    QTemporaryDir dir;
    const QString path = dir.filePath("surah.mp3.part");
    const QByteArray bytes = sampleBytes(1000);
    HttpFixtureServer server;
    FixtureAnswer second = FixtureAnswer::text(status, bytes.mid(pieceStart), "application/octet-stream");
    if (!contentRange.isEmpty()) second.withHeader("Content-Range", contentRange);
    // Only the first request for the whole file breaks off at byte 400; a later one gets
    // everything. Each request with a range gets the same prepared answer.
    bool dropped = false;
    server.setHandler([&](const FixtureRequest& r) {
      if (r.hasHeader("range")) return second;
      if (dropped) return FixtureAnswer::file(bytes);
      dropped = true;
      return FixtureAnswer::file(bytes).withDropAfter(400);
    });

    auto run = start(path, server.url("/surah.mp3"));
    QVERIFY(awaitFuture(run->future));
    QCOMPARE(failureText(run->future), QString());
    QCOMPARE(readFile(path), bytes);
    // With a wrong piece there are three attempts: the first drops at 400, the second is rejected
    // and the third fetches the whole file, which makes two waits.
    QCOMPARE(run->waitsMs.size() + 1, expectedRequests);  // attempts
    QStringList ranges;
    for (const auto& r : server.requests()) ranges << QString::fromLatin1(r.header("range"));
    // The order seen by the server is no range, bytes=400-, and then no range again after a
    // restart. Removing repeats leaves the same two entries for every row.
    ranges.removeDuplicates();
    QCOMPARE(ranges, (QStringList{"", "bytes=400-"}));  // the restart asks for the whole file
    // After a restart the last request has no range. In the row with status 200 the request with a
    // range is itself answered with the whole file, so there it stays the last one.
    QVERIFY(!server.requests().last().hasHeader("range") || expectedRequests == 2);
    QCOMPARE(run->progress.last(), 1.0);
  }

  void statusesAreRetriedOrFinal_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<QList<qint64>>("waits");

    // Three waits that grow by one second each, so a retried status is requested four times in
    // all.
    const QList<qint64> all{1000, 2000, 3000};
    QTest::newRow("404 final") << 404 << 1 << QList<qint64>{};
    QTest::newRow("416 final") << 416 << 1 << QList<qint64>{};
    QTest::newRow("403 final") << 403 << 1 << QList<qint64>{};
    // A success status, but for a part that was never asked for, so it ends the download like a
    // refusal.
    QTest::newRow("206 to a request without range") << 206 << 1 << QList<qint64>{};
    QTest::newRow("503 retried") << 503 << 4 << all;
    QTest::newRow("500 retried") << 500 << 4 << all;
    QTest::newRow("429 retried") << 429 << 4 << all;
    QTest::newRow("408 retried") << 408 << 4 << all;
  }

  void statusesAreRetriedOrFinal() {
    QFETCH(int, status);
    QFETCH(int, attempts);
    QFETCH(QList<qint64>, waits);

    QTemporaryDir dir;
    const QString path = dir.filePath("x.part");
    HttpFixtureServer server;
    server.setFallback(FixtureAnswer::text(status, "nope"));
    const QUrl url = server.url("/files/x.zip");

    auto run = start(path, url);
    QVERIFY(awaitFuture(run->future));
    QCOMPARE(failureText(run->future), QStringLiteral("HTTP %1 for %2").arg(status).arg(url.toString()));
    // If nothing were thrown here, the comparison of the text above would have failed already.
    // This block only adds the status and address carried by the exception.
    try {
      run->future.waitForFinished();
    } catch (const DownloadHttpException& e) {
      QCOMPARE(e.statusCode(), status);
      QCOMPARE(e.url(), url);
    }
    QCOMPARE(server.requestCount(), attempts);
    QCOMPARE(run->waitsMs, waits);
    QVERIFY(!QFile::exists(path));
    // The body of an error answer must not count as progress of the file.
    QVERIFY(run->progress.isEmpty());
  }

  void bodyShortOnEveryAttempt() {
    QTemporaryDir dir;
    const QString path = dir.filePath("short.part");
    HttpFixtureServer server;
    // 1000 bytes sent of 1010 announced, and the connection closed; no range support.
    server.setFallback(FixtureAnswer::text(200, sampleBytes(1000), "application/octet-stream").withContentLength(1010));

    auto run = start(path, server.url("/short"));
    QVERIFY(awaitFuture(run->future));
    // Each attempt starts over with status 200, so the count stays at 1000 and does not add up
    // over the four attempts.
    QCOMPARE(failureText(run->future), QStringLiteral("Connection closed after 1000 of 1010 bytes"));
    QVERIFY_THROWS_EXCEPTION(ShortReadException, run->future.waitForFinished());
    QCOMPARE(run->waitsMs, (QList<qint64>{1000, 2000, 3000}));  // four attempts
    QVERIFY(!QFile::exists(path));
  }

  void shortReadCountsBytesHeldBeforeTheResume() {
    QTemporaryDir dir;
    const QString path = dir.filePath("resume-short.part");
    const QByteArray bytes = sampleBytes(1000);
    HttpFixtureServer server;
    server.setHandler([&bytes](const FixtureRequest& r) {
      // 40 % at first, then every resume breaks off after 100 bytes.
      return FixtureAnswer::file(bytes).withDropAfter(r.hasHeader("range") ? 100 : 400);
    });

    auto run = start(path, server.url("/f"));
    QVERIFY(awaitFuture(run->future));
    // 400 + 100 + 100 + 100 bytes held; the last resume announced 400 bytes from byte 600.
    QCOMPARE(failureText(run->future), QStringLiteral("Connection closed after 700 of 1000 bytes"));
    // The four attempts begin at 0, 400, 500 and 600. Counting the last answer alone would have
    // reported 100 of 400 bytes.
    QCOMPARE(server.requests().last().header("range"), QByteArray("bytes=600-"));
    QVERIFY(!QFile::exists(path));
  }

  void withoutContentLengthNoProgressAndBodyUntilClose() {
    QTemporaryDir dir;
    const QString path = dir.filePath("stream.part");
    const QByteArray bytes = sampleBytes(5000);
    HttpFixtureServer server;
    // Without an announced length there is no total to form a fraction from, and the end of the
    // body is known only by the connection closing.
    server.enqueue(FixtureAnswer::text(200, bytes, "audio/mpeg").withoutContentLength().withChunks(1000, 5));

    auto run = start(path, server.url("/stream"));
    QVERIFY(awaitFuture(run->future));
    QCOMPARE(failureText(run->future), QString());
    QCOMPARE(readFile(path), bytes);
    QVERIFY(run->progress.isEmpty());
  }

  void transportFailuresAreRetriedThenFileDeleted_data() {
    QTest::addColumn<bool>("refused");  // else: the head never comes within the time limit
    QTest::newRow("connection refused") << true;
    QTest::newRow("no head within the time limit") << false;
  }

  void transportFailuresAreRetriedThenFileDeleted() {
    QFETCH(bool, refused);
    QTemporaryDir dir;
    const QString path = dir.filePath("t.part");
    HttpFixtureServer server;
    // The answer is held back for ten seconds, far beyond the 150 ms allowed for the head below.
    server.setFallback(FixtureAnswer::file("late").withDelay(10000));
    const QUrl url =
        refused ? QUrl(QStringLiteral("http://127.0.0.1:%1/x").arg(HttpFixtureServer::closedPort())) : server.url("/x");
    DownloadOptions options;
    options.headTimeout = std::chrono::milliseconds(150);
    options.retryUnit = std::chrono::milliseconds(10);  // the real timer, shortened

    QElapsedTimer clock;
    clock.start();
    // Called directly and not through start(), which would replace the timer with its recorder;
    // here the real waits are under test.
    QFuture<void> future = downloadWithResume(
        std::make_shared<QNetworkAccessManager>(), [](double) {}, path, url, options);
    QVERIFY(awaitFuture(future));
    if (refused) {
      QVERIFY_THROWS_EXCEPTION(DownloadNetworkException, future.waitForFinished());
    } else {
      QVERIFY_THROWS_EXCEPTION(DownloadTimeoutException, future.waitForFinished());
      // A refused connection does not reach this server, so the four attempts can be counted only
      // in the timeout case.
      QCOMPARE(server.requestCount(), 4);
    }
    QVERIFY(clock.elapsed() >= 60);  // waits of 10, 20 and 30 ms between the attempts
    QVERIFY(!QFile::exists(path));
  }

  void progressCallbackErrorIsFinal() {
    QTemporaryDir dir;
    const QString path = dir.filePath("p.part");
    HttpFixtureServer server;
    server.setFallback(FixtureAnswer::file(sampleBytes(4000)).withChunks(1000, 5));
    int waits = 0;
    DownloadOptions options;
    options.wait = [&waits](std::chrono::milliseconds, std::function<void()> done) {
      ++waits;
      done();
    };
    auto future = downloadWithResume(
        std::make_shared<QNetworkAccessManager>(), [](double) { throw std::logic_error("listener gone"); }, path,
        server.url("/p"), options);
    QVERIFY(awaitFuture(future));
    QCOMPARE(failureText(future), QStringLiteral("listener gone"));
    // An exception from the listener would come again on every attempt, so it ends the download
    // after one request and without a wait.
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(waits, 0);
    QVERIFY(!QFile::exists(path));
  }

  void onlyPermittedAddressesAreRequested_data() {
    QTest::addColumn<QUrl>("url");
    QTest::newRow("plain http") << QUrl("http://example.invalid/pack.zip");
    QTest::newRow("http to another loopback name") << QUrl("http://localhost:1/pack.zip");
    QTest::newRow("ftp") << QUrl("ftp://example.invalid/pack.zip");
    QTest::newRow("file") << QUrl("file:///etc/hostname");
    QTest::newRow("relative") << QUrl("pack.zip");
  }

  void onlyPermittedAddressesAreRequested() {
    QFETCH(QUrl, url);
    QTemporaryDir dir;
    const QString path = dir.filePath("u.part");
    auto run = start(path, url);
    QVERIFY(awaitFuture(run->future));
    QVERIFY_THROWS_EXCEPTION(DownloadNetworkException, run->future.waitForFinished());
    // A refused connection ends with the same exception type but is retried. The empty list shows
    // that a forbidden address is final at once.
    QVERIFY(run->waitsMs.isEmpty());
    QVERIFY(!QFile::exists(path));
  }

  void unwritableTargetFailsAtOnce() {
    QTemporaryDir dir;
    // A path below an ordinary file cannot be created whatever rights the user has, so the test
    // also holds for an administrator account.
    QFile blocker(dir.filePath("blocker"));  // a file where a folder is needed
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    HttpFixtureServer server;
    auto run = start(dir.filePath("blocker/x.part"), server.url("/x"));
    QVERIFY(awaitFuture(run->future));
    QVERIFY_THROWS_EXCEPTION(DownloadFileException, run->future.waitForFinished());
    // The target is opened before anything is sent, so a path that cannot be written costs no
    // request.
    QCOMPARE(server.requestCount(), 0);
  }
};

// Network replies and timers need an event loop, so an application object is created, but one
// without a graphical interface.
QTEST_GUILESS_MAIN(TestDownload)
#include "tst_download.moc"
