/*
 * Flattens an article's HTML into a list of ArticleBlocks whose text keeps a few inline tags and
 * has everything else escaped. articleBlocks() scans the input once from left to right without
 * building a tree, looks each tag name up in infoOf() and tells a Builder what opened, closed or
 * was read. The Builder keeps stacks of open inline elements, blocks and lists, and flush() turns
 * the text gathered so far into a block whose kind follows from those stacks. Entities are decoded
 * before the text reaches the Builder, which escapes it again. Scanning stops once
 * kArticleMaxBlocks blocks exist.
 */
#include "app/features/news/data/article_html.h"

#include <QHash>

#include <string>
#include <string_view>
#include <unordered_map>

#include <algorithm>
#include <array>

namespace {

// What a tag does to the output, not which tag it is. isInline() and isBlock() pick out the kinds
// that are tracked on a stack; the remaining kinds act once, in the switch of articleBlocks(). A
// row is a block, while a cell only asks for a space.
enum class El {
  other,    // dropped, its text kept
  block,    // p, div, section, figure… : ends the block before and after
  heading,  // h1..h6
  quote,    // blockquote
  list,     // ul, ol
  item,     // li
  pre,
  lineBreak,
  rule,  // hr
  row,   // tr
  cell,  // td, th
  bold,
  italic,
  underline,
  link,
  image,
  skip,  // dropped with everything up to its end tag
};

struct TagInfo {
  El el;
  bool isVoid;
};

// Expects a lower-case name, which articleBlocks() provides. The table is built on the first call,
// and its string_view keys point at string literals; a key taken from a temporary string would
// dangle. Unknown names give El::other, so the tag goes and its text stays.
TagInfo infoOf(std::string_view name) {
  static const std::unordered_map<std::string_view, TagInfo> table = [] {
    std::unordered_map<std::string_view, TagInfo> t;
    for (const char* n : {"p",          "div",     "section", "article", "main",  "header", "footer", "figure",
                          "figcaption", "table",   "tbody",   "thead",   "tfoot", "dl",     "dt",     "dd",
                          "address",    "details", "summary", "nav",     "aside", "center", "hgroup", "caption"})
      t.insert({n, {El::block, false}});
    for (const char* n : {"h1", "h2", "h3", "h4", "h5", "h6"}) t.insert({n, {El::heading, false}});
    t.insert({"blockquote", {El::quote, false}});
    t.insert({"ul", {El::list, false}});
    t.insert({"ol", {El::list, false}});
    t.insert({"li", {El::item, false}});
    t.insert({"pre", {El::pre, false}});
    t.insert({"br", {El::lineBreak, true}});
    t.insert({"hr", {El::rule, true}});
    t.insert({"tr", {El::row, false}});
    t.insert({"td", {El::cell, false}});
    t.insert({"th", {El::cell, false}});
    for (const char* n : {"b", "strong"}) t.insert({n, {El::bold, false}});
    for (const char* n : {"i", "em", "cite", "dfn"}) t.insert({n, {El::italic, false}});
    t.insert({"u", {El::underline, false}});
    t.insert({"a", {El::link, false}});
    t.insert({"img", {El::image, true}});
    // The content of these elements is code, form controls or fallback text. Without the skip, the
    // source of a script or style sheet would be read as the article's words.
    for (const char* n :
         {"script", "style", "noscript", "template", "iframe", "object", "svg", "math",    "textarea", "select",
          "button", "head",  "title",    "audio",    "video",  "canvas", "xmp", "noembed", "noframes", "frameset"})
      t.insert({n, {El::skip, false}});
    for (const char* n :
         {"input", "meta", "link", "source", "wbr", "embed", "col", "area", "base", "param", "track", "keygen"})
      t.insert({n, {El::other, true}});
    return t;
  }();
  const auto it = table.find(name);
  return it == table.end() ? TagInfo{El::other, false} : it->second;
}

bool isInline(El el) { return el == El::bold || el == El::italic || el == El::underline || el == El::link; }
// The elements that end the block before them and after them.
bool isBlock(El el) {
  return el == El::block || el == El::heading || el == El::quote || el == El::list || el == El::item || el == El::pre ||
         el == El::row;
}

// The no-break space is not in this list, so it is not collapsed: text() copies it as an ordinary
// character.
bool isSpace(QChar c) { return c == u' ' || c == u'\n' || c == u'\t' || c == u'\r' || c == u'\f'; }
// A character that goes into styled text as it is: not markup, not white space, not a control.
bool plain(QChar c) {
  const char16_t u = c.unicode();
  return u > 0x20 && u != u'&' && u != u'<' && u != u'>' && u != u'"' && u != 0x7F;
}
bool isAsciiLetter(QChar c) { return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'); }

// The text was decoded before it got here, so it must be escaped again: "&lt;b&gt;" in the article
// arrives as "<b>" and has to be shown as those characters, not act as a tag. Control characters
// other than newline and tab are dropped.
void appendEscaped(QString& out, QChar c) {
  if (c == u'&') {
    out += QLatin1String("&amp;");
  } else if (c == u'<') {
    out += QLatin1String("&lt;");
  } else if (c == u'>') {
    out += QLatin1String("&gt;");
  } else if (c == u'"') {
    out += QLatin1String("&quot;");
  } else if (c.unicode() >= 0x20 || c == u'\n' || c == u'\t') {
    out += c;
  }
}

// A link address as it may stand inside a double-quoted attribute: encoded, so it holds no quote,
// angle bracket or white space; empty when it is not a web link.
QString linkTarget(const QString& href) {
  const QString trimmed = href.trimmed();
  if (trimmed.isEmpty()) return {};
  // Most addresses are already plain ASCII without a quote, bracket or space: read the scheme
  // directly. Anything else goes through QUrl, which encodes it.
  bool simple = true;
  for (const QChar c : trimmed) {
    const char16_t u = c.unicode();
    if (u <= 0x20 || u >= 0x7F || u == u'"' || u == u'<' || u == u'>' || u == u'\\' || u == u'`') {
      simple = false;
      break;
    }
  }
  if (simple) {
    const qsizetype colon = trimmed.indexOf(u':');
    qsizetype end = trimmed.size();
    // A colon marks a scheme only when it stands before the first "/", "?" or "#". In
    // "page?t=10:30" the colon is at 9 and the "?" at 4, so the address is relative.
    for (const QChar stop : {u'/', u'?', u'#'}) {
      const qsizetype at = trimmed.indexOf(stop);
      if (at >= 0) end = std::min(end, at);
    }
    // A relative address is returned unresolved; only image() joins addresses with the base.
    if (colon < 0 || colon > end) return trimmed;  // relative
    const QStringView scheme = QStringView(trimmed).left(colon);
    if (scheme.compare(u"http", Qt::CaseInsensitive) == 0 || scheme.compare(u"https", Qt::CaseInsensitive) == 0) {
      return trimmed;
    }
    // A scheme other than http or https, such as "mailto:", gives an empty target, and
    // openInline() then writes no link.
    return {};
  }
  const QUrl url(trimmed, QUrl::TolerantMode);
  if (!url.isValid()) return {};
  const QString scheme = url.scheme().toLower();
  if (!scheme.isEmpty() && scheme != u"http" && scheme != u"https") return {};
  // toEncoded() yields ASCII, so the Latin-1 conversion loses nothing.
  return QString::fromLatin1(url.toEncoded());
}

struct Inline {
  El el;
  QString open;  // the opening tag as written out
  bool written;  // opened in the current block
};

// Gathers the text of one block at a time and remembers which elements are open around it. While
// _started is false, _text is empty: opening tags and pending spaces are held back until there is
// a character to show, so empty elements between blocks leave no trace. Each change of block
// context goes through flush() first, because a block's kind is read from the state at that
// moment.
class Builder {
 public:
  explicit Builder(const QUrl& base) : _base(base) {}

  bool full() const { return _out.size() >= std::size_t(kArticleMaxBlocks); }

  // Takes decoded text and escapes it. Outside <pre>, each run of white space becomes one space,
  // even when it is spread over several calls, because the pending space is kept in _space.
  void text(QStringView run) {
    const qsizetype n = run.size();
    qsizetype i = 0;
    // A single space between two plain characters belongs to the stretch, so "one two" is copied
    // whole. In "one  two" the first space is followed by another, the stretch ends after "one",
    // and the collapsing below takes over.
    while (i < n) {
      // A stretch of ordinary characters goes in at once.
      qsizetype j = i;
      while (j < n && (plain(run[j]) || (_pre == 0 && run[j] == u' ' && j > i && j + 1 < n && plain(run[j + 1])))) ++j;
      if (j > i) {
        start();
        if (_space) _text += u' ';
        _space = false;
        _ink = true;
        _text += run.mid(i, j - i);
        i = j;
        continue;
      }
      const QChar c = run[i++];
      if (isSpace(c) && _pre == 0) {
        // The space is only noted here and is written before the next character. White space at
        // the start of a block is lost because nothing has started, and at its end because flush()
        // clears the flag.
        _space = _started;
        continue;
      }
      // Line ends inside <pre> become tags, since a bare newline would not survive as a line break
      // in styled text. Those before the first character are dropped.
      if (c == u'\n' && _pre > 0) {
        if (_started) _text += QLatin1String("<br>");
        continue;
      }
      if (c.unicode() < 0x20 && !isSpace(c)) continue;  // control characters are not text
      start();
      if (_space) _text += u' ';
      _space = false;
      // Inside <pre> spaces are written too, so a block can start without ink; flush() then throws
      // it away.
      _ink = _ink || !isSpace(c);
      appendEscaped(_text, c);
    }
  }

  // A break before the first character would only add a blank line, so it is ignored. A pending
  // space is dropped so that the new line does not begin with it.
  void lineBreak() {
    if (!_started) return;
    _text += QLatin1String("<br>");
    _space = false;
  }

  // Keeps the words of neighbouring table cells apart: "<td>a</td><td>b</td>" becomes "a b". The
  // end tag and the next start tag both call this, but a flag set twice is still one space.
  void space() { _space = _started; }

  // Resolves the address against the article's and accepts only http and https with a host. A
  // refused image returns before the flush, so it does not split the paragraph around it.
  void image(const QString& src) {
    const QUrl url = _base.resolved(QUrl(src.trimmed(), QUrl::TolerantMode));
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) return;
    flush();
    // Checked after the flush, since the text just ended may have been the last block that fits.
    if (full()) return;
    ArticleBlock block;
    block.kind = ArticleBlock::Kind::image;
    block.source = QString::fromLatin1(url.toEncoded());
    _out.push_back(std::move(block));
  }

  void openInline(El el, const QString& href = {}) {
    // Beyond 32 open elements a further one is ignored; its text still goes in, without the extra
    // style.
    if (_inlines.size() >= 32) return;
    QString open;
    if (el == El::bold) open = QStringLiteral("<b>");
    if (el == El::italic) open = QStringLiteral("<i>");
    if (el == El::underline) open = QStringLiteral("<u>");
    if (el == El::link) {
      // A link inside a link ends the outer one, as browsers do.
      closeInline(El::link);
      const QString target = linkTarget(href);
      // The entry has an empty opening tag, so start() adds nothing for it and writeClose() passes
      // it over: the link's words stay as plain text.
      if (target.isEmpty()) return _inlines.push_back({El::other, {}, false});
      open = QStringLiteral("<a href=\"") + target + QStringLiteral("\">");
    }
    // When the block has not started, the tag is only recorded, and start() writes it together
    // with the first character.
    _inlines.push_back({el, open, _started});
    if (!_started) return;
    // A space before the element stays outside it ("see <a>this</a>", not "see< a>this").
    if (_space) _text += u' ';
    _space = false;
    _text += open;
  }

  // Ends the innermost open element of this kind and every one opened inside it.
  void closeInline(El el) {
    const auto it = std::find_if(_inlines.rbegin(), _inlines.rend(), [el](const Inline& i) { return i.el == el; });
    if (it == _inlines.rend()) return;
    // The distance to rend() is the index plus one, so keep is the index of the match. With bold,
    // link and italic open, closing the link gives 2 - 1 = 1: italic and link are closed, bold
    // stays. An end tag without a match has already returned.
    const std::size_t keep = std::size_t(std::distance(it, _inlines.rend())) - 1;
    while (_inlines.size() > keep) {
      writeClose(_inlines.back());
      _inlines.pop_back();
    }
  }

  // Ends the text before the element and then records it. The state is changed only after the
  // entry is pushed, so closeBlock() can undo it when that entry is popped. At 256 open blocks the
  // boundary still counts but the element is not recorded.
  void openBlock(El el, std::string_view name, bool ordered) {
    flush();
    if (_blocks.size() >= 256) return;
    _blocks.push_back({el, std::string(name)});
    switch (el) {
      // Only "h1" to "h6" map to El::heading, so the second character is a digit: "h3" gives 3.
      case El::heading: _heading = name[1] - '0'; break;
      case El::quote: ++_quote; break;
      case El::pre: ++_pre; break;
      case El::list: _lists.push_back({ordered, 1}); break;
      case El::item:
        if (_lists.empty()) _lists.push_back({false, 1});  // an item outside a list: a bullet
        // An ordered list counts from 1 and moves on with each item, giving "1.", "2." and so on.
        // The marker waits in _marker for the first text of the item.
        _marker = _lists.back().ordered ? QString::number(_lists.back().next++) + u'.' : QStringLiteral("•");
        break;
      default: break;
    }
  }

  // Matches by tag name and not by El, because p, div and others share El::block. Blocks left open
  // inside the match are closed with it, so "</div>" also ends an unclosed "<p>". An end tag that
  // matches nothing changes nothing and does not split the text.
  void closeBlock(std::string_view name) {
    const auto it = std::find_if(_blocks.rbegin(), _blocks.rend(), [&name](const Open& o) { return o.name == name; });
    if (it == _blocks.rend()) return;
    // Must come before the pops: the text still belongs to the heading, quote or item that is
    // about to be undone.
    flush();
    const std::size_t keep = std::size_t(std::distance(it, _blocks.rend())) - 1;
    while (_blocks.size() > keep) {
      switch (_blocks.back().el) {
        case El::heading: _heading = 0; break;
        case El::quote: --_quote; break;
        case El::pre: --_pre; break;
        case El::list:
          if (!_lists.empty()) _lists.pop_back();
          break;
        // An item that ended without text must not leave its marker to the next one.
        case El::item: _marker.clear(); break;
        default: break;
      }
      _blocks.pop_back();
    }
  }

  // Ends the current block: closes the open inline tags, trims trailing breaks, works out the kind
  // and resets the text state. Calling it with nothing started does nothing.
  void flush() {
    if (!_started) return;
    for (auto it = _inlines.rbegin(); it != _inlines.rend(); ++it) writeClose(*it);
    // The inline elements stay open across blocks, and start() writes their tags again in the next
    // one. "<b>one<p>two</b>" thus gives two blocks, "<b>one</b>" and "<b>two</b>".
    for (Inline& i : _inlines) i.written = false;
    while (_text.endsWith(QLatin1String("<br>"))) _text.chop(4);
    // Preformatted white space alone is nothing to read.
    if (!full() && _ink) {
      ArticleBlock block;
      block.text = std::move(_text);
      // The order decides for nested elements: a heading inside an item is a heading, and a quote
      // inside an item is an item. The heading leaves _marker alone, so the item's next paragraph
      // still gets it.
      if (_heading > 0) {
        block.kind = ArticleBlock::Kind::heading;
        block.level = _heading;
      } else if (!_lists.empty() && inItem()) {
        block.kind = ArticleBlock::Kind::item;
        block.level = int(_lists.size());  // the depth of the list the text stands in now
        block.marker = _marker;
        _marker.clear();  // a second paragraph of the item has no marker of its own
      } else if (_quote > 0) {
        block.kind = ArticleBlock::Kind::quote;
      }
      _out.push_back(std::move(block));
    }
    // Needed both after the move above, which leaves the string in an unspecified state, and when
    // the text was not used.
    _text.clear();
    _text.reserve(512);  // a paragraph's worth, instead of growing step by step
    _started = false;
    _space = false;
    _ink = false;
  }

  // Adds the text still waiting and hands over the blocks. Meant as the last call, since it moves
  // the list out.
  std::vector<ArticleBlock> take() {
    flush();
    return std::move(_out);
  }

 private:
  // Holds its own copy of the name, because articleBlocks() reuses one string for every tag and a
  // view would change with it.
  struct Open {
    El el;
    std::string name;
  };
  struct List {
    bool ordered;
    int next;
  };

  // Looks at the whole stack, not just its top, as the text of an item often stands in a <p> or
  // <div> inside it.
  bool inItem() const {
    return std::any_of(_blocks.begin(), _blocks.end(), [](const Open& o) { return o.el == El::item; });
  }

  // Called before the first character of a block; later calls return at once. Writes the open
  // inline tags from the outermost inwards, the reverse of the order in which flush() closes them.
  void start() {
    if (_started) return;
    _started = true;
    _space = false;
    for (Inline& i : _inlines) {
      _text += i.open;
      i.written = true;
    }
  }

  // Appends at the end of the text, so callers must go from the innermost element outwards. Tags
  // never written in this block need no end tag.
  void writeClose(const Inline& i) {
    if (!i.written || i.open.isEmpty()) return;
    // An element that holds nothing is left out whole.
    if (_text.endsWith(i.open)) return _text.chop(i.open.size());
    if (i.el == El::bold) _text += QLatin1String("</b>");
    if (i.el == El::italic) _text += QLatin1String("</i>");
    if (i.el == El::underline) _text += QLatin1String("</u>");
    if (i.el == El::link) _text += QLatin1String("</a>");
  }

  // A reference, so the URL must outlive the Builder; articleBlocks() passes its own parameter,
  // which does.
  const QUrl& _base;
  std::vector<ArticleBlock> _out;
  QString _text;
  bool _started = false;
  bool _space = false;
  bool _ink = false;  // the block holds more than white space
  std::vector<Inline> _inlines;
  std::vector<Open> _blocks;
  std::vector<List> _lists;
  // _heading is the level, 0 for none. _quote and _pre are depths, so closing an inner element
  // leaves the outer one in force.
  int _heading = 0, _quote = 0, _pre = 0;
  QString _marker;
};

struct Attributes {
  QString href, src, dataSrc;
};

// Reads the attributes from `i` (after the tag's name) up to and past the closing ">".
qsizetype readAttributes(QStringView html, qsizetype i, Attributes& attrs, bool& selfClosing) {
  const qsizetype n = html.size();
  selfClosing = false;
  while (i < n) {
    const QChar c = html[i];
    if (c == u'>') return i + 1;
    if (isSpace(c) || c == u'/') {
      // Stays true only when the slash comes directly before the ">", because whatever follows
      // sets it back to false.
      selfClosing = c == u'/';
      ++i;
      continue;
    }
    selfClosing = false;
    // A stray "=" gives an empty name, and the value part below then steps past it, so the loop
    // moves on even in malformed tags.
    const qsizetype nameStart = i;
    while (i < n && !isSpace(html[i]) && html[i] != u'=' && html[i] != u'>' && html[i] != u'/') ++i;
    const QStringView name = html.mid(nameStart, i - nameStart);
    while (i < n && isSpace(html[i])) ++i;
    QStringView value;
    if (i < n && html[i] == u'=') {
      ++i;
      while (i < n && isSpace(html[i])) ++i;
      if (i < n && (html[i] == u'"' || html[i] == u'\'')) {
        // Inside quotes a ">" belongs to the value and does not end the tag. If the closing quote
        // is missing, the value takes the rest of the input.
        const QChar quote = html[i++];
        qsizetype end = html.indexOf(quote, i);
        if (end < 0) end = n;
        value = html.mid(i, end - i);
        i = std::min(end + 1, n);
      } else {
        // An unquoted value may contain slashes, so in "<a href=x/>" the value is "x/" and the tag
        // is not self-closing.
        const qsizetype start = i;
        while (i < n && !isSpace(html[i]) && html[i] != u'>') ++i;
        value = html.mid(start, i - start);
      }
    }
    if (name.compare(u"href", Qt::CaseInsensitive) == 0) attrs.href = decodeHtmlEntities(value);
    if (name.compare(u"src", Qt::CaseInsensitive) == 0) attrs.src = decodeHtmlEntities(value);
    if (name.compare(u"data-src", Qt::CaseInsensitive) == 0) attrs.dataSrc = decodeHtmlEntities(value);
  }
  // The tag was never closed: the end of the input is returned, which ends the scan once the
  // caller has handled this tag.
  return n;
}

}  // namespace

