/*
 * Checks which one-line message a date and time produce for the dashboard strip, and which link,
 * reminder kind and icon come with it. Each data row pairs a Hijri month and day with a Gregorian
 * moment picked for its weekday and hour, often so that several messages compete and the row
 * records the winner. The two calendars are fed in separately and need not agree. One test body
 * builds the inputs, asks for the strip and compares its fields.
 */
#include "app/core/util/assets.h"
#include "app/features/dashboard/data/context_strip.h"
#include "app/shared_ui/icon_set.h"

#include <QTimeZone>
#include <QtTest>

namespace {

const QTimeZone kZone("Asia/Jakarta");
const QDate kMonday(2025, 3, 10);
const QDate kWednesday(2025, 3, 12);
const QDate kThursday(2025, 3, 13);
const QDate kFriday(2025, 3, 14);

QDateTime at(QDate day, int h, int m = 0) { return QDateTime(day, QTime(h, m), kZone); }

// Isha at 19:15.
PrayerTimes dayOf(QDate day) {
  return PrayerTimes(at(day, 4, 40), at(day, 5, 55), at(day, 12, 0), at(day, 15, 15), at(day, 18, 5), at(day, 19, 15));
}

// Month 0 gives a date outside the Hijri table, and the year drops to 0 with it; other months get
// the fixed year 1446.
HijriCalendar hijri(int month, int day) {
  HijriCalendar h;
  h.hYear = month == 0 ? 0 : 1446;
  h.hMonth = month;
  h.hijriDay = day;
  return h;
}

const QString kNone = QStringLiteral("-");

}  // namespace

class TestContextStrip : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void strips_data() {
    QTest::addColumn<int>("month");
    QTest::addColumn<int>("day");
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("withTimes");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("route");
    QTest::addColumn<QString>("remind");

    const QString arafah = QStringLiteral("Day of ʿArafah · fasting wipes 2 years of sins");
    const QString eid = QStringLiteral("ʿĪd al-Aḍḥā mubārak");
    const QString ashura = QStringLiteral("ʿĀshūrāʾ · sunnah to fast today");
    const QString whiteDays = QStringLiteral("Ayyām al-bīḍ · sunnah to fast today");
    const QString friday = QStringLiteral("It's Jumuʿah · read Sūrah al-Kahf");
    const QString sunnahFast = QStringLiteral("Sunnah fast day · Mondays & Thursdays");
    const QString night = QStringLiteral("Bedtime adhkār · before you sleep");

