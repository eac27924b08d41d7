/*
 * Plays recitations from a queue of whole surahs or single ayahs and publishes a fresh snapshot of
 * its state after changes. A play call fills the queue and goes through _loadCurrent, which
 * resolves a source and loads the player; when the item ends, _advanceOrStop decides between
 * stopping, replaying and moving on. Asynchronous steps remember the value of _generation and give
 * up when it has changed, so a newer request or a stop overrides older ones. After dispose,
 * _mounted is false and the public actions do nothing.
 */
#include "app/domain/quran_audio/quran_audio_controller.h"

#include "app/core/media/media_session.h"
#include "app/core/media/system_audio_player.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/diag.h"
#include "app/domain/quran/surah_index.h"

#include <QPointer>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcQuranAudio, "tavrel.media")

using std::chrono::milliseconds;

namespace {

// Delivers range errors through the returned future. The callers test the range before they touch
// the queue, so a bad request leaves the current recitation running.
QFuture<void> failed(std::exception_ptr error) { return QtFuture::makeExceptionalFuture<void>(std::move(error)); }

// Qt runs a continuation at once when its future has already finished. A resolved source still
// waits for the next turn of the event loop, as every other await does, so a request or a stop that
// follows at once supersedes this one before anything reaches the player.
template <typename T>
QFuture<T> onNextTurn(QObject* context, QFuture<T> future) {
  auto promise = std::make_shared<QPromise<T>>();
  promise->start();
  QFuture<T> result = promise->future();
  // Taking the future itself, not its value, makes this continuation run after a failure too;
  // done.result() then rethrows and the error is passed on.
  future.then(context, [context, promise](QFuture<T> done) {
    QTimer::singleShot(0, context, [promise, done]() mutable {
      try {
        promise->addResult(done.result());
      } catch (...) {
        promise->setException(std::current_exception());
      }
      promise->finish();
    });
  });
  return result;
}

bool isValidItem(const QueueItem& item) {
  return item.ayah ? QuranAudioService::isAyahInRange(item.surah, *item.ayah)
                   : QuranAudioService::isSurahInRange(item.surah);
}

}  // namespace

const QuranPlayback& QuranPlayback::idle() {
  static const QuranPlayback value;
  return value;
}

// Lists the ayahs from the given one to the end of the surah: surah 1 from ayah 5 gives 5, 6 and
// 7. An unknown surah, or a start outside its ayahs, gives an empty list.
QList<QueueItem> ayahQueue(int surah, int fromAyah) {
  QList<QueueItem> items;
  const SurahMeta* meta = SurahIndex::find(surah);
  if (!meta || fromAyah < 1) return items;
  const int count = meta->ayahCount;
  for (int a = fromAyah; a <= count; ++a) items.append({surah, a});
  return items;
}

MediaItem recitationMediaItem(const QueueItem& item, const QString& reciterName) {
  const SurahMeta* meta = SurahIndex::find(item.surah);
  const QString name = meta ? meta->name : QString();
  MediaItem media;
  if (item.ayah) {
    media.id = QStringLiteral("%1-%2").arg(item.surah).arg(*item.ayah);
    media.title = name + QStringLiteral(" · %1:%2").arg(item.surah).arg(*item.ayah);
  } else {
    media.id = QStringLiteral("%1-all").arg(item.surah);
    media.title = name;
  }
  media.album = QStringLiteral("Tavrel · Qur'an");
  media.artist = reciterName;
  return media;
}

