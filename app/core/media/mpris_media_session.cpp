/*
 * Publishes the playback state on the D-Bus session bus and turns method calls from desktop
 * controls into MediaSession signals. Two adaptors hang on the session as children: one answers
 * for the root interface, the other reads status and metadata back from the session and emits its
 * request signals. update() stores the new state, and announce() sends what changed as one
 * PropertiesChanged signal. Without a bus or a registration the session still keeps its state but
 * sends nothing. The provider at the end yields this session on Linux and null elsewhere.
 */
#include "app/core/media/mpris_media_session.h"

#include "app/core/util/diag.h"

#include <QDBusAbstractAdaptor>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QRegularExpression>
#include <QStringList>

Q_LOGGING_CATEGORY(lcMpris, "tavrel.media")

namespace {

// Sent as the first argument of PropertiesChanged, so it must equal the interface name declared on
// the player adaptor.
constexpr const char* kPlayerInterface = "org.mpris.MediaPlayer2.Player";

}  // namespace

// The root interface: who the player is; it can neither quit nor raise a window over the bus.
class MprisRootAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2")
  Q_PROPERTY(QString Identity READ identity)
  Q_PROPERTY(bool CanQuit READ no)
  Q_PROPERTY(bool CanRaise READ no)
  Q_PROPERTY(bool HasTrackList READ no)
  Q_PROPERTY(QStringList SupportedUriSchemes READ none)
  Q_PROPERTY(QStringList SupportedMimeTypes READ none)
 public:
  explicit MprisRootAdaptor(MprisMediaSession* session) : QDBusAbstractAdaptor(session), _session(session) {}
  QString identity() const { return _session->identity(); }
  bool no() const { return false; }
  QStringList none() const { return {}; }
 public slots:
  void Raise() {}
  void Quit() {}

 private:
  MprisMediaSession* _session;
};

// The getters read the session at the moment of the bus request, so a client sees the state of the
// last update(). The slots only emit: a Pause call leaves PlaybackStatus as it is until the
// program reports the new status through update().
class MprisPlayerAdaptor : public QDBusAbstractAdaptor {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.mpris.MediaPlayer2.Player")
  Q_PROPERTY(QString PlaybackStatus READ playbackStatus)
  Q_PROPERTY(QVariantMap Metadata READ metadata)
  Q_PROPERTY(bool CanGoNext READ yes)
  Q_PROPERTY(bool CanGoPrevious READ yes)
  Q_PROPERTY(bool CanPlay READ yes)
  Q_PROPERTY(bool CanPause READ yes)
  Q_PROPERTY(bool CanSeek READ no)
  Q_PROPERTY(bool CanControl READ yes)
 public:
  explicit MprisPlayerAdaptor(MprisMediaSession* session) : QDBusAbstractAdaptor(session), _session(session) {}
  QString playbackStatus() const { return _session->playbackStatus(); }
  QVariantMap metadata() const { return _session->metadata(); }
  bool yes() const { return true; }
  bool no() const { return false; }
 public slots:
  void Play() { emit _session->playRequested(); }
  void Pause() { emit _session->pauseRequested(); }
  void PlayPause() { emit _session->playPauseRequested(); }
  void Stop() { emit _session->stopRequested(); }
  void Next() { emit _session->nextRequested(); }
  void Previous() { emit _session->previousRequested(); }

 private:
  MprisMediaSession* _session;
};

MprisMediaSession::MprisMediaSession(QDBusConnection bus, const QString& name, const QString& identity, QObject* parent)
    : MediaSession(parent),
      _bus(std::move(bus)),
      _serviceName(QStringLiteral("org.mpris.MediaPlayer2.") + name),
      _identity(identity) {
  // The session, as parent, deletes both adaptors, so no pointer is kept. They exist before the
  // object is exported with ExportAdaptors.
  new MprisRootAdaptor(this);
  new MprisPlayerAdaptor(this);
  if (!_bus.isConnected()) {
    diag(lcMpris(), "MPRIS unavailable", QStringLiteral("no session bus"));
    return;
  }
  // The object goes on the bus before the service name, because a client may call it as soon as it
  // sees the name appear.
  if (!_bus.registerObject(QString::fromLatin1(objectPath), this, QDBusConnection::ExportAdaptors)) {
    diag(lcMpris(), "MPRIS registration failed", _bus.lastError().message());
    return;
  }
  if (!_bus.registerService(_serviceName)) {
    diag(lcMpris(), "MPRIS registration failed", _bus.lastError().message());
    // Withdrawn here because _registered stays false, and the destructor then skips its own
    // clean-up.
    _bus.unregisterObject(QString::fromLatin1(objectPath));
    return;
  }
  _registered = true;
}

