#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/db_schema.h"
#include "app/core/storage/sqlite.h"
#include "app/core/util/diag.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QSet>

#include <atomic>
#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <type_traits>

// Synchronous access to the open connection, for work that runs on the database's worker thread.
// Remembers which tables it wrote so that watches can be told afterwards.
class DbSession {
 public:
  explicit DbSession(SqliteConnection& connection) : _connection(connection) {}

  std::vector<SqlRow> select(const SelectQuery& query);
  std::optional<SqlRow> selectSingle(const SelectQuery& query);  // the first row, if any
  qint64 count(const TableInfo& table, const std::optional<SqlExpr>& where = {});
  // Inserts a partial row; missing required columns or a NULL for a column that is not nullable
  // fail before any SQL runs. Returns the new row id.
  qint64 insert(const TableInfo& table, const PartialRow& row);
  SqlRow insertReturning(const TableInfo& table, const PartialRow& row);
  // Inserts, or updates the present columns of the row with the same primary key.
  void insertOrUpdate(const TableInfo& table, const PartialRow& row);
  // Writes the present columns into every row that matches; returns the number of rows changed.
  qint64 update(const TableInfo& table, const SqlExpr& where, const PartialRow& row);
  // Replaces every column of the row that has the row's key (the key itself is not rewritten);
  // false when there is no such row.
  bool replace(const TableInfo& table, const PartialRow& row);
  // Deletes every row that matches; returns how many.
  qint64 remove(const TableInfo& table, const SqlExpr& where);

  SqliteConnection& connection() { return _connection; }
  const QSet<QString>& writtenTables() const { return _written; }
  // Records a write made straight through the connection (a statement prepared once and run for
  // many rows), so that watches of the table hear of it.
  void noteWritten(const TableInfo& table) { _written.insert(table.name); }

 private:
  void validateInsert(const TableInfo& table, const PartialRow& row) const;
  qint64 write(const TableInfo& table, const SqlExpr& statement);

  SqliteConnection& _connection;
  QSet<QString> _written;
};

class AppDatabase;

// A select that is watched: it runs when created and again whenever one of the tables it reads
// is written through its database, or announced by markTablesUpdated. Lives on the UI thread.
// At most one run is queued at a time: changes that arrive while it runs cause one more run after
// it, so a burst of writes costs two reads, and the last value always reflects the last write.
class DbWatchBase : public QObject {
  Q_OBJECT
 public:
  bool hasValue() const { return _hasValue; }
  const QString& lastError() const { return _lastError; }
  const QSet<QString>& tables() const { return _tables; }

 signals:
  void updated();  // a new value is available
  void failed(const QString& error);

 protected:
  DbWatchBase(AppDatabase* db, QSet<QString> tables);
  void requestRefresh();
  virtual void refresh() = 0;  // runs the select; calls runFinished() when it is done
  void runFinished();
  void reportError(const QString& error);

  QPointer<AppDatabase> _db;
  QSet<QString> _tables;
  bool _running = false;
  bool _pending = false;
  bool _hasValue = false;
  QString _lastError;
};

template <typename T>
class DbWatch final : public DbWatchBase {
 public:
  using Query = std::function<T(DbSession&)>;
  DbWatch(AppDatabase* db, QSet<QString> tables, Query query);

  const std::optional<T>& value() const { return _value; }
  // Calls fn with the current value when there is one, then with every new value.
  QMetaObject::Connection listen(QObject* context, std::function<void(const T&)> fn) {
    if (_value) fn(*_value);
    return connect(this, &DbWatchBase::updated, context, [this, fn = std::move(fn)] {
      if (_value) fn(*_value);
    });
  }

 protected:
  void refresh() override;

 private:
  Query _query;
  std::optional<T> _value;
};

struct AppDatabaseOptions {
  QString tempDir;                          // SQLite's folder for temporary files (set once per process)
  SchemaStatementHook schemaStatementHook;  // sees every schema statement before it runs
  int busyTimeoutMs = 5000;                 // how long a statement waits for another connection's lock
};

// The application's database "tavrel.sqlite" in the documents folder. One instance owns one
// connection on one worker thread: statements run there one at a time in the order they were
// issued; their futures complete on the thread that created the instance (the UI thread). The
// file is opened, set up and brought to the current schema when the first statement runs; an open
// that fails (the file locked for longer than the busy wait, a full disk) fails that statement only,
// and the next statement tries again.
class AppDatabase : public QObject {
  Q_OBJECT
 public:
  using Options = AppDatabaseOptions;

