/*
 * Holds system-wide hot keys through the desktop portal over D-Bus, with a separate portal session
 * for each key. bind creates a session, records it under the key's id and then binds the shortcut
 * in it; both steps go through request, which pairs a method call with a PortalRequest waiting for
 * the Response signal. _sessions keeps each session's path and the bus name that answered, and the
 * signal handlers compare incoming messages with both. Presses count only once the entry is marked
 * bound. unbind and a session closed by the portal both end in forget, which also drops the signal
 * subscriptions.
 */
#include "plugins/portal_hot_keys.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QKeySequence>
#include <QRandomGenerator>

#include <algorithm>

// One shortcut as the portal passes it: its id and its properties, (sa{sv}).
struct PortalShortcut {
  QString id;
  QVariantMap properties;
};
Q_DECLARE_METATYPE(PortalShortcut)

QDBusArgument& operator<<(QDBusArgument& arg, const PortalShortcut& s) {
  // The fields go out in the order the reader below takes them in, so the two operators must
  // change together.
  arg.beginStructure();
  arg << s.id << s.properties;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, PortalShortcut& s) {
  arg.beginStructure();
  arg >> s.id >> s.properties;
  arg.endStructure();
  return arg;
}

namespace tavrel::plugins {

namespace {

const char* kRequestInterface = "org.freedesktop.portal.Request";
const char* kSessionInterface = "org.freedesktop.portal.Session";

// A value of a results map that may come as an object path or as a string.
QString pathText(const QVariant& v) {
  if (v.userType() == qMetaTypeId<QDBusObjectPath>()) return v.value<QDBusObjectPath>().path();
  return v.toString();
}

// One request object of the portal: waits for its Response (from the portal's owner only), then
// runs `then` once and goes.
class PortalRequest : public QObject {
  Q_OBJECT
 public:
  using Then = std::function<void(const QString& error, const QString& owner, const QVariantMap& results)>;

  PortalRequest(QDBusConnection bus, Then then, QObject* parent) : QObject(parent), _bus(bus), _then(std::move(then)) {}
  ~PortalRequest() override {
    for (const QString& path : _paths)
      _bus.disconnect(QString::fromLatin1(PortalHotKeys::kService), path, QString::fromLatin1(kRequestInterface),
                      QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
  }

  void listen(const QString& path) {
    // The reply may name the very path that was guessed before the call, and that one is followed
    // already.
    if (_paths.contains(path)) return;
    _paths << path;
    _bus.connect(QString::fromLatin1(PortalHotKeys::kService), path, QString::fromLatin1(kRequestInterface),
                 QStringLiteral("Response"), this, SLOT(onResponse(QDBusMessage)));
  }

  // The method call's answer: its error, or who answered and the request object it named.
  void answered(const QDBusMessage& reply) {
    if (reply.type() != QDBusMessage::ReplyMessage) {
      finish(reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage(), {});
      return;
    }
    // Must be set before the early responses are replayed below: onResponse puts messages aside
    // for as long as this is empty.
    _owner = reply.service();
    const QString path =
        reply.arguments().isEmpty() ? QString() : qvariant_cast<QDBusObjectPath>(reply.arguments().at(0)).path();
    if (path.isEmpty()) {
      finish(QStringLiteral("the portal named no request"), {});
      return;
    }
    listen(path);
    // A response that came before the answer was read.
    const auto early = std::move(_early);
    _early.clear();
    for (const QDBusMessage& m : early) onResponse(m);
  }

 private slots:
  void onResponse(const QDBusMessage& message) {
    if (_done) return;
    // Until the method call is answered, the portal's bus name is unknown and the sender cannot be
    // compared, so the message is kept for answered to replay.
    if (_owner.isEmpty()) {
      _early << message;
      return;
    }
    if (message.service() != _owner || !_paths.contains(message.path())) return;
    const QVariantList args = message.arguments();
    if (args.size() < 2) return;
    const uint code = args.at(0).toUInt();
    const QVariantMap results = qdbus_cast<QVariantMap>(args.at(1));
    // Code 0 is success and 1 a cancellation; any other number goes into the text, so 2 gives "the
    // portal request failed (response 2)".
    if (code != 0) {
      finish(code == 1 ? QStringLiteral("the portal request was cancelled")
                       : QStringLiteral("the portal request failed (response %1)").arg(code),
             {});
      return;
    }
    finish(QString(), results);
  }

 private:
  void finish(const QString& error, const QVariantMap& results) {
    if (_done) return;
    // Set before the callback runs, so a second response or a late error cannot run it again. The
    // object is deleted later, not here, because finish is called from its own slot and from the
    // replay loop in answered, which still use it.
    _done = true;
    _then(error, _owner, results);
    deleteLater();
  }

  QDBusConnection _bus;
  Then _then;
  // The path guessed before the call and, if it differs, the one the reply named; a response on
  // either is accepted.
  QStringList _paths;
  QString _owner;
  QList<QDBusMessage> _early;
  bool _done = false;
};

}  // namespace

PortalHotKeys::PortalHotKeys(QDBusConnection bus, QObject* parent) : HotKeyBackend(parent), _bus(std::move(bus)) {
  // Qt must know how to marshal both types before a shortcut list can travel inside a QVariant, as
  // it does in BindShortcuts.
  qDBusRegisterMetaType<PortalShortcut>();
  qDBusRegisterMetaType<QList<PortalShortcut>>();
}

PortalHotKeys::~PortalHotKeys() {
  for (const Session& s : std::as_const(_sessions)) {
    // Sent without waiting for a reply, so destruction does not hang on a slow portal.
    _bus.call(QDBusMessage::createMethodCall(QString::fromLatin1(kService), s.path,
                                             QString::fromLatin1(kSessionInterface), QStringLiteral("Close")),
              QDBus::NoBlock);
  }
}

void PortalHotKeys::probe(QDBusConnection bus, QObject* context, std::function<void(bool)> answer) {
  auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                             QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
  call.setArguments({QString::fromLatin1(kInterface), QStringLiteral("version")});
  // A call left unanswered for 5000 ms ends in an error reply, so the answer is then false. The
  // context owns the watcher: if it is destroyed first, the answer never runs.
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call, 5000), context);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context, [watcher, answer] {
    const QDBusMessage reply = watcher->reply();
    watcher->deleteLater();
    bool offered = false;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
      // A value that is not a number converts to 0 and so counts as not offered, like an error
      // reply.
      offered = qvariant_cast<QDBusVariant>(reply.arguments().at(0)).variant().toUInt() >= 1;
    }
    answer(offered);
  });
}

