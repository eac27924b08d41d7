// An extraction answer ("/v1/news/extract"): read whole or refused, and what reads turns into
// blocks without fault.
#include "app/features/news/data/article_html.h"
#include "app/features/news/data/news_extract.h"
#include "app/features/news/data/news_item.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  ExtractedArticle article;
  try {
    article = readExtractAnswer(fuzz::bytes(data, size));
  } catch (const NewsFormatError&) {
    return 0;
  }
  fuzz::check(!article.translatedFrom || article.isTranslated() == (article.lang != article.translatedFrom),
              "translated when the languages differ");
  const auto blocks = articleBlocks(article.contentHtml, QUrl(QStringLiteral("https://news.example/a")));
  fuzz::check(blocks.size() <= std::size_t(kArticleMaxBlocks), "the number of blocks is bounded");
  (void)hostLang(article.heroImageUrl.value_or(QString()));
  return 0;
}
