// The Hijri calendar screen's model: the fixed marks of each month, month arithmetic at the table's
// ends, the grid's leading blanks and today's cell, the history rings and the day sheet, the
// source line, and a today outside the table.
#include "app/core/hijri/hijri_cells.h"
#include "app/core/time/day_tick.h"
#include "app/domain/history/history_cells.h"
#include "app/features/calendar/presentation/calendar_screen_model.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/test_app.h"

#include <QtTest>

namespace {

QVariant roleOf(LiveListModel* model, int row, const char* role) {
  return model->data(model->index(row), model->roleNames().key(role, -1));
}

int blanks(LiveListModel* cells) {
  int n = 0;
  while (n < cells->count() && roleOf(cells, n, "day").toInt() == 0) ++n;
  return n;
}

// The cell of a day of the shown month.
int cellOf(LiveListModel* cells, int day) {
  return cells->indexOf(LiveListModel::Key(QStringLiteral("day-%1").arg(day)));
}

HistoryEvent historyOn(const QString& id, int month, int day, int year) {
  HistoryEvent e;
  e.id = id;
  e.m = month;
  e.d = day;
  e.yearAH = year;
  e.title = L10n3{QStringLiteral("Event ") + id, QStringLiteral("Peristiwa ") + id, std::nullopt};
  e.summary = L10n3{QStringLiteral("Summary"), std::nullopt, std::nullopt};
  e.sources = {HistorySource{QStringLiteral("Source"), std::nullopt}};
  return e;
}

HijriCalendar hijriDay(int year, int month, int day) {
  HijriCalendar h;
  h.hYear = year;
  h.hMonth = month;
  h.hijriDay = day;
  return h;
}

}  // namespace

class TestCalendarScreen : public QObject {
  Q_OBJECT

  std::unique_ptr<test_app::App> _app;
  HijriCalendar _today = hijriDay(1447, 9, 12);
  QDate _date = QDate(2026, 3, 1);
  HistoryEvents _history;
  HijriService _service;

