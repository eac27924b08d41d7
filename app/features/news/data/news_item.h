#pragma once

#include <QDateTime>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

// An item of the news feed ("/v1/news") as read from JSON, or a stored one; never changed after.

// A value that does not read as a news item (a missing or mistyped key, a bad time).
class NewsFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An item's title and summary in one more language.
struct NewsI18n {
  QString title;
  QString summary;
  bool operator==(const NewsI18n&) const = default;
};

struct NewsItem {
  QString id;      // kept and written back, never an identity
  QString source;  // the outlet's key ("republika")
  QString title;
  QString url;  // the identity of an item in the stored list
  QString summary;
  std::optional<QString> imageUrl;
  // A UTC moment when the text carried a zone or an offset, else local time; the microseconds
  // beyond its milliseconds ride beside it (0..999), so a written time reads back equal.
  QDateTime publishedAt;
  int publishedMicros = 0;
  QString lang;                                    // the item's own language ("id", "en")
  std::vector<std::pair<QString, NewsI18n>> i18n;  // by language code, in the order given

  // Reads an object of the feed or of the stored list; NewsFormatError when it is not one.
  static NewsItem fromJson(const nlohmann::ordered_json& json);
  // The stored form: "id", "source", "title", "url", "summary", "imageUrl" (null when none),
  // "publishedAt", "lang", then "i18n" when there is any.
  nlohmann::ordered_json toJson() const;

  // The title and summary for the interface language `ui`: the item's own in its language, else
  // the translation for `ui` when there is one (even an empty text), else the item's own.
  QString titleFor(const QString& ui) const;
  QString summaryFor(const QString& ui) const;
  // Whether `ui` gets a translation: another language than the item's, and an entry for it.
  bool isTranslatedFor(const QString& ui) const;
  QString sourceLabel() const;
  // The outlet's label, " · " and the item's language in capitals ("Republika · ID").
  QString sourceLabelWithLang() const;

  // Microseconds since the epoch: the order of publication.
  qint64 publishedKey() const;

  bool operator==(const NewsItem& other) const;
};

// The outlets' own names and languages by source key; an unknown key is its own label and has no
// language.
QString sourceLabelOf(const QString& source);
QString langOf(const QString& source);

// At most `limit` items taking turns by outlet: the outlets in the order of their newest item
// (ties in order of first appearance), one item of each per pass, each outlet's in input order.
std::vector<NewsItem> mixSources(const std::vector<NewsItem>& items, int limit);

namespace news_json {
QString text(const nlohmann::ordered_json& json);
// A key that must hold text; NewsFormatError naming `what` otherwise.
QString required(const nlohmann::ordered_json& object, const char* key, const char* what = "news item");
// A key that may be absent or null; any other kind than text fails.
std::optional<QString> optional(const nlohmann::ordered_json& object, const char* key, const char* what = "news item");
}  // namespace news_json

namespace news_time {
// Reads an ISO 8601 date-time ("2024-05-03T10:00:00.123456Z", "+07:00", or no zone: local time);
// the fraction to microseconds. Nothing for any other text.
std::optional<std::pair<QDateTime, int>> parse(const QString& text);
// Writes seconds with three decimals, six when there are microseconds; "Z" for a UTC moment, no
// suffix for local time.
QString format(const QDateTime& at, int micros);

// How long ago an item came out, the same in every language: whole minutes ("59m", "-3m" ahead),
// hours ("23h") or days ("6d") under a week; from a week on, the date in the zone the time is held
// in: for the news list the US English month and day ("Dec 5"), for the home card "2026-12-05".
enum class Age { list, card };
QString relative(const QDateTime& at, const QDateTime& now, Age style);
}  // namespace news_time
