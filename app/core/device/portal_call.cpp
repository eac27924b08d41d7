/*
 * Follows one portal request through its Response signal; the first answer or failure ends it, and
 * later ones are ignored.
 */
#include "app/core/device/portal_call.h"

namespace portal {

ResponseListener::ResponseListener(QDBusConnection bus, QString service)
    : _bus(std::move(bus)), _service(std::move(service)) {}

bool ResponseListener::listen(const QString& path) {
  if (path == _path) return true;
  // The old path must be disconnected before _path is overwritten, because stopListening()
  // disconnects whatever _path names.
  if (!_path.isEmpty()) stopListening();
  _path = path;
  return _bus.connect(_service, _path, QString::fromLatin1(kRequestInterface), QStringLiteral("Response"), this,
                      SLOT(onResponse(uint, QVariantMap)));
}

void ResponseListener::fail(const QString& error) {
  if (_ended) return;
  failed(error);
  end();
}

void ResponseListener::onResponse(uint response, const QVariantMap& results) {
  if (_ended) return;
  answer(response, results);
  end();
}

void ResponseListener::stopListening() {
  _bus.disconnect(_service, _path, QString::fromLatin1(kRequestInterface), QStringLiteral("Response"), this,
                  SLOT(onResponse(uint, QVariantMap)));
}

void ResponseListener::end() {
  _ended = true;
  stopListening();
  // end() can run inside this object's own slot, so deletion waits for the event loop.
  deleteLater();
}

}  // namespace portal
