#pragma once

// FakeAudioPlayer: an AudioPlayer for tests, without sound. Loads follow a script:
//   player.nextLoads = {FakeAudioPlayer::Load::late, FakeAudioPlayer::Load::fail};
// Each load takes the next entry (then `defaultLoad`): `ready` completes from the event loop,
// `late` waits for finishLoad() or failLoad(), `fail` fails with AudioPlayerError. A load still
// pending when another load or a stop comes fails with AudioLoadInterrupted, as the real player's.
//
// Everything the controller does is logged in `calls` ("load 18-10", "play", "pause", "seek 0",
// "stop", "rate 1.25", "volume 0.5"); `volumes` keeps each volume set. The test plays the media's
// part: setPosition(), setDuration(), finishItem() (the end of the item), raiseError().

#include "app/core/media/audio_player.h"

#include <QList>
#include <QPromise>
#include <QStringList>
#include <QUrl>

#include <deque>
#include <memory>

class FakeAudioPlayer : public AudioPlayer {
  Q_OBJECT
 public:
  enum class Load { ready, late, fail };

  explicit FakeAudioPlayer(QObject* parent = nullptr) : AudioPlayer(parent) {}
  ~FakeAudioPlayer() override;

  QFuture<void> load(const QUrl& source, const MediaItem& item) override;
  void play() override;
  void pause() override;
  void stop() override;
  void seek(std::chrono::milliseconds position) override;
  void setRate(double rate) override;
  void setVolume(double volume) override;

  bool isPlaying() const override { return _playing; }
  bool isCompleted() const override { return _completed; }
  std::chrono::milliseconds position() const override { return _position; }
  std::chrono::milliseconds duration() const override { return _duration; }
  double volume() const override { return _volume; }
  double rate() const override { return _rate; }
  MediaItem mediaItem() const override { return _item; }

  // The test's side.
  std::deque<Load> nextLoads;
  Load defaultLoad = Load::ready;
  QStringList calls;
  QList<double> volumes;
  QList<QUrl> sources;  // every source handed to load()
  int plays = 0;        // play() calls

  bool hasPendingLoad() const { return static_cast<bool>(_pending); }
  void finishLoad();
  void failLoad(const QString& error = QStringLiteral("Cannot open"));
  void setPosition(std::chrono::milliseconds position);
  void setDuration(std::chrono::milliseconds duration);
  // The loaded item played to its end.
  void finishItem();
  void raiseError(const QString& error);
  // The ids of the media items loaded, in order.
  QStringList loadedIds() const;

 private:
  void setPlaying(bool playing);
  void interruptPending();

  std::shared_ptr<QPromise<void>> _pending;
  QList<MediaItem> _loadedItems;
  MediaItem _item;
  bool _playing = false;
  bool _completed = false;
  std::chrono::milliseconds _position{0};
  std::chrono::milliseconds _duration{0};
  double _volume = 1.0;
  double _rate = 1.0;
};