    QTest::newRow("arafah on a friday") << 12 << 9 << at(kFriday, 10) << true << "en" << arafah << "/calendar"
                                        << "fast";
    QTest::newRow("eid on a monday") << 12 << 10 << at(kMonday, 10) << true << "en" << eid << "/calendar" << kNone;
    // 21:00 is past isha at 19:15 and the day is a Monday, yet the ten-days line wins over both
    // bedtime and fasting.
    QTest::newRow("first days of dhu al-hijjah")
        << 12 << 5 << at(kMonday, 21) << true << "en" << QStringLiteral("Best 10 days · Dhū al-Ḥijjah 5") << "/calendar"
        << kNone;
    // The 13th of Dhū al-Ḥijjah is still a festival day on which fasting is not allowed, so
    // neither the Monday nor the white-day fast may appear and the plain date is left.
    QTest::newRow("13 dhu al-hijjah: no fast on a monday")
        << 12 << 13 << at(kMonday, 10) << true << "en" << QStringLiteral("Today is 13 Dhū al-Ḥijjah") << "/calendar"
        << kNone;
    QTest::newRow("13 dhu al-hijjah: night after isha")
        << 12 << 13 << at(kWednesday, 20) << true << "en" << night << "/dua" << kNone;
    QTest::newRow("13 dhu al-hijjah on a friday")
        << 12 << 13 << at(kFriday, 10) << true << "en" << friday << "/surah/18"
        << "kahf";
    QTest::newRow("14 dhu al-hijjah on a monday")
        << 12 << 14 << at(kMonday, 10) << true << "en" << whiteDays << "/calendar"
        << "fast";
    QTest::newRow("white day on a friday") << 8 << 14 << at(kFriday, 10) << true << "en" << whiteDays << "/calendar"
                                           << "fast";
    // It is Friday and also past isha; Ramadan outranks both and brings no reminder.
    QTest::newRow("ramadan, a friday night")
        << 9 << 21 << at(kFriday, 22) << true << "en" << QStringLiteral("Day 21 of Ramadan · open tracker")
        << "/ramadan" << kNone;
    QTest::newRow("9 muharram") << 1 << 9 << at(kWednesday, 10) << true << "en" << ashura << "/calendar"
                                << "fast";
    QTest::newRow("10 muharram on a friday") << 1 << 10 << at(kFriday, 10) << true << "en" << ashura << "/calendar"
                                             << "fast";
    // 1 Shawwāl is ʿĪd al-Fiṭr, so the Thursday fast is held back; the next row shows that bedtime
    // still takes over after isha.
    QTest::newRow("1 shawwal on a thursday")
        << 10 << 1 << at(kThursday, 10) << true << "en" << QStringLiteral("Today is 1 Shawwāl") << "/calendar" << kNone;
    QTest::newRow("1 shawwal on a thursday night")
        << 10 << 1 << at(kThursday, 20) << true << "en" << night << "/dua" << kNone;
    QTest::newRow("thursday") << 3 << 2 << at(kThursday, 10) << true << "en" << sunnahFast << "/calendar"
                              << "fast";
    // 22:00 would be past isha, but without prayer times there is no isha to compare with, so the
    // date stays instead of the bedtime text.
    QTest::newRow("no location in the evening") << 3 << 2 << at(kWednesday, 22) << false << "en"
                                                << QStringLiteral("Today is 2 Rabīʿ al-Awwal") << "/calendar" << kNone;
    // The moment is compared with isha of its own calendar date, 19:15 later that day, so the
    // hours after midnight do not count as night.
    QTest::newRow("01:00 is before isha") << 3 << 2 << at(kWednesday, 1) << true << "en"
                                          << QStringLiteral("Today is 2 Rabīʿ al-Awwal") << "/calendar" << kNone;
    // The comparison is strict: at 19:15 sharp the night has not begun.
    QTest::newRow("at isha exactly") << 3 << 2 << at(kWednesday, 19, 15) << true << "en"
                                     << QStringLiteral("Today is 2 Rabīʿ al-Awwal") << "/calendar" << kNone;
    QTest::newRow("month name in arabic")
        << 3 << 2 << at(kWednesday, 10) << true << "ar" << QStringLiteral("اليوم ٢ ربيع الأول") << "/calendar" << kNone;
    // Without a month name the text must end right after the day, with no trailing space.
    QTest::newRow("outside the hijri table")
        << 0 << 1 << at(kWednesday, 10) << true << "en" << QStringLiteral("Today is 1") << "/calendar" << kNone;
    // Friday is decided from the moment alone, so it needs no valid Hijri month.
    QTest::newRow("outside the hijri table, a friday")
        << 0 << 1 << at(kFriday, 10) << true << "en" << friday << "/surah/18"
        << "kahf";
  }

  void strips() {
    QFETCH(int, month);
    QFETCH(int, day);
    QFETCH(QDateTime, now);
    QFETCH(bool, withTimes);
    QFETCH(QString, language);
    QFETCH(QString, text);
    QFETCH(QString, route);
    QFETCH(QString, remind);

    const std::optional<PrayerTimes> times = withTimes ? std::optional(dayOf(now.date())) : std::nullopt;
    const ContextStrip strip = contextStripFor(hijri(month, day), AppLocalizations(language), now, times);
    QCOMPARE(strip.text, text);
    QCOMPARE(strip.route, route);
    // Turns the optional kind into a word to compare; a kind besides fast and kahf becomes
    // "other", which no row expects, so the row fails.
    const QString kind = !strip.remindKind                      ? kNone
                         : *strip.remindKind == DailyKind::fast ? QStringLiteral("fast")
                         : *strip.remindKind == DailyKind::kahf ? QStringLiteral("kahf")
                                                                : QStringLiteral("other");
    QCOMPARE(kind, remind);
    QVERIFY2(!icons::glyph(strip.icon).isEmpty(), qPrintable(strip.icon));
  }
};

// The Q_OBJECT class is defined in a .cpp, so its moc output has to be included after it.
QTEST_GUILESS_MAIN(TestContextStrip)
#include "tst_context_strip.moc"
