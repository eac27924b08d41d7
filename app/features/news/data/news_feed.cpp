/*
 * Keeps one merged news list current between the API server and the preference store. newsProvider
 * first reads the stored items: if some survive pruning it publishes them and schedules
 * refreshNews, otherwise it returns loading and later publishes the first download's list or
 * error. Both ways go through download to fetchAndStore, which reads the answer, merges it with
 * the stored list, saves the result and finishes its future. Failures travel as exceptions inside
 * that future, and failureOf turns them into text.
 */
#include "app/features/news/data/news_feed.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/json_strict_parse.h"

#include <QNetworkRequest>
#include <QPromise>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <unordered_map>

using nlohmann::ordered_json;

namespace news_detail {

// Cached items go in first and `at` remembers each url's slot in `out`, so a fresh item overwrites
// in place. Cached A(10), B(9) with fresh A(11), C(12) give A(11), B(9), C(12), sorted to C, A, B.
// A url repeated within one list keeps its last item.
std::vector<NewsItem> merge(const std::vector<NewsItem>& fresh, const std::vector<NewsItem>& cached) {
  std::vector<NewsItem> out;
  std::unordered_map<QString, std::size_t> at;
  for (const auto* list : {&cached, &fresh}) {
    for (const NewsItem& item : *list) {
      if (const auto it = at.find(item.url); it != at.end()) {
        out[it->second] = item;
      } else {
        at.emplace(item.url, out.size());
        out.push_back(item);
      }
    }
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const NewsItem& a, const NewsItem& b) { return a.publishedKey() > b.publishedKey(); });
  // Must follow the sort, so that the items cut off are the oldest.
  if (out.size() > std::size_t(kNewsCap)) out.resize(std::size_t(kNewsCap));
  return out;
}

std::vector<NewsItem> prune(const std::vector<NewsItem>& items, const QDateTime& now) {
  // Milliseconds times 1000 give microseconds, the unit of publishedKey(). An item exactly seven
  // days old is dropped.
  const qint64 cutOff = now.addSecs(-kNewsMaxAgeSecs).toMSecsSinceEpoch() * 1000;
  std::vector<NewsItem> out;
  std::copy_if(items.begin(), items.end(), std::back_inserter(out),
               [cutOff](const NewsItem& item) { return item.publishedKey() > cutOff; });
  return out;
}

std::vector<NewsItem> loadFromPrefs(PrefsStore& prefs, const QDateTime& now) {
  const auto stored = StoredValue(prefs, stored::newsCached).read();
  if (!stored || stored->isEmpty()) return {};
  const auto json = parseJsonStrict(stored->toStdString());
  if (!json || !json->is_array()) return {};
  std::vector<NewsItem> items;
  try {
    for (const ordered_json& entry : *json) items.push_back(NewsItem::fromJson(entry));
  } catch (const NewsFormatError&) {
    // One unreadable entry discards the whole stored list, and callers carry on as if nothing were
    // stored.
    return {};
  }
  return prune(items, now);
}

bool saveToPrefs(PrefsStore& prefs, const std::vector<NewsItem>& items, const QDateTime& now) {
  ordered_json array = ordered_json::array();
  for (const NewsItem& item : prune(items, now)) array.push_back(item.toJson());
  return StoredValue(prefs, stored::newsCached).set(QString::fromStdString(array.dump()));
}

std::vector<NewsItem> readAnswer(const QByteArray& body) {
  if (body.size() > kNewsMaxAnswerBytes) throw NewsFormatError("news: the answer is over 4 MB");
  const auto json = parseJsonStrict(std::string_view(body.constData(), std::size_t(body.size())));
  if (!json || !json->is_object()) throw NewsFormatError("news: the answer is not a JSON object");
  const auto it = json->find("items");
  if (it == json->end() || !it->is_array()) throw NewsFormatError("news: \"items\" is not an array");
  std::vector<NewsItem> items;
  items.reserve(it->size());
  for (const ordered_json& entry : *it) items.push_back(NewsItem::fromJson(entry));
  return items;
}

