/*
 * Exercises the prayer engine in layers: first the angle, floor and Julian day arithmetic, then
 * the sun's coordinates, then the conversion of hours into UTC moments, and at last whole days of
 * prayer times. The rule tests first work out transit, sunrise and sunset with SolarTime and
 * TimeComponents, and then demand that SolarPrayerTimes equals those moments with one rule
 * applied. Wide sweeps over latitudes, longitudes and dates check bounds and order instead of
 * exact values. The last test compares minutes with an independent reference. The tests share no
 * state, so each can run alone.
 */
#include <QtTest>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <stdexcept>

#include "app/core/prayer_engine/astronomical.h"
#include "app/core/prayer_engine/calculation_method_parameters.h"
#include "app/core/prayer_engine/solar_prayer_times.h"
#include "app/core/prayer_engine/solar_time.h"
#include "app/core/prayer_engine/text_form.h"
#include "app/core/prayer_engine/time_components.h"
#include "app/core/prayer_engine/vector_state.h"
#include "tests/support/prayer_reference.h"

using namespace std::chrono;

namespace {

// Nothing is checked here: an impossible date such as 30 February gives a year_month_day whose
// ok() is false, so callers must pass real dates.
year_month_day ymd(int y, int m, int d) { return year_month_day{year(y), month(unsigned(m)), day(unsigned(d))}; }

// The parts are added as durations, so a value past its range carries over: 23:59 plus second 60
// would be midnight of the next day.
UtcMoment utc(int y, int m, int d, int hh, int mm, int ss) {
  return UtcMoment(sys_days(ymd(y, m, d))) + hours(hh) + minutes(mm) + seconds(ss);
}

// floor goes to the earlier day on both sides of 1970. A truncating cast would put one second
// before the epoch on 1970-01-01 instead of 1969-12-31.
year_month_day utcDateOf(UtcMoment m) { return year_month_day(floor<days>(m)); }

// Comparing moments as text lets a failed QCOMPARE print both of them in a readable form.
QString text(UtcMoment m) { return QString::fromStdString(textForm::moment(m)); }

// The engine's moments before adjustments and rounding, for checking the rules built on them.
struct Unrounded {
  // The night used by the high latitude rules runs from sunset to tomorrowSunrise, which belongs
  // to the following date.
  UtcMoment transit, sunrise, sunset, tomorrowSunrise;
  // Kept so that a test can ask the same day for a further sun angle, as methodRules does for
  // Tehran's 4.5°.
  SolarTime solarTime;
};

// Tomorrow's hours must be paired with tomorrow's date. With sunset at 20 h and the next sunrise
// at 2.5 h, the night is 6.5 h; pairing that sunrise with today's date would make it -17.5 h.
Unrounded unroundedOf(const Coordinates& place, year_month_day date) {
  const SolarTime today(date, place);
  const auto next = solar::dateByAddingDays(date);
  const SolarTime tomorrow(next, place);
  return {TimeComponents(today.transit).utcDate(date), TimeComponents(today.sunrise).utcDate(date),
          TimeComponents(today.sunset).utcDate(date), TimeComponents(tomorrow.sunrise).utcDate(next), today};
}

// Works on its own copy, so the caller's record keeps its rounding and adjustments. Clearing the
// method's adjustments takes away offsets such as the Dhuhr minute; the user's own adjustments are
// left as they were.
CalculationParameters unroundedParameters(CalculationParameters p) {
  p.rounding = Rounding::none;
  p.methodAdjustments = PrayerAdjustments::allZero();
  return p;
}

}  // namespace

Q_DECLARE_METATYPE(CalcMethod)
Q_DECLARE_METATYPE(AsrMethod)

class TestPrayerEngine : public QObject {
  Q_OBJECT
 private slots:
  // Julian days begin at noon, so midnight at the start of a civil date ends in .5, and every
  // expected value here does.
  void julianDay_data() {
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("m");
    QTest::addColumn<int>("d");
    QTest::addColumn<double>("expected");
    QTest::newRow("2000-01-01, half a day before J2000") << 2000 << 1 << 1 << 2451544.5;
    QTest::newRow("January takes month 13 of the year before") << 1987 << 1 << 27 << 2446822.5;
    QTest::newRow("leap day, month 14") << 2024 << 2 << 29 << 2460369.5;
    QTest::newRow("March") << 2026 << 3 << 10 << 2461109.5;
    QTest::newRow("Meeus 1957 October 4") << 1957 << 10 << 4 << 2436115.5;
    // Checks the March row as well: 10 March is day 69 of 2026 and 31 December is day 365, and the
    // two values differ by the same 296.
    QTest::newRow("last day of a year") << 2026 << 12 << 31 << 2461405.5;
  }
  void julianDay() {
    QFETCH(int, y);
    QFETCH(int, m);
    QFETCH(int, d);
    QFETCH(double, expected);
    // For doubles QCOMPARE allows a relative error of about 1e-12, here a few millionths of a day,
    // so an error of a whole or half day cannot pass.
    QCOMPARE(solar::julianDay(y, m, d), expected);
  }