QString PortalHotKeys::preferredTrigger(int key, int modifiers) {
  QString name;
  // Letters are built by hand to get them in lower case, where QKeySequence would give capitals:
  // Qt::Key_C is two past Qt::Key_A and becomes "c".
  if (key >= Qt::Key_A && key <= Qt::Key_Z) {
    name = QChar(u'a' + (key - Qt::Key_A));
  } else if (key >= Qt::Key_0 && key <= Qt::Key_9) {
    name = QChar(u'0' + (key - Qt::Key_0));
  } else {
    name = QKeySequence(key).toString(QKeySequence::PortableText);
  }
  if (name.isEmpty()) return {};
  QStringList parts;
  // The order of the modifiers is fixed here, whatever the mask: Meta and Shift with Qt::Key_K
  // give "SHIFT+LOGO+k".
  if (modifiers & Qt::ControlModifier) parts << QStringLiteral("CTRL");
  if (modifiers & Qt::AltModifier) parts << QStringLiteral("ALT");
  if (modifiers & Qt::ShiftModifier) parts << QStringLiteral("SHIFT");
  if (modifiers & Qt::MetaModifier) parts << QStringLiteral("LOGO");
  parts << name;
  return parts.join(u'+');
}

QString PortalHotKeys::token() {
  // Padded to 16 hex digits, so 255 would give tavrel_00000000000000ff. The token becomes the last
  // element of an object path, which allows only letters, digits and underscores.
  return QStringLiteral("tavrel_%1").arg(QRandomGenerator::global()->generate64(), 16, 16, QLatin1Char('0'));
}

void PortalHotKeys::request(const QString& method, QVariantList args, QVariantMap options,
                            std::function<void(const QString&, const QString&, const QVariantMap&)> then) {
  const QString handle = token();
  options.insert(QStringLiteral("handle_token"), handle);
  args << options;
  // Owned by this backend until it has finished and deletes itself. If the backend goes first, the
  // request goes with it and its callback, which may hold the backend's pointer, does not run.
  auto* pending = new PortalRequest(_bus, std::move(then), this);
  // Listen before calling: the portal may answer on the request object at once.
  QString sender = _bus.baseService().mid(1);
  // With the leading colon dropped above, a bus name such as :1.42 becomes 1_42, the form the
  // portal uses for the caller in request paths. A different spelling would leave us listening on
  // the wrong object.
  sender.replace(u'.', u'_');
  pending->listen(QStringLiteral("/org/freedesktop/portal/desktop/request/%1/%2").arg(sender, handle));
  auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), QString::fromLatin1(kPath),
                                             QString::fromLatin1(kInterface), method);
  call.setArguments(args);
  auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), pending);
  connect(watcher, &QDBusPendingCallWatcher::finished, pending, [watcher, pending] {
    // This may finish the request, but its deletion is only scheduled, so the watcher it owns
    // still exists on the next line.
    pending->answered(watcher->reply());
    watcher->deleteLater();
  });
}

