/*
 * Checks the reminder settings screen below its visual layer: the functions that build rows and
 * chips, the models for the daily, Ramadan, news and "remind me" parts, and the offer to switch a
 * reminder on from elsewhere. Row rules are tested as plain functions of settings and place. The
 * model cases go through a fixture that holds a state container: a model call asks for permission
 * where needed, stores through the container, and the test reads the settings back from there.
 * Stores and signals arrive through the event loop, so a case must settle or wait before it looks.
 */
#include "app/core/hijri/hijri_cells.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/domain/notifications/daily_reminder_settings.h"
#include "app/domain/notifications/news_notifications.h"
#include "app/domain/notifications/ramadan_reminder_settings.h"
#include "app/features/notifications/presentation/daily_reminder_offer.h"
#include "app/features/notifications/presentation/notification_permission.h"
#include "app/features/notifications/presentation/reminder_sections_model.h"
#include "app/l10n/app_localizations.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "app/shared_ui/time_of_day.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

void settle(int ms = 30) { test_app::settle(ms); }

// A container over a temporary folder, a clock at `now`, a plain Hijri calendar and a permission
// request that answers `grant` (counting the requests).
struct Fixture {
  // The folder and the server are declared before the container, so they are still there when it
  // is destroyed. The overrides below capture this object, so a fixture must stay where it was
  // made and not be copied or moved.
  QTemporaryDir dir;
  HttpFixtureServer server;
  std::unique_ptr<StateContainer> c = std::make_unique<StateContainer>();
  QDateTime now;
  bool grant = true;
  int asked = 0;

  explicit Fixture(QDateTime at = QDateTime(QDate(2026, 12, 13), QTime(9, 0))) : now(std::move(at)) {
    test_app::useFolders(*c, dir.path());
    // The clock reads the member on each call instead of keeping the moment given at construction.
    test_app::useClock(*c, [this] { return now; });
    c->overrideProvider(hijriServiceProvider, [](Ref<HijriService>&) { return HijriService(); });
    // Requests go to the local fixture server, which also counts them.
    c->overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    c->overrideProvider(notificationPermissionProvider, [this](Ref<NotificationPermission>&) {
      return NotificationPermission([this] {
        // The answer is read when the request is made, so a test can change `grant` after the
        // container and its models exist.
        ++asked;
        return QtFuture::makeReadyFuture(grant);
      });
    });
  }
  // The container goes first, and the short run of the event loop after it lets work it left
  // behind finish while the folder and the server still exist.
  ~Fixture() {
    c.reset();
    settle(10);
  }
  void placeJakarta() {
    // A failed check here leaves only this helper, not the test that called it. QVERIFY returns
    // without a value, which is why the helper is void.
    QVERIFY(awaitResult(c->read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.withDetectedLocation(QStringLiteral("ID"), QStringLiteral("Jakarta"), -6.2, 106.85);
    })));
    settle();
  }
  DailyReminderSettings daily() { return c->read(dailyRemindersProvider); }
  RamadanReminderSettings ramadan() { return c->read(ramadanRemindersProvider); }
};

// Gives the first row of that kind. An absent kind gives an empty map, whose values read as empty
// text and false.
QVariantMap rowOf(const QVariantList& rows, const QString& kind) {
  for (const QVariant& r : rows)
    if (r.toMap().value(QStringLiteral("kind")) == kind) return r.toMap();
  return {};
}

// A section's rows as the screen gets them: each row's map is its `reminder` role.
QVariantList reminderRows(const QAbstractItemModel* model) {
  QVariantList out;
  for (const QVariant& r : rowsOf(model)) out << r.toMap().value(QStringLiteral("reminder"));
  return out;
}

// Values come out as text: booleans as "true" or "false", and a key the row lacks as an empty
// string.
QStringList column(const QVariantList& rows, const char* name) {
  QStringList out;
  for (const QVariant& r : rows) out << r.toMap().value(QString::fromLatin1(name)).toString();
  return out;
}