  // The unwound angle lies from 0 up to but not including 360. The shifted one is the same
  // direction written between -180 and 180.
  void angleHelpers_data() {
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("unwound");
    QTest::addColumn<double>("shifted");
    QTest::newRow("inside") << 45.0 << 45.0 << 45.0;
    QTest::newRow("negative") << -45.0 << 315.0 << -45.0;
    QTest::newRow("full turn") << 360.0 << 0.0 << 0.0;
    QTest::newRow("two turns and more") << 725.0 << 5.0 << 5.0;
    // 190 / 360 is 0.53, which rounds to one turn, and 190 - 360 = -170.
    QTest::newRow("just past 180") << 190.0 << 190.0 << -170.0;
    QTest::newRow("just below -180") << -190.0 << 170.0 << 170.0;
    // Rounding 180 / 360 = 0.5 away from zero would take off a whole turn and give -180, so an
    // angle already within the range has to be returned unchanged.
    QTest::newRow("180 stays") << 180.0 << 180.0 << 180.0;
    // 540 / 360 is 1.5, rounded away from zero to 2 turns: 540 - 720 = -180. The row below mirrors
    // it and ends at +180.
    QTest::newRow("one and a half turns, half away from zero") << 540.0 << 180.0 << -180.0;
    QTest::newRow("minus one and a half turns") << -540.0 << 180.0 << 180.0;
  }
  void angleHelpers() {
    QFETCH(double, x);
    QFETCH(double, unwound);
    QFETCH(double, shifted);
    // Where the expected value is 0, the relative tolerance shrinks to nothing, so the whole-turn
    // row demands an exact zero.
    QCOMPARE(solar::unwindAngle(x), unwound);
    QCOMPARE(solar::quadrantShiftAngle(x), shifted);
  }

  // The engine's own floor and its sines and cosines of degrees agree with the library's, in
  // every quarter, for large angles and at the edges of the reduction.
  void degreeHelpers_data() {
    // The values cover each quarter, both sides of 90°, negative angles and sizes up to 1e300,
    // which no 64-bit integer can hold. Seventeen significant digits in the row name identify the
    // exact double that failed.
    QTest::addColumn<double>("x");
    for (double x :
         {0.0,   30.0,   45.0,   89.9,  90.0,        90.1,       135.0,       180.0,      269.5, 270.0, 359.99, -0.25,
          -90.0, -135.0, -405.0, 719.5, 9640.123456, -1e6 - 0.3, 4.8e5 + 0.7, 1e14 + 0.5, 2e15,  1e300, -1e300}) {
      QTest::newRow(qPrintable(QString::number(x, 'g', 17))) << x;
    }
  }
  void degreeHelpers() {
    QFETCH(double, x);
    QCOMPARE(solar::floorOf(x), std::floor(x));
    // Dividing by 7 gives the whole values a fraction too: 30 becomes 4.28..., and -90 becomes
    // -12.86, whose floor is -13.
    QCOMPARE(solar::floorOf(x / 7), std::floor(x / 7));
    if (std::abs(x) > 1e15) return;  // past the reduction: the library's own values, untested here
    // fmod is exact: the reference keeps the whole precision of a large angle in degrees.
    const double radians = std::fmod(x, 360.0) * (3.14159265358979323846 / 180.0);
    const solar::SineCosine both = solar::sinCosDeg(x);
    // The bound is absolute because a relative one fails near zero: the library's sine at 180° is
    // about 1.2e-16 instead of 0, and no close result would match that in relative terms.
    QVERIFY2(std::abs(both.sin - std::sin(radians)) < 1e-12, qPrintable(QString::number(both.sin, 'g', 17)));
    QVERIFY2(std::abs(both.cos - std::cos(radians)) < 1e-12, qPrintable(QString::number(both.cos, 'g', 17)));
    // The single functions are compared with the pair, which has just been checked against the
    // library, so all three must move together when the reduction changes.
    QCOMPARE(solar::sinDeg(x), both.sin);
    QCOMPARE(solar::cosDeg(x), both.cos);
  }

  void floorOfEdges() {
    // Cutting off the fraction would give 0 here; the floor of a negative fraction is one lower.
    // The next check makes sure that a whole negative number is not lowered as well.
    QCOMPARE(solar::floorOf(-0.5), -1.0);
    QCOMPARE(solar::floorOf(-1.0), -1.0);
    // This is the largest double below 3, so rounding to nearest anywhere inside the floor would
    // show up as 3.
    QCOMPARE(solar::floorOf(2.9999999999999996), 2.0);
    // Just below 2^52 in size, where doubles still have a half but no finer fraction. Beyond that
    // every double is whole.
    QCOMPARE(solar::floorOf(-4503599627370495.5), -4503599627370496.0);
    // NaN is not equal to itself, so it needs isnan instead of a comparison.
    QVERIFY(std::isnan(solar::floorOf(std::nan(""))));
    QCOMPARE(solar::floorOf(-std::numeric_limits<double>::infinity()), -std::numeric_limits<double>::infinity());
    // Whole turns unwind to 0, also where the product with 1/360 lands beside the whole number.
    for (int turns = -1000; turns <= 1000; ++turns) QCOMPARE(solar::unwindAngle(360.0 * turns), 0.0);
  }

  // Worked examples of the low-precision solar formulas.
  void solarCoordinates() {
    // 1992 October 13, 0h: declination -7.78507°, right ascension 198.38083°.
    const SolarCoordinates october(2448908.5);
    // An error of 0.002° in right ascension is 0.002 / 360 * 86400 = 0.48 s of the daily turn,
    // less than the one second steps of the engine's moments.
    QVERIFY(std::abs(october.declination - -7.78507) < 0.002);
    QVERIFY(std::abs(october.rightAscension - 198.38083) < 0.002);
    // 1987 April 10, 0h UT: apparent sidereal time 13h10m46.1351s = 197.6922296°.
    const SolarCoordinates april(2446895.5);
    // The degrees come from 15 * (13 + 10/60 + 46.1351/3600) = 197.6922296. The tolerance of
    // 0.0001° equals 0.024 s of time.
    QVERIFY2(std::abs(april.apparentSiderealTime - 197.6922296) < 0.0001,
             qPrintable(QString::number(april.apparentSiderealTime, 'f', 7)));
    // The sun's declination stays within the obliquity and the interpolation is exact on a parabola.
    for (double jd = 2451544.5; jd < 2451544.5 + 366; jd += 7)
      QVERIFY(std::abs(SolarCoordinates(jd).declination) < 23.45);
    // The arguments are the previous, middle and next value, then the factor from the middle
    // towards the next. 1, 4, 9 are the squares of 1, 2, 3, so factor 0.5 must give 2.5² = 6.25.
    QCOMPARE(solar::interpolate(1, 4, 9, 0.5), 6.25);
    // The step from 359 to 1 has to count as +2°, not -358°. With steps of 2 and 2, half a step
    // past 1 is 2; without unwinding, the result would be -43.
    QCOMPARE(solar::interpolateAngles(359, 1, 3, 0.5), 2.0);
  }

