/*
 * Pins the timing rules behind two home cards: the countdown to the next prayer, with its progress
 * bar and the question about an unlogged prayer, and the dhikr suggestion. The countdown tests
 * feed fixed prayer times straight into free functions. The dhikr tests also depend on done marks
 * in a preferences store, which is recreated before each test; they ask for the current
 * suggestion, mark it done under that day's key and ask again to see what comes next.
 */
#include "app/core/storage/prefs_store.h"
#include "app/core/util/assets.h"
#include "app/features/dashboard/data/dhikr_reminder.h"
#include "app/features/dashboard/data/next_prayer_card.h"
#include "app/shared_ui/icon_set.h"

#include <QTemporaryDir>
#include <QTimeZone>
#include <QtTest>

#include <cmath>

using std::chrono::milliseconds;

namespace {

const QTimeZone kZone("Asia/Jakarta");
const QDate kThursday(2025, 3, 13);
const QDate kFriday(2025, 3, 14);

QDateTime at(QDate day, int h, int m = 0, int s = 0) { return QDateTime(day, QTime(h, m, s), kZone); }

// fajr 04:30, sunrise 05:55, dhuhr 12:00, asr 15:15, maghrib 18:05, isha 19:15.
PrayerTimes dayOf(QDate day) {
  return PrayerTimes(at(day, 4, 30), at(day, 5, 55), at(day, 12, 0), at(day, 15, 15), at(day, 18, 5), at(day, 19, 15));
}

}  // namespace

