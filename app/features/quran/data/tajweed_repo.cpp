/*
 * Fetches the tajweed markup of one surah over HTTP, checks its JSON and hands back a future of
 * the verses. fetch() looks in the cache first and answers at once on a hit; on a miss it sends
 * the request, and the callback runs parse(), stores the list and finishes the promise. The cache
 * sits behind a shared pointer that the callback also holds, so an answer that arrives after the
 * repository is gone still has a map to write to.
 */
#include "app/features/quran/data/tajweed_repo.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"

#include <QNetworkAccessManager>
#include <QPromise>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

TajweedRepo::TajweedRepo(QUrl apiBase, std::chrono::milliseconds timeLimit)
    : _apiBase(std::move(apiBase)),
      _timeLimit(timeLimit),
      _cache(std::make_shared<std::map<int, QList<TajweedVerse>>>()) {}

QList<TajweedVerse> TajweedRepo::parse(const QByteArray& body) {
  // With exceptions off, malformed or empty input gives a discarded value, which is not an object,
  // so the next check turns it into a TajweedFetchError.
  const auto doc = nlohmann::ordered_json::parse(body.constData(), body.constData() + body.size(), nullptr,
                                                 /*allow_exceptions=*/false);
  if (!doc.is_object()) throw TajweedFetchError("tajweed fetch failed: the answer is not a JSON object");
  const auto verses = doc.find("verses");
  if (verses == doc.end() || !verses->is_array()) throw TajweedFetchError("tajweed fetch failed: no verse list");
  QList<TajweedVerse> list;
  list.reserve(static_cast<qsizetype>(verses->size()));
  for (const auto& v : *verses) {
    if (!v.is_object()) throw TajweedFetchError("tajweed fetch failed: a verse is not an object");
    const auto ayah = v.find("ayah");
    const auto text = v.find("text");
    if (ayah == v.end() || !ayah->is_number_integer() || text == v.end() || !text->is_string()) {
      throw TajweedFetchError("tajweed fetch failed: a verse without an integer ayah and a text");
    }
    // Read as 64 bits first so that the range can be checked before narrowing: 3000000000 is above
    // the int maximum of 2147483647 and is refused instead of wrapping to a negative ayah.
    const auto n = ayah->get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      throw TajweedFetchError("tajweed fetch failed: ayah number out of range");
    }
    list.append({static_cast<int>(n), QString::fromStdString(text->get<std::string>())});
  }
  return list;
}

QFuture<QList<TajweedVerse>> TajweedRepo::fetch(int surah) {
  // QPromise can be moved but not copied; sharing it lets the callback finish it after fetch() has
  // returned.
  auto promise = std::make_shared<QPromise<QList<TajweedVerse>>>();
  promise->start();
  const auto future = promise->future();
  if (const auto it = _cache->find(surah); it != _cache->end()) {
    promise->addResult(it->second);
    promise->finish();
    return future;
  }
  QUrl url = apiUrl(_apiBase, QStringLiteral("/v1/quran/tajweed"));
  QUrlQuery query;
  query.addQueryItem(QStringLiteral("surah"), QString::number(surah));
  url.setQuery(query);
  // A client of its own for this one request; released from the event loop once it is done.
  auto client = std::shared_ptr<QNetworkAccessManager>(new QNetworkAccessManager,
                                                       [](QNetworkAccessManager* c) { c->deleteLater(); });
  fetchWhole(std::move(client), QNetworkRequest(url), _timeLimit,
             [promise, cache = _cache, surah](const WholeAnswer& answer) {
               // A failed transfer, a status other than 200 and a throw from parse() end in the
               // catch below, so the cache stays untouched and the caller sees the error through
               // the future.
               try {
                 if (!answer.ok()) throw TajweedFetchError("tajweed fetch failed: " + answer.failure.toStdString());
                 if (answer.status != 200) {
                   throw TajweedFetchError("tajweed fetch failed: HTTP " + std::to_string(answer.status));
                 }
                 auto verses = parse(answer.body);
                 (*cache)[surah] = verses;
                 // Moved only now that the cache has its copy; the other way round an emptied list
                 // would be stored.
                 promise->addResult(std::move(verses));
               } catch (...) {
                 promise->setException(std::current_exception());
               }
               promise->finish();
             });
  return future;
}

Provider<std::shared_ptr<TajweedRepo>> tajweedRepoProvider("tajweedRepo", [](Ref<std::shared_ptr<TajweedRepo>>& ref) {
  return std::make_shared<TajweedRepo>(ref.read(apiBaseUrlProvider));
});

ProviderFamily<QFuture<QList<TajweedVerse>>, int> tajweedSurahProvider(
    "tajweedSurah", [](Ref<QFuture<QList<TajweedVerse>>>& ref, const int& surah) {
      return ref.watch(tajweedRepoProvider)->fetch(surah);
    });
