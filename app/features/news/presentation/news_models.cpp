/*
 * Feeds three QML models from the shared container: the news list, the home strip and the article
 * reader. The list and the strip keep no news of their own; rebuild() derives the rows anew from
 * the feed, the interface language and the clock, and runs again when one of these changes. Both
 * turn items into rows with news_view::card(), so they differ in selection and age style only. The
 * reader works by request instead: load() clears the old article, asks for an extraction and ends
 * in show() or fail(), with a generation number keeping late answers out.
 */
#include "app/features/news/presentation/news_models.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/settings/settings_state.h"
#include "app/core/time/date_format.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/outside_pages.h"
#include "app/core/util/search_fold.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/citations.h"

#include <QFutureWatcher>

#include <algorithm>
#include <set>

namespace {

QString interfaceLanguage() { return LocalizationScope::instance()->language(); }

QDateTime nowOf(StateContainer& c) { return readClock(c.read(clockProvider)); }

// These names are what the QML delegates bind to. The list and the strip share them, so renaming a
// role affects both.
std::vector<LiveList<NewsCard>::Role> cardRoles() {
  return {{"url", [](const NewsCard& c) { return c.url; }},
          {"sourceLine", [](const NewsCard& c) { return c.sourceLine; }},
          {"translated", [](const NewsCard& c) { return c.translated; }},
          {"age", [](const NewsCard& c) { return c.age; }},
          {"title", [](const NewsCard& c) { return c.title; }},
          {"summary", [](const NewsCard& c) { return c.summary; }},
          {"imageUrl", [](const NewsCard& c) { return c.imageUrl; }},
          {"link", [](const NewsCard& c) { return c.link; }}};
}

// A paragraph leaves the switch for the final return, which also gives a kind outside the enum a
// usable name.
QString kindName(ArticleBlock::Kind kind) {
  switch (kind) {
    case ArticleBlock::Kind::heading: return QStringLiteral("heading");
    case ArticleBlock::Kind::quote: return QStringLiteral("quote");
    case ArticleBlock::Kind::item: return QStringLiteral("item");
    case ArticleBlock::Kind::image: return QStringLiteral("image");
    case ArticleBlock::Kind::paragraph: break;
  }
  return QStringLiteral("paragraph");
}

}  // namespace

namespace news_view {

// The values are matched to NewsCard's fields by position. Most are QString, so two in the wrong
// order would still compile and show, say, the summary as the title.
NewsCard card(const NewsItem& item, const QString& ui, const QDateTime& now, news_time::Age age) {
  return {item.url,
          item.sourceLabelWithLang(),
          item.isTranslatedFor(ui),
          news_time::relative(item.publishedAt, now, age),
          item.titleFor(ui),
          item.summaryFor(ui),
          item.imageUrl.value_or(QString()),
          articleRoute(item, ui)};
}

// Each value is encoded separately; a title like "A & B" would otherwise end its parameter at the
// "&".
QString articleRoute(const NewsItem& item, const QString& ui) {
  return QStringLiteral("/news/article?url=") + citation::encodeQueryComponent(item.url) + QStringLiteral("&source=") +
         citation::encodeQueryComponent(item.sourceLabel()) + QStringLiteral("&title=") +
         citation::encodeQueryComponent(item.titleFor(ui));
}

// The set drops repeated sources and sorts them, so the chips keep their places however the feed
// orders its items.
std::vector<std::pair<QString, QString>> outletChips(const std::vector<NewsItem>& items) {
  std::set<QString> keys;
  for (const NewsItem& item : items) keys.insert(item.source);
  std::vector<std::pair<QString, QString>> chips;
  for (const QString& key : keys)
    chips.emplace_back(key, sourceLabelOf(key) + QStringLiteral(" · ") + langOf(key).toUpper());
  return chips;
}

std::vector<NewsItem> filtered(const std::vector<NewsItem>& items, const QString& outlet, const QString& query,
                               const QString& ui) {
  // A query that is blank once trimmed and folded counts as no query, and then the text test is
  // skipped for each item.
  const bool anyText = !foldDiacritics(query.trimmed().toLower()).trimmed().isEmpty();
  std::vector<NewsItem> out;
  for (const NewsItem& item : items) {
    if (!outlet.isEmpty() && item.source != outlet) continue;
    if (anyText) {
      // The original and the translated texts are both searched, so an item is found by a word of
      // either language. The spaces keep the end of one field from joining the start of the next
      // into a false match.
      const QString text = item.title + u' ' + item.summary + u' ' + item.titleFor(ui) + u' ' + item.summaryFor(ui) +
                           u' ' + item.sourceLabel();
      if (!matchesFolded(text, query)) continue;
    }
    out.push_back(item);
  }
  // The limit is the full count, so mixing reorders and drops nothing: A1 A2 B1, newest first,
  // becomes A1 B1 A2. With an outlet chosen the feed's order stays.
  return outlet.isEmpty() ? mixSources(out, int(out.size())) : out;
}

}  // namespace news_view

