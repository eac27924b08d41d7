/*
 * Drives a remote JSON document cache through HTTP requests to a local fixture server and checks
 * the document returned, the preference keys left behind and the lines logged. Each test builds
 * its own `Fixture`, which owns the server, a temporary preferences file and a clock that moves
 * when the test assigns `now`, so an hour passes without waiting. Answers are queued, or set as a
 * fallback for repeated requests, before `refresh` is called. The last test builds the cache
 * through a provider instead, to check what it takes from the container.
 */
#include "app/core/remote/http_client.h"
#include "app/core/remote/remote_json_cache.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using Json = RemoteJsonCache::Json;

namespace {

// Collects the lines of the "tavrel.remote" category while alive.
class RemoteLog {
 public:
  // `qInstallMessageHandler` takes a plain function pointer, so the lambda can capture nothing and
  // reaches this object through the static pointers. They hold the state of one collector, so at
  // most one `RemoteLog` may be alive at a time.
  RemoteLog() {
    gLines = &_lines;
    _previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext& ctx, const QString& msg) {
      // The category can be null, hence the check before the comparison. Matching lines stop here;
      // others go on to the earlier handler, so Qt Test still gets its own messages.
      if (ctx.category && QByteArray(ctx.category) == "tavrel.remote") {
        gLines->append(msg);
        return;
      }
      if (gPrevious) gPrevious(type, ctx, msg);
    });
    gPrevious = _previous;
  }
  ~RemoteLog() {
    // The old handler goes back first: once `gLines` is null, the lambda must not be called for a
    // matching line.
    qInstallMessageHandler(_previous);
    gLines = nullptr;
  }
  const QStringList& lines() const { return _lines; }

 private:
  static inline QStringList* gLines = nullptr;
  static inline QtMessageHandler gPrevious = nullptr;
  QStringList _lines;
  QtMessageHandler _previous = nullptr;
};

const qint64 kHour = 3600 * 1000;

// {"events": [[[...]]]} with `levels` levels in all; made here, never stored in the tree.
QByteArray nested(int levels) {
  // The object itself is one level, so the arrays make up the rest: `nested(3)` gives
  // `{"events":[[]]}`, two arrays inside one object.
  return "{\"events\":" + QByteArray(levels - 1, '[') + QByteArray(levels - 1, ']') + "}";
}

// Only the path, the key prefix and the maximum age are fixed here. Preferences, base address and
// clock come from the container behind `ref`, which is why the last test can replace them by
// overriding providers.
Provider<std::shared_ptr<RemoteJsonCache>> announcements("announcementsCache", [](auto& ref) {
  return remoteJsonCacheFor(ref, QStringLiteral("/v1/announcements"), QStringLiteral("announcements"), 1h);
});

}  // namespace

class TestRemoteJsonCache : public QObject {
  Q_OBJECT

  // One document "history" on a fixture server, with a clock the test moves.
  struct Fixture {
    QTemporaryDir dir;
    std::shared_ptr<PrefsStore> prefs;
    HttpFixtureServer server;
    QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(9, 0));
    std::shared_ptr<RemoteJsonCache> cache;

    explicit Fixture(const QUrl& url = {}) {
      prefs = std::make_shared<PrefsStore>(dir.filePath("preferences.json"));
      cache = RemoteJsonCache::create(
          prefs, std::make_shared<QNetworkAccessManager>(), url.isEmpty() ? server.url("/v1/history") : url,
          std::chrono::milliseconds(kHour), [this] { return now; }, QStringLiteral("history"));
      // Short enough that the case with an answer delayed by 5000 ms ends in a timeout soon, and
      // well above the 100 ms delay used for overlapping refreshes.
      cache->setAnswerTimeout(300ms);
    }

    // An empty result has two causes: the cache had no document to give, or the future did not
    // complete in time. Only the second prints the warning, so look for it when a test expecting
    // `std::nullopt` behaves oddly.
    std::optional<Json> refresh(bool force = false, std::optional<std::chrono::milliseconds> maxAge = {}) {
      auto future = cache->refresh(force, maxAge);
      if (!awaitFuture(future)) {
        qWarning("refresh did not complete");
        return std::nullopt;
      }
      return future.result();
    }

    // Body, entity tag and stamp as stored (absent keys read as null values).
    QVariantList keys() const {
      // Unlike the two texts, a missing stamp reads as -1, which no test stores as a real time.
      return {prefs->getString("history.v1.body").value_or(QString()),
              prefs->getString("history.v1.etag").value_or(QString()),
              prefs->getInt("history.v1.fetchedAt").value_or(-1)};
    }

