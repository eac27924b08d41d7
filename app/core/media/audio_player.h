#pragma once

#include <QFuture>
#include <QObject>
#include <QString>
#include <QUrl>

#include <chrono>
#include <stdexcept>

// What the system's media controls show for the item a player holds.
struct MediaItem {
  QString id;
  QString title;
  QString album;
  QString artist;

  bool operator==(const MediaItem&) const = default;
};

// A load that a newer load or a stop cut short. Callers that started a newer request ignore it.
class AudioLoadInterrupted : public std::runtime_error {
 public:
  AudioLoadInterrupted() : std::runtime_error("Loading interrupted") {}
};

// A source the player could not open or decode, or a failure while it played.
class AudioPlayerError : public std::runtime_error {
 public:
  explicit AudioPlayerError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

// One audio player: the recitation controller's and the adhan's. Everything runs on the UI thread.
//
// load() replaces the current source (an http(s) URL or a local file URL) and completes once the
// source is ready to play; it never starts playback. It fails with AudioPlayerError when the
// source cannot be opened, and with AudioLoadInterrupted when another load or a stop comes first.
// The player's own loop setting is never used: callers repeat items themselves.
class AudioPlayer : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;
  ~AudioPlayer() override = default;

  virtual QFuture<void> load(const QUrl& source, const MediaItem& item) = 0;
  virtual void play() = 0;
  virtual void pause() = 0;
  // Stops playback and drops the source; a load still running fails as interrupted.
  virtual void stop() = 0;
  virtual void seek(std::chrono::milliseconds position) = 0;
  virtual void setRate(double rate) = 0;
  // 0.0 (silent) to 1.0 (full).
  virtual void setVolume(double volume) = 0;

  // Playing: asked to play and not at the end of the item.
  virtual bool isPlaying() const = 0;
  // The loaded item has played to its end (cleared by the next play, seek, load or stop).
  virtual bool isCompleted() const = 0;
  virtual std::chrono::milliseconds position() const = 0;
  // Zero until the source reports it.
  virtual std::chrono::milliseconds duration() const = 0;
  virtual double volume() const = 0;
  virtual double rate() const = 0;
  // The item of the loaded (or loading) source; empty after a stop.
  virtual MediaItem mediaItem() const = 0;

 signals:
  // The playing flag changed.
  void playingChanged();
  // The item played to its end (isCompleted() is true, isPlaying() false).
  void completed();
  void positionChanged();
  void durationChanged();
  // A failure outside a load (a stream that breaks off, a decoder error while playing).
  void errorOccurred(const QString& error);
};
