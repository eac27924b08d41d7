/*
 * Accepts connections, parses one request from each and plays back a scripted answer.
 * onNewConnection() gives each socket an entry in _buffers, onReadable() gathers bytes there until
 * head and body are complete, then records the request and calls answer(). That picks the script,
 * applies withRange() and hands the bytes to a Delivery, which writes them from timers. Everything
 * runs on the event loop, so a test must keep it turning for requests to be served.
 */
#include "tests/support/http_fixture_server.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTimer>

#include <memory>

namespace {

QByteArray reasonPhrase(int status) {
  switch (status) {
    case 200: return "OK";
    case 206: return "Partial Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 404: return "Not Found";
    case 408: return "Request Timeout";
    case 416: return "Range Not Satisfiable";
    case 429: return "Too Many Requests";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Status";
  }
}

// Applies "Range: bytes=N-" or "bytes=N-M" to a range-capable answer.
FixtureAnswer withRange(FixtureAnswer answer, const FixtureRequest& request) {
  if (!answer.rangeSupport || !request.hasHeader("range") || answer.status != 200) return answer;
  // A suffix range such as "bytes=-5" or a list of ranges does not match, so the answer stays a
  // 200 with the whole body.
  static const QRegularExpression pattern(QStringLiteral(R"(^bytes=(\d+)-(\d*)$)"));
  const auto m = pattern.match(QString::fromLatin1(request.header("range")).trimmed());
  if (!m.hasMatch()) return answer;
  const qint64 size = answer.body.size();
  const qint64 first = m.captured(1).toLongLong();
  // An open or too large end is clamped to the last byte: with 1000 bytes, both "bytes=400-" and
  // "bytes=400-5000" give 400 to 999.
  qint64 last = m.captured(2).isEmpty() ? size - 1 : qMin(m.captured(2).toLongLong(), size - 1);
  // An empty body always lands here, since its size of 0 is never above `first`.
  if (first >= size || last < first) {
    answer.status = 416;
    answer.body.clear();
    answer.headers.emplaceBack("Content-Range", "bytes */" + QByteArray::number(size));
    return answer;
  }
  answer.status = 206;
  // Both ends are inclusive, hence the + 1: 400 to 999 is 600 bytes.
  answer.body = answer.body.mid(first, last - first + 1);
  answer.headers.emplaceBack("Content-Range", "bytes " + QByteArray::number(first) + "-" + QByteArray::number(last) +
                                                  "/" + QByteArray::number(size));
  return answer;
}

// Sends the body piece by piece, then ends, drops or stalls as scripted.
struct Delivery {
  // Turns null when the socket is deleted, which ends a delivery still waiting between pieces.
  QPointer<QTcpSocket> socket;
  QByteArray body;
  qint64 sent = 0;
  qint64 limit = 0;  // bytes to send before the end, drop or stall
  int chunkSize = 0;
  int chunkDelayMs = 0;
  bool stall = false;

  // Writes one piece and schedules the next; the lambda's shared pointer keeps the state alive
  // meanwhile. With a limit of 10 and chunks of 4, the pieces are 4, 4 and 2 bytes. A chunk size
  // of 0 sends everything up to the limit in one step.
  static void step(const std::shared_ptr<Delivery>& d) {
    if (!d->socket) return;
    const qint64 piece = d->chunkSize > 0 ? qMin<qint64>(d->chunkSize, d->limit - d->sent) : d->limit - d->sent;
    if (piece > 0) {
      d->socket->write(d->body.constData() + d->sent, piece);
      d->sent += piece;
    }
    if (d->sent < d->limit) {
      QTimer::singleShot(d->chunkDelayMs, d->socket, [d] { step(d); });
      return;
    }
    // disconnectFromHost() lets pending writes go out before closing, so the client still gets the
    // bytes up to the limit; abort() would discard them.
    if (!d->stall) d->socket->disconnectFromHost();
  }
};

}  // namespace

FixtureAnswer FixtureAnswer::json(const QByteArray& body, int status) {
  FixtureAnswer a;
  a.status = status;
  a.body = body;
  a.headers.emplaceBack("Content-Type", "application/json");
  return a;
}

FixtureAnswer FixtureAnswer::text(int status, const QByteArray& body, const QByteArray& contentType) {
  FixtureAnswer a;
  a.status = status;
  a.body = body;
  if (!contentType.isEmpty()) a.headers.emplaceBack("Content-Type", contentType);
  return a;
}

FixtureAnswer FixtureAnswer::file(const QByteArray& bytes) {
  FixtureAnswer a;
  a.body = bytes;
  a.rangeSupport = true;
  a.headers.emplaceBack("Content-Type", "application/octet-stream");
  a.headers.emplaceBack("Accept-Ranges", "bytes");
  return a;
}

FixtureAnswer& FixtureAnswer::withHeader(const QByteArray& name, const QByteArray& value) {
  headers.emplaceBack(name, value);
  return *this;
}
FixtureAnswer& FixtureAnswer::withDelay(int ms) {
  delayMs = ms;
  return *this;
}
FixtureAnswer& FixtureAnswer::withDropAfter(qint64 bodyBytes) {
  dropAfter = bodyBytes;
  return *this;
}
FixtureAnswer& FixtureAnswer::withStallAfter(qint64 bodyBytes) {
  stallAfter = bodyBytes;
  return *this;
}
FixtureAnswer& FixtureAnswer::withChunks(int size, int delay) {
  chunkSize = size;
  chunkDelayMs = delay;
  return *this;
}
FixtureAnswer& FixtureAnswer::withoutContentLength() {
  sendContentLength = false;
  return *this;
}
FixtureAnswer& FixtureAnswer::withContentLength(qint64 announced) {
  contentLength = announced;
  return *this;
}

