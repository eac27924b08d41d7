// The tracker's view model, the prayer tab's today page and the home prayer cards over a real log in a temporary
// database, with the clock, the minute and the day fixed by the test (zone Europe/Berlin).
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/db_rows.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "app/features/dashboard/presentation/prayer_cards_models.h"
#include "app/features/shalat/presentation/prayer_tracker_screen_model.h"
#include "app/features/shalat/presentation/shalat_screen_model.h"
#include "app/l10n/app_localizations.h"
#include "tests/support/await_future.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {
using S = PrayerStatus;

const QStringList kFive{"fajr", "dhuhr", "asr", "maghrib", "isha"};
constexpr double kLat = 52.52;  // Berlin
constexpr double kLng = 13.405;

QVariant roleOf(LiveListModel* model, int row, const char* role) {
  const int r = model->roleNames().key(role, -1);
  return model->data(model->index(row), r);
}

int rowOf(LiveListModel* model, const QString& key) { return model->indexOf(LiveListModel::Key(key)); }
}  // namespace

class TestPrayerTracker : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<StateContainer> _c;
  std::shared_ptr<QDateTime> _now;

  // A container whose clock, minute and day are `now` and whose settings hold a place or none.
  void start(const QDateTime& now, bool withPlace) {
    _now = std::make_shared<QDateTime>(now);
    _c = std::make_unique<StateContainer>();
    test_app::useDatabase(*_c, _db);
    test_app::useClock(*_c, [n = _now] { return *n; });
    _c->overrideProvider(minuteTickProvider, [n = _now](Ref<QDateTime>&) { return *n; });
    _c->overrideProvider(dayTickProvider, [n = _now](Ref<QDate>&) { return n->date(); });
    auto settings = std::make_shared<SettingsState>();
    if (withPlace) {
      settings = std::make_shared<SettingsState>(settings->copyWith(
          {.locationLat = kLat, .locationLng = kLng, .locationLabel = std::optional<QString>("Berlin")}));
    }
    _c->overrideProvider(settingsStateProvider, [settings](Ref<SettingsStatePtr>&) { return settings; });
    StateContainer::setInstance(_c.get());
  }
  // Moves the clock and the minute tick, as the tick at a minute boundary would.
  void moveTo(const QDateTime& now) {
    *_now = now;
    _c->set(minuteTickProvider, now);
  }
  PrayerLogRepo& repo() { return *_c->read(prayerLogRepoProvider); }
  void logDay(const QDate& day, const QList<S>& statuses) {
    for (int i = 0; i < statuses.size(); ++i) awaitResult(repo().set(day, kFive[i], statuses[i]));
  }
  bool waitForLog() {
    return QTest::qWaitFor([this] { return _c->read(todayPrayerLogProvider).has_value(); }, 20000);
  }
  PrayerTimes times() const {
    const SettingsState s;
    return PrayerCalculator::compute(s.asrMethod, *_now, kLat, kLng, s.calcMethod);
  }

 private slots:
  void initTestCase() { QCOMPARE(QDateTime(QDate(2025, 3, 30), QTime(12, 0)).offsetFromUtc(), 7200); }

  void init() {
    QFile::remove(_dir.filePath(AppDatabase::fileName()));
    _db = std::make_shared<AppDatabase>(_dir.path());
  }
  void cleanup() {
    StateContainer::setInstance(nullptr);
    _c.reset();
    _db.reset();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  // A complete today after incomplete days: 5 and a streak of one; without isha: 4 and none. The
  // change of today's log runs the queries again by itself.
  void summaryFollowsTodaysLog() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(23, 30)), true);
    logDay(today.addDays(-1), {S::prayed, S::prayed, S::missed, S::prayed, S::prayed});
    logDay(today, {S::onTime, S::inJamaah, S::prayed, S::onTime, S::prayed});
    PrayerTrackerScreenModel vm(_c.get(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(vm.todayCount(), 5, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(vm.streak(), 1, 20000);

    vm.setStatus("isha", "notLogged");  // Clear
    QTRY_COMPARE_WITH_TIMEOUT(vm.todayCount(), 4, 20000);
    QTRY_COMPARE_WITH_TIMEOUT(vm.streak(), 0, 20000);
    const int isha = rowOf(vm.rows(), "isha");
    QTRY_COMPARE(roleOf(vm.rows(), isha, "status").toString(), QStringLiteral("notLogged"));
    QTRY_COMPARE(roleOf(vm.breakdown(), rowOf(vm.breakdown(), "prayed"), "count").toInt(), 5);
  }

  // Before dhuhr with a place only fajr is open; the minute tick opens dhuhr when its time comes.
  // Without a place every row is open and shows no time.
  void rowsOpenFromTheirTime() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(9, 0)), true);
    {
      PrayerTrackerScreenModel vm(_c.get(), nullptr);
      QVERIFY(waitForLog());
      QTRY_VERIFY(vm.rowsReady());
      QCOMPARE(vm.rows()->count(), 5);
      for (int i = 0; i < 5; ++i) {
        QCOMPARE(roleOf(vm.rows(), i, "prayer").toString(), kFive[i]);
        QCOMPARE(roleOf(vm.rows(), i, "enabled").toBool(), i == 0);
        QVERIFY(!roleOf(vm.rows(), i, "time").toString().isEmpty());
      }
      const QDateTime dhuhr = times().dhuhr();
      QCOMPARE(roleOf(vm.rows(), 1, "time").toString(), dhuhr.toString("HH:mm"));
      moveTo(dhuhr.addSecs(60));
      QCOMPARE(roleOf(vm.rows(), 1, "enabled").toBool(), true);
      QCOMPARE(roleOf(vm.rows(), 2, "enabled").toBool(), false);
    }
    cleanup();
    init();
    start(QDateTime(today, QTime(9, 0)), false);
    PrayerTrackerScreenModel open(_c.get(), nullptr);
    QVERIFY(waitForLog());
    QTRY_COMPARE(open.rows()->count(), 5);
    for (int i = 0; i < 5; ++i) {
      QVERIFY(roleOf(open.rows(), i, "enabled").toBool());
      QCOMPARE(roleOf(open.rows(), i, "time").toString(), QString());
    }
  }

  // The map has one cell per day of the log's window, oldest first, even across the spring change
  // (2025-03-30 had 23 hours: stepping back 86,400 s from 00:30 would skip a day).
  void heatCellsAreTheLogsDays() {
    const QDate today(2025, 4, 5);
    start(QDateTime(today, QTime(0, 30)), false);
    logDay(QDate(2025, 3, 30), {S::onTime, S::onTime, S::missed});
    logDay(QDate(2025, 3, 29), {S::prayed, S::prayed, S::prayed, S::prayed, S::prayed});
    logDay(today, {S::missed});
    PrayerTrackerScreenModel vm(_c.get(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(vm.heat()->count(), 30, 20000);
    QCOMPARE(roleOf(vm.heat(), 0, "key").toString(), QStringLiteral("2025-03-07"));
    QCOMPARE(roleOf(vm.heat(), 29, "key").toString(), QStringLiteral("2025-04-05"));
    for (int i = 1; i < 30; ++i) {
      const QDate a = QDate::fromString(roleOf(vm.heat(), i - 1, "key").toString(), Qt::ISODate);
      const QDate b = QDate::fromString(roleOf(vm.heat(), i, "key").toString(), Qt::ISODate);
      QCOMPARE(a.daysTo(b), 1);
    }
    const int spring = rowOf(vm.heat(), "2025-03-30");
    QCOMPARE(roleOf(vm.heat(), spring, "count").toInt(), 2);
    QCOMPARE(roleOf(vm.heat(), spring, "day").toInt(), 30);
    QCOMPARE(roleOf(vm.heat(), rowOf(vm.heat(), "2025-03-29"), "count").toInt(), 5);
    // A missed prayer counts only in the breakdown, which lists four statuses and zeros.
    QCOMPARE(roleOf(vm.heat(), 29, "count").toInt(), 0);
    QTRY_COMPARE(vm.breakdown()->count(), 4);
    QStringList order;
    for (int i = 0; i < 4; ++i) order << roleOf(vm.breakdown(), i, "status").toString();
    QCOMPARE(order, (QStringList{"inJamaah", "onTime", "prayed", "missed"}));
    QCOMPARE(roleOf(vm.breakdown(), 0, "count").toInt(), 0);
    QCOMPARE(roleOf(vm.breakdown(), 3, "count").toInt(), 2);
    QCOMPARE(vm.todayCount(), 0);
  }

  void heatCellLook_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<double>("alpha");
    QTest::newRow("none") << 0 << 0.08;
    QTest::newRow("one") << 1 << 0.36;
    QTest::newRow("two") << 2 << 0.54;
    QTest::newRow("three") << 3 << 0.72;
    QTest::newRow("five") << 5 << 0.95;
  }
  void heatCellLook() {
    QFETCH(int, count);
    QFETCH(double, alpha);
    QVERIFY(qAbs(tracker::heatAlpha(count) - alpha) < 1e-9);
  }

  // Unknown stored statuses and prayers outside the five read as not logged; the rows are five.
  void unknownStoredRowsReadAsNotLogged() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(23, 0)), false);
    awaitResult(
        _db->insert(_db->prayerLog(),
                    PrayerLogCompanion::insert(prayer_log_detail::dateKey(today), "fajr", "early").toPartialRow()));
    awaitResult(
        _db->insert(_db->prayerLog(),
                    PrayerLogCompanion::insert(prayer_log_detail::dateKey(today), "duha", "prayed").toPartialRow()));
    PrayerTrackerScreenModel vm(_c.get(), nullptr);
    QTRY_COMPARE_WITH_TIMEOUT(vm.rows()->count(), 5, 20000);
    QCOMPARE(roleOf(vm.rows(), 0, "status").toString(), QStringLiteral("notLogged"));
  }

  // --- home cards

  // Without a place the next-prayer card has nothing to show; with one, the countdown follows the
  // minute tick instead of the moment the card was built.
  void nextPrayerCountdownMoves() {
    const QDate today(2026, 1, 15);  // a winter night: fajr well after 02:00
    start(QDateTime(today, QTime(2, 0)), false);
    {
      NextPrayerCardModel none(_c.get(), nullptr);
      QVERIFY(!none.hasTimes());
    }
    cleanup();
    init();
    start(QDateTime(today, QTime(2, 0)), true);
    NextPrayerCardModel vm(_c.get(), nullptr);
    QVERIFY(vm.hasTimes());
    QCOMPARE(vm.nextPrayer(), QStringLiteral("fajr"));
    const QDateTime fajr = times().fajr();
    QCOMPARE(vm.nextTime(), fajr.toString("HH:mm"));
    QCOMPARE(vm.locationLabel(), QStringLiteral("Berlin"));
    const QString before = vm.remaining();
    const double progress = vm.progress();
    moveTo(fajr.addSecs(-59 * 60));
    QCOMPARE(vm.remaining(), QStringLiteral("IN 59M"));
    QVERIFY(vm.remaining() != before);
    QVERIFY(vm.progress() > progress);
  }

  // Between sunrise and dhuhr: dhuhr is not due and the prompt asks about fajr; logging it moves
  // the prompt on; Clear brings it back; missed is never asked again.
  void stripAndPromptFollowTheLog() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(10, 0)), true);
    PrayerStatusStripModel strip(_c.get(), nullptr);
    MissedPrayerPromptModel prompt(_c.get(), nullptr);
    QVERIFY(waitForLog());
    QTRY_VERIFY(strip.ready());
    QCOMPARE(roleOf(strip.cells(), 0, "due").toBool(), true);
    QCOMPARE(roleOf(strip.cells(), 1, "due").toBool(), false);
    QCOMPARE(prompt.prayer(), QStringLiteral("fajr"));

    strip.log("fajr", "onTime");
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(strip.cells(), 0, "status").toString(), QStringLiteral("onTime"), 20000);
    QCOMPARE(prompt.prayer(), QString());

    strip.log("fajr", "notLogged");
    QTRY_COMPARE_WITH_TIMEOUT(prompt.prayer(), QStringLiteral("fajr"), 20000);

    prompt.log("missed");
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(strip.cells(), 0, "status").toString(), QStringLiteral("missed"), 20000);
    QCOMPARE(prompt.prayer(), QString());
  }

  // In the afternoon with dhuhr logged and fajr not: asr first, then fajr.
  void promptTakesTheLatestPassedPrayer() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(18, 30)), true);
    QVERIFY(times().asr() < *_now && *_now < times().maghrib());
    logDay(today, {S::notLogged, S::prayed});
    MissedPrayerPromptModel prompt(_c.get(), nullptr);
    QVERIFY(waitForLog());
    QTRY_COMPARE(prompt.prayer(), QStringLiteral("asr"));
    prompt.log("inJamaah");
    QTRY_COMPARE_WITH_TIMEOUT(prompt.prayer(), QStringLiteral("fajr"), 20000);
  }

  // The log's table gone (a damaged file): the summary reads 0 and no streak, the rows box says
  // why in place of the spinner, the map keeps its spinner, the breakdown stays empty and the
  // home strip stays an empty area; a write that fails changes nothing on screen.
  void aFailingLogShowsTheNeutralForms() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(23, 30)), true);
    awaitResult(_db->run([](DbSession& s) { s.connection().execute(QStringLiteral(R"(DROP TABLE "prayer_log")")); }));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("prayer_log"));
    QTest::failOnWarning(QRegularExpression("^(?!.*prayer_log).*"));
    PrayerTrackerScreenModel vm(_c.get(), nullptr);
    PrayerStatusStripModel strip(_c.get(), nullptr);
    QTRY_VERIFY_WITH_TIMEOUT(!vm.rowsError().isEmpty(), 20000);
    QVERIFY(vm.rowsError().contains("prayer_log"));
    QVERIFY(!vm.rowsReady());
    QVERIFY(!strip.ready());
    QTest::qWait(100);  // the four queries have had their answers
    QCOMPARE(vm.todayCount(), 0);
    QCOMPARE(vm.streak(), 0);
    QCOMPARE(vm.heat()->rowCount(), 0);
    QCOMPARE(vm.breakdown()->rowCount(), 0);

    vm.setStatus("fajr", "onTime");
    QTest::qWait(100);
    QVERIFY(!vm.rowsReady());
    QCOMPARE(vm.todayCount(), 0);
  }

  // Three whole days before today and today up to maghrib: no badge; isha logged: four days.
  void streakBadgeCountsToday() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(23, 0)), true);
    for (int k = 1; k <= 3; ++k) logDay(today.addDays(-k), {S::prayed, S::onTime, S::inJamaah, S::prayed, S::prayed});
    logDay(today, {S::prayed, S::prayed, S::prayed, S::prayed});
    StreakBadgeModel badge(_c.get(), nullptr);
    PrayerStatusStripModel strip(_c.get(), nullptr);
    QVERIFY(waitForLog());
    QTest::qWait(50);
    QCOMPARE(badge.streak(), 0);
    strip.log("isha", "onTime");
    QTRY_COMPARE_WITH_TIMEOUT(badge.streak(), 4, 20000);
  }

  // The prayer tab's today page at 14:00: past rows muted, Asr next; the progress cells cycle a
  // prayer whose time has not come, and a missed one clears on the next tap. The marks move with
  // the minute; after Isha the Fajr row is next while every row is past.
  void todayPageMarksAndCycles() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(14, 0)), true);
    logDay(today, {S::onTime, S::missed});
    ShalatScreenModel vm(_c.get(), nullptr);
    QVERIFY(vm.hasPlace());
    QCOMPARE(vm.placeLabel(), "Berlin");
    QCOMPARE(vm.times()->count(), 6);
    const QString next = times().next(*_now).first;
    const QStringList six{"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};
    for (int i = 0; i < 6; ++i) {
      QCOMPARE(roleOf(vm.times(), i, "prayer").toString(), six[i]);
      QCOMPARE(roleOf(vm.times(), i, "next").toBool(), six[i] == next);
      QCOMPARE(roleOf(vm.times(), i, "past").toBool(), i < six.indexOf(next));
    }
    QCOMPARE(roleOf(vm.times(), 1, "time").toString(), times().sunrise().toString("HH:mm"));

    QTRY_VERIFY_WITH_TIMEOUT(vm.progressReady(), 20000);
    QTRY_COMPARE(vm.progressLine(), "Today · 1 / 5");
    const int isha = rowOf(vm.cells(), "isha");
    QCOMPARE(roleOf(vm.cells(), isha, "due").toBool(), false);
    QCOMPARE(roleOf(vm.cells(), rowOf(vm.cells(), "fajr"), "due").toBool(), true);
    vm.cycle("isha");
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(vm.cells(), isha, "status").toString(), "prayed", 20000);
    QTRY_COMPARE(vm.progressLine(), "Today · 2 / 5");
    QCOMPARE(roleOf(vm.cells(), isha, "accessibleName").toString(), QStringLiteral("Isha: Prayed"));
    vm.cycle("dhuhr");  // missed → not logged
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(vm.cells(), rowOf(vm.cells(), "dhuhr"), "status").toString(), "notLogged", 20000);
    vm.cycle("sunrise");  // not a prayer of the log
    vm.cycle("fajr");     // on time → in congregation
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(vm.cells(), 0, "status").toString(), "inJamaah", 20000);

    moveTo(times().isha().addSecs(60));
    QCOMPARE(roleOf(vm.times(), 0, "next").toBool(), true);
    for (int i = 0; i < 6; ++i) QVERIFY(roleOf(vm.times(), i, "past").toBool());
    QCOMPARE(roleOf(vm.cells(), isha, "due").toBool(), true);
  }

  // Without a place: no times, every prayer due, and the cells still cycle.
  void todayPageWithoutAPlace() {
    const QDate today(2026, 6, 10);
    start(QDateTime(today, QTime(9, 0)), false);
    ShalatScreenModel vm(_c.get(), nullptr);
    QVERIFY(!vm.hasPlace());
    QCOMPARE(vm.times()->count(), 0);
    QTRY_VERIFY_WITH_TIMEOUT(vm.progressReady(), 20000);
    for (int i = 0; i < 5; ++i) QVERIFY(roleOf(vm.cells(), i, "due").toBool());
    vm.cycle("maghrib");
    QTRY_COMPARE_WITH_TIMEOUT(roleOf(vm.cells(), 3, "status").toString(), "prayed", 20000);
  }

  void shortNames_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("names");
    QTest::newRow("en") << "en" << QStringList{"FAJR", "DHUH", "ASR", "MAGH", "ISHA"};
    QTest::newRow("id") << "id" << QStringList{"SUBU", "DZUH", "ASHAR", "MAGH", "ISYA"};
    // Cutting an Arabic word breaks it: the whole names.
    QTest::newRow("ar") << "ar" << QStringList{"الفجر", "الظهر", "العصر", "المغرب", "العشاء"};
  }
  void shortNames() {
    QFETCH(QString, language);
    QFETCH(QStringList, names);
    const AppLocalizations l(language);
    for (int i = 0; i < 5; ++i) QCOMPARE(shalat_detail::shortName(l, kFive[i]), names[i]);
  }
};

int main(int argc, char** argv) {
  qputenv("TZ", "Europe/Berlin");
  tzset();
  QCoreApplication app(argc, argv);
  TestPrayerTracker test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_prayer_tracker.moc"
