#include "app/core/umm_al_qura/hijri_calendar.h"
#include "app/core/umm_al_qura/umm_al_qura_table.h"

#include <QDate>
#include <QTest>

#include <functional>

namespace {
constexpr std::int64_t kOffset = 2400000;
std::int32_t dayNumber(QDate d) { return static_cast<std::int32_t>(d.toJulianDay() - kOffset); }
int tableIndex(int year, int month) { return 12 * year + month - 16273; }

// Runs f and returns the message of the range error it throws, or "" when it throws none.
QString rangeMessage(const std::function<void()>& f) {
  try {
    f();
  } catch (const HijriRangeError& e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}
}  // namespace

class TestHijriCalendar : public QObject {
  Q_OBJECT

 private slots:
  void tableHasThePublishedShape() {
    const auto& t = umm_al_qura::kMonthStarts;
    QCOMPARE(t.size(), std::size_t{1741});
    const std::int32_t first[] = {28607, 28636, 28665, 28695, 28724, 28754, 28783,
                                  28813, 28843, 28872, 28901, 28931, 28960};
    for (int i = 0; i < 13; ++i) QCOMPARE(t[i], first[i]);
    QCOMPARE(t[0], dayNumber(QDate(1937, 3, 14)));
    QCOMPARE(t[1], dayNumber(QDate(1937, 4, 12)));
    // The last entry is Muharram 1501: the table ends on 16 November 2077.
    QCOMPARE(t[1740], dayNumber(QDate(2077, 11, 17)));

    // Every month has 29 or 30 days and every year 354 or 355, except the irregularities of the
    // published data: Sha'ban 1364 has 28 days, 1356 and 1401 have 353 days.
    for (int i = 0; i < 1740; ++i) {
      const int year = 1356 + i / 12, month = i % 12 + 1;
      const int length = t[i + 1] - t[i];
      const int expected = (year == 1364 && month == 8) ? 28 : 0;
      if (expected) {
        QCOMPARE(length, expected);
      } else {
        QVERIFY2(length == 29 || length == 30,
                 qPrintable(QStringLiteral("%1/%2: %3").arg(year).arg(month).arg(length)));
      }
    }
    for (int y = 0; y < 145; ++y) {
      const int year = 1356 + y;
      const int days = t[(y + 1) * 12] - t[y * 12];
      if (year == 1356 || year == 1401) {
        QCOMPARE(days, 353);
      } else {
        QVERIFY2(days == 354 || days == 355, qPrintable(QStringLiteral("%1: %2").arg(year).arg(days)));
      }
    }
  }

  void julianDayMatchesTheCalendar() {
    QCOMPARE(HijriCalendar::julianDay(2000, 1, 1), std::int64_t{2451545});
    // Both directions against QDate for every day of the table's range and some leap-year edges.
    for (QDate d(1937, 3, 1); d <= QDate(2077, 12, 31); d = d.addDays(1)) {
      const auto jd = HijriCalendar::julianDay(d.year(), d.month(), d.day());
      if (jd != d.toJulianDay()) QFAIL(qPrintable(d.toString(Qt::ISODate)));
      const CivilDate back = HijriCalendar::civilFromJulianDay(jd);
      if (!(back == CivilDate{d.year(), d.month(), d.day()})) QFAIL(qPrintable(d.toString(Qt::ISODate)));
    }
    for (QDate d : {QDate(1900, 2, 28), QDate(1900, 3, 1), QDate(1600, 2, 29), QDate(2100, 3, 1)}) {
      QCOMPARE(HijriCalendar::julianDay(d.year(), d.month(), d.day()), d.toJulianDay());
    }
  }

