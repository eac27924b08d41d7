/*
 * Describes the application's tables as static data and turns that data into SQL text: schema
 * statements, filter expressions and SELECTs. Each table function builds its TableInfo once from
 * small column helpers; createTableSql and addColumnSql render it, and migrateSchema runs the
 * results in one transaction. Expressions carry their text and bound values together, and the
 * combinators keep the values in placeholder order. Upgrade steps render the current descriptions,
 * so editing a description also changes what older files receive when they are upgraded.
 */
#include "app/core/storage/db_schema.h"

namespace {
using K = ColumnKind;

// A nullable column is not required on insert whatever `required` says; passing false matters for
// NOT NULL columns, such as keys that SQLite can assign itself.
ColumnInfo col(const char* name, ColumnKind kind, bool nullable = false, bool required = true) {
  ColumnInfo c;
  c.name = QString::fromLatin1(name);
  c.kind = kind;
  c.nullable = nullable;
  c.requiredOnInsert = required && !nullable;
  return c;
}

// The key is declared inside the column because SQLite accepts AUTOINCREMENT nowhere else. table()
// recognises this constraint text, and createTableSql then leaves out its own key clause.
ColumnInfo autoId() {
  ColumnInfo c = col("id", K::integer, false, false);
  c.constraint = QStringLiteral("PRIMARY KEY AUTOINCREMENT");
  return c;
}

// The literal goes into the schema statement as it stands, so a text default would have to bring
// its own SQL quotes.
ColumnInfo withDefault(ColumnInfo c, const char* literal) {
  c.defaultSql = QString::fromLatin1(literal);
  c.requiredOnInsert = false;
  return c;
}

TableInfo table(const char* name, std::vector<ColumnInfo> columns, const char* key) {
  TableInfo t;
  t.name = QString::fromLatin1(name);
  t.columns = std::move(columns);
  t.primaryKey = QString::fromLatin1(key);
  // Looked up in t.columns, since `columns` has been moved from. A key that names no column gives
  // null and leaves the flag false.
  const ColumnInfo* k = t.column(t.primaryKey);
  t.autoIncrementKey = k && k->constraint.contains(QLatin1String("AUTOINCREMENT"));
  return t;
}
}  // namespace

// The match is case-sensitive. The pointer refers into `columns`, so it holds as long as that
// vector is not changed; an unknown name gives nullptr.
const ColumnInfo* TableInfo::column(const QString& columnName) const {
  for (const auto& c : columns) {
    if (c.name == columnName) return &c;
  }
  return nullptr;
}

namespace db_tables {
// The function-local static is built on the first call and lives until the program ends, so
// references and column pointers taken from it can be kept.
const TableInfo& installedPacks() {
  static const TableInfo t =
      table("installed_packs",
            {col("pack_id", K::text), col("version", K::integer), col("installed_at", K::dateTime),
             col("size_bytes", K::integer), col("path", K::text), col("pack_type", K::text)},
            "pack_id");
  return t;
}

const TableInfo& bookmarks() {
  static const TableInfo t = table("bookmarks",
                                   {autoId(), col("kind", K::text), col("ref", K::text), col("note", K::text, true),
                                    col("reflection", K::text, true), col("created_at", K::dateTime)},
                                   "id");
  return t;
}

const TableInfo& prayerLog() {
  static const TableInfo t =
      table("prayer_log", {autoId(), col("date", K::text), col("prayer", K::text), col("status", K::text)}, "id");
  return t;
}

const TableInfo& quranLastRead() {
  static const TableInfo t = table("quran_last_read",
                                   {withDefault(col("id", K::integer), "1"), col("surah", K::integer),
                                    col("ayah", K::integer), col("updated_at", K::dateTime)},
                                   "id");
  return t;
}

const TableInfo& tasbihCounters() {
  static const TableInfo t = table("tasbih_counters",
                                   {autoId(), col("label", K::text), col("target", K::integer, true),
                                    withDefault(col("count", K::integer), "0"), col("created_at", K::dateTime)},
                                   "id");
  return t;
}

// Keyed by surah, so a surah has at most one row; an insert that leaves out read_count stores 1.
const TableInfo& surahReads() {
  static const TableInfo t = table("surah_reads",
                                   {col("surah", K::integer, false, false), col("read_at", K::dateTime),
                                    withDefault(col("read_count", K::integer), "1")},
                                   "surah");
  return t;
}

const TableInfo& khatamCompletions() {
  static const TableInfo t = table(
      "khatam_completions", {autoId(), col("completed_at", K::dateTime), col("started_at", K::dateTime, true)}, "id");
  return t;
}

const TableInfo& customReminders() {
  // The lambda gives `enabled` its constraint before the column list copies it. The column renders
  // as "enabled" INTEGER NOT NULL DEFAULT 1 CHECK ("enabled" IN (0, 1)), so the database itself
  // rejects a 2.
  static const TableInfo t = [] {
    ColumnInfo enabled = withDefault(col("enabled", K::flag), "1");
    enabled.constraint = QStringLiteral("CHECK (\"enabled\" IN (0, 1))");
    return table("custom_reminders",
                 {autoId(), col("name", K::text), col("hour_local", K::integer), col("minute_local", K::integer),
                  col("days_mask", K::integer), col("body", K::text), col("deeplink_uri", K::text, true), enabled,
                  col("created_at", K::dateTime)},
                 "id");
  }();
  return t;
}

// A new file gets exactly the tables listed here. A table added later needs an entry here and also
// an upgrade step in migrateSchema for existing files.
const std::vector<const TableInfo*>& all() {
  static const std::vector<const TableInfo*> tables{&installedPacks(),    &bookmarks(),      &prayerLog(),
                                                    &quranLastRead(),     &tasbihCounters(), &surahReads(),
                                                    &khatamCompletions(), &customReminders()};
  return tables;
}
}  // namespace db_tables