QFuture<std::vector<NewsItem>> fetchAndStore(std::shared_ptr<PrefsStore> prefs, QUrl endpoint, ClockFn clock) {
  auto promise = std::make_shared<QPromise<std::vector<NewsItem>>>();
  promise->start();
  QFuture<std::vector<NewsItem>> future = promise->future();
  auto fail = [promise](const std::string& why) {
    promise->setException(std::make_exception_ptr(std::runtime_error(why)));
    promise->finish();
  };
  fetchWhole(std::make_shared<QNetworkAccessManager>(), QNetworkRequest(endpoint), std::chrono::seconds(8),
             [prefs, clock, promise, fail](const WholeAnswer& answer) {
               if (!answer.ok()) return fail(answer.failure.toStdString());
               if (answer.status != 200) return fail("news fetch failed: HTTP " + std::to_string(answer.status));
               try {
                 const std::vector<NewsItem> fresh = readAnswer(answer.body);
                 const QDateTime now = readClock(clock);
                 // The stored list is read now, not when the request was sent, so items saved by
                 // an overlapping refresh in the meantime are merged in. With null prefs the fresh
                 // items are still sorted and capped.
                 std::vector<NewsItem> merged =
                     merge(fresh, prefs ? loadFromPrefs(*prefs, now) : std::vector<NewsItem>{});
                 if (prefs && !saveToPrefs(*prefs, merged, now)) return fail("news: the list was not stored");
                 promise->addResult(std::move(merged));
                 promise->finish();
               } catch (const NewsFormatError& e) {
                 fail(e.what());
               }
             });
  return future;
}

}  // namespace news_detail

namespace {

QFuture<std::vector<NewsItem>> download(StateContainer& c) {
  return news_detail::fetchAndStore(c.read(sharedPrefsProvider),
                                    apiUrl(c.read(apiBaseUrlProvider), QStringLiteral("/v1/news")),
                                    c.read(clockProvider));
}

// Expects a finished future, on which waitForFinished returns at once and rethrows a stored
// exception. An empty text means success; a future that ended with neither result nor exception
// gives "no answer".
QString failureOf(QFuture<std::vector<NewsItem>> done) {
  try {
    done.waitForFinished();
  } catch (const std::exception& e) {
    return QString::fromUtf8(e.what());
  }
  return done.resultCount() > 0 ? QString() : QStringLiteral("no answer");
}

}  // namespace

Provider<NewsFeed> newsProvider("news", [](Ref<NewsFeed>& ref) {
  StateContainer* c = &ref.container();
  const auto prefs = ref.watch(sharedPrefsProvider);
  const QDateTime now = readClock(ref.watch(clockProvider));
  std::vector<NewsItem> stored = prefs ? news_detail::loadFromPrefs(*prefs, now) : std::vector<NewsItem>{};
  // Stored items that are all past the age limit were pruned on loading, so such a store takes the
  // loading path below.
  if (!stored.empty()) {
    // Once the current step of the event loop ends.
    QTimer::singleShot(0, c, [c] { refreshNews(*c); });
    return NewsFeed{NewsFeed::State::data, std::move(stored), {}};
  }
  auto set = ref.setter();
  // The continuation takes the future rather than its value, so it also runs after a failure. With
  // `c` as its context it does not run once the container is destroyed.
  download(*c).then(c, [set](QFuture<std::vector<NewsItem>> done) {
    const QString failure = failureOf(done);
    set(failure.isEmpty() ? NewsFeed{NewsFeed::State::data, done.result(), {}}
                          : NewsFeed{NewsFeed::State::error, {}, failure});
  });
  return NewsFeed{};
});

QFuture<void> refreshNews(StateContainer& container) {
  StateContainer* c = &container;
  return download(container).then(c, [c](QFuture<std::vector<NewsItem>> done) {
    // The test must come before done.result(), which would rethrow the exception of a failed
    // download.
    if (failureOf(done).isEmpty()) c->set(newsProvider, NewsFeed{NewsFeed::State::data, done.result(), {}});
  });
}
