#pragma once

#include "app/core/media/audio_player.h"

#include <functional>
#include <memory>

// The program's audio player. Qt Multimedia and its backend (GStreamer on Linux, with a dozen
// codec and sound-server libraries) live in the media module, data/media.so, which this player
// loads at its first load(): the program holds its players from the start, but nothing needs
// that stack before the first adhan or recitation. Until then the player answers from what was
// set on it (rate, volume); afterwards it forwards to the module's player. When the module
// cannot be loaded every load fails with AudioPlayerError.
class SystemAudioPlayer : public AudioPlayer {
  Q_OBJECT
 public:
  // Makes the player that does the work; the default loads the media module.
  using Backend = std::function<std::unique_ptr<AudioPlayer>()>;

  explicit SystemAudioPlayer(QObject* parent = nullptr);
  explicit SystemAudioPlayer(Backend backend, QObject* parent = nullptr);
  ~SystemAudioPlayer() override;

  QFuture<void> load(const QUrl& source, const MediaItem& item) override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(std::chrono::milliseconds position) override;
  void setRate(double rate) override;
  void setVolume(double volume) override;

  bool isPlaying() const override;
  bool isCompleted() const override;
  std::chrono::milliseconds position() const override;
  std::chrono::milliseconds duration() const override;
  double volume() const override;
  double rate() const override;
  MediaItem mediaItem() const override;

  // The media module's player, or an error text when the module cannot be loaded.
  static std::unique_ptr<AudioPlayer> loadModulePlayer(QString* error);

 private:
  // The backend's player, made at the first call; null when it could not be made.
  AudioPlayer* backend();

  Backend _makeBackend;
  std::unique_ptr<AudioPlayer> _player;
  QString _failure;  // why there is no backend player
  double _rate = 1.0;
  double _volume = 1.0;
};
