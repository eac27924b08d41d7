// The first-run setup's view model without QML: moves, skipping and finishing, the country
// sources with their bounded waits, the regional defaults that never override a choice, the
// location page's states, and the adhan and feature choices.
#include "app/core/hijri/hijri_cells.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/location/location_service.h"
#include "app/features/onboarding/presentation/onboarding_platform.h"
#include "app/features/onboarding/presentation/onboarding_screen_model.h"
#include "tests/support/await_future.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QPromise>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A platform whose answers the test sets and releases by hand.
class FakePlatform : public OnboardingPlatform {
 public:
  // One promise per lookup, in call order, so a test can answer the first one long after a second
  // has begun.
  std::vector<std::shared_ptr<QPromise<std::optional<QString>>>> lookups;
  // Empty until a test sets it, and calling an empty std::function throws, so set it before
  // anything runs detection.
  std::function<QFuture<DetectedLocation>()> detectFn;
  int locationSettings = 0, appSettings = 0;

  QFuture<DetectedLocation> detectLocation() override { return detectFn(); }
  // Hands out a started but unfinished future; whoever waits on it goes on waiting until answer()
  // is called for that index.
  QFuture<std::optional<QString>> networkCountryCode() override {
    auto p = std::make_shared<QPromise<std::optional<QString>>>();
    p->start();
    lookups.push_back(p);
    return p->future();
  }
  QFuture<bool> requestNotifications() override { return QtFuture::makeReadyFuture(true); }
  void openLocationSettings() override { ++locationSettings; }
  void openAppSettings() override { ++appSettings; }
  // The result must be added before finish(), as a finished promise takes no more results. An
  // index with no lookup behind it throws from at().
  void answer(size_t i, std::optional<QString> code) {
    lookups.at(i)->addResult(code);
    lookups.at(i)->finish();
  }
};

// Delays the test fires by hand.
struct Delays {
  std::vector<std::shared_ptr<QPromise<void>>> pending;
  // The list is copied and cleared first because finishing one delay may make the model ask for
  // another. That one lands in the emptied list and waits for the next call, instead of changing
  // the list during the loop.
  void fireAll() {
    auto all = pending;
    pending.clear();
    for (auto& p : all) p->finish();
  }
};

// Each test builds its own, with its own folder and container. The overrides capture this, so the
// fixture has to stay where it was built.
struct Fixture {
  QTemporaryDir dir;
  StateContainer c;
  std::shared_ptr<FakePlatform> platform = std::make_shared<FakePlatform>();
  Delays delays;
  std::optional<QString> deviceCountry;

  Fixture() {
    test_app::useFolders(c, dir.path(), QStringLiteral("docs"));
    c.overrideProvider(onboardingPlatformProvider, [this](Ref<std::shared_ptr<OnboardingPlatform>>&) {
      return std::shared_ptr<OnboardingPlatform>(platform);
    });
    c.overrideProvider(onboardingDelayProvider, [this](Ref<OnboardingDelay>&) {
      // The requested length is ignored: a wait ends when fireAll() is called, so timeouts can be
      // tested without sleeping.
      return OnboardingDelay([this](std::chrono::milliseconds) {
        auto p = std::make_shared<QPromise<void>>();
        p->start();
        delays.pending.push_back(p);
        return p->future();
      });
    });
    // Reads the member when the provider is evaluated, so a test sets the country before it makes
    // the model.
    c.overrideProvider(deviceCountryProvider, [this](Ref<std::optional<QString>>&) { return deviceCountry; });
  }
  SettingsStatePtr state() { return c.read(settingsControllerProvider)->state(); }
  PrefsStore& prefs() { return *c.read(sharedPrefsProvider); }
  // The model holds a pointer to the container, so it must go before the fixture does; tests get
  // this by declaring it after the fixture.
  std::unique_ptr<OnboardingScreenModel> model() { return std::make_unique<OnboardingScreenModel>(&c); }
  // Spins until the future is done (firing waits when asked).
  template <typename T>
  void settle(QFuture<T> f) {
    // A failed QVERIFY returns from settle() alone; the calling test is marked as failed but
    // carries on with its next line.
    QVERIFY(awaitFuture(f, 5000));
  }
};

}  // namespace

class TestOnboardingScreen : public QObject {
  Q_OBJECT

