#pragma once

// FakeStatusNotifierWatcher: the desktop's tray host as a program sees it on D-Bus
// ("org.kde.StatusNotifierWatcher" at "/StatusNotifierWatcher"), on a connection of the test's
// own. It reports a host as registered, so Qt exports its tray icons as StatusNotifierItems, and
// keeps the services that registered an item.
//
// Calls to it must be answered while the code under test waits for them: a watcher in the same
// process as that code lives in a thread of its own (moveToThread, then publish in that thread);
// items() may be read from any thread.
//
//   auto* watcher = new FakeStatusNotifierWatcher;
//   watcher->moveToThread(&thread);
//   QMetaObject::invokeMethod(watcher, [&] { ok = watcher->publish(connection); },
//                             Qt::BlockingQueuedConnection);
//   QTRY_COMPARE(watcher->items().size(), 1);

#include <QDBusConnection>
#include <QMutex>
#include <QObject>
#include <QStringList>

class FakeStatusNotifierWatcher : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
  Q_PROPERTY(bool IsStatusNotifierHostRegistered READ isHostRegistered)
  Q_PROPERTY(int ProtocolVersion READ protocolVersion)
  Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)
 public:
  using QObject::QObject;

  // Takes the watcher's name and object path on the connection; false with error() otherwise.
  bool publish(QDBusConnection connection);
  // Gives the name and the object path up again, as a panel that quits.
  void withdraw(QDBusConnection connection);
  QString error() const { return _error; }

  bool isHostRegistered() const { return true; }
  int protocolVersion() const { return 0; }
  QStringList items() const;

 public slots:
  void RegisterStatusNotifierItem(const QString& service);
  void RegisterStatusNotifierHost(const QString& service);

 signals:
  void StatusNotifierItemRegistered(const QString& service);
  void StatusNotifierHostRegistered();

 private:
  mutable QMutex _mutex;
  QStringList _items;
  QString _error;
};
