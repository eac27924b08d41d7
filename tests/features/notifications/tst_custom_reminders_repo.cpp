/*
 * Runs the reminder store against a real database in a temporary folder and checks what it writes,
 * refuses and reports. Each test gets a new AppDatabase and CustomRemindersRepo from init();
 * cleanup() closes them and deletes the files, so rows and ids start over. The store's callback
 * raises _changes, which is how tests see whether a write asked for a re-plan. Store calls return
 * futures, unwrapped by awaitResult for a value or awaitError for the error text. The last two
 * tests need no rows: they check the link-to-target mapping and the import rule as plain
 * functions.
 */
#include "app/domain/notifications/custom_reminders_repo.h"
#include "tests/support/await_future.h"
#include "tests/support/db_row_forms.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

// Lets the enum travel as a column of test data, which QFETCH reads back by type.
Q_DECLARE_METATYPE(CustomReminderTarget)

namespace {
// The store gets this as its clock, so createdAt can be compared exactly instead of within a
// tolerance.
const QDateTime kNow(QDate(2026, 3, 5), QTime(8, 15, 30));

// Reduces rows to zero-padded times in the order given, so 6 and 5 become "06:05" and one
// comparison checks both order and content.
QStringList timesOf(const std::vector<CustomReminder>& rows) {
  QStringList out;
  for (const auto& r : rows)
    out << QStringLiteral("%1:%2")
               .arg(r.hourLocal, 2, 10, QLatin1Char('0'))
               .arg(r.minuteLocal, 2, 10, QLatin1Char('0'));
  return out;
}
}  // namespace

