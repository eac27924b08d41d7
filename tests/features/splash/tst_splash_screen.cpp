#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/splash/presentation/splash_screen_model.h"
#include "app/startup/startup_services.h"
#include "tests/support/await_future.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QPointer>
#include <QQuickItem>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>
#include <vector>

namespace {

// Timers the test fires by hand: no test waits for real time.
struct FakeTimers {
  struct Pending {
    std::function<void()> fire;
    bool cancelled = false;
  };
  std::map<int, std::shared_ptr<Pending>> byDelay;

  SplashScreenModel::TimerStart start() {
    return [this](int ms, std::function<void()> fire) -> std::function<void()> {
      auto p = std::make_shared<Pending>(Pending{std::move(fire)});
      byDelay[ms] = p;
      return [p] { p->cancelled = true; };
    };
  }
  // Fires like a real timer: a cancelled one does nothing.
  void fire(int ms) {
    const auto p = byDelay.at(ms);
    if (!p->cancelled) p->fire();
  }
  bool cancelled(int ms) const { return byDelay.at(ms)->cancelled; }
};

struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  FakeTimers timers;
  QStringList navigations;

  Fixture() {
    test_app::useFolders(c, dir.path());
    QObject::connect(router().get(), &Router::locationChanged, [this] { navigations << router()->path(); });
  }
  std::shared_ptr<Router> router() { return c.read(routerProvider); }
  PrefsStore& prefs() { return *c.read(sharedPrefsProvider); }
  std::unique_ptr<SplashScreenModel> splash() { return std::make_unique<SplashScreenModel>(&c, timers.start()); }
};

}  // namespace

class TestSplashScreen : public QObject {
  Q_OBJECT

 private slots:
  void leavesAfterTheDelayByTheSetupGate_data() {
    QTest::addColumn<QString>("setupDone");  // "" none, else the stored value
    QTest::addColumn<QString>("target");
    QTest::newRow("no preferences") << ""
                                    << "/onboarding";
    QTest::newRow("finished setup") << "true"
                                    << "/home";
    QTest::newRow("unfinished setup") << "false"
                                      << "/onboarding";
    QTest::newRow("wrong type counts as absent") << "text"
                                                 << "/onboarding";
  }
  void leavesAfterTheDelayByTheSetupGate() {
    QFETCH(QString, setupDone);
    QFETCH(QString, target);
    Fixture f;
    if (setupDone == u"true" || setupDone == u"false") {
      f.prefs().setBool(QStringLiteral("s.setupDone"), setupDone == u"true");
    } else if (!setupDone.isEmpty()) {
      f.prefs().setString(QStringLiteral("s.setupDone"), setupDone);
    }
    QCOMPARE(f.router()->path(), QStringLiteral("/splash"));
    const auto s = f.splash();
    f.timers.fire(SplashScreenModel::kGoDelayMs);
    QCOMPARE(f.navigations, QStringList{target});
    // It replaced the location: nothing to go back to.
    QVERIFY(!f.router()->back());
  }

  void aTapLeavesAtOnceAndTheTimerDoesNothingLater() {
    Fixture f;
    f.prefs().setBool(QStringLiteral("s.setupDone"), true);
    const auto s = f.splash();
    s->tap();
    QCOMPARE(f.navigations, QStringList{QStringLiteral("/home")});
    // A second tap and the timer find the router elsewhere: still one navigation.
    s->tap();
    f.timers.fire(SplashScreenModel::kGoDelayMs);
    QCOMPARE(f.navigations, QStringList{QStringLiteral("/home")});
  }

  void doesNotNavigateWhenTheRouterMovedAway() {
    Fixture f;
    const auto s = f.splash();
    f.router()->go(QStringLiteral("/qibla"));  // e.g. a notification tap
    f.timers.fire(SplashScreenModel::kGoDelayMs);
    s->tap();
    QCOMPARE(f.navigations, QStringList{QStringLiteral("/qibla")});
  }

