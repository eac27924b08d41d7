#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"

#include <QFuture>
#include <QNetworkAccessManager>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <optional>

// One JSON document of the API server kept in the preferences, so that the features built on it
// work offline and start without waiting for the network.
//
// Three keys per document: the body text of the last accepted answer, its entity tag exactly as
// received (removed when the answer had none), and the moment of the last accepted answer or 304
// in milliseconds since the epoch. The stored copy is served while it is fresh (0 <= age < max
// age; a stamp in the future is stale), revalidated with "If-None-Match" when stale or forced,
// replaced only by a 200 whose body is UTF-8 text of a JSON object, and kept on every failure:
// a failed exchange writes one line "[remote] <url>: <error>", a non-200 status or a body that is
// not a JSON object returns the stored copy silently. Overlapping refreshes share one request.
// Everything runs on the UI thread.
class RemoteJsonCache {
 public:
  using Json = nlohmann::ordered_json;  // always an object when handed out

  RemoteJsonCache(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<QNetworkAccessManager> client, QUrl url,
                  std::chrono::milliseconds maxAge, ClockFn clock, QString bodyKey, QString etagKey,
                  QString fetchedAtKey);

  // The keys "<name>.v1.body", "<name>.v1.etag" and "<name>.v1.fetchedAt".
  static std::shared_ptr<RemoteJsonCache> create(std::shared_ptr<PrefsStore> prefs,
                                                 std::shared_ptr<QNetworkAccessManager> client, QUrl url,
                                                 std::chrono::milliseconds maxAge, ClockFn clock, const QString& name);

  // The stored document, or nothing when the body key is absent, not text, or not a JSON object.
  // A stored text is decoded once and served from memory while it is unchanged.
  std::optional<Json> cached() const;

  // The document after revalidating it when needed; the stored copy (or nothing) on any failure.
  // While a refresh is in progress every call returns that same future (its arguments decide).
  QFuture<std::optional<Json>> refresh(bool force = false,
                                       std::optional<std::chrono::milliseconds> maxAge = std::nullopt);

  const QUrl& url() const;
  std::chrono::milliseconds maxAge() const;
  const QString& bodyKey() const;
  const QString& etagKey() const;
  const QString& fetchedAtKey() const;

  // Time limit for the whole answer of one request (10 s).
  void setAnswerTimeout(std::chrono::milliseconds limit);

 private:
  struct Inner;
  std::shared_ptr<Inner> _inner;
};

// For the cells that own a document: the cache of `path` on the API server with the keys of
// `name`, over the shared preferences and HTTP client and the clock; nothing while the
// preferences are not loaded. Watches the preferences, the client, the API base URL and the clock.
//
//   Provider<std::shared_ptr<RemoteJsonCache>> historyCacheProvider("historyCache", [](auto& ref) {
//     return remoteJsonCacheFor(ref, QStringLiteral("/v1/history"), QStringLiteral("history"), 7 * 24h);
//   });
std::shared_ptr<RemoteJsonCache> remoteJsonCacheFor(Ref<std::shared_ptr<RemoteJsonCache>>& ref, const QString& path,
                                                    const QString& name, std::chrono::milliseconds maxAge);