class TestCustomRemindersRepo : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  // Shared with the store; the reference held here must also go before cleanup() can delete the
  // database files.
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<CustomRemindersRepo> _repo;
  // Each create, update and remove that goes through adds one, so tests that count a single step
  // set it back to 0 first.
  int _changes = 0;

  // Waits until the row is written, and leaves the link out so that the default argument of create
  // is used. The mask 127 has all seven day bits set.
  CustomReminder add(int hour, int minute) {
    return awaitResult(_repo->create(QStringLiteral("r"), hour, minute, 127, QStringLiteral("body")));
  }

 private slots:
  void init() {
    QVERIFY(_dir.isValid());
    _db = std::make_shared<AppDatabase>(_dir.path());
    _changes = 0;
    _repo = std::make_unique<CustomRemindersRepo>(
        _db, [this] { ++_changes; }, [] { return kNow; });
  }
  // The store goes first because it works on the database, then the database itself, and only then
  // the files. _dir is shared by all tests, so a file left here would bring its rows into the next
  // one and break checks such as id 1.
  void cleanup() {
    _repo.reset();
    _db.reset();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  void listIsOrderedByHourThenMinute() {
    // Inserted out of order on purpose: 12:30 goes in before 12:05, so sorting by hour alone could
    // leave those two the wrong way round.
    for (auto [h, m] : {std::pair{23, 59}, {0, 0}, {12, 30}, {12, 5}}) add(h, m);
    QCOMPARE(timesOf(awaitResult(_repo->all())), QStringList({"00:00", "12:05", "12:30", "23:59"}));
    auto watch = _repo->watchAll();
    QSignalSpy updated(watch.get(), &DbWatchBase::updated);
    // No event loop runs between creating the watch and this wait, so a queued first answer can't
    // slip by before the spy. The value is dereferenced next, so it must have arrived by then.
    QVERIFY(updated.wait(5000));
    QCOMPARE(timesOf(*watch->value()), QStringList({"00:00", "12:05", "12:30", "23:59"}));
    add(6, 10);  // the watch may answer while the create is awaited
    // Polls the value rather than waiting for another signal, since a signal that already fired
    // during add() would leave such a wait to time out.
    QTRY_COMPARE(timesOf(*watch->value()), QStringList({"00:00", "06:10", "12:05", "12:30", "23:59"}));
  }

  void createStoresAnEnabledRowWithItsMoment() {
    const CustomReminder row = awaitResult(_repo->create(QStringLiteral("Read Kahf"), 21, 5, 16,
                                                         QStringLiteral("Friday night"), QStringLiteral("/quran")));
    // Holds only because the database is new for this test.
    QCOMPARE(row.id, 1);
    QCOMPARE(row.name, QStringLiteral("Read Kahf"));
    QCOMPARE(row.daysMask, 16);
    QVERIFY(row.enabled);
    QCOMPARE(row.createdAt, kNow);
    QCOMPARE(row.deeplinkUri, std::optional<QString>(QStringLiteral("/quran")));
    QCOMPARE(_changes, 1);
    QCOMPARE(add(6, 0).deeplinkUri, std::nullopt);
    // The line above already took id 2. Both rows have the same name, time and days, so duplicates
    // are accepted as separate rows.
    QCOMPARE(add(6, 0).id, 3);
  }

  // Ten rows (three disabled) are the cap: the create fails with the state error, writes nothing
  // and asks for no re-plan; after a delete it succeeds.
  void capCountsDisabledRows() {
    std::vector<CustomReminder> rows;
    for (int i = 0; i < 10; ++i) rows.push_back(add(6, i));
    // Leaves seven enabled rows out of ten; a cap that counted only enabled rows would still have
    // room.
    for (int i = 0; i < 3; ++i) awaitResult(_repo->update(rows[i].copyWith({.enabled = false})));
    QVERIFY(awaitResult(_repo->isAtCap()));
    // The ten creates and three updates have already counted, so the refused create is measured
    // from zero.
    _changes = 0;
    QCOMPARE(awaitError(_repo->create(QStringLiteral("eleventh"), 7, 0, 127, QString())),
             QStringLiteral("Custom-reminder cap reached (10)"));
    QCOMPARE(_changes, 0);
    QCOMPARE(awaitResult(_repo->all()).size(), size_t(10));

    // Row 4 is one of the enabled ones, as only rows 0 to 2 were switched off.
    awaitResult(_repo->remove(rows[4].id));
    QCOMPARE(_changes, 1);
    QVERIFY(!awaitResult(_repo->isAtCap()));
    const CustomReminder again = awaitResult(_repo->create(QStringLiteral("eleventh"), 7, 0, 127, QString()));
    QVERIFY(again.enabled);
    QCOMPARE(again.createdAt, kNow);
    QCOMPARE(awaitResult(_repo->all()).size(), size_t(10));
  }

  // The count and the insert are one transaction: two creates issued together at nine rows leave
  // ten, one of them refused; also when the second comes through another connection.
  void concurrentCreatesKeepTheCap() {
    for (int i = 0; i < 9; ++i) add(6, i);
    // A second connection to the same folder, so a lock held inside one AppDatabase object would
    // not be enough to keep the count right.
    auto other = std::make_shared<AppDatabase>(_dir.path());
    CustomRemindersRepo second(other);
    // All three creates are started before any is awaited; awaiting each in turn would remove the
    // race this test is about.
    auto a = _repo->create(QStringLiteral("a"), 7, 0, 127, QString());
    auto b = second.create(QStringLiteral("b"), 7, 1, 127, QString());
    auto c = _repo->create(QStringLiteral("c"), 7, 2, 127, QString());
    const QStringList errors = {awaitError(a), awaitError(b), awaitError(c)};
    // awaitError gives an empty string for a create that succeeded. With nine rows and three
    // creates, one must succeed and two must be refused, but which one wins is left open.
    QCOMPARE(errors.count(QString()), 1);
    QCOMPARE(errors.count(QStringLiteral("Custom-reminder cap reached (10)")), 2);
    QCOMPARE(awaitResult(_repo->all()).size(), size_t(10));
  }

  void updateReplacesTheWholeRowAndIgnoresAGoneId() {
    const CustomReminder row = awaitResult(
        _repo->create(QStringLiteral("Dhikr"), 6, 30, 127, QStringLiteral("morning"), QStringLiteral("/dua")));
    // The id and createdAt are not among the changes, so they carry over from the stored row; the
    // id is what ties the update to it.
    const CustomReminder changed = row.copyWith({.name = QStringLiteral("Tasbih"),
                                                 .hourLocal = 7,
                                                 .minuteLocal = 45,
                                                 .daysMask = 3,
                                                 .body = QStringLiteral("count"),
                                                 .deeplinkUri = std::optional<QString>(),
                                                 .enabled = false});
    awaitResult(_repo->update(changed));
    QCOMPARE(awaitResult(_repo->all()), std::vector<CustomReminder>({changed}));

    awaitResult(_repo->remove(row.id));
    _changes = 0;
    // An update for a deleted id completes without an error and must not insert the row again.
    awaitResult(_repo->update(changed));
    QVERIFY(awaitResult(_repo->all()).empty());
    QCOMPARE(_changes, 1);  // the store asks; the plan then finds nothing new
  }

  // Matching is exact: a trailing slash, other letter case, an empty string or an unknown path all
  // give none, as does a missing link.
  void targetsReadBackExactly_data() {
    QTest::addColumn<std::optional<QString>>("uri");
    QTest::addColumn<CustomReminderTarget>("target");
    QTest::newRow("quran") << std::optional<QString>("/quran") << CustomReminderTarget::quranKhatam;
    QTest::newRow("dua") << std::optional<QString>("/dua") << CustomReminderTarget::dhikrMorning;
    QTest::newRow("tasbih") << std::optional<QString>("/tasbih") << CustomReminderTarget::tasbih;
    QTest::newRow("khatam") << std::optional<QString>("/khatam") << CustomReminderTarget::khatam;
    QTest::newRow("absent") << std::optional<QString>() << CustomReminderTarget::none;
    QTest::newRow("empty") << std::optional<QString>("") << CustomReminderTarget::none;
    QTest::newRow("trailing slash") << std::optional<QString>("/tasbih/") << CustomReminderTarget::none;
    QTest::newRow("case") << std::optional<QString>("/KHATAM") << CustomReminderTarget::none;
    QTest::newRow("home") << std::optional<QString>("/home") << CustomReminderTarget::none;
  }
  void targetsReadBackExactly() {
    QFETCH(std::optional<QString>, uri);
    QFETCH(CustomReminderTarget, target);
    QCOMPARE(CustomReminderTargetX::fromUri(uri), target);
    // The way back is checked only for real targets. Five different inputs map to none, so none
    // can't lead back to one particular link.
    if (target != CustomReminderTarget::none) QCOMPARE(CustomReminderTargetX::uriOf(target), uri);
  }

  void importRule() {
    // Built by hand, with the latest valid time, 23:59, and the highest valid mask, 127. Body and
    // link stay at their defaults, which the rule accepts.
    CustomReminder ok;
    ok.id = 3;
    ok.name = QStringLiteral("x");
    ok.hourLocal = 23;
    ok.minuteLocal = 59;
    ok.daysMask = 127;
    QVERIFY(isImportableCustomReminder(ok));
    QVERIFY(isImportableCustomReminder(ok.copyWith({.deeplinkUri = std::optional<QString>("/khatam")})));
    // Each entry changes a single field of the valid row, so a refusal can only come from that
    // field. The values sit just outside the limits: hours 0 to 23, minutes up to 59, masks 1 to
    // 127. An empty link is refused although an absent one is fine.
    const std::vector<CustomReminder::Changes> refused = {{.id = 0},
                                                          {.name = QString()},
                                                          {.hourLocal = 24},
                                                          {.hourLocal = -1},
                                                          {.minuteLocal = 60},
                                                          {.daysMask = 0},
                                                          {.daysMask = 128},
                                                          {.deeplinkUri = std::optional<QString>("/home")},
                                                          {.deeplinkUri = std::optional<QString>("")}};
    for (const auto& change : refused) QVERIFY(!isImportableCustomReminder(ok.copyWith(change)));
  }
};

QTEST_MAIN(TestCustomRemindersRepo)
#include "tst_custom_reminders_repo.moc"
