/*
 * Drives a QMediaPlayer and its output, turning Qt's status and error signals into one future per
 * load and the player's own signals. _loading holds the promise of the load under way; onStatus
 * finishes it or failLoad fails it, and both empty the field first. While a load is pending its
 * errors go to the future; later ones go out through errorOccurred, held to one per source by
 * _sourceFailed.
 */
#include "media/qt_audio_player.h"

#include <algorithm>

void QtAudioPlayer::selectBackend() {
#ifdef Q_OS_LINUX
  // Also over a user's own choice: the FFmpeg backend would crash without an audio device.
  if (qgetenv("QT_MEDIA_BACKEND") != "gstreamer") qputenv("QT_MEDIA_BACKEND", "gstreamer");
#endif
}

QtAudioPlayer::QtAudioPlayer(QObject* parent) : AudioPlayer(parent) {
  selectBackend();
  _output = std::make_unique<QAudioOutput>();
  _player = std::make_unique<QMediaPlayer>();
  _player->setAudioOutput(_output.get());
  connect(_player.get(), &QMediaPlayer::mediaStatusChanged, this, &QtAudioPlayer::onStatus);
  connect(_player.get(), &QMediaPlayer::errorOccurred, this, &QtAudioPlayer::onError);
  connect(_player.get(), &QMediaPlayer::playbackStateChanged, this, [this] { setPlayingFlag(); });
  connect(_player.get(), &QMediaPlayer::positionChanged, this, &AudioPlayer::positionChanged);
  connect(_player.get(), &QMediaPlayer::durationChanged, this, &AudioPlayer::durationChanged);
}

QtAudioPlayer::~QtAudioPlayer() {
  failLoad(std::make_exception_ptr(AudioLoadInterrupted()));
  // The player is a member and is destroyed only after this body, so its last signals must no
  // longer reach this object.
  _player->disconnect(this);
}

void QtAudioPlayer::failLoad(std::exception_ptr error) {
  if (!_loading) return;
  try {
    // Rethrown just to learn the type: an AudioPlayerError marks the source as failed, so Qt's
    // further reports of the same failure are not emitted as well.
    std::rethrow_exception(error);
  } catch (const AudioPlayerError&) {
    _sourceFailed = true;
  } catch (...) {
  }
  // Emptied before the promise finishes, because a continuation on the future may run inside
  // finish() and start another load.
  auto promise = std::move(_loading);
  _loading.reset();
  promise->setException(error);
  promise->finish();
}

void QtAudioPlayer::setPlayingFlag() {
  // Once the end is reached, _completed makes this false whatever state Qt still reports.
  const bool playing = _player->playbackState() == QMediaPlayer::PlayingState && !_completed;
  if (playing == _playing) return;
  _playing = playing;
  emit playingChanged();
}

QFuture<void> QtAudioPlayer::load(const QUrl& source, const MediaItem& item) {
  failLoad(std::make_exception_ptr(AudioLoadInterrupted()));
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  auto future = promise->future();
  _completed = false;
  _sourceFailed = false;
  _item = item;
  _player->stop();
  // The same source again would not be opened anew.
  if (_player->source() == source) _player->setSource(QUrl());
  // Set after the old source is stopped and cleared, so signals from those steps cannot settle the
  // new promise, and before setSource, which may report at once.
  _loading = promise;
  _player->setSource(source);
  // A status that is already final (an empty source, a source Qt rejects at once).
  if (_loading == promise) onStatus(_player->mediaStatus());
  return future;
}

void QtAudioPlayer::onStatus(QMediaPlayer::MediaStatus status) {
  switch (status) {
    case QMediaPlayer::LoadedMedia:
    case QMediaPlayer::BufferedMedia:
      if (_loading) {
        auto promise = std::move(_loading);
        _loading.reset();
        promise->finish();
      }
      break;
    case QMediaPlayer::InvalidMedia:
      if (_loading) {
        failLoad(std::make_exception_ptr(AudioPlayerError(
            _player->errorString().isEmpty() ? QStringLiteral("Invalid media") : _player->errorString())));
      } else if (!_sourceFailed) {
        _sourceFailed = true;
        emit errorOccurred(_player->errorString());
      }
      break;
    case QMediaPlayer::EndOfMedia:
      if (_completed) break;
      // Set before the signals, so listeners of completed() find isPlaying() false, and a repeated
      // end status is ignored until a play, seek, load or stop clears it.
      _completed = true;
      setPlayingFlag();
      emit completed();
      break;
    default: break;
  }
}

void QtAudioPlayer::onError(QMediaPlayer::Error error, const QString& text) {
  if (error == QMediaPlayer::NoError) return;
  const QString message = text.isEmpty() ? QStringLiteral("Media error %1").arg(static_cast<int>(error)) : text;
  if (_loading) {
    failLoad(std::make_exception_ptr(AudioPlayerError(message)));
    return;
  }
  // InvalidMedia and this signal can both report one failure; whichever comes first sets the flag
  // and the other is dropped.
  if (_player->source().isEmpty() || _sourceFailed) return;
  _sourceFailed = true;
  emit errorOccurred(message);
}

void QtAudioPlayer::play() {
  if (_player->source().isEmpty()) return;
  // Playing after the end starts over from 0.
  if (_completed) {
    _completed = false;
    _player->setPosition(0);
  }
  _player->play();
  setPlayingFlag();
}

void QtAudioPlayer::pause() {
  _player->pause();
  setPlayingFlag();
}

void QtAudioPlayer::stop() {
  failLoad(std::make_exception_ptr(AudioLoadInterrupted()));
  _completed = false;
  _sourceFailed = false;
  _item = {};
  _player->stop();
  _player->setSource(QUrl());
  setPlayingFlag();
}

void QtAudioPlayer::seek(std::chrono::milliseconds position) {
  // Leaves the completed state, so a following play() goes on from this position instead of
  // returning to 0.
  _completed = false;
  _player->setPosition(position.count());
  setPlayingFlag();
}

void QtAudioPlayer::setRate(double rate) { _player->setPlaybackRate(rate); }

// Values outside 0 to 1 are clamped: 1.5 sets 1.0.
void QtAudioPlayer::setVolume(double volume) { _output->setVolume(static_cast<float>(std::clamp(volume, 0.0, 1.0))); }

bool QtAudioPlayer::isPlaying() const { return _playing; }

std::chrono::milliseconds QtAudioPlayer::position() const { return std::chrono::milliseconds(_player->position()); }

std::chrono::milliseconds QtAudioPlayer::duration() const {
  return std::chrono::milliseconds(std::max<qint64>(_player->duration(), 0));
}

double QtAudioPlayer::volume() const { return _output->volume(); }

double QtAudioPlayer::rate() const { return _player->playbackRate(); }