  void gregorianToHijri_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("year");
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<int>("weekday");
    QTest::newRow("first day, Sunday") << QDate(1937, 3, 14) << 1356 << 1 << 1 << 7;
    QTest::newRow("29 Muharram 1356") << QDate(1937, 4, 11) << 1356 << 1 << 29 << 7;
    QTest::newRow("1 Safar 1356, Monday") << QDate(1937, 4, 12) << 1356 << 2 << 1 << 1;
    QTest::newRow("1 January 2000, Saturday") << QDate(2000, 1, 1) << 1420 << 9 << 24 << 6;
    QTest::newRow("1 Ramadan 1446") << QDate(2025, 3, 1) << 1446 << 9 << 1 << 6;
    QTest::newRow("last day of the 28-day Sha'ban 1364") << QDate(1945, 8, 7) << 1364 << 8 << 28 << 2;
    QTest::newRow("the day after it") << QDate(1945, 8, 8) << 1364 << 9 << 1 << 3;
    QTest::newRow("last day of the range") << QDate(2077, 11, 16) << 1500 << 12 << 30 << 2;
  }
  void gregorianToHijri() {
    QFETCH(QDate, date);
    QFETCH(int, year);
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(int, weekday);
    HijriCalendar cal;
    QCOMPARE(cal.hijriDay, 1);
    cal.gregorianToHijri(date.year(), date.month(), date.day());
    QCOMPARE(cal.hYear, year);
    QCOMPARE(cal.hMonth, month);
    QCOMPARE(cal.hijriDay, day);
    QCOMPARE(cal.hijriWeekday, weekday);
    QCOMPARE(cal.hijriWeekday, date.dayOfWeek());
    const CivilDate back = cal.hijriToGregorian(year, month, day);
    QCOMPARE(QDate(back.year, back.month, back.day), date);
  }

  void everyDayRoundTrips() {
    // Walk every day of the range: the Hijri date advances by one day, wraps to day 1 exactly at
    // each table start, and converts back to the same Gregorian day.
    HijriCalendar cal;
    int prevYear = 1355, prevMonth = 12, prevDay = 0, prevLength = 0;
    for (QDate d(1937, 3, 14); d <= QDate(2077, 11, 16); d = d.addDays(1)) {
      cal.gregorianToHijri(d.year(), d.month(), d.day());
      const bool sameMonth = cal.hYear == prevYear && cal.hMonth == prevMonth && cal.hijriDay == prevDay + 1;
      const bool nextMonth =
          cal.hijriDay == 1 && prevDay == prevLength && cal.hYear * 12 + cal.hMonth == prevYear * 12 + prevMonth + 1;
      if (!sameMonth && !nextMonth) QFAIL(qPrintable(d.toString(Qt::ISODate)));
      if (nextMonth) prevLength = cal.getDaysInMonth(cal.hYear, cal.hMonth);
      const CivilDate back = cal.hijriToGregorian(cal.hYear, cal.hMonth, cal.hijriDay);
      if (QDate(back.year, back.month, back.day) != d) QFAIL(qPrintable(d.toString(Qt::ISODate)));
      prevYear = cal.hYear, prevMonth = cal.hMonth, prevDay = cal.hijriDay;
    }
    QCOMPARE(prevDay, prevLength);
  }

  void hijriToGregorianAndLengths() {
    const HijriCalendar cal;
    const CivilDate first = cal.hijriToGregorian(1356, 1, 1);
    QCOMPARE(QDate(first.year, first.month, first.day), QDate(1937, 3, 14));
    // The day is not checked: day 30 of the 29-day Muharram 1356 is 1 Safar.
    const CivilDate overflow = cal.hijriToGregorian(1356, 1, 30);
    QCOMPARE(QDate(overflow.year, overflow.month, overflow.day), QDate(1937, 4, 12));
    QCOMPARE(cal.getDaysInMonth(1356, 1), 29);
    QCOMPARE(cal.getDaysInMonth(1356, 2), 29);
    QCOMPARE(cal.getDaysInMonth(1356, 3), 30);
    QCOMPARE(cal.getDaysInMonth(1364, 8), 28);
    QCOMPARE(cal.getDaysInMonth(1500, 12), 30);  // uses the last entry, which exists
  }

