/*
 * Checks the plain functions behind the mini player: time text, progress fraction, detail line,
 * button states, layout width, sleep timer text and the names used for loop modes and queue rows.
 * They are called directly with hand-built playback values, without a player, a controller or an
 * event loop. Most cases sit on a boundary, where a small change in rounding or comparison would
 * show.
 */
#include "app/features/quran_audio/presentation/mini_player_rules.h"

#include <QtTest>

#include <limits>

using namespace std::chrono_literals;

class TestMiniPlayerRules : public QObject {
  Q_OBJECT

 private slots:
  void mmss_data() {
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // Rounding up happens before the split into minutes and seconds: 59.01 becomes 60 and then
    // "1:00", never "0:60".
    QTest::newRow("rounds up to a whole minute") << 59.01 << "1:00";
    QTest::newRow("zero") << 0.0 << "0:00";
    QTest::newRow("a fraction rounds up") << 0.4 << "0:01";
    QTest::newRow("61 s") << 61.0 << "1:01";
    QTest::newRow("600.5 s") << 600.5 << "10:01";
    QTest::newRow("899.2 s") << 899.2 << "15:00";
    QTest::newRow("an hour stays in minutes") << 3600.0 << "60:00";
    QTest::newRow("negative") << -5.0 << "0:00";
    // Converting NaN or infinity to an integer is undefined in C++, so such values have to be
    // caught before the rounding result is used.
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << "0:00";
    QTest::newRow("infinite") << std::numeric_limits<double>::infinity() << "0:00";
  }
  void mmss() {
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(mini_player::mmss(seconds), text);
  }

  void mmssOfDuration() { QCOMPARE(mini_player::mmss(61000ms), QStringLiteral("1:01")); }

  void progressIsClamped_data() {
    QTest::addColumn<double>("position");
    QTest::addColumn<double>("duration");
    QTest::addColumn<double>("expected");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("half") << 500.0 << 1000.0 << 0.5;
    QTest::newRow("past the end") << 1500.0 << 1000.0 << 1.0;
    QTest::newRow("negative position") << -10.0 << 1000.0 << 0.0;
    // A duration of zero, below zero or NaN gives no progress at all, so the division never
    // produces infinity or NaN for the bar.
    QTest::newRow("zero duration") << 500.0 << 0.0 << 0.0;
    QTest::newRow("negative duration") << 500.0 << -1000.0 << 0.0;
    QTest::newRow("NaN duration") << 500.0 << nan << 0.0;
    QTest::newRow("NaN position") << nan << 1000.0 << 0.0;
  }
  void progressIsClamped() {
    QFETCH(double, position);
    QFETCH(double, duration);
    QFETCH(double, expected);
    QCOMPARE(mini_player::progress(position, duration), expected);
  }

  void detailTextAndButtons() {
    QuranPlayback p;
    p.surah = 2;
    p.queue = {QueueItem{2, std::nullopt}};
    QCOMPARE(mini_player::detailText(p), QString());
    // With no detail text the loop mode alone can call for a second line, but only when the second
    // argument is false.
    QVERIFY(!mini_player::hasSecondLine({}, true, LoopMode::all));
    QVERIFY(!mini_player::hasSecondLine({}, false, LoopMode::off));
    QVERIFY(mini_player::hasSecondLine({}, false, LoopMode::one));
    QVERIFY(!mini_player::previousEnabled(p));
    QVERIFY(!mini_player::nextEnabled(p));

    // Twelve entries with index 2 read "3 / 12", as the display counts from one. The ayah shown
    // comes from the playback's own field, 255, not from the queue entry, which says 1.
    p.queue = QList<QueueItem>(12, QueueItem{2, 1});
    p.ayah = 255;
    p.index = 2;
    QCOMPARE(mini_player::detailText(p), QStringLiteral("2:255 · 3 / 12"));
    QVERIFY(mini_player::previousEnabled(p));
    QVERIFY(mini_player::nextEnabled(p));
    p.index = 0;
    QVERIFY(!mini_player::previousEnabled(p));
    p.index = 11;
    QVERIFY(!mini_player::nextEnabled(p));

    QuranPlayback two;
    two.surah = 1;
    two.ayah = 1;
    two.queue = {QueueItem{1, 1}, QueueItem{1, 2}};
    QCOMPARE(mini_player::detailText(two), QStringLiteral("1:1 · 1 / 2"));
  }

  void layoutSwitchesAtTheThreshold() {
    QVERIFY(!mini_player::wideLayout(475));
    // The width is compared unrounded: 475.9 is still narrow, and 476 itself is already wide.
    QVERIFY(!mini_player::wideLayout(475.9));
    QVERIFY(mini_player::wideLayout(476));
  }

  void sleepLineAndCheckedRow() {
    QCOMPARE(mini_player::sleepLine(std::nullopt), mini_player::SleepLine{});
    QCOMPARE(mini_player::checkedSleepRow(std::nullopt), QStringLiteral("sleep-off"));
    const SleepTimer surahEnd{std::nullopt, true};
    QCOMPARE(mini_player::sleepLine(surahEnd).key, QStringLiteral("sleepTimerStopsAfterSurah"));
    QCOMPARE(mini_player::checkedSleepRow(surahEnd), QStringLiteral("sleep-surah"));
    const SleepTimer minutes{61000ms, false};
    QCOMPARE(mini_player::sleepLine(minutes), (mini_player::SleepLine{"sleepTimerStopsIn", "1:01"}));
    // A running timed sleep matches no fixed choice, so no row is checked.
    QCOMPARE(mini_player::checkedSleepRow(minutes), QString());
  }

  void loopNamesAndRowKeys() {
    // Each mode has to survive the way to its name and back; an unknown name gives no value
    // instead of a default mode.
    for (LoopMode m : {LoopMode::off, LoopMode::one, LoopMode::all}) {
      QCOMPARE(mini_player::loopModeFromName(mini_player::loopModeName(m)), m);
    }
    QCOMPARE(mini_player::loopModeFromName("sometimes"), std::nullopt);
    // The last part is the position in the queue, which keeps keys distinct when the same ayah is
    // queued twice.
    QCOMPARE(mini_player::queueRowKey(QueueItem{2, 255}, 4), QStringLiteral("2-255-4"));
    QCOMPARE(mini_player::queueRowKey(QueueItem{19, std::nullopt}, 0), QStringLiteral("19-all-0"));
  }
};

// The functions need no window system, so a core application is enough.
QTEST_GUILESS_MAIN(TestMiniPlayerRules)
#include "tst_mini_player_rules.moc"
