/*
 * Checks the schedule of the masjid board: which prayer is shown, in which phase, and how long
 * until the phase ends. boardStateAt() gets a moment, the iqamah minutes and the prayer times of
 * two days, and the tables compare its result around each change of phase. Further tests cover the
 * cleaning of the minutes, the start of the next day, the file name for the QR image and the clock
 * texts. The program has its own main(), because one case needs the process to run in a zone that
 * skips a midnight.
 */
#include "app/domain/masjid_display/board_format.h"
#include "app/features/masjid_display/data/board_schedule.h"

#include <QTimeZone>
#include <QtTest>

#include <ctime>

using namespace std::chrono_literals;
using std::chrono::milliseconds;
using std::chrono::seconds;

namespace {

const QTimeZone kZone("Asia/Jakarta");  // no daylight saving

QDateTime at(QDate day, int h, int m, int s = 0) { return QDateTime(day, QTime(h, m, s), kZone); }

// A plain day: fajr 04:40, sunrise 05:55, dhuhr 12:00, asr 15:15, maghrib 18:05, isha 19:15.
PrayerTimes dayOf(QDate day) {
  return PrayerTimes(at(day, 4, 40), at(day, 5, 55), at(day, 12, 0), at(day, 15, 15), at(day, 18, 5), at(day, 19, 15));
}

// Two consecutive days, so that the Friday rules can be compared with a plain weekday at the same
// times.
const QDate kThursday(2025, 3, 13);
const QDate kFriday(2025, 3, 14);

}  // namespace

Q_DECLARE_METATYPE(BoardPhase)
Q_DECLARE_METATYPE(IqamahMinutesMap)

class TestBoardSchedule : public QObject {
  Q_OBJECT

 private slots:
  // Proves that main() has put the local zone in force: 00:00 does not exist on this date in
  // Cairo. QtTest runs this first and skips the tests if it fails, so the local time case cannot
  // pass by accident in another zone.
  void initTestCase() { QVERIFY(!QDateTime(QDate(2024, 4, 26), QTime(0, 0)).isValid()); }

  // The target depends on the phase: the adhan before it, the iqamah during the countdown, and the
  // end of the window during prayer. For fajr these are 04:40, 04:55 after 15 minutes, and 05:05
  // after 10 more. A moment exactly on a boundary already belongs to the next phase.
  void states_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("now");
    QTest::addColumn<IqamahMinutesMap>("iqamah");
    QTest::addColumn<QString>("prayer");
    QTest::addColumn<BoardPhase>("phase");
    QTest::addColumn<QDateTime>("target");
    QTest::addColumn<bool>("jumuah");

    const IqamahMinutesMap defaults = defaultIqamahMinutes();
    const QDate d = kThursday;
    const QDate f = kFriday;
    const auto B = BoardPhase::beforeAdhan;
    const auto I = BoardPhase::iqamahCountdown;
    const auto P = BoardPhase::prayer;

