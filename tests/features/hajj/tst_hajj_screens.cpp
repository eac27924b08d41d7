// The umrah counter's model over an injected clock and a recording haptics fake (rounds, laps,
// done, undo, feedback, refused writes), then the guide and the counter in the root view: each
// counted step opens its counter, back returns to the guide, reset asks first.
#include "app/core/device/haptics.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/features/hajj/data/umrah_dhikr.h"
#include "app/features/hajj/presentation/umrah_counter_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/fake_haptics.h"
#include "tests/support/root_view_fixture.h"

#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

namespace {

// One fixed moment for both the model cases and the root view, so a record's updatedAt can be
// compared exactly instead of within a range.
const QDateTime kNow(QDate(2026, 6, 1), QTime(9, 0));

// Builds the very text the store is expected to write. Key order and the lack of spaces matter,
// since the cases compare whole strings: count 7 at kNow must read
// {"mode":"tawaf","count":7,"updatedAt":...} with the milliseconds as a bare number.
QString recordAt(const QString& mode, int count, const QDateTime& at) {
  return QStringLiteral(R"({"mode":"%1","count":%2,"updatedAt":%3})").arg(mode).arg(count).arg(at.toMSecsSinceEpoch());
}

// A container with its own preferences, clock and haptics, for the model alone.
struct Bench {
  test_app::App app;
  // Shared with the override below, so a case can read the calls that the model made through the
  // provider.
  std::shared_ptr<FakeHaptics> haptics = std::make_shared<FakeHaptics>();
  // A changeable copy of the defaults. A case edits it before building its model, and the provider
  // hands out this same object.
  std::shared_ptr<SettingsState> settings = std::make_shared<SettingsState>(*defaultSettingsState());

  // The overrides go in before a case builds a model, so the model's reads of these providers meet
  // the fakes and the fixed clock.
  Bench() {
    app.setClock(kNow);
    // The lambda holds its own shared pointer rather than the bench, and converts it to the
    // interface pointer that the provider is declared with.
    app.container.overrideProvider(
        hapticsProvider, [h = haptics](Ref<std::shared_ptr<Haptics>>&) { return std::shared_ptr<Haptics>(h); });
    app.container.overrideProvider(settingsStateProvider,
                                   [s = settings](Ref<SettingsStatePtr>&) { return SettingsStatePtr(s); });
  }
  // Read from the container that the models get, so a record written here before a model is built
  // is the one it opens with.
  std::shared_ptr<PrefsStore> prefs() { return app.container.read(sharedPrefsProvider); }
  // An absent key gives nullopt, which is how the cases tell a cleared record from a stored count
  // of 0.
  std::optional<QString> stored() { return prefs()->getString(QStringLiteral("umrah.counter.v1")); }
};

void taps(UmrahCounterModel& m, int n) {
  for (int i = 0; i < n; ++i) m.tap();
}

}  // namespace

// QtTest runs the slots in the order of their declaration. The cases up to dhikrByLanguage build
// their own Bench, while those after openTheRootView share the view it opened, so that slot must
// stay ahead of them.
class TestHajjScreens : public QObject {
  Q_OBJECT
  RootViewFixture _root;

  Router& router() { return _root.router(); }
  QQuickItem* shown(const QString& name) { return _root.shown(name); }
  // The wait runs the event loop, giving the new screen time to be built before a case looks up
  // its items by name.
  void go(const QString& location) {
    router().go(location);
    QTest::qWait(100);
  }

 private slots:
  // The expected texts in this class are English, so the language is fixed here. A case that
  // changes it has to set it back for the ones that follow.
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // The count is of finished rounds, while the text names the one under way: count 6 reads "Round
  // 7 of 7", and 7 switches to the closing text. Laps with an even count before them start at
  // Ṣafā, so the seventh starts there too and ends at Marwah.
  void progressText_data() {
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("text");
    QTest::newRow("tawaf fresh") << "tawaf" << 0 << "Round 1 of 7";
    QTest::newRow("tawaf last round") << "tawaf" << 6 << "Round 7 of 7";
    QTest::newRow("tawaf done") << "tawaf" << 7 << "Seven rounds done";
    QTest::newRow("say first lap") << "say" << 0 << "Lap 1 of 7 (Ṣafā → Marwah)";
    QTest::newRow("say second lap") << "say" << 1 << "Lap 2 of 7 (Marwah → Ṣafā)";
    QTest::newRow("say last lap") << "say" << 6 << "Lap 7 of 7 (Ṣafā → Marwah)";
    QTest::newRow("say done") << "say" << 7 << "Seven laps done, ending at Marwah";
  }

