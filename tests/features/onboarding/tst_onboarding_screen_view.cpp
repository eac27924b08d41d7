// The first-run setup in the root view: every control a page offers carries its key, the frame's
// buttons per page, the location page's ways out per failure, the Arabic size slider, start at
// login, the language turning the setup right to left at once, and finishing at "/home". And the
// place chosen by hand where detection fails, from the setup and from Settings → Location, by
// name or by coordinates, up to a home that shows the next prayer.
#include "app/app.h"
#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/domain/location/location_service.h"
#include "app/features/onboarding/presentation/onboarding_platform.h"
#include "app/l10n/app_localizations.h"
#include "app/platform/login_item.h"
#include "tests/support/fake_position_source.h"
#include "tests/support/quick_view.h"
#include "tests/support/test_app.h"

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QtTest>

extern void qml_register_types_Tavrel();

namespace {

class FakePlatform : public OnboardingPlatform {
 public:
  std::optional<LocationDetectError> failWith;
  QFuture<DetectedLocation> detectLocation() override {
    if (failWith)
      return QtFuture::makeExceptionalFuture<DetectedLocation>(
          std::make_exception_ptr(LocationDetectException(*failWith)));
    return QtFuture::makeReadyFuture(DetectedLocation{
        .lat = 24.86, .lng = 67.0, .country = QStringLiteral("PK"), .label = QStringLiteral("Karachi")});
  }
  QFuture<std::optional<QString>> networkCountryCode() override {
    return QtFuture::makeReadyFuture(std::optional<QString>());
  }
  QFuture<bool> requestNotifications() override { return QtFuture::makeReadyFuture(true); }
  void openLocationSettings() override {}
  void openAppSettings() override {}
};

class FakeLoginItem : public LoginItemGateway {
 public:
  int enabled = 0;
  QFuture<bool> isEnabled() override { return QtFuture::makeReadyFuture(enabled > 0); }
  QFuture<void> setEnabled(bool on) override {
    if (on) ++enabled;
    return QtFuture::makeReadyFuture();
  }
};

struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  std::shared_ptr<FakeLoginItem> login = std::make_shared<FakeLoginItem>();
  std::shared_ptr<FakePositionSource> position = std::make_shared<FakePositionSource>();
  std::unique_ptr<QQuickView> view = std::make_unique<QQuickView>();
  QStringList warnings;

  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    c.overrideProvider(onboardingPlatformProvider, [this](Ref<std::shared_ptr<OnboardingPlatform>>&) {
      return std::shared_ptr<OnboardingPlatform>(platform);
    });
    c.overrideProvider(onboardingDelayProvider, [](Ref<OnboardingDelay>&) {
      return OnboardingDelay([](std::chrono::milliseconds) { return QtFuture::makeReadyFuture(); });
    });
    c.overrideProvider(deviceCountryProvider, [](Ref<std::optional<QString>>&) { return std::optional<QString>(); });
    c.overrideProvider(loginItemGatewayProvider, [this](Ref<std::shared_ptr<LoginItemGateway>>&) {
      return std::shared_ptr<LoginItemGateway>(login);
    });
    position->serviceOn = false;  // a desktop without a location service
    c.overrideProvider(positionSourceProvider, [this](Ref<std::shared_ptr<PositionSource>>&) {
      return std::shared_ptr<PositionSource>(position);
    });
    StateContainer::setInstance(&c);
    AppFrame::instance()->followSettings(c);  // language and direction follow the settings
    quick_test::loadView(*view, QUrl(QStringLiteral("qrc:/Tavrel/App.qml")), {500, 900}, warnings);
  }
  ~Fixture() {
    view.reset();
    StateContainer::setInstance(nullptr);
  }
  void open(const QString& location) {
    c.read(routerProvider)->go(location);
    settle();
  }
  // Lets the futures, bindings and the 280 ms page slide finish.
  void settle() {
    for (int i = 0; i < 8; ++i) {
      QCoreApplication::processEvents();
      QTest::qWait(50);
    }
  }
  QQuickItem* item(const QString& key) const {
    // The current screen's control of that key (an earlier screen may still be in the stack).
    // Walks the item tree: a Repeater's items are children of its parent item only there.
    QQuickItem* found = nullptr;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* at) {
      for (QQuickItem* i : at->childItems()) {
        if (i->objectName() == key && (i->isVisible() || !found)) found = i;
        walk(i);
      }
    };
    walk(view->contentItem());  // the screens and the popups above them
    return found;
  }
  bool shown(const QString& key) const {
    QQuickItem* i = item(key);
    return i && i->isVisible() && i->window();
  }
  // Whether the control is on the page in view (not on a page slid out of the window).
  bool onScreen(const QString& key) const {
    QQuickItem* i = item(key);
    if (!i || !i->isVisible()) return false;
    const QPointF at = i->mapToScene(QPointF(i->width() / 2, i->height() / 2));
    return at.x() >= 0 && at.x() <= view->width();
  }
  void click(const QString& key) {
    QQuickItem* i = item(key);
    QVERIFY2(i, qPrintable(key));
    QVERIFY2(QMetaObject::invokeMethod(i, "clicked"), qPrintable(key));
    settle();
  }
  QString text(const QString& key) const { return item(key)->property("text").toString(); }
  // Types into the search field of the open place chooser and waits for the first listed place.
  void searchPlace(const QString& typed) {
    QTRY_VERIFY(shown(QStringLiteral("place-search")));
    auto* field = item(QStringLiteral("place-search"))->property("field").value<QQuickItem*>();
    QVERIFY(field);
    field->forceActiveFocus();
    for (const QChar c : typed) QTest::keyClick(view.get(), c.toLatin1());
    QTRY_VERIFY(shown(QStringLiteral("place-row-0")));
  }
  // The home screen shows the next prayer's time, not the way to set a place.
  void verifyHomeShowsTheNextPrayer() {
    open(QStringLiteral("/home"));
    QTRY_VERIFY(shown(QStringLiteral("nextTime")));
    QVERIFY(!text(QStringLiteral("nextTime")).isEmpty());
    QVERIFY(!shown(QStringLiteral("home-set-location")));
  }
  SettingsStatePtr state() { return c.read(settingsControllerProvider)->state(); }
  void change(const SettingsController::Change& fn) {
    c.read(settingsControllerProvider)->mutate(fn);
    settle();
  }
};

}  // namespace

