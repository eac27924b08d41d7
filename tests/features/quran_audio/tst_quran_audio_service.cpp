/*
 * Runs the Qur'an audio service against a local HTTP server and a temporary documents folder,
 * which a fresh state container hands to it through provider overrides. A test scripts the
 * server's answers, starts a download, gathers its events in a Seen record and compares the
 * events, the requests and the bytes on disk. Handlers and old files have to be in place first, as
 * a transfer begins without waiting for a listener. Events that came before listening are
 * replayed.
 */
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_paths.h"
#include "app/domain/quran_audio/quran_audio_service.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QByteArray readFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Makes the parent folder first, because a fresh documents folder has no audio folder. Opening for
// writing empties an existing file, and a short write returns false.
bool writeFile(const QString& path, const QByteArray& bytes) {
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Byte i is (31 * i + 7) % 251, so the data starts 7, 38, 69 and repeats after 251 bytes. Chunks
// of 400 or 500 bytes do not line up with that period, so a misplaced piece shows up in the
// comparison.
QByteArray audioBytes(int size) {
  QByteArray bytes(size, Qt::Uninitialized);
  for (int i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 31 + 7) % 251);
  return bytes;
}

// What a listener of one download saw.
struct Seen {
  QList<double> fractions;
  QStringList errors;
  bool done = false;
};

// The callbacks share ownership of the record, so an event that arrives after a failed check has
// left the test function still has somewhere to go.
std::shared_ptr<Seen> listenTo(const std::shared_ptr<SurahDownload>& download, QObject* context) {
  auto seen = std::make_shared<Seen>();
  download->listen(context, {.onProgress = [seen](double f) { seen->fractions << f; },
                             .onError = [seen](const QString& e) { seen->errors << e; },
                             .onDone = [seen] { seen->done = true; }});
  return seen;
}

bool waitDone(const std::shared_ptr<Seen>& seen) {
  return QTest::qWaitFor([&] { return seen->done; }, 20000);
}

}  // namespace