  void start() {
    _app = std::make_unique<test_app::App>();
    auto& c = _app->container;
    c.overrideProvider(hijriTodayProvider, [this](Ref<HijriCalendar>&) { return _today; });
    c.overrideProvider(dayTickProvider, [this](Ref<QDate>&) { return _date; });
    c.overrideProvider(historyEventsProvider, [this](Ref<HistoryEvents>&) { return _history; });
    c.overrideProvider(hijriServiceProvider, [this](Ref<HijriService>&) { return _service; });
  }

 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }
  void init() {
    _today = hijriDay(1447, 9, 12);
    _date = QDate(2026, 3, 1);
    _history.clear();
    _service = HijriService();
  }

  void marks_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<QList<int>>("fasts");
    QTest::addColumn<QList<int>>("events");
    QTest::newRow("Muharram") << 1 << QList<int>{10, 13, 14, 15} << QList<int>{1};
    QTest::newRow("Safar") << 2 << QList<int>{13, 14, 15} << QList<int>{};
    QTest::newRow("Rabi al-Awwal") << 3 << QList<int>{13, 14, 15} << QList<int>{12};
    QTest::newRow("Rajab") << 7 << QList<int>{13, 14, 15} << QList<int>{27};
    QTest::newRow("Sha'ban") << 8 << QList<int>{13, 14} << QList<int>{15};
    QTest::newRow("Ramadan") << 9 << QList<int>{13, 14, 15} << QList<int>{21, 23, 25, 27, 29};
    QTest::newRow("Shawwal") << 10 << QList<int>{13, 14, 15} << QList<int>{1};
    QTest::newRow("Dhu al-Hijjah") << 12 << QList<int>{9, 13, 14, 15} << QList<int>{10};
  }
  void marks() {
    QFETCH(int, month);
    QFETCH(QList<int>, fasts);
    QFETCH(QList<int>, events);
    for (int day = 1; day <= 30; ++day) {
      const auto mark = calendarEventFor(month, day);
      const bool fast = mark && mark->kind == CalendarEventKind::fasting;
      const bool event = mark && mark->kind == CalendarEventKind::event;
      QVERIFY2(fast == fasts.contains(day), qPrintable(QString::number(day)));
      QVERIFY2(event == events.contains(day), qPrintable(QString::number(day)));
    }
    QCOMPARE(calendarEventFor(1, 10)->titleKey, QStringLiteral("hijriEventAshura"));
    QCOMPARE(calendarEventFor(8, 15)->titleKey, QStringLiteral("hijriEventNisfShaban"));
  }

  void shiftMonths_data() {
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("toYear");
    QTest::addColumn<int>("toMonth");
    QTest::newRow("next") << 1447 << 9 << 1 << 1447 << 10;
    QTest::newRow("into the next year") << 1447 << 12 << 1 << 1448 << 1;
    QTest::newRow("into the previous year") << 1447 << 1 << -1 << 1446 << 12;
    QTest::newRow("last month stays") << 1500 << 12 << 1 << 1500 << 12;
    QTest::newRow("first month stays") << 1356 << 1 << -1 << 1356 << 1;
  }
  void shiftMonths() {
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, delta);
    QFETCH(int, toYear);
    QFETCH(int, toMonth);
    QCOMPARE(shiftHijriMonth(year, month, delta), std::make_pair(toYear, toMonth));
  }

  // Ramadan 1447 starts on Wednesday 18 February 2026: three blanks, today framed, the header and
  // the source; a month that starts on Sunday has no blank, one on Saturday six.
  void gridOfAMonth() {
    start();
    CalendarScreenModel vm(&_app->container, nullptr);
    QCOMPARE(vm.shownMonth(), std::make_pair(1447, 9));
    QCOMPARE(vm.monthName(), QStringLiteral("Ramaḍān"));
    QVERIFY(vm.kicker().startsWith(QStringLiteral("HIJRI · ")) && vm.kicker().contains(QStringLiteral("1447")));
    QVERIFY(vm.rangeLine().contains(QStringLiteral("Feb – Mar 2026")));
    QVERIFY(vm.rangeLine().endsWith(QStringLiteral(" · Umm al-Qurā")));
    LiveListModel* cells = vm.cells();
    QCOMPARE(blanks(cells), 3);
    QCOMPARE(cells->count(), 3 + _service.daysInMonth(1447, 9));
    QCOMPARE(roleOf(cells, cellOf(cells, 1), "gregorianDay").toInt(), 18);
    for (int d = 1; d <= 29; ++d) QCOMPARE(roleOf(cells, cellOf(cells, d), "today").toBool(), d == 12);
    QCOMPARE(roleOf(cells, cellOf(cells, 13), "eventKind").toString(), QStringLiteral("fasting"));
    QCOMPARE(roleOf(cells, cellOf(cells, 21), "eventKind").toString(), QStringLiteral("event"));

    bool sunday = false;
    bool saturday = false;
    for (int step = 1; step < 40 && !(sunday && saturday); ++step) {
      vm.shift(1);
      const auto [y, m] = vm.shownMonth();
      const int weekday = _service.toGregorian(y, m, 1).dayOfWeek();
      if (weekday == 7) {
        sunday = true;
        QCOMPARE(blanks(cells), 0);
      }
      if (weekday == 6) {
        saturday = true;
        QCOMPARE(blanks(cells), 6);
      }
      // Another month: no cell is today, the first upcoming row still is.
      for (int i = 0; i < cells->count(); ++i) QVERIFY(!roleOf(cells, i, "today").toBool());
      QCOMPARE(roleOf(vm.upcoming(), 0, "date").toString(), QStringLiteral("12 Ramaḍān"));
      QCOMPARE(roleOf(vm.upcoming(), 0, "labelKey").toString(), QStringLiteral("today"));
    }
    QVERIFY(sunday && saturday);
    QCOMPARE(roleOf(vm.upcoming(), 1, "date").toString(), QStringLiteral("09 Dhū al-Ḥijjah"));
    QCOMPARE(roleOf(vm.upcoming(), 4, "kind").toString(), QStringLiteral("fasting"));
  }

  // The month buttons stay at the table's ends.
  void endsOfTheTable() {
    _today = hijriDay(1500, 12, 3);
    start();
    CalendarScreenModel vm(&_app->container, nullptr);
    QCOMPARE(vm.shownMonth(), std::make_pair(1500, 12));
    vm.shift(1);
    QCOMPARE(vm.shownMonth(), std::make_pair(1500, 12));
    vm.shift(-1);
    QCOMPARE(vm.shownMonth(), std::make_pair(1500, 11));
    _today = hijriDay(1356, 1, 3);
    _app->container.invalidate(hijriTodayProvider);
    for (int i = 0; i < 3; ++i) vm.shift(-1);  // the shown month is no longer today's
    QCOMPARE(vm.shownMonth(), std::make_pair(1500, 8));
    CalendarScreenModel first(&_app->container, nullptr);
    first.shift(-1);
    QCOMPARE(first.shownMonth(), std::make_pair(1356, 1));
  }

  // A day with history alone: a ring, and its sheet has the date line and the history rows; a day
  // with neither opens nothing; the legend names history only when there is some.
  void historyAndTheDaySheet() {
    start();
    {
      CalendarScreenModel none(&_app->container, nullptr);
      QVERIFY(!none.historyLegend());
    }
    CalendarScreenModel vm(&_app->container, nullptr);
    _history = {historyOn("b", 9, 17, 2), historyOn("a", 9, 17, -13), historyOn("c", 9, 21, 40)};
    _app->container.invalidate(historyEventsProvider);  // the document arrives while the screen is open
    QVERIFY(vm.historyLegend());
    LiveListModel* cells = vm.cells();
    QVERIFY(roleOf(cells, cellOf(cells, 17), "history").toBool());
    QCOMPARE(roleOf(cells, cellOf(cells, 17), "eventKind").toString(), QString());
    QVERIFY(!roleOf(cells, cellOf(cells, 16), "history").toBool());

    QVERIFY(vm.selectDay(17));
    QCOMPARE(vm.dayTitle(), QString());
    QCOMPARE(vm.dayDateLine(), QStringLiteral("17 Ramaḍān 1447  ·  March 6, 2026"));
    QCOMPARE(vm.dayHistory()->count(), 2);
    QCOMPARE(roleOf(vm.dayHistory(), 0, "eventId").toString(), QStringLiteral("a"));  // by year
    QCOMPARE(roleOf(vm.dayHistory(), 1, "title").toString(), QStringLiteral("Event b"));

    QVERIFY(vm.selectDay(21));  // an event and history
    QCOMPARE(vm.dayTitle(), QStringLiteral("Odd nights of last 10 Ramadan"));
    QCOMPARE(vm.dayKind(), QStringLiteral("event"));
    QVERIFY(!vm.dayDescription().isEmpty());
    QCOMPARE(vm.dayHistory()->count(), 1);

    QVERIFY(!vm.selectDay(16));
    QCOMPARE(vm.dayTitle(), QStringLiteral("Odd nights of last 10 Ramadan"));  // unchanged

    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("id"));
    QVERIFY(vm.selectDay(17));
    QCOMPARE(roleOf(vm.dayHistory(), 1, "title").toString(), QStringLiteral("Peristiwa b"));
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // Official starts name the country's dates; Ramadan a day later moves the grid.
  void officialStarts() {
    const int ramadan1446 = 12 * 1445 + 8;
    _service = HijriService(
        std::map<int, std::int32_t>{{ramadan1446, std::int32_t(QDate(2025, 3, 2).toJulianDay() - 2400000)}});
    _today = hijriDay(1446, 9, 1);
    start();
    CalendarScreenModel vm(&_app->container, nullptr);
    QVERIFY(vm.rangeLine().endsWith(QStringLiteral(" · official dates for your country")));
    QCOMPARE(roleOf(vm.cells(), cellOf(vm.cells(), 1), "gregorianDay").toInt(), 2);
    QCOMPARE(blanks(vm.cells()), 0);  // 2 March 2025 is a Sunday
  }

  // After the table's last day the calendar opens at its last month with no today cell; before its
  // first day at the first month.
  void todayOutsideTheTable() {
    _today = HijriCalendar();  // no month
    _date = QDate(2078, 1, 1);
    start();
    CalendarScreenModel vm(&_app->container, nullptr);
    QCOMPARE(vm.shownMonth(), std::make_pair(1500, 12));
    for (int i = 0; i < vm.cells()->count(); ++i) QVERIFY(!roleOf(vm.cells(), i, "today").toBool());
    QCOMPARE(roleOf(vm.upcoming(), 0, "date").toString(), QStringLiteral("—"));
    QCOMPARE(calendar_detail::openingMonth(HijriCalendar(), QDate(1900, 1, 1)), std::make_pair(1356, 1));
  }
};

QTEST_MAIN(TestCalendarScreen)
#include "tst_calendar_screen.moc"
