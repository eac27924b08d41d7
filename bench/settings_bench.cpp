// Settings and search costs on the UI thread: one whole settings write (51 keys, one atomic file
// replacement), a settings read, a single preference write, ten changes through the controller
// (published at once, written once), and folding-and-matching a query against a list the size of
// the Qur'an's ayah count.
#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_repository.h"
#include "app/core/util/search_fold.h"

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