class TestQuranAudioService : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _docs;
  std::unique_ptr<StateContainer> _container;
  std::unique_ptr<HttpFixtureServer> _server;

  std::shared_ptr<QuranAudioService> service() { return _container->read(quranAudioServiceProvider); }
  QString audioPath(const QString& name) const { return _docs->filePath(QStringLiteral("audio/") + name); }

 private slots:
  // Runs before each data row as well, so no download, cached answer or file carries over. The
  // overrides are set before anything reads the service.
  void init() {
    _docs = std::make_unique<QTemporaryDir>();
    _server = std::make_unique<HttpFixtureServer>();
    _container = std::make_unique<StateContainer>();
    const QString docs = _docs->path();
    _container->overrideProvider(documentsDirProvider, [docs](Ref<QString>&) { return docs; });
    const QString host = _server->baseUrl().toString();
    _container->overrideProvider(recitationSourcesProvider, [host](Ref<RecitationSources>&) {
      return RecitationSources{.ayahHost = QStringLiteral("https://ayahs.example"),
                               .ayahFolder = QStringLiteral("Reciter_64kbps"),
                               .surahHost = host,
                               .surahFolder = QStringLiteral("rec"),
                               .reciterName = QStringLiteral("A Reciter")};
    });
  }

  // The container goes first, so that what it holds is released while the server and the folder
  // still exist.
  void cleanup() {
    _container.reset();
    _server.reset();
    _docs.reset();
  }

  void streamUrls_data() {
    QTest::addColumn<bool>("whole");
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");
    QTest::addColumn<QString>("url");  // "/..." is on the fixture server
    QTest::newRow("1:1") << false << 1 << 1 << "https://ayahs.example/data/Reciter_64kbps/001001.mp3";
    QTest::newRow("36:58") << false << 36 << 58 << "https://ayahs.example/data/Reciter_64kbps/036058.mp3";
    QTest::newRow("2:286 last") << false << 2 << 286 << "https://ayahs.example/data/Reciter_64kbps/002286.mp3";
    QTest::newRow("ayah 0") << false << 2 << 0 << "";
    // Surah 2 has 286 ayahs, so 287 is the first number refused, and a refusal is an empty string.
    QTest::newRow("past the last ayah") << false << 2 << 287 << "";
    QTest::newRow("ayah of surah 115") << false << 115 << 1 << "";
    QTest::newRow("surah 9") << true << 9 << 0 << "/rec/009.mp3";
    QTest::newRow("surah 112") << true << 112 << 0 << "/rec/112.mp3";
    QTest::newRow("surah 0") << true << 0 << 0 << "";
    QTest::newRow("surah 115") << true << 115 << 0 << "";
  }
  void streamUrls() {
    QFETCH(bool, whole);
    QFETCH(int, surah);
    QFETCH(int, ayah);
    QFETCH(QString, url);
    // The data function runs before init(), when there is no server yet, so a row holds just the
    // path and the server's address is put in front here.
    if (url.startsWith(u'/')) url = _server->baseUrl().toString() + url;
    QCOMPARE(whole ? service()->surahStreamUrl(surah) : service()->ayahStreamUrl(surah, ayah), url);
  }

  void surahFileCreatesTheAudioFolder() {
    QVERIFY(!QFileInfo::exists(_docs->filePath("audio")));
    QCOMPARE(awaitResult(service()->surahFile(7)), audioPath("surah-007.mp3"));
    QVERIFY(QFileInfo(_docs->filePath("audio")).isDir());
    QCOMPARE(awaitResult(service()->surahFile(114)), audioPath("surah-114.mp3"));
    // Here a surah outside 1 to 114 fails the future, while the stream URL methods answer with an
    // empty string.
    QVERIFY(!awaitError(service()->surahFile(0)).isEmpty());
    QVERIFY(!awaitError(service()->resolveSurahSource(115)).isEmpty());
  }

  // A drop in the middle of the body resumes; the file is there afterwards and the progress events
  // that came before anyone listened are kept.
  void downloadResumesAndReplacesTheSource() {
    const QByteArray bytes = audioBytes(4000);
    // The first request has no range header and breaks off after 1500 of the 4000 bytes, which is
    // three chunks of 500. The follow-up asks for the rest and gets it without a drop.
    _server->setHandler([&bytes](const FixtureRequest& r) {
      if (!r.hasHeader("range")) return FixtureAnswer::file(bytes).withChunks(500, 5).withDropAfter(1500);
      return FixtureAnswer::file(bytes).withChunks(500, 5);
    });
    const QString url = _server->url("/rec/018.mp3").toString();
    QCOMPARE(awaitResult(service()->resolveSurahSource(18)), url);
    // The reader watches the entry while it is shown.
    connect(_container->cell(surahDownloadedProvider(18)), &CellBase::changed, this, [] {});
    QCOMPARE(awaitResult(_container->read(surahDownloadedProvider(18))), false);

    auto download = service()->downloadSurah(18);
    QVERIFY(_server->waitForRequests(2, 10000));  // runs without a listener
    QVERIFY(QTest::qWaitFor([&] { return download->isDone(); }, 20000));

    // The download has ended by now, so listening must replay everything at once; done is checked
    // without running the event loop.
    auto seen = listenTo(download, this);
    QVERIFY(seen->done);
    QCOMPARE(seen->errors, QStringList());
    QVERIFY(seen->fractions.size() >= 2);
    QCOMPARE(seen->fractions.last(), 1.0);
    // Progress may not fall back when the second request starts in the middle of the file.
    QVERIFY(std::is_sorted(seen->fractions.begin(), seen->fractions.end()));
    QCOMPARE(readFile(audioPath("surah-018.mp3")), bytes);
    QVERIFY(!QFile::exists(audioPath("surah-018.mp3.part")));
    QCOMPARE(_server->requests().last().header("range"), QByteArray("bytes=1500-"));

    QCOMPARE(awaitResult(service()->resolveSurahSource(18)), audioPath("surah-018.mp3"));
    // The kept answer stays until the entry is invalidated.
    QCOMPARE(awaitResult(_container->read(surahDownloadedProvider(18))), false);
    _container->invalidate(surahDownloadedProvider(18));
    QCOMPARE(awaitResult(_container->read(surahDownloadedProvider(18))), true);
  }

  void failedDownloadKeepsTheOldFile_data() {
    QTest::addColumn<int>("status");
    QTest::newRow("not found") << 404;
    QTest::newRow("server error every time") << 503;
  }
  // The listener gets one error, which names the status, and then done. Progress 1.0 must stay
  // out, since it would announce a complete file.
  void failedDownloadKeepsTheOldFile() {
    QFETCH(int, status);
    const QByteArray old = audioBytes(300);
    QVERIFY(writeFile(audioPath("surah-036.mp3"), old));
    _server->setFallback(FixtureAnswer::text(status, "no"));

    auto seen = listenTo(service()->downloadSurah(36), this);
    QVERIFY(waitDone(seen));
    QCOMPARE(seen->errors.size(), 1);
    QVERIFY2(seen->errors.first().contains(QString::number(status)), qPrintable(seen->errors.first()));
    QVERIFY(!seen->fractions.contains(1.0));
    QCOMPARE(readFile(audioPath("surah-036.mp3")), old);
    QVERIFY(!QFile::exists(audioPath("surah-036.mp3.part")));
  }

  void secondDownloadReplacesTheFirstWhenComplete() {
    const QByteArray old = audioBytes(300);
    // The last 1700 of 2000 pattern bytes begin at index 300 with value 20, not 7, so the new file
    // differs from the old one in content as well as length.
    const QByteArray fresh = audioBytes(2000).right(1700);
    QVERIFY(writeFile(audioPath("surah-001.mp3"), old));
    bool oldWhileArriving = false;
    _server->setHandler([&](const FixtureRequest&) {
      // Read when the request arrives, before the body is sent, so it shows that starting a
      // download does not remove the old file.
      oldWhileArriving = readFile(audioPath("surah-001.mp3")) == old;
      return FixtureAnswer::file(fresh).withChunks(400, 5);
    });
    auto seen = listenTo(service()->downloadSurah(1), this);
    QVERIFY(waitDone(seen));
    QCOMPARE(seen->errors, QStringList());
    QVERIFY(oldWhileArriving);
    QCOMPARE(readFile(audioPath("surah-001.mp3")), fresh);
  }

  // Two requests for one surah while it downloads: one transfer, both callers hear the outcome.
  void concurrentDownloadsShareOneTransfer() {
    const QByteArray bytes = audioBytes(3000);
    _server->setHandler([&bytes](const FixtureRequest&) { return FixtureAnswer::file(bytes).withChunks(500, 20); });
    auto first = listenTo(service()->downloadSurah(2), this);
    // Both calls come before the event loop runs, so the first transfer is still open. A
    // SurahDownload takes one listener, so the second caller needs an object of its own or its
    // wait below would time out.
    auto second = listenTo(service()->downloadSurah(2), this);
    QVERIFY(waitDone(first));
    QVERIFY(waitDone(second));
    QCOMPARE(first->errors, QStringList());
    QCOMPARE(second->errors, QStringList());
    QCOMPARE(second->fractions.last(), 1.0);
    QCOMPARE(_server->requestCount(), 1);
    QCOMPARE(readFile(audioPath("surah-002.mp3")), bytes);

    // Once it ended, a new request downloads again.
    auto third = listenTo(service()->downloadSurah(2), this);
    QVERIFY(waitDone(third));
    QCOMPARE(_server->requestCount(), 2);
  }

  void downloadOutsideTheTablesRequestsNothing() {
    for (int surah : {0, -1, 115}) {
      auto seen = listenTo(service()->downloadSurah(surah), this);
      QVERIFY(seen->done);
      QCOMPARE(seen->errors.size(), 1);
    }
    QTest::qWait(50);
    QCOMPARE(_server->requestCount(), 0);
  }

  void listenerIsSingle() {
    auto download = std::make_shared<SurahDownload>();
    download->addProgress(0.5);
    auto seen = listenTo(download, this);
    // A second listener is refused and must not displace the first, which still receives the 1.0
    // that follows.
    QVERIFY(!download->listen(this, {}));
    download->addProgress(1.0);
    download->close();
    QCOMPARE(seen->fractions, (QList<double>{0.5, 1.0}));
    QVERIFY(seen->done);
  }

  void replaceFileAtomically() {
    QTemporaryDir dir;
    const QString target = dir.filePath("a.mp3");
    QVERIFY(writeFile(target, "old"));
    QVERIFY(writeFile(target + ".part", "new"));
    // The leading :: is needed because this method has the same name as the free function and
    // hides it. An empty string means success, any other text is the error.
    QCOMPARE(::replaceFileAtomically(target + ".part", target), QString());
    QCOMPARE(readFile(target), QByteArray("new"));
    QVERIFY(!QFile::exists(target + ".part"));
    // A failed replacement leaves the target alone.
    QVERIFY(!::replaceFileAtomically(dir.filePath("missing.part"), target).isEmpty());
    QCOMPARE(readFile(target), QByteArray("new"));
  }
};

QTEST_GUILESS_MAIN(TestQuranAudioService)
#include "tst_quran_audio_service.moc"
