#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "tests/support/await_future.h"
#include "tests/support/settings_compare.h"
#include "tests/support/test_app.h"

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
  test_app::useFolders(*c, dir);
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
      QVERIFY(awaitResult(controller->mutate(setLocale("ar"))));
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
    QVERIFY(!stored.isFinished());  // the write waits for a quiet moment
    QCOMPARE(readFromDisk(dir.path()).locale, "system");
    QVERIFY(awaitResult(stored));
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
    QVERIFY(!awaitResult(controller->mutate(setLocale("ar"))));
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
    QVERIFY(!awaitResult(loaded.mutate(setLocale("ar"))));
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
    QVERIFY(!awaitResult(controller->mutate(setLocale("ar"))));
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
    QVERIFY(awaitResult(first));
    QVERIFY(awaitResult(second));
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
    QVERIFY(awaitResult(
        controller->mutate([](const SettingsState& s) { return s.copyWith({.themeMode = AppThemeMode::light}); })));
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
    QVERIFY(awaitResult(controller->mutate(setLocale("id"))));
    QCOMPARE(controller->state()->locale, "id");
    QVERIFY(controller->state()->boldBody);
    const SettingsState onDisk = readFromDisk(dir.path());
    QCOMPARE(onDisk.locale, "id");
    QVERIFY(onDisk.boldBody);
  }

  // A burst of changes is written once, after the quiet time, with the last state; a change to
  // the values already held publishes and writes nothing; flush and disposal write at once.
  void writesOnceAfterQuietTime() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto controller = c->read(settingsControllerProvider);
    QSignalSpy written(controller.get(), &SettingsController::written);
    QSignalSpy published(controller.get(), &SettingsController::stateChanged);
    QFuture<bool> first = controller->mutate(setLocale("id"));
    QFuture<bool> second = controller->mutate(setLocale("ar"));
    QCOMPARE(published.count(), 2);
    QVERIFY(controller->hasPendingWrite());
    QVERIFY(awaitResult(first));
    QVERIFY(second.isFinished() && second.result());  // both finish with the one write
    QCOMPARE(written.count(), 1);
    QCOMPARE(readFromDisk(dir.path()).locale, "ar");

    // The same values: nothing is published and nothing written.
    QFuture<bool> same = controller->mutate(setLocale("ar"));
    QVERIFY(same.isFinished() && same.result());
    QVERIFY(!controller->hasPendingWrite());
    QCOMPARE(published.count(), 2);
    QVERIFY(controller->mutate([](const SettingsState& s) { return s.copyWith({}); }).isFinished());
    QTest::qWait(2 * SettingsController::defaultWriteDelayMs);
    QCOMPARE(written.count(), 1);

    // flush() writes a pending change at once.
    QFuture<bool> third = controller->mutate(setLocale("en"));
    QVERIFY(!third.isFinished());
    QVERIFY(controller->flush());
    QVERIFY(third.isFinished() && third.result());
    QCOMPARE(written.count(), 2);
    QCOMPARE(readFromDisk(dir.path()).locale, "en");
    QVERIFY(controller->flush());  // nothing pending
    QCOMPARE(written.count(), 2);

    // A change right before the program ends is written when the cells go.
    controller->mutate(setLocale("id"));
    c.reset();
    QCOMPARE(written.count(), 3);
    QCOMPARE(readFromDisk(dir.path()).locale, "id");
  }

  // A change made while loading that gives back what was stored writes nothing.
  void changeBeforeLoadToTheStoredValueWritesNothing() {
    QTemporaryDir dir;
    writeFile(dir.filePath("p.json"), R"({"s.locale":"ar","s.onboarded":true,"m.autoScrollOff.v1":true,
                                          "m.homeFromLocation.v1":true})");
    auto repo = std::make_shared<SettingsRepository>(std::make_shared<PrefsStore>(dir.filePath("p.json")));
    SettingsController controller(repo);
    QSignalSpy written(&controller, &SettingsController::written);
    QFuture<bool> change = controller.mutate(setLocale("ar"));
    controller.load();
    QVERIFY(change.isFinished() && change.result());
    QVERIFY(!controller.hasPendingWrite());
    QCOMPARE(written.count(), 0);
  }

  // After the preferences were rewritten (a backup import), invalidating the controller loads
  // them again and every watcher sees the new state.
  void reloadAfterRewrite() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto first = c->read(settingsControllerProvider);
    QVERIFY(awaitResult(first->mutate(setLocale("id"))));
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
