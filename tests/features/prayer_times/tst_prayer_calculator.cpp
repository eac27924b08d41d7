/*
 * Checks the computed prayer times against a reference table, then the rules built on them: the
 * next prayer, lookup by name, refusal of coordinates off the earth, Imsak and the run of eight
 * days. Expected values come from the reference, from a hand-written Jakarta day, or from a second
 * call to the calculator whose result is compared with the first. Qt Test runs the private slots
 * one by one; a slot ending in _data fills a table, and the slot of the same name without that
 * ending runs once per row, fetching columns by name. The slots share no mutable state, so their
 * order does not matter.
 */
#include <QtTest>

#include <optional>
#include <stdexcept>

#include "app/core/hijri/hijri_service.h"
#include "app/core/settings/settings_state.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/features/prayer_times/data/prayer_ics.h"
#include "tests/support/prayer_reference.h"

namespace {

// London changes its clocks in the days tested here, while Jakarta stays at UTC+7 throughout, so a
// test that is not about offsets can use Jakarta and add plain hours.
const QTimeZone kLondon("Europe/London");
const QTimeZone kJakarta("Asia/Jakarta");

// Builds a wall-clock time in the given zone. The zone is part of the result, so comparing two
// such values compares moments: 12:02 in Jakarta equals 05:02 UTC.
QDateTime at(const QTimeZone& zone, int y, int m, int d, int hh, int mm, int ss = 0) {
  return QDateTime(QDate(y, m, d), QTime(hh, mm, ss), zone);
}

// A fixed day for the rules of next and Imsak.
PrayerTimes sampleDay() {
  // The order is fajr, sunrise, dhuhr, asr, maghrib, isha. The times are written out rather than
  // computed, so a change in the calculator cannot move the limits that the tests of next, timeOf
  // and imsak rely on.
  return PrayerTimes(at(kJakarta, 2026, 3, 10, 4, 31), at(kJakarta, 2026, 3, 10, 5, 47),
                     at(kJakarta, 2026, 3, 10, 12, 2), at(kJakarta, 2026, 3, 10, 15, 9),
                     at(kJakarta, 2026, 3, 10, 18, 10), at(kJakarta, 2026, 3, 10, 19, 19));
}

}  // namespace

// Lets CalcMethod be a column type in the data tables and be read back by QFETCH. It has to stand
// at global scope, outside the unnamed namespace, and before the first addColumn that uses it.
Q_DECLARE_METATYPE(CalcMethod)

class TestPrayerCalculator : public QObject {
  Q_OBJECT
 private slots:
  // Local times through each place's zone: the same moments as the reference, and the same wall
  // clock, including the days on which the clocks change.
  void matchesReferenceInLocalTime() {
    const QList<PrayerReferenceCase> cases = loadPrayerReference();
    // Guards against a reference that loads empty or cut short: the loop would then find no
    // mismatch and the test would pass without having compared anything.
    QVERIFY(cases.size() > 1000);
    const char* names[] = {"fajr", "sunrise", "dhuhr", "asr", "maghrib", "isha"};
    // Maps the six times to their places in c.utc, jumping over index 4. The wall-clock list
    // c.local has no such gap and is read with i directly.
    const int engineIndex[] = {0, 1, 2, 3, 5, 6};  // the reference also carries sunset
    // Mismatches are counted and logged instead of stopping at the first, so one run shows which
    // places, dates and prayers are off. The single comparison after the loops decides the result.
    int mismatches = 0;
    for (const PrayerReferenceCase& c : cases) {
      const QTimeZone zone(c.zone.toLatin1());
      QVERIFY2(zone.isValid(), qPrintable(c.zone));
      const PrayerTimes t = PrayerCalculator::compute(c.asr, QDateTime(c.date, QTime(12, 0), zone), c.latitude,
                                                      c.longitude, c.method, zone);
      const QDateTime got[] = {t.fajr(), t.sunrise(), t.dhuhr(), t.asr(), t.maghrib(), t.isha()};
      for (int i = 0; i < 6; ++i) {
        // The reference moment is cut down to its whole minute, not rounded: 119.9 seconds gives
        // floor(1.998) * 60 = 60. Rounding to the nearest minute would give 120 and report a false
        // mismatch.
        const qint64 reference = qint64(std::floor(c.utc[std::size_t(engineIndex[i])] / 60)) * 60;
        const QString wall = got[i].toString(QStringLiteral("yyyy-MM-ddTHH:mm"));
        // Three separate conditions: the moment, the clock reading and the zone object. A right
        // moment carried in UTC would pass the first and fail the others.
        if (got[i].toSecsSinceEpoch() != reference || wall != c.local.at(i) || got[i].timeZone() != zone) {
          ++mismatches;
          qWarning("%s %s: %s, reference %s", qPrintable(c.label()), names[i], qPrintable(wall),
                   qPrintable(c.local.at(i)));
        }
      }
    }
    QCOMPARE(mismatches, 0);
  }

