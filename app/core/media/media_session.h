#pragma once

#include "app/core/media/audio_player.h"
#include "app/core/state/state_container.h"

#include <QObject>

#include <functional>
#include <memory>

// The system's media controls for the program's player: what they show (status and item) and the
// commands they send back. Linux: MPRIS on the session bus (MprisMediaSession).
class MediaSession : public QObject {
  Q_OBJECT
 public:
  enum class Status { stopped, playing, paused };
  using QObject::QObject;
  ~MediaSession() override = default;

  // What the controls show; an item with an empty id shows nothing.
  virtual void update(Status status, const MediaItem& item) = 0;

 signals:
  void playRequested();
  void pauseRequested();
  void playPauseRequested();
  void stopRequested();
  void nextRequested();
  void previousRequested();
};

// Makes the platform's media session, or null where there is none. Tests override it (a session on
// a private bus, or none).
using MediaSessionFactory = std::function<std::unique_ptr<MediaSession>()>;
extern Provider<MediaSessionFactory> mediaSessionFactoryProvider;
