/*
 * Drives the recitation controller through its public calls and checks its playback state together
 * with what reached a fake player: calls, sources, loads, volumes. Before each test a fresh
 * controller is built on a temporary folder, and time comes from timers moved by hand, so gaps,
 * fades and sleep timers run without waiting. The usual pattern is to run a request, which awaits
 * its future and lets queued work settle, then finish the current item and look at the state.
 * Comparing the number of loads with the number of plays tells a restart from a reload.
 */
#include "app/core/media/media_session.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/test_app.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using std::chrono::milliseconds;

namespace {

// A clock and timers moved by hand.
class ManualTimers {
 public:
  QDateTime now = QDateTime(QDate(2026, 3, 1), QTime(21, 0), Qt::UTC);

  // The callbacks capture this object, so it must stay at its address and outlive the controller
  // that receives them.
  PlaybackTimers timers() {
    PlaybackTimers t;
    t.now = [this] { return now; };
    t.periodic = [this](milliseconds interval, std::function<void()> tick) {
      auto entry = std::make_shared<Entry>(Entry{_elapsed + interval, interval, std::move(tick)});
      _entries.push_back(entry);
      // Cancelling only clears the flag. The entry stays in the list, so a callback may cancel
      // itself or another timer while advance is running.
      return std::function<void()>([entry] { entry->active = false; });
    };
    t.delay = [this](milliseconds delay, std::function<void()> done) {
      auto entry = std::make_shared<Entry>(Entry{_elapsed + delay, 0ms, std::move(done)});
      _entries.push_back(entry);
      return std::function<void()>([entry] { entry->active = false; });
    };
    return t;
  }

  // Moves the clock on, firing every tick and delay that falls due on the way, in time order.
  void advance(milliseconds by) {
    const milliseconds target = _elapsed + by;
    // Each round scans the list afresh, so a timer added by a callback still fires in the same
    // call if it falls due before the target. A 2 s tick advanced by 5 s fires at 2 and 4; the
    // last second is added after the loop.
    for (;;) {
      std::shared_ptr<Entry> due;
      for (const auto& e : _entries) {
        // The strict comparison lets the timer registered first win when two are due at the same
        // moment.
        if (e->active && e->at <= target && (!due || e->at < due->at)) due = e;
      }
      if (!due) break;
      // The clock is set to the due time before the callback runs, so code that reads it sees the
      // moment of its own tick and not the end of the advance.
      now = now.addMSecs((due->at - _elapsed).count());
      _elapsed = due->at;
      // Rescheduling or retiring comes before the call: a one-shot cannot fire twice, and a tick
      // that cancels itself stays cancelled.
      if (due->every.count() > 0) {
        due->at += due->every;
      } else {
        due->active = false;
      }
      due->fn();
      // Queued continuations may start or cancel timers, and that has to happen before the next
      // one is chosen.
      QCoreApplication::processEvents();
    }
    now = now.addMSecs((target - _elapsed).count());
    _elapsed = target;
  }

 private:
  struct Entry {
    milliseconds at;
    milliseconds every;  // 0: once
    std::function<void()> fn;
    bool active = true;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  milliseconds _elapsed{0};
};

// Lets queued continuations and the fake player's ready loads run.
void settle() { test_app::spin(20); }

QueueItem ayah(int s, int a) { return {s, a}; }
QueueItem surah(int s) { return {s, std::nullopt}; }

// An ayah reads "36:81" and a whole surah just "113", which keeps expected queues short.
QString describe(const QList<QueueItem>& items) {
  QStringList parts;
  for (const auto& i : items)
    parts << (i.ayah ? QStringLiteral("%1:%2").arg(i.surah).arg(*i.ayah) : QString::number(i.surah));
  return parts.join(u' ');
}

}  // namespace

class TestQuranAudioController : public QObject {
  Q_OBJECT

  std::unique_ptr<QTemporaryDir> _docs;
  // Declared before the controller and therefore destroyed after it, since the controller holds
  // callbacks into this object.
  ManualTimers _clock;
  std::unique_ptr<QuranAudioController> _c;
  // Owned by the controller; valid from init until cleanup.
  FakeAudioPlayer* _player = nullptr;

