/*
 * Serves a JSON document from the preferences and revalidates it over HTTP. A refresh reads the
 * stored copy first, returns it at once while it is fresh, and otherwise sends a request whose
 * answer goes to accept, which chooses between the old copy and the new one. The state sits in a
 * shared Inner that the request's callback also holds, so an answer can still be handled after the
 * cache object is gone. The decoded copy in memory counts only for the exact text it was made
 * from.
 */
#include "app/core/remote/remote_json_cache.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/diag.h"
#include "app/core/util/json_depth.h"

#include <QNetworkRequest>
#include <QPromise>
#include <QStringDecoder>

Q_LOGGING_CATEGORY(lcRemote, "tavrel.remote")

using Json = RemoteJsonCache::Json;

struct RemoteJsonCache::Inner {
  std::shared_ptr<PrefsStore> prefs;
  std::shared_ptr<QNetworkAccessManager> client;
  QUrl url;
  std::chrono::milliseconds maxAge;
  ClockFn clock;
  QString bodyKey;
  QString etagKey;
  QString fetchedAtKey;
  std::chrono::milliseconds answerTimeout{10000};

  // Set and reset together with lastDecoded, which belongs to this text. A set lastBody beside an
  // empty lastDecoded records a text that gave no object, so it is not parsed again on each read.
  mutable std::optional<QString> lastBody;
  mutable std::optional<Json> lastDecoded;
  std::optional<QFuture<std::optional<Json>>> inflight;

  std::optional<Json> cached() const {
    const auto text = prefs->getString(bodyKey);
    if (!text) return std::nullopt;
    // Compared by content, so a body that was changed in the preferences by other means is noticed
    // and decoded afresh.
    if (text == lastBody) return lastDecoded;
    const std::string bytes = text->toStdString();
    // Comes before the parse because parseObject relies on its caller for the depth limit.
    if (!jsonNestingWithin(bytes)) {
      // Stored before documents were checked: dropped without decoding it.
      log(QStringLiteral("stored copy dropped: the document is nested too deeply"));
      // The three keys go in one update, so that no tag or stamp is left describing a body that is
      // gone.
      prefs->update([this] {
        stored_io::erase(*prefs, bodyKey);
        stored_io::erase(*prefs, etagKey);
        stored_io::erase(*prefs, fetchedAtKey);
      });
      lastBody.reset();
      lastDecoded.reset();
      return std::nullopt;
    }
    lastBody = text;
    lastDecoded = parseObject(bytes);
    return lastDecoded;
  }

  // Only for texts within the nesting limit.
  static std::optional<Json> parseObject(const std::string& text) {
    // With exceptions off, malformed text gives a discarded value, which is not an object either:
    // bad syntax and a top-level array both end as nothing.
    auto value = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!value.is_object()) return std::nullopt;
    return value;
  }

  // Fresh when 0 <= now - stamp < maxAge. A missing, mistyped or incomparable stamp is stale.
  bool isFresh(std::chrono::milliseconds limit) const {
    const auto stamp = prefs->getInt(fetchedAtKey);
    if (!stamp) return false;
    qint64 age = 0;
    // The stamp comes from storage and may be any 64-bit number, so a difference that does not fit
    // counts as stale. With a limit of 1000, a stamp of 5000 is fresh at 5999 and stale at 6000;
    // at 4999 the age is -1, which is stale too.
    if (__builtin_sub_overflow(clock().toMSecsSinceEpoch(), *stamp, &age)) return false;
    return age >= 0 && age < limit.count();
  }

  void log(const QString& error) const { diag(lcRemote(), url.toString().toUtf8().constData(), error); }

  // What the exchange gives, `previous` being the stored copy when it started.
  std::optional<Json> accept(const WholeAnswer& answer, const std::optional<Json>& previous) {
    if (!answer.ok()) {
      log(answer.failure);
      return previous;
    }
    const qint64 now = clock().toMSecsSinceEpoch();
    // A 304 confirms the copy without sending it, so only the stamp moves. With no previous copy
    // it falls through to the status test below and gives nothing.
    if (answer.status == 304 && previous) {
      if (!stored_io::write(*prefs, fetchedAtKey, now)) log(QStringLiteral("storing the fetched-at stamp failed"));
      return previous;
    }
    if (answer.status != 200) return previous;

    // Stateless makes a sequence cut off at the end of the body an error, instead of being held
    // back for a next chunk.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(answer.body);
    if (utf8.hasError()) {
      log(QStringLiteral("the answer is not valid UTF-8"));
      return previous;
    }
    if (!jsonNestingWithin(std::string_view(answer.body.constData(), size_t(answer.body.size())))) {
      log(QStringLiteral("the document is nested too deeply"));
      return previous;
    }
    auto decoded = parseObject(answer.body.toStdString());
    if (!decoded) return previous;

    const QByteArray etag = answer.header("etag");
    // Body, tag and stamp change together because the tag must describe the body beside it: a new
    // tag next to an old body would earn a 304 that confirms the wrong copy.
    const bool stored = prefs->update([&] {
      stored_io::write(*prefs, bodyKey, text);
      if (etag.isEmpty()) {
        stored_io::erase(*prefs, etagKey);
      } else {
        // Latin-1 maps each byte to one character, so toLatin1 in refresh gives back the same
        // bytes.
        stored_io::write(*prefs, etagKey, QString::fromLatin1(etag));
      }
      stored_io::write(*prefs, fetchedAtKey, now);
    });
    if (!stored) {
      log(QStringLiteral("storing the document failed"));
      return previous;
    }
    // Reached only after the update reported success. The next cached() finds the same text and
    // skips the parse.
    lastBody = text;
    lastDecoded = decoded;
    return decoded;
  }
};

