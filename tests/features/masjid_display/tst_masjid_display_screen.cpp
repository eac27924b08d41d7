// The masjid display and its settings: the board's unit, every phase's panel on a set clock,
// Friday and the day after isha, the name, the QR block, the screen's start and end (keep-awake,
// full screen, controls), leaving and the way to the settings; the settings' fields, steppers and
// QR image; the screens drawn in a window.
#include "app/core/device/file_picker.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_repository.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/masjid_display/board_format.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/features/masjid_display/data/qr_image.h"
#include "app/features/masjid_display/presentation/masjid_display_model.h"
#include "app/features/masjid_display/presentation/masjid_settings_model.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/window_gateway.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_window_gateway.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <QSignalSpy>
#include <QtTest>

using namespace masjid_view::detail;

namespace {

constexpr double kLat = -6.2;  // Jakarta; the tests run in its zone
constexpr double kLng = 106.85;
const QDate kThursday(2026, 12, 17);
const QDate kFriday(2026, 12, 18);

QString hm(const QDateTime& t) { return board_format::detail::hm(t); }

// One cell's roles by prayer.
QVariantMap cell(LiveListModel* cells, const QString& prayer) {
  const int row = cells->indexOf(prayer);
  QVariantMap values;
  if (row < 0) return values;
  const auto roles = cells->roleNames();
  for (auto it = roles.begin(); it != roles.end(); ++it) {
    values.insert(QString::fromLatin1(it.value()), cells->data(cells->index(row), it.key()));
  }
  return values;
}

QString writeImage(const QString& path, const char* format = "PNG") {
  QImage image(8, 8, QImage::Format_RGB32);
  image.fill(Qt::black);
  return image.save(path, format) ? path : QString();
}

// A container in its own folder with a clock, the real settings controller and a window gateway
// that records its calls.
struct Board {
  test_app::App app;
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  QList<bool> awake;

  explicit Board(const QDateTime& now, bool place = true) {
    app.setClock(now);
    app.container.overrideProvider(
        windowGatewayProvider,
        [w = window](Ref<std::shared_ptr<WindowGateway>>&) -> std::shared_ptr<WindowGateway> { return w; });
    if (place) change([](const SettingsState& s) { return s.copyWith({.locationLat = kLat, .locationLng = kLng}); });
  }
  StateContainer* c() { return &app.container; }
  void change(const SettingsController::Change& f) {
    QVERIFY(awaitResult(app.container.read(settingsControllerProvider)->mutate(f)));
  }
  const SettingsState& settings() { return *app.container.read(settingsStateProvider); }
  Router& router() { return *app.container.read(routerProvider); }
  std::unique_ptr<MasjidDisplayModel> open(int hideAfterMs = 3000) {
    auto vm = std::make_unique<MasjidDisplayModel>(
        c(), [this](bool on) { awake << on; }, hideAfterMs);
    vm->open();
    return vm;
  }
  PrayerTimes times(QDate day) { return *prayerTimesOn(settings(), day, std::nullopt); }
  void moveTo(const QDateTime& now, MasjidDisplayModel& vm) {
    app.setClock(now);
    vm.tick();
  }
};

class FakePicker : public FilePickerGateway {
 public:
  QList<PickedFile> files;
  PickFilter lastFilter = PickFilter::anyFile;
  QFuture<QList<PickedFile>> pickFiles(PickFilter filter) override {
    lastFilter = filter;
    return QtFuture::makeReadyFuture(files);
  }
  std::optional<QString> clearTemporaryFiles() override { return std::nullopt; }
};

}  // namespace

