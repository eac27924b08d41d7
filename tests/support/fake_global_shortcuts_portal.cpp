/*
 * Serves a whole tree of D-Bus paths from one object by decoding raw messages in handleMessage(),
 * which picks the answer by interface and member. Creating a session and binding shortcuts take
 * two steps: an immediate reply naming the request path, then a Response signal on that path from
 * a timer. activate() and closeSession() send signals outside any call. closeSession() also fills
 * closedSessions, which decides how a later Close is answered.
 */
#include "tests/support/fake_global_shortcuts_portal.h"

#include <QDBusArgument>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QTimer>

namespace {

const QString kRoot = QStringLiteral("/org/freedesktop/portal/desktop");
const QString kInterface = QStringLiteral("org.freedesktop.portal.GlobalShortcuts");

// Travels as the D-Bus structure (sa{sv}), so both stream operators must handle id and then
// properties, in that order.
struct FakeShortcut {
  QString id;
  QVariantMap properties;
};

}  // namespace

// The macro specialises a template of the global namespace, so the unnamed namespace is closed
// before it and reopened after it.
Q_DECLARE_METATYPE(FakeShortcut)

namespace {

QDBusArgument& operator<<(QDBusArgument& arg, const FakeShortcut& s) {
  arg.beginStructure();
  arg << s.id << s.properties;
  arg.endStructure();
  return arg;
}

const QDBusArgument& operator>>(const QDBusArgument& arg, FakeShortcut& s) {
  arg.beginStructure();
  arg >> s.id >> s.properties;
  arg.endStructure();
  return arg;
}

// Turns a unique bus name into a path element: :1.42 loses its colon and becomes 1_42.
QString senderPart(const QDBusMessage& m) {
  QString sender = m.service().mid(1);
  sender.replace(u'.', u'_');
  return sender;
}

}  // namespace

FakeGlobalShortcutsPortal::FakeGlobalShortcutsPortal(QDBusConnection connection) : bus(std::move(connection)) {
  // A bind's results carry the shortcut list inside a variant, which QtDBus can marshal only for
  // registered types.
  qDBusRegisterMetaType<FakeShortcut>();
  qDBusRegisterMetaType<QList<FakeShortcut>>();
  // SubPath routes calls on session paths here too, as those have no objects of their own. The
  // object is registered before the service name, so a client that sees the name can already reach
  // it.
  bus.registerVirtualObject(kRoot, this, QDBusConnection::SubPath);
  bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop"));
}

FakeGlobalShortcutsPortal::~FakeGlobalShortcutsPortal() {
  bus.unregisterService(QStringLiteral("org.freedesktop.portal.Desktop"));
  bus.unregisterObject(kRoot, QDBusConnection::UnregisterTree);
}

QString FakeGlobalShortcutsPortal::introspect(const QString&) const { return {}; }

bool FakeGlobalShortcutsPortal::handleMessage(const QDBusMessage& m, const QDBusConnection& connection) {
  QDBusConnection c = connection;
  const QVariantList args = m.arguments();
  auto respond = [this](const QString& path, uint code, const QVariantMap& results) {
    // The delay puts the Response after the direct reply. The code and results are copied now, so
    // changing createResponse or bindResponse later does not affect a request already answered.
    QTimer::singleShot(10, this, [this, path, code, results] {
      auto signal = QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"),
                                               QStringLiteral("Response"));
      signal << code << results;
      bus.send(signal);
    });
  };
  if (m.interface() == u"org.freedesktop.DBus.Properties" && m.member() == u"Get") {
    if (args.value(0).toString() == kInterface && args.value(1).toString() == u"version") {
      // Properties.Get returns a variant, hence the QDBusVariant wrapper; a bare uint would give
      // the reply another signature.
      c.send(m.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
    } else {
      c.send(m.createErrorReply(QDBusError::InvalidArgs, QStringLiteral("no such property")));
    }
    return true;
  }
  if (m.interface() == kInterface && m.member() == u"CreateSession") {
    const QVariantMap options = qdbus_cast<QVariantMap>(args.value(0));
    log << QStringLiteral("CreateSession");
    const QString request = kRoot + QStringLiteral("/request/") + senderPart(m) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    // Set even when createResponse refuses the session. Sender :1.42 with session token s1 gives a
    // path ending in session/1_42/s1.
    lastSession = kRoot + QStringLiteral("/session/") + senderPart(m) + u'/' +
                  options.value(QStringLiteral("session_handle_token")).toString();
    c.send(m.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    // The session handle is sent as a string, not an object path, and only with code 0.
    respond(request, createResponse,
            createResponse == 0 ? QVariantMap{{QStringLiteral("session_handle"), lastSession}} : QVariantMap{});
    return true;
  }
  if (m.interface() == kInterface && m.member() == u"BindShortcuts") {
    const QString session = qvariant_cast<QDBusObjectPath>(args.value(0)).path();
    const auto shortcuts = qdbus_cast<QList<FakeShortcut>>(args.value(1));
    // The options are the fourth argument; the third is not read.
    const QVariantMap options = qdbus_cast<QVariantMap>(args.value(3));
    QString line = QStringLiteral("BindShortcuts ") + session;
    for (const FakeShortcut& s : shortcuts) {
      line += u' ' + s.id + u' ' + s.properties.value(QStringLiteral("preferred_trigger")).toString() + u' ' +
              s.properties.value(QStringLiteral("description")).toString();
    }
    log << line;
    const QString request = kRoot + QStringLiteral("/request/") + senderPart(m) + u'/' +
                            options.value(QStringLiteral("handle_token")).toString();
    c.send(m.createReply(QVariant::fromValue(QDBusObjectPath(request))));
    QVariantMap results;
    // A nonzero code sends empty results. With code 0 and bindNothing set, the shortcuts key is
    // present but its list is empty, so success and an actual binding can be tested apart.
    if (bindResponse == 0) {
      results.insert(QStringLiteral("shortcuts"), QVariant::fromValue(bindNothing ? QList<FakeShortcut>() : shortcuts));
    }
    respond(request, bindResponse, results);
    return true;
  }
  if (m.interface() == u"org.freedesktop.portal.Session" && m.member() == u"Close") {
    log << QStringLiteral("Close ") + m.path();
    // A session the portal closed itself is gone: its object answers no more.
    if (closedSessions.contains(m.path())) {
      c.send(m.createErrorReply(QDBusError::UnknownObject, m.path()));
    } else {
      c.send(m.createReply());
    }
    return true;
  }
  c.send(m.createErrorReply(QDBusError::UnknownMethod, m.member()));
  return true;
}

void FakeGlobalShortcutsPortal::activate(const QString& session, const QString& id, const QDBusConnection* from) {
  QDBusConnection sender = from ? *from : bus;
  for (const char* name : {"Activated", "Deactivated"}) {
    auto signal = QDBusMessage::createSignal(kRoot, kInterface, QString::fromLatin1(name));
    // Both signals carry the same fixed timestamp, so a test cannot tell them apart by time.
    signal << QVariant::fromValue(QDBusObjectPath(session)) << id << quint64(1234) << QVariantMap();
    sender.send(signal);
  }
}

void FakeGlobalShortcutsPortal::closeSession(const QString& session, const QDBusConnection* from) {
  // Only a close by the portal itself is remembered. A Closed signal sent from another connection
  // leaves a later Close of that session answering normally.
  if (!from) closedSessions << session;
  auto signal =
      QDBusMessage::createSignal(session, QStringLiteral("org.freedesktop.portal.Session"), QStringLiteral("Closed"));
  signal << QVariantMap();
  (from ? *from : bus).send(signal);
}
