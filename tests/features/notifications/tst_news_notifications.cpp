/*
 * Checks how the announcement list follows its stored document, the on/off setting and the server.
 * A Fixture fixes the clock, platform and server address in a StateContainer, and store() writes a
 * document straight into the preferences as if it had been fetched. Reading announcementsProvider
 * turns that document into a list, while the notifier's refresh and setEnabled fetch or forget it.
 * Requests go to a local fixture server or to a local port where nothing answers. A spy on the
 * provider's cell tells whether the list was announced as changed.
 */
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/domain/notifications/news_notifications.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

using Json = nlohmann::ordered_json;

// The three keys together make up one stored copy. The tests write them directly, so they must
// match the keys the notifier uses.
const QString kBody = QStringLiteral("announcements.v1.body");
const QString kEtag = QStringLiteral("announcements.v1.etag");
const QString kFetchedAt = QStringLiteral("announcements.v1.fetchedAt");

// A document with one plain item per id, plus one only for Windows and one promotion.
QByteArray documentWith(const QStringList& ids) {
  Json items = Json::array();
  // Extra keys are merged into the basic item at the top level, adding to it or replacing what is
  // there.
  auto add = [&items](const QString& id, const Json& extra) {
    Json i{{"id", id.toStdString()}, {"at", "2027-03-01T08:00"}, {"text", {{"en", {{"title", "T"}, {"body", "B"}}}}}};
    i.update(extra);
    items.push_back(i);
  };
  for (const auto& id : ids) add(id, Json::object());
  // These two are in each document but in no expected list, so every comparison of ids also checks
  // that they are filtered out.
  add(QStringLiteral("windows-only"), {{"platforms", {"windows"}}});
  add(QStringLiteral("promotion"), {{"promo", true}});
  return QByteArray::fromStdString(Json{{"version", 1}, {"items", items}}.dump());
}

QStringList idsOf(const std::vector<Announcement>& list) {
  QStringList ids;
  for (const auto& a : list) ids << a.id;
  return ids;
}

struct Fixture {
  QTemporaryDir dir;
  QDateTime now{QDate(2027, 3, 1), QTime(7, 0)};
  // Declared after the folder, so it is destroyed before the folder is removed.
  StateContainer c;
  std::shared_ptr<PrefsStore> prefs;

  explicit Fixture(const QUrl& apiBase) {
    test_app::useFolders(c, dir.path());
    // The clock gets a copy of the time, so changing the member later would not move it.
    test_app::useClock(c, [now = now] { return now; });
    c.overrideProvider(apiBaseUrlProvider, [apiBase](Ref<QUrl>&) { return apiBase; });
    c.overrideProvider(newsPlatformProvider, [](Ref<QString>&) { return QStringLiteral("linux"); });
    // Read only after the overrides are in place, so the preferences open in the temporary folder.
    prefs = c.read(sharedPrefsProvider);
  }
  // A stored copy fetched a minute ago (fresh for an hour).
  void store(const QByteArray& body) {
    prefs->setString(kBody, QString::fromUtf8(body));
    prefs->setString(kEtag, QStringLiteral("\"v1\""));
    // Sixty seconds before the fixed clock, in milliseconds since the epoch; that keeps a plain
    // refresh from asking the server.
    prefs->setInt(kFetchedAt, now.addSecs(-60).toMSecsSinceEpoch());
  }
  std::shared_ptr<NewsNotificationsNotifier> notifier() { return c.read(newsNotificationsNotifierProvider); }
};

}  // namespace

class TestNewsNotifications : public QObject {
  Q_OBJECT

 private slots:
  // Runs after the test's local Fixture is gone and delivers events still queued, so they don't
  // run during the next test.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  void listKeepsWhatFitsThisPlatform() {
    Fixture f(QUrl("http://127.0.0.1:1"));
    // Stored before the first read of the list, which is when the document is looked up.
    f.store(documentWith({"first", "second"}));
    // Nothing has been saved for the setting here, so this is its default: on.
    QVERIFY(f.c.read(newsNotificationsEnabledProvider));
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), (QStringList{"first", "second"}));

    // Has no overrides, so it shows what the providers give by themselves. The version must be
    // present and without a part after a plus sign.
    StateContainer plain;
#ifdef Q_OS_LINUX
    QCOMPARE(plain.read(newsPlatformProvider), QStringLiteral("linux"));
