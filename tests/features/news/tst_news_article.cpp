// Articles read through the API server: the answer's fields, the request and its one fetch per
// article and language, failures (not kept by the client, kept by the reader's cell), the host
// language table, the HTML turned into blocks (what is kept, what is dropped, what is escaped),
// and the QML engine's network access refusing what the program never requests.
#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/remote/permitted_network.h"
#include "app/features/news/data/article_html.h"
#include "app/features/news/data/news_extract.h"
#include "app/features/news/data/news_item.h"
#include "tests/support/await_future.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/test_app.h"

#include <QNetworkReply>
#include <QtTest>

using nlohmann::ordered_json;
using Kind = ArticleBlock::Kind;

namespace {

// A minimal valid answer, "url" and "contentHtml", to which `extra` adds keys or whose values it
// replaces. A test then names only the field it is about.
QByteArray article(const ordered_json& extra = ordered_json::object()) {
  ordered_json body = {{"url", "https://www.republika.co.id/a/1"}, {"contentHtml", "<p>Body</p>"}};
  for (const auto& [key, value] : extra.items()) body[key] = value;
  return QByteArray::fromStdString(body.dump());
}

// Flattens blocks to text, a picture to "[img address]". Kind, level and marker are lost on the
// way, which is why blockKinds looks at the blocks themselves.
QStringList texts(const std::vector<ArticleBlock>& blocks) {
  QStringList out;
  for (const ArticleBlock& b : blocks)
    out << (b.kind == Kind::image ? QStringLiteral("[img ") + b.source + u']' : b.text);
  return out;
}

const QUrl kPage(QStringLiteral("https://news.example/2026/12/story.html"));

}  // namespace

class TestNewsArticle : public QObject {
  Q_OBJECT

  struct Server {
    // Declared before the server, so it is destroyed after it. Both exist by the time the
    // constructor's body asks for the address.
    test_app::App app;
    HttpFixtureServer server;
    Server() {
      // The address is copied into the lambda, which therefore does not refer back to the server.
      app.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    }
    // A destructor's body runs before the members are destroyed, so requests still under way can
    // end while the server and the container are alive.
    ~Server() { QTRY_COMPARE(fetchesInFlight(), 0); }
    // Reads through the provider, whose cell is chosen by address and language. Calling fetch() on
    // the repo goes round that cell, and the tests below use the difference.
    QFuture<ExtractedArticle> cell(const ExtractRequest& r) { return app.container.read(newsExtractProvider(r)); }
  };

 private slots:
  void answerFields() {
    const ExtractedArticle full = readExtractAnswer(article({{"title", "T"},
                                                             {"byline", "B"},
                                                             {"publishedAt", "2024-05-03T10:00:00Z"},
                                                             {"heroImageUrl", "https://x/p.jpg"},
                                                             {"source", "republika"},
                                                             {"translatedFrom", "id"},
                                                             {"lang", "en"}}));
    QCOMPARE(full.title, std::optional<QString>(QStringLiteral("T")));
    // The "Z" must survive as UTC; read as local time, 10:00 would be another moment on most
    // machines.
    QCOMPARE(full.publishedAt->timeSpec(), Qt::UTC);
    QCOMPARE(full.publishedAt->time(), QTime(10, 0));
    QCOMPARE(full.contentHtml, QStringLiteral("<p>Body</p>"));
    QVERIFY(full.isTranslated());

    // Nulls and absences: no title, no date, empty content.
    const ExtractedArticle bare = readExtractAnswer(R"({"url":"u","title":null,"contentHtml":null})");
    QVERIFY(!bare.title && !bare.publishedAt && !bare.heroImageUrl);
    QCOMPARE(bare.contentHtml, QString());
    QVERIFY(!bare.isTranslated());
    // A date that does not parse is no date, not a failure.
    QVERIFY(!readExtractAnswer(article({{"publishedAt", "yesterday"}})).publishedAt);
  }