  void closingCancelsBothTimers() {
    Fixture f;
    auto s = f.splash();
    QSignalSpy fade(s.get(), &SplashScreenModel::fadeStartedChanged);
    f.timers.fire(SplashScreenModel::kFadeDelayMs);
    QVERIFY(s->fadeStarted());
    QCOMPARE(fade.count(), 1);
    s.reset();
    QVERIFY(f.timers.cancelled(SplashScreenModel::kGoDelayMs));
    QVERIFY(f.timers.cancelled(SplashScreenModel::kFadeDelayMs));
    f.timers.fire(SplashScreenModel::kGoDelayMs);
    QVERIFY(f.navigations.isEmpty());
  }

  void isMountedFollowsTheScreensAndTellsEveryChange() {
    Fixture f;
    SplashMountedFlag& flag = SplashScreen::isMounted();
    QVERIFY(!flag.value());
    QSignalSpy changes(&flag, &SplashMountedFlag::changed);
    auto first = f.splash();
    QVERIFY(flag.value());
    auto second = f.splash();
    first.reset();
    QVERIFY(flag.value());  // one screen is still shown
    second.reset();
    QVERIFY(!flag.value());
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.at(0).at(0).toBool(), true);
    QCOMPARE(changes.at(1).at(0).toBool(), false);
  }

  void startupServicesReadTheFlagAndReportItsChanges() {
    Fixture f;
    AppStartupServices services(f.c, nullptr);
    QSignalSpy gate(&services, &StartupServices::whatsNewGateChanged);
    QVERIFY(!services.splashMounted());
    auto s = f.splash();
    QVERIFY(services.splashMounted());
    s.reset();
    QVERIFY(!services.splashMounted());
    QCOMPARE(gate.count(), 2);
  }

  void versionLineSourceIsTheApplicationVersion() {
    Fixture f;
    QCoreApplication::setApplicationVersion(QString());
    QCOMPARE(f.splash()->version(), QString());
    QCoreApplication::setApplicationVersion(QStringLiteral("1.8.2"));
    QCOMPARE(f.splash()->version(), QStringLiteral("1.8.2"));
    QVERIFY(f.splash()->logoUrl().toString().endsWith(u"branding/logo_sq.png"));
  }

  // In the root view the home is built while the splash shows, hidden and deaf to Back, and going
  // there shows those very items; going anywhere else drops them.
  void theNextScreenIsBuiltBehindTheSplash_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("shownName");
    QTest::addColumn<bool>("sameHome");
    QTest::addColumn<bool>("pushed");  // put on top of the splash instead of going there
    QTest::newRow("home") << "/home"
                          << "home-flick" << true << false;
    QTest::newRow("another tab of the shell") << "/more"
                                              << "more-screen" << false << false;
    QTest::newRow("a screen outside the shell") << "/onboarding"
                                                << "ob-next" << false << false;
    QTest::newRow("a screen pushed over the splash") << "/onboarding"
                                                     << "ob-next" << false << true;
  }
  void theNextScreenIsBuiltBehindTheSplash() {
    QFETCH(QString, target);
    QFETCH(QString, shownName);
    QFETCH(bool, sameHome);
    QFETCH(bool, pushed);
    RootViewFixture root;
    QVERIFY(root.open({1000, 700}, [](StateContainer& c) {
      c.read(sharedPrefsProvider)->setBool(QStringLiteral("s.setupDone"), true);
    }));
    QCOMPARE(root.router().path(), QStringLiteral("/splash"));
    QPointer<QQuickItem> ahead;
    QTRY_VERIFY((ahead = root.view().contentItem()->findChild<QQuickItem*>(QStringLiteral("home-flick"))));
    QVERIFY(!ahead->isVisible());
    QVERIFY(root.shown(QStringLiteral("splash-screen")));

    // Back on the splash reaches no hidden shell: nothing moves, nothing closes.
    QTest::keyClick(&root.view(), Qt::Key_Escape);
    QTest::keyClick(&root.view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCOMPARE(root.router().path(), QStringLiteral("/splash"));
    QVERIFY(root.view().isVisible());
    QVERIFY(ahead);

    if (pushed) {
      root.router().push(target);
    } else {
      root.router().go(target);
    }
    QCoreApplication::processEvents();
    QTRY_VERIFY(root.shown(shownName));
    if (sameHome) {
      QCOMPARE(root.shown(shownName), ahead.data());
    } else {
      QTRY_VERIFY(!ahead);
    }
    if (!pushed) QVERIFY(!root.shown(QStringLiteral("splash-screen")));
    // A page built ahead leaves with the stack like any other.
    QPointer<QQuickItem> shown = root.shown(shownName);
    root.router().go(QStringLiteral("/qibla/ar"));
    QTRY_VERIFY(!shown);
    root.close();
  }

  // Leaving the splash only shows what was built behind it: the home was laid out at the window's
  // size (following a resize) and for the home itself, its cards (a place, so the prayer cards
  // too) where they stay once shown, and neither it nor the splash is laid out again on the way.
  void leavingTheSplashLaysNothingOutAgain() {
    RootViewFixture root;
    QVERIFY(root.open({1000, 700}, [](StateContainer& c) {
      c.read(sharedPrefsProvider)->setBool(QStringLiteral("s.setupDone"), true);
      test_app::useClock(c, [] { return QDateTime(QDate(2026, 6, 10), QTime(18, 10)); });
      awaitResult(c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
        return s.copyWith({.locationLat = 52.52, .locationLng = 13.405});
      }));
    }));
    QPointer<QQuickItem> splash = root.shown(QStringLiteral("splash-screen"));
    QVERIFY(splash);
    QSignalSpy splashResized(splash.data(), &QQuickItem::widthChanged);
    QPointer<QQuickItem> flick;
    QTRY_VERIFY((flick = root.view().contentItem()->findChild<QQuickItem*>(QStringLiteral("home-flick"))));
    // Built a little in every frame: sized once the shell's layout has run.
    QTRY_VERIFY(flick->width() > 0);
    QVERIFY(!flick->isVisible());
    const QRectF inWindow = flick->mapRectToScene(flick->boundingRect());
    root.view().resize(1200, 700);
    QTRY_COMPARE(splash->width(), 1200.0);
    QTRY_COMPARE(flick->width() - inWindow.width(), 200.0);
    QCOMPARE(splashResized.count(), 1);
    root.view().resize(1000, 700);
    QTRY_COMPARE(flick->mapRectToScene(flick->boundingRect()), inWindow);

    // Every item of the home, shown or not (a repeater's items are no child objects of it).
    const auto itemsOf = [](QQuickItem* top) {
      std::vector<QQuickItem*> items{top};
      for (size_t i = 0; i < items.size(); ++i) {
        for (QQuickItem* child : items[i]->childItems()) items.push_back(child);
      }
      return items;
    };
    // Every card with something to say says it by now (today's prayers are the last to come).
    QTRY_VERIFY(std::ranges::any_of(itemsOf(flick), [](QQuickItem* i) { return i->objectName() == u"strip-isha"; }));
    std::vector<std::pair<QPointer<QQuickItem>, QRectF>> placed;
    for (QQuickItem* item : itemsOf(flick)) placed.emplace_back(item, item->mapRectToScene(item->boundingRect()));

    splashResized.clear();
    QSignalSpy homeResized(flick.data(), &QQuickItem::widthChanged);
    root.router().go(QStringLiteral("/home"));
    QTRY_VERIFY(root.shown(QStringLiteral("home-flick")));
    QCOMPARE(root.shown(QStringLiteral("home-flick")), flick.data());
    QVERIFY(root.shown(QStringLiteral("strip-isha")));
    QVERIFY(quick_test::nextFrame(root.view()));
    for (const auto& [item, rect] : placed) {
      if (item) QCOMPARE(item->mapRectToScene(item->boundingRect()), rect);
    }
    QCOMPARE(homeResized.count(), 0);
    QCOMPARE(splashResized.count(), 0);
    QTRY_VERIFY(!splash);
    root.close();
  }
};

QTEST_MAIN(TestSplashScreen)
#include "tst_splash_screen.moc"
