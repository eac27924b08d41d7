#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>

#include <functional>

namespace tavrel::host_api {

// Routes encoded messages between the host and the application by channel name. Both sides live on
// the UI thread of one process; a message is bytes, so nothing is shared between them.
//
// A channel carries calls both ways: the application's calls to the host ("pauseMedia") and the
// host's calls to the application ("willSleep"). Each direction has its own handler, so the
// application handling the host's notices never takes the place of the host's handler.
class Messenger {
 public:
  using Reply = std::function<void(const QByteArray& reply)>;
  using Handler = std::function<void(const QByteArray& message, Reply reply)>;
  enum class Direction { toHost, toApplication };

  // Installs (or, with an empty handler, removes) the handler of a channel for messages going in
  // `direction`.
  void setHandler(const QString& channel, Handler handler, Direction direction = Direction::toHost);
  bool hasHandler(const QString& channel, Direction direction = Direction::toHost) const;

  // Sends a message in `direction`; `reply` (may be empty) gets the answer. A channel without a
  // handler answers the empty message, which reads as "not implemented".
  void send(const QString& channel, const QByteArray& message, Reply reply = {},
            Direction direction = Direction::toHost) const;

 private:
  QHash<QString, Handler> _toHost;
  QHash<QString, Handler> _toApplication;
};

}  // namespace tavrel::host_api