// --- the news screen ------------------------------------------------------------------------------

NewsScreenModel::NewsScreenModel(QObject* parent) : NewsScreenModel(StateContainer::instance(), parent) {}

NewsScreenModel::NewsScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _chips(this, [](const Chip& c) { return c.key; },
             {{"chipKey", [](const Chip& c) { return c.key; }},
              {"chipLabel", [](const Chip& c) { return c.label; }},
              {"chipSelected", [](const Chip& c) { return c.selected; }}}),
      _cards(
          this, [](const NewsCard& c) { return c.url; }, cardRoles()) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &NewsScreenModel::rebuild);
  // The minute tick brings no news; it is followed so that ages like "5m" move on while the feed
  // stays the same.
  onChange([this] { rebuild(); }, newsProvider, minuteTickProvider);
}

void NewsScreenModel::setQuery(const QString& query) {
  if (_query.set(query)) rebuild();
}

void NewsScreenModel::setOutlet(const QString& key) {
  if (_outlet.set(key)) rebuild();
}

void NewsScreenModel::refresh() { refreshNews(container()); }

// Chips come from the whole feed and cards from the filtered one, so a query that hides an
// outlet's items leaves its chip in place.
void NewsScreenModel::rebuild() {
  const NewsFeed& feed = read(newsProvider);
  const QString ui = interfaceLanguage();
  switch (feed.state) {
    case NewsFeed::State::loading: _status.set(QStringLiteral("loading")); break;
    case NewsFeed::State::error: _status.set(QStringLiteral("error")); break;
    case NewsFeed::State::data:
      _status.set(feed.items.empty() ? QStringLiteral("empty") : QStringLiteral("ready"));
      break;
  }
  // The "all" chip has the empty key, the same value that means no outlet in _outlet and in
  // filtered().
  std::vector<Chip> chips{{QString(), AppLocalizations(ui).t(u"newsAll"), QString(_outlet).isEmpty()}};
  for (const auto& [key, label] : news_view::outletChips(feed.items)) chips.push_back({key, label, key == _outlet});
  _chips.set(chips);
  // Taken once, so the ages of all cards are measured from the same moment.
  const QDateTime now = nowOf(container());
  std::vector<NewsCard> cards;
  for (const NewsItem& item : news_view::filtered(feed.items, _outlet, _query, ui)) {
    cards.push_back(news_view::card(item, ui, now, news_time::Age::list));
  }
  // Twelve items with none passing give true; a feed without items gives false, because the status
  // "empty" already covers it.
  _noMatches.set(feed.state == NewsFeed::State::data && !feed.items.empty() && cards.empty());
  _cards.set(cards);
}

// --- the home strip -------------------------------------------------------------------------------

HomeNewsModel::HomeNewsModel(QObject* parent) : HomeNewsModel(StateContainer::instance(), parent) {}

HomeNewsModel::HomeNewsModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _cards(
          this, [](const NewsCard& c) { return c.url; }, cardRoles()) {
  connect(LocalizationScope::instance(), &LocalizationScope::languageChanged, this, &HomeNewsModel::rebuild);
  onChange([this] { rebuild(); }, newsProvider, minuteTickProvider);
}

// Only the setting changes here. `shown` still tells whether there are cards, since rebuild() does
// not look at the setting.
void HomeNewsModel::hide() {
  read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.showNewsOnHome = false});
  });
}

void HomeNewsModel::rebuild() {
  const NewsFeed& feed = read(newsProvider);
  const QString ui = interfaceLanguage();
  const QDateTime now = nowOf(container());
  std::vector<NewsCard> cards;
  if (feed.state == NewsFeed::State::data) {
    // Outlets with four, one and one items give A1 B1 C1 A2 A3: once the others run out, the first
    // fills the remaining places.
    for (const NewsItem& item : mixSources(feed.items, 5)) {
      cards.push_back(news_view::card(item, ui, now, news_time::Age::card));
    }
  }
  _cards.set(cards);
  _shown.set(!cards.empty());
}

// --- the reader -----------------------------------------------------------------------------------

NewsArticleModel::NewsArticleModel(QObject* parent) : NewsArticleModel(StateContainer::instance(), parent) {}

