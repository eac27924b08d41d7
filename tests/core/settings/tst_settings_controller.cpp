#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "tests/support/settings_compare.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {
void writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}
// What a restarted program would read from the folder.
SettingsState readFromDisk(const QString& dir) {
  return SettingsRepository(std::make_shared<PrefsStore>(dir + "/preferences.json")).read();
}
std::unique_ptr<StateContainer> containerIn(const QString& dir) {
  auto c = std::make_unique<StateContainer>();
  c->overrideProvider(appSupportDirProvider, [dir](Ref<QString>&) { return dir; });
  return c;
}
SettingsController::Change setLocale(const QString& locale) {
  return [locale](const SettingsState& s) { return s.copyWith({.locale = locale}); };
}
}  // namespace

class TestSettingsController : public QObject {
  Q_OBJECT
 private slots:
  void loadsThroughMigrationsAndSurvivesARestart() {
    QTemporaryDir dir;
    writeFile(dir.filePath("preferences.json"), R"({"s.lat":1.5,"s.lng":2.5,"s.theme":"light","s.onboarded":true})");
    {
      auto c = containerIn(dir.path());
      auto controller = c->read(settingsControllerProvider);
      QVERIFY(controller->isLoaded());
      const SettingsStatePtr s = c->read(settingsStateProvider);
      QCOMPARE(s.get(), controller->state().get());
      QCOMPARE(s->themeMode, AppThemeMode::light);
      QCOMPARE(s->homeLat, std::optional<double>(1.5));  // migrated
      QVERIFY(s->onboarded);
      QVERIFY(controller->mutate(setLocale("ar")).result());
    }
    auto c = containerIn(dir.path());
    const SettingsStatePtr s = c->read(settingsStateProvider);
    QCOMPARE(s->locale, "ar");
    QCOMPARE(s->themeMode, AppThemeMode::light);
  }