  const QuranPlayback& state() const { return _c->playback(); }
  // Waiting for the future is not enough: the settle afterwards lets player events and
  // continuations reach the state before it is checked.
  void run(QFuture<void> f) {
    awaitResult(std::move(f));
    settle();
  }
  // Plays the current item to its end.
  void finish() {
    _player->finishItem();
    settle();
  }
  int playsSince(int before) const { return _player->plays - before; }

 private slots:
  void init() {
    _docs = std::make_unique<QTemporaryDir>();
    // Assigning a new value drops the timers of the previous test. The controller is already gone
    // by then, and the new one gets its callbacks further down.
    _clock = ManualTimers();
    auto service =
        std::make_shared<QuranAudioService>(nullptr,
                                            RecitationSources{.ayahHost = QStringLiteral("https://ayahs.example"),
                                                              .ayahFolder = QStringLiteral("R64"),
                                                              .surahHost = QStringLiteral("https://surahs.example"),
                                                              .surahFolder = QStringLiteral("r"),
                                                              .reciterName = QStringLiteral("A Reciter")},
                                            _docs->path());
    auto player = std::make_unique<FakeAudioPlayer>();
    _player = player.get();
    _c = std::make_unique<QuranAudioController>(service, std::move(player), _clock.timers());
  }
  void cleanup() {
    // The controller goes before the temporary folder its service works in.
    _c.reset();
    _docs.reset();
  }

  void mediaItems_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<int>("ayah");  // 0: whole surah
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("title");
    QTest::newRow("ayah") << 18 << 10 << "18-10" << QStringLiteral("Al-Kahf · 18:10");
    QTest::newRow("whole surah") << 19 << 0 << "19-all"
                                 << "Maryam";
    QTest::newRow("2:255") << 2 << 255 << "2-255" << QStringLiteral("Al-Baqarah · 2:255");
  }
  void mediaItems() {
    QFETCH(int, surah);
    QFETCH(int, ayah);
    QFETCH(QString, id);
    QFETCH(QString, title);
    // Zero in the table becomes an empty optional, the controller's way of saying whole surah.
    const MediaItem item =
        recitationMediaItem({surah, ayah ? std::optional(ayah) : std::nullopt}, QStringLiteral("A Reciter"));
    QCOMPARE(item.id, id);
    QCOMPARE(item.title, title);
    QCOMPARE(item.album, QStringLiteral("Tavrel · Qur'an"));
    QCOMPARE(item.artist, QStringLiteral("A Reciter"));
  }

  void ayahQueueRuns() {
    // Surah 36 has 83 ayat, so a run from 81 holds three. A start past the end, below one or in a
    // surah above 114 gives an empty run, not a clamped one.
    QCOMPARE(describe(ayahQueue(36, 81)), QStringLiteral("36:81 36:82 36:83"));
    QCOMPARE(ayahQueue(2, 1).size(), 286);
    QVERIFY(ayahQueue(36, 84).isEmpty());
    QVERIFY(ayahQueue(36, 0).isEmpty());
    QVERIFY(ayahQueue(115, 1).isEmpty());
  }

  void playAyahQueuesTheRestOfTheSurah() {
    run(_c->playAyah(36, 82));
    QCOMPARE(describe(state().queue), QStringLiteral("36:82 36:83"));
    QCOMPARE(state().surah, std::optional(36));
    QCOMPARE(state().ayah, std::optional(82));
    QVERIFY(state().playing);
    // The file name is surah and ayah padded to three digits each: 36 and 82 give 036082.
    QCOMPARE(_player->sources, QList<QUrl>{QUrl("https://ayahs.example/data/R64/036082.mp3")});
    QCOMPARE(_player->calls, (QStringList{"load 36-82", "play"}));
    finish();
    QCOMPARE(state().ayah, std::optional(83));
    QCOMPARE(_player->loadedIds(), (QStringList{"36-82", "36-83"}));
    // With looping off, the end of the last item clears the queue and all other state, not just
    // the playing flag.
    finish();
    QCOMPARE(state(), QuranPlayback::idle());
  }

