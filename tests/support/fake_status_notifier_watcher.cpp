/*
 * Exports the watcher on a bus connection and turns the D-Bus calls it receives into a stored list
 * and signals. Clients can reach the slots by name only after publish() has succeeded.
 */
#include "tests/support/fake_status_notifier_watcher.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QMutexLocker>

bool FakeStatusNotifierWatcher::publish(QDBusConnection connection) {
  if (!connection.isConnected()) {
    _error = QStringLiteral("not connected: ") + connection.lastError().message();
    return false;
  }
  // The object goes up before the name, so a client that reacts to the name's arrival finds the
  // object there.
  if (!connection.registerObject(
          QStringLiteral("/StatusNotifierWatcher"), this,
          QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals | QDBusConnection::ExportAllProperties)) {
    _error = QStringLiteral("object path taken");
    return false;
  }
  if (!connection.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
    _error = QStringLiteral("name taken: ") + connection.lastError().message();
    return false;
  }
  return true;
}

void FakeStatusNotifierWatcher::withdraw(QDBusConnection connection) {
  connection.unregisterService(QStringLiteral("org.kde.StatusNotifierWatcher"));
  connection.unregisterObject(QStringLiteral("/StatusNotifierWatcher"));
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierItem(const QString& service) {
  // An item may give its object path instead of its name; Qt gives the name.
  {
    // The lock ends before the signal, so a directly connected slot may call items() without
    // deadlocking on the mutex. A repeated service is stored once but announced again.
    QMutexLocker lock(&_mutex);
    if (!_items.contains(service)) _items << service;
  }
  emit StatusNotifierItemRegistered(service);
}

void FakeStatusNotifierWatcher::RegisterStatusNotifierHost(const QString&) { emit StatusNotifierHostRegistered(); }

QStringList FakeStatusNotifierWatcher::items() const {
  QMutexLocker lock(&_mutex);
  return _items;
}
