#pragma once

#include "app/core/storage/sqlite.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

// The tables of the application database, described once: SQL names, columns in order, value
// kinds, defaults and keys. The schema statements and every generated statement come from here;
// table and column names are always written between double quotation marks.

enum class ColumnKind { text, integer, flag, dateTime };

struct ColumnInfo {
  QString name;  // SQL name
  ColumnKind kind;
  bool nullable = false;
  QString defaultSql;  // literal default in schema statements; empty when none
  QString constraint;  // constraint text after the default; empty when none
  bool requiredOnInsert = true;
};

struct TableInfo {
  QString name;  // SQL name
  std::vector<ColumnInfo> columns;
  QString primaryKey;
  bool autoIncrementKey = false;

  const ColumnInfo* column(const QString& columnName) const;
};

namespace db_tables {
const TableInfo& installedPacks();
const TableInfo& bookmarks();
const TableInfo& prayerLog();
const TableInfo& quranLastRead();
const TableInfo& tasbihCounters();
const TableInfo& surahReads();
const TableInfo& khatamCompletions();
const TableInfo& customReminders();
// All eight, in creation order.
const std::vector<const TableInfo*>& all();
}  // namespace db_tables

// "name" with any inner quotation mark doubled.
QString quotedName(const QString& name);
QString columnDefinition(const ColumnInfo& column);
QString createTableSql(const TableInfo& table);

// Storage forms of the value kinds.
qint64 dateTimeToStored(const QDateTime& moment);  // whole seconds, remainder dropped towards zero
QDateTime dateTimeFromStored(qint64 seconds);      // local date-time at that second
inline SqlValue toSql(const QDateTime& v) { return dateTimeToStored(v); }
inline SqlValue toSql(const QString& v) { return v; }
inline SqlValue toSql(qint64 v) { return v; }
inline SqlValue toSql(int v) { return qint64(v); }
inline SqlValue toSql(bool v) { return qint64(v ? 1 : 0); }
template <typename T>
SqlValue toSql(const std::optional<T>& v) {
  return v ? toSql(*v) : SqlValue{};
}

// --- statements the repositories build

// A filter or value expression with its bound values, in the order of their placeholders.
struct SqlExpr {
  QString sql;
  std::vector<SqlValue> args;
};

namespace sql {
SqlExpr column(const QString& name);
SqlExpr value(SqlValue v);
SqlExpr lower(SqlExpr e);
SqlExpr equals(SqlExpr a, SqlExpr b);
SqlExpr greaterOrEqual(SqlExpr a, SqlExpr b);
SqlExpr like(SqlExpr a, SqlExpr pattern);
SqlExpr isNull(SqlExpr a);
SqlExpr both(SqlExpr a, SqlExpr b);    // AND
SqlExpr either(SqlExpr a, SqlExpr b);  // OR
// Shorthands: column = value, column >= value.
inline SqlExpr equals(const QString& columnName, SqlValue v) { return equals(column(columnName), value(std::move(v))); }
inline SqlExpr greaterOrEqual(const QString& columnName, SqlValue v) {
  return greaterOrEqual(column(columnName), value(std::move(v)));
}
}  // namespace sql

struct OrderTerm {
  QString column;
  bool descending = false;
};

struct SelectQuery {
  const TableInfo* table = nullptr;
  std::optional<SqlExpr> where;
  std::vector<OrderTerm> orderBy;
  std::optional<qint64> limit;

  SqlExpr toSql() const;
};

// A partial row: the present columns with their values, in column order. A present null is a
// SQL NULL; an absent column keeps the default on insert and the stored value on update.
struct PartialRow {
  std::vector<std::pair<QString, SqlValue>> values;
  void set(const QString& column, SqlValue v) { values.emplace_back(column, std::move(v)); }
  const SqlValue* find(const QString& column) const;
};

// --- schema versions

constexpr int kSchemaVersion = 5;

// Called with each schema statement before it runs; a hook that throws stops the step there.
using SchemaStatementHook = std::function<void(const QString& sql)>;

// Brings the schema to the current version. An upgrade, from reading the stored version to writing
// the new one, is one immediate transaction: a step that fails leaves the file as it was, and the
// next open starts the same upgrade again. A current file is only read. A stored version newer than this program's is
// left as it is and nothing is changed. Returns the version found. Throws SqlError.
int migrateSchema(SqliteConnection& connection, const SchemaStatementHook& hook = {});

// Look-up indexes: not part of the schema's version (a file without them reads the same, only
// slower). The prayer log is read by date ranges (today, the last 30 and 365 days); over years of
// rows an index on "date" keeps those reads from scanning the whole table. Creates what is
// missing, only where its table exists; a file that has them is only read.
void ensureLookupIndexes(SqliteConnection& connection);
