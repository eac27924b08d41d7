// The reader's tools on plain values: the auto-scroll step and the speed dots as tables, the
// scroller over a fake timer and a fake list, the ayah selection, and the switch labels.
#include "app/features/quran/presentation/reader_tools.h"

#include <QtTest>

#include <limits>

namespace {

// Drives the auto-scroller without a clock or a view: the ticker only keeps the callback, the test
// fires it by hand, and each jump moves the fake list's offset, which the next tick reads back.
// Rig ties these together and owns the scroller. The remaining tests call the step, speed level
// and label functions with tables of values, and take an ayah selection through its modes.
struct FakeTicker final : AutoScroller::Ticker {
  std::function<void()> fn;
  int starts = 0;
  // Optional; it points at a variable of the test, which can still be read after the ticker is
  // gone.
  bool* stopped = nullptr;
  void start(std::function<void()> tick) override {
    fn = std::move(tick);
    ++starts;
  }
  void stop() override {
    // An empty callback is the mark of a stopped ticker, which fire() and the tests look at.
    fn = nullptr;
    if (stopped) *stopped = true;
  }
};

// A list of `maxExtent` pixels of scroll range; every measurement is counted.
struct FakeList {
  bool attached = true;
  double offset = 0;
  double maxExtent = 1000;
  // The median of these is 220, the same height the scroller assumes when there is no item, so
  // both cases give the same step.
  std::vector<double> heights{200, 220, 240};
  int measured = 0;
  std::vector<double> jumps;

  // The callbacks hold a pointer to this list, so it must not move and must outlive the scroller
  // that receives them.
  AutoScroller::Scroll scroll() {
    return {.extent =
                [this] {
                  surah_reader::Geometry g;
                  g.attached = attached;
                  g.offset = offset;
                  g.maxExtent = maxExtent;
                  return g;
                },
            .heights =
                [this] {
                  ++measured;
                  return heights;
                },
            .jumpTo =
                [this](double to) {
                  jumps.push_back(to);
                  // Moving the offset lets the next geometry reading see the jump, as a real list
                  // would.
                  offset = to;
                }};
  }
};

struct Rig {
  FakeList list;
  // The scroller takes ownership in the constructor; this pointer is for looking in and is valid
  // only as long as the scroller lives.
  FakeTicker* ticker = new FakeTicker;
  int pace = 40;
  QList<int> stored;
  QPromise<bool>* pending = nullptr;
  // Declared after the list, so it is destroyed before it and its callbacks never reach a dead
  // list.
  std::unique_ptr<AutoScroller> scroller;

  Rig() {
    // The pace is read through a callback at the time of asking, so a restart sees a value stored
    // in the meantime.
    scroller = std::make_unique<AutoScroller>(list.scroll(),
                                              AutoScroller::Settings{.pace = [this] { return double(pace); },
                                                                     .storePace =
                                                                         [this](int p) {
                                                                           // The new pace is in place before the finished
                                                                           // future is returned, so whatever waits for the
                                                                           // store already reads the new value.
                                                                           pace = p;
                                                                           stored << p;
                                                                           return QtFuture::makeReadyFuture(true);
                                                                         }},
                                              std::unique_ptr<AutoScroller::Ticker>(ticker));
  }
  void fire(int n) {
    // The callback is checked before each call because a tick can stop the scroller; asking for
    // more ticks than needed is therefore harmless.
    for (int i = 0; i < n && ticker->fn; ++i) ticker->fn();
  }
};

}  // namespace

class TestReaderTools : public QObject {
  Q_OBJECT

