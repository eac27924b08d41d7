#include "app/core/storage/stored_value.h"
#include "app/domain/notifications/notification_plan.h"
#include "app/domain/notifications/notification_planner.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_notification_gateway.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QDateTime kNow = QDateTime(QDate(2026, 3, 2), QTime(9, 0));

PlannedNotification record(int id, int minutesAhead = 60, const QString& title = QStringLiteral("t")) {
  PlannedNotification n;
  n.id = id;
  n.kind = PlanKind::custom;
  n.when = kNow.addSecs(minutesAhead * 60);
  n.title = title;
  n.body = QStringLiteral("b");
  n.channel = QString::fromLatin1(kCustomChannel);
  return n;
}

std::vector<PlannedNotification> plan(std::initializer_list<int> ids) {
  std::vector<PlannedNotification> out;
  int minutes = 10;
  for (int id : ids) out.push_back(record(id, minutes += 10));
  return out;
}

// Counts the warnings of the "[notif]" area.
QStringList gWarnings;
QtMessageHandler gPrevious = nullptr;
void collect(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtWarningMsg && message.startsWith(QStringLiteral("[notif]"))) {
    gWarnings << message;
    return;
  }
  gPrevious(type, context, message);
}
}  // namespace

class TestNotificationPlanner : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<PrefsStore> _prefs;
  std::shared_ptr<FakeNotificationGateway> _gateway;

  QString prefsFile() const { return _dir.filePath(QStringLiteral("preferences.json")); }
  std::unique_ptr<NotificationPlanner> planner() { return std::make_unique<NotificationPlanner>(_gateway, _prefs); }
  PlanResult apply(NotificationPlanner& p, const std::vector<PlannedNotification>& records, bool force = false) {
    return awaitResult(p.apply(records, force));
  }
  // What the planner scheduled since the last look (and clears the log).
  QStringList calls() {
    QStringList c = _gateway->calls;
    _gateway->calls.clear();
    c.removeAll(QStringLiteral("pendingIds"));
    c.removeAll(QStringLiteral("timeZone"));
    return c;
  }

 private slots:
  void initTestCase() { gPrevious = qInstallMessageHandler(collect); }
  void init() {
    QFile::remove(prefsFile());
    _prefs = std::make_shared<PrefsStore>(prefsFile());
    _prefs->setBool(stored::notificationLegacyMigrated.key, true);
    _gateway = std::make_shared<FakeNotificationGateway>();
    gWarnings.clear();
  }

  // The first apply of a planner schedules every record and cancels the planner's stale ids in
  // ascending order, never 997, 998 or 999; the same plan again changes nothing and writes nothing.
  void firstApplySchedulesAllThenNothingChanges() {
    for (int id : {997, 998, 999, 5042, 1003, 2071}) _gateway->scheduled.insert(id, record(id));
    auto p = planner();
    const auto records = plan({1010, 3002, 2010});
    PlanResult first = apply(*p, records);
    QCOMPARE(calls(), QStringList({"cancel 1003", "cancel 2071", "cancel 5042", "schedule 1010", "schedule 3002",
                                   "schedule 2010"}));
    QCOMPARE(first.scheduled, std::vector<int>({1010, 3002, 2010}));
    QCOMPARE(first.cancelled, std::vector<int>({1003, 2071, 5042}));
    QVERIFY(first.kept.empty());
    QCOMPARE(describe(first), QStringLiteral("PlanResult(scheduled 3, kept 0, cancelled 3, failed 0)"));
    const StoredPlan stored = readStoredPlan(*_prefs);
    QCOMPARE(stored.size(), size_t(3));
    QCOMPARE(stored.at(3002), records[1].fingerprint() + QStringLiteral("|Etc/UTC"));

    QVERIFY(QFile::remove(prefsFile()));  // any write would bring the file back
    PlanResult second = apply(*p, records);
    QVERIFY(calls().isEmpty());
    QCOMPARE(second.kept, std::vector<int>({1010, 3002, 2010}));
    QVERIFY(second.scheduled.empty() && second.cancelled.empty());
    QVERIFY(!QFile::exists(prefsFile()));

    // A new planner (a restart) schedules everything once more, but writes the same plan.
    auto restarted = planner();
    QCOMPARE(apply(*restarted, records).scheduled.size(), size_t(3));
    QVERIFY(!QFile::exists(prefsFile()));
    QVERIFY(_gateway->scheduled.contains(997) && _gateway->scheduled.contains(999));
  }

  // A record whose text changed is scheduled again under its id without a cancel; only ids that
  // left the plan are cancelled.
  void aChangedRecordIsRescheduledInPlace() {
    auto p = planner();
    auto records = plan({1010, 1011, 1012});
    apply(*p, records);
    calls();
    records[1].title = QStringLiteral("changed");
    records.pop_back();
    const PlanResult r = apply(*p, records);
    QCOMPARE(calls(), QStringList({"cancel 1012", "schedule 1011"}));
    QCOMPARE(r.kept, std::vector<int>({1010}));
    QCOMPARE(readStoredPlan(*_prefs).at(1011), records[1].fingerprint() + QStringLiteral("|Etc/UTC"));
    QVERIFY(!readStoredPlan(*_prefs).count(1012));
  }

  // A zone that could not be read is "" in every line; once readable, everything is scheduled once.
  void aZoneChangeReschedulesEverythingOnce() {
    auto p = planner();
    const auto records = plan({1010, 2001, 3005});
    _gateway->timeZoneFails = true;
    apply(*p, records);
    QCOMPARE(readStoredPlan(*_prefs).at(1010), records[0].fingerprint() + QStringLiteral("|"));
    _gateway->timeZoneFails = false;
    _gateway->zone = QStringLiteral("Asia/Jakarta");
    calls();
    QCOMPARE(apply(*p, records).scheduled.size(), size_t(3));
    QCOMPARE(calls().size(), 3);
    QCOMPARE(apply(*p, records).kept.size(), size_t(3));
    QVERIFY(calls().isEmpty());
  }

  // Without the pending list the stored plan decides what is unchanged and what is cancelled.
  void anUnreadablePendingListLeavesItToTheStoredPlan() {
    auto p = planner();
    apply(*p, plan({1010, 1011, 1012}));
    calls();
    _gateway->pendingFails = true;
    const PlanResult r = apply(*p, plan({1010, 1011}));
    QCOMPARE(gWarnings, QStringList({"[notif] pending list unavailable: no pending list"}));
    QCOMPARE(calls(), QStringList({"cancel 1012"}));
    QCOMPARE(r.kept, std::vector<int>({1010, 1011}));
  }

  // A failed schedule gets no stored line and is tried again by the next run; a fired reminder
  // (no longer pending) is scheduled again; a pending id without a stored line is scheduled again.
  void whatIsNotThereIsScheduledAgain() {
    auto p = planner();
    const auto records = plan({1010, 3001, 3002});
    _gateway->failSchedule.insert(3001);
    const PlanResult first = apply(*p, records);
    QCOMPARE(first.failures, (std::map<int, QString>{{3001, QStringLiteral("refused")}}));
    QVERIFY(!readStoredPlan(*_prefs).count(3001));
    _gateway->failSchedule.clear();
    _gateway->fire(3002);
    calls();
    const PlanResult second = apply(*p, records);
    QCOMPARE(calls(), QStringList({"schedule 3001", "schedule 3002"}));
    QCOMPARE(second.kept, std::vector<int>({1010}));
    QCOMPARE(readStoredPlan(*_prefs).size(), size_t(3));

    StoredPlan stored = readStoredPlan(*_prefs);
    stored.erase(1010);
    _prefs->setString(stored::notificationPlan.key, encodeStoredPlan(stored));
    apply(*p, records);
    QCOMPARE(calls(), QStringList({"schedule 1010"}));
  }

  // The base without the changed ids is stored before scheduling starts: a run cut short leaves no
  // line for a record that may not be there.
  void changedLinesLeaveTheStoredPlanFirst() {
    auto p = planner();
    auto records = plan({1010, 1011});
    apply(*p, records);
    records[0].body = QStringLiteral("new");
    // A gateway whose schedule does not answer until the test says so.
    struct Stuck : FakeNotificationGateway {
      std::shared_ptr<QPromise<void>> answer = std::make_shared<QPromise<void>>();
      int asked = 0;
      QFuture<void> schedule(const PlannedNotification&) override {
        ++asked;
        return answer->future();
      }
    };
    auto stuck = std::make_shared<Stuck>();
    stuck->answer->start();
    stuck->scheduled = _gateway->scheduled;
    NotificationPlanner second(stuck, _prefs);
    auto run = second.apply(records, false);  // the first apply of this planner: all afresh
    QTRY_COMPARE(stuck->asked, 1);
    const StoredPlan stored = readStoredPlan(*_prefs);
    QVERIFY(!stored.count(1010));
    QVERIFY(stored.count(1011));
    stuck->answer->finish();
    QCOMPARE(awaitResult(run).scheduled, std::vector<int>({1010, 1011}));
    QCOMPARE(readStoredPlan(*_prefs).size(), size_t(2));
  }

  void legacyIdsAreCancelledOnce_data() {
    QTest::addColumn<bool>("cancelFails");
    QTest::newRow("all cancelled") << false;
    QTest::newRow("one refused") << true;
  }
  void legacyIdsAreCancelledOnce() {
    QFETCH(bool, cancelFails);
    _prefs->remove(stored::notificationLegacyMigrated.key);
    for (int id : {3, 1005, 2010}) _gateway->scheduled.insert(id, record(id));
    if (cancelFails) _gateway->failCancel.insert(1005);
    auto p = planner();
    const PlanResult r = apply(*p, plan({2010, 1005}));
    QCOMPARE(calls().mid(0, 2), QStringList({"cancel 3", "cancel 1005"}));
    QCOMPARE(_prefs->getBool(stored::notificationLegacyMigrated.key), cancelFails ? std::nullopt : std::optional(true));
    QVERIFY(!_gateway->calls.contains(QStringLiteral("cancel 2010")));
    QCOMPARE(r.cancelled, cancelFails ? std::vector<int>({3}) : std::vector<int>({3, 1005}));
    QCOMPARE(r.failures.count(1005), size_t(cancelFails ? 1 : 0));
    QCOMPARE(r.scheduled, std::vector<int>({2010, 1005}));
  }

  void storedPlanReadsTolerantly_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the plan written again
    QTest::newRow("not json") << "{1010:"
                              << "{}";
    QTest::newRow("array") << R"(["a"])"
                           << "{}";
    QTest::newRow("number") << "42"
                            << "{}";
    QTest::newRow("bad keys") << R"({"x":"a","":"b","1.5":"c","1010":"d","99999999999":"e"})"
                              << R"({"1010":"d"})";
    QTest::newRow("bad values") << R"({"1010":5,"1011":null,"1012":{"a":1},"1013":"ok"})"
                                << R"({"1013":"ok"})";
    QTest::newRow("too deep") << QString(300, u'[') + QString(300, u']') << "{}";
  }
  void storedPlanReadsTolerantly() {
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(encodeStoredPlan(decodeStoredPlan(text)), expected);
  }
};

QTEST_GUILESS_MAIN(TestNotificationPlanner)
#include "tst_notification_planner.moc"