class TestMasjidDisplayScreen : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  void unit_data() {
    QTest::addColumn<QSizeF>("size");
    QTest::addColumn<bool>("portrait");
    QTest::addColumn<double>("u");
    QTest::newRow("laptop") << QSizeF(1280, 720) << false << 7.2;
    QTest::newRow("full HD") << QSizeF(1920, 1080) << false << 10.8;
    QTest::newRow("tablet upright") << QSizeF(768, 1024) << true << 12.8;
    QTest::newRow("television upright") << QSizeF(1080, 1920) << true << 14.0;
    QTest::newRow("large television") << QSizeF(2560, 1440) << false << 14.0;
    QTest::newRow("small window") << QSizeF(480, 320) << false << 4.0;
    QTest::newRow("square is landscape") << QSizeF(900, 900) << false << 9.0;
  }
  void unit() {
    QFETCH(QSizeF, size);
    QFETCH(bool, portrait);
    QFETCH(double, u);
    const BoardUnit got = unitFor(size.width(), size.height());
    QCOMPARE(got.portrait, portrait);
    QCOMPARE(got.u, u);
  }

  // The phase panel through a plain Thursday: before fajr, the iqamah countdown, the prayer, and
  // the next prayer's countdown after the prayer window; the cells mark the board's prayer.
  void phasesOfAPlainDay() {
    Board b(QDateTime(kThursday, QTime(3, 0)));
    const PrayerTimes t = b.times(kThursday);
    auto vm = b.open();
    QVERIFY(vm->hasPlace());
    QCOMPARE(vm->phase(), int(BoardPhase::beforeAdhan));
    QCOMPARE(vm->phaseHeading(), QStringLiteral("NEXT · FAJR"));
    QCOMPARE(vm->phaseBig(), hm(t.fajr()));
    QVERIFY(vm->phaseSmall().startsWith(QStringLiteral("in ")));
    QVERIFY(!vm->showsTomorrow());
    QCOMPARE(vm->cells()->count(), 6);
    QVERIFY(cell(vm->cells(), "fajr")["current"].toBool());
    QVERIFY(cell(vm->cells(), "fajr")["marked"].toBool());
    QVERIFY(!cell(vm->cells(), "dhuhr")["marked"].toBool());
    QCOMPARE(cell(vm->cells(), "sunrise")["iqamahLine"], QStringLiteral(" "));
    QCOMPARE(cell(vm->cells(), "fajr")["iqamahLine"], QStringLiteral("Iqamah ") + hm(t.fajr().addSecs(15 * 60)));
    QCOMPARE(cell(vm->cells(), "dhuhr")["label"], QStringLiteral("DHUHR"));

    b.moveTo(t.fajr(), *vm);
    QCOMPARE(vm->phase(), int(BoardPhase::iqamahCountdown));
    QCOMPARE(vm->phaseHeading(), QStringLiteral("IQAMAH · FAJR"));
    QCOMPARE(vm->phaseBig(), QStringLiteral("15:00"));
    QCOMPARE(vm->phaseSmall(), QStringLiteral("Straighten the rows · phones off"));
    QVERIFY(vm->phaseSmallHighlighted());

    b.moveTo(t.fajr().addSecs(15 * 60), *vm);
    QCOMPARE(vm->phase(), int(BoardPhase::prayer));
    QCOMPARE(vm->phaseHeading(), QStringLiteral("FAJR"));
    QCOMPARE(vm->phaseBig(), QString());
    QCOMPARE(vm->phaseSmall(), QStringLiteral("Ṣalāh in progress"));
    QVERIFY(!vm->phaseSmallHighlighted());

    b.moveTo(t.fajr().addSecs(25 * 60), *vm);
    QCOMPARE(vm->phaseHeading(), QStringLiteral("NEXT · DHUHR"));
    QVERIFY(cell(vm->cells(), "dhuhr")["current"].toBool());
    QVERIFY(!cell(vm->cells(), "fajr")["marked"].toBool());

    // The clock and its seconds follow the clock; only what changed signals.
    QSignalSpy dateLine(vm.get(), &MasjidDisplayModel::dateLineChanged);
    QSignalSpy seconds(vm.get(), &MasjidDisplayModel::secondsChanged);
    b.moveTo(t.fajr().addSecs(25 * 60 + 7), *vm);
    QCOMPARE(vm->seconds(), t.fajr().addSecs(7).toString(QStringLiteral("ss")));
    QCOMPARE(seconds.count(), 1);
    QCOMPARE(dateLine.count(), 0);
  }

  // Friday: the dhuhr cell is the Jumu'ah cell without an iqamah line; inside the 45 minutes after
  // its adhan the panel asks for silence and shows no countdown.
  void friday() {
    Board b(QDateTime(kFriday, QTime(10, 0)));
    const PrayerTimes t = b.times(kFriday);
    auto vm = b.open();
    QCOMPARE(vm->phaseHeading(), QStringLiteral("NEXT · JUMUʿAH"));
    QCOMPARE(cell(vm->cells(), "dhuhr")["label"], QStringLiteral("JUMUʿAH"));
    QCOMPARE(cell(vm->cells(), "dhuhr")["iqamahLine"], QStringLiteral(" "));

    b.moveTo(t.dhuhr().addSecs(60), *vm);
    QCOMPARE(vm->phase(), int(BoardPhase::prayer));
    QCOMPARE(vm->phaseHeading(), QStringLiteral("JUMUʿAH"));
    QCOMPARE(vm->phaseSmall(), QStringLiteral("Khutbah · please listen in silence"));
    QCOMPARE(vm->phaseBig(), QString());
  }

  // After isha's window on Thursday: tomorrow's (Friday's) times, with the Jumu'ah cell, and
  // fajr current.
  void afterIshaShowsTomorrow() {
    Board b(QDateTime(kThursday, QTime(12, 0)));
    const PrayerTimes thursday = b.times(kThursday);
    const PrayerTimes friday = b.times(kFriday);
    auto vm = b.open();
    b.moveTo(thursday.isha().addSecs(40 * 60), *vm);
    QVERIFY(vm->showsTomorrow());
    QCOMPARE(vm->phaseHeading(), QStringLiteral("NEXT · FAJR"));
    QCOMPARE(vm->phaseBig(), hm(friday.fajr()));
    QCOMPARE(cell(vm->cells(), "fajr")["time"], hm(friday.fajr()));
    QVERIFY(cell(vm->cells(), "fajr")["current"].toBool());
    QCOMPARE(cell(vm->cells(), "dhuhr")["label"], QStringLiteral("JUMUʿAH"));
    QCOMPARE(cell(vm->cells(), "dhuhr")["time"], hm(friday.dhuhr()));
  }

  // An iqamah of 0 minutes: the line shows the adhan time itself; a stored map's other prayers
  // keep their defaults.
  void iqamahMinutesOnTheCells() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    b.change([](const SettingsState& s) { return s.copyWith({.iqamahMinutes = IqamahMinutes{{"asr", 0}}}); });
    const PrayerTimes t = b.times(kThursday);
    auto vm = b.open();
    QCOMPARE(cell(vm->cells(), "asr")["iqamahLine"], QStringLiteral("Iqamah ") + hm(t.asr()));
    QCOMPARE(cell(vm->cells(), "maghrib")["iqamahLine"], QStringLiteral("Iqamah ") + hm(t.maghrib().addSecs(7 * 60)));
  }

  // No place or half a place: only the prompt; a blank name gives the place's label.
  void placeAndName() {
    Board none(QDateTime(kThursday, QTime(9, 0)), /*place=*/false);
    auto vm = none.open();
    QVERIFY(!vm->hasPlace());
    QCOMPARE(vm->cells()->count(), 0);
    none.change([](const SettingsState& s) { return s.copyWith({.locationLat = kLat}); });
    QVERIFY(!vm->hasPlace());
    none.change([](const SettingsState& s) {
      return s.copyWith(
          {.locationLng = kLng, .locationLabel = QStringLiteral("Jakarta"), .masjidName = QStringLiteral("   ")});
    });
    QVERIFY(vm->hasPlace());
    QCOMPARE(vm->name(), QStringLiteral("Jakarta"));
    none.change(
        [](const SettingsState& s) { return s.copyWith({.masjidName = QStringLiteral(" Masjid Al-Ikhlas ")}); });
    QCOMPARE(vm->name(), QStringLiteral(" Masjid Al-Ikhlas "));
    QCOMPARE(boardName(std::nullopt, std::nullopt), QString());
  }

  // The QR block only for a file that is there; a folder or a gone file shows none.
  void qrBlockFollowsTheFile() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    const QString image = writeImage(QDir(b.app.folders.path()).filePath("masjid-qr-1.png"));
    auto vm = b.open();
    QCOMPARE(vm->qrSource(), QString());
    b.change([&](const SettingsState& s) { return s.copyWith({.masjidQrPath = image}); });
    QCOMPARE(vm->qrSource(), QUrl::fromLocalFile(image).toString());
    b.change([&](const SettingsState& s) { return s.copyWith({.masjidQrPath = b.app.folders.path()}); });
    QCOMPARE(vm->qrSource(), QString());
    b.change([&](const SettingsState& s) { return s.copyWith({.masjidQrPath = image + ".gone"}); });
    QCOMPARE(vm->qrSource(), QString());
  }

  void palette() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    auto vm = b.open();
    QVERIFY(vm->dark());
    QCOMPARE(vm->background(), QColor("#050807"));
    vm->toggleTheme();
    QVERIFY(!b.settings().masjidDark);
    QVERIFY(!vm->dark());
    QCOMPARE(vm->background(), QColor("#FAFAF9"));
    QCOMPARE(vm->surface(), QColor("#F0EEEC"));
  }

  // Start and end: keep-awake on then off, full screen on then off, the ticker armed then gone,
  // the controls shown then hidden; a window gateway that throws leaves the window as it is.
  void startAndEnd() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    b.router().go(QStringLiteral("/quran"));
    b.router().push(QStringLiteral("/masjid-display"));
    {
      auto vm = b.open(40);
      QCOMPARE(b.awake, QList<bool>{true});
      QVERIFY(b.window->fullScreen);
      QVERIFY(vm->fullScreen());
      QVERIFY(vm->ticking());
      QVERIFY(vm->controlsVisible());
      QTRY_VERIFY(!vm->controlsVisible());
      vm->reveal();
      QVERIFY(vm->controlsVisible());
      b.router().back();
    }
    QCOMPARE(b.awake, (QList<bool>{true, false}));
    QVERIFY(!b.window->fullScreen);

    b.window->failing = {QStringLiteral("setFullScreen")};
    b.router().push(QStringLiteral("/masjid-display"));
    {
      auto vm = b.open();
      QVERIFY(!vm->fullScreen());
    }
    QCOMPARE(b.awake, (QList<bool>{true, false, true, false}));
  }

  // Escape with nothing behind goes to the More tab; from the settings, the settings button goes
  // back to them without a second copy; over another screen it replaces the display with them.
  void leavingAndSettings() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    b.router().go(QStringLiteral("/masjid-display"));
    {
      auto vm = b.open();
      QVERIFY(!b.router().canPop());
      vm->leave();
      QCOMPARE(b.router().location(), QStringLiteral("/more"));
    }

    b.router().go(QStringLiteral("/masjid-display/settings"));
    b.router().push(QStringLiteral("/masjid-display"));
    {
      auto vm = b.open();
      QVERIFY(b.window->fullScreen);
      vm->openSettings();
      QCOMPARE(b.router().location(), QStringLiteral("/masjid-display/settings"));
      int copies = 0;
      for (const RouteEntry& e : b.router().shellStack()) copies += e.path == u"/masjid-display/settings";
      QCOMPARE(copies, 1);
      QVERIFY(!b.window->fullScreen);  // another route is on top
    }
    QVERIFY(!b.window->fullScreen);

    b.router().go(QStringLiteral("/quran"));
    b.router().push(QStringLiteral("/masjid-display"));
    {
      auto vm = b.open();
      vm->openSettings();
      QCOMPARE(b.router().location(), QStringLiteral("/masjid-display/settings"));
      QVERIFY(b.router().canPop());
      b.router().back();
      QCOMPARE(b.router().location(), QStringLiteral("/quran"));
    }
  }

  // --- Settings ---------------------------------------------------------------------------------

  void iqamahSteppers() {
    using namespace masjid_settings::detail;
    const auto rows = iqamahRows({{"isha", 75}});
    QCOMPARE(rows.size(), size_t(5));
    QCOMPARE(rows[0].minutes, 15);
    QCOMPARE(rows[4].minutes, 75);  // shown as stored
    QCOMPARE(stepped({}, "isha", +1), (IqamahMinutesMap{{"isha", 11}}));
    QCOMPARE(stepped({}, "maghrib", -1), (IqamahMinutesMap{{"maghrib", 6}}));
    QCOMPARE(stepped({{"dhuhr", 0}}, "dhuhr", -1), (IqamahMinutesMap{{"dhuhr", 0}}));
    QCOMPARE(stepped({{"asr", 60}}, "asr", +1), (IqamahMinutesMap{{"asr", 60}}));
    QCOMPARE(stepped({{"isha", 75}}, "isha", -1), (IqamahMinutesMap{{"isha", 74}}));
    QCOMPARE(stepped({}, "sunrise", +1), IqamahMinutesMap());

    Board b(QDateTime(kThursday, QTime(9, 0)));
    MasjidSettingsModel vm(b.c(), 30);
    vm.step("isha", +1);
    QCOMPARE(b.settings().iqamahMinutes, (IqamahMinutes{{"isha", 11}}));
    for (int i = 0; i < 12; ++i) vm.step("dhuhr", -1);
    QCOMPARE(b.settings().iqamahMinutes.value("dhuhr"), 0);
    QCOMPARE(cell(vm.iqamah(), "dhuhr")["canMinus"], false);
    QCOMPARE(cell(vm.iqamah(), "dhuhr")["canPlus"], true);
  }

  // The fields: filled once when the settings have loaded, saved trimmed 400 ms after the last
  // keystroke (both together, blanks removed), and saved at once when the screen ends.
  void textFields() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    b.change([](const SettingsState& s) {
      return s.copyWith({.masjidName = QStringLiteral("Al-Ikhlas"), .masjidRunningText = QStringLiteral("Kajian")});
    });
    {
      MasjidSettingsModel vm(b.c(), 40);
      QVERIFY(vm.seeded());
      QCOMPARE(vm.name(), QStringLiteral("Al-Ikhlas"));
      QCOMPARE(vm.runningText(), QStringLiteral("Kajian"));
      QSignalSpy written(b.app.container.read(settingsControllerProvider).get(), &SettingsController::stateChanged);
      vm.setName(QStringLiteral("  X  "));
      vm.setRunningText(QStringLiteral("   "));
      QVERIFY(vm.savePending());
      QCOMPARE(written.count(), 0);
      QTRY_VERIFY(!vm.savePending());
      QCOMPARE(written.count(), 1);
      QCOMPARE(b.settings().masjidName, std::optional<QString>(QStringLiteral("X")));
      QCOMPARE(b.settings().masjidRunningText, std::nullopt);
      // A later change of the settings does not overwrite what is typed.
      b.change([](const SettingsState& s) { return s.copyWith({.masjidName = QStringLiteral("Other")}); });
      QCOMPARE(vm.name(), QStringLiteral("  X  "));
      vm.setName(QStringLiteral("Baiturrahman"));
    }
    // Left within the delay: stored all the same.
    QCOMPARE(b.settings().masjidName, std::optional<QString>(QStringLiteral("Baiturrahman")));
  }

  // Opened while the settings still load: both fields empty, filled once when they arrive.
  void fieldsWaitForTheSettings() {
    test_app::App app;
    auto held = std::make_shared<std::shared_ptr<SettingsController>>();
    app.container.overrideProvider(settingsControllerProvider, [held](Ref<std::shared_ptr<SettingsController>>& ref) {
      *held = std::make_shared<SettingsController>(ref.watch(settingsRepoProvider));
      return *held;
    });
    {
      auto prefs = app.container.read(sharedPrefsProvider);
      prefs->setString(QStringLiteral("s.m.name"), QStringLiteral("Al-Ikhlas"));
    }
    MasjidSettingsModel vm(&app.container, 40);
    QVERIFY(!vm.seeded());
    QCOMPARE(vm.name(), QString());
    QSignalSpy seeded(&vm, &MasjidSettingsModel::seededChanged);
    (*held)->load();
    QCOMPARE(seeded.count(), 1);
    QCOMPARE(vm.name(), QStringLiteral("Al-Ikhlas"));
    QCOMPARE(vm.runningText(), QString());
  }

  // Pick, replace and remove the QR image: the copy is ours, named by the moment and the file's
  // extension (or its detected format), and only our copies are ever deleted.
  void qrImage() {
    Board b(QDateTime(kThursday, QTime(9, 0)));
    const QDir support(b.app.folders.path());
    QTemporaryDir pictures;
    QVERIFY(QDir(pictures.path()).mkpath(QStringLiteral("a.b")));
    const QString first = writeImage(QDir(pictures.path()).filePath("Infaq.PNG"));
    const QString second = writeImage(QDir(pictures.path()).filePath("a.b/qr"), "JPEG");
    auto picker = std::make_shared<FakePicker>();
    b.app.container.overrideProvider(
        filePickerGatewayProvider,
        [picker](Ref<std::shared_ptr<FilePickerGateway>>&) -> std::shared_ptr<FilePickerGateway> { return picker; });
    MasjidSettingsModel vm(b.c(), 40);
    QSignalSpy settled(&vm, &MasjidSettingsModel::qrSettled);

    picker->files = {{first, 10}};
    vm.pickQr();
    QTRY_COMPARE(settled.count(), 1);
    QCOMPARE(picker->lastFilter, PickFilter::image);
    const QString firstCopy = support.filePath(QStringLiteral("masjid-qr-%1.png").arg(b.app.now().toMSecsSinceEpoch()));
    QCOMPARE(b.settings().masjidQrPath, std::optional<QString>(firstCopy));
    QVERIFY(QFileInfo::exists(firstCopy));
    QCOMPARE(vm.qrSource(), QUrl::fromLocalFile(firstCopy).toString());

    // A second pick: a new name (its format, the file having no extension), the old copy gone.
    b.app.setClock(b.app.now().addSecs(5));
    picker->files = {{second, 10}};
    vm.pickQr();
    QTRY_COMPARE(settled.count(), 2);
    const QString secondCopy =
        support.filePath(QStringLiteral("masjid-qr-%1.jpeg").arg(b.app.now().toMSecsSinceEpoch()));
    QCOMPARE(b.settings().masjidQrPath, std::optional<QString>(secondCopy));
    QVERIFY(!QFileInfo::exists(firstCopy));
    QVERIFY(QFileInfo::exists(secondCopy));

    // Not an image, or cancelled: nothing changes, nothing is copied.
    QFile text(QDir(pictures.path()).filePath("notes.png"));
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("plain words") > 0);
    text.close();
    picker->files = {{text.fileName(), 11}};
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("could not take the QR image: not an image"));
    vm.pickQr();
    QTRY_COMPARE(settled.count(), 3);
    picker->files = {};
    vm.pickQr();
    QTRY_COMPARE(settled.count(), 4);
    QCOMPARE(b.settings().masjidQrPath, std::optional<QString>(secondCopy));
    QCOMPARE(support.entryList({QStringLiteral("masjid-qr-*")}, QDir::Files).size(), 1);

    // Remove: our copy deleted and the path cleared.
    vm.removeQr();
    QTRY_COMPARE(settled.count(), 5);
    QVERIFY(!QFileInfo::exists(secondCopy));
    QCOMPARE(b.settings().masjidQrPath, std::nullopt);
    QCOMPARE(vm.qrSource(), QString());

    // A stored path that is not our copy is forgotten, never deleted.
    b.change([&](const SettingsState& s) { return s.copyWith({.masjidQrPath = first}); });
    vm.removeQr();
    QTRY_COMPARE(settled.count(), 6);
    QVERIFY(QFileInfo::exists(first));
    QCOMPARE(b.settings().masjidQrPath, std::nullopt);
  }

  void qrNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("extension");
    QTest::newRow("own, lower-cased") << "QR.PNG"
                                      << "png";
    QTest::newRow("none: the format") << "qr"
                                      << "png";
    QTest::newRow("odd: the format") << "qr.p n g"
                                     << "png";
    QTest::newRow("leading dot only") << ".png"
                                      << "png";
  }
  void qrNames() {
    QFETCH(QString, name);
    QFETCH(QString, extension);
    QTemporaryDir dir;
    const QString path = writeImage(QDir(dir.path()).filePath(name));
    QVERIFY(!path.isEmpty());
    QCOMPARE(masjid_qr::extensionFor(path), extension);
  }

  void ownCopies() {
    QTemporaryDir dir;
    const QString folder = dir.path();
    QVERIFY(masjid_qr::isOwnCopy(folder + "/masjid-qr-1765950000000.png", folder));
    QVERIFY(!masjid_qr::isOwnCopy(folder + "/masjid-qr-x.png", folder));
    QVERIFY(!masjid_qr::isOwnCopy(folder + "/prefs.json", folder));
    QVERIFY(!masjid_qr::isOwnCopy(folder + "/sub/masjid-qr-1.png", folder));
    QVERIFY(!masjid_qr::isOwnCopy(folder + "/../masjid-qr-1.png", folder));
    QVERIFY(!masjid_qr::isOwnCopy("/home/someone/masjid-qr-1.png", folder));
  }

  // A failed copy leaves no file behind.
  void failedCopyLeavesNothing() {
    QTemporaryDir dir;
    const QString image = writeImage(QDir(dir.path()).filePath("qr.png"));
    const QString missing = QDir(dir.path()).filePath("no-such-folder");
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             masjid_qr::copyIntoFolder(image, missing, QDateTime(kThursday, QTime(9, 0))));
    QVERIFY(!QFileInfo::exists(missing));
    QVERIFY_THROWS_EXCEPTION(std::runtime_error,
                             masjid_qr::copyIntoFolder(dir.path(), dir.path(), QDateTime(kThursday, QTime(9, 0))));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"qr.png"});
  }

  // --- The screens in a window ------------------------------------------------------------------

  void screensInAWindow() {
    RootViewFixture root;
    auto window = std::make_shared<FakeWindowGateway>();
    QVERIFY(root.open({1280, 720}, [window](StateContainer& c) {
      test_app::useClock(c, [] { return QDateTime(kThursday, QTime(9, 0, 5)); });
      c.overrideProvider(
          windowGatewayProvider,
          [window](Ref<std::shared_ptr<WindowGateway>>&) -> std::shared_ptr<WindowGateway> { return window; });
    }));
    // No place: the prompt alone, the buttons still there, Escape leaves.
    root.router().go(QStringLiteral("/masjid-display"));
    QTRY_VERIFY(root.shown("masjid-location-prompt"));
    QVERIFY(root.shown("masjid-leave"));
    QVERIFY(!root.shown("masjid-clock"));
    QTRY_VERIFY(window->fullScreen);
    QTest::keyClick(&root.view(), Qt::Key_Escape);
    QTRY_COMPARE(root.router().location(), QStringLiteral("/more"));
    QTRY_VERIFY(!window->fullScreen);

    QVERIFY(awaitResult(root.container().read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.locationLat = kLat, .locationLng = kLng, .locationLabel = QStringLiteral("Jakarta")});
    })));
    root.router().go(QStringLiteral("/masjid-display/settings"));
    QTRY_VERIFY(root.shown("masjid-name"));
    QVERIFY(root.shown("iqamah-fajr-value"));
    QCOMPARE(root.shown("iqamah-fajr-value")->property("text").toString(), QStringLiteral("15"));
    root.click(root.shown("iqamah-fajr-plus"));
    QTRY_COMPARE(root.shown("iqamah-fajr-value")->property("text").toString(), QStringLiteral("16"));
    root.click(root.shown("masjid-open"));
    QTRY_VERIFY(root.shown("masjid-clock"));
    QCOMPARE(root.shown("masjid-clock")->property("text").toString(), QStringLiteral("09:00"));
    QCOMPARE(root.shown("masjid-name-text")->property("text").toString(), QStringLiteral("Jakarta"));
    QVERIFY(root.shown("masjid-time-fajr"));
    QVERIFY(!root.shown("masjid-day-tomorrow"));
    QVERIFY(!root.shown("masjid-qr"));
    root.click(root.shown("masjid-settings"));
    QTRY_COMPARE(root.router().location(), QStringLiteral("/masjid-display/settings"));
    QTRY_VERIFY(!window->fullScreen);
    root.close();
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "WIB-7");
  // A widgets application: QtTest's key helpers take the application for one when widgets are
  // built in.
  QApplication app(argc, argv);
  TestMasjidDisplayScreen test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_masjid_display_screen.moc"