  void progressText() {
    QFETCH(QString, mode);
    QFETCH(int, count);
    QFETCH(QString, text);
    const UmrahMode m = mode == u"say" ? UmrahMode::say : UmrahMode::tawaf;
    QCOMPARE(UmrahCounterModel::progressText(m, count, AppLocalizations(QStringLiteral("en"))), text);
  }

  // A stored tawaf count opens the tawaf counter there and the sa'i counter at 0, and stays.
  void opensAtTheStoredCount() {
    Bench b;
    // Five hours is inside the six-hour life of a record, so this one still counts.
    const QString record = recordAt("tawaf", 3, kNow.addSecs(-5 * 3600));
    b.prefs()->setString(QStringLiteral("umrah.counter.v1"), record);
    UmrahCounterModel tawaf(&b.app.container, nullptr);
    QCOMPARE(tawaf.count(), 3);
    // A new model starts in tawaf mode, where it would show 3. Switching to the other mode must
    // give 0 without writing, or the tawaf record would be lost merely by looking at the other
    // counter.
    UmrahCounterModel say(&b.app.container, nullptr);
    say.setMode(QStringLiteral("say"));
    QCOMPARE(say.count(), 0);
    QCOMPARE(b.stored(), std::optional<QString>(record));
  }

  // Seven taps finish (a heavy knock on the seventh), the eighth does nothing, undo leaves the
  // done state; every change is stored with the time of the tap.
  void roundsDoneAndUndo() {
    Bench b;
    b.haptics->motor = true;
    UmrahCounterModel m(&b.app.container, nullptr);
    QVERIFY(!m.done());
    taps(m, 7);
    QVERIFY(m.done());
    QCOMPARE(m.progress(), QStringLiteral("Seven rounds done"));
    QCOMPARE(m.hint(), QString());
    QCOMPARE(m.counterLabel(), QStringLiteral("Seven rounds done, 7 / 7"));
    // Six and not seven: the last tap swaps the click and the short pulse for the heavy knock and
    // the long pulse, which must be the final two calls, in that order.
    QCOMPARE(b.haptics->calls.count(QStringLiteral("click")), 6);
    QCOMPARE(b.haptics->calls.mid(b.haptics->calls.size() - 2),
             (QStringList{QStringLiteral("heavy"), QStringLiteral("vibrate 400 255")}));
    QCOMPARE(b.haptics->calls.count(QStringLiteral("vibrate 40 128")), 6);
    QCOMPARE(b.stored(), std::optional<QString>(recordAt("tawaf", 7, kNow)));

    // Emptied so that the check after the eighth tap sees only what that tap adds.
    b.haptics->calls.clear();
    m.tap();
    QCOMPARE(m.count(), 7);
    QVERIFY(b.haptics->calls.isEmpty());

    // Going from 7 back to 6 brings back "Round 7 of 7", since the seventh round is again the one
    // to do.
    m.undo();
    QCOMPARE(m.count(), 6);
    QVERIFY(!m.done());
    QCOMPARE(m.progress(), QStringLiteral("Round 7 of 7"));
    QCOMPARE(b.stored(), std::optional<QString>(recordAt("tawaf", 6, kNow)));

    // A second model on the same container has no memory of the first, so its 6 can only come from
    // the stored record.
    UmrahCounterModel reopened(&b.app.container, nullptr);
    QCOMPARE(reopened.count(), 6);
    reopened.reset();
    QCOMPARE(reopened.count(), 0);
    // Reset removes the record instead of storing a count of 0.
    QCOMPARE(b.stored(), std::nullopt);
    reopened.undo();  // nothing to take back at 0
    QCOMPARE(reopened.count(), 0);
  }

  // The motor flag is on, as in the case above that expects feedback, so the silence here comes
  // from the setting. It covers the finishing tap as well as the six before it.
  void quietWithoutTheVibrateSetting() {
    Bench b;
    b.haptics->motor = true;
    b.settings->dhikrVibrate = false;
    UmrahCounterModel m(&b.app.container, nullptr);
    m.setMode(QStringLiteral("say"));
    taps(m, 7);
    QVERIFY(m.done());
    QVERIFY(b.haptics->calls.isEmpty());
    QCOMPARE(m.title(), QStringLiteral("Saʿy"));
  }