  // Near the date line, in each place's own zone, every local date of the year has its own day:
  // the daylight times on that date, the six in order, each about a day after the same time of
  // the date before, none skipped or given twice. Samoa and Tonga keep UTC+13 west of 180 degrees, where the local
  // date's transit lies on the UTC date before.
  void localDatesNearTheDateLine_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("zone");
    QTest::newRow("Suva") << -18.1416 << 178.4419 << "Pacific/Fiji";
    QTest::newRow("Nuku'alofa") << -21.1393 << -175.2049 << "Pacific/Tongatapu";
    QTest::newRow("Apia") << -13.8333 << -171.7667 << "Pacific/Apia";
    QTest::newRow("Anadyr") << 64.7337 << 177.5089 << "Asia/Anadyr";
    QTest::newRow("Adak") << 51.88 << -176.6581 << "America/Adak";
  }
  void localDatesNearTheDateLine() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(QString, zone);
    const QTimeZone tz(zone.toLatin1());
    QVERIFY(tz.isValid());
    // Each method starts with an empty before, so the last day under one method is not compared
    // with the first day under the next.
    for (CalcMethod method : {CalcMethod::muslimWorldLeague, CalcMethod::ummAlQura, CalcMethod::singapore}) {
      std::optional<PrayerTimes> before;
      // Starts a day before 2026 and ends a day after it, so both turns of the year are compared
      // with their neighbours.
      for (QDate d(2025, 12, 31); d <= QDate(2027, 1, 1); d = d.addDays(1)) {
        const PrayerTimes t =
            PrayerCalculator::compute(AsrMethod::standard, d.startOfDay(tz), latitude, longitude, method, tz);
        const QDateTime now[] = {t.fajr(), t.sunrise(), t.dhuhr(), t.asr(), t.maghrib(), t.isha()};
        const QString where = d.toString(Qt::ISODate) + QLatin1Char(' ') + enumName(method) + QStringLiteral(": ") +
                              now[0].toString(Qt::ISODate) + QStringLiteral(" .. ") + now[5].toString(Qt::ISODate);
        // Indexes 1 to 4 are sunrise, dhuhr, asr and maghrib. Fajr and isha are left out because
        // at high latitudes, such as Anadyr's, twilight can reach across midnight into a
        // neighbouring date.
        for (int i = 1; i <= 4; ++i) QVERIFY2(now[i].date() == d, qPrintable(where));
        for (int i = 1; i < 6; ++i) QVERIFY2(now[i - 1] < now[i], qPrintable(where));
        if (before) {
          const QDateTime previous[] = {before->fajr(), before->sunrise(), before->dhuhr(),
                                        before->asr(),  before->maghrib(), before->isha()};
          for (int i = 0; i < 6; ++i) {
            const qint64 step = previous[i].secsTo(now[i]);
            // secsTo counts elapsed time, so a normal step is near 24 hours whatever the clocks
            // do. A time given twice would give a step near 0 and a skipped day one near 48 hours,
            // both outside the limits, while the daily drift stays well within them.
            QVERIFY2(step > 12 * 3600 && step < 36 * 3600, qPrintable(where));
          }
        }
        before.emplace(t);
      }
    }
  }

  // Each time keeps the offset in force at its own moment: Sydney's day seen from London spans
  // London's spring change at 01:00 UTC.
  void offsetOfEachMoment() {
    // Solar noon in Sydney falls near 02:00 UTC, just after London's change, while Fajr falls on
    // the evening before in UTC. One result therefore holds both offsets, which a single offset
    // taken for the whole day could not produce.
    const PrayerTimes t = PrayerCalculator::compute(AsrMethod::standard, at(kLondon, 2026, 3, 29, 0, 0), -33.8688,
                                                    151.2093, CalcMethod::muslimWorldLeague, kLondon);
    QCOMPARE(t.fajr().offsetFromUtc(), 0);
    QCOMPARE(t.fajr().toUTC().date(), QDate(2026, 3, 28));
    QCOMPARE(t.dhuhr().offsetFromUtc(), 3600);
    QCOMPARE(t.isha().offsetFromUtc(), 3600);
    // On London's own change days every time falls after the change, in the new offset.
    const PrayerTimes spring = PrayerCalculator::compute(AsrMethod::standard, at(kLondon, 2026, 3, 29, 0, 0), 51.5074,
                                                         -0.1278, CalcMethod::muslimWorldLeague, kLondon);
    QCOMPARE(spring.fajr().offsetFromUtc(), 3600);
    const PrayerTimes autumn = PrayerCalculator::compute(AsrMethod::standard, at(kLondon, 2026, 10, 25, 0, 0), 51.5074,
                                                         -0.1278, CalcMethod::muslimWorldLeague, kLondon);
    QCOMPARE(autumn.fajr().offsetFromUtc(), 0);
    QCOMPARE(autumn.fajr().date(), QDate(2026, 10, 25));
  }

  // Only the calendar date of the date-time counts, read in its own zone.
  void calendarDateOfTheInput() {
    // Holds place, method and output zone fixed, so any difference between two results comes from
    // the date-time passed in.
    const auto compute = [](const QDateTime& date) {
      return PrayerCalculator::compute(AsrMethod::standard, date, -6.2088, 106.8456, CalcMethod::singapore, kJakarta);
    };
    const PrayerTimes morning = compute(at(kJakarta, 2026, 3, 10, 0, 0));
    QCOMPARE(compute(at(kJakarta, 2026, 3, 10, 23, 59, 59)), morning);
    QCOMPARE(compute(QDateTime(QDate(2026, 3, 10), QTime(1, 0), QTimeZone::utc())), morning);
    QVERIFY(compute(at(kJakarta, 2026, 3, 11, 0, 0)) != morning);
    // Fajr lies on the previous UTC date, yet on the local date asked for.
    QCOMPARE(morning.fajr().toUTC().date(), QDate(2026, 3, 9));
    // Jakarta is seven hours ahead, so a local time before 07:00 belongs to the previous UTC date.
    // A calculator that picked its day by the UTC date would be one day off here.
    QCOMPARE(morning.fajr().date(), QDate(2026, 3, 10));
    // Times are delivered on whole minutes, which is also what the reference comparison expects.
    QCOMPARE(morning.fajr().time().second(), 0);
  }

  // Without a zone the device's local time is used; the moments are the same.
  void deviceLocalTime() {
    const QDateTime date = at(kLondon, 2026, 6, 21, 12, 0);
    const PrayerTimes local = PrayerCalculator::compute(AsrMethod::hanafi, date, 51.5074, -0.1278, CalcMethod::karachi);
    const PrayerTimes zoned =
        PrayerCalculator::compute(AsrMethod::hanafi, date, 51.5074, -0.1278, CalcMethod::karachi, kLondon);
    // The device may be set to any zone, so the wall clocks of the two results can differ. Hence
    // the moments are compared as seconds since the epoch, and only the kind of time is checked on
    // the result itself.
    QCOMPARE(local.fajr().timeSpec(), Qt::LocalTime);
    QCOMPARE(local.fajr().toSecsSinceEpoch(), zoned.fajr().toSecsSinceEpoch());
    QCOMPARE(local.isha().toSecsSinceEpoch(), zoned.isha().toSecsSinceEpoch());
  }

  void paramsOfSettingsMethods_data() {
    QTest::addColumn<CalcMethod>("method");
    // The engine's method is stored as an int, so its enum needs no metatype declaration of its
    // own.
    QTest::addColumn<int>("tag");
    QTest::newRow("muslimWorldLeague") << CalcMethod::muslimWorldLeague << int(CalculationMethod::muslimWorldLeague);
    QTest::newRow("isna computes North America") << CalcMethod::isna << int(CalculationMethod::northAmerica);
    QTest::newRow("egyptian") << CalcMethod::egyptian << int(CalculationMethod::egyptian);
    QTest::newRow("ummAlQura") << CalcMethod::ummAlQura << int(CalculationMethod::ummAlQura);
    QTest::newRow("karachi") << CalcMethod::karachi << int(CalculationMethod::karachi);
    QTest::newRow("tehran") << CalcMethod::tehran << int(CalculationMethod::tehran);
    QTest::newRow("singapore") << CalcMethod::singapore << int(CalculationMethod::singapore);
    QTest::newRow("past the last reads as singapore")
        << static_cast<CalcMethod>(9) << int(CalculationMethod::singapore);
  }
  void paramsOfSettingsMethods() {
    QFETCH(CalcMethod, method);
    QFETCH(int, tag);
    const CalculationParameters p = prayer_calculator_detail::params(method);
    QCOMPARE(int(p.method), tag);
    // params receives no Asr choice, so its result carries shafi for each row. The Asr method
    // reaches compute as a separate argument.
    QCOMPARE(p.madhab, Madhab::shafi);
    // The tag alone does not show which angles came with it, so the Fajr angle is checked as well
    // for this method.
    if (method == CalcMethod::isna) QCOMPARE(p.fajrAngle, 15.0);
  }

  void hanafiMovesOnlyAsr() {
    const QDateTime date = at(kJakarta, 2026, 3, 10, 0, 0);
    const PrayerTimes standard =
        PrayerCalculator::compute(AsrMethod::standard, date, -6.2088, 106.8456, CalcMethod::egyptian, kJakarta);
    const PrayerTimes hanafi =
        PrayerCalculator::compute(AsrMethod::hanafi, date, -6.2088, 106.8456, CalcMethod::egyptian, kJakarta);
    QVERIFY(hanafi.asr() > standard.asr());
    // Puts the Hanafi Asr into the standard day and compares the whole with the Hanafi day.
    // Equality shows that the other five times are the same in both.
    QCOMPARE(PrayerTimes(standard.fajr(), standard.sunrise(), standard.dhuhr(), hanafi.asr(), standard.maghrib(),
                         standard.isha()),
             hanafi);
  }

  void next_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QDateTime>("time");
    // A time counts as passed from its own moment on: at 12:01:59 the next is dhuhr, at 12:02:00
    // it is already asr. The rows sit on both sides of such limits.
    const PrayerTimes d = sampleDay();
    QTest::newRow("before fajr") << at(kJakarta, 2026, 3, 10, 0, 30) << "fajr" << d.fajr();
    QTest::newRow("exactly at fajr, sunrise next") << d.fajr() << "sunrise" << d.sunrise();
    QTest::newRow("between fajr and sunrise") << at(kJakarta, 2026, 3, 10, 5, 0) << "sunrise" << d.sunrise();
    QTest::newRow("one second before dhuhr") << d.dhuhr().addSecs(-1) << "dhuhr" << d.dhuhr();
    QTest::newRow("exactly at dhuhr") << d.dhuhr() << "asr" << d.asr();
    QTest::newRow("before isha") << at(kJakarta, 2026, 3, 10, 19, 0) << "isha" << d.isha();
    QTest::newRow("exactly at isha: fajr + 24 h") << d.isha() << "fajr" << at(kJakarta, 2026, 3, 11, 4, 31);
    QTest::newRow("23:00 after isha") << at(kJakarta, 2026, 3, 10, 23, 0) << "fajr" << at(kJakarta, 2026, 3, 11, 4, 31);
    // Dhuhr at 12:02 in Jakarta is 05:02 UTC. If next compared clock readings, 05:02 would fall
    // between fajr at 04:31 and sunrise at 05:47 and give sunrise; comparing moments gives asr.
    QTest::newRow("the same moment in another zone") << d.dhuhr().toUTC() << "asr" << d.asr();
  }
  void next() {
    QFETCH(QDateTime, now);
    QFETCH(QString, name);
    QFETCH(QDateTime, time);
    const auto [gotName, gotTime] = sampleDay().next(now);
    QCOMPARE(gotName, name);
    QCOMPARE(gotTime, time);
  }

  // After Isha, Fajr is today's moved by 24 hours, not tomorrow's computed one.
  void nextAfterIshaIsTodaysFajr() {
    // The date has to be one on which Fajr differs from the next day's by more than the 24 hours
    // between them. Otherwise the last check could not tell the moved time from the computed one.
    const QDateTime day = at(kLondon, 2026, 6, 10, 0, 0);
    const PrayerTimes today =
        PrayerCalculator::compute(AsrMethod::standard, day, 51.5074, -0.1278, CalcMethod::isna, kLondon);
    const PrayerTimes tomorrow =
        PrayerCalculator::compute(AsrMethod::standard, day.addDays(1), 51.5074, -0.1278, CalcMethod::isna, kLondon);
    const auto [name, time] = today.next(today.isha().addSecs(60));
    QCOMPARE(name, QStringLiteral("fajr"));
    QCOMPARE(time, today.fajr().addSecs(24 * 3600));
    QVERIFY(time != tomorrow.fajr());
  }

  void timeOf_data() {
    QTest::addColumn<QString>("prayer");
    QTest::addColumn<QDateTime>("expected");
    const PrayerTimes d = sampleDay();
    QTest::newRow("fajr") << "fajr" << d.fajr();
    QTest::newRow("dhuhr") << "dhuhr" << d.dhuhr();
    QTest::newRow("asr") << "asr" << d.asr();
    QTest::newRow("maghrib") << "maghrib" << d.maghrib();
    QTest::newRow("isha") << "isha" << d.isha();
    // An invalid QDateTime in the expected column marks a row that must throw. Sunrise is among
    // them, although next does return it as a name.
    QTest::newRow("sunrise is no prayer") << "sunrise" << QDateTime();
    QTest::newRow("names are exact") << "Fajr" << QDateTime();
    QTest::newRow("empty") << "" << QDateTime();
  }
  void timeOf() {
    QFETCH(QString, prayer);
    QFETCH(QDateTime, expected);
    const DayPrayers day(at(kJakarta, 2026, 3, 10, 0, 0), sampleDay());
    if (expected.isValid()) {
      QCOMPARE(day.timeOf(prayer), expected);
      return;
    }
    try {
      (void)day.timeOf(prayer);
      // Reached only if timeOf returned normally; without it, a name accepted by mistake would
      // pass the test unnoticed.
      QFAIL("expected an invalid-argument error");
    } catch (const std::invalid_argument& e) {
      const QString message = QString::fromUtf8(e.what());
      // The quotation marks are part of the text searched for, so the message has to show the name
      // exactly as it was passed, such as "Fajr" with its capital.
      QVERIFY2(
          message.contains(QLatin1String("prayer")) && message.contains(QLatin1Char('"') + prayer + QLatin1Char('"')),
          qPrintable(message));
    }
  }

  // Coordinates off the earth (from a backup or a hand-edited file) are refused, never converted:
  // the engine and the calendar export throw, and the day's times are none.
  void coordinatesOffTheEarthAreRefused_data() {
    QTest::addColumn<double>("lat");
    QTest::addColumn<double>("lng");
    QTest::newRow("latitude 1e19") << 1e19 << 13.4;
    // This value is still a finite double, so a test for infinity would not stop it; it takes a
    // range check.
    QTest::newRow("longitude -1.5e308") << 52.5 << -1.5e308;
    // Not-a-number makes each ordering comparison false, so a check of the form lat < -90 || lat >
    // 90 would let it through.
    QTest::newRow("not a number") << std::nan("") << 0.0;
    QTest::newRow("latitude 90.01") << 90.01 << 0.0;
  }
  void coordinatesOffTheEarthAreRefused() {
    QFETCH(double, lat);
    QFETCH(double, lng);
    const QDateTime noon(QDate(2026, 3, 1), QTime(12, 0));
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument,
                             PrayerCalculator::compute(AsrMethod::standard, noon, lat, lng, CalcMethod::egyptian));
    const SettingsState settings = SettingsState().copyWith({.locationLat = lat, .locationLng = lng});
    QVERIFY(!settings.hasPlace());
    QVERIFY(!prayerTimesOn(settings, noon.date(), std::nullopt));
    QVERIFY(icsExportDays(settings, noon.date(), QTimeZone::utc()).empty());
    // The list of days is empty, yet the export still has to throw: the coordinates are checked
    // even when there is nothing to write.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, buildIcs({}, QStringLiteral("en"), lat, lng));
  }

  void imsak_data() {
    QTest::addColumn<int>("hijriMonth");
    // Here -1 means automatic and 0 means off; a positive value is the number of minutes before
    // Fajr. The -1 in the last column is a separate marker for no Imsak.
    QTest::addColumn<qint64>("offset");
    QTest::addColumn<CalcMethod>("method");
    QTest::addColumn<int>("minutesBeforeFajr");  // -1: none
    // Automatic gives an Imsak under the singapore method alone among those tried, 10 minutes
    // before Fajr. An explicit number applies under any of the methods in the rows, but still
    // requires month 9.
    QTest::newRow("1 Ramadan, automatic, singapore") << 9 << qint64(-1) << CalcMethod::singapore << 10;
    QTest::newRow("automatic with another method") << 9 << qint64(-1) << CalcMethod::muslimWorldLeague << -1;
    QTest::newRow("automatic with Umm al-Qura") << 9 << qint64(-1) << CalcMethod::ummAlQura << -1;
    QTest::newRow("15 minutes") << 9 << qint64(15) << CalcMethod::tehran << 15;
    QTest::newRow("15 minutes with singapore") << 9 << qint64(15) << CalcMethod::singapore << 15;
    QTest::newRow("5 minutes") << 9 << qint64(5) << CalcMethod::karachi << 5;
    QTest::newRow("off") << 9 << qint64(0) << CalcMethod::singapore << -1;
    QTest::newRow("1 Shawwal") << 10 << qint64(15) << CalcMethod::singapore << -1;
    QTest::newRow("Sha'ban") << 8 << qint64(-1) << CalcMethod::singapore << -1;
    // From a backup: far beyond a day would overflow the seconds; a day before Fajr is the furthest.
    QTest::newRow("1.5e17 minutes") << 9 << qint64(150'000'000'000'000'000) << CalcMethod::karachi << 24 * 60;
  }
  void imsak() {
    QFETCH(int, hijriMonth);
    QFETCH(qint64, offset);
    QFETCH(CalcMethod, method);
    QFETCH(int, minutesBeforeFajr);
    // The date and the times belong to different days. That does no harm here: the Hijri month is
    // passed in as its own argument, and the expected value is derived from the sample Fajr.
    const DayPrayers day(at(kJakarta, 2026, 2, 18, 0, 0), sampleDay());
    const std::optional<QDateTime> imsak = imsakFor(day, offset, method, hijriMonth);
    if (minutesBeforeFajr < 0) {
      QVERIFY(!imsak.has_value());
    } else {
      QVERIFY(imsak.has_value());
      QCOMPARE(*imsak, sampleDay().fajr().addSecs(-60 * minutesBeforeFajr));
    }
  }

  // With the settings and the Hijri service: the month follows the official starts.
  void imsakThroughHijriService() {
    SettingsState settings;  // automatic offset
    settings.calcMethod = CalcMethod::singapore;
    // Built without corrections, so its months start where the built-in table puts them. The dates
    // below are asked of it rather than written out, which keeps the test in step with the table.
    const HijriService table;
    const QDate firstOfRamadan = table.toGregorian(1447, 9, 1);
    const QDate firstOfShawwal = table.toGregorian(1447, 10, 1);
    const auto dayOf = [](QDate date) {
      const QDateTime midnight = date.startOfDay(kJakarta);
      return DayPrayers(midnight, PrayerCalculator::compute(AsrMethod::standard, midnight, -6.2088, 106.8456,
                                                            CalcMethod::singapore, kJakarta));
    };
    const DayPrayers ramadan = dayOf(firstOfRamadan);
    QCOMPARE(imsakFor(ramadan, settings, table), ramadan.times().fajr().addSecs(-600));
    QVERIFY(!imsakFor(dayOf(firstOfShawwal), settings, table).has_value());
    // The day before Ramadan and the first day after it are both tried, so a month boundary off by
    // one in either direction shows up.
    QVERIFY(!imsakFor(dayOf(firstOfRamadan.addDays(-1)), settings, table).has_value());
    settings.calcMethod = CalcMethod::muslimWorldLeague;
    QVERIFY(!imsakFor(ramadan, settings, table).has_value());
    // The same day and method had no Imsak under the automatic offset; an explicit 15 minutes
    // gives one, 900 seconds before Fajr.
    settings.imsakOffsetMinutes = 15;
    QCOMPARE(imsakFor(ramadan, settings, table), ramadan.times().fajr().addSecs(-900));

    // Ramadan officially a day later than the table: the table's first day has no Imsak.
    const int ramadanMonthNumber = 12 * (1447 - 1) + (9 - 1);
    std::map<int, std::int32_t> corrections;
    // A start is stored as its Julian day less 2400000. If the table's first day had Julian day
    // 2461090, the corrected start would be 2461090 + 1 - 2400000 = 61091.
    corrections[ramadanMonthNumber] = std::int32_t(firstOfRamadan.toJulianDay() + 1 - 2400000);
    const HijriService official(corrections);
    QVERIFY(!imsakFor(ramadan, settings, official).has_value());
    // One day later the corrected month has begun, so the same settings give an Imsak again.
    // Together with the check before it, this shows the start moved by exactly one day.
    QVERIFY(imsakFor(dayOf(firstOfRamadan.addDays(1)), settings, official).has_value());

    // Beyond the calendar's range there is no known month, and no failure.
    QVERIFY(!imsakFor(dayOf(QDate(2090, 1, 1)), settings, table).has_value());
  }

  // Eight calendar days from midnight, across a clock change, each the day's own computation.
  void eightDays() {
    // The days run from 26 March to 2 April, with London's spring change on the 29th. No count is
    // passed, so the default of eight applies.
    const std::vector<DayPrayers> days = dayPrayersFrom(AsrMethod::standard, QDate(2026, 3, 26), 51.5074, -0.1278,
                                                        CalcMethod::muslimWorldLeague, kLondon);
    QCOMPARE(days.size(), std::size_t(8));
    for (std::size_t i = 0; i < days.size(); ++i) {
      const QDateTime& date = days[i].date();
      QCOMPARE(date.date(), QDate(2026, 3, 26).addDays(qint64(i)));
      // Fails if the days are stepped by 24 hours: from midnight on 29 March, a day of 23 hours,
      // that would land at 01:00 on the 30th and stay an hour late.
      QCOMPARE(date.time(), QTime(0, 0));
      QCOMPARE(date.timeZone(), kLondon);
      QCOMPARE(days[i].times(), PrayerCalculator::compute(AsrMethod::standard, date, 51.5074, -0.1278,
                                                          CalcMethod::muslimWorldLeague, kLondon));
      QCOMPARE(days[i].times().fajr().date(), date.date());
    }
    // The last argument is the number of days; zero gives an empty list, not an error.
    QVERIFY(dayPrayersFrom(AsrMethod::standard, QDate(2026, 3, 26), 0, 0, CalcMethod::tehran, kLondon, 0).empty());
  }
};

// Supplies a main with a QCoreApplication and no GUI, then runs the slots. The moc include after
// it is needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestPrayerCalculator)
#include "tst_prayer_calculator.moc"
