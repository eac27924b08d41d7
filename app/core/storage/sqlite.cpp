/*
 * Runs SQL text through SQLite's prepare, bind, step and finalize cycle and turns its error codes
 * into SqlError exceptions. A query goes from the connection, which compiles it, to a statement,
 * which binds the values, steps and copies every row out, so the rows stay valid after the
 * statement is gone. A statement keeps a plain pointer to its connection for reporting errors, so
 * the connection object must outlive it. A transaction is BEGIN IMMEDIATE in the constructor, then
 * COMMIT, or ROLLBACK in the destructor.
 */
#include "app/core/storage/sqlite.h"

#include <sqlite3.h>

#include <mutex>

// A real is printed with six significant digits (1234567.5 gives "1.23457e+06") and NULL looks
// like the text "null", so the result suits messages, not storage.
QString describeSqlValue(const SqlValue& v) {
  if (std::holds_alternative<qint64>(v)) return QString::number(std::get<qint64>(v));
  if (std::holds_alternative<double>(v)) return QString::number(std::get<double>(v));
  if (std::holds_alternative<QString>(v)) return std::get<QString>(v);
  return QStringLiteral("null");
}

SqlError::SqlError(int code, const QString& message) : std::runtime_error(message.toStdString()), _code(code) {}

// An extended code keeps its primary code in the low byte: SQLITE_CONSTRAINT_UNIQUE is 2067, and
// 2067 & 0xff is 19, SQLITE_CONSTRAINT.
bool SqlError::isConstraint() const { return (_code & 0xff) == SQLITE_CONSTRAINT; }
bool SqlError::isBusy() const { return (_code & 0xff) == SQLITE_BUSY || (_code & 0xff) == SQLITE_LOCKED; }

int SqlColumns::indexOf(const QString& name) const {
  // Names compare case-sensitively, and of two columns with the same name the first wins.
  for (size_t i = 0; i < names.size(); ++i) {
    if (names[i] == name) return int(i);
  }
  return -1;
}

const SqlValue* SqlRow::find(const QString& column, const QString& alias) const {
  if (!_columns) return nullptr;
  // The alias is part of the name looked up: "id" with alias "p" finds only a result column that
  // the SQL itself named "p.id".
  const int i = _columns->indexOf(alias.isEmpty() ? column : alias + QLatin1Char('.') + column);
  return i < 0 ? nullptr : &_values[size_t(i)];
}

// --- connection

SqliteConnection::~SqliteConnection() { close(); }