MprisMediaSession::~MprisMediaSession() {
  if (!_registered) return;
  _bus.unregisterService(_serviceName);
  _bus.unregisterObject(QString::fromLatin1(objectPath));
}

QString MprisMediaSession::playbackStatus() const {
  switch (_status) {
    case Status::playing: return QStringLiteral("Playing");
    case Status::paused: return QStringLiteral("Paused");
    case Status::stopped: break;
  }
  return QStringLiteral("Stopped");
}

QVariantMap MprisMediaSession::metadata() const {
  QVariantMap map;
  // An empty id means nothing is loaded; the NoTrack path says so, and title, album and artist are
  // left out.
  if (_item.id.isEmpty()) {
    map.insert(QStringLiteral("mpris:trackid"),
               QVariant::fromValue(QDBusObjectPath(QStringLiteral("/org/mpris/MediaPlayer2/TrackList/NoTrack"))));
    return map;
  }
  // A track id is an object path: letters, digits and "_" only.
  static const QRegularExpression notPathChar(QStringLiteral("[^A-Za-z0-9_]"));
  // For example, the id "2:255" becomes "2_255" and gives the path /app/tavrel/track/t2_255. An
  // unreplaced ":" would make the object path invalid.
  QString id = _item.id;
  id.replace(notPathChar, QStringLiteral("_"));
  map.insert(QStringLiteral("mpris:trackid"),
             QVariant::fromValue(QDBusObjectPath(QStringLiteral("/app/tavrel/track/t") + id)));
  map.insert(QStringLiteral("xesam:title"), _item.title);
  map.insert(QStringLiteral("xesam:album"), _item.album);
  // MPRIS defines the artist as a list of strings, so the single name is wrapped in one.
  map.insert(QStringLiteral("xesam:artist"), QStringList{_item.artist});
  return map;
}

void MprisMediaSession::update(Status status, const MediaItem& item) {
  QVariantMap changed;
  // The member is assigned before playbackStatus() is called, since that reads _status; the same
  // order holds for _item and metadata() below. Repeating the same status and item leaves the map
  // empty and sends nothing.
  if (status != _status) {
    _status = status;
    changed.insert(QStringLiteral("PlaybackStatus"), playbackStatus());
  }
  if (!(item == _item)) {
    _item = item;
    changed.insert(QStringLiteral("Metadata"), metadata());
  }
  if (!changed.isEmpty()) announce(changed);
}

void MprisMediaSession::announce(const QVariantMap& changed) {
  if (!_registered) return;
  // QtDBus does not send PropertiesChanged for adaptor properties by itself, so the signal is
  // built by hand.
  QDBusMessage signal =
      QDBusMessage::createSignal(QString::fromLatin1(objectPath), QStringLiteral("org.freedesktop.DBus.Properties"),
                                 QStringLiteral("PropertiesChanged"));
  // The last argument lists properties whose value must be fetched again; it is empty because the
  // new values travel in the map.
  signal << QString::fromLatin1(kPlayerInterface) << changed << QStringList();
  _bus.send(signal);
}

Provider<MediaSessionFactory> mediaSessionFactoryProvider("mediaSessionFactory", [](Ref<MediaSessionFactory>&) {
  return MediaSessionFactory([]() -> std::unique_ptr<MediaSession> {
#ifdef Q_OS_LINUX
    return std::make_unique<MprisMediaSession>(QDBusConnection::sessionBus());
#else
    return nullptr;
#endif
  });
});

#include "mpris_media_session.moc"