 private slots:
  void step_data() {
    QTest::addColumn<QList<double>>("heights");
    QTest::addColumn<double>("pace");
    QTest::addColumn<double>("step");
    // 40 a minute: 1.5 s an ayah, 220 / 1.5 × 0.032.
    QTest::newRow("default pace, no item") << QList<double>{} << 40.0 << 220 / 1.5 * 0.032;
    // Sorted, the heights are 100, 220, 300, 500, and index 4 / 2 = 2 gives 300; the two middle
    // values are not averaged.
    QTest::newRow("median at n/2") << QList<double>{300, 100, 220, 500} << 40.0 << 300 / 1.5 * 0.032;
    // 60 a minute is one second an ayah: 90 × 0.032 = 2.88 pixels a tick.
    QTest::newRow("one item") << QList<double>{90} << 60.0 << 90 / 1.0 * 0.032;
    // The pace is held to 120 a minute, half a second an ayah, so the step stops growing at 220 /
    // 0.5 × 0.032 = 14.08.
    QTest::newRow("above 120 moves like 120") << QList<double>{220} << 500.0 << 220 / 0.5 * 0.032;
    QTest::newRow("below 1 moves like 1") << QList<double>{220} << 0.5 << 220 / 60.0 * 0.032;
    // Raised to 1 a minute, a stored 0 neither divides by zero nor stands still.
    QTest::newRow("a stored 0") << QList<double>{220} << 0.0 << 220 / 60.0 * 0.032;
    QTest::newRow("a stored -5") << QList<double>{220} << -5.0 << 220 / 60.0 * 0.032;
    QTest::newRow("a stored 10^9") << QList<double>{220} << 1e9 << 220 / 0.5 * 0.032;
  }

  void step() {
    QFETCH(QList<double>, heights);
    QFETCH(double, pace);
    QFETCH(double, step);
    const double got = surah_reader::autoScrollStep(std::vector<double>(heights.begin(), heights.end()), pace);
    QVERIFY(std::isfinite(got));
    QCOMPARE(got, step);
  }

  void dots_data() {
    QTest::addColumn<double>("pace");
    QTest::addColumn<bool>("mushaf");
    QTest::addColumn<int>("level");
    QTest::newRow("30 in the list: 25 is nearest") << 30.0 << false << 5;
    // 20 is as near to 25 as to the preset below it, and goes down to level 4.
    QTest::newRow("20 in the list: a tie takes the lower") << 20.0 << false << 4;
    QTest::newRow("default in the list") << 40.0 << false << 5;
    // The same pace of 40 is level 5 in the list but 4 here, so the level depends on the mode as
    // well as on the pace.
    QTest::newRow("default in the mushaf") << 40.0 << true << 4;
    QTest::newRow("exact 2") << 2.0 << false << 1;
    QTest::newRow("0") << 0.0 << false << 1;
    QTest::newRow("-5") << -5.0 << true << 1;
    QTest::newRow("10^9") << 1e9 << true << 5;
  }

  void dots() {
    QFETCH(double, pace);
    QFETCH(bool, mushaf);
    QFETCH(int, level);
    QCOMPARE(surah_reader::speedPresetLevel(pace, mushaf), level);
  }

