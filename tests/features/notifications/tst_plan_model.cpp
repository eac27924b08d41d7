/*
 * Checks the values and helpers that notification plans are built from: the daily slot digit, the
 * id ranges, the time text and fingerprint of a record, announcement ids, the choice of language
 * and the bundled strings. Dates and ids go through one helper at a time and are compared with
 * literals, while the strings are compared with what AppLocalizations gives for the same language.
 * The cases share no state but the process time zone, which is set once before them.
 */
#include "app/core/time/local_time.h"
#include "app/domain/notifications/plan_input.h"
#include "app/domain/notifications/plan_strings.h"
#include "app/domain/notifications/planned_notification.h"

#include <QtTest>

#include <ctime>

namespace {

// Only the moment and the repeat rule vary, so a difference between two fingerprints made from
// this record comes from one of those two.
PlannedNotification record(const QDateTime& when, PlanRepeat repeat) {
  return {.id = 3005,
          .kind = PlanKind::daily,
          .when = when,
          .repeat = repeat,
          .title = "Title",
          .body = "Body",
          .channel = "app.tavrel.mobile.daily.v1"};
}

}  // namespace

class TestPlanModel : public QObject {
  Q_OBJECT

 private slots:
  // A process zone far from the zones of the cases: the texts must not depend on it.
  void initTestCase() {
    qputenv("TZ", "Pacific/Kiritimati");
    // The C library reads TZ again only when told to; without this call, conversions to local time
    // could still use the zone the process started in.
    tzset();
  }

