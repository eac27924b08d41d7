/*
 * Runs the update check against a local HTTP server with a fixed clock and a fixed current
 * version, 2.0.0. A test prepares the server's answer, the channel or the stored time of the last
 * check, then awaits the result and looks at the returned info, the requests received, the stamp
 * and the captured warnings. The container is built on first use and takes the server address and
 * channel as they are then, so changes to the channel must come before that. Version parsing,
 * version comparison and opening the link are tested apart, with plain values.
 */
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/time/day_tick.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/domain/update/update_check.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using update_detail::compareVersions;

namespace {
// The check sees this moment as the present, so stamps are set relative to it and results don't
// depend on the day of the run.
const QDateTime kNow(QDate(2026, 5, 10), QTime(9, 0));
const QString kKey = stored::updateLastCheckMs.key;
// One step above the current 2.0.0, so a check that reaches the server with the default answer
// finds an update.
const QByteArray kHeader = R"(attachment; filename="tavrel-2.0.1-windows-setup.exe")";

QStringList gWarnings;
QtMessageHandler gPrevious = nullptr;
// Keeps the update check's own warnings for counting and passes every other message on, so
// unrelated warnings still show in the test output.
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QStringLiteral("[update-check]"))) {
    gWarnings << message;
    return;
  }
  gPrevious(type, context, message);
}
}  // namespace