// Collects the values of the marked chips as integers; a boolean value becomes 0 or 1. The result
// is a list so that no mark, or more than one, shows up as well.
QList<int> marked(const QVariantList& chips, const char* valueName) {
  QList<int> out;
  for (const QVariant& c : chips)
    if (c.toMap().value(QStringLiteral("marked")).toBool())
      out << c.toMap().value(QString::fromLatin1(valueName)).toInt();
  return out;
}

}  // namespace

class TestReminderSections : public QObject {
  Q_OBJECT
 private slots:
  // The models take their texts from this shared scope, and the expected texts are built for "en",
  // so the two must agree.
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }

  void hmOfAMinuteOfTheDay_data() {
    QTest::addColumn<int>("minutes");
    QTest::addColumn<QString>("text");
    QTest::newRow("midnight") << 0 << "00:00";
    QTest::newRow("last minute") << 1439 << "23:59";
    QTest::newRow("default bedtime") << 1320 << "22:00";
    QTest::newRow("juz at 05:05") << 305 << "05:05";
  }
  void hmOfAMinuteOfTheDay() {
    QFETCH(int, minutes);
    QFETCH(QString, text);
    // Minutes are counted from midnight: 305 is 5 * 60 + 5 and must keep both leading zeros,
    // giving 05:05.
    QCOMPARE(reminder_rows::hmText(minutes, QStringLiteral("en")), text);
  }

  void dailyRowsInOrderAndBlockedWithoutAPlace() {
    const AppLocalizations l(QStringLiteral("en"));
    DailyReminderSettings s;
    s.sedekahFridays = true;
    s.morning = true;
    // The offsets of 30 and 20 minutes and the bedtime of 22:00 expected below are the defaults,
    // since only two switches were changed. Kahf, fast and history have an empty tap, as they
    // offer nothing to set.
    const QVariantList withPlace = reminder_rows::dailyRows(l, s, true);
    QCOMPARE(column(withPlace, "kind"),
             (QStringList{"morning", "evening", "sedekah", "kahf", "fast", "history", "bedtime"}));
    QCOMPARE(column(withPlace, "tap"), (QStringList{"minutes", "minutes", "minutes", "", "", "", "time"}));
    QCOMPARE(rowOf(withPlace, "morning").value("subtitle").toString(), l.t(u"dailyMorningWhen").replace("{n}", "30"));
    QCOMPARE(rowOf(withPlace, "sedekah").value("subtitle").toString(),
             l.t(u"dailySedekahFridaysWhen").replace("{n}", "20"));
    QCOMPARE(rowOf(withPlace, "bedtime").value("subtitle").toString(),
             l.t(u"dailyBedtimeWhen").replace("{t}", "22:00"));

    const QVariantList without = reminder_rows::dailyRows(l, s, false);
    for (const QVariant& v : without) {
      const QVariantMap r = v.toMap();
      const bool bedtime = r.value("kind") == "bedtime";
      QCOMPARE(r.value("blocked").toBool(), !bedtime);
      // The subtitle asks for a location on exactly the rows that are blocked; bedtime depends on
      // the clock alone and keeps its own text.
      QCOMPARE(r.value("subtitle").toString() == l.t(u"dailyNeedsLocation"), !bedtime);
      if (!bedtime) QCOMPARE(r.value("tap").toString(), QString());  // no tap on a blocked row
    }
    QVERIFY(rowOf(without, "morning").value("on").toBool());  // still shown on, so it can go off
  }

  void ramadanRowsKeepTheJuzUsableWithoutAPlace() {
    const AppLocalizations l(QStringLiteral("en"));
    RamadanReminderSettings s;
    s.juzMinutes = 305;
    const QVariantList rows = reminder_rows::ramadanRows(l, s, false);
    QCOMPARE(column(rows, "kind"), (QStringList{"suhoor", "iftar", "juz", "zakatFitr"}));
    // The juz reminder has a clock time of its own, while the other three are blocked until a
    // place is known.
    QCOMPARE(column(rows, "blocked"), (QStringList{"true", "true", "false", "true"}));
    QCOMPARE(rowOf(rows, "juz").value("tap").toString(), QStringLiteral("time"));
    QCOMPARE(rowOf(rows, "juz").value("subtitle").toString(), l.t(u"dailyBedtimeWhen").replace("{t}", "05:05"));
  }

  void minuteChipsMarkOnlyAStoredChoice_data() {
    QTest::addColumn<int>("stored");
    QTest::addColumn<QList<int>>("marks");
    QTest::newRow("a choice") << 30 << QList<int>{30};
    QTest::newRow("zero") << 0 << QList<int>{0};
    // A stored value outside the offered choices is neither rounded to the nearest chip nor added
    // as one; no chip is marked.
    QTest::newRow("from a backup: 7") << 7 << QList<int>{};
    QTest::newRow("from a backup: 300") << 300 << QList<int>{};
  }
  void minuteChipsMarkOnlyAStoredChoice() {
    QFETCH(int, stored);
    QFETCH(QList<int>, marks);
    const QVariantList chips = reminder_rows::minuteChips(AppLocalizations(QStringLiteral("en")), stored);
    // There are nine chips whatever is stored, starting at zero. Zero is a real choice, so it must
    // be marked when stored and not be read as "nothing chosen".
    QCOMPARE(chips.size(), 9);
    QCOMPARE(marked(chips, "minutes"), marks);
    QCOMPARE(chips.first().toMap().value("label").toString(), QStringLiteral("0 min"));
  }

  void blockedSwitchesOnlyTurnOff() {
    Fixture f;
    DailyRemindersModel vm(f.c.get(), nullptr);
    QVERIFY(vm.loaded());
    vm.setSwitch("morning", true);  // blocked: nothing
    settle();
    QVERIFY(!f.daily().morning);
    // The block is checked before the permission, so a switch that cannot go on does not trouble
    // the user with a request.
    QCOMPARE(f.asked, 0);

    vm.setSwitch("bedtime", true);  // bedtime never needs a place
    settle();
    QVERIFY(f.daily().bedtime);
    QCOMPARE(f.asked, 1);

    // Set through the notifier, because the model would refuse to switch a blocked reminder on.
    QVERIFY(awaitResult(f.c->read(dailyRemindersNotifierProvider)->setKind(DailyKind::evening, true)));
    settle();
    vm.setSwitch("evening", false);  // on → off works while blocked, and asks nothing
    settle();
    QVERIFY(!f.daily().evening);
    // Still the one request from bedtime: only switching on asks for permission.
    QCOMPARE(f.asked, 1);
  }

  void refusedPermissionStoresNothingAndSaysSo() {
    Fixture f;
    f.placeJakarta();
    f.grant = false;
    DailyRemindersModel daily(f.c.get(), nullptr);
    RamadanRemindersModel ramadan(f.c.get(), nullptr);
    NewsNotificationsModel news(f.c.get(), nullptr);
    QSignalSpy dailySaid(&daily, &DailyRemindersModel::message);
    QSignalSpy ramadanSaid(&ramadan, &RamadanRemindersModel::message);
    QSignalSpy newsSaid(&news, &NewsNotificationsModel::message);
    // News is on in a fresh installation. It has to be off first, or the refused attempt to switch
    // it on would leave nothing to see.
    QVERIFY(awaitResult(f.c->read(newsNotificationsNotifierProvider)->setEnabled(false)));

    daily.setSwitch("morning", true);
    ramadan.setSwitch("iftar", true);
    news.setEnabled(true);
    settle();
    QVERIFY(!f.daily().morning);
    QVERIFY(!f.ramadan().iftar);
    QVERIFY(!f.c->read(newsNotificationsEnabledProvider));
    const QString denied = AppLocalizations(QStringLiteral("en")).t(u"notifPermissionDenied");
    for (QSignalSpy* said : {&dailySaid, &ramadanSaid, &newsSaid}) {
      // One message per model: each reports its own refusal once and does not repeat that of
      // another.
      QCOMPARE(said->count(), 1);
      QCOMPARE(said->first().first().toString(), denied);
    }
  }

  // A stored change redraws its one row in place; the list is never reset.
  void aChangeRedrawsItsOwnRow() {
    Fixture f;
    f.placeJakarta();
    DailyRemindersModel vm(f.c.get(), nullptr);
    // Changes from loading the settings are let through before the log starts, so that it records
    // only what setBedtime causes.
    settle();
    ModelSignalLog log(vm.rows());
    QSignalSpy bedtime(&vm, &DailyRemindersModel::bedtimeMinutesChanged);
    vm.setBedtime(23, 15);
    QTRY_COMPARE(vm.bedtimeMinutes(), 23 * 60 + 15);
    settle();
    QCOMPARE(bedtime.count(), 1);
    // Bedtime is the last of the seven daily rows, so its index is 6, and the changed role is the
    // one that holds the row's map. A reset or a change to another row would make this list
    // differ.
    QCOMPARE(log.take(), QStringList{QStringLiteral("change 6-6:%1").arg(Qt::UserRole + 1)});
  }

  void sheetAnswersStoreOnePartEach() {
    Fixture f;
    f.placeJakarta();
    DailyRemindersModel vm(f.c.get(), nullptr);
    // 0 stands for false here: the chip for "not only Fridays" is the marked one by default.
    QCOMPARE(marked(vm.sedekahDayChoices(), "fridays"), QList<int>{0});

    // The answer holds only the key that was tapped. The other half of the sedekah settings must
    // keep its value, in both directions: first the days change and the 20 minutes stay, then the
    // minutes change and the days stay.
    vm.applySheet("sedekah", QVariantMap{{"fridays", true}});  // the days: minutes kept
    settle();
    QVERIFY(f.daily().sedekahFridays);
    QCOMPARE(f.daily().sedekahOffsetMin, 20);

    vm.applySheet("sedekah", QVariantMap{{"minutes", 45}});
    // An invalid QVariant means no answer, so the morning offset stays at 30 and is not set to the
    // 0 that an empty value would convert to.
    vm.applySheet("morning", QVariant());  // closed without a tap
    // Midnight is minute 0 and a valid bedtime; it must be stored and shown as 00:00, not taken as
    // unset.
    vm.setBedtime(0, 0);
    settle();
    QCOMPARE(f.daily().sedekahOffsetMin, 45);
    QVERIFY(f.daily().sedekahFridays);
    QCOMPARE(f.daily().morningOffsetMin, 30);
    QCOMPARE(f.daily().bedtimeMinutes, 0);
    QCOMPARE(rowOf(reminderRows(vm.rows()), "bedtime").value("subtitle").toString(),
             AppLocalizations(QStringLiteral("en")).t(u"dailyBedtimeWhen").replace("{t}", "00:00"));
    QCOMPARE(marked(vm.minuteChoices("sedekah"), "minutes"), QList<int>{45});
  }

  void ramadanSectionOnlyInSeason_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("shown");
    // The season runs from 1 Shaban to 3 Shawwal, both included; the rows stand on each edge and
    // on the day outside it.
    QTest::newRow("29 Rajab") << 7 << 29 << false;
    QTest::newRow("1 Shaban") << 8 << 1 << true;
    QTest::newRow("15 Ramadan") << 9 << 15 << true;
    QTest::newRow("3 Shawwal") << 10 << 3 << true;
    QTest::newRow("4 Shawwal") << 10 << 4 << false;
  }
  void ramadanSectionOnlyInSeason() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, shown);
    // The date is worked out with the same plain calendar the fixture installs, so the model turns
    // it back into the Hijri day of the row.
    const QDate date = HijriService().toGregorian(1448, month, day);
    Fixture f(QDateTime(date, QTime(12, 0)));
    RamadanRemindersModel vm(f.c.get(), nullptr);
    QCOMPARE(vm.shown(), shown);
  }

  void ramadanChoicesAndTimes() {
    Fixture f(QDateTime(HijriService().toGregorian(1448, 9, 2), QTime(12, 0)));
    RamadanRemindersModel vm(f.c.get(), nullptr);
    QCOMPARE(vm.juzMinutes(), 1260);  // the picker opens at 21:00
    // 7 is not among the offered choices, so it goes in through the notifier. No chip is marked
    // for it, and closing the sheet without a tap must still leave it as it was.
    QVERIFY(awaitResult(f.c->read(ramadanRemindersNotifierProvider)->setSuhoorOffset(7)));
    settle();
    QCOMPARE(marked(vm.suhoorChoices(), "minutes"), QList<int>{});
    vm.setSuhoorOffset(QVariant());  // closed without a tap
    settle();
    QCOMPARE(f.ramadan().suhoorOffsetMin, 7);
    // Hour and minute are joined to one number, 5 * 60 + 5 = 305. The time can be set before the
    // switch is on.
    vm.setJuzTime(5, 5);
    vm.setSwitch("juz", true);  // usable without a place
    settle();
    QCOMPARE(f.ramadan().juzMinutes, 305);
    QVERIFY(f.ramadan().juz);
  }

  void newsSwitchStoresAtOnceAndRefreshesWhenOn() {
    Fixture f;
    NewsNotificationsModel vm(f.c.get(), nullptr);
    QVERIFY(vm.loaded());
    QVERIFY(vm.enabled());  // a fresh installation
    const QString file = f.c->read(sharedPrefsProvider)->filePath();

    vm.setEnabled(false);
    QTRY_VERIFY(!vm.enabled());
    // The file is opened through a new store, so the check sees what has been written out and not
    // a value the container still holds in memory.
    QTRY_COMPARE(PrefsStore(file).getBool(NewsNotificationsNotifier::prefKey), std::optional<bool>(false));
    // Counted while news is off, so that the requests expected below come after switching it on
    // again.
    const int before = f.server.requestCount();
    vm.setEnabled(true);
    QTRY_VERIFY(vm.enabled());
    QTRY_COMPARE(PrefsStore(file).getBool(NewsNotificationsNotifier::prefKey), std::optional<bool>(true));
    QTRY_VERIFY(f.server.requestCount() > before);
  }

  void powerManagerNoteHasNoBrandHere() {
    Fixture f;
    PowerManagerNoteModel vm(f.c.get(), nullptr);
    settle();
    // An empty brand is the answer on a desktop, where no maker's power manager applies.
    QCOMPARE(vm.brand(), QString());
  }

  void remindMeChipRules_data() {
    QTest::addColumn<bool>("loaded");
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("hasPlace");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("shown");
    // The chip is offered only when the settings are loaded, the reminder is off, and it can work:
    // bedtime can without a place, history cannot. While loading, "off" may just mean "not known
    // yet", so nothing is offered.
    QTest::newRow("bedtime without a place") << true << false << false << int(DailyKind::bedtime) << true;
    QTest::newRow("history without a place") << true << false << false << int(DailyKind::history) << false;
    QTest::newRow("history with a place") << true << false << true << int(DailyKind::history) << true;
    QTest::newRow("already on") << true << true << true << int(DailyKind::evening) << false;
    QTest::newRow("still loading") << false << false << true << int(DailyKind::evening) << false;
  }
  void remindMeChipRules() {
    QFETCH(bool, loaded);
    QFETCH(bool, on);
    QFETCH(bool, hasPlace);
    QFETCH(int, kind);
    QFETCH(bool, shown);
    const DailyKind k = DailyKind(kind);
    QCOMPARE(RemindMeChipModel::chipShown(loaded, DailyReminderSettings().withKind(k, on), hasPlace, k), shown);
  }

  void chipHidesOnceItsReminderIsOn() {
    Fixture f;
    f.placeJakarta();
    RemindMeChipModel chip(f.c.get(), nullptr);
    chip.setKind("kahf");
    QVERIFY(chip.shown());
    // The reminder is switched on behind the chip's back, through the notifier; the chip has to
    // follow the stored settings and not only its own taps.
    QVERIFY(awaitResult(f.c->read(dailyRemindersNotifierProvider)->setKind(DailyKind::kahf, true)));
    QTRY_VERIFY(!chip.shown());
  }

  void offerConfirmsSwitchesOnAndLinksBack() {
    Fixture f;
    RootMessenger* messenger = RootMessenger::instance();
    messenger->setMounted(true);
    const AppLocalizations l(QStringLiteral("en"));
    // The parts are collected anew for each offer, with or without a router. The offer is a
    // function made from them, and calling it gives a future that tells whether the reminder was
    // switched on.
    auto parts = [&](bool withRouter) {
      return DailyReminderOfferParts{.messenger = messenger,
                                     .router = withRouter ? f.c->read(routerProvider) : nullptr,
                                     .permission = f.c->read(notificationPermissionProvider),
                                     .notifier = f.c->read(dailyRemindersNotifierProvider),
                                     .onText = l.t(u"dailyReminderOn"),
                                     .changeText = l.t(u"dailyReminderChange"),
                                     .deniedText = l.t(u"notifPermissionDenied")};
    };

    // Without a router: the confirmation and no action.
    messenger->show(QStringLiteral("an earlier message"), 6000);
    // An earlier message with six seconds to run is still up; the confirmation must take its place
    // at once and not queue behind it.
    QVERIFY(awaitResult(dailyReminderOffer(parts(false), DailyKind::evening)()));
    QVERIFY(f.daily().evening);
    QCOMPARE(messenger->text(), l.t(u"dailyReminderOn"));
    QCOMPARE(messenger->actionLabel(), QString());

    // With one: "change" pushes the notifications screen.
    QVERIFY(awaitResult(dailyReminderOffer(parts(true), DailyKind::morning)()));
    QCOMPARE(messenger->actionLabel(), l.t(u"dailyReminderChange"));
    // The action stands in for a tap on the label and must lead to the screen where the reminder
    // can be changed.
    messenger->runAction();
    QCOMPARE(f.c->read(routerProvider)->path(), QStringLiteral("/notifications"));

    // Refused: nothing stored, the refusal shown.
    f.grant = false;
    // A kind that is still off: evening and morning were switched on above, so they could not show
    // that a refusal stores nothing.
    QVERIFY(!awaitResult(dailyReminderOffer(parts(true), DailyKind::fast)()));
    QVERIFY(!f.daily().fast);
    QCOMPARE(messenger->text(), l.t(u"notifPermissionDenied"));
    // The router was given, but with nothing switched on there is nothing to change, so the label
    // of the message before must be gone as well.
    QCOMPARE(messenger->actionLabel(), QString());
    messenger->dismiss();
    messenger->setMounted(false);
  }

  void offerFromAContextOffScreenAnswersFalse() {
    Fixture f;
    QVERIFY(!awaitResult(offerDailyReminder(nullptr, *f.c, DailyKind::evening)));
    // Without a context the offer ends before the permission request; the user is not asked on
    // behalf of a screen that has gone.
    QCOMPARE(f.asked, 0);
  }

  void pickerFaceFollowsTheTimeFormat_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<bool>("twentyFour");
    QTest::newRow("24 hours") << "HH:mm" << true;
    QTest::newRow("12 hours, AP") << "h:mm AP" << false;
    QTest::newRow("12 hours, a") << "h:mm a" << false;
    // Letters between quotes are literal text in a Qt time format, so this "a" is no AM/PM marker
    // and the face stays at 24 hours.
    QTest::newRow("a quoted letter") << "HH'a'mm" << true;
  }
  void pickerFaceFollowsTheTimeFormat() {
    QFETCH(QString, format);
    QFETCH(bool, twentyFour);
    QCOMPARE(TimeOfDay::usesTwentyFourHour(format), twentyFour);
    // Twelve counts as hour 0 of its half of the day: 12 AM is 0, 12 PM is 12 and 5 PM is 17.
    // Adding 12 to each PM hour as it stands would turn noon into 24.
    QCOMPARE(TimeOfDay::fromTwelve(12, false), 0);
    QCOMPARE(TimeOfDay::fromTwelve(12, true), 12);
    QCOMPARE(TimeOfDay::fromTwelve(5, true), 17);
  }
};

// Runs with a GUI application object, unlike the guiless tests, which get only a QCoreApplication.
QTEST_MAIN(TestReminderSections)
#include "tst_reminder_sections.moc"
