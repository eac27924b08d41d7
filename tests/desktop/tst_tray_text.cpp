/*
 * Tests the tray's words and menu entries: the time left, the day the mute entry stands for, the
 * order and states of the menu, and the title, header and tooltip. Tests that depend on the time
 * pass in the current moment, with fixed prayer times where they are needed, so the results do not
 * hang on the clock, a place or stored settings. Menu entries are looked up by position, so a
 * change in their order also moves the indexes used in the later checks.
 */
#include "app/desktop/tray_text.h"

#include <QtTest>

namespace {

// Built before main() and so before the application object exists.
const AppLocalizations kEn(u"en");

QDateTime at(QDate day, int h, int m, int s = 0) { return QDateTime(day, QTime(h, m, s)); }

// Fajr 04:38, sunrise 05:52, Dhuhr 11:50, Asr 15:14, Maghrib 17:59, Isha 18:45.
PrayerTimes dayOf(QDate d) {
  // Sunrise is the second of the six times; it has no row in the menu.
  return PrayerTimes(at(d, 4, 38), at(d, 5, 52), at(d, 11, 50), at(d, 15, 14), at(d, 17, 59), at(d, 18, 45));
}

const QDate kDay(2026, 6, 10);

// Separators appear as "-", so one list shows both the entries and their grouping.
QStringList keys(const QList<TrayEntry>& entries) {
  QStringList out;
  for (const auto& e : entries) out << e.key;
  return out;
}

}  // namespace

class TestTrayText : public QObject {
  Q_OBJECT
 private slots:
  void compactUntilRoundsUpToWholeMinutes_data() {
    QTest::addColumn<int>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("1 s") << 1 << kEn.trayDuration(0, 1);
    QTest::newRow("59 s") << 59 << kEn.trayDuration(0, 1);
    QTest::newRow("60 s") << 60 << kEn.trayDuration(0, 1);
    // One second over a full minute counts as another minute: 61 s gives 2.
    QTest::newRow("61 s") << 61 << kEn.trayDuration(0, 2);
    QTest::newRow("119 s") << 119 << kEn.trayDuration(0, 2);
    QTest::newRow("3599 s") << 3599 << kEn.trayDuration(1, 0);
    QTest::newRow("3600 s") << 3600 << kEn.trayDuration(1, 0);
    // 3601 s is 60 minutes and a second, rounded up to 61 minutes, and only then split into 1 hour
    // and 1 minute.
    QTest::newRow("3601 s") << 3601 << kEn.trayDuration(1, 1);
    QTest::newRow("5400 s") << 5400 << kEn.trayDuration(1, 30);
    QTest::newRow("7200 s") << 7200 << kEn.trayDuration(2, 0);
    // One minute is the least shown, also for a moment that has already passed.
    QTest::newRow("now") << 0 << kEn.trayDuration(0, 1);
    QTest::newRow("-30 s") << -30 << kEn.trayDuration(0, 1);
  }
  void compactUntilRoundsUpToWholeMinutes() {
    QFETCH(int, seconds);
    QFETCH(QString, expected);
    const QDateTime now = at(kDay, 12, 0);
    QCOMPARE(compactUntil(kEn, now.addSecs(seconds), now), expected);
  }

