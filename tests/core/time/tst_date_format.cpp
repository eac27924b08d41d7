/*
 * Checks the formatting of dates, clock times, relative ages and numbers against exact expected
 * strings, most of it table-driven: a method ending in _data fills the rows and Qt Test runs the
 * method of the same name once per row. The two meet through column names and types, so a column
 * and its QFETCH have to change together. Inputs are fixed moments, which keeps the results
 * repeatable. The last test goes through a QML engine and depends on the time zone that main sets
 * first.
 */
#include "app/core/time/date_format.h"
#include "app/core/time/number_format.h"
#include "app/core/time/relative_time.h"

#include <QQmlComponent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QtTest>

extern void qml_register_types_Tavrel();

class TestDateFormat : public QObject {
  Q_OBJECT
 private slots:
  void formats_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    // No language: English (United States), whatever the interface reads.
    QTest::newRow("default pattern") << ""
                                     << "EEEE · d MMM"
                                     << "Sunday · 13 Dec";
    // Hm is a skeleton, which names the fields and leaves the layout to the language: one H still
    // gives a two-digit hour, 04.
    QTest::newRow("default Hm") << ""
                                << "Hm"
                                << "04:38";
    QTest::newRow("default key") << ""
                                 << "yyyy-MM-dd"
                                 << "2026-12-13";
    // Inside quotes a doubled quote is one apostrophe, so 'o''clock' reads o'clock; outside them
    // '' is an apostrophe too, which puts '26 at the end.
    QTest::newRow("default quoted") << ""
                                    << "h 'o''clock' a, ''yy"
                                    << "4 o'clock AM, '26";
    // The gap before AM is U+202F, a narrow no-break space, so an ordinary space in the expected
    // text would fail.
    QTest::newRow("default 12-hour") << ""
                                     << "jm" << QString::fromUtf8("4:38\u202fAM");

    QTest::newRow("en yMMMM") << "en"
                              << "yMMMM"
                              << "December 2026";
    QTest::newRow("en EEE d") << "en"
                              << "EEE d"
                              << "Sun 13";
    QTest::newRow("en MMMMEEEEd") << "en"
                                  << "MMMMEEEEd"
                                  << "Sunday, December 13";
    QTest::newRow("en yMMMd") << "en"
                              << "yMMMd"
                              << "Dec 13, 2026";
    QTest::newRow("en Hm") << "en"
                           << "Hm"
                           << "04:38";

    QTest::newRow("id yMMMM") << "id"
                              << "yMMMM"
                              << "Desember 2026";
    QTest::newRow("id EEE d") << "id"
                              << "EEE d"
                              << "Min 13";
    QTest::newRow("id MMMMEEEEd") << "id"
                                  << "MMMMEEEEd"
                                  << "Minggu, 13 Desember";
    QTest::newRow("id yMMMd") << "id"
                              << "yMMMd"
                              << "13 Des 2026";
    // in is the former ISO code for Indonesian and has to give the same text as id.
    QTest::newRow("id legacy code") << "in"
                                    << "yMMMd"
                                    << "13 Des 2026";
    // The Indonesian skeleton puts a dot between hour and minute; formatClock, tested below, keeps
    // the colon.
    QTest::newRow("id Hm") << "id"
                           << "Hm"
                           << "04.38";

    QTest::newRow("ar yMMMM") << "ar"
                              << "yMMMM" << QString::fromUtf8("ديسمبر ٢٠٢٦");
    QTest::newRow("ar EEE d") << "ar"
                              << "EEE d" << QString::fromUtf8("الأحد ١٣");
    QTest::newRow("ar MMMMEEEEd") << "ar"
                                  << "MMMMEEEEd" << QString::fromUtf8("الأحد، ١٣ ديسمبر");
    QTest::newRow("ar yMMMd") << "ar"
                              << "yMMMd" << QString::fromUtf8("١٣ ديسمبر ٢٠٢٦");
    QTest::newRow("ar Hm") << "ar"
                           << "Hm" << QString::fromUtf8("٠٤:٣٨");

