// Settings and search costs on the UI thread: one whole settings write (51 keys, one atomic file
// replacement), a settings read, a single preference write, ten changes through the controller
// (published at once, written once), and folding-and-matching a query against a list the size of
// the Qur'an's ayah count.
#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_repository.h"
#include "app/core/util/search_fold.h"
#include "bench/bench_util.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>

class BenchSettings : public QObject {
  Q_OBJECT
 private slots:
  void settingsWrite() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    // Some bulk beside the settings, as cached documents would add.
    prefs->setString("announcements.v1.body", QString(20000, QLatin1Char('x')));
    SettingsRepository repo(prefs);
    SettingsState s;
    qint64 n = 0;
    QBENCHMARK { repo.write(s.copyWith({.quranGoalTarget = ++n})); }
  }
  void settingsRead() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("p.json"));
    SettingsRepository repo(prefs);
    repo.write(SettingsState{});
    QBENCHMARK { repo.read(); }
  }
  void preferencesFileGrowsLinearly() {
    QTemporaryDir dir;
    // About 100 bytes a key: 10,000 keys make 1 MB.
    const auto build = [&dir](int keys) {
      const QString path = dir.filePath(QStringLiteral("p%1.json").arg(keys));
      PrefsStore prefs(path);
      prefs.update([&] {
        for (int i = 0; i < keys; ++i) prefs.setString(QStringLiteral("s.x%1").arg(i), QString(80, QLatin1Char('v')));
      });
      return path;
    };
    const auto measure = [](const QString& path) {
      std::vector<double> loads, writes;
      for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        PrefsStore prefs(path);
        loads.push_back(double(t.nsecsElapsed()) / 1e6);
        t.restart();
        prefs.setInt(QStringLiteral("s.quranStreakCurrent"), run);
        writes.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      return std::pair{bench::median(loads), bench::median(writes)};
    };
    const auto [smallLoad, smallWrite] = measure(build(10000));
    const auto [largeLoad, largeWrite] = measure(build(100000));
    qInfo("preferences load: 1 MB %.1f ms, 10 MB %.1f ms (x%.1f, goal <= x12)", smallLoad, largeLoad,
          largeLoad / smallLoad);
    qInfo("preferences write: 1 MB %.1f ms, 10 MB %.1f ms (x%.1f, goal <= x12)", smallWrite, largeWrite,
          largeWrite / smallWrite);
  }
  void singlePreferenceWrite() {
    QTemporaryDir dir;
    PrefsStore prefs(dir.filePath("p.json"));
    qint64 n = 0;
    QBENCHMARK { prefs.setInt("s.quranStreakCurrent", ++n); }
  }
  // A slider dragged through ten values: ten publications and one write (flush ends the burst).
  void tenChangesInOneBurst() {
    QTemporaryDir dir;
    auto repo = std::make_shared<SettingsRepository>(std::make_shared<PrefsStore>(dir.filePath("p.json")));
    SettingsController controller(repo);
    controller.load();
    qint64 n = 0;
    QBENCHMARK {
      for (int i = 0; i < 10; ++i) {
        controller.mutate([v = ++n](const SettingsState& s) { return s.copyWith({.quranGoalTarget = v}); });
      }
      controller.flush();
    }
  }
  void matchAyahSizedList() {
    QStringList titles;
    for (int i = 0; i < 6236; ++i) {
      titles << QStringLiteral("Sūrat al-Fātiḥah ʿĀyah %1 — Ḥadīth of Mūsā").arg(i);
    }
    QBENCHMARK {
      int hits = 0;
      for (const auto& t : titles) hits += matchesFolded(t, QStringLiteral("ayah 12")) ? 1 : 0;
      QVERIFY(hits > 0);
    }
  }
};

QTEST_GUILESS_MAIN(BenchSettings)
#include "settings_bench.moc"
