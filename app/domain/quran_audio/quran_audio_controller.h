#pragma once

#include "app/core/media/audio_player.h"
#include "app/core/state/state_container.h"
#include "app/domain/quran_audio/quran_audio_service.h"

#include <QDateTime>
#include <QFuture>
#include <QList>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

// One entry of the recitation queue: a whole surah (no ayah) or one ayah.
struct QueueItem {
  int surah = 0;
  std::optional<int> ayah;

  bool operator==(const QueueItem&) const = default;
};

enum class LoopMode { off, one, all };

struct SleepTimer {
  std::optional<std::chrono::milliseconds> remaining;  // none in end-of-surah mode; never negative
  bool endOfSurah = false;

  bool operator==(const SleepTimer&) const = default;
};

// The published state of the recitation player. The queue is shared with the controller (an
// implicitly shared list: publishing does not copy it).
struct QuranPlayback {
  std::optional<int> surah;  // none: nothing current (the idle test)
  std::optional<int> ayah;
  bool playing = false;
  std::chrono::milliseconds position{0};
  std::chrono::milliseconds duration{0};
  QList<QueueItem> queue;
  int index = 0;
  LoopMode loopMode = LoopMode::off;
  int loopRemaining = 0;
  int loopTotal = 0;  // 0: no ayah loop; -1: endless
  int repeatEach = 1;
  int repeatRemaining = 1;
  std::optional<SleepTimer> sleep;

  static const QuranPlayback& idle();
  bool operator==(const QuranPlayback&) const = default;
};

// (surah, a) for a = fromAyah to the surah's last ayah; empty past the end or outside the tables.
QList<QueueItem> ayahQueue(int surah, int fromAyah);

// The media item the controls show for a queue entry: "18-10" "Al-Kahf · 18:10", "19-all" "Maryam".
MediaItem recitationMediaItem(const QueueItem& item, const QString& reciterName);

// How an ayah loop plays: `repetitions` plays in all (-1 endless, 0 once), `gapSeconds` of silence
// between them (clamped to 0..30).
struct AyahLoop {
  int surah = 0;
  int ayah = 0;
  int repetitions = 0;
  int gapSeconds = 0;
};

// The clock and the timers the controller runs on; tests drive them by hand.
struct PlaybackTimers {
  std::function<QDateTime()> now;
  // Calls `tick` every `interval` until the returned function is called.
  std::function<std::function<void()>(std::chrono::milliseconds interval, std::function<void()> tick)> periodic;
  // Calls `done` once after `delay` unless the returned function is called first.
  std::function<std::function<void()>(std::chrono::milliseconds delay, std::function<void()> done)> delay;

  static PlaybackTimers system();
};

// The one recitation player of the process: a queue of surahs or ayahs played with a loop mode,
// a per-item repeat count, an ayah loop with a gap, a speed and a sleep timer that fades out.
// Every change is published as a QuranPlayback (playbackChanged). Runs on the UI thread.
//
// Every load and stop changes the generation; an asynchronous step that finds it changed after
// an await drops what it was doing, so a newer request always wins and a superseded load never
// reaches the player.
class QuranAudioController : public QObject {
  Q_OBJECT
 public:
  QuranAudioController(std::shared_ptr<QuranAudioService> service, std::unique_ptr<AudioPlayer> player,
                       PlaybackTimers timers = PlaybackTimers::system(), QObject* parent = nullptr);
  ~QuranAudioController() override;

  const QuranPlayback& playback() const { return _state; }
  AudioPlayer* player() const { return _player.get(); }

  // Queue the whole surahs from `surah` to 114 and play the first.
  QFuture<void> playSurah(int surah);
  // Queue the ayahs of the surah from `ayah` to its last and play the first.
  QFuture<void> playAyah(int surah, int ayah);
  QFuture<void> playAyahLoop(const AyahLoop& loop);
  // An empty list (also after dropping entries outside the tables) changes nothing.
  QFuture<void> playQueue(const QList<QueueItem>& items, int repeatEach, int startIndex = 0);
  QFuture<void> pause();
  QFuture<void> resume();
  QFuture<void> stop();
  QFuture<void> next();
  QFuture<void> previous();
  QFuture<void> jumpToIndex(int index);
  QFuture<void> removeAt(int index);
  void reorder(int oldIndex, int newIndex);
  QFuture<void> setLoopMode(LoopMode mode);
  QFuture<void> cycleLoop();
  // Non-finite, zero or negative rates are ignored.
  QFuture<void> setSpeed(double rate);
  // endOfSurah: stop when the current surah ends. Otherwise a duration above zero arms the timer;
  // none, zero or negative leaves it off.
  QFuture<void> setSleepTimer(std::optional<std::chrono::milliseconds> duration, bool endOfSurah = false);
  void dispose();

  // The desktop play/pause command: pause while playing, else resume what is current.
  QFuture<void> togglePlayPause();

 signals:
  void playbackChanged();

 private:
  void _emit();
  void _publish(QuranPlayback value);
  std::optional<SleepTimer> _sleepTimerState() const;
  QFuture<bool> _loadCurrent();
  QFuture<void> _loadAndPlay();
  void _clearRepeatLoop();
  void _advanceOrStop();
  bool _endsSurah(int index) const;
  void _stopUnlessSuperseded(std::exception_ptr error);
  QFuture<void> _stopUnlessSupersededOn(QFuture<void> future);
  void _cancelSleepTimer();
  void _sleepTick();
  void _restartCurrent(int g0);
  void _onCompleted();
  bool _indexValid(int index) const { return index >= 0 && index < _queue.size(); }

  std::shared_ptr<QuranAudioService> _service;
  std::unique_ptr<AudioPlayer> _player;
  PlaybackTimers _timers;
  QList<QMetaObject::Connection> _subs;

  QList<QueueItem> _queue;
  int _index = 0;
  LoopMode _loopMode = LoopMode::off;
  int _loopRemaining = 0;
  int _loopTotal = 0;
  int _loopGapSec = 0;
  int _repeatEach = 1;
  int _repeatRemaining = 1;
  std::function<void()> _sleepTimer;  // cancels the periodic sleep tick
  std::optional<QDateTime> _sleepEndsAt;
  bool _sleepAtEndOfSurah = false;
  bool _fading = false;
  // The sleep value as published: taken from the clock when the timer is set and at each tick, so
  // the frequent position events do not read the clock (a local-time read costs microseconds).
  std::optional<SleepTimer> _sleepShown;
  int _generation = 0;
  bool _mounted = true;
  QuranPlayback _state;
};

class MediaSession;
// Lets the system's media controls show the controller's item and status and send it play, pause,
// play/pause, stop, next and previous. The controller owns the session.
void bindMediaSession(std::unique_ptr<MediaSession> session, QuranAudioController* controller);

// The one controller, over quranAudioServiceProvider (a rebuilt service rebuilds it), following
// the loaded settings' audioPlaybackRate.
extern Provider<std::shared_ptr<QuranAudioController>> quranAudioControllerProvider;
// The audio player the controller is built with (QtAudioPlayer); tests give a fake.
extern Provider<std::function<std::unique_ptr<AudioPlayer>()>> recitationPlayerFactoryProvider;
