/*
 * Checks the Hijri calendar by the built-in table and with official month starts laid over it.
 * hijriAdjustments turns the official starts into corrections, and HijriService applies them to
 * conversions in both directions and to month lengths. The rules for the Ramadan season, for days
 * on which fasting is forbidden and for the age of the month document are then asked about dates
 * from such a service. The tests share no state, and each makes the service it needs.
 */
#include "app/core/hijri/hijri_service.h"
#include "app/core/hijri/official_months.h"

#include <QTest>

using namespace std::chrono_literals;

namespace {
// The corrected service of an official Ramadan 1446 that began a day after the table's.
HijriService ramadanADayLater() { return HijriService(hijriAdjustments({{1446, 9, QDate(2025, 3, 2)}})); }
}  // namespace

class TestHijriService : public QObject {
  Q_OBJECT

 private slots:
  void plainServiceFollowsTheTable() {
    const HijriService service;
    QVERIFY(service.corrections().empty());
    // A date also carries whether its service was a corrected one; with the plain service it must
    // say no.
    QVERIFY(!service.fromDate(QDate(2025, 3, 1)).corrections());
    QCOMPARE(service.fromDate(QDate(2025, 3, 9)).toString(), std::string("9/9/1446"));
    QCOMPARE(service.toGregorian(1446, 9, 1), QDate(2025, 3, 1));
    QCOMPARE(service.daysInMonth(1446, 9), 29);
    QCOMPARE(service, HijriService());
    QCOMPARE(qHash(service), qHash(HijriService()));
    // An empty set of corrections is the same as none, for equality too.
    QCOMPARE(service, HijriService(std::map<int, std::int32_t>{}));
  }

  void correctedService() {
    const HijriService service = ramadanADayLater();
    QVERIFY(service.fromDate(QDate(2025, 3, 1)).corrections());
    QCOMPARE(service.fromDate(QDate(2025, 3, 1)).toString(), std::string("30/8/1446"));
    QCOMPARE(service.fromDate(QDate(2025, 3, 2)).toString(), std::string("1/9/1446"));
    QCOMPARE(service.toGregorian(1446, 9, 1), QDate(2025, 3, 2));
    // The later start of Ramadan lengthens the month before it: by the table Sha'ban ends on 28
    // February after 29 days, now 1 March is its 30th.
    QCOMPARE(service.daysInMonth(1446, 8), 30);
    // The length stays 29 because the correction carries on into the next month: from 2 March, 29
    // days end on 30 March and Shawwal starts on the 31st.
    QCOMPARE(service.daysInMonth(1446, 9), 29);  // Shawwal moved too
    QCOMPARE(service.toGregorian(1446, 10, 1), QDate(2025, 3, 31));

    // Equality and hash follow the entries, not how the service was made.
    const HijriService same(std::map<int, std::int32_t>(service.corrections().rbegin(), service.corrections().rend()));
    // The entries were handed over in reverse order, and the map sorts them again, so both
    // services must be equal and hash alike.
    QCOMPARE(same, service);
    QCOMPARE(qHash(same), qHash(service));
    QVERIFY(!(service == HijriService()));
    // A day too early for the table and an invalid QDate raise the same error, so a caller has one
    // exception to catch.
    QVERIFY_THROWS_EXCEPTION(HijriRangeError, service.fromDate(QDate(1937, 3, 13)));
    QVERIFY_THROWS_EXCEPTION(HijriRangeError, service.fromDate(QDate()));
  }

  void ramadanSeason_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("season");
    // The season runs from 1 Sha'ban to 3 Shawwal, both included. The rows sit on each side of
    // both edges.
    QTest::newRow("30 Rajab") << 7 << 30 << false;
    QTest::newRow("1 Sha'ban") << 8 << 1 << true;
    QTest::newRow("30 Ramadan") << 9 << 30 << true;
    QTest::newRow("3 Shawwal") << 10 << 3 << true;
    QTest::newRow("4 Shawwal") << 10 << 4 << false;
  }
  void ramadanSeason() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, season);
    const HijriService service;  // 1443: Rajab 30 days, Ramadan 30 days
    // The year matters: a 30th of Rajab or Ramadan exists only in a year where that month has 30
    // days.
    QCOMPARE(isRamadanSeason(service, service.toGregorian(1443, month, day)), season);
  }

  void ramadanSeasonFollowsCorrections() {
    // Ramadan and Shawwal 1446 begin a day later than by the table: 2 April 2025 is 3 Shawwal in the
    // corrected service but 4 Shawwal by the table.
    const HijriService service = ramadanADayLater();
    // This day is 30 Sha'ban in the corrected service, which is already in the season before
    // Ramadan begins.
    QVERIFY(isRamadanSeason(service, QDate(2025, 3, 1)));
    QVERIFY(isRamadanSeason(service, QDate(2025, 4, 2)));
    QVERIFY(!isRamadanSeason(HijriService(), QDate(2025, 4, 2)));
  }

  void fastingForbidden_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<bool>("forbidden");
    // The forbidden days are 1 Shawwal and 10 to 13 Dhu al-Hijjah. The rows step over each edge,
    // and 10 Muharram shows that the day number alone does not decide.
    QTest::newRow("30 Ramadan") << 9 << 30 << false;
    QTest::newRow("1 Shawwal") << 10 << 1 << true;
    QTest::newRow("2 Shawwal") << 10 << 2 << false;
    QTest::newRow("9 Dhu al-Hijjah (Arafah)") << 12 << 9 << false;
    QTest::newRow("10 Dhu al-Hijjah") << 12 << 10 << true;
    QTest::newRow("13 Dhu al-Hijjah") << 12 << 13 << true;
    QTest::newRow("14 Dhu al-Hijjah") << 12 << 14 << false;
    QTest::newRow("10 Muharram") << 1 << 10 << false;
  }
  void fastingForbidden() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(bool, forbidden);
    // The rule takes a Hijri date, so each row goes to the Gregorian day and back through the same
    // plain service.
    const HijriService service;
    // 1443: Ramadan has 30 days.
    QCOMPARE(isFastingForbidden(service.fromDate(service.toGregorian(1443, month, day))), forbidden);
  }

  void maxAgeShortensAtTheMonthEnd_data() {
    QTest::addColumn<int>("day");
    QTest::addColumn<qint64>("hours");
    // The limit drops from 6 hours to 1 on the 28th and stays there to the end of the month; the
    // 1st is back at 6.
    QTest::newRow("27th") << 27 << qint64(6);
    QTest::newRow("28th") << 28 << qint64(1);
    QTest::newRow("29th") << 29 << qint64(1);
    QTest::newRow("30th") << 30 << qint64(1);
    QTest::newRow("1st") << 1 << qint64(6);
  }
  void maxAgeShortensAtTheMonthEnd() {
    QFETCH(int, day);
    QFETCH(qint64, hours);
    const HijriService service;
    // Rabi' al-Awwal 1446 has 30 days; late in the evening still counts as that calendar day.
    const QDateTime moment(service.toGregorian(1446, 3, day), QTime(23, 30));
    // The function returns milliseconds, so the hours are converted: 6 hours are 21600000 ms.
    QCOMPARE(hijriMonthsMaxAge(service, moment), std::chrono::milliseconds(std::chrono::hours(hours)));
  }
};

QTEST_GUILESS_MAIN(TestHijriService)
#include "tst_hijri_service.moc"