  void timeComponents_data() {
    QTest::addColumn<double>("hours");
    QTest::addColumn<QString>("expected");
    // The half second is dropped, not rounded: 29.5 s becomes 29.
    QTest::newRow("morning") << (5 + 12 / 60.0 + 29.5 / 3600) << "2026-03-10T05:12:29Z";
    // The hours are floored and the minutes count upwards from there: -2.5 is -3 h plus 30 min,
    // which is 21:30 of the day before.
    QTest::newRow("negative hours fall on the day before") << -2.5 << "2026-03-09T21:30:00Z";
    QTest::newRow("past 24 hours fall on the day after") << 24.75 << "2026-03-11T00:45:00Z";
    QTest::newRow("past 48 hours") << 49.0 << "2026-03-12T01:00:00Z";
  }
  void timeComponents() {
    QFETCH(double, hours);
    QFETCH(QString, expected);
    // Both overloads, separate numbers and a calendar date, must give the same moment for the same
    // hours.
    QCOMPARE(text(TimeComponents(hours).utcDate(2026, 3, 10)), expected);
    QCOMPARE(text(TimeComponents(hours).utcDate(ymd(2026, 3, 10))), expected);
  }

  void dateHelpers() {
    // Midnight minus one hour crosses the day, the month and the year at once.
    QCOMPARE(text(TimeComponents(-1.0).utcDate(2027, 1, 1)), QStringLiteral("2026-12-31T23:00:00Z"));
    // Without a count the helper adds one day. 2024 is a leap year, so 29 February must come out
    // and not 1 March.
    QCOMPARE(solar::dateByAddingDays(ymd(2024, 2, 28)), ymd(2024, 2, 29));
    QCOMPARE(solar::dateByAddingDays(ymd(2026, 12, 31)), ymd(2027, 1, 1));
    QCOMPARE(solar::dateByAddingMinutes(utc(2026, 3, 10, 23, 59, 0), 2), utc(2026, 3, 11, 0, 1, 0));
    QCOMPARE(solar::dateByAddingSeconds(utc(2026, 3, 10, 0, 0, 5), -10), utc(2026, 3, 9, 23, 59, 55));
  }

  void roundedMinute_data() {
    QTest::addColumn<int>("rounding");
    QTest::addColumn<int>("second");
    QTest::addColumn<QString>("expected");
    const int nearest = int(Rounding::nearest), up = int(Rounding::up), none = int(Rounding::none);
    // The rows sit on both sides of each limit: 29 and 30 seconds for nearest, 0 and 1 second for
    // up.
    QTest::newRow("nearest 29 s goes down") << nearest << 29 << "2026-03-10T05:12:00Z";
    QTest::newRow("nearest 30 s goes up") << nearest << 30 << "2026-03-10T05:13:00Z";
    QTest::newRow("nearest whole minute stays") << nearest << 0 << "2026-03-10T05:12:00Z";
    QTest::newRow("up 1 s goes up") << up << 1 << "2026-03-10T05:13:00Z";
    QTest::newRow("up whole minute stays") << up << 0 << "2026-03-10T05:12:00Z";
    QTest::newRow("up 59 s") << up << 59 << "2026-03-10T05:13:00Z";
    QTest::newRow("none keeps the seconds") << none << 29 << "2026-03-10T05:12:29Z";
  }
  void roundedMinute() {
    QFETCH(int, rounding);
    QFETCH(int, second);
    QFETCH(QString, expected);
    QCOMPARE(text(solar::roundedMinute(utc(2026, 3, 10, 5, 12, second), Rounding(rounding))), expected);
    // Moments before 1970 count their seconds field the same way.
    const auto early = solar::roundedMinute(utc(1960, 3, 10, 5, 12, second), Rounding(rounding));
    // Taking off the four digits of the year leaves the rest comparable. Before 1970 the count of
    // seconds is negative, so a plain remainder by 60 would read second 29 as -31 and round the
    // wrong way.
    QCOMPARE(text(early).mid(4), expected.mid(4));
  }

  void nightPortions() {
    CalculationParameters p = CalculationMethodParameters::muslimWorldLeague();
    // The factory's rule is the middle of the night, so each side may take up half of it.
    QCOMPARE(p.nightPortions().fajr, 0.5);
    QCOMPARE(p.nightPortions().isha, 0.5);
    p.highLatitudeRule = HighLatitudeRule::seventhOfTheNight;
    QCOMPARE(p.nightPortions().fajr, 0.14285714285714285);
    QCOMPARE(p.nightPortions().isha, 0.14285714285714285);
    p.highLatitudeRule = HighLatitudeRule::twilightAngle;
    // This rule takes the method's own angles as sixtieths of the night: 18° gives 0.3 and 17°
    // gives about 0.283, so Fajr and Isha differ here, unlike under the other two rules.
    QCOMPARE(p.nightPortions().fajr, 18 / 60.0);
    QCOMPARE(p.nightPortions().isha, 17 / 60.0);
    // An enum class has a fixed underlying type, so holding 7 is well defined even though no rule
    // has that number.
    p.highLatitudeRule = static_cast<HighLatitudeRule>(7);
    try {
      (void)p.nightPortions();
      // QFAIL records the failure and returns from the test; it does not throw here, so the catch
      // below cannot swallow it.
      QFAIL("an unknown rule must fail");
    } catch (const std::invalid_argument& e) {
      QCOMPARE(QString::fromUtf8(e.what()),
               QStringLiteral("Invalid high latitude rule found when attempting to compute night portions: "
                              "HighLatitudeRule.7"));
    }
  }

