// An article's HTML from any page: the blocks hold only the reader's own tags (bold, italic,
// underline, breaks, links with an encoded address), pictures only web addresses, and their
// number stays bounded.
#include "app/features/news/data/article_html.h"
#include "tests/fuzz/fuzz_support.h"

#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  static const QRegularExpression tag(QStringLiteral("<[^>]*>"));
  static const QRegularExpression allowed(QStringLiteral("^<(?:/?[biu]|br|/a|a href=\"[^\"<>\\s]*\")>$"));
  const QString html = QString::fromUtf8(fuzz::bytes(data, size));
  const auto blocks = articleBlocks(html, QUrl(QStringLiteral("https://news.example/a/b.html")));
  fuzz::check(blocks.size() <= std::size_t(kArticleMaxBlocks), "the number of blocks is bounded");
  for (const ArticleBlock& b : blocks) {
    if (b.kind == ArticleBlock::Kind::image) {
      fuzz::check(b.source.startsWith(u"https://") || b.source.startsWith(u"http://"), "pictures from the web only");
      fuzz::check(b.text.isEmpty(), "a picture has no text");
      continue;
    }
    fuzz::check(!b.text.trimmed().isEmpty(), "no empty text block");
    for (auto it = tag.globalMatch(b.text); it.hasNext();) {
      fuzz::check(allowed.match(it.next().captured()).hasMatch(), "only the reader's own tags");
    }
    fuzz::check(!QString(b.text).remove(tag).contains(u'<'), "no stray angle bracket");
  }
  return 0;
}
