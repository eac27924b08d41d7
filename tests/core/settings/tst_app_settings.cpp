#include "app/core/settings/app_settings.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "tests/support/test_app.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {
// What a restarted program reads from the folder.
SettingsState readFromDisk(const QString& dir) {
  return SettingsRepository(std::make_shared<PrefsStore>(dir + "/preferences.json")).read();
}

// A running program over one folder: its state container and a window with a switch bound to a
// setting, as a settings screen binds it.
struct Program {
  explicit Program(const QString& dir) {
    test_app::useFolders(*container, dir);
    StateContainer::setInstance(container.get());
    view->engine()->addImportPath(QStringLiteral("qrc:/"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->resize(240, 120);
    const QString page = dir + QStringLiteral("/SettingsPage.qml");
    QFile file(page);
    if (file.open(QIODevice::WriteOnly))
      file.write(R"(
import QtQuick
import QtQuick.Controls
import Tavrel
Item {
  Switch {
    objectName: "mushaf"
    checked: AppSettings.quranMushafView
    onToggled: AppSettings.quranMushafView = checked
  }
  Text {
    objectName: "label"
    y: 60
    text: AppSettings.quranMushafView ? "pages" : "ayahs"
  }
})");
    file.close();
    view->setSource(QUrl::fromLocalFile(page));
  }
  ~Program() {
    view.reset();
    quit();
  }
  // What the application does when it quits: the container goes, and the settings with it.
  void quit() {
    if (StateContainer::instance() == container.get()) StateContainer::setInstance(nullptr);
    container.reset();
  }
  QQuickItem* item(const char* name) const { return view->rootObject()->findChild<QQuickItem*>(name); }
  void clickSwitch() const {
    QQuickItem* s = item("mushaf");
    QTest::mouseClick(view.get(), Qt::LeftButton, {}, s->mapToScene({s->width() / 2, s->height() / 2}).toPoint());
  }

  std::unique_ptr<StateContainer> container = std::make_unique<StateContainer>();
  std::unique_ptr<QQuickView> view = std::make_unique<QQuickView>();
};
}  // namespace

class TestAppSettings : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase() { qml_register_types_Tavrel(); }

  // A switch bound to a setting: the change shows at once, the file is written once after the
  // quiet time, a change followed at once by quitting is kept, and a restart reads it back.
  void switchBoundToASetting() {
    QTemporaryDir dir;
    {
      Program program(dir.path());
      QCOMPARE(program.view->status(), QQuickView::Ready);
      program.view->show();
      QVERIFY(QTest::qWaitForWindowExposed(program.view.get()));
      auto controller = program.container->read(settingsControllerProvider);
      QSignalSpy written(controller.get(), &SettingsController::written);
      QCOMPARE(program.item("mushaf")->property("checked").toBool(), false);

      program.clickSwitch();
      QCOMPARE(program.item("mushaf")->property("checked").toBool(), true);  // at once
      QCOMPARE(program.item("label")->property("text").toString(), "pages");
      QVERIFY(controller->state()->quranMushafView);
      QCOMPARE(written.count(), 0);
      QCOMPARE(readFromDisk(dir.path()).quranMushafView, false);

      // Two more toggles inside the quiet time: still one write, of the last state.
      program.clickSwitch();
      program.clickSwitch();
      QCOMPARE(written.count(), 0);
      QVERIFY(written.wait(2000));
      QTest::qWait(2 * SettingsController::defaultWriteDelayMs);
      QCOMPARE(written.count(), 1);
      QCOMPARE(readFromDisk(dir.path()).quranMushafView, true);

      // Toggle and quit at once.
      program.clickSwitch();
      QCOMPARE(program.item("label")->property("text").toString(), "ayahs");
      QCOMPARE(written.count(), 1);
      program.quit();
      QCOMPARE(written.count(), 2);
      QCOMPARE(readFromDisk(dir.path()).quranMushafView, false);

      // Once more, the other way, so that the restart has something to read back.
      Program second(dir.path());
      second.view->show();
      QVERIFY(QTest::qWaitForWindowExposed(second.view.get()));
      QCOMPARE(second.item("mushaf")->property("checked").toBool(), false);
      second.clickSwitch();
      QCOMPARE(second.item("mushaf")->property("checked").toBool(), true);
    }
    // A restart reads it back.
    Program restarted(dir.path());
    QCOMPARE(restarted.item("mushaf")->property("checked").toBool(), true);
    QCOMPARE(restarted.item("label")->property("text").toString(), "pages");
  }

  // Each property notifies only when its own field changed; values that do not fit are refused.
  void propertiesFollowTheState() {
    QTemporaryDir dir;
    StateContainer container;
    test_app::useFolders(container, dir.path());
    AppSettings settings(&container);
    QSignalSpy theme(&settings, &AppSettings::themeModeChanged);
    QSignalSpy lat(&settings, &AppSettings::locationLatChanged);
    QSignalSpy bold(&settings, &AppSettings::boldBodyChanged);

    QCOMPARE(settings.themeMode(), "dark");
    settings.set_themeMode("light");
    QCOMPARE(settings.themeMode(), "light");
    QCOMPARE(container.read(settingsStateProvider)->themeMode, AppThemeMode::light);
    QCOMPARE(theme.count(), 1);
    QCOMPARE(bold.count(), 0);

    QTest::ignoreMessage(QtWarningMsg, "[settings] setting not changed: themeMode: the value does not fit (sepia)");
    settings.set_themeMode("sepia");
    QCOMPARE(settings.themeMode(), "light");

    // Nullable fields: a number sets, null clears, a text is refused.
    QVERIFY(settings.locationLat().isNull());
    settings.set_locationLat(-6.2);
    QCOMPARE(settings.locationLat(), QVariant(-6.2));
    QCOMPARE(container.read(settingsStateProvider)->locationLat, std::optional<double>(-6.2));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("locationLat: the value does not fit"));
    settings.set_locationLat(QStringLiteral("south"));
    QCOMPARE(container.read(settingsStateProvider)->locationLat, std::optional<double>(-6.2));
    settings.set_locationLat(QVariant::fromValue(nullptr));
    QVERIFY(!container.read(settingsStateProvider)->locationLat);
    QCOMPARE(lat.count(), 2);

    // Maps as objects.
    settings.set_prayerNotifPrefs({{"fajr", QVariantMap{{"sound", "silent"}, {"offset", -10}}}});
    QCOMPARE(container.read(settingsStateProvider)->prefFor("fajr"), (PrayerNotifPref{AdhanSound::silent, -10}));
    QCOMPARE(settings.prayerNotifPrefs().value("fajr").toMap().value("sound"), QVariant("silent"));
    settings.set_iqamahMinutes({{"isha", 10}});
    QCOMPARE(container.read(settingsStateProvider)->iqamahMinutes, (IqamahMinutes{{"isha", 10}}));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("iqamahMinutes: the value does not fit"));
    settings.set_iqamahMinutes({{"isha", 10.5}});
    QCOMPARE(container.read(settingsStateProvider)->iqamahMinutes, (IqamahMinutes{{"isha", 10}}));

    // Setting the value it already has changes nothing.
    settings.set_boldBody(false);
    QCOMPARE(bold.count(), 0);
    QCOMPARE(theme.count(), 1);
  }
};

QTEST_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
