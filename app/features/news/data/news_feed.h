#pragma once

#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/features/news/data/news_item.h"

#include <QByteArray>
#include <QFuture>
#include <QUrl>

#include <memory>
#include <vector>

// The one news list of the run: newest first, at most 80 items, none a week old when stored. The
// stored copy is the preference "news.cached" (a JSON array of stored items; a cache, never in a
// backup).

inline constexpr int kNewsCap = 80;
inline constexpr qint64 kNewsMaxAgeSecs = 7 * 24 * 3600;
inline constexpr qint64 kNewsMaxAnswerBytes = 4 * 1024 * 1024;

// The value of newsProvider: loading only while a first download runs with nothing stored; an
// error only when that download failed.
struct NewsFeed {
  enum class State { loading, data, error };
  State state = State::loading;
  std::vector<NewsItem> items;
  QString error;
  bool operator==(const NewsFeed&) const = default;
};

// The list for the whole run, built at its first read: the stored items at once with a refresh
// right after, or, with nothing stored, the first download (loading, then its list or its error).
extern Provider<NewsFeed> newsProvider;

// Downloads the feed again and publishes the merged list (never loading on the way). Every
// failure is swallowed: the list and the stored copy stay. Of two overlapping refreshes the one
// that finishes last wins.
QFuture<void> refreshNews(StateContainer& container);

namespace news_detail {
// The stored and the fresh items by url (a fresh one replaces a stored one), newest first, the 80
// newest kept.
std::vector<NewsItem> merge(const std::vector<NewsItem>& fresh, const std::vector<NewsItem>& cached);
// The items published after `now` minus 7 days, in their order.
std::vector<NewsItem> prune(const std::vector<NewsItem>& items, const QDateTime& now);
// The stored items, pruned; empty when nothing is stored or the text does not read whole.
std::vector<NewsItem> loadFromPrefs(PrefsStore& prefs, const QDateTime& now);
// Prunes and stores the list; false when the write failed.
bool saveToPrefs(PrefsStore& prefs, const std::vector<NewsItem>& items, const QDateTime& now);
// The items of a "/v1/news" answer body; NewsFormatError when any part does not read.
std::vector<NewsItem> readAnswer(const QByteArray& body);
// GET "/v1/news" on a client of its own (8 s for the whole answer), merged with the stored list
// and stored; the merged list before that store's pruning. Fails (a std::runtime_error) on any
// download, format or write failure.
QFuture<std::vector<NewsItem>> fetchAndStore(std::shared_ptr<PrefsStore> prefs, QUrl endpoint, ClockFn clock);
}  // namespace news_detail
