// Reading progress and playlists:
//  - setCurrentPosition(114) on an empty table: 113 recordings one after the other, each followed
//    by the statistics refresh of a live statistics watch (the khatam screen open), with the streak
//    on; from the call until the last recording is done and the watch shows 113 surahs;
//  - one statistics pass over 114 reading rows (the computation the watch runs after its read);
//  - a playlists change with 100 playlists of 300 verses: the call until the new list is
//    published (the file write follows from the event loop and is timed apart).
#include "app/core/settings/settings_repository.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/playlists_store.h"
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
using bench::median;
using bench::wait;
double setPositionMs() {
  QTemporaryDir dir;
  auto db = std::make_shared<AppDatabase>(dir.path());
  auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
  prefs->setBool(QStringLiteral("s.quranStreakEnabled"), true);
  KhatamRepo repo(db, std::make_shared<SettingsRepository>(prefs));
  auto stats = repo.watchStats();
  int refreshes = 0;
  QObject::connect(stats.get(), &DbWatchBase::updated, [&refreshes] { ++refreshes; });
  wait(db->count(db->surahReads()));  // the file is open and the watch has its first value
  while (!stats->hasValue()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  refreshes = 0;

  QElapsedTimer t;
  t.start();
  wait(repo.setCurrentPosition(114));
  while (stats->value()->surahsRead != 113) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  const double ms = double(t.nsecsElapsed()) / 1e6;
  std::printf("    (%d statistics refreshes)\n", refreshes);
  return ms;
}

double statsPassUs() {
  std::vector<SurahRead> rows;
  for (int s = 1; s <= 114; ++s) rows.push_back({s, QDateTime(QDate(2026, 1, 1), QTime(8, 0)).addSecs(s), 1 + s % 3});
  constexpr int kPasses = 20000;
  int sink = 0;
  QElapsedTimer t;
  t.start();
  for (int i = 0; i < kPasses; ++i) sink += khatam::statsOf(rows, i % 3, 4, 9).juzDone;
  const double us = double(t.nsecsElapsed()) / 1e3 / kPasses;
  if (sink == -1) std::printf("%d\n", sink);
  return us;
}

void playlists() {
  QTemporaryDir dir;
  auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
  {
    PlaylistsNotifier seed(prefs);
    for (int p = 0; p < 100; ++p) {
      std::vector<VerseRef> items;
      for (int a = 1; a <= 286 && items.size() < 300; ++a) items.emplace_back(2, a);
      for (int a = 1; items.size() < 300; ++a) items.emplace_back(3, a);
      seed.create(QStringLiteral("Playlist %1").arg(p), std::nullopt, items);
    }
    seed.flush();
  }
  PlaylistsNotifier n(prefs);
  const QString id = n.all()[50].id;
  std::vector<double> publish;
  std::vector<double> write;
  for (int i = 0; i < 21; ++i) {
    QElapsedTimer t;
    t.start();
    auto f = n.toggle(id, VerseRef(114, 1 + i % 6));
    publish.push_back(double(t.nsecsElapsed()) / 1e6);
    t.restart();
    n.flush();
    write.push_back(double(t.nsecsElapsed()) / 1e6);
    wait(f);
  }
  std::printf("playlists change, 100 x 300 verses: published in %.3f ms (median of 21); write %.1f ms apart\n",
              median(publish), median(write));
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  std::vector<double> runs;
  for (int i = 0; i < 5; ++i) runs.push_back(setPositionMs());
  std::printf("setCurrentPosition(114) on an empty table, with its statistics refreshes: %.1f ms (median of 5)\n",
              median(runs));
  std::printf("one statistics pass over 114 rows: %.2f us\n", statsPassUs());
  playlists();
  return 0;
}
