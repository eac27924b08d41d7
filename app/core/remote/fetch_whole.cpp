#include "app/core/remote/fetch_whole.h"

#include "app/core/remote/http_client.h"

#include <QPointer>
#include <QTimer>

#include <atomic>

QByteArray WholeAnswer::header(const QByteArray& name) const {
  for (const auto& [key, value] : headers)
    if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
  return {};
}

namespace {
std::atomic<int> inFlight{0};

struct Exchange {
  std::shared_ptr<QNetworkAccessManager> client;
  std::function<void(const WholeAnswer&)> done;
  bool timedOut = false;
  bool finished = false;
  std::chrono::milliseconds limit;

  void complete(const WholeAnswer& answer) {
    if (finished) return;
    finished = true;
    --inFlight;
    auto callback = std::move(done);
    try {
      callback(answer);
    } catch (...) {
      // Callers handle their own failures; nothing may escape into the event loop.
    }
    // This runs inside a signal of a reply that belongs to the client, and the callback may hold
    // the last reference to the client: both are let go from the event loop instead.
    QTimer::singleShot(0, [c = std::move(client), cb = std::move(callback)] {});
  }
};
}  // namespace

void fetchWhole(std::shared_ptr<QNetworkAccessManager> client, const QNetworkRequest& request,
                std::chrono::milliseconds limit, std::function<void(const WholeAnswer&)> done, FetchVerb verb) {
  auto exchange = std::make_shared<Exchange>();
  ++inFlight;
  exchange->client = std::move(client);
  exchange->done = std::move(done);
  exchange->limit = limit;

  if (!exchange->client || !isPermittedUrl(request.url())) {
    WholeAnswer refused;
    refused.failure = exchange->client ? QStringLiteral("refusing to request an address that is not https")
                                       : QStringLiteral("no HTTP client");
    QTimer::singleShot(0, [exchange, refused] { exchange->complete(refused); });
    return;
  }

  const bool head = verb == FetchVerb::head;
  QNetworkReply* reply = head ? exchange->client->head(request) : exchange->client->get(request);
  QTimer::singleShot(limit, reply, [exchange, reply] {
    if (reply->isFinished()) return;
    exchange->timedOut = true;
    reply->abort();
  });
  QObject::connect(reply, &QNetworkReply::finished, reply, [exchange, reply, head] {
    reply->deleteLater();
    WholeAnswer answer;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const int error = reply->error();
    if (exchange->timedOut) {
      answer.failure =
          QStringLiteral("no complete answer within %1 ms").arg(static_cast<qint64>(exchange->limit.count()));
    } else if (!status.isValid() || (error > 0 && error < 200)) {
      // No answer, or a connection that failed in the middle of one (network and proxy errors).
      answer.failure = reply->errorString();
    } else {
      answer.status = status.toInt();
      answer.body = reply->readAll();
      answer.headers = reply->rawHeaderPairs();
      // Qt may end a reply without an error when the peer closed the connection early: an
      // uncompressed body shorter than announced is a broken answer, not a complete one.
      const QByteArray coding = reply->rawHeader("Content-Encoding").trimmed().toLower();
      bool known = false;
      const qint64 announced = reply->rawHeader("Content-Length").trimmed().toLongLong(&known);
      // The answer to a HEAD announces the length of a body it does not carry.
      if (!head && (coding.isEmpty() || coding == "identity") && known && answer.body.size() < announced) {
        const qint64 received = answer.body.size();
        answer = WholeAnswer();
        answer.failure = QStringLiteral("Connection closed after %1 of %2 bytes").arg(received).arg(announced);
      }
    }
    exchange->complete(answer);
  });
}

int fetchesInFlight() { return inFlight.load(); }