void SqliteConnection::open(const QString& path) {
  close();
  const QByteArray file = path.toUtf8();
  const int rc = sqlite3_open_v2(file.constData(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    // SQLite usually gives a handle even when opening fails. It holds the message and still has to
    // be closed, so the text is copied first.
    const QString message = _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QString::fromUtf8(sqlite3_errstr(rc));
    close();
    throw SqlError(rc, QStringLiteral("open %1: %2").arg(path, message));
  }
  sqlite3_extended_result_codes(_db, 1);
}

void SqliteConnection::close() {
  if (_db) {
    // With statements still unfinalized, close_v2 keeps the database alive until the last of them
    // is finalized, so a statement may be destroyed after close().
    sqlite3_close_v2(_db);
    _db = nullptr;
  }
}

void SqliteConnection::fail(int code, const QString& context) const {
  // SQLite keeps only the latest error of a handle, so this must run before another call on the
  // connection replaces it.
  QString message = _db ? QString::fromUtf8(sqlite3_errmsg(_db)) : QString::fromUtf8(sqlite3_errstr(code));
  if (!context.isEmpty()) message = context + QStringLiteral(": ") + message;
  throw SqlError(code, message);
}

void SqliteConnection::execute(const QString& sql) {
  if (!_db) throw SqlError(SQLITE_MISUSE, QStringLiteral("the database is closed"));
  SqliteStatement statement = prepare(sql);
  while (statement.step()) {
  }
}

std::vector<SqlRow> SqliteConnection::query(const QString& sql, const std::vector<SqlValue>& args) {
  SqliteStatement statement = prepare(sql);
  statement.bindAll(args);
  return statement.readAll();
}

SqliteStatement SqliteConnection::prepare(const QString& sql) {
  if (!_db) throw SqlError(SQLITE_MISUSE, QStringLiteral("the database is closed"));
  const QByteArray text = sql.toUtf8();
  sqlite3_stmt* stmt = nullptr;
  // Only the first statement in the text is compiled; the tail pointer that would show the rest is
  // not requested.
  const int rc = sqlite3_prepare_v2(_db, text.constData(), int(text.size()), &stmt, nullptr);
  if (rc != SQLITE_OK) {
    sqlite3_finalize(stmt);
    fail(rc, {});
  }
  return SqliteStatement(this, stmt);
}

qint64 SqliteConnection::lastInsertRowId() const { return sqlite3_last_insert_rowid(_db); }
qint64 SqliteConnection::changes() const { return sqlite3_changes64(_db); }

int SqliteConnection::userVersion() {
  const auto rows = query(QStringLiteral("PRAGMA user_version;"));
  // Zero is also what SQLite reports for a new database.
  if (rows.empty() || !std::holds_alternative<qint64>(rows.front().at(0))) return 0;
  return int(std::get<qint64>(rows.front().at(0)));
}

void SqliteConnection::setUserVersion(int version) {
  // A pragma takes no parameters; the number is ours, never outside input.
  execute(QStringLiteral("PRAGMA user_version = %1;").arg(version));
}

// --- statement

SqliteStatement::~SqliteStatement() {
  if (_stmt) sqlite3_finalize(_stmt);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : _connection(other._connection), _stmt(other._stmt) {
  // Leaves the moved-from object without a handle, so the statement is finalized exactly once.
  other._stmt = nullptr;
}

void SqliteStatement::bind(int index, const SqlValue& value) {
  int rc = SQLITE_OK;
  if (std::holds_alternative<qint64>(value)) {
    rc = sqlite3_bind_int64(_stmt, index, std::get<qint64>(value));
  } else if (std::holds_alternative<double>(value)) {
    rc = sqlite3_bind_double(_stmt, index, std::get<double>(value));
  } else if (std::holds_alternative<QString>(value)) {
    const QByteArray text = std::get<QString>(value).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes during the call; `text` is gone at the end of
    // this block, before step() reads the value.
    rc =
        sqlite3_bind_text64(_stmt, index, text.constData(), sqlite3_uint64(text.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
  } else {
    rc = sqlite3_bind_null(_stmt, index);
  }
  if (rc != SQLITE_OK) _connection->fail(rc, QStringLiteral("bind"));
}

void SqliteStatement::bindAll(const std::vector<SqlValue>& values) {
  // SQLite would run an unbound parameter as NULL without an error, so a wrong count is caught
  // before anything is bound.
  if (int(values.size()) != sqlite3_bind_parameter_count(_stmt)) {
    throw SqlError(
        SQLITE_RANGE,
        QStringLiteral("%1 values for %2 parameters").arg(values.size()).arg(sqlite3_bind_parameter_count(_stmt)));
  }
  for (size_t i = 0; i < values.size(); ++i) bind(int(i) + 1, values[i]);
}

bool SqliteStatement::step() {
  const int rc = sqlite3_step(_stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  _connection->fail(rc, {});
}

// The type is that of the value in the current row, not the column's declared type. Text and blobs
// both take the default branch.
SqlValue SqliteStatement::column(int index) const {
  switch (sqlite3_column_type(_stmt, index)) {
    case SQLITE_INTEGER: return qint64(sqlite3_column_int64(_stmt, index));
    case SQLITE_FLOAT: return sqlite3_column_double(_stmt, index);
    case SQLITE_NULL: return std::monostate{};
    default: {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(_stmt, index));
      // The byte count is asked for after sqlite3_column_text, which may convert the value, so it
      // measures the UTF-8 form.
      return QString::fromUtf8(text, sqlite3_column_bytes(_stmt, index));
    }
  }
}

int SqliteStatement::columnCount() const { return sqlite3_column_count(_stmt); }

QString SqliteStatement::columnName(int index) const { return QString::fromUtf8(sqlite3_column_name(_stmt, index)); }

std::vector<SqlRow> SqliteStatement::readAll() {
  std::vector<SqlRow> rows;
  std::shared_ptr<SqlColumns> columns;
  const int n = columnCount();
  while (step()) {
    // The names are read at the first row and shared by all rows; an empty result never builds
    // them.
    if (!columns) {
      columns = std::make_shared<SqlColumns>();
      for (int i = 0; i < n; ++i) columns->names.push_back(columnName(i));
    }
    std::vector<SqlValue> values;
    values.reserve(size_t(n));
    for (int i = 0; i < n; ++i) values.push_back(column(i));
    rows.emplace_back(columns, std::move(values));
  }
  return rows;
}

void SqliteStatement::reset() {
  // The code returned here repeats the failure that step() already threw. Bindings survive a
  // reset, so they are cleared separately and a parameter not bound again is NULL.
  sqlite3_reset(_stmt);
  sqlite3_clear_bindings(_stmt);
}

// --- transaction

SqliteTransaction::SqliteTransaction(SqliteConnection& connection) : _connection(connection) {
  // When this throws, the destructor does not run, so no ROLLBACK follows a BEGIN that failed.
  _connection.execute(QStringLiteral("BEGIN IMMEDIATE"));
}

SqliteTransaction::~SqliteTransaction() {
  if (_done) return;
  try {
    _connection.execute(QStringLiteral("ROLLBACK"));
  } catch (...) {
    // SQLite may already have rolled back on its own (for example after an I/O error).
  }
}

void SqliteTransaction::commit() {
  _connection.execute(QStringLiteral("COMMIT"));
  // Reached only when COMMIT succeeded; if it threw, the destructor still tries to roll back.
  _done = true;
}

void setSqliteTempDirectoryOnce(const QString& dir) {
  static std::once_flag once;
  std::call_once(once, [&dir] {
    // An empty folder uses up the one call too: SQLite keeps its default and later calls change
    // nothing.
    if (dir.isEmpty()) return;
    const QByteArray path = dir.toUtf8();
    // SQLite requires this global to point to memory from its own allocator, hence
    // sqlite3_mprintf.
    sqlite3_temp_directory = sqlite3_mprintf("%s", path.constData());
  });
}
