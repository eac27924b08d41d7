// A database file from bytes (a restored backup, a damaged disk): opened, brought to the current
// schema and every table read into its records.
#include "app/core/storage/db_rows.h"
#include "app/core/storage/sqlite.h"
#include "tests/fuzz/fuzz_scratch.h"
#include "tests/fuzz/fuzz_support.h"

#include <QFile>

namespace {
template <typename Record>
void readAll(SqliteConnection& c, const TableInfo& table) {
  const SelectQuery query{&table, std::nullopt, {}, 200};
  const SqlExpr statement = query.toSql();
  for (const auto& row : c.query(statement.sql, statement.args)) {
    if (const auto record = readRowOrSkip<Record>(row, table)) (void)record->toJson().dump();
  }
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QDir dir(fuzz::scratch().path());
  for (const QString& name : dir.entryList(QDir::Files | QDir::Hidden)) QFile::remove(dir.filePath(name));
  const QString path = dir.filePath(QStringLiteral("tavrel.sqlite"));
  {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return 0;
    file.write(reinterpret_cast<const char*>(data), qint64(size));
  }
  try {
    SqliteConnection c;
    c.open(path);
    c.execute(QStringLiteral("PRAGMA cell_size_check = ON"));
    migrateSchema(c, {});
    readAll<InstalledPack>(c, db_tables::installedPacks());
    readAll<Bookmark>(c, db_tables::bookmarks());
    readAll<PrayerLogData>(c, db_tables::prayerLog());
    readAll<QuranLastReadData>(c, db_tables::quranLastRead());
    readAll<TasbihCounter>(c, db_tables::tasbihCounters());
    readAll<SurahRead>(c, db_tables::surahReads());
    readAll<KhatamCompletion>(c, db_tables::khatamCompletions());
    readAll<CustomReminder>(c, db_tables::customReminders());
  } catch (const SqlError&) {
    // A file that does not open or upgrade fails its statements; that is the expected outcome.
  }
  return 0;
}
