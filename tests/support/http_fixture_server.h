#pragma once

// HttpFixtureServer: a scripted HTTP/1.1 server for tests, listening on 127.0.0.1 on a free port.
//
// Each request is answered by the first match of:
//   1. the handler set with setHandler() (it sees the parsed request and returns the answer);
//   2. the next answer queued with enqueue() (first in, first out);
//   3. the fallback answer (setFallback(); a 404 by default).
// Every request is recorded (method, path with query, headers with lower-case names, body, arrival
// time) and can be awaited with waitForRequests(). Answers always carry "Connection: close", so each
// request comes on its own connection.
//
// An answer scripts its status, headers and body, and how it is delivered:
//   - delayMs            wait before anything is sent (use a delay longer than the client's time limit
//                        for time-outs; the server never blocks the event loop);
//   - contentLength      announce the length (default body.size(); announce more than the body and
//                        set dropAfter to body.size() for a body that ends short);
//   - chunkSize/chunkDelayMs  send the body in pieces with pauses (several progress steps);
//   - dropAfter          close the connection after that many body bytes;
//   - stallAfter         send that many body bytes, then keep the connection open and silent;
//   - rangeSupport       answer a "Range: bytes=N-" request with 206, the bytes from N and a
//                        "Content-Range" header (a 200 with the whole body when the range is unusable).
//
//   HttpFixtureServer server;                        // listens at once; QVERIFY(server.isListening())
//   server.enqueue(FixtureAnswer::file(bytes).withDropAfter(400));   // first request breaks off
//   server.enqueue(FixtureAnswer::file(bytes));                      // second one resumes
//   QUrl url = server.url("/pack.zip");
//   ...
//   QCOMPARE(server.requests().at(1).header("range"), QByteArray("bytes=400-"));
//
// Dropped connections: Qt's client sometimes sends a request once more on its own after the server
// closed the connection in the middle of a body (the answer to that copy goes nowhere). Where a
// script drops connections, answer from a handler keyed on the request (its Range header, say)
// rather than from the queue, and count attempts on the client side rather than with
// requestCount().

#include <QByteArray>
#include <QElapsedTimer>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QTcpServer>
#include <QUrl>

#include <deque>
#include <functional>
#include <optional>

class QTcpSocket;

struct FixtureRequest {
  QByteArray method;
  QByteArray target;                     // path with query, as sent
  QMap<QByteArray, QByteArray> headers;  // names in lower case
  QByteArray body;
  qint64 arrivedMs = 0;  // since the server started

  QByteArray header(const QByteArray& name) const { return headers.value(name.toLower()); }
  bool hasHeader(const QByteArray& name) const { return headers.contains(name.toLower()); }
  QByteArray path() const { return target.left(target.indexOf('?') < 0 ? target.size() : target.indexOf('?')); }
};

struct FixtureAnswer {
  int status = 200;
  QList<QPair<QByteArray, QByteArray>> headers;
  QByteArray body;
  std::optional<qint64> contentLength;  // announced length; default body.size()
  bool sendContentLength = true;        // false: the body ends when the connection closes
  int delayMs = 0;
  int chunkSize = 0;  // 0: the whole body at once
  int chunkDelayMs = 0;
  std::optional<qint64> dropAfter;
  std::optional<qint64> stallAfter;
  bool rangeSupport = false;

  static FixtureAnswer json(const QByteArray& body, int status = 200);
  static FixtureAnswer text(int status, const QByteArray& body = {}, const QByteArray& contentType = "text/plain");
  static FixtureAnswer file(const QByteArray& bytes);  // application/octet-stream with range support

  FixtureAnswer& withHeader(const QByteArray& name, const QByteArray& value);
  FixtureAnswer& withDelay(int ms);
  FixtureAnswer& withDropAfter(qint64 bodyBytes);
  FixtureAnswer& withStallAfter(qint64 bodyBytes);
  FixtureAnswer& withChunks(int size, int delayMs = 0);
  FixtureAnswer& withoutContentLength();
  FixtureAnswer& withContentLength(qint64 announced);
};

class HttpFixtureServer : public QObject {
  Q_OBJECT
 public:
  using Handler = std::function<FixtureAnswer(const FixtureRequest&)>;

  explicit HttpFixtureServer(QObject* parent = nullptr);
  ~HttpFixtureServer() override;

  bool isListening() const { return _server.isListening(); }
  quint16 port() const { return _server.serverPort(); }
  // "http://127.0.0.1:<port>" + path.
  QUrl url(const QString& path = QStringLiteral("/")) const;
  QUrl baseUrl() const { return url(QString()); }

  void setHandler(Handler handler) { _handler = std::move(handler); }
  void enqueue(const FixtureAnswer& answer) { _queue.push_back(answer); }
  void setFallback(const FixtureAnswer& answer) { _fallback = answer; }

  const QList<FixtureRequest>& requests() const { return _requests; }
  int requestCount() const { return static_cast<int>(_requests.size()); }
  // Runs the event loop until `count` requests have arrived or `timeoutMs` passed.
  bool waitForRequests(int count, int timeoutMs = 5000);

  // A free port on 127.0.0.1 with nothing listening (for "no network" cases).
  static quint16 closedPort();

 signals:
  void requestArrived(int index);

 private:
  void onNewConnection();
  void onReadable(QTcpSocket* socket);
  void answer(QTcpSocket* socket, const FixtureRequest& request);

  QTcpServer _server;
  QElapsedTimer _clock;
  Handler _handler;
  std::deque<FixtureAnswer> _queue;
  FixtureAnswer _fallback;
  QList<FixtureRequest> _requests;
  QMap<QTcpSocket*, QByteArray> _buffers;
};
