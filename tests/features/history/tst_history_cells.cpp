/*
 * Runs the chain from stored history body to parsed events to today's selection inside a real
 * state container, with a local HTTP server, a fixed clock and a temporary folder. A seeded body
 * feeds the cells first; refreshHistory then asks the server, and a changed body must pass through
 * both cells while a 304 answer must leave them alone. A second case breaks the cache provider to
 * show that a failed refresh ends in a log line and not in an error for the caller.
 */
#include "app/core/hijri/hijri_cells.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/domain/history/history_cells.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A history document with events of the given ids on 1 Ramadan (year = position in the list,
// reversed, so the day's order differs from the document's).
QByteArray historyBody(const QStringList& ids) {
  nlohmann::ordered_json events = nlohmann::ordered_json::array();
  // With the ids a and b, a gets year 2 and b year 1, so the document lists a, b while the day's
  // selection must give b, a.
  for (int i = 0; i < ids.size(); ++i) {
    events.push_back({{"id", ids[i].toStdString()},
                      {"m", 9},
                      {"d", 1},
                      {"yearAH", ids.size() - i},
                      {"title", {{"en", "Event"}}},
                      {"summary", {{"en", "Summary"}}},
                      {"sources", {{{"title", "Source"}}}}});
  }
  return QByteArray::fromStdString(nlohmann::ordered_json{{"version", 1}, {"events", events}}.dump());
}

QStringList idsOf(const HistoryEvents& events) {
  QStringList ids;
  for (const auto& e : events) ids << e.id;
  return ids;
}

}  // namespace

class TestHistoryCells : public QObject {
  Q_OBJECT

 private slots:
  // Runs after each case and delivers events it left posted, so they do not reach the next one.
  void cleanup() { QCoreApplication::sendPostedEvents(); }

  void refreshReparsesOnlyWhenTheBodyChanged() {
    QTemporaryDir dir;
    HttpFixtureServer server;
    const QDateTime now(QDate(2025, 3, 1), QTime(9, 0));  // 1 Ramadan 1446 by the table
    // Declared after the folder and the server, so it is destroyed before them and its cells never
    // outlive what they use.
    StateContainer c;
    test_app::useFolders(c, dir.path());
    test_app::useClock(c, [now] { return now; });
    c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    c.overrideProvider(deviceCountryProvider, [](Ref<std::optional<QString>>&) { return std::optional<QString>(); });

    const auto prefs = c.read(sharedPrefsProvider);
    // Body and time are stored before the first read, so the cells start from this cache. At eight
    // days old it is due for a refresh, which must then make a request.
    prefs->setString(QStringLiteral("history.v1.body"), QString::fromUtf8(historyBody({QStringLiteral("a")})));
    prefs->setInt(QStringLiteral("history.v1.fetchedAt"), now.addDays(-8).toMSecsSinceEpoch());
    QCOMPARE(idsOf(c.read(todayHistoryProvider)), QStringList{QStringLiteral("a")});

    // Attached after the first read, so the initial parse is not counted.
    QSignalSpy eventsChanged(c.cell(historyEventsProvider), &CellBase::changed);
    server.enqueue(FixtureAnswer::json(historyBody({QStringLiteral("a"), QStringLiteral("b")})));
    auto first = refreshHistory(c);
    // The wait keeps the event loop turning while the request is answered, and gives up after five
    // seconds.
    QVERIFY(QTest::qWaitFor([&] { return first.isFinished(); }, 5000));
    QCOMPARE(server.requestCount(), 1);
    QCOMPARE(eventsChanged.count(), 1);
    QCOMPARE(idsOf(c.read(historyEventsProvider)), (QStringList{QStringLiteral("a"), QStringLiteral("b")}));
    QCOMPARE(idsOf(c.read(todayHistoryProvider)), (QStringList{QStringLiteral("b"), QStringLiteral("a")}));

    // Revalidated but unchanged: the events are not parsed again.
    prefs->setInt(QStringLiteral("history.v1.fetchedAt"), now.addDays(-8).toMSecsSinceEpoch());
    // A 304 carries no body. The time was set back once more so that this refresh asks the server
    // too: the requests rise to 2 while the change count stays at 1.
    server.enqueue(FixtureAnswer::text(304));
    auto second = refreshHistory(c);
    QVERIFY(QTest::qWaitFor([&] { return second.isFinished(); }, 5000));
    QCOMPARE(server.requestCount(), 2);
    QCOMPARE(eventsChanged.count(), 1);

    // Another day: another selection.
    c.set(dayTickProvider, QDate(2025, 3, 2));
    // The new day is 2 Ramadan and both events lie on 1 Ramadan, so the selection must follow the
    // day without another refresh.
    QVERIFY(c.read(todayHistoryProvider).empty());
  }

  void refreshFailureIsOneLine() {
    StateContainer c;
    c.overrideProvider(historyCacheProvider,
                       [](Ref<std::shared_ptr<RemoteJsonCache>>&) -> std::shared_ptr<RemoteJsonCache> {
                         // Thrown while the refresh reads its cache, before a request could be
                         // made.
                         throw std::runtime_error("no cache here");
                       });
    QTest::ignoreMessage(QtWarningMsg, "[history] refresh failed: no cache here");
    auto future = refreshHistory(c);
    QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 5000));
    // A QFuture that holds an exception also counts as cancelled, so this shows that the error
    // went no further than the warning.
    QVERIFY(!future.isCanceled());
  }
};

QTEST_GUILESS_MAIN(TestHistoryCells)
#include "tst_history_cells.moc"