// Decodes in a single pass and does not look at its own output again, so "&amp;lt;" becomes "&lt;"
// and not "<". Names are case-sensitive, and a reference that is unknown or malformed stays in the
// text as written.
QString decodeHtmlEntities(QStringView text) {
  static const QHash<QString, char16_t> named = {
      {QStringLiteral("amp"), u'&'},      {QStringLiteral("lt"), u'<'},       {QStringLiteral("gt"), u'>'},
      {QStringLiteral("quot"), u'"'},     {QStringLiteral("apos"), u'\''},    {QStringLiteral("nbsp"), 0x00A0},
      {QStringLiteral("mdash"), 0x2014},  {QStringLiteral("ndash"), 0x2013},  {QStringLiteral("hellip"), 0x2026},
      {QStringLiteral("lsquo"), 0x2018},  {QStringLiteral("rsquo"), 0x2019},  {QStringLiteral("ldquo"), 0x201C},
      {QStringLiteral("rdquo"), 0x201D},  {QStringLiteral("laquo"), 0x00AB},  {QStringLiteral("raquo"), 0x00BB},
      {QStringLiteral("copy"), 0x00A9},   {QStringLiteral("reg"), 0x00AE},    {QStringLiteral("trade"), 0x2122},
      {QStringLiteral("bull"), 0x2022},   {QStringLiteral("middot"), 0x00B7}, {QStringLiteral("deg"), 0x00B0},
      {QStringLiteral("times"), 0x00D7},  {QStringLiteral("shy"), 0x00AD},    {QStringLiteral("zwnj"), 0x200C},
      {QStringLiteral("zwj"), 0x200D},    {QStringLiteral("lrm"), 0x200E},    {QStringLiteral("rlm"), 0x200F},
      {QStringLiteral("eacute"), 0x00E9}, {QStringLiteral("aacute"), 0x00E1}, {QStringLiteral("iacute"), 0x00ED},
  };
  if (!text.contains(u'&')) return text.toString();
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    const qsizetype amp = text.indexOf(u'&', i);
    if (amp < 0) {
      out += text.mid(i);
      break;
    }
    out += text.mid(i, amp - i);
    i = amp + 1;  // past the "&", which stays when no reference follows
    const qsizetype semi = text.indexOf(u';', i);
    // Allows at most 11 characters between "&" and ";". A semicolon further off belongs to later
    // text, so the "&" is kept as a plain character and the search goes on right after it.
    if (semi < 0 || semi - amp > 12) {
      out += u'&';
      continue;
    }
    const QStringView ref = text.mid(i, semi - i);
    bool ok = false;
    if (ref.startsWith(u'#')) {
      const bool hex = ref.size() > 1 && (ref[1] == u'x' || ref[1] == u'X');
      const QStringView digits = ref.mid(hex ? 2 : 1);
      // Seven digits are enough for the highest code point, 1114111 in decimal or 10FFFF in hex.
      // Longer or empty numbers leave ok false, and the reference stays as text.
      const uint code = digits.isEmpty() || digits.size() > 7 ? 0 : digits.toUInt(&ok, hex ? 16 : 10);
      if (ok) {
        // Zero, surrogates and numbers above the Unicode range are no characters: "&#55296;"
        // (0xD800) becomes U+FFFD. The reference still counts as read, so its digits do not show.
        const bool valid = code != 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        const char32_t c = valid ? char32_t(code) : char32_t(0xFFFD);
        // Code points above 0xFFFF need two QChars, which fromUcs4() makes.
        out += QString::fromUcs4(&c, 1);
      }
    } else if (const auto it = named.constFind(ref.toString()); it != named.constEnd()) {
      ok = true;
      out += QChar(*it);
    }
    if (ok) {
      // Only a decoded reference is jumped over. Otherwise i still stands just after the "&", and
      // the following characters are copied as ordinary text.
      i = semi + 1;
    } else {
      out += u'&';
    }
  }
  return out;
}

