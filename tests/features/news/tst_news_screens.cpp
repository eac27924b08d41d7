// The news screen, the home strip and the reader: outlet chips, interleaving and filtering, the
// texts for the interface language and the reader's route, ages, the strip's five items and its
// hide button, the reader's loading text, article, date and fallback, links; and the screens in
// the root view over a fixture server.
#include "app/core/remote/fetch_whole.h"
#include "app/core/remote/http_client.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/util/outside_pages.h"
#include "app/features/news/presentation/news_models.h"
#include "app/l10n/localization_scope.h"
#include "tests/support/http_fixture_server.h"
#include "tests/support/model_signal_log.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QtTest>

using nlohmann::ordered_json;

namespace {

const QDateTime kNow(QDate(2026, 12, 15), QTime(12, 0), Qt::UTC);

NewsItem item(const QString& source, int minutesAgo, const QString& title, const QString& summary = {}) {
  NewsItem n;
  n.source = source;
  n.url = QStringLiteral("https://%1.example/%2").arg(source).arg(minutesAgo);
  n.id = n.url;
  n.title = title;
  n.summary = summary;
  n.publishedAt = kNow.addSecs(-60 * minutesAgo);
  n.lang = langOf(source).isEmpty() ? QStringLiteral("en") : langOf(source);
  return n;
}

// Newest first, as the list is kept.
std::vector<NewsItem> feed() {
  return {item(QStringLiteral("republika"), 5, QStringLiteral("R1"), QStringLiteral("Café terbuka")),
          item(QStringLiteral("republika"), 30, QStringLiteral("R2")),
          item(QStringLiteral("aboutislam"), 60, QStringLiteral("A1")),
          item(QStringLiteral("zzz"), 120, QStringLiteral("Z1")),
          item(QStringLiteral("aboutislam"), 60 * 24 * 10, QStringLiteral("A2"))};
}

QByteArray feedAnswer(const std::vector<NewsItem>& items) {
  ordered_json list = ordered_json::array();
  for (const NewsItem& n : items) list.push_back(n.toJson());
  return QByteArray::fromStdString(ordered_json{{"items", list}}.dump());
}

}  // namespace

class TestNewsScreens : public QObject {
  Q_OBJECT

  // A container whose list is `items` (or a state), whose clock reads kNow and whose API server is
  // a fixture server.
  struct Fixture {
    test_app::App app{test_app::App::Instance::process};
    HttpFixtureServer server;
    QList<QUrl> opened;
    explicit Fixture(std::optional<NewsFeed> list = NewsFeed{NewsFeed::State::data, feed(), {}}) {
      app.setClock(kNow);
      app.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
      if (list) app.container.overrideProvider(newsProvider, [list](Ref<NewsFeed>&) { return *list; });
      app.container.overrideProvider(urlLauncherProvider, [this](Ref<UrlLauncher>&) {
        return UrlLauncher([this](const QUrl& url) {
          opened << url;
          return true;
        });
      });
    }
    ~Fixture() { QTRY_COMPARE(fetchesInFlight(), 0); }
  };

  RootViewFixture _root;