RemoteJsonCache::RemoteJsonCache(std::shared_ptr<PrefsStore> prefs, std::shared_ptr<QNetworkAccessManager> client,
                                 QUrl url, std::chrono::milliseconds maxAge, ClockFn clock, QString bodyKey,
                                 QString etagKey, QString fetchedAtKey)
    : _inner(std::make_shared<Inner>()) {
  _inner->prefs = std::move(prefs);
  _inner->client = std::move(client);
  _inner->url = std::move(url);
  _inner->maxAge = maxAge;
  _inner->clock = std::move(clock);
  _inner->bodyKey = std::move(bodyKey);
  _inner->etagKey = std::move(etagKey);
  _inner->fetchedAtKey = std::move(fetchedAtKey);
}

std::shared_ptr<RemoteJsonCache> RemoteJsonCache::create(std::shared_ptr<PrefsStore> prefs,
                                                         std::shared_ptr<QNetworkAccessManager> client, QUrl url,
                                                         std::chrono::milliseconds maxAge, ClockFn clock,
                                                         const QString& name) {
  const QString stem = name + QStringLiteral(".v1.");
  return std::make_shared<RemoteJsonCache>(std::move(prefs), std::move(client), std::move(url), maxAge,
                                           std::move(clock), stem + QStringLiteral("body"),
                                           stem + QStringLiteral("etag"), stem + QStringLiteral("fetchedAt"));
}

std::optional<Json> RemoteJsonCache::cached() const { return _inner->cached(); }

QFuture<std::optional<Json>> RemoteJsonCache::refresh(bool force, std::optional<std::chrono::milliseconds> maxAge) {
  Inner& d = *_inner;
  if (d.inflight) return *d.inflight;

  // Carried into the callback, so that a 304 or a failure returns the very copy that was current
  // when the request was sent.
  const std::optional<Json> previous = d.cached();
  // A fresh stamp is not enough: without a usable copy the request goes out even within the
  // maximum age.
  if (!force && previous && d.isFresh(maxAge.value_or(d.maxAge))) return QtFuture::makeReadyFuture(previous);

  QNetworkRequest request(d.url);
  if (previous) {
    // The tag is sent only with a copy at hand, since a 304 would otherwise leave nothing to
    // return.
    if (const auto etag = d.prefs->getString(d.etagKey)) request.setRawHeader("If-None-Match", etag->toLatin1());
  }
  auto promise = std::make_shared<QPromise<std::optional<Json>>>();
  promise->start();
  d.inflight = promise->future();
  fetchWhole(d.client, request, d.answerTimeout, [inner = _inner, promise, previous](const WholeAnswer& answer) {
    std::optional<Json> result = previous;
    // An exception ends as a log line and the stored copy, so the steps below still run. Without
    // them inflight would stay set and later refreshes would keep getting a dead future.
    try {
      result = inner->accept(answer, previous);
    } catch (...) {
      inner->log(describeCurrentException());
    }
    // Cleared before the promise finishes: a continuation that calls refresh again then starts a
    // new request instead of getting this one's future.
    inner->inflight.reset();
    promise->addResult(result);
    promise->finish();
  });
  return *d.inflight;
}

const QUrl& RemoteJsonCache::url() const { return _inner->url; }
std::chrono::milliseconds RemoteJsonCache::maxAge() const { return _inner->maxAge; }
const QString& RemoteJsonCache::bodyKey() const { return _inner->bodyKey; }
const QString& RemoteJsonCache::etagKey() const { return _inner->etagKey; }
const QString& RemoteJsonCache::fetchedAtKey() const { return _inner->fetchedAtKey; }
void RemoteJsonCache::setAnswerTimeout(std::chrono::milliseconds limit) { _inner->answerTimeout = limit; }

std::shared_ptr<RemoteJsonCache> remoteJsonCacheFor(Ref<std::shared_ptr<RemoteJsonCache>>& ref, const QString& path,
                                                    const QString& name, std::chrono::milliseconds maxAge) {
  // All four are watched before the test below, so the dependencies are the same whether or not a
  // cache comes out.
  const auto prefs = ref.watch(sharedPrefsProvider);
  const auto client = ref.watch(httpClientProvider);
  const QUrl base = ref.watch(apiBaseUrlProvider);
  const ClockFn clock = ref.watch(clockProvider);
  if (!prefs || !client) return nullptr;
  return RemoteJsonCache::create(prefs, client, apiUrl(base, path), maxAge, clock, name);
}
