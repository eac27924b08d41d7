#pragma once

// FakeNotificationServer: org.freedesktop.Notifications on a test's bus connection (see
// PrivateSessionBus). It records every call, answers Notify with increasing ids (or the id it was
// asked to replace) and emits the server's signals when the test asks.
//
//   FakeNotificationServer server(bus.connect("server"));
//   QVERIFY2(server.isRegistered(), ...);
//   server.bodyMarkup = true;                   // advertise "body-markup"
//   server.mode = FakeNotificationServer::Mode::fail;   // or `silent`: never answers
//   ... server.notifies.last().hints.value("sound-name") ...
//   server.invokeAction(serverId, "default");   // the user clicked it

#include <QDBusConnection>
#include <QDBusVirtualObject>
#include <QList>
#include <QStringList>
#include <QVariantMap>

class FakeNotificationServer : public QDBusVirtualObject {
  Q_OBJECT
 public:
  enum class Mode { answer, fail, silent };

  struct Notify {
    QString appName;
    uint replacesId = 0;
    QString icon;
    QString summary;
    QString body;
    QStringList actions;
    QVariantMap hints;
    int timeout = 0;
    uint answeredId = 0;  // the id the server gave it
  };

  explicit FakeNotificationServer(QDBusConnection connection, QObject* parent = nullptr);
  ~FakeNotificationServer() override;

  bool isRegistered() const { return _registered; }
  QDBusConnection connection() const { return _connection; }

  // Emits the signals, from this server's connection.
  void invokeAction(uint id, const QString& key);
  void close(uint id, uint reason = 2);

  QString introspect(const QString& path) const override;
  bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override;

  Mode mode = Mode::answer;
  bool bodyMarkup = false;
  QList<Notify> notifies;
  QList<uint> closed;  // ids of CloseNotification calls
  QStringList calls;   // method names in order

 signals:
  void called(const QString& method);

 private:
  QDBusConnection _connection;
  bool _registered = false;
  uint _nextId = 1;
};
