// Database figures: opening a new "tavrel.sqlite" (create the eight tables and set up the
// connection, timed from construction to the first statement's result), upgrading a version-1
// file, and a favourites search (trimmed, lower-cased LIKE over reflection, note and ref, newest
// first) over 5,000 rows, timed as the watch's first value arriving on the UI thread.
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/domain/favorites/favorites_repo.h"
#include "bench/bench_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using bench::wait;
struct Stats {
  std::vector<double> ms;
  void print(const char* what) {
    std::sort(ms.begin(), ms.end());
    std::printf("%-44s median %8.3f ms   min %8.3f ms   max %8.3f ms   (n=%zu)\n", what, ms[ms.size() / 2], ms.front(),
                ms.back(), ms.size());
  }
};

void makeVersion1(const QString& path) {
  SqliteConnection c;
  c.open(path);
  c.execute(QStringLiteral(
      R"(CREATE TABLE "bookmarks" ("id" INTEGER NOT NULL PRIMARY KEY AUTOINCREMENT, "kind" TEXT NOT NULL, "ref" TEXT NOT NULL, "note" TEXT NULL, "created_at" INTEGER NOT NULL);)"));
  for (const auto* t : {&db_tables::installedPacks(), &db_tables::prayerLog(), &db_tables::quranLastRead(),
                        &db_tables::tasbihCounters()}) {
    c.execute(createTableSql(*t));
  }
  SqliteTransaction tx(c);
  for (int i = 0; i < 1000; ++i) {
    c.query(QStringLiteral(R"(INSERT INTO "bookmarks" ("kind", "ref", "note", "created_at") VALUES (?, ?, ?, ?);)"),
            {QStringLiteral("quran"), QString::number(i), QStringLiteral("note %1").arg(i), qint64(1700000000 + i)});
  }
  tx.commit();
  c.setUserVersion(1);
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = 30;

  Stats open;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir dir;
    QElapsedTimer t;
    t.start();
    AppDatabase db(dir.path());
    wait(db.count(db.bookmarks()));
    open.ms.push_back(t.nsecsElapsed() / 1e6);
  }
  open.print("open + create a new database");

  Stats upgrade;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir dir;
    makeVersion1(dir.filePath(AppDatabase::fileName()));
    QElapsedTimer t;
    t.start();
    AppDatabase db(dir.path());
    wait(db.count(db.bookmarks()));
    upgrade.ms.push_back(t.nsecsElapsed() / 1e6);
  }
  upgrade.print("open + upgrade v1 (1,000 favourites) to v5");

  QTemporaryDir dir;
  auto db = std::make_shared<AppDatabase>(dir.path());
  wait(db->transaction([](DbSession& s) {
    const QDateTime base = QDateTime::fromSecsSinceEpoch(1700000000);
    for (int i = 0; i < 5000; ++i) {
      const int surah = 1 + i % 114, ayah = 1 + i / 114;
      s.insert(db_tables::bookmarks(),
               BookmarksCompanion::insert(
                   base.addSecs(i), QStringLiteral("quran-ayah"), QStringLiteral("%1:%2").arg(surah).arg(ayah),
                   std::optional<QString>(QStringLiteral("Surah %1 %2:%3").arg(surah).arg(surah).arg(ayah)),
                   i % 3 ? std::optional<QString>()
                         : std::optional<QString>(QStringLiteral("Reflection on Mercy and patience %1").arg(i)))
                   .toPartialRow());
    }
  }));
  FavoritesRepo repo(db);
  for (const char* query : {"2:40", "MERCY", "zzz", ""}) {
    Stats search;
    std::size_t found = 0;
    for (int i = 0; i < runs; ++i) {
      QElapsedTimer t;
      t.start();
      auto watch = repo.watchSearch(QString::fromLatin1(query));
      QEventLoop loop;
      QObject::connect(watch.get(), &DbWatchBase::updated, &loop, &QEventLoop::quit);
      if (!watch->hasValue()) loop.exec();
      search.ms.push_back(t.nsecsElapsed() / 1e6);
      found = watch->value()->size();
    }
    const QByteArray label =
        QStringLiteral("search 5,000 favourites for \"%1\" (%2 hits)").arg(QLatin1String(query)).arg(found).toUtf8();
    search.print(label.constData());
  }
  // The same full listing read and counted on the worker alone, without handing the rows over.
  Stats bare;
  for (int i = 0; i < runs; ++i) {
    QElapsedTimer t;
    t.start();
    wait(db->run([](DbSession& s) {
      std::size_t n = 0;
      for (const auto& row : s.select({&db_tables::bookmarks(), {}, {{QStringLiteral("created_at"), true}}, {}})) {
        n += Bookmark::fromRow(row).ref.size();
      }
      return n;
    }));
    bare.ms.push_back(t.nsecsElapsed() / 1e6);
  }
  bare.print("read 5,000 favourites on the worker only");
  return 0;
}
