// The settings tab in a real window: which rows exist for which settings, the values they show,
// and that a change redraws rows in place instead of re-creating them.
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/assets.h"
#include "app/domain/update/update_check.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

// Declared by hand for the call in initTestCase, which must run before the first Fixture loads QML
// that uses the module's types.
extern void qml_register_types_Tavrel();

namespace {
// One loaded settings screen over a container of its own. The folder is declared before the
// container and so is removed after it, when nothing in the container can still need its files.
struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  std::unique_ptr<QQuickView> view = std::make_unique<QQuickView>();
  QStringList warnings;

  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    // A finished future with only the current version set, so the footer gets its answer at once
    // and has no latest version to add.
    c.overrideProvider(updateInfoProvider, [](Ref<QFuture<UpdateInfo>>&) {
      return QtFuture::makeReadyFuture(UpdateInfo{.currentVersion = QStringLiteral("0.1.0")});
    });
    // loadView is not handed the container, so the instance has to be set before the screen is
    // loaded.
    StateContainer::setInstance(&c);
    quick_test::loadView(*view, QUrl(QStringLiteral("qrc:/Tavrel/features/settings/presentation/SettingsScreen.qml")),
                         {500, 900}, warnings);
  }
  ~Fixture() {
    // The view goes first, while the container its items read from is still set and alive.
    view.reset();
    StateContainer::setInstance(nullptr);
  }
  // Searches the whole object tree by objectName and gives null when there is no such row. y() and
  // the property checks use the result directly, so they need a row that exists.
  QQuickItem* row(const char* key) const {
    return view->rootObject()->findChild<QQuickItem*>(QString::fromLatin1(key));
  }
  // False for a hidden row and for a missing one; a row inside a hidden parent counts as hidden
  // too.
  bool shown(const char* key) const {
    QQuickItem* r = row(key);
    return r && r->isVisible();
  }
  // Goes through the controller as the app does, then runs the pending events so that queued
  // updates have reached the rows before the next check.
  void change(const SettingsController::Change& fn) {
    c.read(settingsControllerProvider)->mutate(fn);
    QCoreApplication::processEvents();
  }
  // Scene coordinates, so that rows with different parents can be compared.
  qreal y(const char* key) const { return row(key)->mapToScene(QPointF()).y(); }
};
}  // namespace

class TestSettingsScreenView : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
  }

  void rowsFollowTheirSwitches() {
    Fixture f;
    QCOMPARE(f.view->status(), QQuickView::Ready);
    // Goals off: no goal row; streak off: no freeze row, the streak switch closes the group.
    QVERIFY(!f.shown("settings-goal"));
    QVERIFY(!f.shown("settings-freeze"));
    QVERIFY(f.row("settings-streak")->property("last").toBool());
    QVERIFY(!f.shown("settings-resumemedia"));
    // Asks row() and not shown(): here the item must not exist at all, where a merely hidden one
    // would pass the checks above.
    QVERIFY(!f.row("settings-rate"));  // no review prompter on the desktop

    f.change([](const SettingsState& s) {
      return s.copyWith({.quranGoalEnabled = true, .quranGoalKind = QuranGoalKind::juzPerDay, .quranGoalTarget = 3});
    });
    QVERIFY(f.shown("settings-goal"));
    QVERIFY(f.y("settings-goals") < f.y("settings-goal") && f.y("settings-goal") < f.y("settings-streak"));
    // Only the start is compared; the unit after the number is left open.
    QVERIFY(f.row("settings-goal")->property("value").toString().startsWith(u"3 × "));
    f.change([](const SettingsState& s) { return s.copyWith({.quranGoalEnabled = false}); });
    QVERIFY(!f.shown("settings-goal"));
    // Hiding the row must not lose the target: copyWith got only the switch, so the 3 set above
    // stays.
    QCOMPARE(f.c.read(settingsControllerProvider)->state()->quranGoalTarget, qint64(3));

    f.change([](const SettingsState& s) { return s.copyWith({.quranStreakEnabled = true}); });
    QVERIFY(f.shown("settings-freeze"));
    QVERIFY(!f.row("settings-streak")->property("last").toBool());
    f.change([](const SettingsState& s) { return s.copyWith({.pauseMediaAtAdhan = true}); });
    QVERIFY(f.shown("settings-resumemedia"));
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
  }

  void valuesShown() {
    Fixture f;
    f.change([](const SettingsState& s) {
      return s.copyWith(
          {.locale = QStringLiteral("fr"), .quranGoalEnabled = true, .quranGoalKind = QuranGoalKind::custom});
    });
    QCOMPARE(f.row("settings-language")->property("value").toString(), QStringLiteral("fr"));
    // A custom goal has its row, but the value in it stays empty.
    QCOMPARE(f.row("settings-goal")->property("value").toString(), QString());
    // High contrast set elsewhere (the accessibility screen writes the same field) shows here.
    QVERIFY(!f.row("settings-highcontrast")->property("checked").toBool());
    f.change([](const SettingsState& s) { return s.copyWith({.highContrast = true}); });
    QVERIFY(f.row("settings-highcontrast")->property("checked").toBool());
    // No latest version known: the footer ends after the build number.
    QVERIFY(f.row("settings-footer")->property("text").toString().endsWith(u")"));
  }

  void aSwitchFlipKeepsEveryRow() {
    Fixture f;
    QList<QQuickItem*> before = f.view->rootObject()->findChildren<QQuickItem*>();
    f.change([](const SettingsState& s) { return s.copyWith({.showNewsOnHome = false}); });
    // Shows that the flip reached the screen; without this the comparison below would also pass if
    // nothing had happened.
    QVERIFY(!f.row("settings-news")->property("checked").toBool());
    QList<QQuickItem*> after = f.view->rootObject()->findChildren<QQuickItem*>();
    // Sorted because only the identity of the items matters, not their order. The old pointers are
    // compared and never followed, so a destroyed row would fail the test without being touched.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    QCOMPARE(after, before);
  }
};

QTEST_MAIN(TestSettingsScreenView)
#include "tst_settings_screen_view.moc"
