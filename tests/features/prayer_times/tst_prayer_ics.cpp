/*
 * Checks the iCalendar text of the prayer times, the links that offer it as a feed, and the days
 * chosen for an export. Small text helpers come first (folding, escaping, coordinates), then whole
 * calendars made by buildIcs from hand-written or computed days, and last a year's file that a
 * Node script reads back. Days pair a local date with its times, and the calendar writes those
 * times in UTC, so the tests name their zone outright instead of using the machine's.
 */
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_state.h"
#include "app/features/prayer_times/data/prayer_ics.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Fixed so that the expected UTC texts hold whatever zone the machine is set to.
const QTimeZone kJakarta("Asia/Jakarta");

QDateTime at(QDate d, int h, int m) { return QDateTime(d, QTime(h, m), kJakarta); }

// The order is Fajr, sunrise, Dhuhr, Asr, Maghrib, Isha; the clock times are the same for every
// date, so expected texts can be written by hand.
PrayerTimes dayOf(QDate d) {
  return PrayerTimes(at(d, 4, 38), at(d, 5, 52), at(d, 11, 50), at(d, 15, 14), at(d, 17, 59), at(d, 19, 12));
}

// Text that ends in CRLF gives an empty last piece, which passes the length checks below.
QStringList physicalLines(const QString& text) { return text.split(QStringLiteral("\r\n")); }

SettingsState place(double lat, double lng) {
  return SettingsState().copyWith(
      {.calcMethod = CalcMethod::singapore, .asrMethod = AsrMethod::standard, .locationLat = lat, .locationLng = lng});
}

}  // namespace

class TestPrayerIcs : public QObject {
  Q_OBJECT
 private slots:
  // The limit counts UTF-8 octets, not characters, and the space that opens a continuation line
  // counts towards it.
  void folding_data() {
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("expected");
    const QString a80(80, u'a');
    QTest::newRow("80 ascii") << a80 << QStringList{a80.left(75), u' ' + a80.mid(75)};
    // ā takes two octets, so 74 + 2 = 76 passes the limit and the whole character moves to the
    // next line.
    const QString twoOctets = QString(74, u'a') + QStringLiteral("ā") + QStringLiteral("bc");
    QTest::newRow("two-octet character at octet 75")
        << twoOctets << QStringList{QString(74, u'a'), QStringLiteral(" ābc")};
    // A line that just fits must not gain an empty continuation.
    const QString exact = QString(75, u'x');
    QTest::newRow("exactly 75") << exact << QStringList{exact};
    // The second piece carries only 74 characters because its leading space is the 75th octet.
    const QString longer = QString(75 + 74 + 3, u'y');
    QTest::newRow("three pieces") << longer
                                  << QStringList{QString(75, u'y'), u' ' + QString(74, u'y'), u' ' + QString(3, u'y')};
    // 73 + 4 = 77 octets. In a QString this character is also a surrogate pair, so a cut between
    // its two halves would spoil it.
    const QString astral = QString(73, u'a') + QString::fromUcs4(U"\U0001F54C") + QStringLiteral("z");
    QTest::newRow("four-octet character is not split")
        << astral << QStringList{QString(73, u'a'), u' ' + QString::fromUcs4(U"\U0001F54C") + QStringLiteral("z")};
  }
  void folding() {
    QFETCH(QString, line);
    QFETCH(QStringList, expected);
    const QStringList pieces = ics::fold(line).split(QStringLiteral("\r\n"));
    QCOMPARE(pieces, expected);
    // Measured again in octets, since the expected pieces are written in characters.
    for (const QString& p : pieces) QVERIFY(p.toUtf8().size() <= 75);
  }

  // Each backslash is doubled again by the C++ literal: a comma becomes backslash and comma, a
  // line break becomes backslash and n.
  void escaping() { QCOMPARE(ics::escape(QStringLiteral("a\\b,c;d\ne")), QStringLiteral("a\\\\b\\,c\\;d\\ne")); }