  void durationKeysByParts() {
    // The rows above build their expected text with trayDuration itself, so the actual wording is
    // pinned here: a part that is zero is left out.
    QCOMPARE(kEn.trayDuration(0, 1), QStringLiteral("1m"));
    QCOMPARE(kEn.trayDuration(1, 30), QStringLiteral("1h 30m"));
    QCOMPARE(kEn.trayDuration(2, 0), QStringLiteral("2h"));
    // Cut toward zero first: 59.9 s is 59 s, still one minute.
    const QDateTime now = at(kDay, 12, 0);
    // 60.9 s is cut to 60 s and gives 1m; rounding the fraction up would give 2m.
    QCOMPARE(compactUntil(kEn, now.addMSecs(60'900), now), QStringLiteral("1m"));
  }

  // isha 18:45.
  void muteDayFollowsIshaAndItsOffset_data() {
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QTime>("now");
    // In minutes, added to Isha to get the cut.
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("expected");
    QTest::newRow("a second before isha") << kDay << QTime(18, 44, 59) << 0 << "2026-06-10";
    QTest::newRow("after midnight") << kDay << QTime(0, 30) << 0 << "2026-06-10";
    // Isha counts as passed at its exact second, so the day moves on at 18:45:00.
    QTest::newRow("at isha") << kDay << QTime(18, 45) << 0 << "2026-06-11";
    QTest::newRow("late evening") << kDay << QTime(23, 59) << 0 << "2026-06-11";
    // The cut would be 19:05, but at 18:50 Isha itself has passed. The day moves on at whichever
    // of the two comes first.
    QTest::newRow("+20 after isha, before the cut: next is tomorrow's fajr")
        << kDay << QTime(18, 50) << 20 << "2026-06-11";
    // The cut is 18:30, so at 18:31 the day has moved on although Isha is still ahead.
    QTest::newRow("-15, cut passed before isha") << kDay << QTime(18, 31) << -15 << "2026-06-11";
    QTest::newRow("-15, before the cut") << kDay << QTime(18, 29) << -15 << "2026-06-10";
    QTest::newRow("end of February") << QDate(2027, 2, 28) << QTime(20, 0) << 0 << "2027-03-01";
    QTest::newRow("leap day") << QDate(2028, 2, 29) << QTime(20, 0) << 0 << "2028-03-01";
    QTest::newRow("new year") << QDate(2026, 12, 31) << QTime(20, 0) << 0 << "2027-01-01";
    // At 20:00 Isha has passed, so the answer is the next day whatever the offset; arithmetic on
    // the smallest int must not push the date elsewhere.
    QTest::newRow("an absurd offset stays a day")
        << kDay << QTime(20, 0) << std::numeric_limits<int>::min() << "2026-06-11";
  }
  void muteDayFollowsIshaAndItsOffset() {
    QFETCH(QDate, day);
    QFETCH(QTime, now);
    QFETCH(int, offset);
    QFETCH(QString, expected);
    QCOMPARE(muteDay(dayOf(day), QDateTime(day, now), offset), expected);
  }

  void menuHasItsEntriesInOrder() {
    const QDateTime now = at(kDay, 12, 0);
    const auto menu = trayMenu(kEn, 0, std::nullopt, now, dayOf(kDay));
    QCOMPARE(keys(menu), (QStringList{"next", "-", "t.fajr", "t.dhuhr", "t.asr", "t.maghrib", "t.isha", "-", "open",
                                      "quick", "muteToday", "masjid", "-", "support", "-", "quit"}));
    QCOMPARE(menu[0].label, QStringLiteral("Next: Asr 15:14"));
    QCOMPARE(menu[2].label, QStringLiteral("Fajr 04:38"));
    QCOMPARE(menu[6].label, QStringLiteral("Isha 18:45"));
    // The header and the prayer times only inform and cannot be clicked.
    for (int i : {0, 2, 3, 4, 5, 6}) QVERIFY2(!menu[i].enabled, qPrintable(menu[i].key));
    for (int i : {8, 9, 10, 11, 13, 15}) QVERIFY2(menu[i].enabled, qPrintable(menu[i].key));
    for (int i : {1, 7, 12, 14}) QCOMPARE(menu[i], TrayEntry::separator());
    // Only the mute entry can carry a tick. Having no tick state is different from being unticked,
    // which the last check expects as false.
    for (int i = 0; i < menu.size(); ++i) QCOMPARE(menu[i].ticked.has_value(), i == 10);
    QCOMPARE(menu[10].label, kEn.trayMuteToday());
    QCOMPARE(menu[10].ticked, std::optional<bool>(false));
  }

  void muteEntryTicksOnlyForItsDay_data() {
    QTest::addColumn<QTime>("now");
    QTest::addColumn<QString>("mutedOn");  // empty: none
    QTest::addColumn<QString>("label");
    QTest::addColumn<bool>("ticked");
    QTest::newRow("today, muted today") << QTime(12, 0) << "2026-06-10" << kEn.trayMuteToday() << true;
    QTest::newRow("today, muted yesterday") << QTime(12, 0) << "2026-06-09" << kEn.trayMuteToday() << false;
    QTest::newRow("today, nothing muted") << QTime(12, 0) << "" << kEn.trayMuteToday() << false;
    // After Isha the entry stands for the 11th, so a mute stored for the 10th no longer ticks it.
    QTest::newRow("after isha, today muted") << QTime(20, 0) << "2026-06-10" << kEn.trayMuteTomorrow() << false;
    QTest::newRow("after isha, tomorrow muted") << QTime(20, 0) << "2026-06-11" << kEn.trayMuteTomorrow() << true;
  }
  void muteEntryTicksOnlyForItsDay() {
    QFETCH(QTime, now);
    QFETCH(QString, mutedOn);
    QFETCH(QString, label);
    QFETCH(bool, ticked);
    // An empty cell in the table stands for no stored mute day.
    const auto muted = mutedOn.isEmpty() ? std::nullopt : std::optional<QString>(mutedOn);
    const TrayEntry e = trayMenu(kEn, 0, muted, QDateTime(kDay, now), dayOf(kDay))[10];
    QCOMPARE(e.label, label);
    QCOMPARE(e.ticked, std::optional<bool>(ticked));
  }

  void afterIshaTheHeaderShowsFajrAtTodaysClockTime() {
    const QDateTime now = at(kDay, 22, 0);
    const auto menu = trayMenu(kEn, 0, std::nullopt, now, dayOf(kDay));
    QCOMPARE(menu[0].label, QStringLiteral("Next: Fajr 04:38"));
    const auto [name, next] = dayOf(kDay).next(now);
    // Tomorrow's Fajr is taken at today's clock time: 2 h to midnight plus 4 h 38 min gives 6h
    // 38m.
    QCOMPARE(trayTooltip(kEn, next, now, name), QStringLiteral("Tavrel — Fajr 04:38 (in 6h 38m)"));
  }

  void titleByTheSettingTooltipAlike() {
    const QDateTime now = at(kDay, 14, 0);
    const QDateTime asr = at(kDay, 15, 12);
    QCOMPARE(trayTitle(kEn, asr, MenuBarShows::iconOnly, now, "asr"), QString());
    QCOMPARE(trayTitle(kEn, asr, MenuBarShows::time, now, "asr"), QStringLiteral("Asr 15:12"));
    // 14:00 to 15:12 is 72 minutes. The setting changes the title only; the header below keeps the
    // clock time.
    QCOMPARE(trayTitle(kEn, asr, MenuBarShows::countdown, now, "asr"), QStringLiteral("Asr in 1h 12m"));
    QCOMPARE(trayNextHeader(kEn, asr, "asr"), QStringLiteral("Next: Asr 15:12"));
  }

  void clockTimesStayLatinInEveryLanguage() {
    const AppLocalizations ar(u"ar");
    const QDateTime now = at(kDay, 14, 0);
    const auto menu = trayMenu(ar, 0, std::nullopt, now, dayOf(kDay));
    QVERIFY2(menu[2].label.endsWith(QStringLiteral(" 04:38")), qPrintable(menu[2].label));
    // The prayer name is translated while the digits stay Latin.
    QCOMPARE(menu[2].label, ar.t(u"fajr") + QStringLiteral(" 04:38"));
  }

  void entriesDifferByEveryField() {
    const TrayEntry base{"muteToday", "Mute", true, false};
    QCOMPARE(base, (TrayEntry{"muteToday", "Mute", true, false}));
    QVERIFY(base != (TrayEntry{"muteToday", "Mute", true, std::nullopt}));  // none differs from false
    QVERIFY(base != (TrayEntry{"muteToday", "Mute", false, false}));
    QVERIFY(base != (TrayEntry{"muteToday", "Mute!", true, false}));
    QVERIFY(base != (TrayEntry{"open", "Mute", true, false}));
  }

  // Without a place there are no prayer times, so the header, the times and the mute entry are
  // gone too.
  void withoutAPlaceOnlyOpenSupportQuit() {
    QCOMPARE(keys(trayMenuWithoutPlace(kEn)), (QStringList{"open", "-", "support", "-", "quit"}));
  }
};

QTEST_GUILESS_MAIN(TestTrayText)
#include "tst_tray_text.moc"