  static constexpr int schemaVersion = kSchemaVersion;
  static QString fileName() { return QStringLiteral("tavrel.sqlite"); }

  // Opens the database in the folders of the process's state container.
  AppDatabase();
  explicit AppDatabase(const QString& documentsDir, Options options = {});
  ~AppDatabase() override;
  AppDatabase(const AppDatabase&) = delete;
  AppDatabase& operator=(const AppDatabase&) = delete;

  QString filePath() const { return _path; }

  const TableInfo& installedPacks() const { return db_tables::installedPacks(); }
  const TableInfo& bookmarks() const { return db_tables::bookmarks(); }
  const TableInfo& prayerLog() const { return db_tables::prayerLog(); }
  const TableInfo& quranLastRead() const { return db_tables::quranLastRead(); }
  const TableInfo& tasbihCounters() const { return db_tables::tasbihCounters(); }
  const TableInfo& surahReads() const { return db_tables::surahReads(); }
  const TableInfo& khatamCompletions() const { return db_tables::khatamCompletions(); }
  const TableInfo& customReminders() const { return db_tables::customReminders(); }

  // Runs fn(DbSession&) on the worker thread; the future gives its result or its exception.
  template <typename F>
  auto run(F fn) {
    return post(std::move(fn), false);
  }
  // As run, inside one immediate transaction: committed when fn returns, rolled back when it throws.
  template <typename F>
  auto transaction(F fn) {
    return post(std::move(fn), true);
  }
  // As transaction(rows), with a second step that runs on the thread that made this instance
  // (where the preferences live) after rows returned and before the commit. The worker waits for
  // it inside the open transaction, so no other job of this instance runs in between, and another
  // connection cannot write meanwhile. Committed when both steps returned; rolled back when either
  // threw (the future then fails with that exception), and watches then hear of nothing. The second
  // step must not wait for this instance's futures: the worker is waiting for it.
  template <typename F>
  auto transaction(F rows, std::function<void()> beforeCommit) {
    return post(std::move(rows), true, std::move(beforeCommit));
  }

  QFuture<std::vector<SqlRow>> select(SelectQuery query);
  QFuture<std::optional<SqlRow>> selectSingle(SelectQuery query);
  QFuture<qint64> count(const TableInfo& table, std::optional<SqlExpr> where = {});
  QFuture<qint64> insert(const TableInfo& table, PartialRow row);
  QFuture<SqlRow> insertReturning(const TableInfo& table, PartialRow row);
  QFuture<void> insertOrUpdate(const TableInfo& table, PartialRow row);
  QFuture<qint64> update(const TableInfo& table, SqlExpr where, PartialRow row);
  QFuture<bool> replace(const TableInfo& table, PartialRow row);
  QFuture<qint64> remove(const TableInfo& table, SqlExpr where);

  // A watched select over the given tables.
  template <typename T>
  std::shared_ptr<DbWatch<T>> watch(const std::vector<const TableInfo*>& tables, std::function<T(DbSession&)> query) {
    QSet<QString> names;
    for (const auto* t : tables) names.insert(t->name);
    return std::make_shared<DbWatch<T>>(this, std::move(names), std::move(query));
  }

  // Announces tables changed through another connection: every watch that reads one runs again.
  void markTablesUpdated(const std::vector<const TableInfo*>& tables);

  // Closes the connection after the statements already issued; later statements fail.
  void close();

  // How many jobs (runs, transactions, watch reads) the worker has taken up; for benchmarks.
  quint64 jobsRun() const { return _jobsRun.load(); }

 signals:
  void tablesUpdated(const QSet<QString>& tables);

 private:
  using Job = std::function<void()>;

