// Export and merge import at a full device's volume: 5,000 bookmarks, 18,000 prayer-log rows, 114
// surah reads, 50 khatam completions, 10 reminders and every backed-up preference. Times the
// export (document and encoding), the import into an empty device and into the device that wrote
// the file (every row then replaces a stored one), and the preference step alone.
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/backup/data/backup_import.h"
#include "app/features/backup/data/backup_validation.h"
#include "bench/backup_fixture.h"
#include "bench/bench_util.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {
using bench::median;

// One simulated installation with its own temporary folder. `dir` is declared before `c`, so the
// container is destroyed first and the folder is removed only afterwards.
struct Device {
  QTemporaryDir dir;
  StateContainer c;
  Device() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    // The refresh is answered at once with true, so the import timings contain no refreshing work.
    c.overrideProvider(backupRefreshProvider, [](Ref<BackupRefresh>&) -> BackupRefresh {
      return [] { return QtFuture::makeReadyFuture(true); };
    });
  }
};

// Gives the device its rows first, then its preferences. The rows go through one transaction, and
// the function waits for it before touching the settings, so the device is complete when this
// returns.
void fill(Device& d) {
  auto db = d.c.read(appDatabaseProvider);
  awaitResult(db->transaction([](DbSession& s) {
    const QDateTime t0 = QDateTime::fromMSecsSinceEpoch(1600000000000);
    // References run through 25 groups of 200, from "1:1" to "25:200", so no two bookmarks share
    // one.
    for (int i = 0; i < 5000; ++i) {
      s.insert(db_tables::bookmarks(),
               BookmarksCompanion::insert(
                   t0.addSecs(i * 60), QStringLiteral("quran-ayah"),
                   QStringLiteral("%1:%2").arg(i / 200 + 1).arg(i % 200 + 1),
                   std::optional<QString>(QStringLiteral("A note on this verse")),
                   std::optional<QString>(QStringLiteral("A longer reflection, written one evening.")))
                   .toPartialRow());
    }
    const char* prayers[] = {"fajr", "dhuhr", "asr", "maghrib", "isha"};
    const QDate first(2016, 1, 1);
    // Five prayers a day over 3,600 days, each pair of date and prayer once: i = 7 gives
    // 2016-01-02 and "asr".
    for (int i = 0; i < 18000; ++i) {
      s.insert(db_tables::prayerLog(),
               PrayerLogCompanion::insert(first.addDays(i / 5).toString(Qt::ISODate), prayers[i % 5], "onTime")
                   .toPartialRow());
    }
    // The read counts vary between 1 and 3: surah 1 gets 2, surah 2 gets 3, surah 3 gets 1.
    for (int surah = 1; surah <= 114; ++surah) {
      s.insertOrUpdate(db_tables::surahReads(), SurahRead{surah, t0.addDays(surah), 1 + surah % 3}.toPartialRow());
    }
    // The cycles follow one another without a gap: each starts on day 30 * i and is completed 30
    // days later, where the next one starts.
    for (int i = 0; i < 50; ++i) {
      PartialRow k;
      k.set(QStringLiteral("completed_at"), toSql(t0.addDays(30 * (i + 1))));
      k.set(QStringLiteral("started_at"), toSql(t0.addDays(30 * i)));
      s.insert(db_tables::khatamCompletions(), k);
    }
    for (int i = 0; i < 10; ++i) {
      s.insert(db_tables::customReminders(),
               CustomRemindersCompanion::insert(QStringLiteral("Reminder %1").arg(i), QString(), 5 + i, 0, 127,
                                                t0.addSecs(i), std::optional<QString>(QStringLiteral("/dua")))
                   .toPartialRow());
    }
  }));
  d.c.read(settingsControllerProvider);  // the settings as the program stores them
  auto prefs = d.c.read(sharedPrefsProvider);
  // All writes share one `update`, so the store saves them as a batch instead of once per key.
  prefs->update([&] {
    // Keys are grouped by the type they are stored with. The values are mere fillers (true, 7,
    // 1.25, "value"), so a new key belongs in the loop of its own type.
    for (const char* k : {"s.reduceMotion",
                          "s.highContrast",
                          "s.onboarded",
                          "s.mosqueMode",
                          "s.showNewsOnHome",
                          "s.quranTajweed",
                          "s.quranMushaf",
                          "s.quranPaper",
                          "s.quranGoalEnabled",
                          "s.quranStreakEnabled",
                          "s.quranStreakFreezeDay",
                          "s.dhikrAutoAdvance",
                          "s.dhikrVibrate",
                          "s.quranReciteAlong",
                          "s.d.pauseMedia",
                          "s.d.resumeMedia",
                          "s.d.hotkey",
                          "s.m.dark",
                          "s.khatamModalDismissed",
                          "s.quranStreakFreezeUsed",
                          "s.setupDone",
                          "tasbih.kalimaCloser",
                          "s.newsNotifications",
                          "s.bold"}) {
      prefs->setBool(QString::fromLatin1(k), true);
    }
    for (const char* k :
         {"s.imsakOffset", "s.quranGoalTarget", "s.quranAutoScrollSpeed", "s.quranLoopReps", "s.quranLoopGap",
          "s.khatamCycleStartedAt", "s.quranStreakCurrent", "s.quranStreakLongest", "s.mushafLastPage"}) {
      prefs->setInt(QString::fromLatin1(k), 7);
    }
    for (const char* k : {"s.arPx", "s.audioRate", "s.lat", "s.lng", "s.homeLat", "s.homeLng"}) {
      prefs->setDouble(QString::fromLatin1(k), 1.25);
    }
    for (const char* k : {"s.locale", "s.theme", "s.calc", "s.asr", "s.uiScale", "s.arFont", "s.spacing", "s.locLabel",
                          "s.locCountry", "s.homeLabel", "s.homeCountry", "s.quranGoalKind", "s.d.menuBar",
                          "s.d.adhanCard", "s.m.name", "s.m.text", "s.quranStreakLastDay", "s.ramadanReminders.v1"}) {
      prefs->setString(QString::fromLatin1(k), QStringLiteral("value"));
    }
    // These keys hold JSON text inside a string, so they get small documents instead of the plain
    // filler.
    prefs->setString(QStringLiteral("s.prayerNotifPrefs.v1"),
                     QStringLiteral(R"({"fajr":{"sound":"adhan","offset":0}})"));
    prefs->setString(QStringLiteral("s.dailyReminders.v1"), QStringLiteral(R"({"morning":true})"));
    prefs->setString(QStringLiteral("s.m.iqamah"), QStringLiteral(R"({"fajr":20,"isha":10})"));
    // Builds an array of twenty playlists, with a comma before each but the first. The single
    // `arg` fills both %1 marks: p = 3 gives id "p3" and name "List 3".
    QString playlists = QStringLiteral("[");
    for (int p = 0; p < 20; ++p) {
      if (p) playlists += QLatin1Char(',');
      playlists +=
          QStringLiteral(R"({"id":"p%1","name":"List %1","items":["2:255","18:10","36:1"],"repeatEach":1})").arg(p);
    }
    prefs->setString(QStringLiteral("s.playlists.v1"), playlists + QLatin1Char(']'));
    // These counters have one key per phrase, made from a prefix: "s.dhikrCount.subhanallah" and
    // so on.
    for (const char* k : {"subhanallah", "alhamdulillah", "allahuakbar"}) {
      prefs->setInt(QStringLiteral("s.dhikrCount.") + QLatin1String(k), 33);
    }
  });
}

