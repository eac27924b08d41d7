#pragma once

// PrivateSessionBus: a D-Bus session bus of a test's own (`dbus-daemon --session`), started in the
// constructor and ended in the destructor, so no test talks to the developer's session bus.
//
//   PrivateSessionBus bus;
//   QVERIFY2(bus.isRunning(), qPrintable(bus.error()));
//   QDBusConnection service = bus.connect("service");   // one connection per role
//   QDBusConnection client = bus.connect("client");

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool isRunning() const { return !_address.isEmpty(); }
  QString address() const { return _address; }
  QString error() const { return _error; }

  // A new connection to the bus, named uniquely within the process.
  QDBusConnection connect(const QString& role);

 private:
  QProcess _daemon;
  QString _address;
  QString _error;
  QStringList _connections;
};