PlaybackTimers PlaybackTimers::system() {
  PlaybackTimers timers;
  timers.now = [] { return QDateTime::currentDateTime(); };
  // Returns the function that cancels the timer. The QPointer turns null once the timer is gone,
  // so cancelling late or twice does no harm. Deletion is deferred because _sleepTick cancels from
  // inside the tick, while the timer is still emitting.
  timers.periodic = [](milliseconds interval, std::function<void()> tick) -> std::function<void()> {
    QPointer<QTimer> timer = new QTimer();
    timer->setInterval(interval);
    QObject::connect(timer, &QTimer::timeout, timer, std::move(tick));
    timer->start();
    return [timer] {
      if (!timer) return;
      timer->stop();
      timer->deleteLater();
    };
  };
  timers.delay = [](milliseconds delay, std::function<void()> fn) -> std::function<void()> {
    QPointer<QTimer> timer = new QTimer();
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn = std::move(fn)] {
      // Deferred deletion keeps the timer, and with it this lambda and fn, alive until fn has
      // returned.
      timer->deleteLater();
      fn();
    });
    timer->start(delay);
    return [timer] {
      if (timer) timer->deleteLater();
    };
  };
  return timers;
}

// ---------------------------------------------------------------------------------------------

QuranAudioController::QuranAudioController(std::shared_ptr<QuranAudioService> service,
                                           std::unique_ptr<AudioPlayer> player, PlaybackTimers timers, QObject* parent)
    : QObject(parent), _service(std::move(service)), _player(std::move(player)), _timers(std::move(timers)) {
  _subs.append(connect(_player.get(), &AudioPlayer::playingChanged, this, [this] { _emit(); }));
  _subs.append(connect(_player.get(), &AudioPlayer::completed, this, [this] { _onCompleted(); }));
  _subs.append(connect(_player.get(), &AudioPlayer::positionChanged, this, [this] { _emit(); }));
  _subs.append(connect(_player.get(), &AudioPlayer::durationChanged, this, [this] { _emit(); }));
  // A playback error ends the whole recitation, not just the item: stop clears the queue and
  // publishes the idle state.
  _subs.append(connect(_player.get(), &AudioPlayer::errorOccurred, this, [this](const QString& error) {
    diag(lcQuranAudio(), "playback failed", error);
    stop();
  }));
}

QuranAudioController::~QuranAudioController() { dispose(); }

// The state is stored before the signal goes out, so a listener that reads playback() sees the new
// value.
void QuranAudioController::_publish(QuranPlayback value) {
  _state = std::move(value);
  emit playbackChanged();
}

// Rebuilds the snapshot from the fields and the player each time. With no valid index the surah
// stays unset, which bindMediaSession shows as stopped.
void QuranAudioController::_emit() {
  if (!_mounted) return;
  QuranPlayback s;
  if (_indexValid(_index)) {
    const QueueItem& item = _queue.at(_index);
    s.surah = item.surah;
    s.ayah = item.ayah;
  }
  s.playing = _player->isPlaying() && !_player->isCompleted();
  s.position = _player->position();
  s.duration = _player->duration();
  s.queue = _queue;  // shared, not copied
  s.index = _index;
  s.loopMode = _loopMode;
  s.loopRemaining = _loopRemaining;
  s.loopTotal = _loopTotal;
  s.repeatEach = _repeatEach;
  s.repeatRemaining = _repeatRemaining;
  // The cached value, refreshed by setSleepTimer and by each tick, so position updates in between
  // do not change the remaining time shown.
  s.sleep = _sleepShown;
  _publish(std::move(s));
}

// The end-of-surah mode has no remaining time. A deadline already passed reads as zero, not as a
// negative duration.
std::optional<SleepTimer> QuranAudioController::_sleepTimerState() const {
  if (_sleepAtEndOfSurah) return SleepTimer{.remaining = std::nullopt, .endOfSurah = true};
  if (_sleepEndsAt) {
    const qint64 left = _timers.now().msecsTo(*_sleepEndsAt);
    return SleepTimer{.remaining = milliseconds(std::max<qint64>(left, 0)), .endOfSurah = false};
  }
  return std::nullopt;
}

