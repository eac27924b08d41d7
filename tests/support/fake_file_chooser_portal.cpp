/*
 * Answers open and save requests identically through answerLater(), which returns the request path
 * at once and leaves the result to a timer.
 */
#include "tests/support/fake_file_chooser_portal.h"

#include <QTimer>

QDBusObjectPath FakeFileChooserPortal::OpenFile(const QString&, const QString&, const QVariantMap& options,
                                                const QDBusMessage& message) {
  return answerLater(options, message);
}

QDBusObjectPath FakeFileChooserPortal::SaveFile(const QString&, const QString&, const QVariantMap& options,
                                                const QDBusMessage& message) {
  return answerLater(options, message);
}

QDBusObjectPath FakeFileChooserPortal::answerLater(const QVariantMap& options, const QDBusMessage& message) {
  ++calls;
  lastOptions = options;
  // A caller named :1.42 with the token t1 gets a path ending in request/1_42/t1.
  QString sender = message.service().mid(1);
  sender.replace(QLatin1Char('.'), QLatin1Char('_'));
  const QString path = QStringLiteral("/org/freedesktop/portal/desktop/request/") + sender + QLatin1Char('/') +
                       options.value(QStringLiteral("handle_token")).toString();
  // The delay lets the returned path reach the caller before the signal. response and uris are
  // read when the timer fires, so a change made meanwhile counts.
  QTimer::singleShot(10, this, [this, path] {
    auto signal =
        QDBusMessage::createSignal(path, QStringLiteral("org.freedesktop.portal.Request"), QStringLiteral("Response"));
    signal << response << QVariantMap{{QStringLiteral("uris"), uris}};
    _bus.send(signal);
  });
  return QDBusObjectPath(path);
}
