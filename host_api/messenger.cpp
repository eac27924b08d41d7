/*
 * Keeps one table of handlers per direction and delivers a message by calling its handler
 * directly, so the handler runs, and may already have answered, before send() returns.
 */
#include "host_api/messenger.h"

namespace tavrel::host_api {

void Messenger::setHandler(const QString& channel, Handler handler, Direction direction) {
  auto& handlers = direction == Direction::toHost ? _toHost : _toApplication;
  if (handler) {
    handlers.insert(channel, std::move(handler));
  } else {
    handlers.remove(channel);
  }
}

bool Messenger::hasHandler(const QString& channel, Direction direction) const {
  return (direction == Direction::toHost ? _toHost : _toApplication).contains(channel);
}

void Messenger::send(const QString& channel, const QByteArray& message, Reply reply, Direction direction) const {
  const auto& handlers = direction == Direction::toHost ? _toHost : _toApplication;
  const auto it = handlers.constFind(channel);
  if (it == handlers.cend()) {
    if (reply) reply(QByteArray());
    return;
  }
  // A copy: the handler may replace itself while it runs.
  const Handler handler = *it;
  // The handler gets a callable reply even when the sender passed none, so it can answer without
  // testing for one.
  handler(message, reply ? std::move(reply) : Reply([](const QByteArray&) {}));
}

}  // namespace tavrel::host_api