HttpFixtureServer::HttpFixtureServer(QObject* parent) : QObject(parent) {
  _fallback = FixtureAnswer::text(404, "not found");
  _clock.start();
  connect(&_server, &QTcpServer::newConnection, this, &HttpFixtureServer::onNewConnection);
  // Port 0 lets the system choose a free port, which url() then reads back.
  _server.listen(QHostAddress::LocalHost, 0);
}

HttpFixtureServer::~HttpFixtureServer() {
  _server.close();
  // keys() returns a copy, which the loop needs: abort() can emit disconnected, whose slot removes
  // the socket from _buffers.
  for (auto* socket : _buffers.keys()) socket->abort();
}

QUrl HttpFixtureServer::url(const QString& path) const {
  return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(port()).arg(path));
}

bool HttpFixtureServer::waitForRequests(int count, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  while (requestCount() < count && !deadline.hasExpired()) {
    // Runs the loop rather than sleeping, because the server's own sockets need it to receive the
    // awaited requests.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  return requestCount() >= count;
}

quint16 HttpFixtureServer::closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

void HttpFixtureServer::onNewConnection() {
  // One signal may stand for several pending connections, so the queue is drained.
  while (QTcpSocket* socket = _server.nextPendingConnection()) {
    socket->setParent(this);
    _buffers.insert(socket, {});
    connect(socket, &QTcpSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QTcpSocket::disconnected, this, [this, socket] {
      _buffers.remove(socket);
      socket->deleteLater();
    });
  }
}

void HttpFixtureServer::onReadable(QTcpSocket* socket) {
  if (!_buffers.contains(socket)) return;
  QByteArray& buffer = _buffers[socket];
  // A fresh socket's buffer is null too, so the property is what marks an answered one. Its later
  // input is read and dropped.
  if (buffer.isNull() && socket->property("answered").toBool()) {
    socket->readAll();
    return;
  }
  buffer += socket->readAll();
  const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
  // The head may arrive over several reads; what came so far stays in the buffer for the next
  // call.
  if (headEnd < 0) return;

  FixtureRequest request;
  const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
  const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
  request.method = requestLine.value(0);
  request.target = requestLine.value(1);
  for (qsizetype i = 1; i < lines.size(); ++i) {
    const qsizetype colon = lines[i].indexOf(':');
    if (colon <= 0) continue;
    request.headers.insert(lines[i].left(colon).trimmed().toLower(), lines[i].mid(colon + 1).trimmed());
  }
  const qint64 bodyLength = request.header("content-length").toLongLong();
  // The 4 is the blank line's "\r\n\r\n". Without a Content-Length header the length converts to
  // 0, and the request is complete at once.
  if (buffer.size() - (headEnd + 4) < bodyLength) return;
  request.body = buffer.mid(headEnd + 4, bodyLength);
  request.arrivedMs = _clock.elapsed();
  buffer = QByteArray();
  socket->setProperty("answered", true);

  // Recorded before the signal and the answer, so slots and the handler already find it in
  // requests().
  _requests.append(request);
  emit requestArrived(static_cast<int>(_requests.size() - 1));
  answer(socket, request);
}

void HttpFixtureServer::answer(QTcpSocket* socket, const FixtureRequest& request) {
  FixtureAnswer script;
  // While a handler is set, queued answers are not consumed.
  if (_handler) {
    script = _handler(request);
  } else if (!_queue.empty()) {
    script = _queue.front();
    _queue.pop_front();
  } else {
    script = _fallback;
  }
  script = withRange(script, request);

  QByteArray head = "HTTP/1.1 " + QByteArray::number(script.status) + " " + reasonPhrase(script.status) + "\r\n";
  for (const auto& [name, value] : script.headers) head += name + ": " + value + "\r\n";
  if (script.sendContentLength) {
    // The default is the body's size after withRange(), so a 206 announces just its part. Drop and
    // stall limits do not change it: 1000 bytes dropped after 400 still announce 1000.
    head += "Content-Length: " + QByteArray::number(script.contentLength.value_or(script.body.size())) + "\r\n";
  }
  head += "Connection: close\r\n\r\n";

  auto delivery = std::make_shared<Delivery>();
  delivery->socket = socket;
  delivery->body = script.body;
  delivery->limit = script.body.size();
  if (script.dropAfter) delivery->limit = qMin(delivery->limit, *script.dropAfter);
  // With both limits set, the smaller one counts and the connection stays open.
  if (script.stallAfter) {
    delivery->limit = qMin(delivery->limit, *script.stallAfter);
    delivery->stall = true;
  }
  delivery->chunkSize = script.chunkSize;
  delivery->chunkDelayMs = script.chunkDelayMs;

  // The socket is the timer's context, so a client that leaves during the delay cancels the answer
  // once the socket is deleted.
  QTimer::singleShot(script.delayMs, socket, [delivery, head] {
    if (!delivery->socket) return;
    delivery->socket->write(head);
    Delivery::step(delivery);
  });
}
