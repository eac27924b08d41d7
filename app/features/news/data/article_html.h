#pragma once

#include <QString>
#include <QStringView>
#include <QUrl>

#include <vector>

// An article's HTML (from the extraction server, so from any web page) turned into blocks that the
// reader draws with plain Qt Quick items: each text block is Qt's styled-text subset holding only
// bold, italic, underline, line breaks and links, with every character of the page escaped;
// pictures are blocks of their own. Scripts, styles, forms, frames and embedded documents are
// dropped with their content; every other element is dropped but its text kept. The reading is a
// single pass over the text, bounded in nesting and in output, whatever the input.
struct ArticleBlock {
  enum class Kind { paragraph, heading, quote, item, image };
  Kind kind = Kind::paragraph;
  QString text;    // styled text; empty for a picture
  int level = 0;   // a heading's level 1..6; a list item's depth 1.. (nested lists)
  QString marker;  // a list item's "•" or "3."
  QString source;  // a picture's absolute http(s) address
  bool operator==(const ArticleBlock&) const = default;
};

inline constexpr int kArticleMaxBlocks = 4000;

// The blocks of `html`; picture addresses are resolved against `base` (the article's address)
// and kept only when they are http or https. A link keeps its address as written (encoded), to
// be resolved against the article's address when it is clicked; a link with a scheme other
// than http or https keeps its text and loses the link.
std::vector<ArticleBlock> articleBlocks(QStringView html, const QUrl& base);

// Decodes the character references of HTML text ("&amp;", "&#8217;", "&#x2014;", the common
// named ones); an unknown or malformed reference stays as written.
QString decodeHtmlEntities(QStringView text);