    // A copy stored by an earlier 200 with the entity tag "v1", one hour and a minute ago (stale).
    void seedStale() {
      prefs->setString("history.v1.body", R"({"events":[1,2]})");
      prefs->setString("history.v1.etag", R"(W/"v1")");
      // The age is 3,660,000 ms against a maximum of 3,600,000, so a refresh without `force` has
      // to ask the server.
      prefs->setInt("history.v1.fetchedAt", now.toMSecsSinceEpoch() - kHour - 60000);
    }
  };

 private slots:
  void firstStartOfflineLogsOnceAndWritesNothing() {
    // Nothing listens on this port, so the connection is refused at once and the test does not
    // depend on the answer timeout.
    const QUrl url(QStringLiteral("http://127.0.0.1:%1/v1/history").arg(HttpFixtureServer::closedPort()));
    Fixture f(url);
    RemoteLog log;
    QCOMPARE(f.refresh(), std::nullopt);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines()[0].startsWith(QStringLiteral("[remote] ") + url.toString() + QStringLiteral(": ")),
             qPrintable(log.lines()[0]));
    QVERIFY(f.prefs->keys().isEmpty());
  }

  void freshCopyServedThenRevalidatedWithEntityTag() {
    Fixture f;
    f.server.enqueue(FixtureAnswer::json(R"({"events":["a"]})").withHeader("ETag", R"(W/"abc")"));
    QCOMPARE(f.refresh(), Json::parse(R"({"events":["a"]})"));
    // With nothing stored there is no copy a 304 could refer to, so the first request must be
    // unconditional.
    QVERIFY(!f.server.requests()[0].hasHeader("if-none-match"));
    const qint64 firstStamp = f.now.toMSecsSinceEpoch();
    QCOMPARE(f.keys(), (QVariantList{R"({"events":["a"]})", R"(W/"abc")", firstStamp}));

    // Younger than the maximum age: no request.
    f.now = f.now.addSecs(30 * 60);
    QCOMPARE(f.refresh(), Json::parse(R"({"events":["a"]})"));
    QCOMPARE(f.server.requestCount(), 1);

    // Forced: revalidated; a 304 renews only the stamp.
    f.server.enqueue(FixtureAnswer::text(304, {}, {}));
    // It is 9:30 by the fixture's clock, and the copy from 9:00 would still count as fresh; only
    // `force` causes this request. The 304 moves the stamp to 9:30, which makes the check at 10:29
    // pass without a request, although the body is then 89 minutes old.
    QCOMPARE(f.refresh(true), Json::parse(R"({"events":["a"]})"));
    QCOMPARE(f.server.requestCount(), 2);
    QCOMPARE(f.server.requests()[1].header("if-none-match"), QByteArray(R"(W/"abc")"));
    QCOMPARE(f.keys(), (QVariantList{R"({"events":["a"]})", R"(W/"abc")", f.now.toMSecsSinceEpoch()}));

    // The renewed stamp counts: 59 minutes after the 304 still no request.
    f.now = f.now.addSecs(59 * 60);
    QVERIFY(f.refresh().has_value());
    QCOMPARE(f.server.requestCount(), 2);
    // A maximum age of the caller's own decides instead of the instance's.
    QVERIFY(f.refresh(false, 30min).has_value());
    QCOMPARE(f.server.requestCount(), 3);
  }

  void newBodyReplacesCopyAndMissingEntityTagIsRemoved() {
    Fixture f;
    f.seedStale();
    f.server.enqueue(FixtureAnswer::json(R"({"events":[3]})"));  // no entity tag
    QCOMPARE(f.refresh(), Json::parse(R"({"events":[3]})"));
    QCOMPARE(f.server.requests()[0].header("if-none-match"), QByteArray(R"(W/"v1")"));
    QCOMPARE(f.keys(), (QVariantList{R"({"events":[3]})", QString(), f.now.toMSecsSinceEpoch()}));
    // Body and tag must change together. If `W/"v1"` outlived its body, the next request would
    // offer it, and a 304 would then confirm a body the tag never belonged to.
    QVERIFY(!f.prefs->contains("history.v1.etag"));

    // The header name is in lower case here and was `ETag` in the test above; both spellings must
    // be found.
    f.server.enqueue(FixtureAnswer::json(R"({"events":[4]})").withHeader("etag", R"("x-2")"));
    QCOMPARE(f.refresh(true), Json::parse(R"({"events":[4]})"));
    QVERIFY(!f.server.requests()[1].hasHeader("if-none-match"));
    QCOMPARE(f.prefs->getString("history.v1.etag"), std::optional<QString>(R"("x-2")"));
    QCOMPARE(f.cache->cached(), Json::parse(R"({"events":[4]})"));
  }

  void unusableAnswersKeepTheStoredCopy_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("logLines");
    // The enum is local to this function, so the test's `switch` repeats its values as plain
    // numbers: `status500` is 0, `tooDeep` is 8. Inserting or reordering a name here means
    // renumbering the cases there.
    enum { status500, status404, jsonArray, plainText, badUtf8, tooSlow, dropped, notModifiedBodyless, tooDeep };
    // The second column separates two kinds of failure. A whole answer with an error status or
    // without a JSON object at the top is dropped silently; a broken transfer, malformed UTF-8 or
    // excessive depth logs one line.
    QTest::newRow("500") << int(status500) << 0;
    QTest::newRow("404") << int(status404) << 0;
    QTest::newRow("200 with a JSON array") << int(jsonArray) << 0;
    QTest::newRow("200 with plain text") << int(plainText) << 0;
    QTest::newRow("200 with malformed UTF-8") << int(badUtf8) << 1;
    QTest::newRow("no whole answer within the limit") << int(tooSlow) << 1;
    QTest::newRow("connection dropped in the body") << int(dropped) << 1;
    QTest::newRow("200 nested 100000 levels deep") << int(tooDeep) << 1;
  }

  void unusableAnswersKeepTheStoredCopy() {
    QFETCH(int, kind);
    QFETCH(int, logLines);
    Fixture f;
    f.seedStale();
    const QVariantList before = f.keys();
    switch (kind) {
      case 0: f.server.setFallback(FixtureAnswer::json(R"({"error":"x"})", 500)); break;
      case 1: f.server.setFallback(FixtureAnswer::json(R"({"error":"x"})", 404)); break;
      case 2: f.server.setFallback(FixtureAnswer::json(R"([{"events":[9]}])")); break;
      case 3: f.server.setFallback(FixtureAnswer::text(200, "events: 9")); break;
      // An ordinary literal, not a raw one, because the escapes must become the bytes FF and FE,
      // which cannot occur in valid UTF-8.
      case 4: f.server.setFallback(FixtureAnswer::json("{\"events\":[\"\xff\xfe\"]}")); break;
      case 5: f.server.setFallback(FixtureAnswer::json(R"({"events":[9]})").withDelay(5000)); break;
      case 6:
        // The text would be a valid object if it arrived whole, so the test fails if a shortened
        // transfer is taken for a complete one.
        f.server.setFallback(FixtureAnswer::json(R"({"events":[9],"padding":"............"})").withDropAfter(10));
        break;
      case 8: f.server.setFallback(FixtureAnswer::json(nested(100000))); break;
    }
    // Created after the seeding and the server setup, so the count covers the refresh alone.
    RemoteLog log;
    QCOMPARE(f.refresh(), Json::parse(R"({"events":[1,2]})"));
    QCOMPARE(f.keys(), before);
    QCOMPARE(log.lines().size(), logLines);
    // The stamp was not renewed, so the next call asks again.
    const int asked = f.server.requestCount();
    f.refresh();
    // Compares with the count taken before, not with a fixed number, so it does not matter how
    // many requests one refresh needs.
    QVERIFY(f.server.requestCount() > asked);
  }

  void notModifiedWithoutStoredCopyGivesNothing() {
    Fixture f;
    f.prefs->setString("history.v1.etag", R"("orphan")");  // an entity tag without a usable body
    f.prefs->setString("history.v1.body", "{broken");
    f.server.enqueue(FixtureAnswer::text(304, {}, {}));
    // A 304 means that the stored copy is still right, and here there is none that can be decoded.
    // The result is therefore empty, and no stamp may be written: a stamp would make the broken
    // body look fresh and hold back the next request.
    QCOMPARE(f.refresh(true), std::nullopt);
    // The orphaned tag is not sent, because without a readable body a 304 would be of no use.
    QVERIFY(!f.server.requests()[0].hasHeader("if-none-match"));
    QVERIFY(!f.prefs->contains("history.v1.fetchedAt"));

    // The first JSON object replaces the broken body.
    f.server.enqueue(FixtureAnswer::json(R"({"ok":true})"));
    // No `force` is needed, since a missing stamp counts as stale.
    QCOMPARE(f.refresh(), Json::parse(R"({"ok":true})"));
    QCOMPARE(f.prefs->getString("history.v1.body"), std::optional<QString>(R"({"ok":true})"));
  }

  void freshness_data() {
    QTest::addColumn<QVariant>("stamp");  // ms before now, or a value of another type; null: absent
    QTest::addColumn<bool>("fresh");
    QTest::newRow("just fetched") << QVariant(qint64(0)) << true;
    QTest::newRow("one ms short of the maximum age") << QVariant(kHour - 1) << true;
    // Together with the row above this fixes the limit: an age of 3,599,999 ms is fresh and
    // 3,600,000 is not. An age below zero is stale too, so a clock set back cannot keep a copy
    // fresh for long.
    QTest::newRow("exactly the maximum age") << QVariant(kHour) << false;
    QTest::newRow("stamp in the future") << QVariant(qint64(-1)) << false;
    QTest::newRow("stamp far in the future") << QVariant(-10 * kHour) << false;
    QTest::newRow("absent") << QVariant() << false;
    QTest::newRow("text instead of a number") << QVariant(QStringLiteral("0")) << false;
    QTest::newRow("beyond any date") << QVariant(std::numeric_limits<qint64>::min()) << false;
  }

  void freshness() {
    QFETCH(QVariant, stamp);
    QFETCH(bool, fresh);
    Fixture f;
    f.server.setFallback(FixtureAnswer::json(R"({"v":2})"));
    f.prefs->setString("history.v1.body", R"({"v":1})");
    // Stores text under the key that normally holds a number, so the typed read finds no usable
    // stamp.
    if (stamp.typeId() == QMetaType::QString) {
      f.prefs->setString("history.v1.fetchedAt", stamp.toString());
    } else if (stamp.isValid()) {
      const qint64 ago = stamp.toLongLong();
      // The minimum is stored as it is: subtracting it from the current time would overflow
      // `qint64`. For other rows the age becomes a stamp, so -1 gives a time 1 ms ahead of the
      // clock.
      const qint64 value =
          ago == std::numeric_limits<qint64>::min() ? ago : f.now.toMSecsSinceEpoch() - stamp.toLongLong();
      f.prefs->setInt("history.v1.fetchedAt", value);
    }
    // The stored document has `v` 1 and the server's has 2, so the value alone shows where the
    // result came from; the request count confirms it.
    QCOMPARE(f.refresh(), Json::parse(fresh ? R"({"v":1})" : R"({"v":2})"));
    QCOMPARE(f.server.requestCount(), fresh ? 0 : 1);
  }

  void overlappingRefreshesShareOneRequest() {
    Fixture f;
    f.server.setFallback(FixtureAnswer::json(R"({"n":1})").withDelay(100));
    auto first = f.cache->refresh();
    // The answer is held back for 100 ms and no event loop runs between the two calls, so the
    // first refresh is still under way here.
    auto second = f.cache->refresh(true, 1min);  // ignored arguments: the same refresh
    QVERIFY(awaitFuture(first));
    QVERIFY(awaitFuture(second));
    QCOMPARE(first.result(), Json::parse(R"({"n":1})"));
    QCOMPARE(second.result(), first.result());
    QCOMPARE(f.server.requestCount(), 1);

    // Once done, a new forced refresh makes a request of its own.
    QVERIFY(f.refresh(true).has_value());
    QCOMPARE(f.server.requestCount(), 2);
  }

  void cachedReadsTheStoredText_data() {
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QString>("expected");  // empty: nothing
    QTest::newRow("object") << QVariant(R"({"a":[1,2]})") << R"({"a":[1,2]})";
    QTest::newRow("array") << QVariant("[1,2]") << "";
    QTest::newRow("not json") << QVariant("<html>") << "";
    QTest::newRow("number instead of text") << QVariant(qint64(5)) << "";
    QTest::newRow("absent") << QVariant() << "";
    // The last accepted depth: one object and 255 arrays inside it. A stored copy far beyond it is
    // covered by `tooDeepStoredCopyIsDropped`.
    QTest::newRow("nested to the limit") << QVariant(QString::fromLatin1(nested(256)))
                                         << QString::fromLatin1(nested(256));
  }

  void cachedReadsTheStoredText() {
    QFETCH(QVariant, stored);
    QFETCH(QString, expected);
    Fixture f;
    if (stored.typeId() == QMetaType::QString) f.prefs->setString("history.v1.body", stored.toString());
    // A row without a value matches neither branch and leaves the key absent.
    if (stored.typeId() == QMetaType::LongLong) f.prefs->setInt("history.v1.body", stored.toLongLong());
    const auto value = f.cache->cached();
    QCOMPARE(value.has_value(), !expected.isEmpty());
    if (value) QCOMPARE(*value, Json::parse(expected.toStdString()));
    // A changed text is decoded afresh.
    f.prefs->setString("history.v1.body", R"({"b":true})");
    // The preference is changed behind the cache's back, without a refresh, so a document
    // remembered from the first call must not be returned.
    QCOMPARE(f.cache->cached(), Json::parse(R"({"b":true})"));
  }

  // Stored before documents were checked: dropped without being decoded, so the next refresh
  // fetches the whole document again.
  void tooDeepStoredCopyIsDropped() {
    Fixture f;
    f.seedStale();
    f.prefs->setString("history.v1.body", QString::fromLatin1(nested(100000)));
    f.server.setFallback(FixtureAnswer::json(R"({"events":[3]})"));
    RemoteLog log;
    QCOMPARE(f.cache->cached(), std::nullopt);
    QCOMPARE(log.lines().size(), 1);
    QVERIFY2(log.lines()[0].contains(QLatin1String("nested too deeply")), qPrintable(log.lines()[0]));
    // All three keys go together. A surviving stamp could pass for a fresh copy, and a surviving
    // tag could bring a 304 with no body behind it.
    QCOMPARE(f.keys(), (QVariantList{QString(), QString(), qint64(-1)}));
    QCOMPARE(f.refresh(), Json::parse(R"({"events":[3]})"));
    QVERIFY(!f.server.requests().last().hasHeader("if-none-match"));
  }

  void keyOrderAndNumbersKeptAsReceived() {
    Fixture f;
    f.server.enqueue(FixtureAnswer::json(R"({"z":9,"a":9.0})"));
    const auto doc = f.refresh();
    QVERIFY(doc.has_value());
    // Compares the written text and not the values, so it notices both `a` moving ahead of `z` and
    // 9.0 turning into 9.
    QCOMPARE(QString::fromStdString(doc->dump()), QStringLiteral(R"({"z":9,"a":9.0})"));
  }

  void cellBuildsOverTheSharedServices() {
    Fixture f;
    StateContainer c;
    // The overrides refer to `f`, which is declared before the container and so outlives it.
    c.overrideProvider(sharedPrefsProvider, [&f](Ref<std::shared_ptr<PrefsStore>>&) { return f.prefs; });
    c.overrideProvider(apiBaseUrlProvider, [&f](Ref<QUrl>&) { return f.server.url("/api"); });
    test_app::useClock(c, [&f] { return f.now; });
    const auto cache = c.read(announcements);
    QVERIFY(cache);
    // The base here has the path `/api` and the provider's path starts with a slash, so this also
    // checks that the prefix is kept when they are joined.
    QCOMPARE(cache->url(), f.server.url("/api/v1/announcements"));
    QCOMPARE(cache->maxAge(), std::chrono::milliseconds(1h));
    QCOMPARE(cache->bodyKey(), QStringLiteral("announcements.v1.body"));
    QCOMPARE(cache->etagKey(), QStringLiteral("announcements.v1.etag"));
    QCOMPARE(cache->fetchedAtKey(), QStringLiteral("announcements.v1.fetchedAt"));

    f.server.enqueue(FixtureAnswer::json(R"({"items":[]})"));
    auto future = cache->refresh();
    QVERIFY(awaitFuture(future));
    QCOMPARE(future.result(), Json::parse(R"({"items":[]})"));
    // Goes through the overridden clock: a stamp from the system time would not match the
    // fixture's fixed date.
    QCOMPARE(f.prefs->getInt("announcements.v1.fetchedAt"), f.now.toMSecsSinceEpoch());

    // Without loaded preferences the cell yields nothing.
    StateContainer empty;
    empty.overrideProvider(sharedPrefsProvider,
                           [](Ref<std::shared_ptr<PrefsStore>>&) { return std::shared_ptr<PrefsStore>(); });
    QVERIFY(!empty.read(announcements));
  }
};

QTEST_GUILESS_MAIN(TestRemoteJsonCache)
#include "tst_remote_json_cache.moc"