void PortalHotKeys::bind(const HotKeyBinding& key, Done done) {
  if (_sessions.contains(key.id)) {
    done(QString());
    return;
  }
  const QString trigger = preferredTrigger(key.key, key.modifiers);
  if (trigger.isEmpty()) {
    done(QStringLiteral("the key has no name the portal knows"));
    return;
  }
  QVariantMap options{{QStringLiteral("session_handle_token"), token()}};
  request(
      QStringLiteral("CreateSession"), {}, options,
      [this, key, trigger, done](const QString& error, const QString& owner, const QVariantMap& results) {
        if (!error.isEmpty()) {
          done(error);
          return;
        }
        const QString session = pathText(results.value(QStringLiteral("session_handle")));
        if (session.isEmpty()) {
          done(QStringLiteral("the portal made no session"));
          return;
        }
        // Recorded before the shortcut is bound, so that an unbind made meanwhile finds the
        // session and closes it. The entry starts unbound, and onActivated ignores it until the
        // portal confirms the shortcut.
        _sessions.insert(key.id, Session{session, owner});
        watchClosed(session, true);
        // One subscription serves all sessions, since Activated comes from the portal's main
        // object. The flag holds the result of connecting, so after a failure the next new session
        // tries again.
        if (!_listening) {
          _listening =
              _bus.connect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                           QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
        }
        const QList<PortalShortcut> shortcuts{
            {key.id,
             {{QStringLiteral("description"), key.description}, {QStringLiteral("preferred_trigger"), trigger}}}};
        request(QStringLiteral("BindShortcuts"),
                {QVariant::fromValue(QDBusObjectPath(session)), QVariant::fromValue(shortcuts), QString()}, {},
                [this, id = key.id, session, done](const QString& error, const QString&, const QVariantMap& results) {
                  QString failure = error;
                  if (failure.isEmpty()) {
                    // A successful response is not enough: the list of bound shortcuts it carries
                    // must contain our id.
                    const auto bound = qdbus_cast<QList<PortalShortcut>>(results.value(QStringLiteral("shortcuts")));
                    const bool found =
                        std::any_of(bound.begin(), bound.end(), [&id](const PortalShortcut& s) { return s.id == id; });
                    if (!found) failure = QStringLiteral("the portal did not bind the shortcut");
                  }
                  auto it = _sessions.find(id);
                  // The path is compared as well, because the id may have been unbound and bound
                  // again under a new session while this request ran.
                  if (it == _sessions.end() || it->path != session) {
                    // Unbound meanwhile: the session is closed already.
                    done(failure.isEmpty() ? QString() : failure);
                    return;
                  }
                  if (failure.isEmpty()) {
                    it->bound = true;
                    done(QString());
                    return;
                  }
                  // Drops the entry and closes the useless session; the result of closing is
                  // ignored, so the caller hears only why binding failed.
                  unbind(id, [](const QString&) {});
                  done(failure);
                });
      });
}

void PortalHotKeys::unbind(const QString& id, Done done) {
  const auto it = _sessions.find(id);
  // An unknown id is a success, which also covers a session the portal has closed itself.
  if (it == _sessions.end()) {
    done(QString());
    return;
  }
  // Copied first, because forget erases the entry. The entry goes before Close is answered, so
  // presses stop counting at once and stay off even if closing fails.
  const QString path = it->path;
  forget(it);
  auto call = QDBusMessage::createMethodCall(QString::fromLatin1(kService), path,
                                             QString::fromLatin1(kSessionInterface), QStringLiteral("Close"));
  auto* watcher = new QDBusPendingCallWatcher(_bus.asyncCall(call), this);
  connect(watcher, &QDBusPendingCallWatcher::finished, this, [watcher, done] {
    const QDBusMessage reply = watcher->reply();
    watcher->deleteLater();
    done(reply.type() == QDBusMessage::ReplyMessage ? QString() : reply.errorMessage());
  });
}

void PortalHotKeys::watchClosed(const QString& session, bool on) {
  const auto service = QString::fromLatin1(kService);
  const auto interface = QString::fromLatin1(kSessionInterface);
  if (on) {
    _bus.connect(service, session, interface, QStringLiteral("Closed"), this, SLOT(onSessionClosed(QDBusMessage)));
  } else {
    _bus.disconnect(service, session, interface, QStringLiteral("Closed"), this, SLOT(onSessionClosed(QDBusMessage)));
  }
}

// The iterator is invalid afterwards, so callers must not use it or step on from it.
void PortalHotKeys::forget(QMap<QString, Session>::iterator it) {
  watchClosed(it->path, false);
  _sessions.erase(it);
  if (_sessions.isEmpty() && _listening) {
    _bus.disconnect(QString::fromLatin1(kService), QString::fromLatin1(kPath), QString::fromLatin1(kInterface),
                    QStringLiteral("Activated"), this, SLOT(onActivated(QDBusMessage)));
    _listening = false;
  }
}

void PortalHotKeys::onSessionClosed(const QDBusMessage& message) {
  // The map is keyed by hot-key id while the signal names only the session's path, hence the
  // search.
  for (auto it = _sessions.begin(); it != _sessions.end(); ++it) {
    // Only the portal itself closes our session.
    if (it->path == message.path() && it->owner == message.service()) {
      forget(it);
      return;
    }
  }
}

void PortalHotKeys::onActivated(const QDBusMessage& message) {
  const QVariantList args = message.arguments();
  if (args.size() < 2) return;
  const QString session = pathText(args.at(0));
  const QString id = args.at(1).toString();
  const auto it = _sessions.constFind(id);
  if (it == _sessions.constEnd() || !it->bound) return;
  // Only the portal itself speaks for our session.
  if (message.service() != it->owner || session != it->path) return;
  emit pressed(id);
}

}  // namespace tavrel::plugins

#include "portal_hot_keys.moc"
