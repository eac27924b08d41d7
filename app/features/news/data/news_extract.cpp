/*
 * Fetches a page's readable article from the API server and keeps the outcome in memory at two
 * levels. Calling newsExtractProvider with a request finds or makes one provider cell; the cell
 * calls the repo's fetch, which answers from its article map or sends a request to endpoint(). The
 * answer's body passes through readExtractAnswer and fromJson, then into the map and the promise.
 * The map holds successes, while a cell holds its future and so a failure too. A NewsFormatError
 * is turned by fetch into the future's std::runtime_error. hostLang stands apart and works from
 * the address alone.
 */
#include "app/features/news/data/news_extract.h"

#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/util/json_strict_parse.h"
#include "app/features/news/data/news_item.h"
#include "app/shared_ui/citations.h"

#include <QNetworkRequest>
#include <QPromise>
#include <QUrlQuery>

#include <chrono>

using nlohmann::ordered_json;

// Covers the same two fields as operator==, so equal requests hash alike; a field added to one
// must be added to the other.
size_t qHash(const ExtractRequest& request, size_t seed) noexcept {
  return qHashMulti(seed, request.url, request.lang);
}

ExtractedArticle ExtractedArticle::fromJson(const ordered_json& json) {
  constexpr const char* what = "article";
  if (!json.is_object()) throw NewsFormatError("article: not a JSON object");
  // Checked but not kept: an answer without a text "url" is refused.
  news_json::required(json, "url", what);
  ExtractedArticle a;
  a.title = news_json::optional(json, "title", what);
  a.byline = news_json::optional(json, "byline", what);
  if (const auto published = news_json::optional(json, "publishedAt", what)) {
    // Keeps the time to the millisecond; the leftover microseconds in `second` are dropped.
    if (const auto at = news_time::parse(*published)) a.publishedAt = at->first;
  }
  a.heroImageUrl = news_json::optional(json, "heroImageUrl", what);
  a.contentHtml = news_json::optional(json, "contentHtml", what).value_or(QString());
  a.source = news_json::optional(json, "source", what);
  a.translatedFrom = news_json::optional(json, "translatedFrom", what);
  a.lang = news_json::optional(json, "lang", what);
  return a;
}

ExtractedArticle readExtractAnswer(const QByteArray& body) {
  // Tested before parsing, so an oversized body costs no parse; a body of exactly the limit still
  // passes.
  if (body.size() > kExtractMaxAnswerBytes) throw NewsFormatError("article: the answer is over 8 MB");
  const auto json = parseJsonStrict(std::string_view(body.constData(), std::size_t(body.size())));
  if (!json || !json->is_object()) throw NewsFormatError("article: the answer is not a JSON object");
  return ExtractedArticle::fromJson(*json);
}

QUrl NewsExtractRepo::endpoint(const ExtractRequest& request) const {
  QUrl url = apiUrl(_apiBase, QStringLiteral("/v1/news/extract"));
  // Each value form-encoded whole, so "&", "=", "+" and "#" inside the article address stay its own.
  url.setQuery(QStringLiteral("url=") + citation::encodeQueryComponent(request.url) + QStringLiteral("&lang=") +
                   citation::encodeQueryComponent(request.lang),
               QUrl::StrictMode);
  return url;
}

QFuture<ExtractedArticle> NewsExtractRepo::fetch(const ExtractRequest& request) {
  // The map fills when an answer arrives, so two calls made before that both go to the network;
  // the cells of NewsExtractFamily are what hold readers of one request to a single call.
  if (const auto it = _articles->find(request); it != _articles->end()) {
    return QtFuture::makeReadyFuture(it->second);
  }
  auto promise = std::make_shared<QPromise<ExtractedArticle>>();
  promise->start();
  QFuture<ExtractedArticle> future = promise->future();
  auto fail = [promise](const std::string& why) {
    promise->setException(std::make_exception_ptr(std::runtime_error(why)));
    promise->finish();
  };
  // The map is shared with the answer's handler: a result that comes after the client went is
  // still kept by whoever holds the map.
  fetchWhole(std::make_shared<QNetworkAccessManager>(), QNetworkRequest(endpoint(request)),
             std::chrono::seconds(kExtractTimeoutSecs),
             [articles = _articles, request, promise, fail](const WholeAnswer& answer) {
               if (!answer.ok()) return fail(answer.failure.toStdString());
               if (answer.status != 200) return fail("extract failed: HTTP " + std::to_string(answer.status));
               try {
                 ExtractedArticle article = readExtractAnswer(answer.body);
                 (*articles)[request] = article;
                 // `article` is moved away here, so the copy into the map has to come first.
                 promise->addResult(std::move(article));
                 promise->finish();
               } catch (const NewsFormatError& e) {
                 fail(e.what());
               }
             });
  return future;
}

Provider<std::shared_ptr<NewsExtractRepo>> newsExtractRepoProvider("newsExtractRepo",
                                                                   [](Ref<std::shared_ptr<NewsExtractRepo>>& ref) {
                                                                     return std::make_shared<NewsExtractRepo>(
                                                                         ref.watch(apiBaseUrlProvider));
                                                                   });

const NewsExtractFamily newsExtractProvider;

const Provider<QFuture<ExtractedArticle>>& NewsExtractFamily::operator()(const ExtractRequest& request) const {
  // Descriptions are shared by all containers and never released (releasedWhenUnused false), so a
  // member's outcome stays for the run once a reader asked for it.
  static std::map<ExtractRequest, std::unique_ptr<Provider<QFuture<ExtractedArticle>>>> members;
  auto it = members.find(request);
  if (it == members.end()) {
    auto provider = std::make_unique<Provider<QFuture<ExtractedArticle>>>(
        "newsExtract",
        [request](Ref<QFuture<ExtractedArticle>>& ref) { return ref.watch(newsExtractRepoProvider)->fetch(request); });
    it = members.emplace(request, std::move(provider)).first;
  }
  // The map never erases and owns its providers by pointer, so this reference stays valid while
  // later requests are added.
  return *it->second;
}

QString hostLang(const QString& pageUrl) {
  const QUrl url(pageUrl, QUrl::StrictMode);
  if (!url.isValid()) return {};
  const QString host = url.host().toLower();
  // "detik.com/x" has no scheme, so it parses as a path without a host and gives an empty
  // language.
  if (host.isEmpty()) return {};
  for (const char* indonesian :
       {"republika.co.id", "eramuslim.com", "channelmuslim.com", "chanelmuslim.com", "detik.com"}) {
    if (host.contains(QLatin1String(indonesian))) return QStringLiteral("id");
  }
  for (const char* english : {"aboutislam.net", "muslimmatters.org"}) {
    if (host.contains(QLatin1String(english))) return QStringLiteral("en");
  }
  // The path decides here: "/en/fatwa" gives "en", while "/en" without the closing slash gives
  // "ar".
  if (host.contains(u"islamonline.net")) {
    return url.path().startsWith(u"/en/") ? QStringLiteral("en") : QStringLiteral("ar");
  }
  return {};
}