 private slots:
  void initTestCase() { LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en")); }
  void cleanup() {
    _root.close();
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }

  // Chips: all, then every source key in character order with its label and language (an unknown
  // key ends in " · "). With no outlet chosen the outlets take turns, the newest outlet first.
  void chipsAndInterleaving() {
    Fixture f;
    NewsScreenModel vm(&f.app.container, nullptr);
    QCOMPARE(vm.status(), QStringLiteral("ready"));
    QCOMPARE(columnOf(vm.chips(), "chipLabel"),
             (QStringList{"All sources", "About Islam · EN", "Republika · ID", "zzz · "}));
    QCOMPARE(columnOf(vm.chips(), "chipSelected"), (QStringList{"true", "false", "false", "false"}));
    QCOMPARE(columnOf(vm.cards(), "title"), (QStringList{"R1", "A1", "Z1", "R2", "A2"}));
    // An outlet: its items only, newest first; the chosen chip again keeps it; all restores.
    vm.setOutlet(QStringLiteral("aboutislam"));
    QCOMPARE(columnOf(vm.cards(), "title"), (QStringList{"A1", "A2"}));
    QCOMPARE(columnOf(vm.chips(), "chipSelected"), (QStringList{"false", "true", "false", "false"}));
    vm.setOutlet(QStringLiteral("aboutislam"));
    QCOMPARE(vm.outlet(), QStringLiteral("aboutislam"));
    vm.setOutlet(QString());
    QCOMPARE(columnOf(vm.cards(), "title"), (QStringList{"R1", "A1", "Z1", "R2", "A2"}));
  }

  void search_data() {
    QTest::addColumn<QString>("outlet");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<bool>("noMatches");
    QTest::newRow("plain e finds é") << ""
                                     << " CAFE " << QStringList{"R1"} << false;
    QTest::newRow("by outlet label") << ""
                                     << "about islam" << QStringList{"A1", "A2"} << false;
    QTest::newRow("Arabic only: every item of the outlet") << "republika"
                                                           << "خبر" << QStringList{"R1", "R2"} << false;
    QTest::newRow("nothing") << ""
                             << "qqqq" << QStringList{} << true;
  }
  void search() {
    QFETCH(QString, outlet);
    QFETCH(QString, query);
    Fixture f;
    NewsScreenModel vm(&f.app.container, nullptr);
    vm.setOutlet(outlet);
    vm.setQuery(query);
    QTEST(columnOf(vm.cards(), "title"), "titles");
    QTEST(vm.noMatches(), "noMatches");
    QCOMPARE(vm.chips()->rowCount(), 4);
  }

  void states_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<QString>("status");
    QTest::newRow("loading") << int(NewsFeed::State::loading) << true << "loading";
    QTest::newRow("error") << int(NewsFeed::State::error) << true << "error";
    QTest::newRow("no news") << int(NewsFeed::State::data) << true << "empty";
  }
  void states() {
    QFETCH(int, state);
    Fixture f(NewsFeed{NewsFeed::State(state), {}, {}});
    NewsScreenModel vm(&f.app.container, nullptr);
    QTEST(vm.status(), "status");
    QVERIFY(!vm.noMatches());
    HomeNewsModel home(&f.app.container, nullptr);
    QVERIFY(!home.shown());
  }

  // A translation for the interface: its title, the badge, and the reader's route carries the
  // outlet's label and the translated title, each form-encoded.
  void translatedCardAndRoute() {
    NewsItem n = item(QStringLiteral("republika"), 90, QStringLiteral("Judul & isi"));
    n.i18n = {{QStringLiteral("en"), NewsI18n{QStringLiteral("Title & body"), QStringLiteral("Sum")}}};
    const NewsCard card = news_view::card(n, QStringLiteral("en"), kNow, news_time::Age::list);
    QCOMPARE(card.title, QStringLiteral("Title & body"));
    QVERIFY(card.translated);
    QCOMPARE(card.age, QStringLiteral("1h"));
    QCOMPARE(card.link, QStringLiteral("/news/article?url=https%3A%2F%2Frepublika.example%2F90&source=Republika&"
                                       "title=Title+%26+body"));
    QVERIFY(!news_view::card(n, QStringLiteral("id"), kNow, news_time::Age::list).translated);
  }

  // The strip: five items, outlets taking turns, ages as dates from a week on; hiding it turns
  // the setting off.
  void homeStrip() {
    std::vector<NewsItem> many = feed();
    many.push_back(item(QStringLiteral("eramuslim"), 3, QStringLiteral("E1")));
    Fixture f(NewsFeed{NewsFeed::State::data, many, {}});
    HomeNewsModel vm(&f.app.container, nullptr);
    QVERIFY(vm.shown());
    QCOMPARE(columnOf(vm.cards(), "title"), (QStringList{"E1", "R1", "A1", "Z1", "R2"}));
    QVERIFY(f.app.container.read(settingsStateProvider)->showNewsOnHome);
    vm.hide();
    QVERIFY(!f.app.container.read(settingsStateProvider)->showNewsOnHome);
  }