// The process's processor time in milliseconds (both threads: the database's worker and this one);
// steadier than the wall clock on a busy machine.
double cpuMs() {
  // The clock adds up the time of all threads, so the result can exceed the wall time when two of
  // them work at once. One second and 500,000,000 ns give 1500 ms.
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// Shared between the two functions below: `timeMs` appends one value per run, and `cpuMedian`
// evaluates and empties the list.
std::vector<double> lastCpu;

// Returns the wall time of one call and records its processor time on the side. `f` has to wait
// for its own asynchronous work, as the callers do with `awaitResult`; otherwise only the
// launching of that work would be measured.
template <typename F>
double timeMs(F&& f) {
  QElapsedTimer t;
  const double cpu = cpuMs();
  t.start();
  f();
  lastCpu.push_back(cpuMs() - cpu);
  return double(t.nsecsElapsed()) / 1e6;
}

// The processor time of the runs timed since the last call.
double cpuMedian() {
  const double m = median(lastCpu);
  // Without this the next median would mix in runs that have already been reported.
  lastCpu.clear();
  return m;
}

}  // namespace

// Fills one device, exports it, and feeds the exported bytes to the imports that follow. `source`
// is used again as a target later, so the export has to come first, while the device holds exactly
// what `fill` wrote.
int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  Device source;
  fill(source);

  ExportResult exported;
  std::vector<double> exportMs;
  for (int run = 0; run < 7; ++run) {
    // Each run overwrites `exported`; the last result is the file used from here on.
    exportMs.push_back(timeMs([&] { exported = awaitResult(BackupActions(&source.c).export_()); }));
  }
  // Decoded once outside the timings: `parsed` gives the row counts printed next and later the
  // preferences for the batch measurement.
  const Json document = decodeBackup(exported.bytes);
  const auto parsed = backup_detail::parse(document);
  std::printf("file: %lld bytes, %lld rows, %lld preferences\n", qlonglong(exported.bytes.size()),
              qlonglong(parsed.bookmarkRows.size() + parsed.prayerLogRows.size() + parsed.lastReadRows.size() +
                        parsed.surahReadRows.size() + parsed.khatamRows.size() + parsed.reminderRows.size()),
              qlonglong(parsed.prefs.size()));
  std::printf("export (document + encoding):        median %.1f ms, processor %.1f ms (goal <= 150 ms)\n",
              median(exportMs), cpuMedian());

  std::vector<double> emptyMs;
  for (int run = 0; run < 5; ++run) {
    // A new device per run keeps the tables empty. Importing twice into the same one would measure
    // replacing rows from the second run on.
    Device target;
    // Creates the settings before the clock starts, so their first loading is not counted as
    // import time.
    target.c.read(settingsControllerProvider);
    awaitResult(target.c.read(appDatabaseProvider)->count(db_tables::bookmarks()));  // opened before timing
    emptyMs.push_back(timeMs([&] { awaitResult(BackupActions(&target.c).importBytes(exported.bytes)); }));
  }
  std::printf("import into an empty device:         median %.1f ms, processor %.1f ms (goal <= 400 ms)\n",
              median(emptyMs), cpuMedian());

  std::vector<double> sameMs;
  for (int run = 0; run < 5; ++run) {
    // Here the device is deliberately kept between runs: it already holds the file's rows, so each
    // run meets stored rows to replace.
    sameMs.push_back(timeMs([&] { awaitResult(BackupActions(&source.c).importBytes(exported.bytes)); }));
  }
  std::printf("import into the device that wrote it: median %.1f ms, processor %.1f ms (goal <= 400 ms)\n",
              median(sameMs), cpuMedian());

  // The preference step alone: the same file without rows, and the store's batch by itself.
  Json prefsOnly = document;
  // Works on a copy, so `document` keeps its rows. The emptied "db" leaves the preferences and the
  // header fields in place, and the import still decodes and checks the file.
  prefsOnly["db"] = Json::object();
  const QByteArray prefsBytes = QByteArray::fromStdString(prefsOnly.dump());
  std::vector<double> prefsMs, batchMs;
  for (int run = 0; run < 9; ++run) {
    prefsMs.push_back(timeMs([&] { awaitResult(BackupActions(&source.c).importBytes(prefsBytes)); }));
  }
  auto store = source.c.read(sharedPrefsProvider);
  for (int run = 0; run < 9; ++run) {
    // Only `_write` is called on this service, so it gets the store and a null first argument. It
    // is built outside the timed part.
    const BackupService service(nullptr, store);
    batchMs.push_back(timeMs([&] {
      store->update([&] {
        for (const auto& [key, value] : parsed.prefs) service._write(key, value);
      });
    }));
  }
  const double prefsCpu = cpuMedian();
  std::printf("import of the preferences alone:     median %.1f ms, processor %.1f ms (whole import, no rows)\n",
              median(prefsMs), prefsCpu);
  std::printf("  the store's batch of %lld writes:   median %.1f ms (one file write)\n", qlonglong(parsed.prefs.size()),
              median(batchMs));

  // The whole import (check off the interface thread, then the rows and preferences) of a file of
  // about 2 MB and one ten times larger, into an empty device: the time should grow with the size.
  double smallMs = 0, largeMs = 0;
  // Declared outside the loop because the growth is worked out from both passes after it: scale 1
  // fills the small pair, scale 10 the large one.
  qsizetype smallBytes = 0, largeBytes = 0;
  for (const int scale : {1, 10}) {
    // At about 3.9 kB per bookmark and 80 bytes per log row, scale 1 gives roughly 0.9 MB plus 1.2
    // MB. Both parts grow by the same factor, so the mixture stays equal.
    const QByteArray file = bench::makeBackup(240 * scale, 15000 * scale);
    std::vector<double> runs, checkMs;
    for (int run = 0; run < 7; ++run) {
      Device target;
      target.c.read(settingsControllerProvider);
      awaitResult(target.c.read(appDatabaseProvider)->count(db_tables::bookmarks()));
      // A second timer for the check alone. It starts inside the timed function, so the check is a
      // part of the whole run and the rest is the writing.
      QElapsedTimer t;
      runs.push_back(timeMs([&] {
        t.start();
        const BackupActions actions(&target.c);
        const CheckedBackup checked = awaitResult(actions.check(file));
        checkMs.push_back(double(t.nsecsElapsed()) / 1e6);
        // Takes the rows already parsed by `check`, so the file is not decoded again. The progress
        // callback does nothing here.
        awaitResult(actions.importChecked(checked.parsed, [](double) {}));
      }));
    }
    (scale == 1 ? smallMs : largeMs) = median(runs);
    (scale == 1 ? smallBytes : largeBytes) = file.size();
    std::printf("import of a %.1f MB file (check + write):  median %.1f ms (check %.1f ms), processor %.1f ms\n",
                double(file.size()) / 1e6, median(runs), median(checkMs), cpuMedian());
  }
  // Time in proportion to size would print about the same factor twice; the goal leaves a fifth on
  // top of that for ten times the size.
  std::printf("  %.1f x the size took %.1f x the time (goal <= 12 x for 10 x)\n",
              double(largeBytes) / double(smallBytes), largeMs / smallMs);
  // The goals are only printed for the reader: a missed one does not change the exit code.
  return 0;
}