class TestOnboardingScreenView : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    qml_register_types_Tavrel();
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
  }

  // Each page's controls carry their keys and show on that page; the frame's buttons follow the page.
  void everyPageShowsItsKeyedControls() {
    Fixture f;
    f.open(QStringLiteral("/onboarding"));
    QCOMPARE(f.view->status(), QQuickView::Ready);
    const QList<QPair<QString, QStringList>> pages = {
        {"language", {"ob-lang-en", "ob-lang-id", "ob-lang-ar"}},
        {"location", {"ob-use-location"}},
        {"prayer",
         {"ob-method-muslimWorldLeague", "ob-method-isna", "ob-method-egyptian", "ob-method-ummAlQura",
          "ob-method-karachi", "ob-method-tehran", "ob-method-singapore", "ob-asr-standard", "ob-asr-hanafi"}},
        {"reading",
         {"ob-script-uthmani", "ob-script-indoPak", "ob-arabic-size", "ob-text-small", "ob-text-normal",
          "ob-text-large", "ob-text-xLarge", "ob-theme-dark", "ob-theme-light", "ob-theme-system"}},
        {"adhan",
         {"ob-prayer-fajr", "ob-prayer-dhuhr", "ob-prayer-asr", "ob-prayer-maghrib", "ob-prayer-isha", "ob-sound-adzan",
          "ob-sound-defaultBeep", "ob-allow-notifications"}},
        {"startup", {"ob-login-yes", "ob-login-skip"}},
        {"features", {"ob-feature-news", "ob-feature-goal", "ob-feature-recite"}},
        {"done", {}},
    };
    for (qsizetype i = 0; i < pages.size(); ++i) {
      const auto& [step, keys] = pages[i];
      for (const QString& key : keys) QVERIFY2(f.onScreen(key), qPrintable(step + QStringLiteral(": ") + key));
      QCOMPARE(f.shown(QStringLiteral("ob-back")), i > 0);
      QCOMPARE(f.shown(QStringLiteral("ob-skip")), step != u"done");
      QCOMPARE(f.shown(QStringLiteral("ob-next")), step != u"done");
      QCOMPARE(f.shown(QStringLiteral("ob-start")), step == u"done");
      if (step != u"done") f.click(QStringLiteral("ob-next"));
    }
    QVERIFY(!f.onScreen(QStringLiteral("ob-lang-en")));  // slid away
    f.click(QStringLiteral("ob-start"));
    QCOMPARE(f.c.read(routerProvider)->path(), QStringLiteral("/home"));
    QCOMPARE(f.c.read(sharedPrefsProvider)->getBool(QStringLiteral("s.setupDone")), std::optional<bool>(true));
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
  }

  void openingOnAStepOffersBackAndSkip() {
    Fixture f;
    f.open(QStringLiteral("/onboarding?step=location"));
    QVERIFY(f.onScreen(QStringLiteral("ob-use-location")));
    QVERIFY(f.shown(QStringLiteral("ob-back")));
    QCOMPARE(f.text(QStringLiteral("ob-skip")), QStringLiteral("Skip"));
    f.click(QStringLiteral("ob-skip"));  // one page on
    QVERIFY(f.onScreen(QStringLiteral("ob-method-isna")));
    f.click(QStringLiteral("ob-back"));
    f.click(QStringLiteral("ob-back"));
    QVERIFY(f.onScreen(QStringLiteral("ob-lang-en")));
    QVERIFY(!f.shown(QStringLiteral("ob-back")));
    QCOMPARE(f.text(QStringLiteral("ob-skip")), QStringLiteral("Skip setup"));
    // Skip setup: the defaults, then home; the setup counts as done.
    f.click(QStringLiteral("ob-skip"));
    QCOMPARE(f.c.read(routerProvider)->path(), QStringLiteral("/home"));
    QCOMPARE(f.c.read(sharedPrefsProvider)->getBool(QStringLiteral("s.setupDone")), std::optional<bool>(true));
  }

  void locationFailuresOfferTheirWaysOut() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("qml|QML")));
    Fixture f;
    f.open(QStringLiteral("/onboarding?step=location"));
    struct Case {
      LocationDetectError error;
      bool openSettings, turnOn;
      QString message;
    };
    const Case cases[] = {
        {LocationDetectError::deniedForever, true, false, QStringLiteral("Location is turned off for Tavrel")},
        {LocationDetectError::serviceDisabled, false, true, QStringLiteral("Location is switched off")},
        {LocationDetectError::timeout, false, false, QStringLiteral("Couldn't find your location")},
        {LocationDetectError::denied, false, false, QStringLiteral("No problem.")},
    };
    f.click(QStringLiteral("ob-use-location"));  // found first: a place note and "Try again"
    QVERIFY(f.text(QStringLiteral("ob-location-note")).endsWith(u"Karachi"));
    QCOMPARE(f.text(QStringLiteral("ob-use-location")), QStringLiteral("Try again"));
    for (const Case& k : cases) {
      f.platform->failWith = k.error;
      f.click(f.shown(QStringLiteral("ob-retry")) ? QStringLiteral("ob-retry") : QStringLiteral("ob-use-location"));
      QVERIFY(f.text(QStringLiteral("ob-location-error")).startsWith(k.message));
      QVERIFY(!f.shown(QStringLiteral("ob-location-note")));
      QVERIFY(!f.shown(QStringLiteral("ob-use-location")));
      QCOMPARE(f.shown(QStringLiteral("ob-open-settings")), k.openSettings);
      QCOMPARE(f.shown(QStringLiteral("ob-turn-on-location")), k.turnOn);
      QVERIFY(f.shown(QStringLiteral("ob-retry")));
    }
    // Retry after a failure finds the place again.
    f.platform->failWith.reset();
    f.click(QStringLiteral("ob-retry"));
    QVERIFY(f.shown(QStringLiteral("ob-location-note")));
    QVERIFY(!f.shown(QStringLiteral("ob-retry")));
  }

  // Detection fails (no location service): the page offers "Choose a place"; typing finds the
  // place, a click saves it as the current and the home place, and the setup ends on a home that
  // shows the next prayer.
  void aPlaceChosenByNameWhenDetectionFails() {
    Fixture f;
    f.platform->failWith = LocationDetectError::serviceDisabled;
    f.open(QStringLiteral("/onboarding?step=location"));
    QVERIFY(f.shown(QStringLiteral("ob-choose-place")));
    f.click(QStringLiteral("ob-use-location"));
    QVERIFY(f.shown(QStringLiteral("ob-turn-on-location")));
    f.click(QStringLiteral("ob-choose-place-failed"));
    QVERIFY(!f.shown(QStringLiteral("place-detect")));  // the page has its own detection
    // The prompt follows the gazetteer's first load (seconds in a checked build).
    QTRY_COMPARE_WITH_TIMEOUT(f.text(QStringLiteral("place-search-status")),
                              AppLocalizations(u"en").placeSearchPrompt(), 30000);
    f.searchPlace(QStringLiteral("zurich"));
    f.click(QStringLiteral("place-row-0"));
    QTRY_VERIFY(!f.shown(QStringLiteral("place-search")));
    const QString zurich = QString::fromUtf8("Zürich, Switzerland");
    QCOMPARE(f.state()->locationLabel, std::optional<QString>(zurich));
    QCOMPARE(f.state()->homeLabel, std::optional<QString>(zurich));
    QCOMPARE(f.state()->locCountry, std::optional<QString>(QStringLiteral("CH")));
    QCOMPARE(f.state()->homeCountry, std::optional<QString>(QStringLiteral("CH")));
    QTRY_VERIFY(f.shown(QStringLiteral("ob-location-note")));
    QVERIFY(f.text(QStringLiteral("ob-location-note")).endsWith(zurich));
    while (f.shown(QStringLiteral("ob-next"))) f.click(QStringLiteral("ob-next"));
    f.click(QStringLiteral("ob-start"));
    QCOMPARE(f.c.read(routerProvider)->path(), QStringLiteral("/home"));
    f.verifyHomeShowsTheNextPrayer();
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
  }

  // The home card without a place opens the chooser, whose "Use my location" runs detection
  // (no service here: nothing saved, and the message offers the chooser again); Settings →
  // Location opens it too, and its search saves the place.
  void settingsLocationChoosesAPlace() {
    Fixture f;
    f.open(QStringLiteral("/home"));
    QVERIFY(f.shown(QStringLiteral("home-set-location")));
    f.click(QStringLiteral("home-set-location"));
    QTRY_VERIFY(f.shown(QStringLiteral("place-detect")));
    f.click(QStringLiteral("place-detect"));  // closes the sheet; detection finds no service
    QTRY_VERIFY(!f.shown(QStringLiteral("place-search")));
    QTRY_VERIFY(f.position->calls.contains(QStringLiteral("service")));
    QVERIFY(!f.state()->locationLat);
    // The failure's message offers the chooser again; closing it leaves the place unset.
    QTRY_VERIFY(f.shown(QStringLiteral("detect-choose-place")));
    f.click(QStringLiteral("detect-choose-place"));
    QTRY_VERIFY(f.shown(QStringLiteral("place-search")));
    QTest::keyClick(f.view.get(), Qt::Key_Escape);
    QTRY_VERIFY(!f.shown(QStringLiteral("place-search")));
    QVERIFY(!f.state()->locationLat);

    f.open(QStringLiteral("/settings"));
    f.click(QStringLiteral("settings-location"));
    f.searchPlace(QStringLiteral("mecca"));
    f.click(QStringLiteral("place-row-0"));
    // The row chosen is the holy city under the name that was typed.
    QTRY_COMPARE(f.state()->locationLabel, std::optional<QString>(QStringLiteral("Mecca, Saudi Arabia")));
    QCOMPARE(f.state()->homeLabel, f.state()->locationLabel);
    QVERIFY(std::abs(*f.state()->locationLat - 21.4266) < 0.001);
    QTRY_COMPARE(f.item(QStringLiteral("settings-location"))->property("value").toString(),
                 QStringLiteral("Mecca, Saudi Arabia"));
    f.verifyHomeShowsTheNextPrayer();
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
  }

  // Coordinates that are not a point on earth are refused with a message and nothing saved;
  // valid ones are named offline and saved.
  void aPlaceByCoordinates() {
    Fixture f;
    f.open(QStringLiteral("/settings"));
    f.click(QStringLiteral("settings-location"));
    QTRY_VERIFY(f.shown(QStringLiteral("place-lat")));
    const AppLocalizations en(u"en");
    const QList<std::tuple<QString, QString, QString>> refused = {{"abc", "10", en.coordsNotNumber()},
                                                                  {"nan", "10", en.coordsNotNumber()},
                                                                  {"91", "10", en.coordsLatRange()},
                                                                  {"10", "181", en.coordsLngRange()}};
    for (const auto& [lat, lng, message] : refused) {
      f.item(QStringLiteral("place-lat"))->setProperty("text", lat);
      f.item(QStringLiteral("place-lng"))->setProperty("text", lng);
      f.click(QStringLiteral("place-use-coords"));
      QCOMPARE(f.text(QStringLiteral("place-coords-message")), message);
      QVERIFY(!f.state()->locationLat);
    }
    f.item(QStringLiteral("place-lat"))->setProperty("text", QStringLiteral("-6.2"));
    f.item(QStringLiteral("place-lng"))->setProperty("text", QStringLiteral("106.8166"));
    f.click(QStringLiteral("place-use-coords"));
    QTRY_COMPARE(f.state()->locationLat, std::optional<double>(-6.2));
    QCOMPARE(f.state()->locationLng, std::optional<double>(106.8166));
    QVERIFY2(f.state()->locationLabel->endsWith(QStringLiteral(", Indonesia")), qPrintable(*f.state()->locationLabel));
    QCOMPARE(f.state()->locCountry, std::optional<QString>(QStringLiteral("ID")));
    f.verifyHomeShowsTheNextPrayer();
    QVERIFY2(f.warnings.isEmpty(), qPrintable(f.warnings.join(u'\n')));
  }

  void arabicSizeSliderPublishesEachStepAndStoresOnce() {
    Fixture f;
    f.change([](const SettingsState& s) { return s.copyWith({.arabicTextPx = 60}); });
    f.open(QStringLiteral("/onboarding?step=reading"));
    QQuickItem* slider = f.item(QStringLiteral("ob-arabic-size"));
    QCOMPARE(slider->property("value").toDouble(), 48.0);  // the nearer end
    QVERIFY(f.text(QStringLiteral("ob-arabic-size-label")).contains(u"60 pt"));

    SettingsController* controller = f.c.read(settingsControllerProvider).get();
    controller->flush();
    const QString key = QStringLiteral("s.arPx");
    PrefsStore& prefs = *f.c.read(sharedPrefsProvider);
    for (int px = 20; px <= 30; ++px) {
      slider->setProperty("value", px);
      QMetaObject::invokeMethod(slider, "moved");
      QCOMPARE(f.state()->arabicTextPx, double(px));  // published at once
    }
    QVERIFY(f.text(QStringLiteral("ob-arabic-size-label")).contains(u"30 pt"));
    QVERIFY(controller->hasPendingWrite());  // the file waits for the slider to rest
    controller->flush();
    QCOMPARE(prefs.getDouble(key).value_or(prefs.getInt(key).value_or(0)), 30.0);
  }

  void startAtLoginMovesOnEitherWay() {
    Fixture f;
    f.open(QStringLiteral("/onboarding?step=startup"));
    f.click(QStringLiteral("ob-login-skip"));
    QCOMPARE(f.login->enabled, 0);
    QVERIFY(f.onScreen(QStringLiteral("ob-feature-goal")));
    f.click(QStringLiteral("ob-back"));
    f.click(QStringLiteral("ob-login-yes"));
    QCOMPARE(f.login->enabled, 1);
    QVERIFY(f.onScreen(QStringLiteral("ob-feature-goal")));
    // The goal switch: one juz a day with the streak.
    QVERIFY(QMetaObject::invokeMethod(f.item(QStringLiteral("ob-feature-goal")), "toggled", Q_ARG(bool, true)));
    f.settle();
    QVERIFY(f.state()->quranGoalEnabled && f.state()->quranStreakEnabled);
    QVERIFY(f.item(QStringLiteral("ob-feature-goal-switch"))->property("checked").toBool());
  }

  void choosingArabicTurnsTheSetupRightToLeftAtOnce() {
    Fixture f;
    f.open(QStringLiteral("/onboarding"));
    QVERIFY(f.item(QStringLiteral("ob-lang-en"))->property("selected").toBool());
    const qreal nextLtr = f.item(QStringLiteral("ob-next"))->mapToScene(QPointF()).x();
    QVERIFY(nextLtr > f.view->width() / 2);
    f.click(QStringLiteral("ob-lang-ar"));
    QCOMPARE(f.state()->locale, QStringLiteral("ar"));
    QVERIFY(f.item(QStringLiteral("ob-lang-ar"))->property("selected").toBool());
    QVERIFY(!f.item(QStringLiteral("ob-lang-en"))->property("selected").toBool());
    QCOMPARE(f.text(QStringLiteral("ob-next")), QStringLiteral("التالي"));
    QVERIFY(f.item(QStringLiteral("ob-next"))->mapToScene(QPointF()).x() < f.view->width() / 2);
    // The next page slides in from the left and shows.
    f.click(QStringLiteral("ob-next"));
    QVERIFY(f.onScreen(QStringLiteral("ob-use-location")));
    QVERIFY(!f.onScreen(QStringLiteral("ob-lang-en")));
  }

  void prayerPageRecommendsTheCountrysMethod() {
    Fixture f;
    f.open(QStringLiteral("/onboarding?step=location"));
    f.click(QStringLiteral("ob-use-location"));  // Karachi, PK
    f.click(QStringLiteral("ob-next"));
    QCOMPARE(f.state()->calcMethod, CalcMethod::karachi);
    const QStringList order = {"karachi", "muslimWorldLeague", "isna", "egyptian", "ummAlQura", "tehran", "singapore"};
    qreal y = -1;
    for (const QString& m : order) {
      QQuickItem* card = f.item(QStringLiteral("ob-method-") + m);
      QVERIFY(card->mapToScene(QPointF()).y() > y);
      y = card->mapToScene(QPointF()).y();
      QCOMPARE(card->property("badge").toString(), m == u"karachi" ? QStringLiteral("Recommended") : QString());
      QCOMPARE(card->property("selected").toBool(), m == u"karachi");
    }
    QCOMPARE(f.item(QStringLiteral("ob-method-singapore"))->property("label").toString(),
             QStringLiteral("Kemenag / JAKIM / MUIS"));
    f.click(QStringLiteral("ob-method-isna"));
    QVERIFY(f.item(QStringLiteral("ob-method-isna"))->property("selected").toBool());
    f.click(QStringLiteral("ob-back"));
    f.click(QStringLiteral("ob-next"));
    QCOMPARE(f.state()->calcMethod, CalcMethod::isna);
  }
};

QTEST_MAIN(TestOnboardingScreenView)
#include "tst_onboarding_screen_view.moc"