  // The slot is the number of days since 1 January 1970 modulo 10, kept within 0 to 9 before the
  // epoch too: 31 December 1969 is day -1 and gives 9, where a plain % would give -1. 1 January
  // 2000 is day 10957, hence 7.
  void daySlot_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<int>("slot");
    QTest::newRow("epoch") << QDate(1970, 1, 1) << 0;
    QTest::newRow("ninth day after") << QDate(1970, 1, 10) << 9;
    QTest::newRow("tenth day after") << QDate(1970, 1, 11) << 0;
    QTest::newRow("day before the epoch") << QDate(1969, 12, 31) << 9;
    QTest::newRow("2000") << QDate(2000, 1, 1) << 7;
    QTest::newRow("clocks go forward in Berlin") << QDate(2027, 3, 28) << 5;
  }
  void daySlot() {
    QFETCH(QDate, date);
    QFETCH(int, slot);
    QCOMPARE(planDaySlot(date), slot);
  }

  // A moment counts by its own wall-clock date, whatever its time of day or offset.
  void daySlotOfMoments() {
    const QTimeZone berlin("Europe/Berlin");
    // The times are chosen to catch a detour through UTC: 00:30 in Berlin is still 27 March in UTC
    // and would give 4. 02:30 lies in the hour skipped that night and must still count as the
    // 28th.
    for (const QTime t : {QTime(0, 30), QTime(2, 30), QTime(23, 30)}) {
      QCOMPARE(planDaySlot(localAt(QDate(2027, 3, 28), t, berlin)), 5);
    }
    QCOMPARE(plan_detail::daysSinceEpoch(QDate(2000, 1, 1)), qint64(10957));
    // Eight consecutive days never share a digit.
    QSet<int> digits;
    // The run goes over the end of the year, from 28 December (day 21180, slot 0) to 4 January
    // (slot 7). A digit taken from the day of the month or of the year would start again in the
    // middle.
    for (int i = 0; i < 8; ++i) digits.insert(planDaySlot(QDate(2027, 12, 28).addDays(i)));
    QCOMPARE(digits.size(), 8);
  }

  // The rows sit on the edges of the ranges and just outside them: 1000, 4099, 5000 and 5099 are
  // planned, while 999, 4100, 4999 and 5100 are not. The two answers are independent, as 1001 and
  // 1507 are both planned and legacy, so neither may be derived as the opposite of the other.
  void idRanges_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("planned");
    QTest::addColumn<bool>("legacy");
    QTest::newRow("0") << 0 << false << false;
    QTest::newRow("1") << 1 << false << true;
    QTest::newRow("3") << 3 << false << true;
    QTest::newRow("6") << 6 << false << true;
    QTest::newRow("7") << 7 << false << false;
    QTest::newRow("50") << 50 << false << false;
    QTest::newRow("99") << 99 << false << false;
    QTest::newRow("100") << 100 << false << false;
    QTest::newRow("101") << 101 << false << true;
    QTest::newRow("107") << 107 << false << true;
    QTest::newRow("108") << 108 << false << false;
    QTest::newRow("200") << 200 << false << false;
    QTest::newRow("205") << 205 << false << true;
    QTest::newRow("snooze 997") << 997 << false << false;
    QTest::newRow("test 999") << 999 << false << false;
    QTest::newRow("first adhan 1000") << 1000 << true << false;
    QTest::newRow("1001 is both") << 1001 << true << true;
    QTest::newRow("last adhan 1094") << 1094 << true << false;
    QTest::newRow("1507") << 1507 << true << true;
    QTest::newRow("1508") << 1508 << true << false;
    QTest::newRow("custom 2997") << 2997 << true << false;
    QTest::newRow("4099") << 4099 << true << false;
    QTest::newRow("4100") << 4100 << false << false;
    QTest::newRow("4999") << 4999 << false << false;
    QTest::newRow("5000") << 5000 << true << false;
    QTest::newRow("5050") << 5050 << true << false;
    QTest::newRow("5099") << 5099 << true << false;
    QTest::newRow("5100") << 5100 << false << false;
    // The sign counts: 101 is a legacy id, -101 is not.
    QTest::newRow("negative") << -101 << false << false;
  }
  void idRanges() {
    QFETCH(int, id);
    QFETCH(bool, planned);
    QFETCH(bool, legacy);
    QCOMPARE(isPlannedId(id), planned);
    QCOMPARE(isLegacyId(id), legacy);
  }

  void whenTexts() {
    const QDateTime jakarta(QDate(2027, 1, 15), QTime(7, 5, 30), QTimeZone("Asia/Jakarta"));
    // The same moment seen in any zone has the same one-off text.
    for (const QDateTime& t : {jakarta, jakarta.toUTC(), jakarta.toTimeZone(QTimeZone("America/New_York")),
                               jakarta.toLocalTime(), jakarta.toOffsetFromUtc(-3 * 3600)}) {
      // One-off texts are written in UTC with milliseconds: 07:05:30 in Jakarta, at UTC+7, becomes
      // 00:05:30.000Z.
      QCOMPARE(record(t, PlanRepeat::none)._when(), QStringLiteral("2027-01-15T00:05:30.000Z"));
    }
    QCOMPARE(record(jakarta.addMSecs(7), PlanRepeat::none)._when(), QStringLiteral("2027-01-15T00:05:30.007Z"));

    // 5 March 2027 is a Friday, day 5 in Qt's count from Monday as 1. A repeating text holds the
    // clock time in the moment's own zone, so 21:00 stays 21:00 and is not turned into 20:00 UTC.
    const QDateTime friday(QDate(2027, 3, 5), QTime(21, 0), QTimeZone("Europe/Berlin"));
    QCOMPARE(record(friday, PlanRepeat::weekly)._when(), QStringLiteral("weekly@5@21:00"));
    QCOMPARE(record(friday, PlanRepeat::daily)._when(), QStringLiteral("daily@21:00"));
    // A repeating rule keeps its local clock time: a day later, across the change, is the same rule.
    const QDateTime laterDay = localAt(QDate(2027, 3, 28), QTime(21, 0), QTimeZone("Europe/Berlin"));
    QCOMPARE(record(laterDay, PlanRepeat::daily).fingerprint(), record(friday, PlanRepeat::daily).fingerprint());
    // A one-off is tied to its date, so the same two moments must give different fingerprints
    // here.
    QVERIFY(record(laterDay, PlanRepeat::none).fingerprint() != record(friday, PlanRepeat::none).fingerprint());
  }

  void fingerprintParts() {
    PlannedNotification bare = record(QDateTime(QDate(2027, 1, 1), QTime(5, 0), Qt::UTC), PlanRepeat::none);
    // Nine fields joined by eight bars: id, time, repeat, title, body, payload, action, channel,
    // sound. Empty fields keep their bars, so a payload cannot be mistaken for an action.
    QCOMPARE(bare.fingerprint(),
             QStringLiteral("3005|2027-01-01T05:00:00.000Z|none|Title|Body|||app.tavrel.mobile.daily.v1|"));
    PlannedNotification full = bare;
    full.kind = PlanKind::adhan;
    full.payload = "/shalat?log=fajr&day=2027-01-01";
    full.action = "Prayed";
    full.sound = "adzan_makkah";
    QCOMPARE(full.fingerprint(), QStringLiteral("3005|2027-01-01T05:00:00.000Z|none|Title|Body|"
                                                "/shalat?log=fajr&day=2027-01-01|Prayed|app.tavrel.mobile.daily.v1|"
                                                "adzan_makkah"));
    QCOMPARE(describe(full), "PlannedNotification(" + full.fingerprint() + ")");
    // The kind is not part of it.
    PlannedNotification otherKind = bare;
    // Two records that differ in kind alone therefore count as equal wherever fingerprints are
    // compared.
    otherKind.kind = PlanKind::ramadan;
    QCOMPARE(otherKind.fingerprint(), bare.fingerprint());
  }

  void announcementIds() {
    const QDateTime at(QDate(2027, 1, 1), QTime(0, 0), Qt::UTC);
    QSet<int> taken;
    // The id is 5000 plus a slot from 0 to 99 worked out from the key and the moment. Both keys
    // used here start at slot 65, so the second one meets a taken id and moves up to 5066.
    const int first = announcementId("news-1", at, taken);
    QCOMPARE(first, 5065);
    taken.insert(first);
    const int second = announcementId("news-14", at, taken);
    QCOMPARE(second, 5066);
    // The same moment in another zone is the same text, so the same id.
    QCOMPARE(announcementId("news-14", at.toTimeZone(QTimeZone("Asia/Jakarta")), {}), 5065);
    // Wraps past 99; with every slot taken the first one is used.
    QSet<int> all;
    for (int i = 5000; i < 5100; ++i) all.insert(i);
    QCOMPARE(announcementId("news-1", at, all), 5065);
    QSet<int> upper;
    for (int i = 5065; i < 5100; ++i) upper.insert(i);
    // 5065 to 5099 are taken, so the search goes on from the bottom of the range and stops at
    // 5000.
    QCOMPARE(announcementId("news-1", at, upper), 5000);
  }

  void languages_data() {
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QString>("language");
    // With "system" the preferences are tried in order and the first supported language wins, its
    // region dropped: fr-FR is passed over, ar-EG gives ar. A named language never falls back on
    // the preferences, so "fr" gives en although ar is preferred.
    QTest::newRow("system, second preference") << "system" << QStringList{"fr-FR", "ar-EG"} << "ar";
    QTest::newRow("system, nothing supported") << "system" << QStringList{"fr"} << "en";
    QTest::newRow("system, old Indonesian code") << "system" << QStringList{"in-ID", "en"} << "id";
    QTest::newRow("system, empty list") << "system" << QStringList{} << "en";
    QTest::newRow("named") << "id" << QStringList{"ar"} << "id";
    QTest::newRow("named old code") << "in" << QStringList{} << "id";
    QTest::newRow("named unsupported") << "fr" << QStringList{"ar"} << "en";
    QTest::newRow("named with region") << "ar-SA" << QStringList{} << "ar";
  }
  void languages() {
    QFETCH(QString, setting);
    QFETCH(QStringList, preferred);
    QFETCH(QString, language);
    QCOMPARE(appLanguage(setting, preferred), language);
  }

  void planLocales() {
    QCOMPARE(planLocale("in"), QStringLiteral("id"));
    QCOMPARE(planLocale("fr"), QStringLiteral("en"));
    QCOMPARE(planLocale("ar"), QStringLiteral("ar"));
    // Only "system" looks at the locale passed in; the region plays no part in the result.
    QCOMPARE(planLocale("system", QLocale(QLocale::Indonesian, QLocale::Indonesia)), QStringLiteral("id"));
    QCOMPARE(planLocale("system", QLocale(QLocale::Arabic, QLocale::Egypt)), QStringLiteral("ar"));
    QCOMPARE(planLocale("system", QLocale(QLocale::French, QLocale::France)), QStringLiteral("en"));
  }

  void stringsOfALanguage() {
    const AppLocalizations ar(QStringLiteral("ar"));
    const PlanStrings s = PlanStrings::forLocale("ar");
    QCOMPARE(s.lang, QStringLiteral("ar"));
    // The keys come back sorted by name, not in the order of the day, and sunrise is not among
    // them.
    QCOMPARE(s.prayerNames.keys(), (QStringList{"asr", "dhuhr", "fajr", "isha", "maghrib"}));
    QCOMPARE(s.prayerNames.value("maghrib"), ar.maghrib());
    QCOMPARE(s.adhanTitle("X"), ar.notifAdhanTitle("X"));
    QCOMPARE(s.adhanSoon("X", 10), ar.notifAdhanSoon("X", 10));
    QCOMPARE(s.adhanBody, ar.notifAdhanBody());
    QCOMPARE(s.prayedAction, ar.notifPrayedAction());
    QCOMPARE(s.daily.fastArafah, ar.notifDailyFastArafah());
    QCOMPARE(s.daily.onThisDay("L"), ar.notifDailyOnThisDay("L"));
    QCOMPARE(s.ramadan.suhoorBody(30), ar.notifRrSuhoorBody(30));
    QCOMPARE(s.ramadan.juzWithName(1, "Alif Lam Mim"), ar.juzWithName(1, "Alif Lam Mim"));
    // Equality alone would also hold if both sides dropped their argument, so the text itself is
    // searched for it.
    QVERIFY(s.adhanTitle("X").contains("X"));
    QVERIFY(s.ramadan.juzWithName(1, "Alif Lam Mim").contains("Alif Lam Mim"));

    QCOMPARE(PlanStrings::forLocale("in").lang, QStringLiteral("id"));
    QCOMPARE(PlanStrings::forLocale("in").daily.morningTitle,
             AppLocalizations(QStringLiteral("id")).notifDailyMorningTitle());
    QCOMPARE(PlanStrings::forLocale("fr").lang, QStringLiteral("en"));
  }

  // The input is a plain aggregate the planners take whole.
  void inputHoldsItsParts() {
    const PlanInput input{.now = QDateTime(QDate(2027, 1, 1), QTime(8, 0)),
                          .daily = DailyReminderSettings().withKind(DailyKind::bedtime, true),
                          .strings = PlanStrings::forLocale("en")};
    QVERIFY(input.daily->anyOn());
    // Parts left out of the initializer stay at their defaults: no Ramadan settings at all, rather
    // than settings with everything off.
    QVERIFY(!input.ramadan);
    QVERIFY(input.days.empty());
    QCOMPARE(input.settings.locale, QStringLiteral("system"));
    QCOMPARE(input.strings.lang, QStringLiteral("en"));
  }
};

QTEST_GUILESS_MAIN(TestPlanModel)
#include "tst_plan_model.moc"
