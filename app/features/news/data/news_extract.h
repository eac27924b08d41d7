#pragma once

#include "app/core/state/state_container.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QString>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

// Articles read through the API server ("/v1/news/extract"): the page's readable content as HTML,
// translated into the wanted language where the server does it.

// The key of one extraction: an article in one language.
struct ExtractRequest {
  QString url;
  QString lang;
  bool operator==(const ExtractRequest&) const = default;
  bool operator<(const ExtractRequest& o) const { return url != o.url ? url < o.url : lang < o.lang; }
};
size_t qHash(const ExtractRequest& request, size_t seed = 0) noexcept;

struct ExtractedArticle {
  std::optional<QString> title;
  std::optional<QString> byline;
  std::optional<QDateTime> publishedAt;  // in the zone its text gave (UTC for "Z" or an offset)
  std::optional<QString> heroImageUrl;
  QString contentHtml;  // empty when the answer had none
  std::optional<QString> source;
  std::optional<QString> translatedFrom;  // the page's language when the server translated it
  std::optional<QString> lang;            // the language of the returned text

  // The server translated the page: it names a page language other than the returned one.
  bool isTranslated() const { return translatedFrom && (!lang || *lang != *translatedFrom); }

  // Reads an answer object: "url" must be text; every other known key text, null or absent.
  // NewsFormatError otherwise. A "publishedAt" that is not a date-time gives no date.
  static ExtractedArticle fromJson(const nlohmann::ordered_json& json);
  bool operator==(const ExtractedArticle&) const = default;
};

inline constexpr int kExtractTimeoutSecs = 90;
inline constexpr qint64 kExtractMaxAnswerBytes = 8 * 1024 * 1024;

// The extraction client of the run: each successful article kept in memory by request, so an
// article read again in the same language costs no request. Failures are not kept.
class NewsExtractRepo {
 public:
  explicit NewsExtractRepo(QUrl apiBase) : _apiBase(std::move(apiBase)) {}

  // The kept article, or GET "/v1/news/extract?url=…&lang=…" on a client of its own with 90 s for
  // the whole answer. Fails (a std::runtime_error) on a network failure, "extract failed: HTTP
  // <status>" for a status other than 200, or an answer that does not read.
  QFuture<ExtractedArticle> fetch(const ExtractRequest& request);

  // The address the request is sent to.
  QUrl endpoint(const ExtractRequest& request) const;

 private:
  QUrl _apiBase;
  std::shared_ptr<std::map<ExtractRequest, ExtractedArticle>> _articles =
      std::make_shared<std::map<ExtractRequest, ExtractedArticle>>();
};

// Reads the body of an extraction answer; NewsFormatError when it is not an answer object.
ExtractedArticle readExtractAnswer(const QByteArray& body);

extern Provider<std::shared_ptr<NewsExtractRepo>> newsExtractRepoProvider;

// One cell per request, made when a reader first asks for it and kept for the run: it starts its
// fetch once, so readers of one request share it, and reopening an article shows the outcome at
// once (the article, or the failure until the program starts again).
class NewsExtractFamily {
 public:
  const Provider<QFuture<ExtractedArticle>>& operator()(const ExtractRequest& request) const;
};
extern const NewsExtractFamily newsExtractProvider;

// The language of an outlet's pages by their host: "id", "en", "ar" (IslamOnline outside "/en/"),
// or empty for a host outside the table or an address that does not parse.
QString hostLang(const QString& pageUrl);