QString quotedName(const QString& name) {
  QString inner = name;
  inner.replace(QLatin1Char('"'), QLatin1String("\"\""));
  return QLatin1Char('"') + inner + QLatin1Char('"');
}

// Flags and date-times share INTEGER with plain numbers; the kind is not recorded in the file. For
// read_count the result is "read_count" INTEGER NOT NULL DEFAULT 1.
QString columnDefinition(const ColumnInfo& column) {
  QString sql = quotedName(column.name);
  sql += column.kind == ColumnKind::text ? QLatin1String(" TEXT") : QLatin1String(" INTEGER");
  sql += column.nullable ? QLatin1String(" NULL") : QLatin1String(" NOT NULL");
  if (!column.defaultSql.isEmpty()) sql += QLatin1String(" DEFAULT ") + column.defaultSql;
  if (!column.constraint.isEmpty()) sql += QLatin1Char(' ') + column.constraint;
  return sql;
}

QString createTableSql(const TableInfo& table) {
  QStringList defs;
  for (const auto& c : table.columns) defs << columnDefinition(c);
  QString sql = QStringLiteral("CREATE TABLE IF NOT EXISTS ") + quotedName(table.name) + QLatin1String(" (") +
                defs.join(QLatin1String(", "));
  // SQLite rejects a second primary key, so the clause is added only when the column does not
  // declare one. For installed_packs it is PRIMARY KEY ("pack_id").
  if (!table.autoIncrementKey)
    sql += QLatin1String(", PRIMARY KEY (") + quotedName(table.primaryKey) + QLatin1Char(')');
  sql += QLatin1String(");");
  return sql;
}

// Integer division truncates: 1999 ms becomes 1, and -1500 ms, before 1970, becomes -1 and not -2.
// Milliseconds are lost on a round trip.
qint64 dateTimeToStored(const QDateTime& moment) { return moment.toMSecsSinceEpoch() / 1000; }
QDateTime dateTimeFromStored(qint64 seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime); }

// --- expressions

namespace sql {
SqlExpr column(const QString& name) { return {quotedName(name), {}}; }
// The text gets only a placeholder and the value travels beside it, so quotes or SQL words inside
// a value cannot change the statement.
SqlExpr value(SqlValue v) { return {QStringLiteral("?"), {std::move(v)}}; }
SqlExpr lower(SqlExpr e) { return {QLatin1String("lower(") + e.sql + QLatin1Char(')'), std::move(e.args)}; }

namespace {
// The outer parentheses keep nested conditions grouped as they were built: either(both(a, b), c)
// gives ((a AND b) OR c), with no reliance on operator precedence.
SqlExpr binary(SqlExpr a, const char* op, SqlExpr b) {
  SqlExpr r{
      QLatin1Char('(') + a.sql + QLatin1Char(' ') + QLatin1String(op) + QLatin1Char(' ') + b.sql + QLatin1Char(')'),
      std::move(a.args)};
  // Left values come before right ones, as their placeholders do. Joining surah = 2 and ayah >= 5
  // gives (("surah" = ?) AND ("ayah" >= ?)) with the values 2, 5; the other order would bind them
  // crosswise.
  r.args.insert(r.args.end(), std::make_move_iterator(b.args.begin()), std::make_move_iterator(b.args.end()));
  return r;
}
}  // namespace

SqlExpr equals(SqlExpr a, SqlExpr b) { return binary(std::move(a), "=", std::move(b)); }
SqlExpr greaterOrEqual(SqlExpr a, SqlExpr b) { return binary(std::move(a), ">=", std::move(b)); }
// The pattern is used as given, so % and _ in it act as wildcards.
SqlExpr like(SqlExpr a, SqlExpr pattern) { return binary(std::move(a), "LIKE", std::move(pattern)); }
// Needed as a form of its own because in SQL a comparison with = NULL matches no row.
SqlExpr isNull(SqlExpr a) { return {QLatin1Char('(') + a.sql + QLatin1String(" IS NULL)"), std::move(a.args)}; }
SqlExpr both(SqlExpr a, SqlExpr b) { return binary(std::move(a), "AND", std::move(b)); }
SqlExpr either(SqlExpr a, SqlExpr b) { return binary(std::move(a), "OR", std::move(b)); }
}  // namespace sql