  void methodFactories() {
    struct Row {
      // What each factory must return. An Isha interval other than 0 stands in place of the Isha
      // angle, as in the Umm al-Qura row with angle 0 and 90 minutes.
      CalculationParameters p;
      CalculationMethod tag;
      double fajr, isha;
      int interval;
      std::optional<double> maghrib;
      // A missing key and a key set to 0 move a time equally little, so the number of keys is
      // checked apart from the Dhuhr value: one key where only Dhuhr is set, six where all are
      // listed.
      int dhuhrAdjustment, adjustmentKeys;
      Rounding rounding;
    };
    const Row rows[] = {
        {CalculationMethodParameters::muslimWorldLeague(),
         CalculationMethod::muslimWorldLeague,
         18,
         17,
         0,
         {},
         1,
         1,
         Rounding::nearest},
        {CalculationMethodParameters::northAmerica(),
         CalculationMethod::northAmerica,
         15,
         15,
         0,
         {},
         1,
         1,
         Rounding::nearest},
        {CalculationMethodParameters::egyptian(),
         CalculationMethod::egyptian,
         19.5,
         17.5,
         0,
         {},
         1,
         1,
         Rounding::nearest},
        {CalculationMethodParameters::ummAlQura(),
         CalculationMethod::ummAlQura,
         18.5,
         0,
         90,
         {},
         0,
         6,
         Rounding::nearest},
        {CalculationMethodParameters::karachi(), CalculationMethod::karachi, 18, 18, 0, {}, 1, 1, Rounding::nearest},
        {CalculationMethodParameters::tehran(), CalculationMethod::tehran, 17.7, 14, 0, 4.5, 0, 6, Rounding::nearest},
        {CalculationMethodParameters::singapore(), CalculationMethod::singapore, 20, 18, 0, {}, 1, 1, Rounding::up},
    };
    for (const Row& r : rows) {
      // Serves as the message of each check below, so a failure names the method. The array must
      // outlive those calls, hence a variable and not a temporary.
      const QByteArray name = QByteArray::fromStdString(describe(r.tag));
      QVERIFY2(r.p.method == r.tag, name);
      // The angles are compared exactly: a factory must hold the very value of the table, not one
      // near it.
      QVERIFY2(r.p.fajrAngle == r.fajr && r.p.ishaAngle == r.isha && r.p.ishaInterval == r.interval, name);
      QVERIFY2(r.p.maghribAngle == r.maghrib, name);
      QVERIFY2(r.p.methodAdjustments[Prayer::dhuhr] == r.dhuhrAdjustment, name);
      QVERIFY2(r.p.methodAdjustments.size() == r.adjustmentKeys, name);
      QVERIFY2(r.p.rounding == r.rounding, name);
      // These defaults are common to all seven methods: Shafi Asr, the middle of the night and no
      // adjustments by the user.
      QVERIFY2(r.p.madhab == Madhab::shafi && r.p.highLatitudeRule == HighLatitudeRule::middleOfTheNight, name);
      QVERIFY2(r.p.adjustments == PrayerAdjustments::allZero(), name);
    }
    // Each call gives a record of its own.
    CalculationParameters a = CalculationMethodParameters::karachi();
    // Changing one record must not show in the next one the factory returns, or a setting for one
    // calculation would leak into others.
    a.madhab = Madhab::hanafi;
    QVERIFY(a.madhab != CalculationMethodParameters::karachi().madhab);
  }

  // Where the sun never reaches the twilight angles, Fajr and Isha meet at the middle of the night.
  void middleOfTheNightAt55North() {
    const Coordinates place{55.0, 12.0};
    const auto date = ymd(2026, 6, 19);
    const Unrounded u = unroundedOf(place, date);
    const auto night = (u.tomorrowSunrise - u.sunset).count();
    // Guards the set-up: at 55° north in June the night must be short but real. A pairing error in
    // the two sunrises would fall outside these limits.
    QVERIFY(night > 4 * 3600 && night < 8 * 3600);
    // The sun stays well above -18° at midnight there.
    QVERIFY(90 - 55 - 23.4 > -18 + 20);
    const SolarPrayerTimes t(unroundedParameters(CalculationMethodParameters::muslimWorldLeague()), place, date);
    // Fajr counts back from this date's sunrise, yet the length is that of the coming night, from
    // this sunset to tomorrow's sunrise. For a night of 23400 s both times lie 11700 s, or 3 h 15
    // min, from the sun's rising or setting.
    QCOMPARE(text(t.fajr), text(u.sunrise - seconds(std::llround(0.5 * double(night)))));
    QCOMPARE(text(t.isha), text(u.sunset + seconds(std::llround(0.5 * double(night)))));
    // Rounded as usual afterwards.
    const SolarPrayerTimes rounded(CalculationMethodParameters::muslimWorldLeague(), place, date);
    // This method adjusts only Dhuhr, so the ordinary Fajr and Isha may differ from the unrounded
    // ones by the rounding alone.
    QCOMPARE(rounded.fajr, solar::roundedMinute(t.fajr));
    QCOMPARE(rounded.isha, solar::roundedMinute(t.isha));
    // The seventh of the night is a tighter bound.
    CalculationParameters seventh = unroundedParameters(CalculationMethodParameters::muslimWorldLeague());
    seventh.highLatitudeRule = HighLatitudeRule::seventhOfTheNight;
    const SolarPrayerTimes s(seventh, place, date);
    // A night of 23400 s gives 3342.86 s, rounded to 3343, so Fajr is about 56 minutes before
    // sunrise instead of 3 h 15 min.
    QCOMPARE(text(s.fajr), text(u.sunrise - seconds(std::llround(double(night) / 7))));
  }

