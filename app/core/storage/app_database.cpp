/*
 * Turns table-level reads and writes into SQL and runs them as jobs, one at a time, on a worker
 * thread that alone touches the connection. A public call queues a job; the worker opens the file
 * if needed, lets a session run the statements and collect the names of written tables, then posts
 * that set back to the owning thread. Watches there compare it with the tables they read and queue
 * another read on a match. One mutex guards the queue, the closing flags and the hand-over of a
 * step that the worker waits for.
 */
#include "app/core/storage/app_database.h"

#include "app/core/storage/app_paths.h"
#include "app/core/util/diag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>

#include <algorithm>
#include <chrono>

Q_LOGGING_CATEGORY(lcDatabase, "tavrel.database")

// --- session

std::vector<SqlRow> DbSession::select(const SelectQuery& query) {
  const SqlExpr statement = query.toSql();
  return _connection.query(statement.sql, statement.args);
}

std::optional<SqlRow> DbSession::selectSingle(const SelectQuery& query) {
  auto rows = select(query);
  if (rows.empty()) return std::nullopt;
  return std::move(rows.front());
}

// The optional condition brings its own arguments. COUNT(*) answers with one integer row even for
// an empty table, so the fallback of 0 is only a guard.
qint64 DbSession::count(const TableInfo& table, const std::optional<SqlExpr>& where) {
  QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + quotedName(table.name);
  std::vector<SqlValue> args;
  if (where) {
    sql += QLatin1String(" WHERE ") + where->sql;
    args = where->args;
  }
  const auto rows = _connection.query(sql + QLatin1Char(';'), args);
  return rows.empty() ? 0 : std::get<qint64>(rows.front().at(0));
}

namespace {
SqlExpr insertStatement(const TableInfo& table, const PartialRow& row) {
  SqlExpr r{QStringLiteral("INSERT INTO ") + quotedName(table.name), {}};
  // SQLite does not accept empty column and value lists, so a row without values needs this form.
  if (row.values.empty()) {
    r.sql += QLatin1String(" DEFAULT VALUES");
    return r;
  }
  QStringList names, marks;
  for (const auto& [name, value] : row.values) {
    names << quotedName(name);
    marks << QStringLiteral("?");
    r.args.push_back(value);
  }
  // Values travel as arguments, never inside the text: columns a and b give "(a, b) VALUES (?,
  // ?)", with the arguments collected in the same order as the names.
  r.sql += QLatin1String(" (") + names.join(QLatin1String(", ")) + QLatin1String(") VALUES (") +
           marks.join(QLatin1String(", ")) + QLatin1Char(')');
  return r;
}

// Shared by inserts and updates, so it judges only the columns that are present; absent ones are
// the business of validateInsert and replace. The first offending column throws, before any SQL is
// prepared.
void checkColumns(const TableInfo& table, const PartialRow& row) {
  for (const auto& [name, value] : row.values) {
    const ColumnInfo* c = table.column(name);
    if (!c) throw SqlError(0, QStringLiteral("%1 has no column %2").arg(table.name, name));
    if (!c->nullable && isNull(value)) {
      throw SqlError(0, QStringLiteral("%1.%2 cannot be null").arg(table.name, name));
    }
  }
}
}  // namespace

void DbSession::validateInsert(const TableInfo& table, const PartialRow& row) const {
  checkColumns(table, row);
  for (const auto& c : table.columns) {
    if (c.requiredOnInsert && !row.find(c.name)) {
      throw SqlError(0, QStringLiteral("%1.%2 is required").arg(table.name, c.name));
    }
  }
}

qint64 DbSession::write(const TableInfo& table, const SqlExpr& statement) {
  SqliteStatement s = _connection.prepare(statement.sql + QLatin1Char(';'));
  s.bindAll(statement.args);
  // Steps to the end so that the statement completes; rows it might give are ignored.
  while (s.step()) {
  }
  const qint64 changed = _connection.changes();
  // Reached only when the statement did not throw. The table is recorded even when no row matched,
  // so a write that changed nothing still makes its watches read again.
  _written.insert(table.name);
  return changed;
}

qint64 DbSession::insert(const TableInfo& table, const PartialRow& row) {
  validateInsert(table, row);
  write(table, insertStatement(table, row));
  return _connection.lastInsertRowId();
}

SqlRow DbSession::insertReturning(const TableInfo& table, const PartialRow& row) {
  const qint64 rowId = insert(table, row);
  // Reads the row back so that the caller also sees columns the database filled in. This needs a
  // table that has a rowid.
  const auto rows = _connection.query(
      QStringLiteral("SELECT * FROM ") + quotedName(table.name) + QLatin1String(" WHERE rowid = ?;"), {rowId});
  if (rows.empty()) throw SqlError(0, QStringLiteral("inserted row of %1 not found").arg(table.name));
  return rows.front();
}