QFuture<bool> QuranAudioController::_loadCurrent() {
  // Raised even when the index turns out invalid, so a load still on its way becomes stale in
  // either case. The future yields true only for an item that was really loaded.
  const int g = ++_generation;
  if (!_indexValid(_index)) return QtFuture::makeReadyFuture(false);
  const QueueItem item = _queue.at(_index);
  // An ayah's address is known at once, while a whole surah may have to be resolved first;
  // onNextTurn gives both the same timing.
  QFuture<QString> source = item.ayah ? QtFuture::makeReadyFuture(_service->ayahStreamUrl(item.surah, *item.ayah))
                                      : _service->resolveSurahSource(item.surah);
  return onNextTurn(this, source)
      .then(this,
            [this, g, item](QFuture<QString> resolved) -> QFuture<bool> {
              const QString src = resolved.result();
              // Something newer took over while the source was being resolved. False tells the
              // caller not to start playing, and the player has not been touched.
              if (_generation != g || !_mounted) return QtFuture::makeReadyFuture(false);
              if (src.isEmpty()) throw RecitationRangeError(item.surah, item.ayah.value_or(0));
              // Whatever does not begin with "http", in any letter case, is taken as a path on the
              // local disk.
              const bool remote = src.startsWith(QLatin1String("http"), Qt::CaseInsensitive);
              const QUrl url = remote ? QUrl(src) : QUrl::fromLocalFile(src);
              return _player->load(url, recitationMediaItem(item, _service->sources().reciterName))
                  .then(this, [this](QFuture<void> loaded) {
                    // The load has already finished here; the call is made because it rethrows a
                    // stored exception, which would otherwise be lost.
                    loaded.waitForFinished();
                    _emit();
                    return true;
                  });
            })
      .unwrap();
}

QFuture<void> QuranAudioController::_loadAndPlay() {
  return _loadCurrent().then(this, [this](QFuture<bool> loaded) {
    if (loaded.result() && _mounted) _player->play();
  });
}

QFuture<void> QuranAudioController::_stopUnlessSupersededOn(QFuture<void> future) {
  return future.then(this, [this](QFuture<void> f) {
    try {
      f.waitForFinished();
    } catch (...) {
      _stopUnlessSuperseded(std::current_exception());
    }
  });
}

// AudioLoadInterrupted is taken to mean that another load replaced this one. Stopping then would
// clear the queue the newer request has just set up, so only other errors end the recitation.
void QuranAudioController::_stopUnlessSuperseded(std::exception_ptr error) {
  try {
    std::rethrow_exception(error);
  } catch (const AudioLoadInterrupted&) {
    return;
  } catch (const std::exception& e) {
    diag(lcQuranAudio(), "recitation stopped", e);
  } catch (...) {
    diag(lcQuranAudio(), "recitation stopped", describeCurrentException());
  }
  stop();
}

// A repeat count of 1 means one plain play, and a loop total of 0 means no ayah loop. _loopMode is
// left as the listener set it.
void QuranAudioController::_clearRepeatLoop() {
  _loopRemaining = 0;
  _loopTotal = 0;
  _loopGapSec = 0;
  _repeatRemaining = 1;
  _repeatEach = 1;
}

QFuture<void> QuranAudioController::playSurah(int surah) {
  if (!_mounted) return QtFuture::makeReadyFuture();
  if (!QuranAudioService::isSurahInRange(surah)) return failed(std::make_exception_ptr(RecitationRangeError(surah)));
  _clearRepeatLoop();
  QList<QueueItem> queue;
  queue.reserve(114 - surah + 1);
  // The queue runs on to the last surah: starting at 112 gives 112, 113 and 114. Entries without
  // an ayah stand for whole surahs.
  for (int s = surah; s <= 114; ++s) queue.append({s, std::nullopt});
  _queue = std::move(queue);
  _index = 0;
  return _loadAndPlay();
}

QFuture<void> QuranAudioController::playAyah(int surah, int ayah) {
  if (!_mounted) return QtFuture::makeReadyFuture();
  if (!QuranAudioService::isAyahInRange(surah, ayah)) {
    return failed(std::make_exception_ptr(RecitationRangeError(surah, ayah)));
  }
  _clearRepeatLoop();
  _queue = ayahQueue(surah, ayah);
  _index = 0;
  // A failed load is logged and stops the recitation, and the returned future still finishes
  // normally; playSurah instead passes the failure to its caller.
  return _stopUnlessSupersededOn(_loadAndPlay());
}