  // Watchers see the new state before the store is written; the write follows.
  void mutatePublishesFirstThenStores() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto controller = c->read(settingsControllerProvider);
    QSignalSpy cellChanged(c->cell(settingsStateProvider), &CellBase::changed);
    QString onDiskWhenPublished;
    SettingsStatePtr seen;
    connect(controller.get(), &SettingsController::stateChanged, this, [&] {
      seen = controller->state();
      onDiskWhenPublished = readFromDisk(dir.path()).locale;
    });
    const SettingsStatePtr before = controller->state();
    QFuture<bool> stored = controller->mutate(setLocale("id"));
    QVERIFY(seen);
    QCOMPARE(seen->locale, "id");
    QCOMPARE(onDiskWhenPublished, "system");
    QVERIFY(seen.get() != before.get());
    QCOMPARE(cellChanged.count(), 1);
    QCOMPARE(c->read(settingsStateProvider)->locale, "id");
    QVERIFY(stored.isFinished());
    QVERIFY(stored.result());
    QCOMPARE(readFromDisk(dir.path()).locale, "id");
  }

  void failingWriteKeepsTheNewStateVisible() {
    QTemporaryDir dir;
    writeFile(dir.filePath("blocker"), "not a folder");
    auto c = containerIn(dir.filePath("blocker"));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QTest::ignoreMessage(QtWarningMsg, "[settings] settings load failed: a migration could not be stored");
    auto controller = c->read(settingsControllerProvider);
    QCOMPARE(controller->status(), SettingsController::Status::failed);
    QCOMPARE(c->read(settingsStateProvider).get(), defaultSettingsState().get());

    // Failed without a previous state: the change is refused and nothing is published.
    QSignalSpy published(controller.get(), &SettingsController::stateChanged);
    QTest::ignoreMessage(QtWarningMsg, "[settings] settings change refused: a migration could not be stored");
    QVERIFY(!controller->mutate(setLocale("ar")).result());
    QCOMPARE(published.count(), 0);

    // A loaded controller whose write fails keeps the new state.
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("blocker/p.json"));
    auto repo = std::make_shared<SettingsRepository>(prefs);
    SettingsController loaded(repo, std::make_shared<const SettingsState>());
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QTest::ignoreMessage(QtWarningMsg, "[settings] settings load failed: a migration could not be stored");
    loaded.load();
    // Failed, but with a previous state: changes apply to it and are tried on the store.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QVERIFY(!loaded.mutate(setLocale("ar")).result());
    QCOMPARE(loaded.state()->locale, "ar");
    QCOMPARE(prefs->getString("s.locale"), std::optional<QString>("ar"));
  }

  void writeFailureAfterLoad() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto controller = c->read(settingsControllerProvider);
    QVERIFY(controller->isLoaded());
    // The folder disappears under the running program.
    const QString path = dir.filePath("preferences.json");
    QVERIFY(QFile::remove(path));
    QVERIFY(QDir(dir.path()).removeRecursively());
    writeFile(dir.path(), "");  // a file where the folder was
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[prefs\\] write failed: "));
    QVERIFY(!controller->mutate(setLocale("ar")).result());
    QCOMPARE(c->read(settingsStateProvider)->locale, "ar");
    QFile::remove(dir.path());
  }

  // A change that comes before the load is shown at once and applied on top of the loaded state.
  void changeBeforeLoadIsAppliedOnTop() {
    QTemporaryDir dir;
    writeFile(dir.filePath("p.json"), R"({"s.theme":"light","s.calc":"egyptian","s.onboarded":true})");
    auto repo = std::make_shared<SettingsRepository>(std::make_shared<PrefsStore>(dir.filePath("p.json")));
    SettingsController controller(repo);
    QSignalSpy published(&controller, &SettingsController::stateChanged);
    QFuture<bool> first = controller.mutate(setLocale("ar"));
    QFuture<bool> second = controller.mutate(
        [](const SettingsState& s) { return s.copyWith({.quranGoalTarget = s.quranGoalTarget + 1}); });
    QCOMPARE(published.count(), 2);
    QCOMPARE(controller.state()->locale, "ar");                   // shown at once ...
    QCOMPARE(controller.state()->themeMode, AppThemeMode::dark);  // ... over the default state
    QVERIFY(!first.isFinished());

    controller.load();
    QCOMPARE(published.count(), 3);
    const SettingsStatePtr s = controller.state();
    QCOMPARE(s->locale, "ar");
    QCOMPARE(s->quranGoalTarget, 2);
    QCOMPARE(s->themeMode, AppThemeMode::light);  // stored values survive
    QCOMPARE(s->calcMethod, CalcMethod::egyptian);
    QVERIFY(s->onboarded);
    QVERIFY(first.isFinished() && first.result());
    QVERIFY(second.isFinished() && second.result());
    const SettingsState onDisk = SettingsRepository(std::make_shared<PrefsStore>(dir.filePath("p.json"))).read();
    QCOMPARE(settingsDifferences(onDisk, *s), QStringList{});
  }

  void changeBeforeLoadResolvesOnStop() {
    QTemporaryDir dir;
    auto repo = std::make_shared<SettingsRepository>(std::make_shared<PrefsStore>(dir.filePath("p.json")));
    auto controller = std::make_unique<SettingsController>(repo);
    QFuture<bool> pending = controller->mutate(setLocale("ar"));
    controller.reset();
    QVERIFY(pending.isFinished());
    QVERIFY(!pending.result());
  }

  // One bad-typed key used to fail the whole load and freeze every later change.
  void wrongTypedKeyDoesNotFreezeChanges() {
    QTemporaryDir dir;
    writeFile(dir.filePath("preferences.json"), R"({"s.theme":5,"s.calc":"karachi"})");
    auto c = containerIn(dir.path());
    QTest::ignoreMessage(QtWarningMsg,
                         "[settings] preference of the wrong type read as its default: s.theme is not a text");
    auto controller = c->read(settingsControllerProvider);
    QVERIFY(controller->isLoaded());
    QCOMPARE(controller->state()->themeMode, AppThemeMode::dark);
    QCOMPARE(controller->state()->calcMethod, CalcMethod::karachi);
    QVERIFY(controller->mutate([](const SettingsState& s) { return s.copyWith({.themeMode = AppThemeMode::light}); })
                .result());
    PrefsStore onDisk(dir.filePath("preferences.json"));
    QCOMPARE(onDisk.getString("s.theme"), std::optional<QString>("light"));
  }

  // A listener that changes the settings again while the first change is published: both
  // changes reach the store, in order.
  void changeFromAListenerIsNotOverwritten() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto controller = c->read(settingsControllerProvider);
    bool once = false;
    connect(controller.get(), &SettingsController::stateChanged, this, [&] {
      if (once) return;
      once = true;
      controller->mutate([](const SettingsState& s) { return s.copyWith({.boldBody = true}); });
    });
    QVERIFY(controller->mutate(setLocale("id")).result());
    QCOMPARE(controller->state()->locale, "id");
    QVERIFY(controller->state()->boldBody);
    const SettingsState onDisk = readFromDisk(dir.path());
    QCOMPARE(onDisk.locale, "id");
    QVERIFY(onDisk.boldBody);
  }

  // After the preferences were rewritten (a backup import), invalidating the controller loads
  // them again and every watcher sees the new state.
  void reloadAfterRewrite() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto first = c->read(settingsControllerProvider);
    QVERIFY(first->mutate(setLocale("id")).result());
    auto prefs = c->read(sharedPrefsProvider);
    SettingsRepository(prefs).write(settingsAllChanged());
    QSignalSpy changed(c->cell(settingsStateProvider), &CellBase::changed);
    c->invalidate(settingsControllerProvider);
    QVERIFY(changed.count() >= 1);
    QVERIFY(c->read(settingsControllerProvider).get() != first.get());
    QCOMPARE(settingsDifferences(*c->read(settingsStateProvider), settingsAllChanged()), QStringList{});
  }
};

QTEST_GUILESS_MAIN(TestSettingsController)
#include "tst_settings_controller.moc"
