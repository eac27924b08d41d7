#pragma once

#include "app/core/media/audio_player.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QPromise>

#include <memory>

// The audio player over Qt Multimedia. On Linux it always runs on the GStreamer backend: the
// FFmpeg backend of Qt 6.4 crashes where there is no audio device.
//
// A load waits for the media to be loaded or buffered and fails on invalid media or an error;
// the end of the media is the completion. Qt has no "interrupted" state of its own: a load that a
// newer load or a stop replaces fails with AudioLoadInterrupted.
class QtAudioPlayer : public AudioPlayer {
  Q_OBJECT
 public:
  explicit QtAudioPlayer(QObject* parent = nullptr);
  ~QtAudioPlayer() override;

  QFuture<void> load(const QUrl& source, const MediaItem& item) override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(std::chrono::milliseconds position) override;
  void setRate(double rate) override;
  void setVolume(double volume) override;

  bool isPlaying() const override;
  bool isCompleted() const override { return _completed; }
  std::chrono::milliseconds position() const override;
  std::chrono::milliseconds duration() const override;
  double volume() const override;
  double rate() const override;
  MediaItem mediaItem() const override { return _item; }

  // Chooses the GStreamer backend for this process; call before the first media object exists
  // (the constructor calls it too).
  static void selectBackend();

 private:
  void onStatus(QMediaPlayer::MediaStatus status);
  void onError(QMediaPlayer::Error error, const QString& text);
  void failLoad(std::exception_ptr error);
  void setPlayingFlag();

  std::unique_ptr<QAudioOutput> _output;
  std::unique_ptr<QMediaPlayer> _player;
  std::shared_ptr<QPromise<void>> _loading;
  MediaItem _item;
  bool _completed = false;
  bool _playing = false;
  bool _sourceFailed = false;  // the load of this source failed: later reports of it are not news
};