  // A refused write is logged and the count on screen stays.
  void refusedWritesKeepTheCount() {
    Bench b;
    UmrahCounterModel m(&b.app.container, nullptr);
    m.tap();
    // The predicate refuses every key from here on. The first tap was stored before that, so a
    // record with count 1 exists and the later writes cannot change it.
    b.prefs()->setRefusalForTests([](const QString&) { return true; });
    // Has to be registered before the tap that logs it. QtTest also fails the case if the expected
    // message never arrives.
    QTest::ignoreMessage(QtWarningMsg, "umrah counter: could not save: the preferences were not written");
    m.tap();
    QCOMPARE(m.count(), 2);
    QTest::ignoreMessage(QtWarningMsg, "umrah counter: could not clear: the preferences were not written");
    m.reset();
    QCOMPARE(m.count(), 0);
    // The screen went from 2 to 0, yet the record still holds 1, the last count that was accepted:
    // neither the refused save nor the refused clear touched it.
    QCOMPARE(b.stored(), std::optional<QString>(recordAt("tawaf", 1, kNow)));
  }

  // Each mode's supplications in the interface language; no Latin lines in Arabic.
  void dhikrByLanguage() {
    Bench b;
    UmrahCounterModel m(&b.app.container, nullptr);
    // Finds the role number by its name, so the case does not depend on how roles are numbered,
    // and asks the model for its list on each call, as a change of mode or language may alter it.
    const auto role = [&m](int row, const char* name) {
      LiveListModel* list = m.dhikr();
      return list->data(list->index(row), list->roleNames().key(name)).toString();
    };
    QCOMPARE(m.dhikr()->rowCount(), 3);
    m.setMode(QStringLiteral("say"));
    QCOMPARE(m.dhikr()->rowCount(), 2);
    QCOMPARE(role(1, "source"), QStringLiteral("Muslim 1218"));
    QVERIFY(!role(0, "trans").isEmpty());
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("ar"));
    // The Arabic values are collected first and compared only after English is back. A failing
    // QCOMPARE leaves the function at once, and would otherwise leave Arabic set for the later
    // cases.
    const QString when = role(0, "when");
    const QString trans = role(0, "trans");
    const QString meaning = role(0, "meaning");
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    QCOMPARE(trans, QString());
    QCOMPARE(meaning, QString());
    QCOMPARE(when, *umrahDhikr(UmrahMode::say)[0].when.ar);
  }

  // The root view with a clock of its own for the cases below.
  void openTheRootView() {
    // The clock never advances, so tapAndReset can expect kNow in the record however long the
    // clicks take.
    QVERIFY(_root.open({600, 1400}, [](StateContainer& c) { test_app::useClock(c, [] { return kNow; }); }));
  }

  // The hajj tab has no buttons; steps without Arabic or a source show neither.
  void guideTabs() {
    go(QStringLiteral("/hajj"));
    QQuickItem* umrah = shown(QStringLiteral("hajj-umrah"));
    QVERIFY(umrah);
    QVERIFY(quick_test::shownIn(umrah, QStringLiteral("umrah-open-/hajj/counter?mode=tawaf")));
    QVERIFY(quick_test::shownIn(umrah, QStringLiteral("umrah-open-/hajj/counter?mode=say")));
    // Step 5 has a source but no Arabic, so it shows that the two parts are hidden independently
    // of each other.
    QQuickItem* step5 = quick_test::shownIn(umrah, QStringLiteral("ritual-05"));
    QVERIFY(step5);
    QVERIFY(!quick_test::shownIn(step5, QStringLiteral("ritual-arabic")));
    QVERIFY(quick_test::shownIn(step5, QStringLiteral("ritual-source")));
    QVERIFY(quick_test::shownIn(umrah, QStringLiteral("hajj-fiqh-citation")));

    QQuickItem* tabs = shown(QStringLiteral("hajj-tabs"));
    QVERIFY(tabs);
    // Invokes the bar's own "selected" with index 1 instead of clicking. The argument is wrapped
    // in a QVariant because that is how QML passes untyped parameters.
    QVERIFY(QMetaObject::invokeMethod(tabs, "selected", Q_ARG(QVariant, QVariant(1))));
    QTest::qWait(50);
    QQuickItem* hajj = shown(QStringLiteral("hajj-main"));
    QVERIFY(hajj);
    QVERIFY(!shown(QStringLiteral("hajj-umrah")));
    const QList<QQuickItem*> all = hajj->findChildren<QQuickItem*>();
    // Matching the prefix catches a counter button for any route. Hidden items are passed over,
    // since they may exist in the tree without being on screen.
    const bool anyButton = std::any_of(all.begin(), all.end(), [](QQuickItem* i) {
      return i->isVisible() && i->objectName().startsWith(QStringLiteral("umrah-open-"));
    });
    QVERIFY(!anyButton);
    QVERIFY(quick_test::shownIn(hajj, QStringLiteral("ritual-09-Day")));
    // The inner lookup is confined to one step, so Arabic text in a neighbouring step cannot
    // satisfy it, nor spoil the opposite check on day 10.
    QVERIFY(quick_test::shownIn(quick_test::shownIn(hajj, QStringLiteral("ritual-09-Day")), "ritual-arabic"));
    QVERIFY(!quick_test::shownIn(quick_test::shownIn(hajj, QStringLiteral("ritual-10-Day")), "ritual-arabic"));
  }

  // Each counted step opens its counter over the guide, and back returns to the guide.
  void countersOpenFromTheGuide_data() {
    // The button names contain the route they lead to, query included. The progress texts are
    // those of count 0, which holds because no earlier case taps a counter in the root view.
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("progress");
    QTest::newRow("tawaf") << "umrah-open-/hajj/counter?mode=tawaf"
                           << "tawaf"
                           << "Round 1 of 7";
    QTest::newRow("sa'i") << "umrah-open-/hajj/counter?mode=say"
                          << "say"
                          << "Lap 1 of 7 (Ṣafā → Marwah)";
  }

  void countersOpenFromTheGuide() {
    QFETCH(QString, button);
    QFETCH(QString, mode);
    QFETCH(QString, progress);
    go(QStringLiteral("/hajj"));
    _root.click(shown(button));
    QQuickItem* counter = shown(QStringLiteral("umrah-counter"));
    QVERIFY(counter);
    // Shows that the mode in the route's query reached the screen.
    QCOMPARE(counter->property("mode").toString(), mode);
    QCOMPARE(shown(QStringLiteral("umrah-progress"))->property("text").toString(), progress);
    QVERIFY(router().back());
    // Polls because the counter may take a moment to leave after back has returned. The guide is
    // looked for only once it is gone.
    QTRY_VERIFY(!shown(QStringLiteral("umrah-counter")));
    QVERIFY(shown(QStringLiteral("hajj-screen")));
  }

  // Taps on the card; reset answered with cancel keeps the count and the record, with the
  // confirm button it clears both.
  void tapAndReset() {
    // The store of the view's own container. The record is removed before the route opens, so the
    // counter starts at 0 whatever was stored earlier.
    auto prefs = _root.container().read(sharedPrefsProvider);
    prefs->remove(QStringLiteral("umrah.counter.v1"));
    go(QStringLiteral("/hajj/counter?mode=tawaf"));
    QQuickItem* undo = shown(QStringLiteral("umrah-undo"));
    QVERIFY(undo && !undo->isEnabled());
    for (int i = 0; i < 7; ++i) _root.click(shown(QStringLiteral("umrah-tap")));
    QCOMPARE(shown(QStringLiteral("umrah-counter-round"))->property("text").toString(), QStringLiteral("7"));
    QVERIFY(!shown(QStringLiteral("umrah-hint")));
    // Kept for a second comparison after the cancelled reset.
    const std::optional<QString> record = prefs->getString(QStringLiteral("umrah.counter.v1"));
    QCOMPARE(record, std::optional<QString>(recordAt("tawaf", 7, kNow)));

    _root.click(shown(QStringLiteral("umrah-reset")));
    _root.click(shown(QStringLiteral("confirm-cancel")));
    QTest::qWait(200);  // the dialog's closing
    QCOMPARE(shown(QStringLiteral("umrah-counter-round"))->property("text").toString(), QStringLiteral("7"));
    QCOMPARE(prefs->getString(QStringLiteral("umrah.counter.v1")), record);

    // The same button again, now answered with the confirm button, so the two passes differ only
    // in the answer.
    _root.click(shown(QStringLiteral("umrah-reset")));
    _root.click(shown(QStringLiteral("umrah-reset-ok")));
    QTest::qWait(200);
    QCOMPARE(shown(QStringLiteral("umrah-counter-round"))->property("text").toString(), QStringLiteral("0"));
    QCOMPARE(prefs->getString(QStringLiteral("umrah.counter.v1")), std::nullopt);
    QVERIFY(!shown(QStringLiteral("umrah-undo"))->isEnabled());
  }

  void cleanupTestCase() { _root.close(); }
};

// The view needs a GUI application, which the guiless variant of this macro would not create.
QTEST_MAIN(TestHajjScreens)
#include "tst_hajj_screens.moc"
