#pragma once
// One call to the desktop portal's file chooser, answered later by a Response signal on a request
// object. The portal names that object after our bus name and the call's token, so the caller
// listens there before the call; older portals choose another path and say so in the reply.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QPointer>
#include <QString>
#include <QVariantMap>

namespace portal {

inline constexpr const char* kDesktopPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kFileChooserInterface = "org.freedesktop.portal.FileChooser";

// The request object path the portal uses for a call made with `token` on `bus`.
inline QString requestPath(const QDBusConnection& bus, const QString& token) {
  QString sender = bus.baseService().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  return QString::fromLatin1(kDesktopPath) + QStringLiteral("/request/") + sender + QLatin1Char('/') + token;
}

// Calls `method` of the file chooser with `options`. `request` (a QObject with `listen(path)` and
// `fail(error)`) owns the pending call: a refused call fails it, a reply naming another request
// path moves its listening there. The user may take long over the choice; the call itself only
// opens the dialog.
template <typename Request>
void callFileChooser(QDBusConnection& bus, const QString& service, const QString& method, const QVariantMap& options,
                     Request* request) {
  auto call = QDBusMessage::createMethodCall(service, QString::fromLatin1(kDesktopPath),
                                             QString::fromLatin1(kFileChooserInterface), method);
  call << QString() << QString() << options;
  auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(call), request);
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, request,
                   [request = QPointer<Request>(request)](QDBusPendingCallWatcher* w) {
                     w->deleteLater();
                     if (!request) return;
                     const QDBusMessage reply = w->reply();
                     if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
                       request->fail(reply.errorName() + QStringLiteral(": ") + reply.errorMessage());
                       return;
                     }
                     const auto handle = qdbus_cast<QDBusObjectPath>(reply.arguments().constFirst());
                     if (!handle.path().isEmpty()) request->listen(handle.path());
                   });
}

}  // namespace portal