  void playSurahPrefersTheDownloadedFile() {
    QDir().mkpath(_docs->filePath("audio"));
    // An empty file will do, because the fake player does not decode it; the test is about which
    // source is chosen.
    QFile file(_docs->filePath("audio/surah-113.mp3"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    run(_c->playSurah(113));
    // A whole surah is followed by the ones after it up to 114.
    QCOMPARE(describe(state().queue), QStringLiteral("113 114"));
    QCOMPARE(_player->sources.last(), QUrl::fromLocalFile(file.fileName()));
    QCOMPARE(_player->mediaItem().id, QStringLiteral("113-all"));
    finish();
    // Surah 114 has no file in the folder, so the choice falls back to streaming; it is made for
    // each item.
    QCOMPARE(_player->sources.last(), QUrl("https://surahs.example/r/114.mp3"));
    // An invalid surah fails through the future and leaves the running playback alone.
    QVERIFY(!awaitError(_c->playSurah(0)).isEmpty());
    QCOMPARE(state().surah, std::optional(114));
  }

  void playQueueClamps_data() {
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("startIndex");
    QTest::addColumn<int>("repeatEach");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("repeats");
    // Starts are clamped to the queue: 7 in a queue of five becomes 4, the last index. Repeats are
    // held between 1 and 99.
    QTest::newRow("start past the end") << 5 << 7 << 1 << 4 << 1;
    QTest::newRow("start 50 of three") << 3 << 50 << 1 << 2 << 1;
    QTest::newRow("start -1") << 5 << -1 << 1 << 0 << 1;
    QTest::newRow("start -2") << 3 << -2 << 1 << 0 << 1;
    QTest::newRow("repeat 0") << 3 << 1 << 0 << 1 << 1;
    QTest::newRow("repeat 150") << 3 << 0 << 150 << 0 << 99;
    QTest::newRow("repeat -5") << 3 << 0 << -5 << 0 << 1;
  }
  void playQueueClamps() {
    QFETCH(int, count);
    QFETCH(int, startIndex);
    QFETCH(int, repeatEach);
    QFETCH(int, index);
    QFETCH(int, repeats);
    QList<QueueItem> items;
    for (int i = 1; i <= count; ++i) items << ayah(2, i);
    run(_c->playQueue(items, repeatEach, startIndex));
    QCOMPARE(state().index, index);
    // Items are numbered from 1, so index 4 must hold ayah 5; this ties the clamped index to the
    // item really playing.
    QCOMPARE(state().ayah, std::optional(index + 1));
    QCOMPARE(state().repeatEach, repeats);
    QCOMPARE(state().repeatRemaining, repeats);
    QVERIFY(state().playing);
  }

  // Nothing playable: nothing changes. Entries outside the tables are dropped.
  void playQueueWithoutPlayableItems() {
    // Something has to be playing first, or an unchanged state would prove little.
    run(_c->playAyah(1, 7));
    const QuranPlayback before = state();
    const QStringList calls = _player->calls;
    run(_c->playQueue({}, 3));
    // Each entry misses the tables differently: surah 0, surah 115, ayah 287 of 286, ayah 0.
    run(_c->playQueue({surah(0), ayah(115, 1), ayah(2, 287), ayah(1, 0)}, 3));
    QCOMPARE(state(), before);
    QCOMPARE(_player->calls, calls);

    // The start index counts in the list as given, where 2 is 1:3. Once surah 200 is dropped that
    // item sits at 1, and the index has to follow it.
    run(_c->playQueue({ayah(1, 1), surah(200), ayah(1, 3), ayah(1, 99)}, 1, 2));
    QCOMPARE(describe(state().queue), QStringLiteral("1:1 1:3"));
    QCOMPARE(state().index, 1);  // the entry that was asked for
    QVERIFY(_player->sources.last().toString().endsWith("/001003.mp3"));
  }

  void ayahLoop_data() {
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<int>("plays");  // before it returns to idle; -1: still going after 6
    QTest::newRow("two") << 2 << 2;
    QTest::newRow("three") << 3 << 3;
    QTest::newRow("zero plays once") << 0 << 1;
    QTest::newRow("endless") << -1 << -1;
  }
  void ayahLoop() {
    QFETCH(int, repetitions);
    QFETCH(int, plays);
    // Set beforehand to show that an ayah loop switches the queue's loop mode off; otherwise the
    // item would go on after its last repetition.
    run(_c->setLoopMode(LoopMode::all));
    run(_c->playAyahLoop({.surah = 2, .ayah = 255, .repetitions = repetitions, .gapSeconds = 0}));
    QCOMPARE(state().loopMode, LoopMode::off);
    QCOMPARE(state().loopTotal, repetitions);
    const int limit = plays < 0 ? 6 : plays;
    // Starts at 1 because the request itself already began the first play; two repetitions
    // therefore need one finish here and a last one after the loop.
    for (int i = 1; i < limit; ++i) {
      finish();
      QVERIFY2(state().playing, qPrintable(QString::number(i)));
    }
    QCOMPARE(_player->plays, limit);
    QCOMPARE(_player->loadedIds(), QStringList{"2-255"});  // restarted, not reloaded
    finish();
    if (plays < 0) {
      QVERIFY(state().playing);
      // The endless marker is not counted down, and the seventh play has started by now.
      QCOMPARE(state().loopRemaining, -1);
      run(_c->stop());
    }
    QCOMPARE(state(), QuranPlayback::idle());
    QCOMPARE(_player->plays, plays < 0 ? limit + 1 : limit);
  }

  void ayahLoopGap() {
    // Asks for 40 s, more than is allowed, so the advances below find the real limit: silent at
    // 29.9 s, playing at 30 s.
    run(_c->playAyahLoop({.surah = 112, .ayah = 1, .repetitions = 3, .gapSeconds = 40}));
    finish();
    _clock.advance(29900ms);
    settle();
    QCOMPARE(_player->plays, 1);
    _clock.advance(100ms);  // the gap is at most 30 s
    settle();
    QCOMPARE(_player->plays, 2);
    QVERIFY(state().playing);
    // The play now running is included: of three, one is done and two are left.
    QCOMPARE(state().loopRemaining, 2);

    // A stop during the gap: nothing more plays.
    finish();
    run(_c->stop());
    // Twice the longest gap, so a delay that was not cancelled would have fired.
    _clock.advance(60s);
    settle();
    QCOMPARE(_player->plays, 2);
    QCOMPARE(state(), QuranPlayback::idle());
  }

  void loopModes() {
    const QList<QueueItem> items{ayah(1, 1), ayah(1, 2)};
    // all: wraps to the first item.
    run(_c->setLoopMode(LoopMode::all));
    run(_c->playQueue(items, 1));
    finish();
    finish();
    QCOMPARE(state().index, 0);
    QVERIFY(state().playing);
    // one: the current item repeats.
    run(_c->setLoopMode(LoopMode::one));
    finish();
    finish();
    QCOMPARE(state().index, 0);
    QVERIFY(state().playing);
    // Three loads for five plays: the wrap to the first item loads it again, while repeating a
    // single item only restarts it.
    QCOMPARE(_player->loadedIds(), (QStringList{"1-1", "1-2", "1-1"}));
    // The mode outlives a stop; off ends idle after the last item.
    run(_c->stop());
    QCOMPARE(state(), QuranPlayback::idle());
    // A new queue keeps the loop mode, unlike an ayah loop, which resets it.
    run(_c->playQueue(items, 1));
    QCOMPARE(state().loopMode, LoopMode::one);
    run(_c->setLoopMode(LoopMode::off));
    finish();
    finish();
    QCOMPARE(state(), QuranPlayback::idle());

    QList<LoopMode> cycle;
    for (int i = 0; i < 3; ++i) {
      run(_c->cycleLoop());
      cycle << state().loopMode;
    }
    // From off the button goes to all, then one, then off again.
    QCOMPARE(cycle, (QList<LoopMode>{LoopMode::all, LoopMode::one, LoopMode::off}));
  }

  void repeatEach() {
    // Three plays per item: the count reads 3 during the first play and 1 during the third, and
    // the next finish moves on with a full count.
    run(_c->playQueue({ayah(1, 1), ayah(1, 2), ayah(1, 3)}, 3));
    finish();
    finish();
    QCOMPARE(state().index, 0);
    QCOMPARE(state().repeatRemaining, 1);
    finish();
    QCOMPARE(state().index, 1);
    QCOMPARE(state().repeatRemaining, 3);
    finish();
    QCOMPARE(state().repeatRemaining, 2);
    // Moving restarts the count.
    run(_c->next());
    QCOMPARE(state().index, 2);
    QCOMPARE(state().repeatRemaining, 3);
    finish();
    run(_c->previous());
    QCOMPARE(state().index, 1);
    QCOMPARE(state().repeatRemaining, 3);
    finish();
    run(_c->jumpToIndex(0));
    QCOMPARE(state().index, 0);
    QCOMPARE(state().repeatRemaining, 3);
    // Nine plays but five loads, one for each change of item; repeats reuse what is loaded.
    QCOMPARE(_player->loadedIds(), (QStringList{"1-1", "1-2", "1-3", "1-2", "1-1"}));
  }

  void nextAndPreviousAtTheEnds() {
    run(_c->playQueue({ayah(1, 1), ayah(1, 2)}, 1));
    _player->setPosition(5s);
    // On the first item there is nothing to go back to, so the call rewinds. No second load shows
    // that the item was kept.
    run(_c->previous());
    QCOMPARE(state().index, 0);
    QCOMPARE(state().position, 0ms);
    QCOMPARE(_player->loadedIds(), QStringList{"1-1"});
    run(_c->jumpToIndex(1));
    const QStringList calls = _player->calls;
    // Past the last item and for indexes outside the queue nothing happens; the player gets no
    // call at all, not even a pause or seek.
    run(_c->next());
    run(_c->jumpToIndex(2));
    run(_c->jumpToIndex(-1));
    QCOMPARE(_player->calls, calls);
    QCOMPARE(state().index, 1);
  }

  void reorder_data() {
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("index");
    // The target is a gap in the old list, so moving down lands one lower: from 0 to 3 puts 1:1 at
    // index 2. The index follows the playing item, here 1:3, from 2 to 3.
    QTest::newRow("current to the front") << 2 << 3 << 0 << "1:4 1:1 1:2 1:3" << 3;
    QTest::newRow("current moves down") << 1 << 1 << 3 << "1:1 1:3 1:2 1:4" << 2;
    QTest::newRow("first behind the current") << 1 << 0 << 3 << "1:2 1:3 1:1 1:4" << 0;
    QTest::newRow("current moves up") << 2 << 2 << 0 << "1:3 1:1 1:2 1:4" << 0;
    QTest::newRow("same place") << 1 << 2 << 2 << "1:1 1:2 1:3 1:4" << 1;
  }
  void reorder() {
    QFETCH(int, current);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QString, order);
    QFETCH(int, index);
    run(_c->playQueue({ayah(1, 1), ayah(1, 2), ayah(1, 3), ayah(1, 4)}, 1, current));
    const int loads = static_cast<int>(_player->sources.size());
    _c->reorder(from, to);
    QCOMPARE(describe(state().queue), order);
    QCOMPARE(state().index, index);
    QCOMPARE(_player->sources.size(), loads);  // nothing reloaded
  }

  void removeAt() {
    run(_c->playQueue({ayah(1, 1), ayah(1, 2), ayah(1, 3)}, 1, 2));
    // Another item: the index follows, playback goes on.
    run(_c->removeAt(0));
    // The playing item keeps its audio and only its index moves from 2 to 1, as an entry before it
    // is gone.
    QCOMPARE(describe(state().queue), QStringLiteral("1:2 1:3"));
    QCOMPARE(state().index, 1);
    QCOMPARE(_player->loadedIds(), QStringList{"1-3"});
    // The current item, also the last: the new last plays.
    run(_c->removeAt(1));
    QCOMPARE(state().index, 0);
    QCOMPARE(state().ayah, std::optional(2));
    QVERIFY(state().playing);
    // The only item: idle.
    run(_c->removeAt(0));
    QCOMPARE(state(), QuranPlayback::idle());
  }

  void endOfSurahSleep() {
    // The entry from surah 37 matters: playback has to end at the change of surah, not at the end
    // of the queue.
    run(_c->playQueue({ayah(36, 82), ayah(36, 83), ayah(37, 1)}, 1));
    run(_c->setSleepTimer(std::nullopt, true));
    QCOMPARE(state().sleep, std::optional(SleepTimer{.remaining = std::nullopt, .endOfSurah = true}));
    finish();
    QCOMPARE(state().ayah, std::optional(83));
    finish();
    QCOMPARE(state(), QuranPlayback::idle());

    // Whole surahs: after the current one.
    run(_c->playSurah(112));
    run(_c->setSleepTimer(std::nullopt, true));
    finish();
    QCOMPARE(state(), QuranPlayback::idle());

    // An ayah loop: after its first play.
    run(_c->playAyahLoop({.surah = 2, .ayah = 255, .repetitions = -1, .gapSeconds = 0}));
    run(_c->setSleepTimer(std::nullopt, true));
    finish();
    QCOMPARE(state(), QuranPlayback::idle());
    // Two ayat, one surah and one pass of the endless loop.
    QCOMPARE(_player->plays, 4);
  }

  void timedSleepFades() {
    // An endless loop, so only the timer can end playback.
    run(_c->playAyahLoop({.surah = 2, .ayah = 255, .repetitions = -1, .gapSeconds = 0}));
    run(_c->setSleepTimer(15min));
    QCOMPARE(state().sleep->remaining, std::optional<milliseconds>(15min));
    _clock.advance(14min + 50s);
    QCOMPARE(state().sleep->remaining, std::optional<milliseconds>(10s));
    QCOMPARE(_player->volumes, QList<double>{1.0});  // 10 s left: full volume, the fade starts
    // Volume follows the seconds left out of the last ten: 5 s left gives 0.5.
    _clock.advance(5s);
    QCOMPARE(_player->volume(), 0.5);
    QVERIFY(state().playing);
    _clock.advance(5s);
    QCOMPARE(state(), QuranPlayback::idle());
    // Full volume returns after the stop, or the next recitation would start almost silent.
    QCOMPARE(_player->volume(), 1.0);
    // Ten steps from 1.0 at 10 s to 0.1 at 1 s, which puts 0.1 at index 9, and then the reset as
    // the eleventh.
    QCOMPARE(_player->volumes.size(), 11);  // 1.0, 0.9 … 0.1, then back to 1.0
    QCOMPARE(_player->volumes.at(9), 0.1);
    QVERIFY(_player->calls.contains("stop"));

    // Another timer during the fade puts the volume back at once.
    run(_c->playAyah(1, 1));
    run(_c->setSleepTimer(20s));
    _clock.advance(15s);
    QCOMPARE(_player->volume(), 0.5);
    run(_c->setSleepTimer(30min));
    QCOMPARE(_player->volume(), 1.0);
    // Goes well past the end of the replaced 20 s timer, which must no longer stop or fade
    // anything.
    _clock.advance(20s);
    QVERIFY(state().playing);
    QCOMPARE(_player->volume(), 1.0);
    // Off: no duration, zero or negative.
    for (auto off :
         {std::optional<milliseconds>(), std::optional<milliseconds>(0ms), std::optional<milliseconds>(-5min)}) {
      run(_c->setSleepTimer(off));
      QCOMPARE(state().sleep, std::optional<SleepTimer>());
    }
    // Longer than the 30 min timer set before, so it would have stopped playback had it not been
    // switched off.
    _clock.advance(40min);
    QVERIFY(state().playing);
  }

  // Two requests while the first resolves its source: the player only hears of the second.
  void newerRequestWins() {
    // Both requests are made before the event loop runs again, so the first is still resolving
    // when the second replaces it.
    auto first = _c->playAyah(1, 1);
    auto second = _c->playAyah(2, 255);
    run(first);
    run(second);
    QCOMPARE(_player->loadedIds(), QStringList{"2-255"});
    QCOMPARE(state().ayah, std::optional(255));

    // A stop while the source resolves: nothing reaches the player.
    const QStringList calls = _player->calls;
    auto third = _c->playSurah(3);
    run(_c->stop());
    run(third);
    // The only new call is the stop; the abandoned surah was never loaded.
    QCOMPARE(_player->calls, calls + QStringList{"stop"});

    // A stop while the player loads: the load is interrupted, nothing plays, no failure.
    _player->nextLoads = {FakeAudioPlayer::Load::late};
    auto fourth = _c->playAyah(3, 1);
    // Lets the request get as far as the player, so that the stop meets a load under way and not a
    // source still being resolved.
    settle();
    QVERIFY(_player->hasPendingLoad());
    run(_c->stop());
    run(fourth);
    QCOMPARE(_player->calls.last(), QStringLiteral("stop"));
    QCOMPARE(state(), QuranPlayback::idle());

    // A newer load while one is pending: the interrupted one is ignored.
    _player->nextLoads = {FakeAudioPlayer::Load::late};
    auto fifth = _c->playAyah(4, 1);
    settle();
    auto sixth = _c->playAyah(5, 1);
    // The overtaken request must still complete its future, or its caller would wait forever.
    run(fifth);
    run(sixth);
    QCOMPARE(state().surah, std::optional(5));
    QVERIFY(state().playing);
  }

  void failuresStopPlayback() {
    // A source that cannot be opened.
    run(_c->playAyah(1, 1));
    _player->nextLoads = {FakeAudioPlayer::Load::fail};
    // Awaited like a success: the failure shows in the idle state and not through this future.
    run(_c->next());
    QCOMPARE(state(), QuranPlayback::idle());
    // A failure while playing.
    run(_c->playAyah(1, 1));
    _player->raiseError("decoder error");
    settle();
    QCOMPARE(state(), QuranPlayback::idle());
    // A failure while advancing.
    run(_c->playAyah(1, 6));
    _player->nextLoads = {FakeAudioPlayer::Load::fail};
    finish();
    QCOMPARE(state(), QuranPlayback::idle());
    // playSurah and jumpToIndex hand their failure to the caller.
    _player->nextLoads = {FakeAudioPlayer::Load::fail};
    QCOMPARE(awaitError(_c->playSurah(1)), QStringLiteral("Cannot open"));
  }

  void speed() {
    // Values that are not finite and positive are dropped, leaving the rate as it was rather than
    // clamping it.
    for (double bad : {std::nan(""), std::numeric_limits<double>::infinity(), 0.0, -1.0}) run(_c->setSpeed(bad));
    QCOMPARE(_player->rate(), 1.0);
    run(_c->setSpeed(1.25));
    QCOMPARE(_player->rate(), 1.25);
  }

  void playPauseCommand() {
    // With nothing loaded the toggle has nothing to act on, and the player must not be touched.
    run(_c->togglePlayPause());
    QVERIFY(_player->calls.isEmpty());
    run(_c->playAyah(1, 1));
    run(_c->togglePlayPause());
    QVERIFY(!state().playing);
    // A pause keeps the queue and position in place; only a stop returns to idle.
    QCOMPARE(state().surah, std::optional(1));
    run(_c->togglePlayPause());
    QVERIFY(state().playing);
  }

  // The cell follows the loaded settings' speed; values an edited file may hold are ignored.
  void cellFollowsTheSettingsSpeed() {
    QTemporaryDir support;
    QFile prefs(support.filePath("preferences.json"));
    QVERIFY(prefs.open(QIODevice::WriteOnly));
    // Written before the container first reads the settings, so the unusable speed arrives the way
    // a stored one does.
    prefs.write(R"({"s.audioRate": -2.0})");
    prefs.close();
    StateContainer container;
    const QString supportDir = support.path();
    const QString docs = _docs->path();
    FakeAudioPlayer* player = nullptr;
    container.overrideProvider(appSupportDirProvider, [supportDir](Ref<QString>&) { return supportDir; });
    container.overrideProvider(documentsDirProvider, [docs](Ref<QString>&) { return docs; });
    container.overrideProvider(mediaSessionFactoryProvider,
                               [](Ref<MediaSessionFactory>&) { return MediaSessionFactory([] { return nullptr; }); });
    // The outer function is the provider and the inner one the factory it supplies. The player is
    // created only when the controller asks for it, and its address is kept for the checks below.
    container.overrideProvider(recitationPlayerFactoryProvider,
                               [&player](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
                                 return std::function<std::unique_ptr<AudioPlayer>()>([&player] {
                                   auto p = std::make_unique<FakeAudioPlayer>();
                                   player = p.get();
                                   return p;
                                 });
                               });
    auto controller = container.read(quranAudioControllerProvider);
    // Reading the controller must have run the factory, or the pointer below would still be null.
    QVERIFY(player);
    QCOMPARE(player->rate(), 1.0);
    auto settings = container.read(settingsControllerProvider);
    QVERIFY(
        awaitResult(settings->mutate([](const SettingsState& s) { return s.copyWith({.audioPlaybackRate = 0.75}); })));
    // Nobody calls setSpeed here: the saved setting alone has to reach the player by the time the
    // change completes.
    QCOMPARE(player->rate(), 0.75);
    settle();
    QVERIFY(
        awaitResult(settings->mutate([](const SettingsState& s) { return s.copyWith({.audioPlaybackRate = 0.0}); })));
    // Zero is ignored just as the negative value was, so the last usable speed stays.
    QCOMPARE(player->rate(), 0.75);
  }
};

// Timers, futures and queued calls need an event loop but no GUI.
QTEST_GUILESS_MAIN(TestQuranAudioController)
#include "tst_quran_audio_controller.moc"