class TestUpdateCheck : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<HttpFixtureServer> _server;
  std::unique_ptr<StateContainer> _container;
  // Read once, when the container is built; changing it later in the same test has no effect.
  std::optional<UpdateChannel> _channel = UpdateChannel::windows;

  // Built lazily so that a test can still change the channel first. The server must already be
  // running, because its address is copied here.
  StateContainer& container() {
    if (!_container) {
      _container = std::make_unique<StateContainer>();
      const QString dir = _dir.path();
      const QUrl base = _server->baseUrl();
      // Copied to a local so the provider below holds its own value and not a pointer to this
      // object.
      const auto channel = _channel;
      test_app::useFolders(*_container, dir);
      test_app::useClock(*_container, [] { return kNow; });
      _container->overrideProvider(appVersionProvider, [](Ref<QString>&) { return QStringLiteral("2.0.0"); });
      _container->overrideProvider(updateSourceProvider, [base, channel](Ref<UpdateSource>&) {
        // The limit is short so the slow-answer row, delayed by 1500 ms, runs past it without
        // holding up the suite.
        return UpdateSource{.buildsBaseUrl = base, .channel = channel, .timeLimit = 400ms};
      });
    }
    return *_container;
  }
  // Reaching the preferences builds the container too, so this also fixes the channel for the
  // test.
  PrefsStore& prefs() { return *container().read(sharedPrefsProvider); }
  void setLastCheck(const QDateTime& at) { prefs().setInt(kKey, at.toMSecsSinceEpoch()); }

 private slots:
  void initTestCase() { gPrevious = qInstallMessageHandler(collect); }
  // Runs before every test and every data row. The folder is shared by them all, so the
  // preferences file is removed: a stamp left by one row could make the next one skip its request.
  void init() {
    QFile::remove(_dir.filePath(QStringLiteral("preferences.json")));
    _server = std::make_unique<HttpFixtureServer>();
    _server->setFallback(FixtureAnswer::text(200).withHeader("Content-Disposition", kHeader));
    _channel = UpdateChannel::windows;
    gWarnings.clear();
  }
  // The container goes before the server whose address it holds; the next test builds both anew,
  // with a new address.
  void cleanup() {
    _container.reset();
    _server.reset();
  }

  // A check that found a version less than a day ago asks nothing; one older (or stamped in the
  // future, after the clock was set back) asks with one HEAD.
  void checksAtMostOnceADay_data() {
    QTest::addColumn<qint64>("agoSecs");
    QTest::addColumn<bool>("asks");
    QTest::newRow("20 h") << qint64(20 * 3600) << false;
    // 86,340 seconds, one minute short of a day, so the check is still skipped.
    QTest::newRow("23 h 59") << qint64(24 * 3600 - 60) << false;
    QTest::newRow("25 h") << qint64(25 * 3600) << true;
    // A negative age puts the stamp ahead of the clock: minus three days from 10 May gives 13 May.
    QTest::newRow("in the future") << qint64(-3 * 24 * 3600) << true;
  }
  void checksAtMostOnceADay() {
    QFETCH(qint64, agoSecs);
    QFETCH(bool, asks);
    setLastCheck(kNow.addSecs(-agoSecs));
    const UpdateInfo info = awaitResult(checkForUpdate(container()));
    QCOMPARE(_server->requestCount(), asks ? 1 : 0);
    // The default answer offers 2.0.1, so asking and finding an update go together here.
    QCOMPARE(info.hasUpdate(), asks);
    if (!asks) {
      // A skipped check leaves the channel unset as well, unlike a check that asked and found
      // nothing.
      QCOMPARE(info, UpdateInfo{.currentVersion = "2.0.0"});
      return;
    }
    QCOMPARE(_server->requests().at(0).method, QByteArray("HEAD"));
    QCOMPARE(_server->requests().at(0).path(), QByteArray("/desktop/tavrel-latest-windows-setup.exe"));
    // The stamp takes the injected clock's time. In the future row this moves it back from 13 May
    // to 10 May, so the daily limit works again.
    QCOMPARE(prefs().getInt(kKey), kNow.toMSecsSinceEpoch());
  }

  void aFoundVersionIsAnUpdate() {
    // The answer to a HEAD announces the installer's size and carries no body.
    _server->setFallback(
        FixtureAnswer::text(200).withHeader("Content-Disposition", kHeader).withContentLength(80'000'000));
    // No stamp is stored at this point, and that counts as due.
    const UpdateInfo info = awaitResult(checkForUpdate(container()));
    QCOMPARE(info.latestVersion, std::optional<QString>("2.0.1"));
    // The download link is the very address that was asked with HEAD.
    QCOMPARE(info.downloadUrl, std::optional<QUrl>(_server->url("/desktop/tavrel-latest-windows-setup.exe")));
    QCOMPARE(info.channel, std::optional(UpdateChannel::windows));
    QVERIFY(info.hasUpdate());
    QCOMPARE(prefs().getInt(kKey), kNow.toMSecsSinceEpoch());
    QVERIFY(gWarnings.isEmpty());
  }

  // Nothing found leaves the stamp alone, so the next start asks again.
  void nothingFoundKeepsTheStamp_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("header");
    QTest::addColumn<int>("delayMs");
    QTest::addColumn<int>("warnings");
    // The error rows carry a good header on purpose: a version in it must not count when the
    // status is a failure. Failed requests warn once, while a proper answer without a version
    // stays silent.
    QTest::newRow("500") << 500 << kHeader << 0 << 1;
    QTest::newRow("404") << 404 << kHeader << 0 << 1;
    QTest::newRow("past the limit") << 200 << kHeader << 1500 << 1;
    QTest::newRow("no version in the header") << 200 << QByteArray("attachment; filename=\"setup.exe\"") << 0 << 0;
    QTest::newRow("no header") << 200 << QByteArray() << 0 << 0;
  }
  void nothingFoundKeepsTheStamp() {
    QFETCH(int, status);
    QFETCH(QByteArray, header);
    QFETCH(int, delayMs);
    QFETCH(int, warnings);
    FixtureAnswer answer = FixtureAnswer::text(status).withDelay(delayMs);
    // An empty value in the table means that the header is not sent at all.
    if (!header.isEmpty()) answer.withHeader("Content-Disposition", header);
    _server->setFallback(answer);
    // Two days old, so the check is due; finding the same value afterwards proves that the stamp
    // was not touched.
    const qint64 before = kNow.addDays(-2).toMSecsSinceEpoch();
    prefs().setInt(kKey, before);
    const UpdateInfo info = awaitResult(checkForUpdate(container()));
    QCOMPARE(info, (UpdateInfo{.currentVersion = "2.0.0", .channel = UpdateChannel::windows}));
    QVERIFY(!info.hasUpdate());
    QCOMPARE(prefs().getInt(kKey), before);
    QCOMPARE(gWarnings.size(), warnings);
    if (warnings) QVERIFY(gWarnings.at(0).startsWith(QStringLiteral("[update-check] desktop failed: ")));
  }

  // No installer for this system: the current version, no request.
  void withoutAChannelNothingIsAsked() {
    // Must come before the first use of the container, which copies the channel.
    _channel.reset();
    const UpdateInfo info = awaitResult(checkForUpdate(container()));
    QCOMPARE(info, UpdateInfo{.currentVersion = "2.0.0"});
    QCOMPARE(_server->requestCount(), 0);
    // The play channel gives back the version and channel it was handed, even with a null second
    // argument, so this path doesn't need one.
    QCOMPARE(awaitResult(checkDesktopUpdate(UpdateChannel::play, nullptr, "1.0", {})),
             (UpdateInfo{.currentVersion = "1.0", .channel = UpdateChannel::play}));
  }

  void versionFromTheHeader_data() {
    QTest::addColumn<std::optional<QString>>("header");
    QTest::addColumn<std::optional<QString>>("version");
    QTest::newRow("windows") << std::optional<QString>(R"(attachment; filename="tavrel-1.10.0-windows-setup.exe")")
                             << std::optional<QString>("1.10.0");
    // The file name is found without quotes too, and the next row does without the "attachment"
    // part.
    QTest::newRow("mac") << std::optional<QString>("attachment; filename=tavrel-1.9.0-mac.dmg")
                         << std::optional<QString>("1.9.0");
    QTest::newRow("four pieces") << std::optional<QString>("tavrel-1.8.3.1-windows-setup.exe")
                                 << std::optional<QString>("1.8.3.1");
    // A single number is not taken as a version, and the next two rows show that letter case and
    // the system's suffix must match as well.
    QTest::newRow("one piece") << std::optional<QString>("tavrel-2-windows-setup.exe") << std::optional<QString>();
    QTest::newRow("case") << std::optional<QString>("Tavrel-2.0.1-Windows-Setup.exe") << std::optional<QString>();
    QTest::newRow("linux") << std::optional<QString>("tavrel-2.0.1-linux.tar.gz") << std::optional<QString>();
    QTest::newRow("none") << std::optional<QString>() << std::optional<QString>();
  }
  void versionFromTheHeader() {
    QFETCH(std::optional<QString>, header);
    QFETCH(std::optional<QString>, version);
    QCOMPARE(desktopVersionFromContentDisposition(header), version);
  }

  void versionsCompareByNumbers_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("sign");
    // Pieces compare as numbers: 1 equals 1, then 10 is above 9. As text, "1.10.0" would sort
    // before "1.9.3".
    QTest::newRow("numbers not text") << "1.10.0"
                                      << "1.9.3" << 1;
    QTest::newRow("equal") << "1.8.3"
                           << "1.8.3" << 0;
    QTest::newRow("padded") << "2.0"
                            << "2.0.0" << 0;
    QTest::newRow("fourth piece") << "1.8.3.1"
                                  << "1.8.3" << 1;
    // The piece "3+24" is not a plain number and counts as 0, so 1.8.0 is compared with 1.8.1 and
    // comes out lower.
    QTest::newRow("build suffix counts 0") << "1.8.3+24"
                                           << "1.8.1" << -1;
    QTest::newRow("lower") << "2.0.0"
                           << "2.0.1" << -1;
  }
  void versionsCompareByNumbers() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, sign);
    const int c = compareVersions(a, b);
    // Reduces the result to -1, 0 or 1, so the test relies on its sign and not its size: 5 would
    // give 1 - 0 = 1.
    QCOMPARE((c > 0) - (c < 0), sign);
  }

  void startUpdateOpensOnlyALink() {
    QList<QUrl> opened;
    // Records the link in place of opening a browser and returns a finished future, so awaiting
    // the update doesn't block.
    const LinkOpener opener = [&opened](const QUrl& url) {
      opened << url;
      return QtFuture::makeReadyFuture();
    };
    // Without a download link the future still finishes, and the opener is not called.
    awaitResult(startUpdate(UpdateInfo{.currentVersion = "2.0.0", .channel = UpdateChannel::windows}, opener));
    QVERIFY(opened.isEmpty());
    const QUrl link(QStringLiteral("https://builds.example/desktop/tavrel-latest-windows-setup.exe"));
    awaitResult(
        startUpdate(UpdateInfo{.currentVersion = "2.0.0", .latestVersion = "2.0.1", .downloadUrl = link}, opener));
    QCOMPARE(opened, QList<QUrl>({link}));
  }
};

// The server and the futures need an event loop but no window, so a core application is enough.
QTEST_GUILESS_MAIN(TestUpdateCheck)
#include "tst_update_check.moc"