QFuture<void> QuranAudioController::playAyahLoop(const AyahLoop& loop) {
  if (!_mounted) return QtFuture::makeReadyFuture();
  if (!QuranAudioService::isAyahInRange(loop.surah, loop.ayah)) {
    return failed(std::make_exception_ptr(RecitationRangeError(loop.surah, loop.ayah)));
  }
  // Any negative count becomes -1, the endless loop. Zero leaves the loop off, so the single
  // queued ayah plays once and the recitation stops.
  _loopTotal = _loopRemaining = loop.repetitions < 0 ? -1 : loop.repetitions;
  _loopGapSec = std::clamp(loop.gapSeconds, 0, 30);
  _repeatEach = _repeatRemaining = 1;
  _queue = {QueueItem{loop.surah, loop.ayah}};
  _index = 0;
  // Turned off so that the ayah ends after its count; with mode all or one it would start again
  // when the count is zero.
  _loopMode = LoopMode::off;
  return _loadAndPlay().then(this, [this](QFuture<void> f) {
    f.waitForFinished();
    _emit();
  });
}

QFuture<void> QuranAudioController::playQueue(const QList<QueueItem>& items, int repeatEach, int startIndex) {
  if (!_mounted || items.isEmpty()) return QtFuture::makeReadyFuture();
  // Entries outside the tables are dropped; the start keeps pointing at the same entry (or the
  // next one that is kept).
  const qsizetype start = std::clamp<qsizetype>(startIndex, 0, items.size() - 1);
  QList<QueueItem> kept;
  kept.reserve(items.size());
  int keptStart = 0;
  for (qsizetype i = 0; i < items.size(); ++i) {
    if (!isValidItem(items.at(i))) continue;
    // Counts the kept entries before the start. With start 2 and entry 0 dropped, the same entry
    // is now at index 1.
    if (i < start) ++keptStart;
    kept.append(items.at(i));
  }
  if (kept.isEmpty()) return QtFuture::makeReadyFuture();
  _loopRemaining = 0;
  _loopTotal = 0;
  _loopGapSec = 0;
  _repeatEach = _repeatRemaining = std::clamp(repeatEach, 1, 99);
  _queue = std::move(kept);
  // When the start entry and all after it were dropped, keptStart equals the queue size; the clamp
  // then picks the last kept entry.
  _index = std::clamp<int>(keptStart, 0, static_cast<int>(_queue.size()) - 1);
  return _stopUnlessSupersededOn(_loadAndPlay());
}

