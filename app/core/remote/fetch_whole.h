#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>

// A complete HTTP answer (head and body), or the reason there is none.
struct WholeAnswer {
  QString failure;  // empty when an answer came, whatever its status
  int status = 0;
  QByteArray body;
  QList<QNetworkReply::RawHeaderPair> headers;

  bool ok() const { return failure.isEmpty(); }
  // The value of a header (names compared without regard to case), or a null array.
  QByteArray header(const QByteArray& name) const;
};

enum class FetchVerb { get, head };

// Sends `request` as a GET (or a HEAD: the head alone, no body expected) and calls `done` once, from the event loop,
// with the whole answer. The request is aborted when the whole answer has not arrived within `limit` (Qt's own transfer
// time-out only measures inactivity). Addresses that are not permitted are never requested.
// `client` is kept alive until `done` was called.
void fetchWhole(std::shared_ptr<QNetworkAccessManager> client, const QNetworkRequest& request,
                std::chrono::milliseconds limit, std::function<void(const WholeAnswer&)> done,
                FetchVerb verb = FetchVerb::get);

// How many fetches have not called `done` yet. Each holds its client until then (a reply of the
// client holds the fetch), so a process that ends with one in flight leaves that cycle behind:
// tests wait for this to reach 0 before they end.
int fetchesInFlight();
