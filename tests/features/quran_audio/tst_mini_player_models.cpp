/*
 * Tests two view models against real controllers: the recitation bar, driven through a fake
 * player, and the quick panel's list of prayers, driven by a fixed clock. Each bar test builds a
 * controller, puts it into a state container through a provider override and then constructs the
 * model on that container, so test and model act on the same object. Playback and model updates
 * can arrive through the event loop, which is why the tests await futures or poll with
 * QTRY_VERIFY. The interface language is shared by all tests, and one that changes it sets it
 * back.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/desktop/quick_panel_model.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran_audio/presentation/audio_mini_player_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/test_app.h"

#include <QMetaMethod>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// The recitation bar's view model over the real controller with a silent player, and the quick
// panel's next prayer.
class TestMiniPlayerModels : public QObject {
  Q_OBJECT

  QTemporaryDir _docs;

  // Hands out two views of one player: the controller owns it, and the caller gets a bare pointer
  // through the argument, valid only while the controller lives. The pointer is taken before the
  // unique_ptr is moved away.
  std::shared_ptr<QuranAudioController> controller(FakeAudioPlayer** player) {
    auto service = std::make_shared<QuranAudioService>(nullptr,
                                                       RecitationSources{.ayahHost = "https://a.example",
                                                                         .ayahFolder = "f",
                                                                         .surahHost = "https://s.example",
                                                                         .surahFolder = "g",
                                                                         .reciterName = "A Reciter"},
                                                       _docs.path());
    auto owned = std::make_unique<FakeAudioPlayer>();
    *player = owned.get();
    return std::make_shared<QuranAudioController>(service, std::move(owned));
  }

 private slots:
  void initTestCase() {
    // Assets folder and language are set once, before any model asks for a surah name; the
    // expected names below are the English ones.
    setAssetsDir(QStringLiteral(TAVREL_SOURCE_DIR "/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  void barFollowsTheLoadedQueueAndAPositionTouchesOnlyTheProgress() {
    FakeAudioPlayer* player = nullptr;
    auto audio = controller(&player);
    StateContainer c;
    // The override has to be in place before the model is built, and it returns the captured
    // pointer so that no second controller is created.
    c.overrideProvider(quranAudioControllerProvider,
                       [audio](Ref<std::shared_ptr<QuranAudioController>>&) { return audio; });
    AudioMiniPlayerModel vm(&c, nullptr);
    QVERIFY(!vm.shown());  // nothing loaded

    awaitResult(audio->playAyah(2, 1));
    QTRY_VERIFY(vm.shown());
    // Starting at 2:1 queues the whole surah, 286 ayat, which leaves nothing before the current
    // item and something after it.
    QCOMPARE(vm.queueLength(), 286);
    QCOMPARE(vm.queue()->rowCount(), 286);
    QVERIFY(!vm.previousEnabled());
    QVERIFY(vm.nextEnabled());

    // Position events: the progress changes, nothing else is announced.
    player->setDuration(std::chrono::milliseconds(10000));
    // Delivers what the new duration set off before the spies exist, so it is not counted against
    // the position events.
    QCoreApplication::processEvents();
    QList<std::shared_ptr<QSignalSpy>> others;
    const QMetaObject* meta = vm.metaObject();
    // Starting at methodOffset skips the signals inherited from base classes and covers each one
    // the model itself declares, including any added later.
    for (int i = meta->methodOffset(); i < meta->methodCount(); ++i) {
      const QMetaMethod m = meta->method(i);
      if (m.methodType() == QMetaMethod::Signal && m.name() != "progressChanged")
        others << std::make_shared<QSignalSpy>(&vm, m);
    }
    QSignalSpy progress(&vm, &AudioMiniPlayerModel::progressChanged);
    QSignalSpy rowsChanged(vm.queue(), &QAbstractItemModel::dataChanged);
    // Twenty positions, 100 to 2000 ms, must give exactly twenty progress signals: none merged,
    // none doubled.
    for (int ms = 100; ms <= 2000; ms += 100) player->setPosition(std::chrono::milliseconds(ms));
    QCoreApplication::processEvents();
    QCOMPARE(progress.count(), 20);
    for (const auto& spy : others) QVERIFY2(spy->count() == 0, spy->signal().constData());
    // The queue's rows must stay untouched too, or a list view would refresh its rows on every
    // tick.
    QCOMPARE(rowsChanged.count(), 0);

    awaitResult(audio->stop());
    QTRY_VERIFY(!vm.shown());  // gone after stop
  }

  // With nothing loaded the window offers a recitation: the surah last read, else Al-Fātiḥah, by
  // its name in the interface language; a click starts it.
  void offersTheSurahLastReadWhileNothingIsLoaded() {
    FakeAudioPlayer* player = nullptr;
    auto audio = controller(&player);
    StateContainer c;
    c.overrideProvider(quranAudioControllerProvider,
                       [audio](Ref<std::shared_ptr<QuranAudioController>>&) { return audio; });
    c.set(lastReadProvider, std::optional<LastRead>());
    AudioMiniPlayerModel vm(&c, nullptr);
    QCOMPARE(vm.offerName(), QStringLiteral("Al-Fātiḥah"));
    c.set(lastReadProvider, std::optional<LastRead>(LastRead{18, 10, {}}));
    QCOMPARE(vm.offerName(), QStringLiteral("Al-Kahf"));
    c.set(lastReadProvider, std::optional<LastRead>(LastRead{999, 1, {}}));  // a stored position out of range
    QCOMPARE(vm.offerName(), QStringLiteral("Al-Fātiḥah"));
    c.set(lastReadProvider, std::optional<LastRead>(LastRead{18, 10, {}}));
    // Only the language changes here, not the last-read position, so the name has to be looked up
    // anew rather than kept from the previous call.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    QCOMPARE(vm.offerName(), QStringLiteral("الكهف"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));

    // Starts the surah offered at this moment, 18, from the last-read position set above.
    vm.startRecitation();
    QTRY_VERIFY(vm.loaded());
    QCOMPARE(audio->playback().surah, std::optional<int>(18));
    QCOMPARE(vm.title(), QStringLiteral("Al-Kahf"));
    awaitResult(audio->stop());
  }

  void quickPanelNamesFajrNextAfterIsha() {
    QTemporaryDir dir;
    StateContainer c;
    const double lat = -6.2;
    const double lng = 106.85;
    const QDateTime day(QDate(2026, 12, 13), QTime(12, 0));
    // Uses the same place, method and Asr rule as the settings stored below; otherwise the panel's
    // Isha could differ from the one the clock is set by.
    const PrayerTimes times = PrayerCalculator::compute(AsrMethod::standard, day, lat, lng, CalcMethod::singapore);
    // Two minutes past Isha all five prayers of the day are over, so the next one is Fajr of the
    // following day.
    const QDateTime afterIsha = times.isha().addSecs(120);
    test_app::useFolders(c, dir.path());
    test_app::useClock(c, [afterIsha] { return afterIsha; });
    // The place is saved and awaited before the panel model is built.
    QVERIFY(awaitResult(c.read(settingsControllerProvider)->mutate([&](const SettingsState& s) {
      return s.copyWith({.calcMethod = CalcMethod::singapore,
                         .asrMethod = AsrMethod::standard,
                         .locationLat = lat,
                         .locationLng = lng});
    })));
    QuickPanelModel vm(&c, nullptr);
    vm.rebuild();
    QVERIFY(vm.hasPlace());
    QCOMPARE(vm.nextName(), QStringLiteral("Fajr"));
    const QAbstractItemModel* rows = vm.rows();
    QCOMPARE(rows->rowCount(), 5);
    // Finds the role number by its name, so the test does not depend on the enum's values.
    const int nextRole = rows->roleNames().key("next");
    // Exactly one row carries the flag: Fajr, the first of the five.
    for (int r = 0; r < 5; ++r) QCOMPARE(rows->index(r, 0).data(nextRole).toBool(), r == 0);
  }
};

QTEST_MAIN(TestMiniPlayerModels)
#include "tst_mini_player_models.moc"