  // The work runs on the worker; its outcome is handed to this object's thread through the event
  // loop, so a future never completes inside the call that issued it (a continuation attached
  // right after the call always runs later, from the event loop).
  template <typename F>
  auto post(F fn, bool inTransaction, std::function<void()> beforeCommit = {}) {
    using R = std::invoke_result_t<F&, DbSession&>;
    using Stored = std::conditional_t<std::is_void_v<R>, bool, R>;
    struct Outcome {
      QPromise<R> promise;
      std::optional<Stored> result;
      std::exception_ptr error;
    };
    auto outcome = std::make_shared<Outcome>();
    QFuture<R> future = outcome->promise.future();
    outcome->promise.start();
    // The work and the step are owned by the job through a plain pointer, never copied: when the
    // job has run they go to this object's thread in an event that alone owns them, since a capture
    // can hold the last reference to this instance and the worker cannot join itself.
    auto* work = new Spent<std::pair<F, std::function<void()>>>(std::move(fn), std::move(beforeCommit));
    const bool queued = enqueue([this, outcome, work, inTransaction] {
      auto& [fn, beforeCommit] = work->value;
      try {
        if constexpr (std::is_void_v<R>) {
          execute(
              inTransaction, [&fn](DbSession& s) { fn(s); }, beforeCommit);
          outcome->result.emplace(true);
        } else {
          execute(
              inTransaction, [&fn, &outcome](DbSession& s) { outcome->result.emplace(fn(s)); }, beforeCommit);
        }
      } catch (...) {
        outcome->error = std::current_exception();
      }
      // Dropped when this object is gone first; the promise then ends cancelled.
      QMetaObject::invokeMethod(
          this, [outcome] { deliver(*outcome); }, Qt::QueuedConnection);
      QCoreApplication::postEvent(this, new SpentWork(std::unique_ptr<SpentBase>(work)));
    });
    if (!queued) {
      delete work;
      outcome->error = std::make_exception_ptr(closedError());
      QMetaObject::invokeMethod(
          this, [outcome] { deliver(*outcome); }, Qt::QueuedConnection);
    }
    return future;
  }

  // What a statement held, and the event that carries it to this object's thread to be deleted.
  struct SpentBase {
    virtual ~SpentBase() = default;
  };
  template <typename T>
  struct Spent : SpentBase {
    template <typename... A>
    explicit Spent(A&&... args) : value(std::forward<A>(args)...) {}
    T value;
  };
  class SpentWork : public QEvent {
   public:
    explicit SpentWork(std::unique_ptr<SpentBase> held) : QEvent(kind()), _held(std::move(held)) {}
    static QEvent::Type kind() {
      static const auto registered = QEvent::Type(QEvent::registerEventType());
      return registered;
    }

   private:
    std::unique_ptr<SpentBase> _held;
  };

  template <typename Outcome>
  static void deliver(Outcome& outcome) {
    if (outcome.error) {
      outcome.promise.setException(outcome.error);
    } else if constexpr (!std::is_same_v<decltype(outcome.promise), QPromise<void>>) {
      outcome.promise.addResult(std::move(*outcome.result));
    }
    outcome.promise.finish();
  }

  bool enqueue(Job job);
  void execute(bool inTransaction, const std::function<void(DbSession&)>& work,
               const std::function<void()>& beforeCommit);   // worker thread
  void runOnOwnerThread(const std::function<void()>& step);  // worker thread: waits for the step
  void ensureOpen();                                         // worker thread
  void openOnce();                                           // worker thread
  void workerLoop();
  static SqlError closedError();

  QString _path;
  Options _options;

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _closing = false;
  // A step handed to the owning thread: finished (with its error, if any), or given up because
  // this instance is being destroyed. Guarded by _mutex.
  std::condition_variable _stepWake;
  bool _stepDone = false;
  std::exception_ptr _stepError;
  bool _destroying = false;
  std::atomic<quint64> _jobsRun{0};
  std::thread _worker;

  // Worker thread only.
  SqliteConnection _connection;
  bool _open = false;
};

template <typename T>
DbWatch<T>::DbWatch(AppDatabase* db, QSet<QString> tables, Query query)
    : DbWatchBase(db, std::move(tables)), _query(std::move(query)) {
  requestRefresh();
}

template <typename T>
void DbWatch<T>::refresh() {
  // The read is delivered on this thread through the database's event loop; the continuations run
  // there without a context object, so a watch that goes away while its read runs (a stream cell
  // rebuilt at midnight) leaves a chain that still ends, and only the guard sees it gone.
  QPointer<DbWatch<T>> self(this);
  _db->run(_query)
      .then([self](T value) {
        if (!self) return;
        self->_value = std::move(value);
        self->_hasValue = true;
        self->_lastError.clear();
        emit self->updated();
        if (self) self->runFinished();
      })
      .onFailed([self] {
        const QString error = describeCurrentException();
        if (!self) return;
        self->reportError(error);
        if (self) self->runFinished();
      });
}

// The one database of the application, closed when the container goes.
extern Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider;
