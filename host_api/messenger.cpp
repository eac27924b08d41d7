#include "host_api/messenger.h"

namespace tavrel::host_api {

void Messenger::setHandler(const QString& channel, Handler handler) {
  if (handler) {
    _handlers.insert(channel, std::move(handler));
  } else {
    _handlers.remove(channel);
  }
}

bool Messenger::hasHandler(const QString& channel) const { return _handlers.contains(channel); }

void Messenger::send(const QString& channel, const QByteArray& message, Reply reply) const {
  const auto it = _handlers.constFind(channel);
  if (it == _handlers.cend()) {
    if (reply) reply(QByteArray());
    return;
  }
  // A copy: the handler may replace itself while it runs.
  const Handler handler = *it;
  handler(message, reply ? std::move(reply) : Reply([](const QByteArray&) {}));
}

}  // namespace tavrel::host_api