// `table` must be set, as it is dereferenced unchecked. Clauses are appended in the order SQL
// demands.
SqlExpr SelectQuery::toSql() const {
  SqlExpr r{QStringLiteral("SELECT * FROM ") + quotedName(table->name), {}};
  if (where) {
    r.sql += QLatin1String(" WHERE ") + where->sql;
    r.args = where->args;
  }
  if (!orderBy.empty()) {
    QStringList terms;
    for (const auto& o : orderBy)
      terms << quotedName(o.column) + (o.descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
    r.sql += QLatin1String(" ORDER BY ") + terms.join(QLatin1String(", "));
  }
  if (limit) {
    r.sql += QLatin1String(" LIMIT ?");
    // The limit's placeholder is the last in the text, so its value has to follow those of the
    // filter.
    r.args.emplace_back(*limit);
  }
  r.sql += QLatin1Char(';');
  return r;
}

// nullptr means the column is absent, while a pointer to a null value means SQL NULL. If a column
// was set twice, the first entry is found.
const SqlValue* PartialRow::find(const QString& column) const {
  for (const auto& [name, v] : values) {
    if (name == column) return &v;
  }
  return nullptr;
}

// --- schema versions

namespace {
// The column must exist in the description, since the lookup is dereferenced. SQLite refuses to
// add a NOT NULL column without a default; both columns added below are nullable.
QString addColumnSql(const TableInfo& table, const QString& columnName) {
  return QStringLiteral("ALTER TABLE ") + quotedName(table.name) + QLatin1String(" ADD COLUMN ") +
         columnDefinition(*table.column(columnName)) + QLatin1Char(';');
}
}  // namespace

// The result is the version before the upgrade: a new file returns 0 although it now stands at
// kSchemaVersion.
int migrateSchema(SqliteConnection& connection, const SchemaStatementHook& hook) {
  // The usual case, a current file, takes no write lock.
  const int found = connection.userVersion();
  if (found >= kSchemaVersion) return found;
  SqliteTransaction transaction(connection);
  // Read again under the lock: another connection may have upgraded the file meanwhile.
  const int stored = connection.userVersion();
  if (stored >= kSchemaVersion) {
    transaction.commit();
    return stored;
  }
  auto run = [&](const QString& sql) {
    if (hook) hook(sql);
    connection.execute(sql);
  };
  // SQLite reports 0 for a file whose user_version was never set, so 0 stands for a new file.
  if (stored <= 0) {
    for (const TableInfo* t : db_tables::all()) run(createTableSql(*t));
  } else {
    // ADD COLUMN appends, so in an upgraded file reflection comes after created_at, while a new
    // file has it before. SELECT * returns the columns in the file's own order.
    if (stored < 2) run(addColumnSql(db_tables::bookmarks(), QStringLiteral("reflection")));
    if (stored < 3) {
      run(createTableSql(db_tables::surahReads()));
      run(createTableSql(db_tables::khatamCompletions()));
    }
    // Tests for exactly 3 because a file at 1 or 2 has just had khatam_completions created from
    // the current description, started_at included; adding the column again would fail as a
    // duplicate.
    if (stored == 3) run(addColumnSql(db_tables::khatamCompletions(), QStringLiteral("started_at")));
    if (stored < 5) run(createTableSql(db_tables::customReminders()));
  }
  const QString version = QStringLiteral("PRAGMA user_version = %1;").arg(kSchemaVersion);
  run(version);
  transaction.commit();
  return stored;
}

void ensureLookupIndexes(SqliteConnection& connection) {
  // One query fetches both counts as a single row: table present, index present.
  const auto found = connection.query(QStringLiteral(
      R"(SELECT (SELECT count(*) FROM "sqlite_master" WHERE "type" = 'table' AND "name" = 'prayer_log'),)"
      R"( (SELECT count(*) FROM "sqlite_master" WHERE "type" = 'index' AND "name" = 'prayer_log_date');)"));
  if (found.empty() || found.front().size() < 2) return;
  // get_if gives null for a value that is not an integer, and the check below then stops without
  // creating anything.
  const auto count = [&](int i) { return std::get_if<qint64>(&found.front().at(i)); };
  const qint64* table = count(0);
  const qint64* index = count(1);
  if (!table || *table == 0 || !index || *index > 0) return;
  // IF NOT EXISTS covers another connection creating the index since the counts were read.
  connection.execute(QStringLiteral(R"(CREATE INDEX IF NOT EXISTS "prayer_log_date" ON "prayer_log" ("date");)"));
}