  // Both forms round to two decimals; the UID form drops trailing zeros, while the feed form keeps
  // at least one decimal (6 against 6.0).
  void coordinates_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("feed");
    QTest::newRow("jakarta lat") << -6.2088 << "-6.21"
                                 << "-6.21";
    QTest::newRow("jakarta lng") << 106.8456 << "106.85"
                                 << "106.85";
    QTest::newRow("one decimal") << -6.2 << "-6.2"
                                 << "-6.2";
    QTest::newRow("whole") << 6.0 << "6"
                           << "6.0";
    QTest::newRow("rounds to whole") << 106.999 << "107"
                                     << "107.0";
    // Rounding gives a negative zero, whose sign must not reach the text.
    QTest::newRow("negative zero") << -0.001 << "0"
                                   << "0.0";
    // 0.125 is exact in binary, so this is a true tie; rounding half to even would give 0.12.
    QTest::newRow("half away from zero") << 0.125 << "0.13"
                                         << "0.13";
    QTest::newRow("negative half away from zero") << -0.125 << "-0.13"
                                                  << "-0.13";
  }
  void coordinates() {
    QFETCH(double, value);
    QFETCH(QString, uid);
    QFETCH(QString, feed);
    QCOMPARE(ics::coordinate(value), uid);
    QCOMPARE(ics::feedCoordinate(value), feed);
  }

  // 04:38 in Jakarta (UTC+7) is 21:38 UTC the day before; the UID keeps the local date.
  void eventsOfADay() {
    const QDate friday(2026, 12, 11);
    const QString text = buildIcs({{friday, dayOf(friday)}, {friday.addDays(1), dayOf(friday.addDays(1))}},
                                  QStringLiteral("en"), -6.2, 106.8);
    QVERIFY(text.endsWith(QStringLiteral("END:VCALENDAR\r\n")));
    QVERIFY(
        text.startsWith(QStringLiteral("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Tavrel//Prayer times//EN\r\n")));
    QVERIFY(text.contains(QStringLiteral("X-WR-CALNAME:Tavrel · Prayer times\r\n")));
    // The two hyphens are the separator and the minus sign of the latitude.
    QVERIFY(text.contains(QStringLiteral("UID:20261212-fajr--6.2-106.8@") + webDomain()));
    QVERIFY(text.contains(QStringLiteral("DTSTART:20261211T213800Z\r\n")));
    // Each Fajr event here lasts twenty minutes, 21:38 to 21:58 UTC.
    QVERIFY(text.contains(QStringLiteral("DTEND:20261211T215800Z\r\n")));
    // Two days of five prayers; sunrise gets no event, and the Friday's Dhuhr is the one named
    // Jumuʿah.
    QCOMPARE(text.count(QStringLiteral("BEGIN:VEVENT")), 10);
    QCOMPARE(text.count(QStringLiteral("SUMMARY:Jumuʿah")), 1);
    QCOMPARE(text.count(QStringLiteral("SUMMARY:Dhuhr")), 1);
    QVERIFY(!text.contains(QStringLiteral("Sunrise")));
    for (const QString& line : physicalLines(text)) QVERIFY2(line.toUtf8().size() <= 75, qPrintable(line));
  }

  void fridayNames_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("jumuah");
    QTest::addColumn<QString>("fajr");
    QTest::newRow("en") << "en"
                        << "Jumuʿah"
                        << "Fajr";
    QTest::newRow("id") << "id"
                        << "Jumat"
                        << "Subuh";
    QTest::newRow("ar") << "ar"
                        << "الجمعة"
                        << "الفجر";
    QTest::newRow("fr reads en") << "fr"
                                 << "Jumuʿah"
                                 << "Fajr";
  }
  void fridayNames() {
    QFETCH(QString, language);
    QFETCH(QString, jumuah);
    QFETCH(QString, fajr);
    const QDate friday(2026, 12, 11);
    const QString text = buildIcs({{friday, dayOf(friday)}}, language, 1, 2);
    // The CRLF in the searched text pins the end of the name, so a longer summary would not match.
    QVERIFY(text.contains(QStringLiteral("SUMMARY:") + jumuah + QStringLiteral("\r\n")));
    QVERIFY(text.contains(QStringLiteral("SUMMARY:") + fajr + QStringLiteral("\r\n")));
  }

  void arabicCalendarNameIsNotFolded() {
    // A calendar without days still carries its header. The name line has 36 characters but 56
    // octets, still under 75.
    const QString text = buildIcs({}, QStringLiteral("ar"), 0, 0);
    QVERIFY(text.contains(QStringLiteral("X-WR-CALNAME:تافيريل · مواقيت الصلاة\r\n")));
  }

  // The settings become an https feed address first; the webcal, Google and Outlook links are all
  // derived from that one text.
  void feedAndLinks() {
    const QString feed = prayerFeedUri(place(-6.2088, 106.8456), QStringLiteral("id"), QStringLiteral("Asia/Jakarta"),
                                       QStringLiteral("api.example.org"));
    QCOMPARE(feed, QStringLiteral("https://api.example.org/v1/prayer-times.ics?"
                                  "lat=-6.21&lng=106.85&method=singapore&asr=standard&tz=Asia%2FJakarta&lang=id"));
    QCOMPARE(webcalUri(feed),
             QStringLiteral("webcal://api.example.org/v1/prayer-times.ics?"
                            "lat=-6.21&lng=106.85&method=singapore&asr=standard&tz=Asia%2FJakarta&lang=id"));
    const QString google = googleAddUri(feed);
    QVERIFY(google.startsWith(
        QStringLiteral("https://calendar.google.com/calendar/r?cid=webcal%3A%2F%2Fapi.example.org%2F")));
    // Encoded twice: the slash is %2F within the feed address and %252F within Google's parameter,
    // so one decoding gives the feed address back intact.
    QVERIFY(google.contains(QStringLiteral("tz%3DAsia%252FJakarta%26lang%3Did")));
    const QString outlook = outlookAddUri(feed);
    QVERIFY(outlook.contains(QStringLiteral("/calendar/0/addfromweb?url=https%3A%2F%2Fapi.example.org%2F")));
    QVERIFY(outlook.endsWith(QStringLiteral("&name=Tavrel")));

    QVERIFY(prayerFeedUri(place(6, 100), QStringLiteral("en"), QStringLiteral("UTC"), QStringLiteral("h"))
                .contains(QStringLiteral("lat=6.0&lng=100.0")));
    // Form encoding: a space becomes a plus, and the tilde is escaped too, which
    // QUrl::toPercentEncoding would leave alone.
    QCOMPARE(ics::formComponent(QStringLiteral("a b'/~")), QStringLiteral("a+b%27%2F~"));
    // An empty language leaves the bare key, without an equals sign.
    QVERIFY(prayerFeedUri(place(1, 2), QString(), QStringLiteral("UTC"), QStringLiteral("h"))
                .endsWith(QStringLiteral("&lang")));
    // A latitude alone is no place, and here that throws, so callers must check for a place first.
    QVERIFY_THROWS_EXCEPTION(std::logic_error,
                             prayerFeedUri(SettingsState().copyWith({.locationLat = 1.0}), QStringLiteral("en"),
                                           QStringLiteral("UTC"), QStringLiteral("h")));
  }

  void exportCoversAYear() {
    // The span is a count of 365 days, not a date to the same date: 2028 is a leap year, so it
    // stops at 28 February.
    const auto days = icsExportDays(place(-6.2, 106.85), QDate(2027, 3, 1), kJakarta);
    QCOMPARE(days.size(), std::size_t(365));
    QCOMPARE(days.front().first, QDate(2027, 3, 1));
    QCOMPARE(days.back().first, QDate(2028, 2, 28));
    QCOMPARE(days.back().second.dhuhr().date(), QDate(2028, 2, 28));
    // Without a place the export is empty and does not throw, unlike the feed address.
    QVERIFY(icsExportDays(SettingsState(), QDate(2027, 3, 1)).empty());
  }

  // A year's export read by an independent parser (ical.js under Node): 365 × 5 events with the
  // UIDs, UTC times and names written.
  void independentParserReadsAYear() {
    const QString checker = QStringLiteral(TAVREL_SOURCE_DIR "/tests/support/ical_check");
    QVERIFY2(QFileInfo::exists(checker + QStringLiteral("/node_modules/ical.js")),
             "run tools/setup (installs the test-only iCalendar parser)");
    const auto days = icsExportDays(place(-6.2, 106.85), QDate(2027, 3, 1), kJakarta);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("tavrel-prayer-times.ics"));
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(buildIcs(days, QStringLiteral("ar"), -6.2, 106.85).toUtf8());
    // Closing flushes the buffered text, so that Node reads the whole file.
    f.close();
    QProcess node;
    node.start(QStringLiteral("node"), {checker + QStringLiteral("/check.mjs"), path});
    QVERIFY(node.waitForFinished(60000));
    QCOMPARE(node.exitCode(), 0);
    // One line per event with tab-separated fields: UID at 0, start at 1, name at 3.
    const QStringList events = QString::fromUtf8(node.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(events.size(), 365 * 5);
    const QStringList first = events.first().split(u'\t');
    QCOMPARE(first.value(0), QStringLiteral("20270301-fajr--6.2-106.85@") + webDomain());
    QCOMPARE(first.value(1), days.front().second.fajr().toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:00Z")));
    QCOMPARE(first.value(3), QStringLiteral("الفجر"));
    // Whole lines go into the set, so two events equal in every field would lower the count below
    // 1825.
    QCOMPARE(QSet<QString>(events.begin(), events.end()).size(), 365 * 5);
  }
};

QTEST_GUILESS_MAIN(TestPrayerIcs)
#include "tst_prayer_ics.moc"
