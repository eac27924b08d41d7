// The Ramadan screen's model over the real Hijri calendar and prayer times of Berlin (zone
// Europe/Berlin): the day of Ramadan, the fast and suhoor lines as the minute moves, tomorrow's Fajr
// after Maghrib and none on the last evening, the Imsak row, Shawwal, and no place.
#include "app/core/hijri/hijri_cells.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/features/shalat/presentation/ramadan_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/test_app.h"

#include <QtTest>

#include <ctime>

namespace {

QVariant roleOf(LiveListModel* model, int row, const char* role) {
  return model->data(model->index(row), model->roleNames().key(role, -1));
}

// The text without the isolate marks around numbers.
QString plain(QString text) {
  for (const QChar c : {QChar(0x2066), QChar(0x2067), QChar(0x2068), QChar(0x2069)}) text.remove(c);
  return text;
}

QStringList labels(LiveListModel* rows) {
  QStringList out;
  for (int i = 0; i < rows->count(); ++i) out << roleOf(rows, i, "label").toString();
  return out;
}

}  // namespace

class TestRamadanScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<test_app::App> _app;
  std::shared_ptr<QDateTime> _now;
  SettingsStatePtr _settings;

  void start(const QDateTime& now, bool withPlace, CalcMethod method = SettingsState().calcMethod) {
    _app = std::make_unique<test_app::App>();
    _now = std::make_shared<QDateTime>(now);
    auto& c = _app->container;
    test_app::useClock(c, [n = _now] { return *n; });
    c.overrideProvider(minuteTickProvider, [n = _now](Ref<QDateTime>&) { return *n; });
    c.overrideProvider(dayTickProvider, [n = _now](Ref<QDate>&) { return n->date(); });
    SettingsState s = SettingsState().copyWith({.calcMethod = method});
    if (withPlace) s = s.copyWith({.locationLat = 52.52, .locationLng = 13.405});
    _settings = std::make_shared<SettingsState>(s);
    c.overrideProvider(settingsStateProvider, [this](Ref<SettingsStatePtr>&) { return _settings; });
  }
  void moveTo(const QDateTime& now) {
    *_now = now;
    _app->container.set(minuteTickProvider, now);
  }
  PrayerTimes timesOn(QDate date) { return *prayerTimesOn(*_settings, date, std::nullopt); }

 private slots:
  void initTestCase() {
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
    // 1 Ramadan 1447 is 18 February 2026 and 1 Shawwal 20 March by the table.
    QCOMPARE(HijriService().toGregorian(1447, 9, 1), QDate(2026, 2, 18));
    QCOMPARE(HijriService().toGregorian(1447, 10, 1), QDate(2026, 3, 20));
  }

  // Day 1 before Fajr: suhoor ends at today's Fajr. During the fast: the time to iftar in whole
  // hours and minutes, moving with the minute. After Maghrib: tomorrow's Fajr.
  void linesThroughTheDay() {
    const QDate day(2026, 2, 18);
    start(QDateTime(day, QTime(4, 0)), true);
    RamadanScreenModel vm(&_app->container, nullptr);
    QCOMPARE(vm.kicker(), QStringLiteral("Day 1 of Ramadan 1447"));
    QCOMPARE(vm.monthLine(), QString());
    const PrayerTimes today = timesOn(day);
    QCOMPARE(plain(vm.statusLine()), QStringLiteral("Suhoor ends Fajr ") + today.fajr().toString("HH:mm"));

    moveTo(today.maghrib().addSecs(-(60 * 102 + 30)));  // 1 h 42 min 30 s before: minutes truncated
    QCOMPARE(plain(vm.statusLine()), QStringLiteral("Fast in progress · iftar in 1h 42m"));
    moveTo(today.maghrib().addSecs(-59));
    QCOMPARE(plain(vm.statusLine()), QStringLiteral("Fast in progress · iftar in 0m"));

    moveTo(today.maghrib().addSecs(60));
    const PrayerTimes tomorrow = timesOn(day.addDays(1));
    QVERIFY(tomorrow.fajr().time() != today.fajr().time());
    QCOMPARE(plain(vm.statusLine()), QStringLiteral("Suhoor ends Fajr ") + tomorrow.fajr().toString("HH:mm"));
    QCOMPARE(labels(vm.rows()), (QStringList{"Suhoor ends", "Iftar (Maghrib)", "Tarawih starts"}));
    QCOMPARE(plain(roleOf(vm.rows(), 1, "value").toString()), today.maghrib().toString("HH:mm"));
  }

  // The last evening of Ramadan has no suhoor to come.
  void noSuhoorOnTheLastEvening() {
    const QDate last(2026, 3, 19);
    start(QDateTime(last, QTime(12, 0)), true);
    RamadanScreenModel vm(&_app->container, nullptr);
    QVERIFY(vm.kicker().startsWith(QStringLiteral("Day 30 of Ramadan")) ||
            vm.kicker().startsWith(QStringLiteral("Day 29 of Ramadan")));
    QVERIFY(vm.statusLine().contains(QStringLiteral("iftar")));
    moveTo(timesOn(last).maghrib().addSecs(120));
    QCOMPARE(vm.statusLine(), QString());
  }

  // An Imsak row exactly when the day has an Imsak: automatic under the singapore method, none
  // under the others, and none outside Ramadan.
  void imsakRow() {
    const QDate day(2026, 2, 20);
    start(QDateTime(day, QTime(12, 0)), true, CalcMethod::singapore);
    {
      RamadanScreenModel vm(&_app->container, nullptr);
      QCOMPARE(labels(vm.rows()).first(), QStringLiteral("Imsak"));
      QCOMPARE(plain(roleOf(vm.rows(), 0, "value").toString()), timesOn(day).fajr().addSecs(-600).toString("HH:mm"));
    }
    start(QDateTime(day, QTime(12, 0)), true);
    {
      RamadanScreenModel vm(&_app->container, nullptr);
      QCOMPARE(labels(vm.rows()).first(), QStringLiteral("Suhoor ends"));
    }
    start(QDateTime(QDate(2026, 3, 25), QTime(12, 0)), true, CalcMethod::singapore);
    RamadanScreenModel shawwal(&_app->container, nullptr);
    QCOMPARE(shawwal.kicker(), QStringLiteral("Not currently in Ramadan"));
    QCOMPARE(shawwal.monthLine(), QStringLiteral("Current month: Shawwāl 1447"));
    QCOMPARE(shawwal.statusLine(), QString());
    QCOMPARE(labels(shawwal.rows()), (QStringList{"Suhoor ends", "Iftar (Maghrib)", "Tarawih starts"}));
  }

  // Without a place: the kicker stays, no line and no today card.
  void withoutAPlace() {
    start(QDateTime(QDate(2026, 2, 20), QTime(12, 0)), false);
    RamadanScreenModel vm(&_app->container, nullptr);
    QCOMPARE(vm.kicker(), QStringLiteral("Day 3 of Ramadan 1447"));
    QVERIFY(!vm.hasTimes());
    QCOMPARE(vm.statusLine(), QString());
    QCOMPARE(vm.rows()->count(), 0);
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestRamadanScreen test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_ramadan_screen.moc"