// The row must pass the insert checks even when it ends up updating, so every column required on
// insert has to be present.
void DbSession::insertOrUpdate(const TableInfo& table, const PartialRow& row) {
  validateInsert(table, row);
  SqlExpr statement = insertStatement(table, row);
  QStringList sets;
  for (const auto& [name, value] : row.values) {
    // "excluded" is SQLite's name for the row that failed to insert. With key id and a column
    // title, the clause becomes ON CONFLICT (id) DO UPDATE SET title = excluded.title, so no
    // argument is bound twice.
    if (name != table.primaryKey) sets << quotedName(name) + QLatin1String(" = excluded.") + quotedName(name);
  }
  statement.sql += QLatin1String(" ON CONFLICT (") + quotedName(table.primaryKey) + QLatin1String(") DO ");
  // A row holding only its key leaves nothing to set, and UPDATE SET needs at least one
  // assignment.
  statement.sql +=
      sets.isEmpty() ? QStringLiteral("NOTHING") : QLatin1String("UPDATE SET ") + sets.join(QLatin1String(", "));
  write(table, statement);
}

qint64 DbSession::update(const TableInfo& table, const SqlExpr& where, const PartialRow& row) {
  checkColumns(table, row);
  // Returns before write(), so an empty row neither runs SQL nor marks the table as written.
  if (row.values.empty()) return 0;
  SqlExpr statement{QStringLiteral("UPDATE ") + quotedName(table.name) + QLatin1String(" SET "), {}};
  QStringList sets;
  for (const auto& [name, value] : row.values) {
    sets << quotedName(name) + QLatin1String(" = ?");
    statement.args.push_back(value);
  }
  statement.sql += sets.join(QLatin1String(", ")) + QLatin1String(" WHERE ") + where.sql;
  // Marks are filled by position: SET a = ?, b = ? WHERE id = ? needs the values of a and b first,
  // then the condition's argument.
  statement.args.insert(statement.args.end(), where.args.begin(), where.args.end());
  return write(table, statement);
}

bool DbSession::replace(const TableInfo& table, const PartialRow& row) {
  checkColumns(table, row);
  // Every column must be given, or update() would silently keep the old value of the one left out.
  for (const auto& c : table.columns) {
    if (!row.find(c.name)) throw SqlError(0, QStringLiteral("%1.%2 is missing").arg(table.name, c.name));
  }
  PartialRow rest;
  for (const auto& [name, value] : row.values) {
    if (name != table.primaryKey) rest.set(name, value);
  }
  return update(table, sql::equals(table.primaryKey, *row.find(table.primaryKey)), rest) > 0;
}

qint64 DbSession::remove(const TableInfo& table, const SqlExpr& where) {
  return write(table, {QStringLiteral("DELETE FROM ") + quotedName(table.name) + QLatin1String(" WHERE ") + where.sql,
                       where.args});
}

// --- watches

DbWatchBase::DbWatchBase(AppDatabase* db, QSet<QString> tables) : _db(db), _tables(std::move(tables)) {
  // Without a database there is nothing to connect to, and requestRefresh() returns early as well,
  // so the watch simply never gets a value.
  if (!db) return;
  connect(db, &AppDatabase::tablesUpdated, this, [this](const QSet<QString>& changed) {
    if (changed.intersects(_tables)) requestRefresh();
  });
}

void DbWatchBase::requestRefresh() {
  if (!_db) return;
  // Requests during a run collapse into one flag: three changes while a read is under way lead to
  // a single further read, started by runFinished().
  if (_running) {
    _pending = true;
    return;
  }
  _running = true;
  refresh();
}

void DbWatchBase::runFinished() {
  // Cleared before asking again; otherwise requestRefresh() would take the finished run for a live
  // one, set _pending and never start the next.
  _running = false;
  if (_pending) {
    _pending = false;
    requestRefresh();
  }
}

void DbWatchBase::reportError(const QString& error) {
  // Stored before the signal, so a slot can already read lastError().
  _lastError = error;
  emit failed(error);
}

// --- database

SqlError AppDatabase::closedError() {
  return SqlError(21 /* SQLITE_MISUSE */, QStringLiteral("the database is closed"));
}

namespace {
struct ProcessFolders {
  QString documents;
  QString temp;
};

// Without a container both folders stay empty; the database object can still be made, but its
// statements fail in openOnce() because the path is empty.
ProcessFolders processFolders() {
  ProcessFolders folders;
  if (auto* container = StateContainer::instance()) {
    folders.documents = container->read(documentsDirProvider);
    folders.temp = container->read(tempDirProvider);
  }
  return folders;
}
}  // namespace