// Blocks are keyed by position because they have no identity of their own; two equal paragraphs
// still need different keys.
NewsArticleModel::NewsArticleModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _blocks(this, [](const Block& b) { return qint64(b.index); },
              {{"kind", [](const Block& b) { return kindName(b.block.kind); }},
               {"text", [](const Block& b) { return b.block.text; }},
               {"level", [](const Block& b) { return b.block.level; }},
               {"marker", [](const Block& b) { return b.block.marker; }},
               {"source", [](const Block& b) { return b.block.source; }}}) {}

void NewsArticleModel::setUrl(const QString& url) {
  if (url == _url) return;
  _url = url;
  emit requestChanged();
  load();
}

void NewsArticleModel::setSource(const QString& source) {
  if (source == _source) return;
  _source = source;
  emit requestChanged();
}

// A title that comes late replaces the headline only while loading; afterwards the headline stays
// until the next load().
void NewsArticleModel::setItemTitle(const QString& title) {
  if (title == _itemTitle) return;
  _itemTitle = title;
  if (_status == u"loading") _headline = title;
  emit requestChanged();
  emit articleChanged();
}

// Uses the language the request was made for, so the text fits the running extraction even if the
// interface language has changed since. Before the first load() there is none, and the current one
// serves.
QString NewsArticleModel::loadingText() const {
  const QString ui = _language.isEmpty() ? interfaceLanguage() : _language;
  return AppLocalizations(ui).t(hostLang(_url) == ui ? u"articleLoading" : u"articleTranslating");
}

// Until now load() returned at once, so the properties QML sets at creation, in whatever order,
// lead to a single request.
void NewsArticleModel::componentComplete() {
  _complete = true;
  load();
}

void NewsArticleModel::load() {
  if (!_complete) return;
  // Numbers this request. If the address changes from A to B, A holds 1 and B 2; when A finishes
  // late, 1 no longer equals 2 and its outcome is dropped.
  const quint64 generation = ++_generation;
  _language = interfaceLanguage();
  _status.set(QStringLiteral("loading"));
  _headline = _itemTitle;
  _dateText.clear();
  _heroImageUrl.clear();
  _translated = false;
  _blocks.set({});
  emit articleChanged();
  emit requestChanged();
  QFuture<ExtractedArticle> future = read(newsExtractProvider({_url, _language}));
  auto settle = [this](QFuture<ExtractedArticle> done) {
    try {
      done.waitForFinished();  // finished already: only rethrows a stored failure
    } catch (...) {
      return fail();
    }
    // A future can finish without a result, and result() must not be called on one.
    if (done.isCanceled() || done.resultCount() == 0) return fail();
    show(done.result());
  };
  // Reopening an article shows the kept outcome at once.
  if (future.isFinished()) return settle(future);
  // Owned by the model, so a pending watcher goes away with it and cannot call back into a
  // destroyed object.
  auto* watcher = new QFutureWatcher<ExtractedArticle>(this);
  connect(watcher, &QFutureWatcherBase::finished, this, [this, watcher, generation, settle] {
    // Comes before the generation test so that the watchers of outdated requests are released too.
    watcher->deleteLater();
    if (generation == _generation) settle(watcher->future());
  });
  // Set after connecting, so that a future finishing in between is not missed.
  watcher->setFuture(future);
}

void NewsArticleModel::fail() { _status.set(QStringLiteral("fallback")); }

// Blank content is turned away before any field changes, so the fallback keeps the item's title
// and the cleared fields from load().
void NewsArticleModel::show(const ExtractedArticle& article) {
  if (article.contentHtml.trimmed().isEmpty()) return fail();
  _headline = article.title.value_or(_itemTitle);
  _dateText = article.publishedAt
                  ? formatDate(*article.publishedAt, u"yMMMd") + u' ' + formatDate(*article.publishedAt, u"jm")
                  : QString();
  _heroImageUrl = article.heroImageUrl.value_or(QString());
  _translated = article.isTranslated();
  std::vector<Block> blocks;
  int index = 0;
  for (ArticleBlock& b : articleBlocks(article.contentHtml, QUrl(_url))) blocks.push_back({index++, std::move(b)});
  _blocks.set(blocks);
  emit articleChanged();
  // Set last, so that the headline, date and blocks are in place when QML switches to the article.
  _status.set(QStringLiteral("article"));
}

void NewsArticleModel::openExternally() const {
  const QUrl url(_url.trimmed(), QUrl::TolerantMode);
  if (_url.trimmed().isEmpty() || !isOutsidePageUrl(url)) return;
  openOutsidePage(url);
}

void NewsArticleModel::openLink(const QString& link) const {
  // A relative link takes its missing parts from the article's address: "6" on a page at "/news/5"
  // leads to "/news/6". An absolute link stays as it is.
  const QUrl url = QUrl(_url).resolved(QUrl(link, QUrl::TolerantMode));
  if (isOutsidePageUrl(url)) openOutsidePage(url);
}