    QTest::newRow("after midnight: today's fajr")
        << d << QTime(0, 10) << defaults << "fajr" << B << at(d, 4, 40) << false;
    QTest::newRow("at fajr's adhan") << d << QTime(4, 40) << defaults << "fajr" << I << at(d, 4, 55) << false;
    QTest::newRow("at fajr's iqamah") << d << QTime(4, 55) << defaults << "fajr" << P << at(d, 5, 5) << false;
    QTest::newRow("fajr's window over") << d << QTime(5, 5) << defaults << "dhuhr" << B << at(d, 12, 0) << false;
    // The times include sunrise at 05:55, but the board goes from fajr straight to dhuhr.
    QTest::newRow("sunrise plays no part") << d << QTime(5, 55) << defaults << "dhuhr" << B << at(d, 12, 0) << false;
    QTest::newRow("weekday dhuhr: iqamah countdown")
        << d << QTime(12, 0, 1) << defaults << "dhuhr" << I << at(d, 12, 10) << false;
    QTest::newRow("weekday dhuhr: prayer") << d << QTime(12, 10) << defaults << "dhuhr" << P << at(d, 12, 20) << false;
    QTest::newRow("friday: a second before dhuhr")
        << f << QTime(11, 59, 59) << defaults << "dhuhr" << B << at(f, 12, 0) << true;
    // On Friday dhuhr has no countdown: prayer starts at the adhan and lasts 45 minutes, so 12:00
    // runs to 12:45. The jumuah flag is already set before the adhan and is gone once asr is next.
    QTest::newRow("friday: at the adhan, no iqamah countdown")
        << f << QTime(12, 0) << defaults << "dhuhr" << P << at(f, 12, 45) << true;
    QTest::newRow("friday: a second after the adhan")
        << f << QTime(12, 0, 1) << defaults << "dhuhr" << P << at(f, 12, 45) << true;
    QTest::newRow("friday: 45 minutes after the adhan")
        << f << QTime(12, 45) << defaults << "asr" << B << at(f, 15, 15) << false;
    // On a weekday 60 minutes would mean a countdown to 13:00. Here the window still ends at
    // 12:45.
    QTest::newRow("friday: dhuhr's iqamah minutes ignored")
        << f << QTime(12, 45) << IqamahMinutesMap{{"dhuhr", 60}} << "asr" << B << at(f, 15, 15) << false;
    QTest::newRow("friday: other prayers keep their countdown")
        << f << QTime(15, 15) << defaults << "asr" << I << at(f, 15, 25) << false;
    // Zero minutes leave out the countdown, so the adhan at 18:05 opens the prayer window
    // directly, until 18:15.
    QTest::newRow("maghrib without iqamah minutes")
        << d << QTime(18, 5) << IqamahMinutesMap{{"maghrib", 0}} << "maghrib" << P << at(d, 18, 15) << false;
    // The map holds isha alone, so maghrib falls back to its default of 7 minutes: 18:05 becomes
    // 18:12.
    QTest::newRow("a missing prayer takes its default")
        << d << QTime(18, 5) << IqamahMinutesMap{{"isha", 1}} << "maghrib" << I << at(d, 18, 12) << false;
    // 500 is cut to 60 minutes, which gives 04:40 + 60 = 05:40.
    QTest::newRow("minutes above 60 are clamped")
        << d << QTime(4, 40) << IqamahMinutesMap{{"fajr", 500}} << "fajr" << I << at(d, 5, 40) << false;
    // With -5 read as 0 there is no countdown, and the window ends 10 minutes after the adhan, at
    // 04:50.
    QTest::newRow("negative minutes read as 0")
        << d << QTime(4, 40) << IqamahMinutesMap{{"fajr", -5}} << "fajr" << P << at(d, 4, 50) << false;
    // An earlier prayer whose window has not ended is reported although the next adhan has passed.
    QTest::newRow("windows overlapping the next adhan")
        << d << QTime(12, 50) << IqamahMinutesMap{{"dhuhr", 60}} << "dhuhr" << I << at(d, 13, 0) << false;
    // The day is not over, but its last window is, so the target comes from the second set of
    // times passed in.
    QTest::newRow("after isha's window: tomorrow's fajr")
        << d << QTime(19, 35) << defaults << "fajr" << B << at(d.addDays(1), 4, 41) << false;
    QTest::newRow("just before midnight")
        << d << QTime(23, 59, 59) << defaults << "fajr" << B << at(d.addDays(1), 4, 41) << false;
  }

  void states() {
    QFETCH(QDate, day);
    QFETCH(QTime, now);
    QFETCH(IqamahMinutesMap, iqamah);
    QFETCH(QString, prayer);
    QFETCH(BoardPhase, phase);
    QFETCH(QDateTime, target);
    QFETCH(bool, jumuah);

    // Tomorrow's fajr a minute later than today's, so that the two cannot be confused.
    const QDate next = day.addDays(1);
    const PrayerTimes tomorrow(at(next, 4, 41), at(next, 5, 55), at(next, 12, 0), at(next, 15, 15), at(next, 18, 5),
                               at(next, 19, 15));
    const QDateTime moment(day, now, kZone);
    const BoardState state = boardStateAt(moment, iqamah, dayOf(day), tomorrow);
    QCOMPARE(state.prayer, prayer);
    QCOMPARE(state.phase, phase);
    QCOMPARE(state.target, target);
    // QDateTime compares moments and not zones, so the check above would also accept the same
    // instant in another zone.
    QCOMPARE(state.target.timeZone(), kZone);
    // Measured from the given moment, so the remaining time and the target cannot drift apart.
    QCOMPARE(state.remaining, milliseconds(moment.msecsTo(target)));
    QCOMPARE(state.jumuah, jumuah);
  }

  void remainingFromFajrsAdhan() {
    const PrayerTimes today = dayOf(kThursday);
    const auto stateAt = [&](QDateTime now) {
      return boardStateAt(now, defaultIqamahMinutes(), today, dayOf(kFriday));
    };
    const QDateTime adhan = today.fajr();
    // 15 minutes to the iqamah, then 10 minutes of prayer; after 25 minutes in total the board
    // moves on to dhuhr.
    QCOMPARE(stateAt(adhan).remaining, milliseconds(15min));
    QCOMPARE(stateAt(adhan.addSecs(15 * 60)).remaining, milliseconds(10min));
    QCOMPARE(stateAt(adhan.addSecs(25 * 60)).phase, BoardPhase::beforeAdhan);
    QCOMPARE(stateAt(adhan.addSecs(25 * 60)).prayer, QStringLiteral("dhuhr"));
    // Milliseconds of now count too.
    QCOMPARE(stateAt(adhan.addMSecs(-250)).remaining, 250ms);
  }

  // The result holds the five prayers and nothing else: absent ones get their default, values are
  // limited to 0 to 60, and keys such as sunrise and jumuah are dropped. So isha's 75 becomes 60,
  // asr's -3 becomes 0, and maghrib's explicit 0 is not mistaken for absent.
  void effectiveMinutes() {
    const IqamahMinutesMap eff =
        effectiveIqamahMinutes({{"maghrib", 0}, {"isha", 75}, {"asr", -3}, {"sunrise", 5}, {"jumuah", 20}});
    const IqamahMinutesMap expected{{"fajr", 15}, {"dhuhr", 10}, {"asr", 0}, {"maghrib", 0}, {"isha", 60}};
    QCOMPARE(eff, expected);
    QCOMPARE(effectiveIqamahMinutes({}), defaultIqamahMinutes());
  }

  // The result is the first moment that exists on the next date, usually 00:00. The rows cover
  // month and year ends, a skipped midnight, and the different ways a QDateTime can hold its zone.
  void tomorrow_data() {
    QTest::addColumn<QDateTime>("moment");
    QTest::addColumn<QDateTime>("expected");
    const QTimeZone cairo("Africa/Cairo");
    QTest::newRow("end of year") << at(QDate(2024, 12, 31), 21, 30) << at(QDate(2025, 1, 1), 0, 0);
    QTest::newRow("end of february, leap year") << at(QDate(2024, 2, 28), 0, 0) << at(QDate(2024, 2, 29), 0, 0);
    QTest::newRow("last second of the month") << at(QDate(2025, 4, 30), 23, 59, 59) << at(QDate(2025, 5, 1), 0, 0);
    // In Cairo the clocks went from 00:00 to 01:00 on 26 April 2024: no midnight that day.
    QTest::newRow("midnight skipped") << QDateTime(QDate(2024, 4, 25), QTime(20, 0), cairo)
                                      << QDateTime(QDate(2024, 4, 26), QTime(1, 0), cairo);
    // Built without a zone, so these values use the zone of the process, which main() sets to
    // Cairo.
    QTest::newRow("midnight skipped, local time")
        << QDateTime(QDate(2024, 4, 25), QTime(20, 0)) << QDateTime(QDate(2024, 4, 26), QTime(1, 0));
    // 19800 seconds is an offset of 5 h 30 min, and it has to be kept in the result.
    QTest::newRow("offset") << QDateTime(QDate(2025, 3, 14), QTime(23, 0), Qt::OffsetFromUTC, 19800)
                            << QDateTime(QDate(2025, 3, 15), QTime(0, 0), Qt::OffsetFromUTC, 19800);
    QTest::newRow("utc") << QDateTime(QDate(2025, 3, 14), QTime(23, 0), Qt::UTC)
                         << QDateTime(QDate(2025, 3, 15), QTime(0, 0), Qt::UTC);
  }

  void tomorrow() {
    QFETCH(QDateTime, moment);
    QFETCH(QDateTime, expected);
    const QDateTime next = boardTomorrow(moment);
    QVERIFY(next.isValid());
    QCOMPARE(next, expected);
    // Equality alone would miss a result converted to another kind of time, such as from local
    // time to UTC.
    QCOMPARE(next.timeSpec(), moment.timeSpec());
    QCOMPARE(next.date(), moment.date().addDays(1));
  }

  // The name is built from the milliseconds since the epoch and the extension in lower case. An
  // extension with a slash, a backslash or ".." gives no name, because it could lead out of the
  // intended folder.
  void qrFileName_data() {
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("expected");
    QTest::newRow("upper case") << "JPG"
                                << "masjid-qr-1741918800123.jpg";
    QTest::newRow("png") << "png"
                         << "masjid-qr-1741918800123.png";
    QTest::newRow("slash") << "/../x"
                           << "";
    QTest::newRow("backslash") << "a\\b"
                               << "";
    QTest::newRow("dot dot") << ".."
                             << "";
  }

  void qrFileName() {
    QFETCH(QString, extension);
    QFETCH(QString, expected);
    const QDateTime moment = QDateTime::fromMSecsSinceEpoch(1'741'918'800'123, kZone);
    // An absent name is turned into an empty text, so one column can hold both outcomes.
    QCOMPARE(masjidQrFileName(extension, moment).value_or(QString()), expected);
  }

  void hm() {
    QCOMPARE(board_format::detail::hm(at(kThursday, 4, 5)), QStringLiteral("04:05"));
    // Seconds are cut off, not rounded; rounding would turn 23:59:59 into 00:00.
    QCOMPARE(board_format::detail::hm(at(kThursday, 23, 59, 59)), QStringLiteral("23:59"));
    QCOMPARE(board_format::detail::hm(at(kThursday, 0, 0)), QStringLiteral("00:00"));
    QCOMPARE(board_format::detail::hm(at(kThursday, 13, 7)), QStringLiteral("13:07"));
  }

  // Hours appear from one hour on and without a leading zero, while minutes and seconds have two
  // digits. Hours do not wrap at 24, and a negative duration shows as 00:00.
  void countdown_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("expected");
    QTest::newRow("9 min 5 s") << qint64(545'000) << "09:05";
    QTest::newRow("1 h") << qint64(3'600'000) << "1:00:00";
    QTest::newRow("1 h 2 min 3 s") << qint64(3'723'000) << "1:02:03";
    QTest::newRow("12 h 3 min 4 s") << qint64(43'384'000) << "12:03:04";
    QTest::newRow("42 s") << qint64(42'000) << "00:42";
    // Rounding would show a full minute here; 59,999 ms still reads 00:59.
    QTest::newRow("part seconds are dropped") << qint64(59'999) << "00:59";
    QTest::newRow("minus 5 s") << qint64(-5'000) << "00:00";
    QTest::newRow("30 h") << qint64(108'000'000) << "30:00:00";
  }

  void countdown() {
    QFETCH(qint64, ms);
    QFETCH(QString, expected);
    QCOMPARE(board_format::detail::countdown(milliseconds(ms)), expected);
  }
};

// Written out instead of using a QtTest main macro, so that the zone is set before the application
// object exists and before any local time is worked out.
int main(int argc, char** argv) {
  // The device's own zone skips a midnight (see the "local time" case of tomorrow()).
  qputenv("TZ", "Africa/Cairo");
  // Makes the C library read the changed TZ variable.
  tzset();
  QCoreApplication app(argc, argv);
  TestBoardSchedule test;
  // qExec() returns the number of failed tests, so the exit code is non-zero when something fails.
  return QTest::qExec(&test, argc, argv);
}
#include "tst_board_schedule.moc"
