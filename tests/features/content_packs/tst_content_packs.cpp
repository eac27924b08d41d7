// Content packs end to end over a scripted server: the catalogue's cache and fallbacks, the
// download's digest, attempts and waits, installing and repairing in temporary folders, and every
// hostile archive or row the packs root must survive.
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_keys.h"
#include "app/domain/content_packs/manifest_service.h"
#include "app/domain/content_packs/pack_files.h"
#include "app/domain/content_packs/pack_repository.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/pack_fixtures.h"
#include "tests/support/small_tmpfs.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QtTest>

#include <chrono>
#include <memory>

using namespace pack_fixtures;
using namespace std::chrono_literals;

namespace {

// One fixed instant serves as the clock of the installer and the catalogue, so stored times can be
// compared for equality.
const QDateTime kNow(QDate(2026, 12, 16), QTime(9, 0), Qt::UTC);

// One install's world: a database, a packs root, a temporary folder and a scripted server.
struct World {
  // The order of the members matters: the database, the root and the temporary folder take their
  // paths from dir, and the installer needs the database and the root. Destruction runs the other
  // way, so the folder is deleted last.
  QTemporaryDir dir;
  HttpFixtureServer server;
  std::shared_ptr<AppDatabase> db = std::make_shared<AppDatabase>(dir.path());
  QString root = dir.filePath(QStringLiteral("documents/packs"));
  QString tmp = dir.filePath(QStringLiteral("tmp"));
  std::vector<std::chrono::milliseconds> waits;
  std::shared_ptr<PackInstaller> installer = std::make_shared<PackInstaller>(db, root, [] { return kNow; });
  std::shared_ptr<PackRepository> repo;

  World() {
    QDir().mkpath(root);
    QDir().mkpath(tmp);
    // Starts from the real defaults and replaces only the wait, so the attempts and delays that
    // attemptsAndWaits checks are those of PackDownloader itself.
    DownloadOptions options = PackDownloader::defaultOptions();
    // Records the delay asked for, then goes on through a zero timer. Retries cost no real time,
    // yet done still runs from the event loop and not inside this call.
    options.wait = [this](std::chrono::milliseconds delay, std::function<void()> done) {
      waits.push_back(delay);
      QTimer::singleShot(0, std::move(done));
    };
    auto client = std::make_shared<QNetworkAccessManager>();
    repo = std::make_shared<PackRepository>(db, std::make_shared<PackDownloader>(client, options), installer, tmp);
  }
  // Closes the database while its folder still exists; dir is removed only after this body has
  // run.
  ~World() { db->close(); }

  // The default digest "skip" installs without a check and logs a "not verified" warning, which
  // tests using it must expect. The size is a fixed figure unrelated to the archive served, which
  // lets a test see where the row's size comes from.
  PackEntry entry(const QString& id, qint64 version, const QString& sha = QStringLiteral("skip")) {
    PackEntry e;
    e.id = id;
    e.type = PackType::hadith;
    e.title = {{QStringLiteral("en"), id}};
    e.version = version;
    e.sizeBytes = 1572864;
    e.sha256 = sha;
    e.url = server.url(QStringLiteral("/packs/") + id + QStringLiteral(".zip")).toString();
    return e;
  }
  // Serves `entries` as the archive of every request to the pack's address.
  QByteArray serve(const QList<ZipEntry>& entries) {
    const QString path = dir.filePath(QStringLiteral("served.zip"));
    writeZip(path, entries);
    const QByteArray bytes = readFile(path);
    server.setFallback(FixtureAnswer::file(bytes));
    return bytes;
  }
  // Waits for the end and gives the error text, which is empty on success.
  QString install(const PackEntry& e) { return awaitError(repo->download(e, {})); }
  // Reads the table directly and not through the repository, so tests see what was really stored.
  std::vector<InstalledPack> rows() {
    std::vector<InstalledPack> out;
    for (const SqlRow& r : awaitResult(db->select({&db->installedPacks(), std::nullopt, {}, std::nullopt}))) {
      out.push_back(InstalledPack::fromRow(r));
    }
    return out;
  }
  // The installer's layout, <root>/<id>/v<version>. It must stay in step with PackInstaller, since
  // rows and files are both checked against it.
  QString folder(const QString& id, int version) const {
    return root + u'/' + id + QStringLiteral("/v") + QString::number(version);
  }
  // Hidden entries are listed too, so a leftover staging folder whose name starts with a dot would
  // show up. A folder that does not exist gives an empty list.
  QStringList packFolder(const QString& id) const {
    return QDir(root + u'/' + id).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
  }
  // Writes a row without creating its folder or checking its path, which makes states possible
  // that an install would not leave behind.
  void seedRow(const QString& id, qint64 version, const QString& path) {
    awaitResult(db->insertOrUpdate(
        db->installedPacks(),
        InstalledPacksCompanion::insert(id, version, kNow, 0, path, QStringLiteral("hadith")).toPartialRow()));
  }
};

// "books/" has an entry of its own but "books/one/" has none, so the installer must create missing
// parents. "empty.txt" has no bytes and must still become a file, not a folder.
const QList<ZipEntry> kNested = {{QStringLiteral("hadiths.json"), "[1]"},
                                 {QStringLiteral("books/"), {}},
                                 {QStringLiteral("books/one/two.txt"), "deep"},
                                 {QStringLiteral("empty.txt"), {}}};

// A catalogue service over a temporary preferences file and the world's server.
struct Catalogue {
  QTemporaryDir dir;
  HttpFixtureServer server;
  std::shared_ptr<PrefsStore> prefs = std::make_shared<PrefsStore>(dir.filePath(QStringLiteral("prefs.json")));
  QDateTime now = kNow;
  // Declared last because it uses the preferences, the server and the clock above. The clock reads
  // now at each call, so a test moves time by assigning to it; the 2 s is the limit on waiting for
  // an answer.
  ManifestService service{prefs, std::make_shared<QNetworkAccessManager>(), server.url(QStringLiteral("/v1/manifest")),
                          [this] { return now; }, 2s};

