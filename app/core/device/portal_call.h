#pragma once
// One call to the desktop portal's file chooser, answered later by a Response signal on a request
// object. The portal names that object after our bus name and the call's token, so the caller
// listens there before the call; older portals choose another path and say so in the reply.

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QFuture>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <stdexcept>

namespace portal {

inline constexpr const char* kDesktopService = "org.freedesktop.portal.Desktop";
inline constexpr const char* kDesktopPath = "/org/freedesktop/portal/desktop";
inline constexpr const char* kFileChooserInterface = "org.freedesktop.portal.FileChooser";
inline constexpr const char* kRequestInterface = "org.freedesktop.portal.Request";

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

// Waits for the Response signal on one request object (moving when the portal names another)
// and ends once: with the answer, or with a failure. Deletes itself when it has ended.
class ResponseListener : public QObject {
  Q_OBJECT
 public:
  ResponseListener(QDBusConnection bus, QString service);
  bool listen(const QString& path);
  // Ends with `error` (nothing happens once it has ended).
  void fail(const QString& error);

 protected:
  // The portal's answer, taken once: response 0 is a choice, 1 a cancel, 2 any other end.
  virtual void answer(uint response, const QVariantMap& results) = 0;
  virtual void failed(const QString& error) = 0;

 private slots:
  void onResponse(uint response, const QVariantMap& results);

 private:
  void stopListening();
  void end();

  QDBusConnection _bus;
  QString _service;
  QString _path;
  bool _ended = false;
};

// A listener that turns the answer into a T with `read`; `read` throws std::runtime_error to fail.
template <typename T>
class FileChooserRequest : public ResponseListener {
 public:
  using Read = std::function<T(uint response, const QVariantMap& results)>;
  FileChooserRequest(QDBusConnection bus, QString service, Read read)
      : ResponseListener(std::move(bus), std::move(service)), _read(std::move(read)) {
    _promise.start();
  }
  QFuture<T> future() { return _promise.future(); }

 protected:
  void answer(uint response, const QVariantMap& results) override {
    try {
      _promise.addResult(_read(response, results));
    } catch (...) {
      _promise.setException(std::current_exception());
    }
    _promise.finish();
  }
  void failed(const QString& error) override {
    _promise.setException(std::make_exception_ptr(std::runtime_error(error.toStdString())));
    _promise.finish();
  }

 private:
  Read _read;
  QPromise<T> _promise;
};

// Asks the file chooser of `service` on `bus` (`method`: "OpenFile", "SaveFile"; `token` becomes
// the options' "handle_token") and reads its answer with `read`. Fails with the bus error's text
// when the portal cannot be asked: no bus, no portal, no file chooser.
template <typename T>
QFuture<T> askFileChooser(QDBusConnection& bus, const QString& service, const QString& method, const QString& token,
                          QVariantMap options, typename FileChooserRequest<T>::Read read) {
  if (!bus.isConnected()) {
    return QtFuture::makeExceptionalFuture<T>(std::make_exception_ptr(std::runtime_error("no session bus")));
  }
  auto* request = new FileChooserRequest<T>(bus, service, std::move(read));
  auto future = request->future();
  request->listen(requestPath(bus, token));
  options.insert(QStringLiteral("handle_token"), token);
  callFileChooser(bus, service, method, options, request);
  return future;
}

}  // namespace portal