AppDatabase::AppDatabase() : AppDatabase(processFolders().documents, {processFolders().temp, {}}) {}

AppDatabase::AppDatabase(const QString& documentsDir, Options options) : _options(std::move(options)) {
  setSqliteTempDirectoryOnce(_options.tempDir);
  if (!documentsDir.isEmpty()) _path = QDir(documentsDir).filePath(fileName());
  // Started last, in the body: _connection and _open are declared after _worker, so a thread
  // started from the initializer list could use them before they exist.
  _worker = std::thread([this] { workerLoop(); });
}

AppDatabase::~AppDatabase() {
  {
    std::lock_guard lock(_mutex);
    _destroying = true;  // a step handed to this thread can no longer run: the worker gives it up
  }
  // The worker may be asleep in runOnOwnerThread(), waiting for this very thread; unless it wakes
  // and gives up, the join below would never return.
  _stepWake.notify_all();
  close();
  // Jobs already queued still run before the join returns, while the members they use are alive.
  if (_worker.joinable()) _worker.join();
}

bool AppDatabase::enqueue(Job job) {
  {
    std::lock_guard lock(_mutex);
    // Checked under the lock that guards the push, so an accepted job is in the queue before the
    // worker can decide to stop.
    if (_closing) return false;
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
  return true;
}

// Only marks the queue as closed and returns without waiting. It may be called again, as the
// destructor does after a dispose hook.
void AppDatabase::close() {
  {
    std::lock_guard lock(_mutex);
    _closing = true;
  }
  _wake.notify_one();
}

void AppDatabase::workerLoop() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _closing || !_jobs.empty(); });
      if (_jobs.empty()) break;  // closing and drained
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    ++_jobsRun;  // before the job, which hands its result on
    // Runs without the lock, so other threads can go on queueing. Nothing here catches exceptions;
    // the job itself has to store them in its outcome.
    job();
  }
  _connection.close();
  _open = false;
}

void AppDatabase::openOnce() {
  if (_path.isEmpty()) throw SqlError(0, QStringLiteral("the documents folder is unknown"));
  // The file holds personal notes: a new one (and its folder) is for the user only. SQLite gives its
  // journal files the permissions of the database file.
  makePrivateFolder(QFileInfo(_path).absolutePath());
  if (!QFileInfo::exists(_path)) {
    QFile file(_path);
    // NewOnly refuses a file that another process created since the check. That failure is
    // ignored, since the open below works with whichever file is there.
    if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
      file.close();
    }
  }
  _connection.open(_path);
  // Set before the other statements so that they, and the migration, wait for locks too. A
  // negative setting counts as 0, meaning no wait.
  _connection.execute(QStringLiteral("PRAGMA busy_timeout = %1").arg(std::max(0, _options.busyTimeoutMs)));
  _connection.execute(QStringLiteral("PRAGMA journal_mode = WAL"));
  const int found = migrateSchema(_connection, _options.schemaStatementHook);
  // Runs at every successful open, not only after a migration, but leaves the file of a newer
  // schema alone.
  if (found <= schemaVersion) ensureLookupIndexes(_connection);
  if (found > schemaVersion) {
    diag(lcDatabase(), "newer schema left as it is",
         QStringLiteral("version %1 in %2, this program knows %3").arg(found).arg(_path).arg(schemaVersion));
  }
}

void AppDatabase::ensureOpen() {
  if (_open) return;
  // Switching a new file to write-ahead logging while another connection does the same can answer
  // "database is locked" at once, without SQLite's busy wait; such a clash is waited out here, for
  // as long as a statement would wait for a lock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(_options.busyTimeoutMs);
  for (;;) {
    try {
      openOnce();
      _open = true;
      return;
    } catch (const std::exception& e) {
      // A failed attempt may leave the connection open halfway; each retry starts over from a
      // closed one.
      _connection.close();
      const auto* sqlError = dynamic_cast<const SqlError*>(&e);
      // Only a busy database is retried, every 10 ms until the deadline: with a timeout of 5000 ms
      // that is at most about 500 attempts. Other errors fail at once.
      if (sqlError && sqlError->isBusy() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        continue;
      }
      // Not kept: the next statement opens again.
      diag(lcDatabase(), "open failed", e);
      throw;
    }
  }
}

