#pragma once

// FakeFileChooserPortal: the desktop portal's file chooser on a test's bus, to be registered at
// /org/freedesktop/portal/desktop. OpenFile and SaveFile answer as the portal does: the request's
// object path from the caller's name and the handle token, then, a moment later, a Response signal
// on it with `response` and `uris`. `calls` counts the calls, `lastOptions` holds the last one's.

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

class FakeFileChooserPortal : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.FileChooser")
 public:
  explicit FakeFileChooserPortal(QDBusConnection bus) : _bus(std::move(bus)) {}
  uint response = 0;
  QStringList uris;
  QVariantMap lastOptions;
  int calls = 0;

 public slots:
  QDBusObjectPath OpenFile(const QString& parent, const QString& title, const QVariantMap& options,
                           const QDBusMessage& message);
  QDBusObjectPath SaveFile(const QString& parent, const QString& title, const QVariantMap& options,
                           const QDBusMessage& message);

 private:
  QDBusObjectPath answerLater(const QVariantMap& options, const QDBusMessage& message);
  QDBusConnection _bus;
};
