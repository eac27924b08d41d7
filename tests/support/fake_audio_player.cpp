/*
 * Stands in for media playback by changing fields and emitting signals, so a test decides when
 * things happen. One promise in _pending represents the load in progress; finishing, failing or
 * interrupting it takes it out of the member, and a later attempt to settle it finds nothing and
 * returns. Changes between playing and paused go through setPlaying().
 */
#include "tests/support/fake_audio_player.h"

#include <QTimer>

FakeAudioPlayer::~FakeAudioPlayer() { interruptPending(); }

// The promise leaves _pending before it is settled, because a continuation may run inside finish()
// and call load() or stop() again.
void FakeAudioPlayer::interruptPending() {
  if (!_pending) return;
  auto promise = std::move(_pending);
  _pending.reset();
  promise->setException(std::make_exception_ptr(AudioLoadInterrupted()));
  promise->finish();
}

QFuture<void> FakeAudioPlayer::load(const QUrl& source, const MediaItem& item) {
  interruptPending();
  calls << QStringLiteral("load ") + item.id;
  sources << source;
  _loadedItems << item;
  _item = item;
  _completed = false;
  // The position returns to zero without positionChanged; only seek() and setPosition() announce
  // it.
  _position = std::chrono::milliseconds(0);
  setPlaying(false);

  Load how = defaultLoad;
  if (!nextLoads.empty()) {
    how = nextLoads.front();
    nextLoads.pop_front();
  }
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto future = promise->future();
  _pending = promise;
  if (how == Load::ready) {
    // The timer keeps its own reference to the promise. If a second load replaced it before the
    // event loop ran, the comparison fails and the second load is left alone.
    QTimer::singleShot(0, this, [this, promise] {
      if (_pending == promise) finishLoad();
    });
  } else if (how == Load::fail) {
    QTimer::singleShot(0, this, [this, promise] {
      if (_pending == promise) failLoad();
    });
  }
  return future;
}

void FakeAudioPlayer::finishLoad() {
  if (!_pending) return;
  auto promise = std::move(_pending);
  _pending.reset();
  promise->finish();
}

void FakeAudioPlayer::failLoad(const QString& error) {
  if (!_pending) return;
  auto promise = std::move(_pending);
  _pending.reset();
  promise->setException(std::make_exception_ptr(AudioPlayerError(error)));
  promise->finish();
}

void FakeAudioPlayer::setPlaying(bool playing) {
  // A repeated play() or pause() is still logged by its caller but emits nothing here.
  if (_playing == playing) return;
  _playing = playing;
  emit playingChanged();
}

void FakeAudioPlayer::play() {
  calls << QStringLiteral("play");
  ++plays;
  _completed = false;
  setPlaying(true);
}

void FakeAudioPlayer::pause() {
  calls << QStringLiteral("pause");
  setPlaying(false);
}

void FakeAudioPlayer::stop() {
  calls << QStringLiteral("stop");
  interruptPending();
  _item = {};
  _completed = false;
  _position = std::chrono::milliseconds(0);
  setPlaying(false);
}

void FakeAudioPlayer::seek(std::chrono::milliseconds position) {
  calls << QStringLiteral("seek %1").arg(position.count());
  _completed = false;
  _position = position;
  emit positionChanged();
}

void FakeAudioPlayer::setRate(double rate) {
  calls << QStringLiteral("rate %1").arg(rate);
  _rate = rate;
}

void FakeAudioPlayer::setVolume(double volume) {
  calls << QStringLiteral("volume %1").arg(volume);
  volumes << volume;
  _volume = volume;
}

void FakeAudioPlayer::setPosition(std::chrono::milliseconds position) {
  _position = position;
  emit positionChanged();
}

void FakeAudioPlayer::setDuration(std::chrono::milliseconds duration) {
  _duration = duration;
  emit durationChanged();
}

void FakeAudioPlayer::finishItem() {
  // Completion and position are set before setPlaying(), so a playingChanged handler already sees
  // isCompleted() true and the position at the duration.
  _completed = true;
  _position = _duration;
  setPlaying(false);
  emit completed();
}

void FakeAudioPlayer::raiseError(const QString& error) { emit errorOccurred(error); }

QStringList FakeAudioPlayer::loadedIds() const {
  QStringList ids;
  for (const auto& item : _loadedItems) ids << item.id;
  return ids;
}
