#pragma once

#include <QByteArray>
#include <QString>

#include <memory>
#include <stdexcept>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

// A thin owning layer over the SQLite C API. Values only ever reach SQL as bound parameters.
// A connection and its statements belong to one thread (the database worker).

// One SQL value: NULL, a 64-bit integer, a real or a text.
using SqlValue = std::variant<std::monostate, qint64, double, QString>;

inline bool isNull(const SqlValue& v) { return std::holds_alternative<std::monostate>(v); }
QString describeSqlValue(const SqlValue& v);

// A failure reported by SQLite (code is SQLite's extended result code) or by the layer above it
// (code 0, for example a row that lacks a required column).
class SqlError : public std::runtime_error {
 public:
  SqlError(int code, const QString& message);
  int code() const { return _code; }
  QString message() const { return QString::fromUtf8(what()); }
  bool isConstraint() const;  // SQLITE_CONSTRAINT and its extended codes
  bool isBusy() const;        // SQLITE_BUSY / SQLITE_LOCKED

 private:
  int _code;
};

// Names the columns of a result row once for all its rows.
struct SqlColumns {
  std::vector<QString> names;
  int indexOf(const QString& name) const;
};

// One result row. Columns are looked up by their SQL name, optionally with "alias." in front.
class SqlRow {
 public:
  SqlRow() = default;
  SqlRow(std::shared_ptr<const SqlColumns> columns, std::vector<SqlValue> values)
      : _columns(std::move(columns)), _values(std::move(values)) {}
  // Null when the row has no such column.
  const SqlValue* find(const QString& column, const QString& alias = {}) const;
  int size() const { return int(_values.size()); }
  const SqlValue& at(int i) const { return _values.at(size_t(i)); }
  const std::vector<SqlValue>& values() const { return _values; }
  QString columnName(int i) const { return _columns ? _columns->names.at(size_t(i)) : QString(); }

 private:
  std::shared_ptr<const SqlColumns> _columns;
  std::vector<SqlValue> _values;
};

class SqliteStatement;

class SqliteConnection {
 public:
  SqliteConnection() = default;
  ~SqliteConnection();
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  // Opens (creating when absent) the file for reading and writing. Throws SqlError.
  void open(const QString& path);
  void close();
  bool isOpen() const { return _db != nullptr; }

  // Runs one statement without parameters (schema and pragmas). Throws SqlError.
  void execute(const QString& sql);
  // Runs one statement with bound parameters and returns its rows.
  std::vector<SqlRow> query(const QString& sql, const std::vector<SqlValue>& args = {});
  SqliteStatement prepare(const QString& sql);

  qint64 lastInsertRowId() const;
  qint64 changes() const;
  int userVersion();
  void setUserVersion(int version);

  sqlite3* handle() const { return _db; }
  [[noreturn]] void fail(int code, const QString& context) const;

 private:
  sqlite3* _db = nullptr;
};

class SqliteStatement {
 public:
  SqliteStatement(const SqliteConnection* connection, sqlite3_stmt* stmt) : _connection(connection), _stmt(stmt) {}
  ~SqliteStatement();
  SqliteStatement(SqliteStatement&& other) noexcept;
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;
  SqliteStatement& operator=(SqliteStatement&&) = delete;

  void bind(int index, const SqlValue& value);  // index from 1
  void bindAll(const std::vector<SqlValue>& values);
  // Steps once: true while a row is available.
  bool step();
  SqlValue column(int index) const;
  int columnCount() const;
  QString columnName(int index) const;
  std::vector<SqlRow> readAll();
  void reset();

 private:
  const SqliteConnection* _connection;
  sqlite3_stmt* _stmt;
};

// An immediate transaction: takes the write lock at once (waiting up to the busy timeout), so a
// read followed by a write inside it cannot interleave with another connection's write. Rolled
// back unless commit() was called.
class SqliteTransaction {
 public:
  explicit SqliteTransaction(SqliteConnection& connection);
  ~SqliteTransaction();
  SqliteTransaction(const SqliteTransaction&) = delete;
  SqliteTransaction& operator=(const SqliteTransaction&) = delete;
  void commit();

 private:
  SqliteConnection& _connection;
  bool _done = false;
};

// Sets SQLite's folder for temporary files; only the first call in a process has an effect and it
// must come before the first connection.
void setSqliteTempDirectoryOnce(const QString& dir);