  void switchLabels_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("label");
    QTest::newRow("English verb") << "Enable tajweed colours"
                                  << "tajweed colours";
    QTest::newRow("Indonesian verb") << "Aktifkan mode kertas"
                                     << "mode kertas";
    // One verb is removed, not each occurrence.
    QTest::newRow("first only") << "Enable Enable x"
                                << "Enable x";
    QTest::newRow("no verb") << "Show tajwīd colouring"
                             << "Show tajwīd colouring";
    // The verb is taken out wherever it stands, not only at the start of the text.
    QTest::newRow("inside") << "Paper: Enable now"
                            << "Paper: now";
  }

  void switchLabels() {
    QFETCH(QString, text);
    QFETCH(QString, label);
    QCOMPARE(surah_reader::withoutEnablePrefix(text), label);
  }

  // Measured once at the start; the ticks add the fixed step; the last step before the end is
  // not taken.
  void scrollsToTheEnd() {
    Rig r;
    r.list.maxExtent = 20;
    r.scroller->toggle();
    QVERIFY(r.scroller->running());
    QCOMPARE(r.list.measured, 1);
    const double step = 220 / 1.5 * 0.032;
    r.fire(100);
    QVERIFY(!r.scroller->running());
    QCOMPARE(r.list.measured, 1);
    // The step is about 4.69, so 20 / 4.69 rounds up to 5 and, less one, gives 4 jumps, ending
    // near 18.77. A fifth would reach 23.47, past the end.
    QCOMPARE(int(r.list.jumps.size()), int(std::ceil(20 / step)) - 1);
    QVERIFY(r.list.offset < 20);
    QVERIFY(!r.ticker->fn);
  }

  void edgesOfStarting() {
    Rig fits;
    fits.list.maxExtent = 0;  // the surah fits on the screen
    fits.scroller->toggle();
    // Does nothing if toggle() has already stopped; otherwise the first tick has to end the scroll
    // without a jump.
    fits.fire(1);
    QVERIFY(!fits.scroller->running());
    QVERIFY(fits.list.jumps.empty());

    Rig detached;
    detached.list.attached = false;
    detached.scroller->toggle();
    QVERIFY(!detached.scroller->running());
    // Without an attached list the ticker is not even started, rather than started and stopped
    // again.
    QCOMPARE(detached.ticker->starts, 0);

    Rig noItems;
    noItems.list.heights.clear();
    noItems.scroller->toggle();
    QCOMPARE(noItems.scroller->step(), 220 / 1.5 * 0.032);
    noItems.scroller->toggle();  // the button again stops it
    QVERIFY(!noItems.scroller->running());
  }

  // A dot while stopped only stores; while running the scroll restarts at the new pace.
  void dotsRestartARunningScroll() {
    Rig r;
    r.scroller->pickPace(8);
    // Lets work queued by the store run first, so the zero starts below are not merely a check
    // made too early.
    QCoreApplication::processEvents();
    QCOMPARE(r.stored, QList<int>{8});
    QVERIFY(!r.scroller->running());
    QCOMPARE(r.ticker->starts, 0);

    r.scroller->toggle();
    const double slow = r.scroller->step();
    r.scroller->pickPace(25);
    // One start from toggle() and one from the new pace; the restart may come later through the
    // event loop, hence the waiting check.
    QTRY_COMPARE(r.ticker->starts, 2);
    QVERIFY(r.scroller->running());
    QCOMPARE(r.list.measured, 2);
    // At 8 a minute an ayah takes 7.5 seconds and the step is about 0.94; at 25 it takes 2.4
    // seconds and the step is about 2.93.
    QVERIFY(r.scroller->step() > slow);
  }

  void destroyedStopsTheTimer() {
    bool stopped = false;
    {
      Rig r;
      // The flag lives outside the block because the ticker is destroyed together with the
      // scroller and cannot be asked afterwards.
      r.ticker->stopped = &stopped;
      r.scroller->toggle();
    }
    QVERIFY(stopped);
  }

  void selection() {
    AyahSelection s;
    s.setAyahCount(286);
    s.start(5);
    s.toggle(2);
    s.toggle(9);
    // References come out in ayah order, whatever order they were chosen in.
    QCOMPARE(s.verses(2), (QStringList{"2:2", "2:5", "2:9"}));
    QCOMPARE(s.ayahs(), (std::vector<int>{5, 2, 9}));  // chosen order kept

    s.selectAll();
    // The three ayahs already chosen are not added twice, and 5 stays in front because the rest
    // join the existing choice.
    QCOMPARE(s.count(), 286);
    QCOMPARE(s.ayahs().front(), 5);

    s.clear();  // some chosen: stays in selection mode with none
    QVERIFY(s.active());
    QCOMPARE(s.count(), 0);
    s.clear();  // none chosen: leaves it
    QVERIFY(!s.active());

    s.start(7);
    s.toggle(7);  // the last one dropped
    QVERIFY(s.active());
    QCOMPARE(s.count(), 0);
    // Leaves selection mode in one call, unlike clear(), which first empties a choice that has
    // ayahs in it.
    s.end();
    QVERIFY(!s.active());

    AyahSelection fatiha;
    fatiha.setAyahCount(7);
    fatiha.start(3);
    fatiha.selectAll();
    // The range comes from the count set for this surah, and 3, already chosen, is counted once.
    QCOMPARE(fatiha.verses(1).size(), 7);
  }
};

QTEST_GUILESS_MAIN(TestReaderTools)
#include "tst_reader_tools.moc"
