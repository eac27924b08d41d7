// A "/v1/news" answer: read whole or refused; what reads writes back and reads again equal, and
// merging, pruning and interleaving it keep their promises.
#include "app/features/news/data/news_feed.h"
#include "tests/fuzz/fuzz_support.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  std::vector<NewsItem> items;
  try {
    items = news_detail::readAnswer(fuzz::bytes(data, size));
  } catch (const NewsFormatError&) {
    return 0;
  }
  for (const NewsItem& item : items) {
    fuzz::check(NewsItem::fromJson(item.toJson()) == item, "a written item reads back equal");
    (void)item.titleFor(QStringLiteral("en"));
    (void)item.sourceLabelWithLang();
  }
  const auto merged = news_detail::merge(items, items);
  fuzz::check(merged.size() <= std::size_t(kNewsCap), "at most 80 kept");
  fuzz::check(std::is_sorted(merged.begin(), merged.end(),
                             [](const NewsItem& a, const NewsItem& b) { return a.publishedKey() > b.publishedKey(); }),
              "newest first");
  const QDateTime now(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);
  fuzz::check(news_detail::prune(merged, now).size() <= merged.size(), "pruning keeps a part");
  fuzz::check(mixSources(merged, 5).size() <= std::min<std::size_t>(5, merged.size()), "at most the limit");
  return 0;
}