class TestHomeCardRules : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<PrefsStore> _prefs;

  // Prayer times and the day key both come from the date of now, so moving now to another day also
  // switches to that day's done marks.
  std::optional<DhikrChoice> contextAt(const QDateTime& now, bool withTimes = true, bool mosqueMode = false) {
    const std::optional<PrayerTimes> times = withTimes ? std::optional(dayOf(now.date())) : std::nullopt;
    return dhikr_reminder::detail::currentContext(now, mosqueMode, _prefs.get(), dhikr_reminder::dayKey(now.date()),
                                                  times);
  }
  // QVERIFY in a helper returns from the helper alone: a failed write marks the test as failed,
  // but the calling test runs on.
  void markDone(const DhikrChoice& c, const QDate& day) {
    QVERIFY(_prefs->setBool(dhikr_reminder::detail::key(c.context, dhikr_reminder::dayKey(day), c.prayer), true));
  }

 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  // Qt Test calls this before each test function and each data row, so done marks written by one
  // test cannot hide a suggestion in the next.
  void init() {
    QFile::remove(_dir.filePath("prefs.json"));
    _prefs = std::make_unique<PrefsStore>(_dir.filePath("prefs.json"));
  }

  void remaining_data() {
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<qint64>("h");
    QTest::addColumn<qint64>("m");
    QTest::addColumn<QString>("text");
    // 7,240 s is 2 h and 40 s; the seconds are dropped, and zero minutes vanish from the text once
    // there is an hour.
    QTest::newRow("2 h 0 min 40 s") << qint64(7'240'000) << qint64(2) << qint64(0) << "IN 2H";
    // Below one hour the hour part is left out and the minutes keep two digits, even at zero.
    QTest::newRow("59 s") << qint64(59'000) << qint64(0) << qint64(0) << "IN 00M";
    QTest::newRow("1 h 5 min") << qint64(3'900'000) << qint64(1) << qint64(5) << "IN 1H 05M";
    // Truncation matters here: 100 ms short of two hours must not round up to 2H.
    QTest::newRow("1 h 59 min 59.9 s") << qint64(7'199'900) << qint64(1) << qint64(59) << "IN 1H 59M";
    QTest::newRow("30 h") << qint64(108'000'000) << qint64(30) << qint64(0) << "IN 30H";
  }
  void remaining() {
    QFETCH(qint64, ms);
    QFETCH(qint64, h);
    QFETCH(qint64, m);
    QFETCH(QString, text);
    QCOMPARE(remainingParts(milliseconds(ms)), (RemainingParts{h, m}));
    QCOMPARE(remainingText(AppLocalizations(QStringLiteral("en")), milliseconds(ms)), text);
  }

  void progress_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<double>("fraction");
    // Fajr has no earlier prayer in the day's table, so its span starts six hours before it, at
    // 22:30 the previous evening; 02:00 is 3.5 h in.
    QTest::newRow("02:00, fajr at 04:30: 3.5 of 6 h") << at(kThursday, 2) << 3.5 / 6;
    QTest::newRow("22:30 the day before counts as 0") << at(kThursday, 4, 30).addSecs(-6 * 3600) << 0.0;
    // Sunrise 05:55 to dhuhr 12:00 is 365 min; half of it, 182.5 min, ends at 08:57:30.
    QTest::newRow("between sunrise and dhuhr") << at(kThursday, 8, 57, 30) << 0.5;
    // The next prayer is fajr again, but the span still starts at 22:30 on Wednesday. It therefore
    // lasts 6 + 24 = 30 h, of which 74,701 s have passed, about 0.69 of the bar.
    QTest::newRow("just after isha: towards tomorrow's fajr")
        << at(kThursday, 19, 15, 1)
        << double(at(kThursday, 4, 30).addSecs(-6 * 3600).secsTo(at(kThursday, 19, 15, 1))) / (30 * 3600);
  }
  void progress() {
    QFETCH(QDateTime, now);
    QFETCH(double, fraction);
    const PrayerTimes t = dayOf(kThursday);
    const auto [name, time] = t.next(now);
    const QDateTime start = progressSpanStart(name, t);
    QCOMPARE(progressFraction(now, start, time), fraction);
  }

  void spanStarts() {
    const PrayerTimes t = dayOf(kThursday);
    QCOMPARE(progressSpanStart("fajr", t), at(kThursday.addDays(-1), 22, 30));
    QCOMPARE(progressSpanStart("sunrise", t), t.fajr());
    QCOMPARE(progressSpanStart("dhuhr", t), t.sunrise());
    QCOMPARE(progressSpanStart("asr", t), t.dhuhr());
    QCOMPARE(progressSpanStart("maghrib", t), t.asr());
    QCOMPARE(progressSpanStart("isha", t), t.maghrib());
    // A name that is not in the table falls back to fajr as the start.
    QCOMPARE(progressSpanStart("jumuah", t), t.fajr());
  }

  // A span of zero or less (times collapsed near the poles) draws an empty bar, never NaN.
  void emptySpan() {
    const QDateTime a = at(kThursday, 12);
    QCOMPARE(progressFraction(a, a, a), 0.0);
    QCOMPARE(progressFraction(a.addSecs(60), a, a.addSecs(-60)), 0.0);
    QCOMPARE(progressFraction(a, a, a.addMSecs(900)), 0.0);  // under a whole second
    QVERIFY(!std::isnan(progressFraction(QDateTime(), a, a)));
    // Two hours into a one-hour span would give 2.0; the result is capped at a full bar.
    QCOMPARE(progressFraction(a.addSecs(7200), a, a.addSecs(3600)), 1.0);
  }

  void missedPrayer() {
    const PrayerTimes t = dayOf(kThursday);
    // The same log is changed step by step, so the order of the checks matters. The answer is the
    // latest prayer already past that has no status; at 16:00 the candidates are asr, dhuhr and
    // fajr. Sunrise is past too but is skipped, as the second answer, fajr, shows.
    PrayerDayMap log;
    log.set("dhuhr", PrayerStatus::onTime);
    QCOMPARE(missedPrayerFor(at(kThursday, 16), t, log), std::optional<QString>("asr"));
    log.set("asr", PrayerStatus::prayed);
    QCOMPARE(missedPrayerFor(at(kThursday, 16), t, log), std::optional<QString>("fajr"));
    log.set("fajr", PrayerStatus::missed);  // a prayer marked missed is not asked about again
    QCOMPARE(missedPrayerFor(at(kThursday, 16), t, log), std::nullopt);
    log.set("asr", PrayerStatus::notLogged);  // cleared: asked again
    QCOMPARE(missedPrayerFor(at(kThursday, 16), t, log), std::optional<QString>("asr"));
    // Strictly before now: at asr's time only dhuhr and fajr have passed.
    QCOMPARE(missedPrayerFor(at(kThursday, 15, 15), t, PrayerDayMap()), std::optional<QString>("dhuhr"));
    QCOMPARE(missedPrayerFor(at(kThursday, 4, 30), t, PrayerDayMap()), std::nullopt);
    QCOMPARE(missedPrayerFor(at(kThursday, 23), t, PrayerDayMap()), std::optional<QString>("isha"));
  }

  // The key decides which done mark is found, so a changed format would no longer match marks
  // stored earlier. After-prayer dhikr can be done once per prayer and carries the prayer's name;
  // the other contexts shown ignore it, as morning does when given fajr.
  void dhikrKey() {
    using dhikr_reminder::detail::key;
    QCOMPARE(key(DhikrContext::postSalah, dhikr_reminder::dayKey(QDate(2025, 3, 14)), "fajr"),
             QStringLiteral("rem.post.fajr.2025-03-14"));
    QCOMPARE(key(DhikrContext::fridayKahf, "2025-03-14"), QStringLiteral("rem.fridayKahf.2025-03-14"));
    QCOMPARE(key(DhikrContext::morning, "2025-03-14", "fajr"), QStringLiteral("rem.morning.2025-03-14"));
  }

  // At 15:25, ten minutes after asr, two suggestions apply. The after-prayer one comes first,
  // marking it done uncovers the evening one, and marking that leaves nothing.
  void dhikrAfterAsrOnAWeekday() {
    using C = DhikrChoice;
    const QDateTime now = at(kThursday, 15, 25);
    QCOMPARE(contextAt(now), (std::optional(C{DhikrContext::postSalah, "asr"})));
    markDone(*contextAt(now), kThursday);
    QCOMPARE(contextAt(now), (std::optional(C{DhikrContext::evening, {}})));
    markDone(*contextAt(now), kThursday);
    QCOMPARE(contextAt(now), std::nullopt);
    // The first half hour after maghrib offers its own adhkar again.
    QCOMPARE(contextAt(at(kThursday, 18, 20)), (std::optional(C{DhikrContext::postSalah, "maghrib"})));
    // A flag of another day counts for nothing.
    QCOMPARE(contextAt(at(kThursday.addDays(7), 15, 25)), (std::optional(C{DhikrContext::postSalah, "asr"})));
  }

  void dhikrContexts_data() {
    QTest::addColumn<QDateTime>("now");
    QTest::addColumn<bool>("withTimes");
    QTest::addColumn<bool>("mosqueMode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("at asr exactly: nothing") << at(kThursday, 15, 15) << true << false << "none";
    // The after-prayer window is open at both ends: asr itself at 15:15 is too early, and 15:45
    // already belongs to the evening adhkar.
    QTest::newRow("30 min after asr: evening") << at(kThursday, 15, 45) << true << false << "evening";
    QTest::newRow("29 min after fajr") << at(kThursday, 4, 59) << true << false << "postSalah fajr";
    QTest::newRow("at fajr exactly: nothing") << at(kThursday, 4, 30) << true << false << "none";
    // Sunrise is 05:55, so the morning adhkar end at 06:55, with that minute excluded.
    QTest::newRow("morning until sunrise + 1 h") << at(kThursday, 6, 54) << true << false << "morning";
    QTest::newRow("sunrise + 1 h: nothing") << at(kThursday, 6, 55) << true << false << "none";
    // The after-maghrib window closed at 18:35, evening adhkar are no longer offered, and isha at
    // 19:15 is still to come.
    QTest::newRow("an hour after maghrib: nothing") << at(kThursday, 19, 5) << true << false << "none";
    QTest::newRow("bedtime after isha's half hour") << at(kThursday, 21) << true << false << "bedtime";
    QTest::newRow("bedtime until midnight") << at(kThursday, 23, 59, 59) << true << false << "bedtime";
    // Without prayer times a clock-based morning still applies, but 16:00 brings no evening
    // adhkar; Friday's kahf needs just the date.
    QTest::newRow("no location, 05:00: morning") << at(kThursday, 5) << false << false << "morning";
    QTest::newRow("no location, 09:00: nothing") << at(kThursday, 9) << false << false << "none";
    QTest::newRow("no location, 09:00 friday: kahf") << at(kFriday, 9) << false << false << "fridayKahf";
    QTest::newRow("no location, evening: nothing") << at(kThursday, 16) << false << false << "none";
    QTest::newRow("friday noon: kahf") << at(kFriday, 11) << true << false << "fridayKahf";
    // The same moment without mosque mode gives the after-asr dhikr, so the mode is what silences
    // it.
    QTest::newRow("mosque mode") << at(kThursday, 15, 25) << true << true << "none";
    QTest::newRow("mosque mode on a friday") << at(kFriday, 11) << true << true << "none";
  }
  void dhikrContexts() {
    QFETCH(QDateTime, now);
    QFETCH(bool, withTimes);
    QFETCH(bool, mosqueMode);
    QFETCH(QString, expected);
    const auto c = contextAt(now, withTimes, mosqueMode);
    const QString got =
        !c ? QStringLiteral("none")
           : (dhikr_reminder::describe(c->context) + (c->prayer.isEmpty() ? QString() : " " + c->prayer));
    QCOMPARE(got, expected);
  }

  // At 20:00 the half hour after isha is over and bedtime would be offered; once that is marked
  // done, al-Kahf gets its turn, so it ranks below bedtime.
  void dhikrFridayNightAfterBedtime() {
    const QDateTime now = at(kFriday, 20);
    markDone({DhikrContext::postSalah, "isha"}, kFriday);
    markDone({DhikrContext::bedtime, {}}, kFriday);
    QCOMPARE(contextAt(now)->context, DhikrContext::fridayKahf);
  }

  // Both lists follow the numeric order of DhikrContext, since the loop casts 0 to 4 to it;
  // reordering the enum means reordering the lists.
  void dhikrCards() {
    const AppLocalizations en(QStringLiteral("en"));
    const QStringList routes{"/dua?open=after-salah", "/dua?open=morning", "/dua?open=evening", "/dua?open=sleep",
                             "/surah/18"};
    const QStringList titles{"Post-salah dhikr", "Morning adhkar", "Evening adhkar", "Bedtime adhkar",
                             "Sūrah al-Kahf (Friday)"};
    for (int i = 0; i < 5; ++i) {
      const DhikrContextInfo info = dhikr_reminder::contextInfo(DhikrContext(i));
      QVERIFY2(!icons::glyph(info.icon).isEmpty(), qPrintable(info.icon));
      QCOMPARE(info.route, routes[i]);
      QCOMPARE(en.text(info.title), titles[i]);
      QVERIFY(!en.text(info.hint).isEmpty());
    }
  }

  // With a store, Friday 11:00 yields al-Kahf, so the empty result here is due to the null store.
  void dhikrWithoutPreferences() {
    QCOMPARE(dhikr_reminder::detail::currentContext(at(kFriday, 11), false, nullptr, "2025-03-14", dayOf(kFriday)),
             std::nullopt);
  }

  // 06:00 lies between the end of the after-fajr window at 05:00 and 06:55, so morning is due
  // unless the text counts as done.
  void dhikrFlagOfAnotherType() {
    // A flag stored as text is not a done mark.
    QVERIFY(_prefs->setString("rem.morning.2025-03-13", "true"));
    QCOMPARE(contextAt(at(kThursday, 6))->context, DhikrContext::morning);
  }
};

QTEST_GUILESS_MAIN(TestHomeCardRules)
#include "tst_home_card_rules.moc"
