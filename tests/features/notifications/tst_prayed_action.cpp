/*
 * Follows a press on the prayed action of an adhan notification from its route to the prayer log.
 * A route is parsed into a day and a prayer, or into nothing when either is missing or wrong; it
 * can also be marked as pressed, and the prayer is then logged only if it has no status yet.
 * Parsing and marking are checked on plain strings, while the logging cases run against a real
 * repository over a database in a temporary folder, new for each data row.
 */
#include "app/core/storage/app_database.h"
#include "app/domain/notifications/prayed_action.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "tests/support/await_future.h"

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <stdexcept>

class TestPrayedAction : public QObject {
  Q_OBJECT
 private slots:
  void routesGiveATargetOnlyWhenWhole_data() {
    QTest::addColumn<std::optional<QString>>("route");
    QTest::addColumn<QString>("prayer");  // empty: no target
    QTest::addColumn<QDate>("day");
    const auto r = [](const char* s) { return std::optional<QString>(QString::fromUtf8(s)); };
    QTest::newRow("maghrib") << r("/shalat?log=maghrib&day=2027-01-15") << "maghrib" << QDate(2027, 1, 15);
    QTest::newRow("asr") << r("/shalat?log=asr&day=2026-03-01") << "asr" << QDate(2026, 3, 1);
    // The parameters may come in either order, and a time after the date is cut off.
    QTest::newRow("date-time day") << r("/shalat?day=2026-03-01T00:00:00&log=fajr") << "fajr" << QDate(2026, 3, 1);
    QTest::newRow("with pressed") << r("/shalat?log=isha&day=2026-03-01&pressed=prayed") << "isha" << QDate(2026, 3, 1);
    // Sunrise is refused as a prayer to log, and names are matched with their case, so "Maghrib"
    // is refused as well.
    QTest::newRow("sunrise") << r("/shalat?log=sunrise&day=2026-03-01") << "" << QDate();
    QTest::newRow("capital") << r("/shalat?log=Maghrib&day=2026-03-01") << "" << QDate();
    QTest::newRow("no day") << r("/shalat?log=asr") << "" << QDate();
    QTest::newRow("no log") << r("/shalat?day=2026-03-01") << "" << QDate();
    // The text has the right form, but February has no 30th, so no valid date comes out of it.
    QTest::newRow("impossible day") << r("/shalat?log=asr&day=2027-02-30") << "" << QDate();
    QTest::newRow("plain") << r("/shalat") << "" << QDate();
    // The bracket of the IPv6 host is never closed. The query holds a good prayer and day, yet a
    // route that does not parse as a whole gives no target.
    QTest::newRow("not a uri") << r("http://[::1/shalat?log=asr&day=2026-03-01") << "" << QDate();
    QTest::newRow("none") << std::optional<QString>() << "" << QDate();
  }
  void routesGiveATargetOnlyWhenWhole() {
    QFETCH(std::optional<QString>, route);
    QFETCH(QString, prayer);
    QFETCH(QDate, day);
    const auto target = prayedTarget(route);
    if (prayer.isEmpty()) {
      QCOMPARE(target, std::nullopt);
    } else {
      QCOMPARE(target, (std::optional<PrayedTarget>(PrayedTarget{day, prayer})));
    }
  }

  void thePressedMarkIsSetInPlaceOrAppended_data() {
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("marked");
    QTest::newRow("appended") << "/shalat?log=fajr&day=2026-03-01"
                              << "/shalat?log=fajr&day=2026-03-01&pressed=prayed";
    // The old value is overwritten where it stands and the other parameters keep their places;
    // adding a second "pressed" would leave two answers in one route.
    QTest::newRow("replaced in place") << "/shalat?pressed=no&log=isha"
                                       << "/shalat?pressed=prayed&log=isha";
    QTest::newRow("already marked") << "/shalat?log=fajr&day=2026-03-01&pressed=prayed"
                                    << "/shalat?log=fajr&day=2026-03-01&pressed=prayed";
    QTest::newRow("no query") << "/shalat"
                              << "/shalat?pressed=prayed";
  }
  void thePressedMarkIsSetInPlaceOrAppended() {
    QFETCH(QString, route);
    QFETCH(QString, marked);
    QCOMPARE(markPrayedPressed(route), marked);
    QVERIFY(wasPrayedPressed(marked));
    QVERIFY(!wasPrayedPressed(QStringLiteral("/shalat?log=fajr&day=2026-03-01")));
    // The value matters, not just the presence of the parameter.
    QVERIFY(!wasPrayedPressed(QStringLiteral("/shalat?pressed=no")));
    // %zz is not a percent escape, so the route cannot be read; marking throws instead of handing
    // back a route without the mark.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, markPrayedPressed(QStringLiteral("/shalat?day=%zz")));
  }

  void onlyAPrayerWithoutStatusBecomesPrayed_data() {
    QTest::addColumn<PrayerStatus>("before");
    QTest::addColumn<bool>("written");
    QTest::addColumn<PrayerStatus>("after");
    QTest::newRow("not logged") << PrayerStatus::notLogged << true << PrayerStatus::prayed;
    QTest::newRow("prayed") << PrayerStatus::prayed << false << PrayerStatus::prayed;
    QTest::newRow("on time") << PrayerStatus::onTime << false << PrayerStatus::onTime;
    QTest::newRow("in congregation") << PrayerStatus::inJamaah << false << PrayerStatus::inJamaah;
    // Even "missed" is a status the user has set, and a late press on the notification must not
    // overwrite it.
    QTest::newRow("missed") << PrayerStatus::missed << false << PrayerStatus::missed;
  }
  void onlyAPrayerWithoutStatusBecomesPrayed() {
    QFETCH(PrayerStatus, before);
    QFETCH(bool, written);
    QFETCH(PrayerStatus, after);
    QTemporaryDir dir;
    auto repo = std::make_shared<PrayerLogRepo>(std::make_shared<AppDatabase>(dir.path()));
    const QDate day(2027, 1, 15);
    // "Not logged" is tried as a day with no entry at all, so nothing is stored for that row.
    if (before != PrayerStatus::notLogged) awaitResult(repo->set(day, QStringLiteral("asr"), before));
    QCOMPARE(awaitResult(logPrayedFromAdhan(repo, PrayedTarget{day, QStringLiteral("asr")})), written);
    QCOMPARE(awaitResult(repo->forDay(day)).status(QStringLiteral("asr")), after);
    // The next day is read too, to show that the write touched only the target's day.
    QCOMPARE(awaitResult(repo->forDay(day.addDays(1))).status(QStringLiteral("asr")), PrayerStatus::notLogged);
  }

  void theDesktopHasNoBackgroundHandler() {
    auto done = adhanActionInBackground({QStringLiteral("/shalat?log=asr&day=2026-03-01"), QStringLiteral("prayed")});
    // The future is already finished on return, so a caller here has nothing to wait for.
    QVERIFY(done.isFinished());
  }
};

QTEST_GUILESS_MAIN(TestPrayedAction)
#include "tst_prayed_action.moc"