// Each round handles the text up to the next "<" and then one construct: a comment, a declaration,
// a lone "<" or a tag. Every path moves i forward or leaves the loop, so broken markup cannot
// stall it.
std::vector<ArticleBlock> articleBlocks(QStringView html, const QUrl& base) {
  Builder b(base);
  const qsizetype n = html.size();
  qsizetype i = 0;
  std::string name;
  while (i < n && !b.full()) {
    const qsizetype lt = html.indexOf(u'<', i);
    const qsizetype textEnd = lt < 0 ? n : lt;
    if (textEnd > i) {
      const QStringView run = html.mid(i, textEnd - i);
      // Decoding comes after the split at "<", so a decoded "&lt;" can never start a tag. text()
      // copies what it needs, so the temporary string may go after the call.
      if (run.contains(u'&')) {
        b.text(decodeHtmlEntities(run));
      } else {
        b.text(run);
      }
    }
    if (lt < 0) break;
    i = lt;
    // Comments are handled before tags because they may contain ">" and whole elements. One that
    // is never closed swallows the rest of the input.
    if (html.mid(i, 4) == u"<!--") {
      const qsizetype end = html.indexOf(QLatin1String("-->"), i + 4);
      i = end < 0 ? n : end + 3;
      continue;
    }
    const bool closing = i + 1 < n && html[i + 1] == u'/';
    const qsizetype nameAt = i + (closing ? 2 : 1);
    if (nameAt >= n || !isAsciiLetter(html[nameAt])) {
      if (closing || (nameAt < n && (html[nameAt] == u'!' || html[nameAt] == u'?'))) {
        // "</3", "<!DOCTYPE", "<?xml": not markup the page shows.
        const qsizetype end = html.indexOf(u'>', i);
        i = end < 0 ? n : end + 1;
      } else {
        // A "<" with no tag name behind it is text, as in "a < b"; the Builder writes it escaped.
        b.text(u"<");
        ++i;
      }
      continue;
    }
    qsizetype j = nameAt;
    while (j < n && (html[j].isLetterOrNumber() || html[j] == u'-' || html[j] == u':') && html[j].unicode() < 128) ++j;
    name.clear();
    for (qsizetype k = nameAt; k < j; ++k) {
      const char c = char(html[k].unicode());  // ASCII: the loop above stops at anything else
      name += c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
    }
    Attributes attrs;
    bool selfClosing = false;
    // Read for end tags too, because this is what moves i past the ">".
    i = readAttributes(html, j, attrs, selfClosing);
    const TagInfo info = infoOf(name);
    if (closing) {
      if (isInline(info.el)) b.closeInline(info.el);
      if (isBlock(info.el)) b.closeBlock(name);
      if (info.el == El::lineBreak) b.lineBreak();  // browsers read "</br>" as "<br>"
      if (info.el == El::cell) b.space();
      continue;
    }
    if (isInline(info.el)) {
      // No end tag is expected for "<b/>", so opening it would style the text that follows.
      if (!selfClosing) b.openInline(info.el, attrs.href);
      continue;
    }
    if (isBlock(info.el)) {
      b.openBlock(info.el, name, name == "ol");
      // Opened and closed at once, the element still serves as a boundary between two blocks.
      if (selfClosing) b.closeBlock(name);
      continue;
    }
    switch (info.el) {
      case El::skip: {
        if (selfClosing) break;
        // Jumps to the first matching end tag without parsing what lies between, so a "<" in a
        // script does no harm. The comparison ignores case because name was lower-cased and the
        // source may say "</SCRIPT>". Without an end tag the rest of the article is dropped.
        const qsizetype end = html.indexOf(
            QStringLiteral("</") + QString::fromLatin1(name.data(), qsizetype(name.size())), i, Qt::CaseInsensitive);
        if (end < 0) {
          i = n;
        } else {
          const qsizetype gt = html.indexOf(u'>', end);
          i = gt < 0 ? n : gt + 1;
        }
        break;
      }
      case El::lineBreak: b.lineBreak(); break;
      // A rule makes no block of its own; it only separates the text on its two sides.
      case El::rule: b.flush(); break;
      case El::cell: b.space(); break;
      case El::image: {
        // Pages that load images late often put a blank or a "data:" placeholder in src and the
        // real address in data-src. A usable src wins when both are present.
        const bool inlineData = attrs.src.trimmed().isEmpty() || attrs.src.trimmed().startsWith(u"data:");
        b.image(inlineData ? attrs.dataSrc : attrs.src);
        break;
      }
      default: break;  // inline and block elements were handled above; others are dropped
    }
  }
  return b.take();
}
