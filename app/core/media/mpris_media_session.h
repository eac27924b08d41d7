#pragma once

#include "app/core/media/media_session.h"

#include <QDBusConnection>
#include <QString>

// The media controls of the desktop over MPRIS 2: the service "org.mpris.MediaPlayer2.<name>"
// with the object /org/mpris/MediaPlayer2 (Identity, PlaybackStatus, Metadata; Play, Pause,
// PlayPause, Stop, Next, Previous). Changes are announced with PropertiesChanged.
class MprisMediaSession : public MediaSession {
  Q_OBJECT
 public:
  static constexpr const char* objectPath = "/org/mpris/MediaPlayer2";

  MprisMediaSession(QDBusConnection bus, const QString& name = QStringLiteral("tavrel"),
                    const QString& identity = QStringLiteral("Tavrel"), QObject* parent = nullptr);
  ~MprisMediaSession() override;

  // Whether the service name and the object were registered on the bus.
  bool isRegistered() const { return _registered; }
  QString serviceName() const { return _serviceName; }

  void update(Status status, const MediaItem& item) override;

  // Read by the adaptors.
  QString identity() const { return _identity; }
  QString playbackStatus() const;
  QVariantMap metadata() const;

 private:
  void announce(const QVariantMap& changed);

  QDBusConnection _bus;
  QString _serviceName;
  QString _identity;
  bool _registered = false;
  Status _status = Status::stopped;
  MediaItem _item;
};
