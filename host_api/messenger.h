#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace tavrel::host_api {

// Routes encoded messages between the host and the application by channel name. Both sides live on
// the UI thread of one process; a message is bytes, so nothing is shared between them.
class Messenger {
 public:
  using Reply = std::function<void(const QByteArray& reply)>;
  using Handler = std::function<void(const QByteArray& message, Reply reply)>;

  // Installs (or, with an empty handler, removes) the handler of a channel.
  void setHandler(const QString& channel, Handler handler);
  bool hasHandler(const QString& channel) const;

  // Sends a message; `reply` (may be empty) gets the answer. A channel without a handler answers
  // the empty message, which reads as "not implemented".
  void send(const QString& channel, const QByteArray& message, Reply reply = {}) const;

 private:
  QHash<QString, Handler> _handlers;
};

}  // namespace tavrel::host_api
