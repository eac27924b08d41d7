#pragma once

// PrivateSessionBus: a D-Bus session bus of a test's own, started in the constructor and ended in
// the destructor, so no test talks to the developer's session bus (or to services of the machine).
// Every D-Bus test uses it: fake peers and the code under test get connections to it.
//
//   PrivateSessionBus bus;
//   QVERIFY2(bus.isRunning(), qPrintable(bus.error()));  // a failure, never a skip
//   QDBusConnection service = bus.connect("service");   // one connection per role
//   QDBusConnection client = bus.connect("client");
//
// The daemon runs with a configuration of its own: its socket lies in a private temporary folder,
// only this user may connect, and nothing is started on demand (a call to a name that no fake
// holds fails at once instead of starting the machine's real service). A test that needs a second,
// separate bus (a fake system bus) makes a second PrivateSessionBus.

#include <QDBusConnection>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

class PrivateSessionBus {
 public:
  PrivateSessionBus();
  ~PrivateSessionBus();
  PrivateSessionBus(const PrivateSessionBus&) = delete;
  PrivateSessionBus& operator=(const PrivateSessionBus&) = delete;

  bool isRunning() const { return !_address.isEmpty(); }
  QString address() const { return _address; }
  QString error() const { return _error; }

  // A new connection to the bus, named uniquely within the process. Closed by the destructor.
  QDBusConnection connect(const QString& role);
  // Closes a connection made by connect() before the bus ends (a peer that leaves the bus).
  void disconnect(const QDBusConnection& connection);

 private:
  QTemporaryDir _dir;
  QProcess _daemon;
  QString _address;
  QString _error;
  QStringList _connections;
};