#endif
    QVERIFY(!plain.read(appVersionProvider).isEmpty());
    QVERIFY(!plain.read(appVersionProvider).contains(u'+'));
  }

  void unknownVersionGivesNothing() {
    Fixture f(QUrl("http://127.0.0.1:1"));
    // The same document lists "first" when the version is known, so the empty result comes from
    // the version alone.
    f.c.overrideProvider(appVersionProvider, [](Ref<QString>&) { return QString(); });
    f.store(documentWith({"first"}));
    QVERIFY(f.c.read(announcementsProvider).empty());
  }

  void switchingOffForgetsTheDocumentAndOnFetchesAtOnce() {
    // Declared before the Fixture so that the server outlives the container that sends it
    // requests.
    HttpFixtureServer server;
    Fixture f(server.baseUrl());
    f.store(documentWith({"first"}));
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), QStringList{"first"});
    QSignalSpy listChanged(f.c.cell(announcementsProvider), &CellBase::changed);

    QVERIFY(awaitResult(f.notifier()->setEnabled(false)));
    QVERIFY(!f.c.read(newsNotificationsEnabledProvider));
    QVERIFY(f.c.read(announcementsProvider).empty());
    QVERIFY(!f.prefs->contains(kBody) && !f.prefs->contains(kEtag) && !f.prefs->contains(kFetchedAt));
    // A second store opened on the same file reads the value from disk, which shows that the
    // setting was saved and not just held in memory.
    QCOMPARE(PrefsStore(f.prefs->filePath()).getBool(NewsNotificationsNotifier::prefKey), false);
    QVERIFY(listChanged.count() >= 1);

    // While off nothing is fetched.
    awaitResult(f.notifier()->refresh(true));
    QCOMPARE(server.requestCount(), 0);

    // On: fetched at once even though a fresh copy is stored.
    f.store(documentWith({"stale"}));
    // The answer has to be queued first, because setEnabled(true) sends its request before it
    // completes.
    server.enqueue(FixtureAnswer::json(documentWith({"fresh"})));
    QVERIFY(awaitResult(f.notifier()->setEnabled(true)));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(server.requests().at(0).path(), QByteArray("/v1/announcements"));
    // The fetched document replaces the stored one as a whole; "stale" is not merged in.
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), QStringList{"fresh"});
    QCOMPARE(PrefsStore(f.prefs->filePath()).getBool(NewsNotificationsNotifier::prefKey), true);
  }

  void refreshReadsTheListAgainOnlyWhenTheDocumentChanged() {
    HttpFixtureServer server;
    Fixture f(server.baseUrl());
    f.store(documentWith({"first"}));
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), QStringList{"first"});
    QSignalSpy listChanged(f.c.cell(announcementsProvider), &CellBase::changed);

    awaitResult(f.notifier()->refresh());  // fresh copy: no request
    QCOMPARE(server.requestCount(), 0);
    // Not modified: the stored copy stays, so no change of the list may be announced.
    server.enqueue(FixtureAnswer::text(304));
    awaitResult(f.notifier()->refresh(true));
    QCOMPARE(server.requestCount(), 1);
    // The stored tag is sent back exactly as saved, quotes included.
    QCOMPARE(server.requests().at(0).header("if-none-match"), QByteArray("\"v1\""));
    QCOMPARE(listChanged.count(), 0);

    server.enqueue(FixtureAnswer::json(documentWith({"first", "second"})));
    awaitResult(f.notifier()->refresh(true));
    QCOMPARE(listChanged.count(), 1);
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), (QStringList{"first", "second"}));
  }

  void failedRefreshKeepsTheList() {
    Fixture f(QUrl("http://127.0.0.1:1"));  // nothing listens there
    f.store(documentWith({"first"}));
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), QStringList{"first"});
    QSignalSpy listChanged(f.c.cell(announcementsProvider), &CellBase::changed);
    // Announced ahead of the call, as the failed connection logs this warning during the refresh.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(R"(^\[remote\] http://127\.0\.0\.1:1/v1/announcements: .+)"));
    // The refresh completes normally despite the failure, and the old document stays in place.
    awaitResult(f.notifier()->refresh(true));
    QCOMPARE(listChanged.count(), 0);
    QCOMPARE(idsOf(f.c.read(announcementsProvider)), QStringList{"first"});
    QVERIFY(f.prefs->contains(kBody));
  }
};

// Runs on a QCoreApplication, so these tests need no display.
QTEST_GUILESS_MAIN(TestNewsNotifications)
#include "tst_news_notifications.moc"
