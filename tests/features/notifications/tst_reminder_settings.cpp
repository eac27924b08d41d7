/*
 * Checks how the daily and Ramadan reminder records turn stored JSON text into settings and back,
 * and how their notifiers clamp, publish and store changes. The record tests call decode() and
 * encoded() directly. The notifier tests work on a preferences.json in a temporary folder of their
 * own, either through a StateContainer or through a notifier built by hand on a PrefsStore, which
 * lets a test act before build() has loaded the stored value. The last test follows the prayer
 * times flag through changes of the settings.
 */
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The exact text of a default record, so member order and the lack of spaces count too. Minutes of
// the day run from midnight: 1320 is 22:00.
const char* const kDefaultDailyText =
    R"({"morning":false,"evening":false,"kahf":false,"fast":false,"history":false,"bedtime":false,)"
    R"("sedekah":false,"morningOffsetMin":30,"eveningOffsetMin":15,"sedekahFridays":false,)"
    R"("sedekahOffsetMin":20,"bedtimeMinutes":1320})";

// The caller declares its QTemporaryDir first, so the container is destroyed before the folder is
// removed.
std::unique_ptr<StateContainer> containerIn(const QString& dir) {
  auto c = std::make_unique<StateContainer>();
  test_app::useFolders(*c, dir);
  return c;
}

// The stored text, read back from the file as a restarted program would.
QString storedText(const QString& dir, const QString& key) {
  // A missing key comes back as an empty string, so a comparison with the expected record fails
  // plainly.
  return PrefsStore(dir + "/preferences.json").getString(key).value_or(QString());
}

}  // namespace

class TestReminderSettings : public QObject {
  Q_OBJECT

 private slots:
  // Rows follow one pattern: a value of the wrong JSON type keeps that field's default, a whole
  // number out of range moves to the nearest bound, and unknown members are dropped. None of these
  // inputs may throw.
  void dailyReadsStoredText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");  // the encoded record