void AppDatabase::runOnOwnerThread(const std::function<void()>& step) {
  {
    std::lock_guard lock(_mutex);
    // These fields serve every step in turn. One set is enough because the worker blocks here
    // until its step is done.
    _stepDone = false;
    _stepError = nullptr;
  }
  QMetaObject::invokeMethod(
      this,
      [this, step] {
        std::exception_ptr error;
        try {
          step();
        } catch (...) {
          // Caught here because an exception must not escape into the event loop; it is thrown
          // again on the worker, where it makes the transaction roll back.
          error = std::current_exception();
        }
        {
          std::lock_guard lock(_mutex);
          _stepError = error;
          _stepDone = true;
        }
        _stepWake.notify_all();
      },
      Qt::QueuedConnection);
  std::unique_lock lock(_mutex);
  _stepWake.wait(lock, [this] { return _stepDone || _destroying; });
  // A step that finished counts even if destruction has begun since; only an unfinished one is
  // given up, and this error then prevents the commit.
  if (!_stepDone) throw closedError();
  if (_stepError) std::rethrow_exception(_stepError);
}

void AppDatabase::execute(bool inTransaction, const std::function<void(DbSession&)>& work,
                          const std::function<void()>& beforeCommit) {
  ensureOpen();
  // A fresh session per job, so the announced tables are those of this job alone.
  DbSession session(_connection);
  auto announce = [this, &session] {
    if (session.writtenTables().isEmpty()) return;
    // Copies the set because the session is gone when the event runs. It is posted before the job
    // posts its result, so tablesUpdated fires before the caller's future completes.
    QMetaObject::invokeMethod(
        this, [this, tables = session.writtenTables()] { emit tablesUpdated(tables); }, Qt::QueuedConnection);
  };
  if (inTransaction) {
    SqliteTransaction transaction(_connection);
    work(session);
    // Any exception from here or from the work leaves before the commit and skips the
    // announcement, so watches do not read again for rolled-back writes.
    if (beforeCommit) runOnOwnerThread(beforeCommit);
    transaction.commit();
  } else {
    try {
      work(session);
    } catch (...) {
      announce();  // what was written before the failure stays written
      throw;
    }
  }
  announce();
}

QFuture<std::vector<SqlRow>> AppDatabase::select(SelectQuery query) {
  return run([query = std::move(query)](DbSession& s) { return s.select(query); });
}

QFuture<std::optional<SqlRow>> AppDatabase::selectSingle(SelectQuery query) {
  return run([query = std::move(query)](DbSession& s) { return s.selectSingle(query); });
}

QFuture<qint64> AppDatabase::count(const TableInfo& table, std::optional<SqlExpr> where) {
  // The job runs after this call has returned, so the condition is moved into it, while the table
  // is held by reference and must outlive the job. The wrappers below do the same.
  return run([&table, where = std::move(where)](DbSession& s) { return s.count(table, where); });
}

QFuture<qint64> AppDatabase::insert(const TableInfo& table, PartialRow row) {
  return run([&table, row = std::move(row)](DbSession& s) { return s.insert(table, row); });
}

QFuture<SqlRow> AppDatabase::insertReturning(const TableInfo& table, PartialRow row) {
  return run([&table, row = std::move(row)](DbSession& s) { return s.insertReturning(table, row); });
}

QFuture<void> AppDatabase::insertOrUpdate(const TableInfo& table, PartialRow row) {
  return run([&table, row = std::move(row)](DbSession& s) { s.insertOrUpdate(table, row); });
}

QFuture<qint64> AppDatabase::update(const TableInfo& table, SqlExpr where, PartialRow row) {
  return run(
      [&table, where = std::move(where), row = std::move(row)](DbSession& s) { return s.update(table, where, row); });
}

QFuture<bool> AppDatabase::replace(const TableInfo& table, PartialRow row) {
  return run([&table, row = std::move(row)](DbSession& s) { return s.replace(table, row); });
}

QFuture<qint64> AppDatabase::remove(const TableInfo& table, SqlExpr where) {
  return run([&table, where = std::move(where)](DbSession& s) { return s.remove(table, where); });
}

void AppDatabase::markTablesUpdated(const std::vector<const TableInfo*>& tables) {
  QSet<QString> names;
  for (const auto* t : tables) names.insert(t->name);
  // Emitted directly on the calling thread, unlike the announcement of a job, which goes through
  // the event loop.
  if (!names.isEmpty()) emit tablesUpdated(names);
}

Provider<std::shared_ptr<AppDatabase>> appDatabaseProvider("appDatabase", [](Ref<std::shared_ptr<AppDatabase>>& ref) {
  // Both folders are watched, so a change of either disposes this database and builds another at
  // the new place.
  auto db = std::make_shared<AppDatabase>(ref.watch(documentsDirProvider),
                                          AppDatabase::Options{ref.watch(tempDirProvider), {}});
  // The hook holds its own reference, which keeps the instance alive until it is closed;
  // statements queued before that still run.
  ref.onDispose([db] { db->close(); });
  return db;
});
