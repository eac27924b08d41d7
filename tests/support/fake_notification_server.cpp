/*
 * Acts as a notification server by decoding raw D-Bus messages in handleMessage(), which records
 * the call, builds a normal reply and then lets mode replace or withhold it. Signals for clicks
 * and closings are sent separately, when invokeAction() or close() is called, and do not check
 * that the id was handed out.
 */
#include "tests/support/fake_notification_server.h"

#include <QDBusArgument>
#include <QDBusMessage>

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");

// A map received over D-Bus usually arrives as a QDBusArgument still to be unpacked; an already
// converted value takes the second path.
QVariantMap readHints(const QVariant& value) {
  if (value.canConvert<QDBusArgument>()) {
    QVariantMap map;
    value.value<QDBusArgument>() >> map;
    return map;
  }
  return value.toMap();
}
}  // namespace

FakeNotificationServer::FakeNotificationServer(QDBusConnection connection, QObject* parent)
    : QDBusVirtualObject(parent), _connection(std::move(connection)) {
  // The name is claimed only once the path is registered, and _registered needs both to succeed.
  _registered = _connection.registerVirtualObject(kPath, this) && _connection.registerService(kService);
}

FakeNotificationServer::~FakeNotificationServer() {
  _connection.unregisterService(kService);
  _connection.unregisterObject(kPath);
}

void FakeNotificationServer::invokeAction(uint id, const QString& key) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("ActionInvoked"));
  signal << id << key;
  _connection.send(signal);
}

void FakeNotificationServer::close(uint id, uint reason) {
  QDBusMessage signal = QDBusMessage::createSignal(kPath, kInterface, QStringLiteral("NotificationClosed"));
  signal << id << reason;
  _connection.send(signal);
}

QString FakeNotificationServer::introspect(const QString&) const { return QString(); }

bool FakeNotificationServer::handleMessage(const QDBusMessage& message, const QDBusConnection& connection) {
  // Returning false hands the message back to QtDBus as unhandled, and it is not recorded.
  if (message.interface() != kInterface) return false;
  const QString method = message.member();
  calls << method;
  const QVariantList args = message.arguments();
  QDBusMessage reply;
  if (method == u"GetCapabilities") {
    QStringList capabilities{QStringLiteral("actions"), QStringLiteral("body"), QStringLiteral("sound")};
    if (bodyMarkup) capabilities << QStringLiteral("body-markup");
    reply = message.createReply(QVariant(capabilities));
  } else if (method == u"Notify" && args.size() == 8) {
    Notify n{args[0].toString(), args[1].toUInt(),   args[2].toString(),
             args[3].toString(), args[4].toString(), args[5].toStringList(),
             readHints(args[6]), args[7].toInt(),    0};
    // Two new notifications get 1 and 2; one that replaces 1 is answered with 1 and does not
    // advance _nextId.
    n.answeredId = n.replacesId != 0 ? n.replacesId : _nextId++;
    notifies << n;
    reply = message.createReply(QVariant::fromValue(n.answeredId));
  } else if (method == u"CloseNotification" && args.size() == 1) {
    closed << args[0].toUInt();
    reply = message.createReply();
  } else if (method == u"GetServerInformation") {
    reply = message.createReply(
        QVariantList{QStringLiteral("fake"), QStringLiteral("tests"), QStringLiteral("1"), QStringLiteral("1.2")});
  } else {
    reply = message.createErrorReply(QDBusError::UnknownMethod, method);
  }
  // The mode applies after recording, so a failed or unanswered Notify still appears in notifies
  // and can use up an id.
  if (mode == Mode::fail) reply = message.createErrorReply(QDBusError::Failed, QStringLiteral("server broken"));
  if (mode != Mode::silent) connection.send(reply);
  // Emitted after the reply is sent, and in silent mode too, so a test can wait for a call that
  // gets no answer.
  emit called(method);
  return true;
}