    const DailyReminderSettings d;
    // Comparing encoded text instead of records makes a failing row print every field.
    auto enc = [](const DailyReminderSettings& s) { return s.encoded(); };
    QTest::newRow("empty object") << "{}" << enc(d);
    QTest::newRow("not an object") << "[1,2]" << enc(d);
    QTest::newRow("a text") << R"("morning")" << enc(d);
    QTest::newRow("null") << "null" << enc(d);
    QTest::newRow("evening offset above range")
        << R"({"eveningOffsetMin":121})" << enc(d.copyWith({.eveningOffsetMin = 120}));
    QTest::newRow("morning offset far above")
        << R"({"morningOffsetMin":500})" << enc(d.copyWith({.morningOffsetMin = 120}));
    QTest::newRow("negative offset") << R"({"morningOffsetMin":-5})" << enc(d.copyWith({.morningOffsetMin = 0}));
    // Bedtime is a minute of the day, from 0 to 1439, where 1439 is 23 * 60 + 59.
    QTest::newRow("bedtime below range") << R"({"bedtimeMinutes":-1})" << enc(d.copyWith({.bedtimeMinutes = 0}));
    QTest::newRow("bedtime above range") << R"({"bedtimeMinutes":2000})" << enc(d.copyWith({.bedtimeMinutes = 1439}));
    QTest::newRow("exponent") << R"({"sedekahOffsetMin":2e1})" << enc(d);
    // The written form decides, not the value: 600.0 is whole, yet bedtime stays at its default
    // 1320 because the number has a fraction part.
    QTest::newRow("fraction") << R"({"morningOffsetMin":30.5,"bedtimeMinutes":600.0})" << enc(d);
    QTest::newRow("number as text") << R"({"eveningOffsetMin":"45"})" << enc(d);
    // This whole number fits no 64-bit integer but must still clamp to 120. Treating it like 30.5
    // above, as not an integer, would give the default 30.
    QTest::newRow("beyond 64 bits") << R"({"morningOffsetMin":123456789012345678901234567890})"
                                    << enc(d.copyWith({.morningOffsetMin = 120}));
    // The sign has to survive the overflow, so the result is the lower bound 0 and not 1439.
    QTest::newRow("beyond 64 bits negative")
        << R"({"bedtimeMinutes":-123456789012345678901234567890})" << enc(d.copyWith({.bedtimeMinutes = 0}));
    // This is 2^64 - 1. Cast to a signed 64-bit integer it would turn into -1 and clamp to 0
    // instead of 120.
    QTest::newRow("largest unsigned") << R"({"sedekahOffsetMin":18446744073709551615})"
                                      << enc(d.copyWith({.sedekahOffsetMin = 120}));
    // Only the JSON words true and false set a switch; 1, "true" and null leave it at its default.
    QTest::newRow("switch as text or number") << R"({"kahf":"yes","morning":1,"evening":"true","fast":null})" << enc(d);
    QTest::newRow("every switch on") << R"({"morning":true,"evening":true,"kahf":true,"fast":true,"history":true,)"
                                        R"("bedtime":true,"sedekah":true,"sedekahFridays":true})"
                                     << enc(d.copyWith({.morning = true,
                                                        .evening = true,
                                                        .kahf = true,
                                                        .fast = true,
                                                        .history = true,
                                                        .bedtime = true,
                                                        .sedekah = true,
                                                        .sedekahFridays = true}));
    // 1439 is the upper bound itself and must pass unchanged.
    QTest::newRow("unknown members ignored") << R"({"x":1,"bedtime":true,"bedtimeMinutes":1439})"
                                             << enc(d.copyWith({.bedtime = true, .bedtimeMinutes = 1439}));
  }
  void dailyReadsStoredText() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(DailyReminderSettings::decode(stored).encoded(), expected);
  }

  void dailyTextFormAndEquality() {
    QCOMPARE(DailyReminderSettings().encoded(), QString::fromUtf8(kDefaultDailyText));
    // The same members in another order must give equal records with equal hashes, so equality
    // rests on the fields and not on the text they came from.
    const auto a = DailyReminderSettings::decode(R"({"kahf":true,"bedtimeMinutes":60,"morning":true})");
    const auto b = DailyReminderSettings::decode(R"({"bedtimeMinutes":60,"morning":true,"kahf":true})");
    QVERIFY(a == b);
    QCOMPARE(qHash(a), qHash(b));
    QCOMPARE(DailyReminderSettings::decode(a.encoded()), a);
    QVERIFY(a != a.withKind(DailyKind::kahf, false));
    // Text that is not JSON throws, while JSON of the wrong shape quietly gives defaults. The
    // notifier is the one that turns the exception into defaults and a warning.
    QVERIFY_THROWS_EXCEPTION(std::exception, DailyReminderSettings::decode(QStringLiteral("{not json")));
    // The brackets balance, so only the nesting depth can be the reason to reject this text. A
    // parser that recursed through all 100000 levels could run out of stack instead of throwing.
    const QString deep = QString(100000, u'[') + QString(100000, u']');
    QVERIFY_THROWS_EXCEPTION(std::exception, DailyReminderSettings::decode(deep));
  }

  void dailySwitches() {
    DailyReminderSettings d;
    QVERIFY(!d.anyOn());
    // sedekahFridays only refines the sedekah reminder, so on its own it does not count as a
    // reminder being on.
    QVERIFY(!d.copyWith({.sedekahFridays = true}).anyOn());
    for (DailyKind kind : {DailyKind::morning, DailyKind::evening, DailyKind::kahf, DailyKind::fast, DailyKind::history,
                           DailyKind::bedtime, DailyKind::sedekah}) {
      const auto on = d.withKind(kind, true);
      QVERIFY(on.anyOn());
      QVERIFY(on.isOn(kind));
      // Checks the first and last kind of the list as neighbours, to catch a switch that also sets
      // another field.
      for (DailyKind other : {DailyKind::morning, DailyKind::sedekah}) {
        if (other != kind) QVERIFY(!on.isOn(other));
      }
    }
  }

  void ramadanReadsStoredText_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("expected");
    const RamadanReminderSettings r;
    auto enc = [](const RamadanReminderSettings& s) { return s.encoded(); };
    QTest::newRow("empty") << "{}" << enc(r);
    QTest::newRow("offset above range") << R"({"suhoorOffsetMin":150})" << enc(r.copyWith({.suhoorOffsetMin = 120}));
    QTest::newRow("offset as text") << R"({"suhoorOffsetMin":"45"})" << enc(r);
    // As with the daily record, 12.0 is not taken as an integer, so the default 1260 (21:00)
    // stays.
    QTest::newRow("juz time with fraction form") << R"({"juzMinutes":12.0})" << enc(r);
    // 1440 would be midnight of the next day; it clamps to 1439 and does not wrap to 0.
    QTest::newRow("juz time above range") << R"({"juzMinutes":1440})" << enc(r.copyWith({.juzMinutes = 1439}));
    // Bad members do not spoil good ones: iftar and juz keep their default while suhoor and
    // zakatFitr are read.
    QTest::newRow("switches") << R"({"suhoor":true,"iftar":"true","juz":1,"zakatFitr":true})"
                              << enc(r.copyWith({.suhoor = true, .zakatFitr = true}));
    QTest::newRow("not an object") << "true" << enc(r);
  }
  void ramadanReadsStoredText() {
    QFETCH(QString, stored);
    QFETCH(QString, expected);
    QCOMPARE(RamadanReminderSettings::decode(stored).encoded(), expected);
  }

  void ramadanTextFormAndSwitches() {
    // Pins member order and spacing of the stored form, as kDefaultDailyText does for the daily
    // record.
    QCOMPARE(
        RamadanReminderSettings().encoded(),
        QStringLiteral(
            R"({"suhoor":false,"iftar":false,"juz":false,"zakatFitr":false,"suhoorOffsetMin":30,"juzMinutes":1260})"));
    QVERIFY(!RamadanReminderSettings().anyOn());
    const auto zakat = RamadanReminderSettings().withKind(RamadanKind::zakatFitr, true);
    QVERIFY(zakat.anyOn());
    QVERIFY(zakat.isOn(RamadanKind::zakatFitr));
    QVERIFY(!zakat.isOn(RamadanKind::juz));
    const auto a = RamadanReminderSettings::decode(R"({"juzMinutes":60,"iftar":true})");
    const auto b = RamadanReminderSettings::decode(R"({"iftar":true,"juzMinutes":60})");
    QCOMPARE(a, b);
    QCOMPARE(qHash(a), qHash(b));
  }

  // The setters clamp, publish at once and store the whole record.
  void dailySettersStoreClampedValues() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto notifier = c->read(dailyRemindersNotifierProvider);
    // The value is read once before the spy is attached, so the counts below cover only what the
    // setters do.
    QCOMPARE(c->read(dailyRemindersProvider), DailyReminderSettings());
    QSignalSpy changed(c->cell(dailyRemindersProvider), &CellBase::changed);

    QVERIFY(awaitResult(notifier->setMorningOffset(130)));
    QCOMPARE(changed.count(), 1);
    QCOMPARE(c->read(dailyRemindersProvider).morningOffsetMin, 120);
    // Every value from here on differs from the one before it, so each setter adds one signal:
    // with the morning offset that makes six.
    QVERIFY(awaitResult(notifier->setBedtime(1500)));
    QVERIFY(awaitResult(notifier->setEveningOffset(200)));
    QVERIFY(awaitResult(notifier->setSedekahOffset(-4)));
    QVERIFY(awaitResult(notifier->setSedekahFridays(true)));
    QVERIFY(awaitResult(notifier->setKind(DailyKind::kahf, true)));
    const auto expected = DailyReminderSettings().copyWith({.kahf = true,
                                                            .sedekahFridays = true,
                                                            .morningOffsetMin = 120,
                                                            .eveningOffsetMin = 120,
                                                            .sedekahOffsetMin = 0,
                                                            .bedtimeMinutes = 1439});
    QCOMPARE(c->read(dailyRemindersProvider), expected);
    // Each setter's future was awaited first, so the file must already hold the final record.
    QCOMPARE(storedText(dir.path(), DailyRemindersNotifier::prefKey), expected.encoded());
    QCOMPARE(changed.count(), 6);

    // The same value again: nothing new to announce.
    QVERIFY(awaitResult(notifier->setKind(DailyKind::kahf, true)));
    QCOMPARE(changed.count(), 6);
  }

  void ramadanSettersStoreClampedValues() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto notifier = c->read(ramadanRemindersNotifierProvider);
    QVERIFY(awaitResult(notifier->setSuhoorOffset(-3)));
    // A negative time clamps to 0; it does not wrap back to 23:50 (1430).
    QVERIFY(awaitResult(notifier->setJuzTime(-10)));
    QVERIFY(awaitResult(notifier->setKind(RamadanKind::iftar, true)));
    const auto expected = RamadanReminderSettings().copyWith({.iftar = true, .suhoorOffsetMin = 0, .juzMinutes = 0});
    QCOMPARE(c->read(ramadanRemindersProvider), expected);
    QCOMPARE(storedText(dir.path(), RamadanRemindersNotifier::prefKey), expected.encoded());
  }

  // A change asked for before the stored value was read lands on top of it, not on the defaults.
  void setterBeforeTheLoadKeepsTheStoredChoices() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("preferences.json"));
    prefs->setString(DailyRemindersNotifier::prefKey, R"({"morning":true,"kahf":true,"bedtimeMinutes":600})");
    // Built by hand, the notifier has not loaded anything until build() is called below, so it
    // starts from the defaults.
    DailyRemindersNotifier notifier(prefs);
    QSignalSpy changed(&notifier, &StoredRecordBase::changed);

    auto future = notifier.setEveningOffset(45);
    QCOMPARE(notifier.value().eveningOffsetMin, 45);  // shown at once
    QVERIFY(!future.isFinished());
    // Nothing may be written yet. Storing now would save the defaults plus the new offset and lose
    // morning, kahf and the bedtime of 600.
    QCOMPARE(storedText(dir.path(), DailyRemindersNotifier::prefKey),
             QStringLiteral(R"({"morning":true,"kahf":true,"bedtimeMinutes":600})"));

    // Loads the stored record, applies the waiting change on top, writes the result and completes
    // the setter's future.
    notifier.build();
    QVERIFY(awaitResult(future));
    const auto expected = DailyReminderSettings().copyWith(
        {.morning = true, .kahf = true, .eveningOffsetMin = 45, .bedtimeMinutes = 600});
    QCOMPARE(notifier.value(), expected);
    QCOMPARE(storedText(dir.path(), DailyRemindersNotifier::prefKey), expected.encoded());
    // One signal came from the setter, showing 45 over the defaults, and one from the load,
    // showing the merged record.
    QCOMPARE(changed.count(), 2);

    // Stopped before the load: the change is not stored.
    RamadanRemindersNotifier ramadan(prefs);
    auto early = ramadan.setKind(RamadanKind::juz, true);
    // Stopping has to settle the waiting future with false, or its caller would wait for a load
    // that is not coming.
    ramadan.stop();
    QCOMPARE(awaitResult(early), false);
  }

  void unreadableTextGivesDefaultsWithOneLine() {
    QTemporaryDir dir;
    auto prefs = std::make_shared<PrefsStore>(dir.filePath("preferences.json"));
    prefs->setString(DailyRemindersNotifier::prefKey, QStringLiteral("{\"morning\": tru"));
    // Well-formed as a number but beyond the range of a double, which ends near 1.8e308. It fails
    // for another reason than the cut-off text above, so the Ramadan pattern below accepts any
    // reason.
    prefs->setString(RamadanRemindersNotifier::prefKey, QStringLiteral("1e400"));
    // Messages must be announced before the code that logs them, and the test fails if an
    // announced one does not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(R"(^\[daily\] unreadable saved value, using defaults: .*parse error.*)"));
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression(R"(^\[ramadan\] unreadable saved value, using defaults: .+)"));
    DailyRemindersNotifier daily(prefs);
    daily.build();
    RamadanRemindersNotifier ramadan(prefs);
    ramadan.build();
    QCOMPARE(daily.value(), DailyReminderSettings());
    QCOMPARE(ramadan.value(), RamadanReminderSettings());
    // A value that could not be read still counts as loaded.
    QVERIFY(daily.isLoaded());
  }

  // A rewritten preferences file (a backup import) is read again when the preferences cell is.
  void rebuiltPreferencesAreReadAgain() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    // This first read makes the container load the empty preferences, so the later read can
    // succeed only if the value is rebuilt.
    QVERIFY(!c->read(dailyRemindersProvider).history);
    {
      // A second store writes the file behind the container's back and is gone before the
      // invalidation.
      PrefsStore other(dir.filePath("preferences.json"));
      other.setString(DailyRemindersNotifier::prefKey, R"({"history":true})");
    }
    // Only the preferences cell is invalidated; the reminders cell has to follow because it
    // depends on it.
    c->invalidate(sharedPrefsProvider);
    QVERIFY(c->read(dailyRemindersProvider).history);
  }

  void hasPrayerTimesFollowsOnlyThePlace() {
    QTemporaryDir dir;
    auto c = containerIn(dir.path());
    auto controller = c->read(settingsControllerProvider);
    QVERIFY(!c->read(hasPrayerTimesProvider));
    QSignalSpy changed(c->cell(hasPrayerTimesProvider), &CellBase::changed);

    // Latitude alone is not a place: the flag needs both coordinates.
    awaitResult(controller->mutate([](const SettingsState& s) { return s.copyWith({.locationLat = -6.2}); }));
    QVERIFY(!c->read(hasPrayerTimesProvider));
    awaitResult(
        controller->mutate([](const SettingsState& s) { return s.copyWith({.themeMode = AppThemeMode::light}); }));
    // Neither the half-set place nor the theme changed the result, so listeners must not hear of
    // either.
    QCOMPARE(changed.count(), 0);

    awaitResult(controller->mutate([](const SettingsState& s) { return s.copyWith({.locationLng = 106.8}); }));
    QVERIFY(c->read(hasPrayerTimesProvider));
    QCOMPARE(changed.count(), 1);
    // nullptr clears the latitude, whereas a field left out of copyWith keeps its value. The
    // longitude 106.8 remains, yet the flag drops.
    awaitResult(controller->mutate([](const SettingsState& s) { return s.copyWith({.locationLat = nullptr}); }));
    QVERIFY(!c->read(hasPrayerTimesProvider));
    QCOMPARE(changed.count(), 2);
  }
};

// Needs no GUI application. The moc include below is required because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_GUILESS_MAIN(TestReminderSettings)
#include "tst_reminder_settings.moc"