 private slots:
  void opensOnTheRoutesStepAndMarksTheSetupStarted() {
    Fixture f;
    // Making the model is enough to write the flag; no page has to be opened.
    auto vm = f.model();
    QCOMPARE(f.prefs().getBool(QStringLiteral("s.setupDone")), std::optional<bool>(false));
    vm->setInitialStep(QStringLiteral("location"));
    QCOMPARE(vm->index(), 1);
    // Step names are case-sensitive, and an unknown one goes to the first page instead of leaving
    // the index at 1.
    vm->setInitialStep(QStringLiteral("Location"));
    QCOMPARE(vm->index(), 0);
    // Back on the first page and Next on the last stay where they are.
    f.settle(vm->back());
    QCOMPARE(vm->index(), 0);
    vm->setInitialStep(QStringLiteral("done"));
    f.settle(vm->next());
    QCOMPARE(vm->index(), 7);
  }

  void rerunKeepsTheFinishedFlag() {
    Fixture f;
    // Has to come before the model is made, since its construction is what marks the setup as
    // started.
    f.prefs().setBool(QStringLiteral("s.setupDone"), true);
    auto vm = f.model();
    QCOMPARE(f.prefs().getBool(QStringLiteral("s.setupDone")), std::optional<bool>(true));
  }

  void skipAppliesTheDefaultsAndFinishes() {
    Fixture f;
    // PK would lead to karachi and the indoPak script, so the ummAlQura and uthmani checked below
    // can only come from AE.
    f.deviceCountry = QStringLiteral("PK");
    auto vm = f.model();
    QFuture<void> skipped = vm->skipAll();
    f.platform->answer(0, QStringLiteral("AE"));  // the network country wins over the device's
    f.settle(skipped);
    QCOMPARE(f.state()->calcMethod, CalcMethod::ummAlQura);
    QCOMPARE(f.state()->arabicFont, ArabicFont::uthmani);
    QCOMPARE(f.prefs().getBool(QStringLiteral("s.setupDone")), std::optional<bool>(true));
    QCOMPARE(f.c.read(routerProvider)->path(), QStringLiteral("/home"));
  }

  void detectedCountryWinsAndChoicesStay() {
    Fixture f;
    f.platform->detectFn = [] {
      return QtFuture::makeReadyFuture(
          DetectedLocation{33.7, 73.0, QStringLiteral("PK"), QStringLiteral("Islamabad, Pakistan"), {}});
    };
    auto vm = f.model();
    // A rival answer: if the network country won over the detected PK, the method below would be
    // ummAlQura and not karachi.
    f.platform->answer(0, QStringLiteral("AE"));
    f.settle(vm->detect());
    QCOMPARE(vm->locState(), QStringLiteral("found"));
    QCOMPARE(f.state()->locationLabel, std::optional<QString>(QStringLiteral("Islamabad, Pakistan")));
    vm->setInitialStep(QStringLiteral("location"));
    f.settle(vm->next());  // into the prayer page: prayer part only
    QCOMPARE(vm->step(), QStringLiteral("prayer"));
    QCOMPARE(f.state()->calcMethod, CalcMethod::karachi);
    QCOMPARE(f.state()->asrMethod, AsrMethod::hanafi);
    QCOMPARE(f.state()->arabicFont, ArabicFont::uthmani);  // the script waits for its page
    const QVariantList methods = rowsOf(vm->methods());
    // The recommended method is moved to the front of the list, and the other six follow it.
    const QVariantMap first = methods.first().toMap().value(QStringLiteral("method")).toMap();
    QCOMPARE(first.value(QStringLiteral("name")).toString(), QStringLiteral("karachi"));
    QVERIFY(first.value(QStringLiteral("recommended")).toBool());
    QCOMPARE(methods.size(), 7);
    // Choosing a method leaves the list as it is (a reset would drop the keyboard focus).
    ModelSignalLog log(vm->methods());
    vm->chooseCalcMethod(QStringLiteral("isna"));
    // Choosing returns nothing to wait on, so the state is polled.
    QTRY_COMPARE(f.state()->calcMethod, CalcMethod::isna);
    QCOMPARE(log.take(), QStringList());
    // A choice is never overridden afterwards, back and forth.
    vm->chooseCalcMethod(QStringLiteral("isna"));
    // Going back and forward enters the prayer page a second time, which is when the defaults for
    // PK could put karachi back.
    f.settle(vm->back());
    f.settle(vm->next());
    QCOMPARE(f.state()->calcMethod, CalcMethod::isna);
    QCOMPARE(f.state()->asrMethod, AsrMethod::hanafi);
    f.settle(vm->next());  // reading: the script only
    QCOMPARE(f.state()->arabicFont, ArabicFont::indoPak);
  }