  void outOfRangeFailsWithTheMessage() {
    const QString message = QString::fromUtf8(kHijriRangeMessage);
    QCOMPARE(message, QStringLiteral("Valid date should be between 1356 AH (14 March 1937 CE) to 1500 AH "
                                     "(16 November 2077 CE)"));
    HijriCalendar cal;
    QCOMPARE(rangeMessage([&] { cal.gregorianToHijri(1937, 3, 13); }), message);
    QCOMPARE(rangeMessage([&] { cal.gregorianToHijri(2077, 11, 17); }), message);
    QCOMPARE(rangeMessage([&] { cal.gregorianToHijri(1000, 1, 1); }), message);
    QCOMPARE(rangeMessage([&] { cal.hijriToGregorian(1355, 12, 1); }), message);
    QCOMPARE(rangeMessage([&] { cal.hijriToGregorian(1501, 2, 1); }), message);
    // Muharram 1501 still has its start (the table's last entry): the day after the range.
    const CivilDate after = cal.hijriToGregorian(1501, 1, 1);
    QCOMPARE(QDate(after.year, after.month, after.day), QDate(2077, 11, 17));
    QCOMPARE(rangeMessage([&] { cal.getDaysInMonth(1501, 1); }), message);
    QCOMPARE(rangeMessage([&] { cal.hijriToGregorian(2000000000, 12, 1); }), message);
    QCOMPARE(rangeMessage([&] { cal.monthStart(1741); }), message);
    QCOMPARE(rangeMessage([&] { cal.monthStart(-1); }), message);
  }

  void correctionsMoveMonthStarts() {
    const int ramadan1446 = 12 * 1445 + 8;  // month number of Ramadan 1446 (table: 1 March 2025)
    const int shawwal1446 = ramadan1446 + 1;
    const std::int32_t tableStart = umm_al_qura::kMonthStarts[tableIndex(1446, 9)];

    // One day later: the last day before it becomes day 30 of the 29-day Sha'ban.
    HijriCalendar later(
        std::make_shared<const HijriCorrections>(std::map<int, std::int32_t>{{ramadan1446, tableStart + 1}}));
    later.gregorianToHijri(2025, 3, 1);
    QCOMPARE(later.toString(), std::string("30/8/1446"));
    later.gregorianToHijri(2025, 3, 2);
    QCOMPARE(later.toString(), std::string("1/9/1446"));
    QCOMPARE(later.getDaysInMonth(1446, 8), 30);
    QCOMPARE(later.getDaysInMonth(1446, 9), 28);  // the repair of neighbouring months is not done here
    const CivilDate first = later.hijriToGregorian(1446, 9, 1);
    QCOMPARE(QDate(first.year, first.month, first.day), QDate(2025, 3, 2));

    // Shawwal one day later after the 29-day Ramadan: Ramadan now has 30 days; a second day later
    // makes the day before day 31.
    HijriCalendar twoLater(std::make_shared<const HijriCorrections>(
        std::map<int, std::int32_t>{{shawwal1446, umm_al_qura::kMonthStarts[tableIndex(1446, 10)] + 2}}));
    twoLater.gregorianToHijri(2025, 3, 31);
    QCOMPARE(twoLater.toString(), std::string("31/9/1446"));

    // A first month moved later makes the days before it fail.
    HijriCalendar firstLater(std::make_shared<const HijriCorrections>(std::map<int, std::int32_t>{{16260, 28608}}));
    QCOMPARE(rangeMessage([&] { firstLater.gregorianToHijri(1937, 3, 14); }), QString::fromUtf8(kHijriRangeMessage));
    firstLater.gregorianToHijri(1937, 3, 15);
    QCOMPARE(firstLater.toString(), std::string("1/1/1356"));

    // An empty map is the same as none.
    QVERIFY(!HijriCalendar(std::make_shared<const HijriCorrections>(std::map<int, std::int32_t>{})).corrections());
  }

  void unorderedCorrectionsScanFromTheFirstMonth() {
    // A correction that puts Safar 1356 before Muharram's start: the month of a day is the one
    // before the first start greater than it, scanning from the first month.
    HijriCorrections corrections(std::map<int, std::int32_t>{{16261, 28600}});
    QVERIFY(!corrections.ascending());
    HijriCalendar cal(std::make_shared<const HijriCorrections>(corrections));
    // 14 March 1937: start(0) = 28607 is not greater, start(1) = 28600 is not, start(2) = 28665 is.
    cal.gregorianToHijri(1937, 3, 14);
    QCOMPARE(cal.toString(), std::string("8/2/1356"));
    QCOMPARE(cal.getDaysInMonth(1356, 1), -7);
  }

  void textForm() {
    HijriCalendar cal;
    cal.gregorianToHijri(2025, 3, 9);
    QCOMPARE(cal.toString(), std::string("9/9/1446"));
  }
};

QTEST_GUILESS_MAIN(TestHijriCalendar)
#include "tst_hijri_calendar.moc"
