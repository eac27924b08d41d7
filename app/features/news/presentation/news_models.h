#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/news/data/article_html.h"
#include "app/features/news/data/news_extract.h"
#include "app/features/news/data/news_feed.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QString>

#include <optional>
#include <vector>

// One news item as a card of the news screen or the home strip; every text plain, chosen for the
// interface language.
struct NewsCard {
  QString url;         // the item's address: the row's key
  QString sourceLine;  // "Republika · ID"
  bool translated = false;
  QString age;  // "5m", "3h", "6d", then a date
  QString title;
  QString summary;
  QString imageUrl;  // empty: no picture
  QString link;      // the reader's route
  bool operator==(const NewsCard&) const = default;
};

namespace news_view {
// The card of an item for the interface language `ui` at `now`.
NewsCard card(const NewsItem& item, const QString& ui, const QDateTime& now, news_time::Age age);
// The reader's route for an item: url, the outlet's label and the title for `ui`, each
// form-encoded.
QString articleRoute(const NewsItem& item, const QString& ui);
// The outlet chips of a list: every distinct source key in plain character order, labelled
// "About Islam · EN" (an unknown key: "key · ").
std::vector<std::pair<QString, QString>> outletChips(const std::vector<NewsItem>& items);
// The items that pass the outlet (empty: all) and the query, in the order the list shows them:
// interleaved by outlet when none is chosen, else newest first.
std::vector<NewsItem> filtered(const std::vector<NewsItem>& items, const QString& outlet, const QString& query,
                               const QString& ui);
}  // namespace news_view

// "/news": outlet chips, a search and the cards.
//   NewsScreenModel { id: vm; query: search.text }
//   Repeater { model: vm.chips }   // chipKey, chipLabel, chipSelected
//   ListView { model: vm.cards }   // url, sourceLine, translated, age, title, summary, imageUrl, link
class NewsScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  // The chosen outlet's source key; empty for all outlets.
  Q_PROPERTY(QString outlet READ outlet NOTIFY outletChanged)
  // "loading", "error", "empty" (no news at all) or "ready".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  // Ready, and nothing passes the chosen outlet and the query.
  Q_PROPERTY(bool noMatches READ noMatches NOTIFY noMatchesChanged)
  Q_PROPERTY(LiveListModel* chips READ chips CONSTANT)
  Q_PROPERTY(LiveListModel* cards READ cards CONSTANT)

 public:
  explicit NewsScreenModel(QObject* parent = nullptr);
  NewsScreenModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  QString outlet() const { return _outlet; }
  QString status() const { return _status; }
  bool noMatches() const { return _noMatches; }
  LiveListModel* chips() const { return _chips.model(); }
  LiveListModel* cards() const { return _cards.model(); }

  // Chooses an outlet; empty chooses all.
  Q_INVOKABLE void setOutlet(const QString& key);
  // Downloads the list again; nothing is shown while it runs or when it fails.
  Q_INVOKABLE void refresh();

  struct Chip {
    QString key, label;
    bool selected = false;
    bool operator==(const Chip&) const = default;
  };

 signals:
  void queryChanged();
  void outletChanged();
  void statusChanged();
  void noMatchesChanged();

 private:
  void rebuild();

  VmValue<QString> _query{this, &NewsScreenModel::queryChanged};
  VmValue<QString> _outlet{this, &NewsScreenModel::outletChanged};
  VmValue<QString> _status{this, &NewsScreenModel::statusChanged, QStringLiteral("loading")};
  VmValue<bool> _noMatches{this, &NewsScreenModel::noMatchesChanged};
  LiveList<Chip> _chips;
  LiveList<NewsCard> _cards;
};

// The home strip: at most five items interleaved by outlet, nothing while the list loads, failed
// or is empty.
class HomeNewsModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool shown READ shown NOTIFY shownChanged)
  Q_PROPERTY(LiveListModel* cards READ cards CONSTANT)

 public:
  explicit HomeNewsModel(QObject* parent = nullptr);
  HomeNewsModel(StateContainer* container, QObject* parent);

  bool shown() const { return _shown; }
  LiveListModel* cards() const { return _cards.model(); }

  // Takes the strip off the home screen (the setting "Show news on Home"); no question, no undo.
  Q_INVOKABLE void hide();

 signals:
  void shownChanged();

 private:
  void rebuild();

  VmValue<bool> _shown{this, &HomeNewsModel::shownChanged};
  LiveList<NewsCard> _cards;
};

// "/news/article": the article extracted for the interface language, or the browser fallback.
//   NewsArticleModel { url: root.url; source: root.source; itemTitle: root.itemTitle }
//   Repeater { model: vm.blocks }   // kind, text, level, marker, source
class NewsArticleModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(QString url READ url WRITE setUrl NOTIFY requestChanged)
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY requestChanged)
  Q_PROPERTY(QString itemTitle READ itemTitle WRITE setItemTitle NOTIFY requestChanged)
  // "loading", "article" or "fallback".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  // While loading: whether the page is being translated (its host's language is not ours).
  Q_PROPERTY(QString loadingText READ loadingText NOTIFY requestChanged)
  Q_PROPERTY(QString headline READ headline NOTIFY articleChanged)
  // The publication date and time in US English ("May 3, 2024 10:00 AM"), or empty.
  Q_PROPERTY(QString dateText READ dateText NOTIFY articleChanged)
  Q_PROPERTY(bool translated READ translated NOTIFY articleChanged)
  Q_PROPERTY(QString heroImageUrl READ heroImageUrl NOTIFY articleChanged)
  Q_PROPERTY(LiveListModel* blocks READ blocks CONSTANT)

 public:
  explicit NewsArticleModel(QObject* parent = nullptr);
  NewsArticleModel(StateContainer* container, QObject* parent);

  QString url() const { return _url; }
  void setUrl(const QString& url);
  QString source() const { return _source; }
  void setSource(const QString& source);
  QString itemTitle() const { return _itemTitle; }
  void setItemTitle(const QString& title);
  QString status() const { return _status; }
  QString loadingText() const;
  QString headline() const { return _headline; }
  QString dateText() const { return _dateText; }
  bool translated() const { return _translated; }
  QString heroImageUrl() const { return _heroImageUrl; }
  LiveListModel* blocks() const { return _blocks.model(); }

  // Opens the article's page in the browser; an empty or unusable address does nothing.
  Q_INVOKABLE void openExternally() const;
  // A link of the content: resolved against the article's address, then opened in the browser.
  Q_INVOKABLE void openLink(const QString& link) const;

  void classBegin() override {}
  void componentComplete() override;

  struct Block {
    int index = 0;
    ArticleBlock block;
    bool operator==(const Block&) const = default;
  };

 signals:
  void requestChanged();
  void statusChanged();
  void articleChanged();

 private:
  void load();
  void show(const ExtractedArticle& article);
  void fail();

  QString _url, _source = QStringLiteral("News"), _itemTitle, _language;
  bool _complete = false;
  quint64 _generation = 0;
  VmValue<QString> _status{this, &NewsArticleModel::statusChanged, QStringLiteral("loading")};
  QString _headline, _dateText, _heroImageUrl;
  bool _translated = false;
  LiveList<Block> _blocks;
};