QFuture<void> QuranAudioController::pause() {
  if (_mounted) _player->pause();
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::resume() {
  if (_mounted) _player->play();
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::togglePlayPause() {
  // Decides on the published snapshot, so the button does what the listener currently sees.
  if (_state.playing) return pause();
  if (_state.surah || !_queue.isEmpty()) return resume();
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::stop() {
  if (!_mounted) return QtFuture::makeReadyFuture();
  // Raised before the player stops, so pending loads are already stale if its signals run
  // handlers, and again afterwards, for a load that such a handler may have started.
  ++_generation;
  _player->stop();
  ++_generation;
  _cancelSleepTimer();
  _queue.clear();
  _index = 0;
  _clearRepeatLoop();
  if (_mounted) _publish(QuranPlayback::idle());
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::next() {
  // At the last entry this does nothing, even in mode all; wrapping round happens only when an
  // item plays to its end.
  if (!_mounted || !_indexValid(_index + 1)) return QtFuture::makeReadyFuture();
  ++_index;
  _repeatRemaining = _repeatEach;
  return _stopUnlessSupersededOn(_loadAndPlay());
}

QFuture<void> QuranAudioController::previous() {
  if (!_mounted) return QtFuture::makeReadyFuture();
  // The entry about to play gets its full repeat count again, also when the first one is merely
  // rewound.
  _repeatRemaining = _repeatEach;
  if (_index <= 0) {
    _player->seek(milliseconds(0));
    _emit();
    return QtFuture::makeReadyFuture();
  }
  --_index;
  return _stopUnlessSupersededOn(_loadAndPlay());
}

QFuture<void> QuranAudioController::jumpToIndex(int index) {
  if (!_mounted || !_indexValid(index)) return QtFuture::makeReadyFuture();
  _index = index;
  _repeatRemaining = _repeatEach;
  return _loadAndPlay();
}

QFuture<void> QuranAudioController::removeAt(int index) {
  if (!_mounted || !_indexValid(index)) return QtFuture::makeReadyFuture();
  if (index == _index) {
    _queue.removeAt(index);
    if (_queue.isEmpty()) return stop();
    // The entry after the removed one slides into the same index and plays next. If the last of
    // three was removed, index 2 becomes 1.
    if (_index >= _queue.size()) _index = static_cast<int>(_queue.size()) - 1;
    return _loadAndPlay();
  }
  _queue.removeAt(index);
  // An earlier entry left the list, so the current one moved down by one; playback itself goes on
  // undisturbed.
  if (index < _index) --_index;
  _emit();
  return QtFuture::makeReadyFuture();
}

void QuranAudioController::reorder(int oldIndex, int newIndex) {
  if (!_mounted || oldIndex == newIndex || !_indexValid(oldIndex)) return;
  // newIndex counts positions before the removal (a list view's drop position).
  newIndex = std::clamp(newIndex, 0, static_cast<int>(_queue.size()));
  // Taking the item out shifts the later positions down by one. In A B C D, moving index 0 to drop
  // position 3 inserts at 2 and gives B C A D.
  if (oldIndex < newIndex) --newIndex;
  const QueueItem item = _queue.takeAt(oldIndex);
  _queue.insert(newIndex, item);
  // The current index follows the entry being played. In that example, if B was playing at index
  // 1, the second case applies and it becomes 0.
  if (oldIndex == _index) {
    _index = newIndex;
  } else if (oldIndex < _index && _index <= newIndex) {
    --_index;
  } else if (newIndex <= _index && _index < oldIndex) {
    ++_index;
  }
  _emit();
}

QFuture<void> QuranAudioController::setLoopMode(LoopMode mode) {
  if (!_mounted || mode == _loopMode) return QtFuture::makeReadyFuture();
  _loopMode = mode;
  _emit();
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::cycleLoop() {
  if (!_mounted) return QtFuture::makeReadyFuture();
  _loopMode = _loopMode == LoopMode::off ? LoopMode::all : _loopMode == LoopMode::all ? LoopMode::one : LoopMode::off;
  _emit();
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::setSpeed(double rate) {
  // Zero, negative, infinite and NaN rates are ignored, and the speed stays as it was.
  if (_mounted && std::isfinite(rate) && rate > 0) _player->setRate(rate);
  return QtFuture::makeReadyFuture();
}

QFuture<void> QuranAudioController::setSleepTimer(std::optional<milliseconds> duration, bool endOfSurah) {
  if (!_mounted) return QtFuture::makeReadyFuture();
  // A new setting replaces the old one. With no positive duration and endOfSurah false, nothing
  // follows and the call simply switches the timer off.
  _cancelSleepTimer();
  if (endOfSurah) {
    _sleepAtEndOfSurah = true;
  } else if (duration && duration->count() > 0) {
    // Stored as a deadline on the clock, so late or skipped ticks do not lengthen the wait.
    _sleepEndsAt = _timers.now().addMSecs(duration->count());
    QPointer<QuranAudioController> self(this);
    _sleepTimer = _timers.periodic(milliseconds(1000), [self] {
      if (self) self->_sleepTick();
    });
  }
  _sleepShown = _sleepTimerState();
  _emit();
  return QtFuture::makeReadyFuture();
}

void QuranAudioController::_cancelSleepTimer() {
  if (_sleepTimer) {
    // Moved out and cleared before the call, so the member no longer offers a cancelled timer.
    auto cancel = std::move(_sleepTimer);
    _sleepTimer = nullptr;
    cancel();
  }
  _sleepEndsAt.reset();
  _sleepAtEndOfSurah = false;
  _sleepShown.reset();
  // The volume is touched only when the fade had lowered it. Since stop halts the player before
  // calling this, full volume returns after the sound has ended.
  if (_fading) {
    _fading = false;
    _player->setVolume(1.0);
  }
}

void QuranAudioController::_sleepTick() {
  if (!_mounted || !_sleepEndsAt) return;
  const qint64 left = _timers.now().msecsTo(*_sleepEndsAt);
  if (left > 0) {
    if (left <= 10000) {
      _fading = true;
      // Falls in a straight line over the last ten seconds: 5000 ms left gives a volume of 0.5.
      _player->setVolume(static_cast<double>(left) / 10000.0);
    }
    _sleepShown = _sleepTimerState();
    _emit();
    return;
  }
  if (_sleepTimer) {
    auto cancel = std::move(_sleepTimer);
    _sleepTimer = nullptr;
    cancel();
  }
  try {
    stop();
  } catch (const std::exception& e) {
    diag(lcQuranAudio(), "sleep timer stop failed", e);
  }
}

void QuranAudioController::_onCompleted() {
  _emit();
  try {
    _advanceOrStop();
  } catch (...) {
    _stopUnlessSuperseded(std::current_exception());
  }
}

// True for a whole surah, for the last ayah of a surah, at the end of the queue and where the next
// entry is from another surah. Ayah 2:285 followed by 2:286 gives false.
bool QuranAudioController::_endsSurah(int index) const {
  if (!_indexValid(index)) return true;
  const QueueItem& item = _queue.at(index);
  if (!item.ayah) return true;
  const SurahMeta* meta = SurahIndex::find(item.surah);
  if (!meta || *item.ayah >= meta->ayahCount) return true;
  if (index + 1 >= _queue.size()) return true;
  return _queue.at(index + 1).surah != item.surah;
}

void QuranAudioController::_restartCurrent(int g0) {
  _player->seek(milliseconds(0));
  // A handler run by the seek may have started or stopped something; playing now would then act on
  // the wrong item.
  if (_generation != g0 || !_mounted) return;
  _player->play();
  _emit();
}

void QuranAudioController::_advanceOrStop() {
  if (!_mounted) return;
  // 1. The end-of-surah sleep.
  if (_sleepAtEndOfSurah && _endsSurah(_index)) {
    stop();
    return;
  }
  const int g0 = _generation;
  // 2. The ayah loop: R repetitions are R plays in all; -1 never ends by itself.
  if (_loopTotal != 0) {
    // Three repetitions count 3 to 2 and 2 to 1 with a restart each, then reach 0 and stop: three
    // plays. The endless -1 is never lowered.
    if (_loopRemaining > 0) --_loopRemaining;
    if (_loopRemaining == 0 && _loopTotal > 0) {
      _loopTotal = 0;
      stop();
      return;
    }
    if (_loopGapSec > 0) {
      QPointer<QuranAudioController> self(this);
      // The delay is not cancelled when the listener moves on; the generation test turns a late
      // call into nothing.
      _timers.delay(std::chrono::seconds(_loopGapSec), [self, g0] {
        if (!self || self->_generation != g0 || !self->_mounted) return;
        self->_restartCurrent(g0);
      });
      return;
    }
    _restartCurrent(g0);
    return;
  }
  // 3. The per-item repeat count.
  if (_repeatRemaining >= 2) {
    --_repeatRemaining;
    _restartCurrent(g0);
    return;
  }
  // 4. The item is finished.
  if (_loopMode == LoopMode::one) {
    _player->seek(milliseconds(0));
    if (_generation != g0 || !_mounted) return;
    _player->play();
    return;
  }
  _repeatRemaining = _repeatEach;
  if (_index + 1 < _queue.size()) {
    ++_index;
  } else if (_loopMode == LoopMode::all && !_queue.isEmpty()) {
    _index = 0;
  } else {
    stop();
    return;
  }
  _loadCurrent().then(this, [this, g0](QFuture<bool> loaded) {
    try {
      // _loadCurrent raises the generation exactly once, so g0 + 1 means that nothing else has
      // intervened since the item ended.
      if (!loaded.result() || _generation != g0 + 1 || !_mounted) return;
      _player->play();
    } catch (...) {
      _stopUnlessSuperseded(std::current_exception());
    }
  });
}

// May run twice, from the provider's dispose hook and from the destructor; the second call returns
// at once. The signals are disconnected before the player stops, so no completion or state change
// comes back, and no idle state is published.
void QuranAudioController::dispose() {
  if (!_mounted) return;
  if (_sleepTimer) {
    auto cancel = std::move(_sleepTimer);
    _sleepTimer = nullptr;
    cancel();
  }
  for (const auto& sub : _subs) disconnect(sub);
  _subs.clear();
  ++_generation;
  _player->stop();
  _mounted = false;
}

void bindMediaSession(std::unique_ptr<MediaSession> owned, QuranAudioController* controller) {
  MediaSession* session = owned.release();
  // The controller becomes the owner, so the session is deleted with it and the raw pointers
  // captured below do not outlive their objects.
  session->setParent(controller);
  QObject::connect(session, &MediaSession::playRequested, controller, [controller] { controller->resume(); });
  QObject::connect(session, &MediaSession::pauseRequested, controller, [controller] { controller->pause(); });
  QObject::connect(session, &MediaSession::playPauseRequested, controller,
                   [controller] { controller->togglePlayPause(); });
  QObject::connect(session, &MediaSession::stopRequested, controller, [controller] { controller->stop(); });
  QObject::connect(session, &MediaSession::nextRequested, controller, [controller] { controller->next(); });
  QObject::connect(session, &MediaSession::previousRequested, controller, [controller] { controller->previous(); });
  auto show = [session, controller] {
    const QuranPlayback& p = controller->playback();
    const auto status = !p.surah    ? MediaSession::Status::stopped
                        : p.playing ? MediaSession::Status::playing
                                    : MediaSession::Status::paused;
    session->update(status, p.surah ? controller->player()->mediaItem() : MediaItem{});
  };
  QObject::connect(controller, &QuranAudioController::playbackChanged, session, show);
  // The signal reports only later changes, so the session is given the current state once by hand.
  show();
}

// ---------------------------------------------------------------------------------------------
// Cells

Provider<std::function<std::unique_ptr<AudioPlayer>()>> recitationPlayerFactoryProvider(
    "recitationPlayerFactory",
    [](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) -> std::function<std::unique_ptr<AudioPlayer>()> {
      return [] { return std::make_unique<SystemAudioPlayer>(); };
    });

Provider<std::shared_ptr<QuranAudioController>> quranAudioControllerProvider(
    "quranAudioController", [](Ref<std::shared_ptr<QuranAudioController>>& ref) {
      auto service = ref.watch(quranAudioServiceProvider);
      const auto& makePlayer = ref.read(recitationPlayerFactoryProvider);
      PlaybackTimers timers = PlaybackTimers::system();
      // Replaces only the clock, on which the sleep deadline is reckoned; ticks and delays still
      // run on real timers.
      timers.now = [clock = ref.read(clockProvider)] { return readClock(clock); };
      auto controller = std::make_shared<QuranAudioController>(service, makePlayer(), std::move(timers));

      // The speed follows the loaded settings (nothing while they load).
      StateContainer* container = &ref.container();
      // Captures a plain pointer. The controller is the connection's context, so the connection
      // ends with it, whereas a shared pointer here would keep it alive.
      auto applySpeed = [container, c = controller.get()] {
        const auto& settings = container->read(settingsControllerProvider);
        if (settings && settings->isLoaded()) c->setSpeed(settings->state()->audioPlaybackRate);
      };
      QObject::connect(container->cell(settingsStateProvider), &CellBase::changed, controller.get(), applySpeed);
      applySpeed();

      // The system's media controls show the current item and steer the controller.
      if (auto session = ref.read(mediaSessionFactoryProvider)())
        bindMediaSession(std::move(session), controller.get());

      // The hook holds a share of the controller, so the object still exists when it is disposed.
      ref.onDispose([controller] { controller->dispose(); });
      return controller;
    });