  void boundedWaitForTheNetwork() {
    Fixture f;
    auto vm = f.model();
    // The lookup was already started by the model, so the count stays at one while this call waits
    // on it.
    QFuture<void> first = vm->applyDefaults(true, false);
    QVERIFY(!first.isFinished());
    QCOMPARE(f.platform->lookups.size(), size_t(1));
    f.delays.fireAll();  // the first 3 s pass: a second lookup
    // Polled because the model may react to the finished delay through the event loop.
    QTRY_COMPARE(f.platform->lookups.size(), size_t(2));
    f.delays.fireAll();  // and its 3 s
    f.settle(first);
    // Two unanswered lookups and no device country leave no code at all, which gives the fallback
    // method.
    QCOMPARE(f.state()->calcMethod, CalcMethod::muslimWorldLeague);
    // Later applications wait for nothing, and a late answer still counts.
    f.platform->answer(0, QStringLiteral("id"));
    QCoreApplication::processEvents();
    QFuture<void> later = vm->applyDefaults(true, false);
    f.settle(later);
    // Still two: the later call started no lookup of its own.
    QCOMPARE(f.platform->lookups.size(), size_t(2));
    QCOMPARE(f.state()->calcMethod, CalcMethod::singapore);
  }

  void locationFailures_data() {
    QTest::addColumn<int>("error");  // -1: not a detection failure
    QTest::addColumn<QString>("key");
    QTest::newRow("denied") << int(LocationDetectError::denied) << "obLocDenied";
    QTest::newRow("denied forever") << int(LocationDetectError::deniedForever) << "obLocDeniedForever";
    QTest::newRow("service off") << int(LocationDetectError::serviceDisabled) << "obLocServiceOff";
    QTest::newRow("timeout") << int(LocationDetectError::timeout) << "obLocTimeout";
    // Stands for a failure that is not a LocationDetectException; it gets the general message.
    QTest::newRow("other failure") << -1 << "obLocUnsupported";
  }
  void locationFailures() {
    QFETCH(int, error);
    QFETCH(QString, key);
    Fixture f;
    // The error is captured by value, and the failure travels inside the future instead of being
    // thrown by the call, so detect() meets it when the future ends.
    f.platform->detectFn = [error] {
      if (error < 0) {
        return QtFuture::makeExceptionalFuture<DetectedLocation>(std::make_exception_ptr(std::runtime_error("naming")));
      }
      return QtFuture::makeExceptionalFuture<DetectedLocation>(
          std::make_exception_ptr(LocationDetectException(LocationDetectError(error))));
    };
    auto vm = f.model();
    // The failure shows in the state and the message key, which are read once detect() has
    // finished.
    f.settle(vm->detect());
    QCOMPARE(vm->locState(), QStringLiteral("failed"));
    QCOMPARE(vm->locErrorKey(), key);
  }

  void adhanChoices() {
    Fixture f;
    auto vm = f.model();
    // With the five prayers off, picking a sound must not switch one of them back on, which the
    // loop below checks.
    for (const char* p : {"fajr", "dhuhr", "asr", "maghrib", "isha"}) vm->setPrayerOn(QString::fromLatin1(p), false);
    vm->chooseAdhanSound(QStringLiteral("defaultBeep"));
    for (const auto& v : vm->prayersOn()) QVERIFY(!v.toBool());
    f.c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      PrayerNotifPrefs prefs = s.prayerNotifPrefs;
      // Sets a second value beside the sound, to show that switching the prayer on changes the
      // sound and keeps the 7.
      prefs[QStringLiteral("asr")] = PrayerNotifPref{AdhanSound::off, 7};
      return s.copyWith({.prayerNotifPrefs = prefs});
    });
    vm->setPrayerOn(QStringLiteral("asr"), true);
    QCOMPARE(f.state()->prefFor(QStringLiteral("asr")), (PrayerNotifPref{AdhanSound::defaultBeep, 7}));
    QCOMPARE(f.model()->adhanSound(), QStringLiteral("adzan"));  // a new page starts at the adhan
  }

  void goalSwitch() {
    Fixture f;
    // Starts from another kind of goal, so the test can tell that switching on replaces it with
    // one juz a day instead of reviving what was stored.
    f.c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.quranGoalKind = QuranGoalKind::surahPerWeek, .quranGoalTarget = 18});
    });
    auto vm = f.model();
    vm->setGoal(true);
    QVERIFY(f.state()->quranGoalEnabled && f.state()->quranStreakEnabled);
    QCOMPARE(f.state()->quranGoalKind, QuranGoalKind::juzPerDay);
    QCOMPARE(f.state()->quranGoalTarget, qint64(1));
    // Switching off clears the goal and the streak together but leaves the target at 1; the
    // earlier 18 does not return.
    vm->setGoal(false);
    QVERIFY(!f.state()->quranGoalEnabled && !f.state()->quranStreakEnabled);
    QCOMPARE(f.state()->quranGoalTarget, qint64(1));
  }
};

QTEST_MAIN(TestOnboardingScreen)
#include "tst_onboarding_screen.moc"