  // While loading: the item's title, and whether the page is being translated (its host's
  // language differs from the interface's; an unknown host always).
  void loadingText_data() {
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("key");
    QTest::newRow("English page, English") << "en"
                                           << "https://aboutislam.net/a"
                                           << "articleLoading";
    QTest::newRow("English page, Indonesian") << "id"
                                              << "https://aboutislam.net/a"
                                              << "articleTranslating";
    QTest::newRow("unknown host") << "en"
                                  << "https://example.org/a"
                                  << "articleTranslating";
  }
  void loadingText() {
    QFETCH(QString, language);
    QFETCH(QString, url);
    QFETCH(QString, key);
    LocalizationScope::instance()->setLanguageSetting(language);
    Fixture f;
    f.server.setFallback(FixtureAnswer::json("{\"url\":\"u\",\"contentHtml\":\"<p>x</p>\"}").withDelay(200));
    NewsArticleModel vm(&f.app.container, nullptr);
    vm.setUrl(url);
    vm.setItemTitle(QStringLiteral("From the list"));
    vm.componentComplete();
    QCOMPARE(vm.status(), QStringLiteral("loading"));
    QCOMPARE(vm.headline(), QStringLiteral("From the list"));
    QCOMPARE(vm.loadingText(), AppLocalizations(language).t(key));
    QTRY_COMPARE(vm.status(), QStringLiteral("article"));
  }

  // The article: its headline (else the route's title), the date in US English in the zone it
  // was given in (a narrow space before the day period, as the locale writes it), the translated mark and the blocks; a
  // relative link opens against the page.
  void articleShown() {
    Fixture f;
    f.server.setFallback(FixtureAnswer::json(
        "{\"url\":\"u\",\"publishedAt\":\"2024-05-03T22:05:00Z\",\"translatedFrom\":\"id\",\"lang\":\"en\","
        "\"heroImageUrl\":\"https://cdn.example/p.jpg\",\"contentHtml\":\"<h2>H</h2><p>See <a "
        "href='../more'>more</a></p>\"}"));
    NewsArticleModel vm(&f.app.container, nullptr);
    vm.setUrl(QStringLiteral("https://aboutislam.net/news/story"));
    vm.setItemTitle(QStringLiteral("Route title"));
    vm.componentComplete();
    QTRY_COMPARE(vm.status(), QStringLiteral("article"));
    QCOMPARE(vm.headline(), QStringLiteral("Route title"));
    QCOMPARE(vm.dateText(), QStringLiteral("May 3, 2024 10:05\u202FPM"));
    QVERIFY(vm.translated());
    QCOMPARE(vm.heroImageUrl(), QStringLiteral("https://cdn.example/p.jpg"));
    QCOMPARE(columnOf(vm.blocks(), "kind"), (QStringList{"heading", "paragraph"}));
    vm.openLink(QStringLiteral("../more"));
    vm.openLink(QStringLiteral("javascript:alert(1)"));
    QCOMPARE(f.opened, (QList<QUrl>{QUrl(QStringLiteral("https://aboutislam.net/more"))}));
  }