    // The region has to count: plain en gives Sunday, December 13 for the same skeleton, while
    // en_GB puts the day first.
    QTest::newRow("region of a full tag") << "en_GB"
                                          << "MMMMEEEEd"
                                          << "Sunday, 13 December";
  }
  void formats() {
    QFETCH(QString, language);
    QFETCH(QString, format);
    QFETCH(QString, expected);
    const QDateTime moment(QDate(2026, 12, 13), QTime(4, 38, 12));
    QCOMPARE(formatDate(moment, format, language), expected);
    // The QDate overload has no time of day, so rows that show an hour skip it: yMMMd is compared
    // through both overloads, Hm through one.
    if (!format.contains(u'H') && !format.contains(u'h') && !format.contains(u'j')) {
      QCOMPARE(formatDate(moment.date(), format, language), expected);
    }
  }

  void skeletonsAndPatterns() {
    QCOMPARE(datePatternFor(u"yMMMMEEEEd", QStringLiteral("id")), QStringLiteral("EEEE, d MMMM y"));
    // Letters alone are not enough to be a skeleton: a file-name pattern stays as written.
    QCOMPARE(datePatternFor(u"yyyyMMdd", QStringLiteral("en")), QStringLiteral("yyyyMMdd"));
    QCOMPARE(formatDate(QDate(2026, 3, 5), u"yyyyMMdd", QStringLiteral("ar")), QString::fromUtf8("٢٠٢٦٠٣٠٥"));
    QCOMPARE(formatDate(QDate(2026, 3, 5), u"yyyyMMdd"), QStringLiteral("20260305"));
    QCOMPARE(formatDate(QDateTime(), u"Hm"), QString());
  }

  // The times where the four hour letters part: H counts 0 to 23, h 1 to 12, k 1 to 24 and K 0 to
  // 11. Five past midnight is therefore 00, 12, 24 and 0, and 19:45 is 19, 7, 19 and 7.
  void eveningAndMidnightHours_data() {
    QTest::addColumn<QTime>("time");
    QTest::addColumn<QString>("expected");
    QTest::newRow("midnight") << QTime(0, 5) << "00:05 12:05 AM 24 0";
    QTest::newRow("noon") << QTime(12, 0) << "12:00 12:00 PM 12 0";
    QTest::newRow("evening") << QTime(19, 45) << "19:45 7:45 PM 19 7";
  }
  void eveningAndMidnightHours() {
    QFETCH(QTime, time);
    QFETCH(QString, expected);
    QCOMPARE(formatDate(QDateTime(QDate(2026, 1, 1), time), u"HH:mm h:mm a k K"), expected);
  }

  // West of Greenwich a QDate reaches QML as the evening before (midnight UTC); the day functions
  // take it back as the same calendar day. Moments made in QML format on the local clock.
  // Relative ages: minutes, hours and days cut to whole units; nothing from seven days on.
  void relativeAges_data() {
    QTest::addColumn<qint64>("secondsAgo");
    QTest::addColumn<QString>("key");
    QTest::addColumn<qint64>("n");
    QTest::addColumn<QString>("english");
    QTest::newRow("30 s") << qint64(30) << "relTimeJustNow" << qint64(0) << "just now";
    QTest::newRow("59 s") << qint64(59) << "relTimeJustNow" << qint64(0) << "just now";
    QTest::newRow("future") << qint64(-3600) << "relTimeJustNow" << qint64(0) << "just now";
    // Units are cut, not rounded: 3599 s / 60 is 59 whole minutes, one second short of the first
    // hour.
    QTest::newRow("59 min 59 s") << qint64(59 * 60 + 59) << "relTimeMinutesAgo" << qint64(59) << "59m ago";
    QTest::newRow("61 min") << qint64(61 * 60) << "relTimeHoursAgo" << qint64(1) << "1h ago";
    QTest::newRow("23 h 59 min") << qint64(23 * 3600 + 59 * 60) << "relTimeHoursAgo" << qint64(23) << "23h ago";
    QTest::newRow("6 d 23 h") << qint64(6 * 86400 + 23 * 3600) << "relTimeDaysAgo" << qint64(6) << "6d ago";
    // 604800 s is exactly seven days, the first age with neither key nor text.
    QTest::newRow("7 d") << qint64(7 * 86400) << "" << qint64(0) << "";
    QTest::newRow("8 d") << qint64(8 * 86400) << "" << qint64(0) << "";
  }
  void relativeAges() {
    QFETCH(qint64, secondsAgo);
    QFETCH(QString, key);
    QFETCH(qint64, n);
    QFETCH(QString, english);
    const QDateTime now(QDate(2026, 3, 5), QTime(14, 3), Qt::UTC);
    QCOMPARE(relativeAge(now.addSecs(-secondsAgo), now), (RelativeAge{key, n}));
    QCOMPARE(relativeAgeText(now.addSecs(-secondsAgo), now, "en"), english);
  }

  // Amounts: grouped whole digits, decimals rounded half away from zero on the shortest form.
  void groupedNumbers_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << 0.0 << 2 << "0.00";
    QTest::newRow("negative zero") << -0.0 << 0 << "0";
    // The sign is decided after rounding: -0.004 becomes 0.00 and must not show as -0.00.
    QTest::newRow("small negative rounds to zero") << -0.004 << 2 << "0.00";
    QTest::newRow("negative") << -1234.5 << 2 << "-1,234.50";
    QTest::newRow("999") << 999.0 << 0 << "999";
    QTest::newRow("thousands") << 1234.5 << 2 << "1,234.50";
    QTest::newRow("half up") << 2500.5 << 0 << "2,501";
    QTest::newRow("below half") << 1000000.49 << 0 << "1,000,000";
    // The double nearest 2.675 lies slightly below it, so rounding its exact value would give
    // 2.67. Its shortest decimal form is 2.675, a true half, which goes up.
    QTest::newRow("shortest form decides") << 2.675 << 2 << "2.68";
    QTest::newRow("one cent") << 0.025 << 2 << "0.03";
    // The carry runs through the nines and makes a seventh whole digit, so grouping has to come
    // after rounding.
    QTest::newRow("carry into a new digit") << 999999.995 << 2 << "1,000,000.00";
    QTest::newRow("rupiah") << 8000000.0 << 0 << "8,000,000";
    // The stored double is 999999999999999983222784; the shortest form, 1e24, gives the round
    // number.
    QTest::newRow("25 digits") << 1e24 << 0 << "1,000,000,000,000,000,000,000,000";
    QTest::newRow("beyond 64 bits") << 123456789012345678901234.0 << 0 << "123,456,789,012,345,690,000,000";
    // This value has 309 whole digits: 18 written out, 96 groups of three and a last group without
    // a comma.
    QTest::newRow("largest double") << 1.7976931348623157e308 << 0
                                    << "179,769,313,486,231,570," + QString("000,").repeated(96) + "000";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << 0 << "";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << 2 << "";
  }
  void groupedNumbers() {
    QFETCH(double, value);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(groupedNumber(value, decimals), expected);
  }

  // Grouping counts from the right and treats the input as text, not as a number, so the leading
  // zeros of 0012 survive.
  void groupedDigitStrings() {
    QCOMPARE(groupDigits(u""), QString());
    QCOMPARE(groupDigits(u"7"), QStringLiteral("7"));
    QCOMPARE(groupDigits(u"999"), QStringLiteral("999"));
    QCOMPARE(groupDigits(u"1234"), QStringLiteral("1,234"));
    QCOMPARE(groupDigits(u"1234567"), QStringLiteral("1,234,567"));
    QCOMPARE(groupDigits(u"0012"), QStringLiteral("0,012"));
  }

  // Shown numbers and clock times: one digit system per language, "04:44" with a colon in every
  // language, the digits of a mixed text replaced and nothing else.
  void shownNumbersInTheLanguagesDigits_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<QString>("reference");
    QTest::newRow("no language") << ""
                                 << "-1204"
                                 << "04:05"
                                 << "2:255 (v1)";
    QTest::newRow("en") << "en"
                        << "-1204"
                        << "04:05"
                        << "2:255 (v1)";
    QTest::newRow("id keeps the colon") << "id"
                                        << "-1204"
                                        << "04:05"
                                        << "2:255 (v1)";
    QTest::newRow("ar") << "ar" << QString::fromUtf8("-١٢٠٤") << QString::fromUtf8("٠٤:٠٥")
                        << QString::fromUtf8("٢:٢٥٥ (v١)");
  }
  void shownNumbersInTheLanguagesDigits() {
    QFETCH(QString, language);
    QFETCH(QString, count);
    QFETCH(QString, clock);
    QFETCH(QString, reference);
    QCOMPARE(formatCount(-1204, language), count);
    QCOMPARE(formatClock(QDateTime(QDate(2026, 12, 17), QTime(4, 5)), language), clock);
    QCOMPARE(localDigits(u"2:255 (v1)", language), reference);
  }

  // Midnight UTC on 8 March 2026 is 16:00 on 7 March in the zone set by main, so a day function
  // that read the local fields would answer 7 March. The moment property is the opposite case: it
  // is built from local fields (month 2 is March in JavaScript) and has to keep its 23:30.
  void qmlKeepsTheCalendarDay() {
    qml_register_types_Tavrel();
    QQmlEngine engine;
    engine.addImportPath(QStringLiteral("qrc:/"));
    engine.rootContext()->setContextProperty(QStringLiteral("day"), QDate(2026, 3, 8));
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQml
        import Tavrel
        QtObject {
            property string viaDateFormat: DateFormat.formatDay(day, "yyyy-MM-dd EEE")
            property string viaL10n: L10n.day(day, "yMMMd")
            property string moment: DateFormat.format(new Date(2026, 2, 8, 23, 30), "yyyy-MM-dd HH:mm")
            property string count: L10n.number(114)
        })",
                      QUrl());
    // create returns null when the source fails to compile, so the check below stops the test
    // before the object is read. The caller owns the object; declared after the engine, it is
    // destroyed first.
    std::unique_ptr<QObject> object(component.create());
    QVERIFY2(object, qPrintable(component.errorString()));
    QCOMPARE(object->property("viaDateFormat").toString(), QStringLiteral("2026-03-08 Sun"));
    QCOMPARE(object->property("viaL10n").toString(), QStringLiteral("Mar 8, 2026"));
    QCOMPARE(object->property("moment").toString(), QStringLiteral("2026-03-08 23:30"));
    QCOMPARE(object->property("count").toString(), QStringLiteral("114"));
  }
};

// The zone must be set before any local time is worked out. It has to lie west of Greenwich:
// elsewhere midnight UTC falls on the same calendar day, and the QML test could not tell a right
// answer from a wrong one.
int main(int argc, char** argv) {
  qputenv("TZ", "America/Los_Angeles");
  QGuiApplication app(argc, argv);
  TestDateFormat test;
  return QTest::qExec(&test, argc, argv);
}
#include "tst_date_format.moc"