  Catalogue() { installStoredKeyRule(*prefs); }
  // Puts a copy in place under the two keys the service reads: the body as text and the stamp in
  // milliseconds since the epoch.
  void store(const QByteArray& body, const QDateTime& at) {
    prefs->setString(QStringLiteral("manifest.body"), QString::fromUtf8(body));
    prefs->setInt(QStringLiteral("manifest.cachedAt"), at.toMSecsSinceEpoch());
  }
  QStringList ids() {
    QStringList out;
    for (const PackEntry& e : awaitResult(service.fetch()).packs) out << e.id;
    return out;
  }
};

// The ids go in unchecked, so a catalogue with an id such as "../x" can be built here.
QByteArray catalogueOf(const QStringList& ids) {
  nlohmann::ordered_json packs = nlohmann::ordered_json::array();
  for (const QString& id : ids)
    packs.push_back(entryJson(id, "hadith", 1, QStringLiteral("https://cdn.example/x.zip")));
  return catalogue(packs);
}

}  // namespace

class TestContentPacks : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test calls this after every test and data row. Events still queued are delivered here, so
  // they do not run in the middle of the next one.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  // --- catalogue

  void catalogueCache_data() {
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<bool>("requests");
    // The limit is inclusive: an age of 86,400,000 ms is still fresh and one more millisecond
    // makes a request. A stamp an hour ahead gives a negative age, which counts as fresh as well.
    QTest::newRow("exactly 24 hours") << qint64(24 * 3600 * 1000) << false;
    QTest::newRow("24 hours and 1 ms") << qint64(24 * 3600 * 1000 + 1) << true;
    QTest::newRow("stamped in the future") << qint64(-3600 * 1000) << false;
  }
  void catalogueCache() {
    QFETCH(qint64, ageMs);
    QFETCH(bool, requests);
    Catalogue c;
    // The stored copy and the server's answer hold different ids, so the id that comes back tells
    // which of them was used.
    c.store(catalogueOf({QStringLiteral("old")}), kNow.addMSecs(-ageMs));
    c.server.setFallback(FixtureAnswer::json(catalogueOf({QStringLiteral("new")})));
    QCOMPARE(c.ids(), QStringList{requests ? QStringLiteral("new") : QStringLiteral("old")});
    QCOMPARE(c.server.requestCount(), requests ? 1 : 0);
    if (requests) {
      // The stamp moves to the time of the fetch, which is what lets the next call be answered
      // from the store.
      QCOMPARE(c.prefs->getInt(QStringLiteral("manifest.cachedAt")), kNow.toMSecsSinceEpoch());
      QCOMPARE(c.ids(), QStringList{QStringLiteral("new")});  // now fresh: no second request
      QCOMPARE(c.server.requestCount(), 1);
    }
  }

  // In each case the future ends with a catalogue and not with an error. The stored copies are
  // three days old, past the 24 hours, so the server is asked before the service falls back on
  // them.
  void catalogueFallbacks() {
    {  // No stored copy and no answer: the empty catalogue.
      Catalogue c;
      c.server.setFallback(FixtureAnswer::text(503));
      QVERIFY(c.ids().isEmpty());
    }
    {  // Three days old and a 503: the stored copy.
      Catalogue c;
      c.store(catalogueOf({QStringLiteral("kept")}), kNow.addDays(-3));
      c.server.setFallback(FixtureAnswer::text(503));
      QCOMPARE(c.ids(), QStringList{QStringLiteral("kept")});
    }
    {  // The answer comes too late: the stored copy.
      Catalogue c;
      c.store(catalogueOf({QStringLiteral("kept")}), kNow.addDays(-3));
      // The delay of 4000 ms is twice the 2 s limit the service was given.
      c.server.setFallback(FixtureAnswer::json(catalogueOf({QStringLiteral("late")})).withDelay(4000));
      QCOMPARE(c.ids(), QStringList{QStringLiteral("kept")});
    }
  }

  // A bad answer never replaces a good copy: neither broken JSON nor an id that would leave the
  // packs folder.
  void badAnswerKeepsTheGoodCopy_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>maintenance</html>");
    QTest::newRow("entry without version") << QByteArray(
        R"({"schema":1,"generated_at":"2026-12-01T08:00:00Z","packs":[{"id":"a","type":"hadith","title":{"en":"A"}}]})");
    QTest::newRow("escaping id") << catalogueOf({QStringLiteral("../x")});
    QTest::newRow("not UTF-8") << QByteArray("{\"schema\":1,\"generated_at\":\"2026-12-01T08:00:00Z\",\"x\":\"\xff\"}");
  }
  void badAnswerKeepsTheGoodCopy() {
    QFETCH(QByteArray, body);
    Catalogue c;
    // The good copy comes from a real fetch and not from store(), so the body compared below is
    // one the service saved itself.
    c.server.enqueue(FixtureAnswer::json(catalogueOf({QStringLiteral("good")})));
    QCOMPARE(c.ids(), QStringList{QStringLiteral("good")});
    const auto stored = c.prefs->getString(QStringLiteral("manifest.body"));

    c.now = kNow.addDays(2);  // stale: the next fetch asks again
    c.server.enqueue(FixtureAnswer::json(body));
    // This also demands the message: Qt Test fails a test whose expected message never comes. The
    // refusal must therefore be logged, although the caller gets a normal result.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[packs\\] catalogue refused: manifest: "));
    QCOMPARE(c.ids(), QStringList{QStringLiteral("good")});
    QCOMPARE(c.prefs->getString(QStringLiteral("manifest.body")), stored);
    // The stamp still names the first fetch, so a refused answer does not count as a refresh: at
    // two days old the copy stays stale and the next fetch will ask again.
    QCOMPARE(c.prefs->getInt(QStringLiteral("manifest.cachedAt")), kNow.toMSecsSinceEpoch());
    QCOMPARE(c.server.requestCount(), 2);
  }

  // The library's refresh within 24 hours gives the same catalogue without a request.
  void refreshWithinADayAsksNothing() {
    test_app::App app;
    HttpFixtureServer server;
    app.setClock(kNow);
    app.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    server.setFallback(FixtureAnswer::json(catalogueOf({QStringLiteral("a"), QStringLiteral("b")})));
    QCOMPARE(awaitResult(app.container.read(manifestProvider)).packs.size(), size_t(2));
    // Invalidating drops the provider's value, so the read below builds it anew. The clock has not
    // moved since the first fetch, so the stored copy is fresh and answers without the server.
    app.container.invalidate(manifestProvider);
    app.container.invalidate(manifestProvider);
    QCOMPARE(awaitResult(app.container.read(manifestProvider)).packs.size(), size_t(2));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.requests().at(0).path(), QByteArray("/v1/manifest"));
  }

  // --- download and digest

  void digest_data() {
    QTest::addColumn<QString>("expected");  // "<digest>" stands for the archive's own
    QTest::addColumn<QString>("error");
    QTest::newRow("upper case") << "<DIGEST>"
                                << "";
    QTest::newRow("lower case") << "<digest>"
                                << "";
    QTest::newRow("skip") << "skip"
                          << "";
    QTest::newRow("empty") << ""
                           << "";
    // Letter case is ignored in a digest but not in the word "skip": SKIP is compared as a digest
    // and fails against the real one.
    QTest::newRow("SKIP is a digest") << "SKIP"
                                      << "Checksum mismatch: expected SKIP, got <digest>";
    QTest::newRow("another digest") << QString(64, u'0')
                                    << "Checksum mismatch: expected " + QString(64, u'0') + ", got <digest>";
  }
  void digest() {
    QFETCH(QString, expected);
    QFETCH(QString, error);
    World w;
    const QByteArray bytes = w.serve(kNested);
    const QString digest = QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex());
    // QString::replace is case-sensitive by default, so the lower-case and upper-case placeholders
    // do not catch each other.
    expected.replace(QStringLiteral("<digest>"), digest).replace(QStringLiteral("<DIGEST>"), digest.toUpper());
    error.replace(QStringLiteral("<digest>"), digest);
    // Only an empty digest and "skip" install unchecked, and both must log it; the other rows
    // expect no such warning.
    if (expected.isEmpty() || expected == u"skip") {
      QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    }
    // The future is kept because a failure is looked at twice, first for its text and then for the
    // type of its exception.
    auto future = w.repo->download(w.entry(QStringLiteral("bukhari"), 1, expected), {});
    QCOMPARE(awaitError(future), error);
    QCOMPARE(w.rows().size(), size_t(error.isEmpty() ? 1 : 0));
    if (!error.isEmpty()) {
      QVERIFY_THROWS_EXCEPTION(ChecksumMismatchException, future.waitForFinished());
      QVERIFY(!QFile::exists(w.tmp + QStringLiteral("/bukhari.zip.part")));
    }
    QVERIFY(!QFile::exists(w.tmp + QStringLiteral("/bukhari.zip")));  // removed after the install
  }

  void attemptsAndWaits() {
    {
      World w;
      w.server.setFallback(FixtureAnswer::text(404));
      // A 404 is final: one request, no wait, and an error that names the address.
      QCOMPARE(awaitError(w.repo->download(w.entry(QStringLiteral("p"), 1, QString(64, u'a')), {})),
               "HTTP 404 for " + w.entry(QStringLiteral("p"), 1).url);
      QCOMPARE(w.server.requestCount(), 1);
      QVERIFY(w.waits.empty());
    }
    {
      World w;
      w.server.setFallback(FixtureAnswer::text(503));
      QVERIFY(!awaitError(w.repo->download(w.entry(QStringLiteral("p"), 1, QString(64, u'a')), {})).isEmpty());
      QCOMPARE(w.server.requestCount(), 4);
      // Four attempts have three gaps between them, of 1, 2 and 3 seconds; no wait follows the
      // last attempt.
      QCOMPARE(w.waits, (std::vector<std::chrono::milliseconds>{1s, 2s, 3s}));
      QVERIFY(w.rows().empty());
    }
    {  // No address at all.
      World w;
      PackEntry e = w.entry(QStringLiteral("p"), 1, QString(64, u'a'));
      e.url.clear();
      // An empty address must end the future with an error. The wording is left open, so only its
      // presence is checked.
      QVERIFY(!awaitError(w.repo->download(e, {})).isEmpty());
      QVERIFY(w.rows().empty());
    }
  }

  // Two tiles ask for one pack at once: one request, one row, both hear of the progress and the end.
  void oneDownloadPerPack() {
    World w;
    QList<ZipEntry> big = kNested;
    big.append({QStringLiteral("big.bin"), QByteArray(256 * 1024, 'x')});
    const QByteArray bytes = w.serve(big);
    // Replaces the answer serve() has just set with the same bytes sent in chunks, so that
    // progress is reported more than once while the transfer runs.
    w.server.setFallback(FixtureAnswer::file(bytes).withChunks(32 * 1024, 5));
    QList<double> first, second;
    const PackEntry e = w.entry(QStringLiteral("bukhari"), 1);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    // The callbacks hold references to the two local lists, so both futures must have ended before
    // this function returns; the two waits below see to that.
    auto a = w.repo->download(e, [&](double f) { first << f; });
    // True as soon as download() has returned, before the event loop has run. The second call
    // therefore finds the first still under way and joins it.
    QVERIFY(w.repo->isDownloading(e.id));
    auto b = w.repo->download(e, [&](double f) { second << f; });
    QCOMPARE(awaitError(a), QString());
    QCOMPARE(awaitError(b), QString());
    QCOMPARE(w.server.requestCount(), 1);
    QCOMPARE(w.rows().size(), size_t(1));
    QVERIFY(!first.isEmpty() && !second.isEmpty());
    // The listener that joined later hears the end as well.
    QCOMPARE(second.last(), 1.0);
    QVERIFY(!w.repo->isDownloading(e.id));
  }

  // --- install

  void installsTheTreeAndTheRow() {
    World w;
    w.serve(kNested);
    const PackEntry e = w.entry(QStringLiteral("bukhari"), 3);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    QCOMPARE(w.install(e), QString());
    const QString v3 = w.folder(QStringLiteral("bukhari"), 3);
    QCOMPARE(readFile(v3 + QStringLiteral("/books/one/two.txt")), QByteArray("deep"));
    QVERIFY(QFileInfo(v3 + QStringLiteral("/empty.txt")).isFile());
    QCOMPARE(w.packFolder(QStringLiteral("bukhari")), QStringList{QStringLiteral("v3")});  // no staging left
    const auto rows = w.rows();
    QCOMPARE(rows.size(), size_t(1));
    QCOMPARE(rows[0].packId, QStringLiteral("bukhari"));
    QCOMPARE(rows[0].version, 3);
    QCOMPARE(rows[0].path, v3);
    // The size is the entry's figure, copied and not measured: the archive is far smaller than
    // 1572864 bytes.
    QCOMPARE(rows[0].sizeBytes, 1572864);
    QCOMPARE(rows[0].packType, QStringLiteral("hadith"));
    QCOMPARE(rows[0].installedAt, kNow);
    QCOMPARE(awaitResult(w.repo->stateFor(e)), (PackState{PackStatus::installed, 0, 3, std::nullopt}));
  }

  void stateForVersions_data() {
    QTest::addColumn<int>("entryVersion");
    QTest::addColumn<int>("rowVersion");  // 0: no row
    QTest::addColumn<int>("status");
    QTest::newRow("no row") << 2 << 0 << int(PackStatus::notDownloaded);
    // An update is offered only when the entry's version is greater than the row's. With entry 2
    // and row 5 the pack counts as installed, so an older catalogue never proposes going back.
    QTest::newRow("row lower") << 3 << 2 << int(PackStatus::updateAvailable);
    QTest::newRow("row equal") << 2 << 2 << int(PackStatus::installed);
    QTest::newRow("row higher") << 2 << 5 << int(PackStatus::installed);
  }
  void stateForVersions() {
    QFETCH(int, entryVersion);
    QFETCH(int, rowVersion);
    QFETCH(int, status);
    World w;
    // Only the row is written and no folder is made, so the state is judged from the table alone.
    if (rowVersion) w.seedRow(QStringLiteral("p"), rowVersion, w.folder(QStringLiteral("p"), rowVersion));
    const PackState state = awaitResult(w.repo->stateFor(w.entry(QStringLiteral("p"), entryVersion)));
    QCOMPARE(int(state.status), status);
    // The row's version is reported even when an update exists: entry 3 over row 2 gives 2.
    QCOMPARE(state.installedVersion, rowVersion ? std::optional<qint64>(rowVersion) : std::nullopt);
  }

  void updateKeepsTheOldFolderAndRemoveTakesAll() {
    World w;
    w.serve(kNested);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    QCOMPARE(w.install(w.entry(QStringLiteral("bukhari"), 2)), QString());
    w.serve({{QStringLiteral("hadiths.json"), "[2]"}});
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: bukhari");
    QCOMPARE(w.install(w.entry(QStringLiteral("bukhari"), 3)), QString());
    QCOMPARE(w.rows().at(0).version, 3);
    QCOMPARE(w.rows().at(0).path, w.folder(QStringLiteral("bukhari"), 3));
    // The table has one row per pack, now naming v3, while the files of v2 stay on disk beside it.
    QCOMPARE(w.packFolder(QStringLiteral("bukhari")), (QStringList{QStringLiteral("v2"), QStringLiteral("v3")}));

    // Removal takes the pack's whole folder and not just the path in the row, otherwise v2, which
    // no row names any more, would stay behind.
    QCOMPARE(awaitError(w.repo->remove(QStringLiteral("bukhari"))), QString());
    QVERIFY(w.rows().empty());
    QVERIFY(!QFileInfo::exists(w.root + QStringLiteral("/bukhari")));
    QVERIFY(QFileInfo(w.root).isDir());
    QCOMPARE(awaitError(w.repo->remove(QStringLiteral("bukhari"))), QString());  // no row: nothing
  }

  // The version's folder exists but its row was lost: written afresh, and a row again.
  void reinstallOverAnOrphanFolder() {
    World w;
    const QString v1 = w.folder(QStringLiteral("p"), 1);
    QDir().mkpath(v1);
    writeFile(v1 + QStringLiteral("/stale.txt"), "old");
    w.serve(kNested);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: p");
    QCOMPARE(w.install(w.entry(QStringLiteral("p"), 1)), QString());
    // The old folder is replaced and not merged into, so a file the archive does not contain is
    // gone.
    QVERIFY(!QFile::exists(v1 + QStringLiteral("/stale.txt")));
    QVERIFY(QFile::exists(v1 + QStringLiteral("/hadiths.json")));
    QCOMPARE(w.rows().size(), size_t(1));
    QCOMPARE(w.packFolder(QStringLiteral("p")), QStringList{QStringLiteral("v1")});
  }

  void folderOnlyArchive() {
    World w;
    // No file at all is still a valid pack: the folders are created and the row is written.
    w.serve({{QStringLiteral("a/"), {}}, {QStringLiteral("a/b/"), {}}});
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: p");
    QCOMPARE(w.install(w.entry(QStringLiteral("p"), 1)), QString());
    QVERIFY(QFileInfo(w.folder(QStringLiteral("p"), 1) + QStringLiteral("/a/b")).isDir());
    QCOMPARE(w.rows().size(), size_t(1));
  }

  // Archives the installer refuses: a clear error, no staging folder, no row, and an installed
  // version of the same pack untouched. The next good archive installs.
  void hostileArchives_data() {
    // Either a word for a special way to build the archive (link, corrupt, truncated, html) or, in
    // the other rows, the hostile entry name itself.
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("error");
    QTest::newRow("parent part") << "../x"
                                 << "would land outside";
    QTest::newRow("nested parent part") << "a/../../x"
                                        << "would land outside";
    QTest::newRow("absolute") << "/abs"
                              << "would land outside";
    // In the archive this name is ..\x. A backslash counts as a separator here, also on systems
    // where it may be part of a file name.
    QTest::newRow("backslash parent") << "..\\x"
                                      << "would land outside";
    QTest::newRow("link") << "link"
                          << "is a symbolic link";
    QTest::newRow("corrupt") << "corrupt"
                             << "is damaged";
    QTest::newRow("truncated") << "truncated"
                               << "cannot be read";
    QTest::newRow("not a zip") << "html"
                               << "cannot be read";
  }
  void hostileArchives() {
    QFETCH(QString, kind);
    QFETCH(QString, error);
    World w;
    // Installs a good version 1 first, so there is something the refused archive could damage; the
    // bad one below carries the same id and version.
    w.serve(kNested);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: p");
    QCOMPARE(w.install(w.entry(QStringLiteral("p"), 1)), QString());

    const QString path = w.dir.filePath(QStringLiteral("bad.zip"));
    QByteArray bytes;
    if (kind == u"link") {
      // The third value makes the entry a symbolic link, with the content as its target.
      writeZip(path, {{QStringLiteral("hadiths.json"), "/etc/passwd", true}});
    } else if (kind == u"corrupt" || kind == u"truncated") {
      writeZip(path, {{QStringLiteral("hadiths.json"), QByteArray(4096, 'h')}}, /*store=*/true);
    } else if (kind != u"html") {
      // The harmless entry comes first, so an installer that stopped only at the bad name would
      // already have written ok.txt; the folder check below shows nothing of it stays.
      writeZip(path, {{QStringLiteral("ok.txt"), "fine"}, {kind, "escaped"}});
    }
    bytes = kind == u"html" ? QByteArray("<html>404</html>") : readFile(path);
    // The archive is written without compression. A zip's local header takes 30 bytes and the name
    // 12, so with no extra field the data starts at offset 42 and byte 100 lies well inside the
    // 4096 bytes. The structure stays readable and only the checksum fails.
    if (kind == u"corrupt") bytes[100] = char(bytes[100] ^ 0x5a);  // inside the stored data
    // A zip keeps its directory of entries at the end, so cutting off the second half leaves an
    // archive that cannot even be opened.
    if (kind == u"truncated") bytes.truncate(bytes.size() / 2);
    w.server.setFallback(FixtureAnswer::file(bytes));

    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: p");
    const QString failure = w.install(w.entry(QStringLiteral("p"), 1));
    QVERIFY2(failure.contains(error), qPrintable(failure));
    QCOMPARE(w.packFolder(QStringLiteral("p")), QStringList{QStringLiteral("v1")});  // no staging left
    QCOMPARE(readFile(w.folder(QStringLiteral("p"), 1) + QStringLiteral("/books/one/two.txt")), QByteArray("deep"));
    // Two places outside the pack's own folder where an entry that climbs out could land.
    QVERIFY(!QFile::exists(w.dir.filePath(QStringLiteral("x"))));
    QVERIFY(!QFile::exists(w.root + QStringLiteral("/x")));
    QCOMPARE(w.rows().size(), size_t(1));

    // A fresh pack with the same archive writes no row at all.
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: q");
    // The server still answers with the bad archive, since the fallback holds for every address.
    QVERIFY(!w.install(w.entry(QStringLiteral("q"), 1)).isEmpty());
    QCOMPARE(w.rows().size(), size_t(1));
    QVERIFY(w.packFolder(QStringLiteral("q")).isEmpty());

    // A refused archive must leave nothing behind that blocks the same pack and version from being
    // installed later.
    w.serve(kNested);
    QTest::ignoreMessage(QtWarningMsg, "[packs] not verified: q");
    QCOMPARE(w.install(w.entry(QStringLiteral("q"), 1)), QString());
  }

  void entryNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << "a.json" << true;
    QTest::newRow("nested") << "a/b/c.txt" << true;
    QTest::newRow("folder") << "a/" << true;
    // Two dots are refused only as a whole part between separators: "a..b" and "..c" are plain
    // names, while "a/.." is not accepted although it climbs no higher than its start.
    QTest::newRow("dots in a name") << "a..b/..c" << true;
    QTest::newRow("current folder") << "./a" << true;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("parent") << "../a" << false;
    QTest::newRow("parent at the end") << "a/.." << false;
    QTest::newRow("absolute") << "/etc/x" << false;
    QTest::newRow("backslash absolute") << "\\x" << false;
    // Split at the backslashes this is a, .., .., x, which ends one level above the start.
    QTest::newRow("backslash parent") << "a\\..\\..\\x" << false;
    QTest::newRow("drive") << "C:x" << false;
    QTest::newRow("control character") << "a\nb" << false;
  }
  void entryNames() {
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(pack_archive::isSafeEntryName(name), safe);
  }

  void fullDisk() {
    // Only the packs folder lies on this 256 KiB disk. The archive and the database are in an
    // ordinary temporary folder, so unpacking is the step that runs out of room. Where such a disk
    // cannot be mounted the test is skipped.
    SmallTmpfs disk(256 * 1024);
    if (!disk.mounted()) QSKIP(qPrintable(disk.whyNot()));
    QTemporaryDir dir;
    auto db = std::make_shared<AppDatabase>(dir.path());
    PackInstaller installer(db, disk.filePath(QStringLiteral("packs")), [] { return kNow; });
    const QString archive = dir.filePath(QStringLiteral("big.zip"));
    // Unpacked, the file is 512 KiB, twice what the disk holds, so writing must fail part of the
    // way through.
    QByteArray noise(512 * 1024, Qt::Uninitialized);
    for (qsizetype i = 0; i < noise.size(); ++i) noise[i] = char(QRandomGenerator::global()->generate());
    QVERIFY(writeZip(archive, {{QStringLiteral("a.bin"), noise}}));
    const QString error = awaitError(installer.install(QStringLiteral("p"), 1, PackType::hadith, 0, archive));
    QVERIFY2(error.contains(QStringLiteral("cannot write")), qPrintable(error));
    QVERIFY(
        QDir(disk.filePath(QStringLiteral("packs/p"))).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
    // The same installer and target again. This succeeds only if the failed attempt gave its space
    // back, because a disk still full would refuse even these few bytes.
    QVERIFY(writeZip(archive, {{QStringLiteral("a.bin"), "small"}}));
    QCOMPARE(awaitError(installer.install(QStringLiteral("p"), 1, PackType::hadith, 0, archive)), QString());
    // There is no World here to close the database, so it is done by hand before dir is removed.
    db->close();
  }

  // --- repair at start-up, and rows that point anywhere

  void recoverMissing() {
    World w;
    const QString kept = w.folder(QStringLiteral("kept"), 1);
    const QString moved = w.folder(QStringLiteral("moved"), 4);
    QDir().mkpath(kept);
    QDir().mkpath(moved);
    const QString outside = w.dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    writeFile(outside + QStringLiteral("/precious.txt"), "mine");
    w.seedRow(QStringLiteral("kept"), 1, kept);
    // The path is from another root, but moved/v4 exists under the present one, so the row is kept
    // and its path rewritten.
    w.seedRow(QStringLiteral("moved"), 4, QStringLiteral("/old/device/packs/moved/v4"));
    w.seedRow(QStringLiteral("gone"), 2, w.folder(QStringLiteral("gone"), 2));
    // This folder exists, yet it lies outside the packs root, so the row is dropped like a missing
    // one and the files are left alone.
    w.seedRow(QStringLiteral("elsewhere"), 1, outside);
    // The id itself climbs. The root is documents/packs inside dir, so two levels up is dir
    // itself, a folder that does exist: existence alone must not be enough to keep a row.
    w.seedRow(QStringLiteral("../.."), 1, w.root + QStringLiteral("/../.."));
    // The result names the packs whose rows were dropped; a row that was only rewritten, such as
    // "moved", is not among them.
    QCOMPARE(awaitResult(w.repo->recoverMissing()),
             (QStringList{QStringLiteral("gone"), QStringLiteral("elsewhere"), QStringLiteral("../..")}));
    const auto rows = w.rows();
    QCOMPARE(rows.size(), size_t(2));
    QCOMPARE(rows[0].path, kept);
    QCOMPARE(rows[1].path, moved);
    QCOMPARE(readFile(outside + QStringLiteral("/precious.txt")), QByteArray("mine"));
    // A second run finds nothing to do, since the bad rows are gone and the rewritten path now
    // holds.
    QVERIFY(awaitResult(w.repo->recoverMissing()).isEmpty());
  }

  void removeNeverLeavesTheRoot() {
    World w;
    const QString outside = w.dir.filePath(QStringLiteral("outside"));
    QDir().mkpath(outside);
    writeFile(outside + QStringLiteral("/precious.txt"), "mine");
    w.seedRow(QStringLiteral("elsewhere"), 1, outside);
    // With the id ".." the pack's folder would be the parent of the root, and deleting that would
    // take every pack with it.
    w.seedRow(QStringLiteral(".."), 1, w.root);
    QCOMPARE(awaitError(w.repo->remove(QStringLiteral("elsewhere"))), QString());
    QCOMPARE(awaitError(w.repo->remove(QStringLiteral(".."))), QString());
    // Both rows go even though no folder may be deleted for them, so a bad row can still be
    // cleared.
    QVERIFY(w.rows().empty());
    QCOMPARE(readFile(outside + QStringLiteral("/precious.txt")), QByteArray("mine"));
    QVERIFY(QFileInfo(w.root).isDir());
  }

  void installedIdsFollowTheTable() {
    test_app::App app;
    auto& c = app.container;
    QSignalSpy spy(c.cell(installedPackIdsProvider), &CellBase::changed);
    // The first value arrives later, from the database. Waiting for has_value() keeps "not loaded
    // yet" apart from the empty list checked next.
    QTRY_VERIFY(c.read(installedPackIdsProvider).has_value());
    QVERIFY(c.read(installedPackIdsProvider)->empty());
    const auto db = c.read(appDatabaseProvider);
    // Written to the table directly, past the repository, so the provider must be following the
    // table itself and not the repository's calls.
    awaitResult(db->insertOrUpdate(
        db->installedPacks(),
        InstalledPacksCompanion::insert(QStringLiteral("a"), 2, kNow, 0, QStringLiteral("/x"), QStringLiteral("hadith"))
            .toPartialRow()));
    QTRY_COMPARE(c.read(installedPackIdsProvider), std::optional<InstalledPackVersions>({{QStringLiteral("a"), 2}}));
    // The row's path, /x, is outside the packs root and no such pack was unpacked; removal still
    // succeeds and the change reaches the provider.
    QCOMPARE(awaitError(c.read(packRepositoryProvider)->remove(QStringLiteral("a"))), QString());
    QTRY_VERIFY(c.read(installedPackIdsProvider)->empty());
    db->close();
  }
};

QTEST_GUILESS_MAIN(TestContentPacks)
#include "tst_content_packs.moc"