  // Blank content, a 502 or an unreadable answer: the browser fallback. Reopening a failed
  // article shows the fallback at once, without a request.
  void fallbacks_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::newRow("blank content") << QByteArray("{\"url\":\"u\",\"contentHtml\":\" \\n\\t \"}") << 200;
    QTest::newRow("502") << QByteArray("{}") << 502;
    QTest::newRow("no url") << QByteArray("{\"contentHtml\":\"<p>x</p>\"}") << 200;
    QTest::newRow("no date parsed") << QByteArray("{\"url\":\"u\",\"publishedAt\":\"soon\"}") << 200;
  }
  void fallbacks() {
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    Fixture f;
    f.server.setFallback(FixtureAnswer::json(body, status));
    const QString url = QStringLiteral("https://aboutislam.net/") + QTest::currentDataTag();
    NewsArticleModel first(&f.app.container, nullptr);
    first.setUrl(url);
    first.componentComplete();
    QTRY_COMPARE(first.status(), QStringLiteral("fallback"));
    NewsArticleModel again(&f.app.container, nullptr);
    again.setUrl(url);
    again.componentComplete();
    QCOMPARE(again.status(), QStringLiteral("fallback"));
    QCOMPARE(f.server.requestCount(), 1);
    again.openExternally();
    QCOMPARE(f.opened, (QList<QUrl>{QUrl(url)}));  // a space in the address encoded, as a browser would
    NewsArticleModel none(&f.app.container, nullptr);
    none.openExternally();
    QCOMPARE(f.opened.size(), 1);
  }

  // The screens in the root view: with nothing stored and no feed, the news screen's load-failed
  // panel and no strip on the home screen.
  void screensWithoutNews() {
    HttpFixtureServer server;
    QVERIFY(_root.open({1200, 900}, [&server](StateContainer& c) {
      c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
    }));
    _root.router().go(QStringLiteral("/news"));
    QTRY_COMPARE(_root.shown(QStringLiteral("stateText"))->property("text").toString(),
                 AppLocalizations(QStringLiteral("en")).t(u"newsLoadFailed"));
    _root.router().go(QStringLiteral("/home"));
    QTRY_VERIFY(_root.shown(QStringLiteral("home-bottom")));
    QVERIFY(!_root.shown(QStringLiteral("home-news")));
    QTRY_COMPARE(fetchesInFlight(), 0);
  }

  // With a feed: cards on the news screen, a chip narrows them; the strip on the home screen and
  // its hide button; a card opens the reader, whose fallback button opens the browser.
  void screensWithNews() {
    HttpFixtureServer server;
    server.setHandler([](const FixtureRequest& r) {
      return r.target.startsWith("/v1/news/extract") ? FixtureAnswer::text(502)
                                                     : FixtureAnswer::json(feedAnswer(feed()));
    });
    QList<QUrl> opened;
    QVERIFY(_root.open({1200, 900}, [&server, &opened](StateContainer& c) {
      test_app::useClock(c, [] { return kNow; });
      c.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
      c.overrideProvider(urlLauncherProvider, [&opened](Ref<UrlLauncher>&) {
        return UrlLauncher([&opened](const QUrl& url) {
          opened << url;
          return true;
        });
      });
    }));
    _root.router().go(QStringLiteral("/news"));
    QTRY_VERIFY(_root.shown(QStringLiteral("news-card")));
    _root.click(_root.shown(QStringLiteral("news-chip-aboutislam")));
    auto* list = _root.shown(QStringLiteral("news-list"));
    QTRY_COMPARE(list->property("count").toInt(), 2);

    _root.router().go(QStringLiteral("/home"));
    QTRY_VERIFY(_root.shown(QStringLiteral("home-news")));
    _root.click(_root.shown(QStringLiteral("home-news-card")));
    QTRY_VERIFY(_root.shown(QStringLiteral("news-open-in-browser")));
    QCOMPARE(_root.router().location().section(u'?', 0, 0), QStringLiteral("/news/article"));
    _root.click(_root.shown(QStringLiteral("news-open-in-browser")));
    QCOMPARE(opened, (QList<QUrl>{QUrl(QStringLiteral("https://republika.example/5"))}));

    _root.router().go(QStringLiteral("/home"));
    QTRY_VERIFY(_root.shown(QStringLiteral("home-news-hide")));
    _root.click(_root.shown(QStringLiteral("home-news-hide")));
    QVERIFY(!_root.container().read(settingsStateProvider)->showNewsOnHome);
    QTRY_VERIFY(!_root.shown(QStringLiteral("home-news")));
    QTRY_COMPARE(fetchesInFlight(), 0);
  }
};

QTEST_MAIN(TestNewsScreens)
#include "tst_news_screens.moc"
