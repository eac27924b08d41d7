// The tasbih counter: the state machine's rounds, variant and reset (no QML), and the screen's
// model: touch feedback on the recording fake, the variant stored at once and kept when the store
// refuses the write.
#include "app/core/device/haptics.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/tasbih/data/tasbih_state.h"
#include "app/features/tasbih/presentation/tasbih_model.h"
#include "tests/support/fake_haptics.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

void taps(tasbih::State& s, int n) {
  for (int i = 0; i < n; ++i) s.tap(false);
}

}  // namespace

class TestTasbih : public QObject {
  Q_OBJECT

 private slots:
  void rounds() {
    tasbih::State s;
    taps(s, 33);
    QCOMPARE(s.count(), 0);
    QCOMPARE(s.round(), 2);
    QCOMPARE(s.preset().transliteration, QStringLiteral("Alḥamdulillāh"));

    tasbih::State whole;
    taps(whole, 33 + 33 + 33 + 100 + 99);
    QCOMPARE(whole.selected(), 4);
    QCOMPARE(whole.count(), 99);
    QVERIFY(whole.progress() < 1);
    QCOMPARE(whole.tap(true), (tasbih::Feedback{.click = true, .roundDone = true}));  // the last stays selected
    QCOMPARE(whole.selected(), 4);
    QCOMPARE(whole.count(), 0);
    QCOMPARE(whole.round(), 6);
  }

  void variant() {
    tasbih::State s;
    s.setCloser33(false);
    taps(s, 66);
    QCOMPARE(s.selected(), 2);
    taps(s, 33);
    QCOMPARE(s.count(), 33);  // 34 with this variant
    QCOMPARE(s.selected(), 2);
    s.tap(false);
    QCOMPARE(s.selected(), 3);

    tasbih::State t;
    taps(t, 10);
    t.select(2);
    taps(t, 5);
    t.select(0);
    t.setCloser33(false);
    QCOMPARE(t.count(0), 10);  // the selected phrase keeps its count
    QCOMPARE(t.count(2), 0);   // the third starts again
  }

  void selectionAndReset() {
    tasbih::State s;
    taps(s, 33 * 3);  // round 4, on the fourth phrase
    taps(s, 7);
    s.select(0);
    taps(s, 5);
    QCOMPARE(s.round(), 4);
    s.select(3);
    QCOMPARE(s.count(), 7);  // a partial count waits for its phrase
    s.reset();
    QCOMPARE(s.round(), 1);
    QCOMPARE(s.count(3), 0);
    QCOMPARE(s.count(0), 5);
    QCOMPARE(s.selected(), 3);
    s.select(7);  // no such phrase
    QCOMPARE(s.selected(), 3);
  }

  void feedbackAndStoredVariant() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("prefs.json"));
    auto haptics = std::make_shared<FakeHaptics>();
    auto settings = std::make_shared<SettingsState>(*defaultSettingsState());
    StateContainer container;
    container.overrideProvider(sharedPrefsProvider, [prefs](Ref<std::shared_ptr<PrefsStore>>&) { return prefs; });
    container.overrideProvider(hapticsProvider,
                               [haptics](Ref<std::shared_ptr<Haptics>>&) { return std::shared_ptr<Haptics>(haptics); });
    container.overrideProvider(settingsStateProvider,
                               [settings](Ref<SettingsStatePtr>&) { return SettingsStatePtr(settings); });

    {
      TasbihModel model(&container, nullptr);
      QVERIFY(model.closer33());  // nothing stored yet
      for (int i = 0; i < 33; ++i) model.tap();
      QCOMPARE(haptics->calls.count(QStringLiteral("click")), 33);
      QCOMPARE(haptics->calls.last(), QStringLiteral("heavy"));  // the finished round; no motor, no buzz
      model.setCloser33(false);                                  // chosen at once after opening
    }
    QCOMPARE(prefs->getBool("tasbih.kalimaCloser"), std::optional<bool>(false));
    {
      TasbihModel reopened(&container, nullptr);
      QVERIFY(!reopened.closer33());
      QCOMPARE(reopened.round(), 1);  // counts and rounds start again
    }

    settings->dhikrVibrate = false;
    container.invalidate(settingsStateProvider);
    haptics->calls.clear();
    TasbihModel quiet(&container, nullptr);
    for (int i = 0; i < 33; ++i) quiet.tap();
    QVERIFY(haptics->calls.isEmpty());

    prefs->setRefusalForTests([](const QString&) { return true; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("tasbih.*not stored"));
    quiet.setCloser33(true);
    QVERIFY(quiet.closer33());  // kept on screen
  }
};

QTEST_GUILESS_MAIN(TestTasbih)
#include "tst_tasbih.moc"
