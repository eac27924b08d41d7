/*
 * Checks the view model base through a small screen model whose properties follow a provider cell,
 * a database watch and a future. Each test gets a new container with a settable clock and an empty
 * database, installed as the global instance before a model is built. Changes are then made at the
 * source, and the tests check what comes out as property values, change signals, list signals,
 * loading and error. Watch and future results arrive through the event loop, so the tests wait for
 * them, while cell changes are compared at once.
 */
#include "app/core/time/date_format.h"
#include "app/core/time/day_tick.h"
#include "app/core/viewmodel/view_model.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QAbstractItemModelTester>
#include <QPromise>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts at 1, which the model shows as "odd"; the tests then replace the value with set().
Provider<int> numberProvider("number", [](Ref<int>&) { return 1; });

struct Note {
  qint64 id = 0;
  QString ref;
  QString note;
};

// Gives an empty string when the column is absent or holds something other than text, which covers
// rows that bookmark() makes without a note.
QString textOf(const SqlRow& row, const char* column) {
  const SqlValue* v = row.find(QString::fromLatin1(column));
  return v && std::holds_alternative<QString>(*v) ? std::get<QString>(*v) : QString();
}

// The query is ordered by created_at and then by id, so rows with equal times keep a fixed order.
// The list tests rely on this: they place a row by choosing its created_at. The id must come back
// as a qint64, since std::get throws for another type.
std::shared_ptr<DbWatch<std::vector<Note>>> watchNotes(AppDatabase& db) {
  return db.watch<std::vector<Note>>({&db_tables::bookmarks()}, [](DbSession& s) {
    std::vector<Note> notes;
    for (const SqlRow& row :
         s.select({&db_tables::bookmarks(), {}, {{QStringLiteral("created_at")}, {QStringLiteral("id")}}, {}})) {
      notes.push_back({std::get<qint64>(*row.find(QStringLiteral("id"))), textOf(row, "ref"), textOf(row, "note")});
    }
    return notes;
  });
}

// Sets neither id nor note. Tests that need an id read it back from the model's keys.
PartialRow bookmark(const QString& ref, qint64 createdAt) {
  PartialRow row;
  row.set(QStringLiteral("kind"), QStringLiteral("ayah"));
  row.set(QStringLiteral("ref"), ref);
  row.set(QStringLiteral("created_at"), createdAt);
  return row;
}

}  // namespace

// What a screen's view model looks like: properties fed from a cell (with a map), a database watch
// (a live list) and a future.
class NotesScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString parity READ parity NOTIFY parityChanged)
  Q_PROPERTY(QString heading READ heading NOTIFY headingChanged)
  Q_PROPERTY(qint64 total READ total NOTIFY totalChanged)
  Q_PROPERTY(LiveListModel* notes READ notes CONSTANT)

 public:
  // Takes no container, so init() has to install the global instance before a model is
  // constructed. The members below are initialised before this body runs, so follow() receives
  // values already tied to their signals.
  explicit NotesScreenModel(QObject* parent = nullptr) : ViewModel(parent) {
    follow(_parity, numberProvider, [](int n) { return n % 2 ? QStringLiteral("odd") : QStringLiteral("even"); });
    follow(_heading, dayTickProvider, [](QDate d) { return formatDate(d, u"yMMMd"); });
    follow(_notes, watchNotes(*read(appDatabaseProvider)));
  }

  QString parity() const { return _parity; }
  QString heading() const { return _heading; }
  qint64 total() const { return _total; }
  LiveListModel* notes() const { return _notes.model(); }

  // May be called again while an earlier future is still running; the newer one then takes over
  // _total.
  void recount(QFuture<qint64> count) { follow(_total, std::move(count)); }

 signals:
  void parityChanged();
  void headingChanged();
  void totalChanged();

 private:
  VmValue<QString> _parity{this, &NotesScreenModel::parityChanged};
  VmValue<QString> _heading{this, &NotesScreenModel::headingChanged};
  VmValue<qint64> _total{this, &NotesScreenModel::totalChanged};
  // Keyed by id, which has no role of its own: ref is Qt::UserRole + 1 and note is Qt::UserRole +
  // 2. Because the key survives an edit, a changed note is reported as a change and a changed
  // created_at as a move, not as a removal and an insertion.
  LiveList<Note> _notes{this,
                        [](const Note& n) { return n.id; },
                        {{"ref", [](const Note& n) { return n.ref; }}, {"note", [](const Note& n) { return n.note; }}}};
};