  void methodRules_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<int>("month");
    QTest::newRow("Makkah, Ramadan season") << 21.4225 << 39.8262 << 3;
    // In mid-June the sun sinks about 90 - 59.9 - 23.3 = 6.8° below the horizon here. Tehran's
    // Maghrib at 4.5° is therefore reached, while the Fajr and Isha angles of 14° and more are
    // not.
    QTest::newRow("Oslo, summer") << 59.9139 << 10.7522 << 6;
    QTest::newRow("Tehran, winter") << 35.6892 << 51.389 << 12;
  }
  void methodRules() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    QFETCH(int, month);
    const Coordinates place{latitude, longitude};
    const auto date = ymd(2026, month, 15);
    const Unrounded u = unroundedOf(place, date);

    // Umm al-Qura: Isha 90 minutes after the unrounded sunset, Dhuhr the transit itself.
    const SolarPrayerTimes uq(CalculationMethodParameters::ummAlQura(), place, date);
    QCOMPARE(text(uq.isha), text(solar::roundedMinute(u.sunset + minutes(90))));
    QCOMPARE(text(uq.dhuhr), text(solar::roundedMinute(u.transit)));
    // Without a Maghrib angle and without an adjustment, Maghrib is the sunset itself.
    QCOMPARE(uq.maghrib, uq.sunset);

    // Tehran: Maghrib when the sun is 4.5° below the horizon; no Dhuhr minute.
    const SolarPrayerTimes tehran(CalculationMethodParameters::tehran(), place, date);
    // The angle is negative because the sun is below the horizon, and true selects the passing
    // after the transit, the evening one.
    const UtcMoment maghrib = TimeComponents(u.solarTime.hourAngle(-4.5, true)).utcDate(date);
    QCOMPARE(text(tehran.maghrib), text(solar::roundedMinute(maghrib)));
    QVERIFY(tehran.maghrib > tehran.sunset);
    QCOMPARE(text(tehran.dhuhr), text(solar::roundedMinute(u.transit)));

    // The four others: Dhuhr a minute after the transit.
    for (const auto& p : {CalculationMethodParameters::muslimWorldLeague(), CalculationMethodParameters::northAmerica(),
                          CalculationMethodParameters::egyptian(), CalculationMethodParameters::karachi()}) {
      QCOMPARE(text(SolarPrayerTimes(p, place, date).dhuhr), text(solar::roundedMinute(u.transit + minutes(1))));
    }

    // Singapore: every time rounded up to the next whole minute.
    const SolarPrayerTimes sg(CalculationMethodParameters::singapore(), place, date);
    // Only the rounding is switched off. The method's Dhuhr minute stays in both results, so the
    // comparison below sees nothing but the rounding.
    CalculationParameters exact = CalculationMethodParameters::singapore();
    exact.rounding = Rounding::none;
    const SolarPrayerTimes sgExact(exact, place, date);
    // Both arrays list the moments in the same order, which lets one index compare like with like.
    const UtcMoment up[] = {sg.fajr, sg.sunrise, sg.dhuhr, sg.asr, sg.sunset, sg.maghrib, sg.isha};
    const UtcMoment raw[] = {sgExact.fajr,   sgExact.sunrise, sgExact.dhuhr, sgExact.asr,
                             sgExact.sunset, sgExact.maghrib, sgExact.isha};
    for (int i = 0; i < 7; ++i) {
      QCOMPARE(text(up[i]), text(solar::roundedMinute(raw[i], Rounding::up)));
      // Rounding up adds from 0 to 59 seconds; a moment already on a whole minute must not gain
      // another one.
      QVERIFY(up[i] >= raw[i] && up[i] - raw[i] < seconds(60));
    }

    // Hanafi moves only Asr, later.
    for (auto p : {CalculationMethodParameters::muslimWorldLeague(), CalculationMethodParameters::tehran()}) {
      const SolarPrayerTimes shafi(p, place, date);
      // The loop variable is a copy, so it can be changed here after the Shafi times have been
      // computed. Hanafi Asr waits for a longer shadow, which comes later in the afternoon.
      p.madhab = Madhab::hanafi;
      const SolarPrayerTimes hanafi(p, place, date);
      QVERIFY(hanafi.asr > shafi.asr);
      QVERIFY(hanafi.fajr == shafi.fajr && hanafi.sunrise == shafi.sunrise && hanafi.dhuhr == shafi.dhuhr);
      QVERIFY(hanafi.sunset == shafi.sunset && hanafi.maghrib == shafi.maghrib && hanafi.isha == shafi.isha);
    }
  }

  void ishaIntervalHasNoNightBound() {
    // Reykjavik at midsummer: the night is short, yet Isha stays 90 minutes after sunset.
    const Coordinates place{64.1466, -21.9426};
    const auto date = ymd(2026, 6, 21);
    const Unrounded u = unroundedOf(place, date);
    // This condition gives the test its force. Half of a night shorter than 180 minutes is less
    // than 90 minutes, so a middle-of-the-night bound would pull Isha forward, and the check below
    // would fail.
    QVERIFY(u.tomorrowSunrise - u.sunset < hours(3));
    const SolarPrayerTimes t(CalculationMethodParameters::ummAlQura(), place, date);
    QCOMPARE(text(t.isha), text(solar::roundedMinute(u.sunset + minutes(90))));
  }

  void adjustments() {
    const Coordinates place{-6.2088, 106.8456};
    const auto date = ymd(2026, 3, 10);
    CalculationParameters base = CalculationMethodParameters::muslimWorldLeague();
    const SolarPrayerTimes plain(base, place, date);
    CalculationParameters moved = base;
    moved.adjustments.set(Prayer::fajr, 2);
    moved.adjustments.set(Prayer::dhuhr, 3);
    moved.adjustments.set(Prayer::isha, -4);
    // The base carries Dhuhr's +1 from the method. With that key gone and a user adjustment of 3,
    // the difference to the plain time is 3 - 1 = 2 minutes.
    moved.methodAdjustments.remove(Prayer::dhuhr);  // a missing key counts as 0
    const SolarPrayerTimes t(moved, place, date);
    // The plain times are whole minutes and the adjustments are too, so each shift is exact,
    // whether it comes before or after the rounding.
    QCOMPARE(t.fajr, plain.fajr + minutes(2));
    QCOMPARE(t.dhuhr, plain.dhuhr + minutes(3 - 1));
    QCOMPARE(t.isha, plain.isha - minutes(4));
    QVERIFY(t.sunrise == plain.sunrise && t.asr == plain.asr && t.maghrib == plain.maghrib);
    // Sunset never takes an adjustment, not even Maghrib's.
    moved.adjustments.set(Prayer::maghrib, 5);
    const SolarPrayerTimes m(moved, place, date);
    // Maghrib starts from the sunset in this method, but the two are reported separately: the 5
    // minutes move the prayer and leave the sun's own moment alone.
    QCOMPARE(m.maghrib, plain.maghrib + minutes(5));
    QCOMPARE(m.sunset, plain.sunset);
  }

  // Far east, Fajr is on the previous UTC date; far west, Isha is on the next one.
  void utcDateOfMoments() {
    const auto date = ymd(2026, 3, 10);
    const SolarPrayerTimes jakarta(CalculationMethodParameters::singapore(), {-6.2, 106.8}, date);
    // Mean transit is at 12 - 106.8 / 15 = 4.88 h UTC, and Fajr comes more than 4.88 h before it,
    // so before midnight.
    QCOMPARE(utcDateOf(jakarta.fajr), ymd(2026, 3, 9));
    QCOMPARE(utcDateOf(jakarta.dhuhr), date);
    const SolarPrayerTimes losAngeles(CalculationMethodParameters::northAmerica(), {34.05, -118.0}, date);
    // Here mean transit is at 12 + 118 / 15 = 19.87 h UTC. Isha is more than 4.13 h later and so
    // falls on the next UTC date.
    QCOMPARE(utcDateOf(losAngeles.isha), ymd(2026, 3, 11));
    QCOMPARE(utcDateOf(losAngeles.fajr), date);
    // Order of the day holds in UTC as well.
    QVERIFY(jakarta.fajr < jakarta.sunrise && jakarta.sunrise < jakarta.dhuhr && jakarta.dhuhr < jakarta.asr &&
            jakarta.asr < jakarta.maghrib && jakarta.maghrib < jakarta.isha);
  }

  // No latitude makes the engine fail: every moment is finite and near the date, polar days and
  // nights included, down to the poles themselves.
  void everyLatitude() {
    // The equinoxes and solstices of one year, with one earlier and one much later date.
    const year_month_day dates[] = {ymd(2026, 3, 20),  ymd(2026, 6, 21), ymd(2026, 9, 23),
                                    ymd(2026, 12, 21), ymd(2000, 1, 1),  ymd(2077, 11, 16)};
    const double longitudes[] = {-179.9, -118.0, 0.0, 106.8, 180.0};
    std::vector<double> latitudes;
    // Half-degree steps from pole to pole, both poles included. The next line adds values right
    // beside the poles, near the polar circles and beside the equator.
    for (int i = -180; i <= 180; ++i) latitudes.push_back(i / 2.0);
    for (double l : {89.999999, -89.999999, 66.5, -66.5, 65.7, 1e-9}) latitudes.push_back(l);
    const CalculationParameters methods[] = {
        CalculationMethodParameters::muslimWorldLeague(), CalculationMethodParameters::northAmerica(),
        CalculationMethodParameters::egyptian(),          CalculationMethodParameters::ummAlQura(),
        CalculationMethodParameters::karachi(),           CalculationMethodParameters::tehran(),
        CalculationMethodParameters::singapore()};
    for (const auto& date : dates) {
      const UtcMoment midnight{sys_days(date)};
      for (double latitude : latitudes) {
        for (double longitude : longitudes) {
          // A copy for each pass, because the inner loop changes the madhab.
          for (CalculationParameters p : methods) {
            for (Madhab madhab : {Madhab::shafi, Madhab::hanafi}) {
              p.madhab = madhab;
              const SolarPrayerTimes t(p, {latitude, longitude}, date);
              for (UtcMoment m : {t.fajr, t.sunrise, t.dhuhr, t.asr, t.sunset, t.maghrib, t.isha}) {
                // Only the distance from the date is checked, not the order: in polar day or night
                // the sun does not cross the horizon, so the sequence of the seven carries no
                // meaning there. Longitude alone shifts a moment by up to 12 h from UTC.
                if (m < midnight - days(3) || m > midnight + days(4)) {
                  // The sweep computes 6 * 367 * 5 * 7 * 2 = 154140 days, so the long message is
                  // put together only for a moment that fails.
                  QFAIL(qPrintable(
                      QStringLiteral("%1, %2 on %3: %4")
                          .arg(latitude)
                          .arg(longitude)
                          .arg(QString::fromStdString(textForm::date(date)), QString::fromStdString(describe(t)))));
                }
              }
            }
          }
        }
      }
    }
  }

  // The approximate transit is the date's own at every longitude, the date line included: within
  // the equation of time (a quarter of an hour) of the mean transit 12 h - longitude / 15 h.
  void transitOfTheDateItself() {
    for (int dayOfYear = 0; dayOfYear < 365; dayOfYear += 3) {
      const year_month_day date{sys_days(ymd(2026, 1, 1)) + days(dayOfYear)};
      for (int i = -360; i <= 360; ++i) {
        const double longitude = i / 2.0;
        const SolarTime t(date, Coordinates{-18.0, longitude});
        // At longitude 180 this is 0 h and at -180 it is 24 h. Both name the same meridian, but
        // the same date has its noon there one day apart, and the engine must keep that
        // difference.
        const double mean = 12.0 - longitude / 15.0;
        // The two limits use different units: 0.015 of a day is 21.6 minutes and 0.3 h is 18
        // minutes. A transit taken from a neighbouring date would be off by about 24 h and fail
        // both.
        if (std::abs(t.approxTransit - solar::meanTransitFraction(longitude)) > 0.015 ||
            std::abs(t.transit - mean) > 0.3) {
          QFAIL(qPrintable(QStringLiteral("longitude %1 on %2: m0 %3, transit %4 h")
                               .arg(longitude)
                               .arg(QString::fromStdString(textForm::date(date)))
                               .arg(t.approxTransit)
                               .arg(t.transit)));
        }
      }
    }
  }

  // Near longitude +-180 every date of a year has its own day: Dhuhr at the date's own transit, the
  // seven moments in order, each about a day after the same moment of the date before (no date
  // skipped or given twice; at high latitudes Fajr and Isha jump by up to an hour where the sun
  // stops reaching the twilight angle).
  void datesNearTheDateLine_data() {
    QTest::addColumn<double>("latitude");
    QTest::addColumn<double>("longitude");
    QTest::newRow("Suva") << -18.1416 << 178.4419;
    QTest::newRow("Nuku'alofa") << -21.1393 << -175.2049;
    QTest::newRow("Apia") << -13.8333 << -171.7667;
    QTest::newRow("Anadyr") << 64.7337 << 177.5089;
    QTest::newRow("Adak") << 51.88 << -176.6581;
    // These two rows are the extremes: mean transit at 0 h UTC of the date for 180 and at 24 h for
    // -180.
    QTest::newRow("180 east") << 0.0 << 180.0;
    QTest::newRow("180 west") << 0.0 << -180.0;
  }
  void datesNearTheDateLine() {
    QFETCH(double, latitude);
    QFETCH(double, longitude);
    const CalculationParameters methods[] = {
        CalculationMethodParameters::muslimWorldLeague(), CalculationMethodParameters::ummAlQura(),
        CalculationMethodParameters::tehran(), CalculationMethodParameters::singapore()};
    for (const CalculationParameters& p : methods) {
      // Empty on the first date, so the comparison with the day before starts at the second.
      std::optional<SolarPrayerTimes> before;
      // Both ends are included, 367 dates in all, so the loop crosses the change of year twice.
      for (sys_days d = sys_days(ymd(2025, 12, 31)); d <= sys_days(ymd(2027, 1, 1)); d += days(1)) {
        const SolarPrayerTimes t(p, {latitude, longitude}, year_month_day(d));
        const QByteArray where = QByteArray::fromStdString(describe(p.method) + " " +
                                                           textForm::date(year_month_day(d)) + ": " + describe(t));
        // For Suva this is 12 - 178.4419 / 15 = 0.1039 h, or 374 s after midnight UTC. A slip of a
        // few minutes in the wrong place could therefore land on another date.
        const UtcMoment meanTransit = UtcMoment(d) + seconds(std::llround((12.0 - longitude / 15.0) * 3600));
        // Twenty minutes leave room for the equation of time of up to about 16, the Dhuhr minute
        // of some methods and the rounding.
        QVERIFY2(abs(t.dhuhr - meanTransit) < minutes(20), where);
        // Sunset and Maghrib may be equal, because methods without a Maghrib angle take the sunset
        // for both. All the other steps must be strict.
        QVERIFY2(t.fajr < t.sunrise && t.sunrise < t.dhuhr && t.dhuhr < t.asr && t.asr < t.sunset &&
                     t.sunset <= t.maghrib && t.maghrib < t.isha,
                 where);
        if (before) {
          const UtcMoment previous[] = {before->fajr,   before->sunrise, before->dhuhr, before->asr,
                                        before->sunset, before->maghrib, before->isha};
          const UtcMoment now[] = {t.fajr, t.sunrise, t.dhuhr, t.asr, t.sunset, t.maghrib, t.isha};
          for (int i = 0; i < 7; ++i) {
            const auto step = now[i] - previous[i];
            // A normal step is close to 24 h. A date given twice would show as about 0 and a
            // skipped one as about 48 h, both outside the limits.
            QVERIFY2(step > hours(12) && step < hours(36), where);
          }
        }
        before.emplace(t);
      }
    }
  }

  // A place that is not a number gives moments on the date, not undefined behaviour.
  void notANumberPlace() {
    const auto date = ymd(2026, 3, 10);
    for (const Coordinates place : {Coordinates{std::nan(""), 10.0}, Coordinates{10.0, std::nan("")}}) {
      const SolarPrayerTimes t(CalculationMethodParameters::muslimWorldLeague(), place, date);
      for (UtcMoment m : {t.fajr, t.sunrise, t.dhuhr, t.asr, t.sunset, t.maghrib, t.isha}) {
        // Turning a NaN into an integer is undefined in C++, so it has to be caught before the
        // hours become a moment. Two days either way is wide enough for any substitute on the date
        // itself.
        QVERIFY2(m >= UtcMoment(sys_days(date)) - days(2) && m <= UtcMoment(sys_days(date)) + days(2),
                 describe(t).c_str());
      }
    }
    // Infinity meets the same rule as NaN: the result is midnight at the start of the date.
    QCOMPARE(TimeComponents(std::numeric_limits<double>::infinity()).utcDate(date), UtcMoment(sys_days(date)));
  }

  // Code that leaves the AVX registers' upper halves in use makes every SSE step of the engine pay
  // a transition on many processors: the engine clears them, and a day's computation ends clean.
  void vectorStateIsCleared() {
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
    if (!__builtin_cpu_supports("avx")) QSKIP("no AVX on this processor");
    const auto dirty = [] { __asm__ volatile("vpcmpeqd %%ymm8, %%ymm8, %%ymm8" ::: "xmm8"); };
    dirty();
    // Asked right after the registers were put in use. If the answer is still no, the later checks
    // would pass without proving anything, so the test is skipped instead.
    if (!solar::upperVectorStateDirty()) QSKIP("the processor does not report the registers in use");
    solar::clearUpperVectorState();
    QVERIFY(!solar::upperVectorStateDirty());
    // Put in use again, so that the clean state after the next line can only come from the day's
    // computation and not from the explicit clearing above.
    dirty();
    const SolarPrayerTimes t(CalculationMethodParameters::muslimWorldLeague(), {-6.2, 106.8}, ymd(2026, 3, 10));
    QVERIFY(!solar::upperVectorStateDirty());
    // The times must also come out in order when the computation starts with the registers in use.
    QVERIFY(t.isha > t.maghrib);
#else
    QSKIP("x86-64 only");
#endif
  }

  void textForms() {
    QCOMPARE(describe(Madhab::hanafi), std::string("Madhab.hanafi"));
    QCOMPARE(describe(Coordinates{21.4225, 39.8262}),
             std::string("Coordinates(latitude: 21.4225, longitude: 39.8262)"));
    const std::string p = describe(CalculationMethodParameters::tehran());
    // Only the beginning is fixed, so fields after the madhab can change without touching this
    // test. Whole angles print without decimals: 14, but 17.7.
    QVERIFY(
        p.starts_with("CalculationParameters(method: CalculationMethod.tehran, fajrAngle: 17.7, ishaAngle: 14, "
                      "ishaInterval: 0, maghribAngle: 4.5, madhab: Madhab.shafi"));
    QVERIFY(describe(CalculationMethodParameters::karachi().methodAdjustments) == "{Prayer.dhuhr: 1}");
    // Floored hours with minutes counted upwards: -3 h + 30 min = -2.5 h. Reading the parts as -(3
    // h 30 min) would be wrong.
    QCOMPARE(describe(TimeComponents(-2.5)), std::string("TimeComponents(hours: -3, minutes: 30, seconds: 0)"));
    const SolarPrayerTimes t(CalculationMethodParameters::ummAlQura(), {21.4225, 39.8262}, ymd(2026, 3, 10));
    QVERIFY(describe(t).starts_with("SolarPrayerTimes(fajr: 2026-03-10T"));
  }

  // Every moment equals the independent reference (minutes: both round).
  void matchesReference() {
    const QList<PrayerReferenceCase> cases = loadPrayerReference();
    // An empty or cut-off reference list would let the loop below pass with nothing compared.
    QVERIFY(cases.size() > 1000);
    const char* names[] = {"fajr", "sunrise", "dhuhr", "asr", "sunset", "maghrib", "isha"};
    int mismatches = 0;
    for (const PrayerReferenceCase& c : cases) {
      // The starting value is replaced in every case below. Leaving out a default label lets the
      // compiler warn when a new method has no case.
      CalculationParameters p = CalculationMethodParameters::muslimWorldLeague();
      switch (c.method) {
        case CalcMethod::muslimWorldLeague: p = CalculationMethodParameters::muslimWorldLeague(); break;
        case CalcMethod::isna: p = CalculationMethodParameters::northAmerica(); break;
        case CalcMethod::egyptian: p = CalculationMethodParameters::egyptian(); break;
        case CalcMethod::ummAlQura: p = CalculationMethodParameters::ummAlQura(); break;
        case CalcMethod::karachi: p = CalculationMethodParameters::karachi(); break;
        case CalcMethod::tehran: p = CalculationMethodParameters::tehran(); break;
        case CalcMethod::singapore: p = CalculationMethodParameters::singapore(); break;
      }
      p.madhab = c.asr == AsrMethod::hanafi ? Madhab::hanafi : Madhab::shafi;
      const QDate d = c.utcDate;
      const SolarPrayerTimes t(p, {c.latitude, c.longitude}, ymd(d.year(), d.month(), d.day()));
      const UtcMoment got[] = {t.fajr, t.sunrise, t.dhuhr, t.asr, t.sunset, t.maghrib, t.isha};
      for (int i = 0; i < 7; ++i) {
        const auto minute = floor<minutes>(got[i]);
        // The reference holds seconds since 1970 with a fraction, in the same order as the names.
        // Both sides are floored to the minute, so 05:12:00 and 05:12:59 count as equal but
        // 05:13:00 does not.
        const auto reference = floor<minutes>(UtcMoment(seconds(qint64(std::floor(c.utc[std::size_t(i)])))));
        if (minute != reference) {
          // Mismatches are counted and printed instead of ending the test, so one run lists every
          // differing moment before the final check fails.
          ++mismatches;
          qWarning("%s %s: %s, reference %s", qPrintable(c.label()), names[i], qPrintable(text(got[i])),
                   qPrintable(text(reference)));
        }
      }
    }
    QCOMPARE(mismatches, 0);
  }
};

// No application object is created, as nothing here needs an event loop. The include below is
// needed because the class with Q_OBJECT is defined in this source file.
QTEST_APPLESS_MAIN(TestPrayerEngine)
#include "tst_prayer_engine.moc"