  void translatedMark_data() {
    QTest::addColumn<QByteArray>("extra");
    QTest::addColumn<bool>("translated");
    QTest::newRow("id to en") << QByteArray(R"({"translatedFrom":"id","lang":"en"})") << true;
    QTest::newRow("same language") << QByteArray(R"({"translatedFrom":"en","lang":"en"})") << false;
    QTest::newRow("no translatedFrom") << QByteArray(R"({"lang":"en"})") << false;
    // A source language alone is enough to count as translated; the mark is withheld only when
    // both languages are known and equal, or when translatedFrom is missing.
    QTest::newRow("no lang") << QByteArray(R"({"translatedFrom":"id"})") << true;
  }
  void translatedMark() {
    QFETCH(QByteArray, extra);
    QTEST(readExtractAnswer(article(ordered_json::parse(extra.toStdString()))).isTranslated(), "translated");
  }

  // "url" is required and every field present must have its type. Null or absent is accepted for
  // the optional ones, see answerFields, but a wrong type is not skipped.
  void refusedAnswers_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("<html>");
    QTest::newRow("an array") << QByteArray(R"([{"url":"u"}])");
    QTest::newRow("no url") << QByteArray(R"({"contentHtml":"<p>x</p>"})");
    QTest::newRow("url a number") << QByteArray(R"({"url":1})");
    QTest::newRow("title a number") << QByteArray(R"({"url":"u","title":5})");
    QTest::newRow("content an object") << QByteArray(R"({"url":"u","contentHtml":{}})");
    QTest::newRow("lang a bool") << QByteArray(R"({"url":"u","lang":true})");
  }
  void refusedAnswers() {
    QFETCH(QByteArray, body);
    // Broken JSON and a wrong shape must end in the same exception type, so a caller has one to
    // handle.
    QVERIFY_THROWS_EXCEPTION(NewsFormatError, readExtractAnswer(body));
  }

  // "url" then "lang", each form-encoded whole; the article's own query stays inside its value.
  void requestAddress() {
    // The base has a path of its own, which must stay in front of "/v1/news/extract".
    NewsExtractRepo repo(QUrl(QStringLiteral("https://api.example/base")));
    // In the value "&" becomes %26, "#" becomes %23 and the space "+". Left as they are, "&q="
    // would start a new parameter and "#top" would cut off "lang".
    const QUrl url = repo.endpoint({QStringLiteral("https://a.example/x?p=1&q=a b#top"), QStringLiteral("id")});
    QCOMPARE(
        url.toString(QUrl::FullyEncoded),
        QStringLiteral("https://api.example/base/v1/news/extract?url=https%3A%2F%2Fa.example%2Fx%3Fp%3D1%26q%3Da+b%"
                       "23top&lang=id"));
  }

  // Two readers of one article in one language share one request; the client keeps the article,
  // so a later fetch costs nothing; another language asks again.
  void oneFetchPerArticleAndLanguage() {
    Server s;
    s.server.setHandler([](const FixtureRequest&) { return FixtureAnswer::json(article({{"title", "Kept"}})); });
    const ExtractRequest en{QStringLiteral("https://www.republika.co.id/a/1"), QStringLiteral("en")};
    QFuture<ExtractedArticle> first = s.cell(en);
    // Asked before the event loop has run, so the first request is still open and the second
    // reader has to join it.
    QFuture<ExtractedArticle> second = s.cell(en);
    QCOMPARE(awaitResult(first).title, std::optional<QString>(QStringLiteral("Kept")));
    QCOMPARE(awaitResult(second).title, std::optional<QString>(QStringLiteral("Kept")));
    QCOMPARE(s.server.requestCount(), 1);
    QCOMPARE(s.server.requests().at(0).target,
             QByteArray("/v1/news/extract?url=https%3A%2F%2Fwww.republika.co.id%2Fa%2F1&lang=en"));
    auto repo = s.app.container.read(newsExtractRepoProvider);
    // Goes to the client directly, past the cell. The count stays at 1, so the article came from
    // what the client kept.
    QCOMPARE(awaitResult(repo->fetch(en)).title, std::optional<QString>(QStringLiteral("Kept")));
    QCOMPARE(s.server.requestCount(), 1);
    // Same address, other language: the language is part of the key, so the count goes to 2.
    awaitResult(s.cell({en.url, QStringLiteral("id")}));
    QCOMPARE(s.server.requestCount(), 2);
  }

  // A 502 fails with its status; the reader's cell keeps the failure (no second request), while
  // the client itself keeps only articles and asks again when called directly.
  void failureKeptByTheCellOnly() {
    Server s;
    s.server.setFallback(FixtureAnswer::text(502));
    const ExtractRequest r{QStringLiteral("https://aboutislam.net/x"), QStringLiteral("en")};
    QCOMPARE(awaitError(s.cell(r)), QStringLiteral("extract failed: HTTP 502"));
    // Answered from the cell: the count below is still 1 after two reads.
    QCOMPARE(awaitError(s.cell(r)), QStringLiteral("extract failed: HTTP 502"));
    QCOMPARE(s.server.requestCount(), 1);
    // The client did not keep the failure, so this call reaches the server and makes the count 2.
    QVERIFY(!awaitError(s.app.container.read(newsExtractRepoProvider)->fetch(r)).isEmpty());
    QCOMPARE(s.server.requestCount(), 2);
  }

  void hostLanguages_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("lang");
    QTest::newRow("republika") << "https://www.republika.co.id/berita/x"
                               << "id";
    QTest::newRow("chanelmuslim, one n") << "https://chanelmuslim.com/a"
                                         << "id";
    QTest::newRow("channelmuslim, two n") << "https://www.channelmuslim.com/a"
                                          << "id";
    QTest::newRow("detik channel") << "https://www.detik.com/hikmah/x"
                                   << "id";
    QTest::newRow("about islam") << "https://aboutislam.net/x"
                                 << "en";
    QTest::newRow("muslimmatters") << "https://muslimmatters.org/2026/x"
                                   << "en";
    QTest::newRow("islamonline english") << "https://islamonline.net/en/x"
                                         << "en";
    QTest::newRow("islamonline arabic") << "https://islamonline.net/archive/x"
                                        << "ar";
    // Only the path segment "/en/" means English; "/english" merely begins with the same letters
    // and gets the site's Arabic.
    QTest::newRow("islamonline en without slash") << "https://islamonline.net/english"
                                                  << "ar";
    QTest::newRow("unknown host") << "https://example.org/a"
                                  << "";
    QTest::newRow("no address") << ""
                                << "";
    // The bracket is never closed, so the address does not parse; the answer is empty, as for an
    // unknown host.
    QTest::newRow("not an address") << "http://[::1"
                                    << "";
  }
  void hostLanguages() {
    QFETCH(QString, url);
    QTEST(hostLang(url), "lang");
  }

  // What the reader draws: blocks of styled text with only bold, italic, underline, breaks and
  // links; every character of the page escaped; pictures resolved against the page.
  void blocks_data() {
    QTest::addColumn<QString>("html");
    QTest::addColumn<QStringList>("texts");
    // A line break and two spaces become one space, and text outside any element still forms a
    // block of its own.
    QTest::newRow("paragraphs, spaces collapsed")
        << "<p>One\n  two</p><div>Three</div>plain" << QStringList{"One two", "Three", "plain"};
    // <strong> and <em> are rewritten as <b> and <i>. The span goes with its attributes, but its
    // text stays.
    QTest::newRow("inline kept, others dropped")
        << "<p><strong>B</strong> <em>I</em> <span class=x style='color:red'>S</span> <u>U</u></p>"
        << QStringList{"<b>B</b> <i>I</i> S <u>U</u>"};
    QTest::newRow("link with its space outside")
        << "<p>see <a href=\"/x?a=1&amp;b=2\">this</a>.</p>" << QStringList{"see <a href=\"/x?a=1&b=2\">this</a>."};
    QTest::newRow("script link loses its link") << "<p><a href=\"javascript:alert(1)\">x</a></p>" << QStringList{"x"};
    // The quotes are written as %22, so they cannot end the href attribute and begin another.
    QTest::newRow("quote in a link address") << "<p><a href='https://a.example/\"onmouseover=\"x'>y</a></p>"
                                             << QStringList{"<a href=\"https://a.example/%22onmouseover=%22x\">y</a>"};
    // Entities are decoded first and the result escaped again: &#x3C; becomes "<", then &lt;. An
    // unknown entity is plain text, and "<3" is no tag because no letter follows.
    QTest::newRow("text escaped") << "<p>1 &lt; 2 &amp;&amp; &#x3C;b&#62; &bogus; <3</p>"
                                  << QStringList{"1 &lt; 2 &amp;&amp; &lt;b&gt; &amp;bogus; &lt;3"};
    // The paragraph written inside the script must not become a block, and the element is
    // recognised in capitals too.
    QTest::newRow("dropped with content")
        << "<p>a</p><script>document.write('<p>x</p>')</script><style>p{}</style><iframe src=x>f</iframe>"
           "<SCRIPT>y</SCRIPT><p>b</p>"
        << QStringList{"a", "b"};
    QTest::newRow("comments and doctype") << "<!DOCTYPE html><!-- <p>no</p> --><p>yes</p>" << QStringList{"yes"};
    QTest::newRow("line breaks, none trailing") << "<p>a<br>b<br/><br></p>" << QStringList{"a<br>b"};
    // Styles open at the end of a block are closed there and opened again in the next, so each
    // block is complete by itself. The space after "bold" is trimmed.
    QTest::newRow("inline across blocks reopened")
        << "<b>bold <p>still</p></b>after" << QStringList{"<b>bold</b>", "<b>still</b>", "after"};
    // </b> also closes the <i> inside it. The later </i> then has nothing to close, and "y" is
    // plain.
    QTest::newRow("misnested closes the inner") << "<p><b><i>x</b>y</i></p>" << QStringList{"<b><i>x</i></b>y"};
    // The data picture is replaced by its data-src, which takes https from the page. The file
    // address gives no block.
    QTest::newRow("picture resolved, data picture from data-src")
        << "<p>a</p><img src=\"../p.jpg\"><img src=\"data:image/png;base64,xx\" data-src=\"//cdn.example/q.png\">"
           "<img src=\"file:///etc/passwd\">"
        << QStringList{"a", "[img https://news.example/2026/p.jpg]", "[img https://cdn.example/q.png]"};
    // The open quote swallows the rest of the input, tag included, so only the text before it is
    // left.
    QTest::newRow("unclosed attribute quote") << "<p>a<a href=\"x>b</p>" << QStringList{"a"};
    QTest::newRow("unterminated tag") << "<p>a</p><div" << QStringList{"a"};
    QTest::newRow("nothing readable") << "   <div> </div>\n" << QStringList{};
  }
  void blocks() {
    QFETCH(QString, html);
    QTEST(texts(articleBlocks(html, kPage)), "texts");
  }

  // Headings by level, quotations, list items numbered or bulleted (nested lists deeper).
  void blockKinds() {
    const auto blocks = articleBlocks(
        u"<h2>Head</h2><blockquote><p>Q</p></blockquote><ol><li>one</li><li>two<ul><li>in</li></ul>on</li></ol>"
        u"<li>stray</li>",
        kPage);
    // Heading, quotation, "one", "two", "in", "on" and the stray item. `level` is the heading's
    // rank for a heading and the nesting depth for a list item.
    QCOMPARE(blocks.size(), std::size_t(7));
    QCOMPARE(blocks[0].kind, Kind::heading);
    QCOMPARE(blocks[0].level, 2);
    QCOMPARE(blocks[1].kind, Kind::quote);
    QCOMPARE(blocks[2].marker, QStringLiteral("1."));
    QCOMPARE(blocks[3].marker, QStringLiteral("2."));
    QCOMPARE(blocks[3].level, 1);
    QCOMPARE(blocks[4].marker, QStringLiteral("•"));
    QCOMPARE(blocks[4].level, 2);
    // The rest of the outer item after its nested list: back at its depth, no marker of its own.
    QCOMPARE(blocks[5].text, QStringLiteral("on"));
    QCOMPARE(blocks[5].level, 1);
    QCOMPARE(blocks[5].marker, QString());
    // An item outside any list is still an item, with a bullet because there is no list to number
    // it.
    QCOMPARE(blocks[6].kind, Kind::item);
    QCOMPARE(blocks[6].marker, QStringLiteral("•"));
  }

  // Deep nesting and endless blocks stay bounded.
  void bounded() {
    const QString deep = QStringLiteral("<div><b>").repeated(5000) + u'x';
    const auto nested = articleBlocks(deep, kPage);
    QCOMPARE(nested.size(), std::size_t(1));
    // All 5000 <b> pairs would take 35,000 characters, so a text under 1000 shows that the depth
    // of open styles is capped.
    QVERIFY(nested[0].text.size() < 1000);
    // Fifty paragraphs beyond the limit: the surplus is cut and the first kArticleMaxBlocks are
    // kept, without an error.
    const auto many = articleBlocks(QStringLiteral("<p>x</p>").repeated(kArticleMaxBlocks + 50), kPage);
    QCOMPARE(many.size(), std::size_t(kArticleMaxBlocks));
  }

  void entities() {
    QCOMPARE(decodeHtmlEntities(u"&amp;&#8217;&#x2014;&nbsp;&hellip;"), QStringLiteral("&’—\u00A0…"));
    // Zero, a lone surrogate and 1114112, one past the last code point 0x10FFFF, are not
    // characters; each becomes U+FFFD.
    QCOMPARE(decodeHtmlEntities(u"&#0;&#xD800;&#1114112;"), QStringLiteral("\uFFFD\uFFFD\uFFFD"));
    // Whatever is not a complete, known entity stays as written, the last one for want of its
    // semicolon.
    QCOMPARE(decodeHtmlEntities(u"& &x; &#; &amp"), QStringLiteral("& &x; &#; &amp"));
  }

  // The engine's pictures: nothing but https and the loopback's http is requested.
  void engineNetworkRefuses() {
    HttpFixtureServer server;
    server.setFallback(FixtureAnswer::text(200, "ok"));
    PermittedNetworkFactory factory{QString()};
    // Created without a parent, so the pointer here is the manager's only owner.
    std::unique_ptr<QNetworkAccessManager> manager(factory.create(nullptr));
    const auto fetch = [&](const QUrl& url) {
      QNetworkReply* reply = manager->get(QNetworkRequest(url));
      QSignalSpy done(reply, &QNetworkReply::finished);
      // A refused reply may already be finished when the spy is attached. Waiting for its signal
      // would then last the full five seconds.
      if (!reply->isFinished()) done.wait(5000);
      const auto error = reply->error();
      reply->deleteLater();
      return error;
    };
    // Has to be set before the request. It consumes one matching warning and fails the test if
    // none comes, so each refusal must also be logged.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QCOMPARE(fetch(QUrl(QStringLiteral("http://example.org/p.png"))), QNetworkReply::ContentAccessDenied);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    QCOMPARE(fetch(QUrl(QStringLiteral("ftp://example.org/p.png"))), QNetworkReply::ContentAccessDenied);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused"));
    // http to the name "localhost" is refused, although the fixture server's own http address is
    // accepted below.
    QCOMPARE(fetch(QUrl(QStringLiteral("http://localhost:1/p.png"))), QNetworkReply::ContentAccessDenied);
    QCOMPARE(fetch(server.url(QStringLiteral("/p.png"))), QNetworkReply::NoError);
    // The one accepted picture did reach the server, so its NoError is a real answer.
    QCOMPARE(server.requestCount(), 1);
  }
};

QTEST_MAIN(TestNewsArticle)
#include "tst_news_article.moc"