class TestViewModel : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<StateContainer> _container;
  std::shared_ptr<QDateTime> _now;

 private slots:
  // The temporary directory lives as long as the test object, so the database file of the previous
  // test is deleted before a new one is opened. The clock shares _now with the tests, which move
  // time by assigning to *_now.
  void init() {
    QFile::remove(_dir.filePath(AppDatabase::fileName()));
    _db = std::make_shared<AppDatabase>(_dir.path());
    _now = std::make_shared<QDateTime>(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    _container = std::make_unique<StateContainer>();
    test_app::useClock(*_container, [now = _now] { return *now; });
    test_app::useDatabase(*_container, _db);
    StateContainer::setInstance(_container.get());
  }
  // The global instance is cleared before the container it points to is destroyed, so it is not
  // left dangling. The test's own hold on the database is released last.
  void cleanup() {
    StateContainer::setInstance(nullptr);
    _container.reset();
    _db.reset();
  }

  // A cell's value reaches the property; a new cell value that maps to the same property value
  // (or a rebuild that gives the same date) emits nothing.
  void cellPropertiesNotifyOnlyRealChanges() {
    NotesScreenModel vm;
    QCOMPARE(vm.parity(), QStringLiteral("odd"));
    QCOMPARE(vm.heading(), QStringLiteral("Dec 13, 2026"));
    QSignalSpy parity(&vm, &NotesScreenModel::parityChanged);
    QSignalSpy heading(&vm, &NotesScreenModel::headingChanged);
    // Watching the cell as well proves that 1 to 3 really changed it, so the silent parity
    // property is due to the mapped value staying "odd".
    QSignalSpy cell(_container->cell(numberProvider), &CellBase::changed);

    _container->set(numberProvider, 3);
    QCOMPARE(cell.count(), 1);
    QCOMPARE(parity.count(), 0);
    _container->set(numberProvider, 4);
    QCOMPARE(parity.count(), 1);
    QCOMPARE(vm.parity(), QStringLiteral("even"));

    // The clock still says 13 December, so the rebuilt cell gives the same date and the heading
    // stays quiet.
    _container->invalidate(dayTickProvider);
    QCOMPARE(heading.count(), 0);
    *_now = QDateTime(QDate(2026, 12, 14), QTime(0, 0, 1));
    // Moving the clock notifies nobody by itself; the tick makes the ticker look at the new date,
    // one second past midnight.
    DayTicker::live().first()->tick();
    QCOMPARE(heading.count(), 1);
    QCOMPARE(vm.heading(), QStringLiteral("Dec 14, 2026"));
  }

  // The list follows a watch of 1,000 rows: one row inserted, removed, moved and changed gives
  // exactly one matching model signal each, never a reset.
  void watchedListOfAThousandRows() {
    // Row i gets created_at i * 10, so it lands at index i, and the gaps of ten leave room to
    // place a row between two others.
    awaitResult(_db->transaction([](DbSession& s) {
      for (int i = 0; i < 1000; ++i) s.insert(db_tables::bookmarks(), bookmark(QStringLiteral("r%1").arg(i), i * 10));
    }));
    NotesScreenModel vm;
    LiveListModel* notes = vm.notes();
    QAbstractItemModelTester tester(notes, QAbstractItemModelTester::FailureReportingMode::QtTest);
    ModelSignalLog log(notes);
    // The tester and the log are attached while the model is still loading, so the first fill is
    // seen as a single insert.
    QVERIFY(vm.loading());
    QTRY_COMPARE(notes->count(), 1000);
    QVERIFY(!vm.loading());
    QCOMPARE(log.take(), QStringList{"insert 0-999"});

    const auto nextSignals = [&log] {
      QStringList lines;
      // take() empties the log, so the predicate must keep what it took. After the first signals
      // it waits 50 ms more and adds any late ones, so a surplus signal fails the comparison. A
      // timeout of 5 seconds returns an empty list, which fails too.
      if (QTest::qWaitFor([&] { return !(lines = log.take()).isEmpty(); }, 5000)) QTest::qWait(50);
      return lines + log.take();
    };
    const auto idAt = [notes](int row) { return std::get<qint64>(notes->keyAt(row)); };

    // 5005 falls between row 500 (5000) and row 501 (5010), so the new row becomes 501.
    awaitResult(_db->insert(db_tables::bookmarks(), bookmark(QStringLiteral("new"), 5005)));
    QCOMPARE(nextSignals(), QStringList{"insert 501-501"});
    QCOMPARE(notes->data(notes->index(501), Qt::UserRole + 1).toString(), QStringLiteral("new"));

    awaitResult(_db->remove(db_tables::bookmarks(), sql::equals(QStringLiteral("id"), idAt(10))));
    QCOMPARE(nextSignals(), QStringList{"remove 10-10"});

    // The id is saved before the update, because the row number no longer finds this row once it
    // has moved.
    const qint64 moving = idAt(700);
    PartialRow earlier;
    // 5 lies between the first row (0) and the second (10), so the row ends up at index 1.
    earlier.set(QStringLiteral("created_at"), qint64(5));
    awaitResult(_db->update(db_tables::bookmarks(), sql::equals(QStringLiteral("id"), moving), earlier));
    QCOMPARE(nextSignals(), QStringList{"move 700-700>1"});
    QCOMPARE(idAt(1), moving);

    PartialRow noted;
    noted.set(QStringLiteral("note"), QStringLiteral("read again"));
    // The order depends on created_at and id, which this update leaves alone, so the row stays at
    // 300 and just its note role changes.
    awaitResult(_db->update(db_tables::bookmarks(), sql::equals(QStringLiteral("id"), idAt(300)), noted));
    QCOMPARE(nextSignals(), QStringList{"change 300-300:258"});
    QCOMPARE(notes->data(notes->index(300), Qt::UserRole + 2).toString(), QStringLiteral("read again"));
    QCOMPARE(notes->count(), 1000);
  }

  // Made by QML, as a screen makes it: its signals reach QML handlers only for real changes.
  void createdByQml() {
    // Provides the TestScreens module that the inline QML imports.
    qmlRegisterType<NotesScreenModel>("TestScreens", 1, 0, "NotesScreenModel");
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import TestScreens
        NotesScreenModel {
            property int parityRuns: 0
            property int rows: notes.count
            onParityChanged: parityRuns++
        })",
                      QUrl());
    // create() hands ownership to the caller. Being declared after the engine, the object is
    // destroyed before it.
    std::unique_ptr<QObject> vm(component.create());
    QVERIFY2(vm, qPrintable(component.errorString()));
    QCOMPARE(vm->property("parity").toString(), QStringLiteral("odd"));
    QVERIFY(vm->property("loading").toBool());
    QTRY_VERIFY(!vm->property("loading").toBool());
    // The database is empty, so the end of loading, not a row count, is the sign that the first
    // result arrived.
    QCOMPARE(vm->property("rows").toInt(), 0);

    // 1 to 5 stays odd and 5 to 6 turns even, so the handler runs once for two cell changes.
    _container->set(numberProvider, 5);
    _container->set(numberProvider, 6);
    QCOMPARE(vm->property("parityRuns").toInt(), 1);
    QCOMPARE(vm->property("parity").toString(), QStringLiteral("even"));

    awaitResult(_db->insert(db_tables::bookmarks(), bookmark(QStringLiteral("2:255"), 1)));
    QTRY_COMPARE(vm->property("rows").toInt(), 1);
  }

  // A later future wins over an earlier one still running; a failure shows as `error` with one
  // diagnostic line.
  void futuresLatestWinsAndFailuresShow() {
    NotesScreenModel vm;
    // The notes watch also counts towards loading. Waiting for it first means that later loading
    // checks speak for recount() alone.
    QTRY_VERIFY(!vm.loading());
    QSignalSpy total(&vm, &NotesScreenModel::totalChanged);

    // Promises let the test decide the finishing order: the future followed first finishes last.
    QPromise<qint64> slow;
    QPromise<qint64> fast;
    vm.recount(slow.future());
    vm.recount(fast.future());
    QVERIFY(vm.loading());
    fast.start();
    fast.addResult(2);
    fast.finish();
    QTRY_COMPARE(vm.total(), qint64(2));
    QVERIFY(!vm.loading());
    slow.start();
    slow.addResult(1);
    slow.finish();
    // Gives the outdated result time to be delivered; without the wait, the checks below could
    // pass before it had a chance to overwrite the total.
    QTest::qWait(20);
    QCOMPARE(vm.total(), qint64(2));
    QCOMPARE(total.count(), 1);

    QPromise<qint64> failing;
    vm.recount(failing.future());
    // Must be registered before the failure happens. The expected line carries the model's class
    // name and the exception's text.
    QTest::ignoreMessage(QtWarningMsg, "[viewmodel] source failed: NotesScreenModel: disk gone");
    failing.start();
    failing.setException(std::make_exception_ptr(std::runtime_error("disk gone")));
    failing.finish();
    QTRY_COMPARE(vm.error(), QStringLiteral("disk gone"));
    QVERIFY(!vm.loading());
    // A failure leaves the last good value in place.
    QCOMPARE(vm.total(), qint64(2));

    // A new attempt is loading, no longer failed.
    vm.recount(_db->count(db_tables::bookmarks()));
    QVERIFY(vm.loading());
    QCOMPARE(vm.error(), QString());
    // The empty table gives 0, which differs from the 2 still shown, so this waits for a real new
    // result.
    QTRY_COMPARE(vm.total(), qint64(0));
    QVERIFY(!vm.loading());
  }

  // Two screens following one shared future (a cell whose value is a future) both get the answer.
  void twoModelsFollowOneFuture() {
    NotesScreenModel first;
    NotesScreenModel second;
    QPromise<qint64> shared;
    // Both futures share one state. If following took the result out of it instead of reading it,
    // the other model would be left without the answer.
    first.recount(shared.future());
    second.recount(shared.future());
    shared.start();
    shared.addResult(7);
    shared.finish();
    QTRY_COMPARE(first.total(), qint64(7));
    QTRY_COMPARE(second.total(), qint64(7));
    QTRY_VERIFY(!first.loading());
    QTRY_VERIFY(!second.loading());
  }
};

QTEST_GUILESS_MAIN(TestViewModel)
#include "tst_view_model.moc"
