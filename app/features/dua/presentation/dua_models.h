#pragma once

#include "app/core/viewmodel/live_list_model.h"
#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/features/dua/data/dua_collection.h"
#include "app/features/dua/data/dua_views.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <functional>
#include <optional>

// The view models of the du'a library. Each follows the collection's cell (read once per process)
// and shows "loading", "error" (with the failure's text) or its content; the language is the
// settings' locale, else the interface language.

// Shared by the screens below: the loaded collection and the language its texts are shown in.
class DuaCollectionModel : public ViewModel {
  Q_OBJECT
  // "loading", "error" or "ready".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)

 public:
  DuaCollectionModel(StateContainer* container, QObject* parent);

  QString status() const { return _status; }
  QString language() const { return _language; }
  const DuaCategories* categories() const { return _categories ? &*_categories : nullptr; }
  const DuaCategory* category(const QString& id) const;

 signals:
  void statusChanged();
  void languageChanged();
  // The collection or the language changed: the content is made again.
  void contentChanged();

 private:
  void updateStatus();
  void updateLanguage();

  VmValue<QString> _status{this, &DuaCollectionModel::statusChanged, QStringLiteral("loading")};
  VmValue<QString> _language{this, &DuaCollectionModel::languageChanged, QStringLiteral("en")};
  VmSink<DuaCategories> _collectionIn;
  std::optional<DuaCategories> _categories;
};

// "/dua": the category tiles, the search over every item, and the category that "open" names.
class DuaLibraryModel : public DuaCollectionModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(LiveListModel* tiles READ tiles CONSTANT)
  Q_PROPERTY(LiveListModel* results READ results CONSTANT)
  // True while a query is typed (the results show instead of the tiles).
  Q_PROPERTY(bool searching READ searching NOTIFY queryChanged)
  // The first category's id, empty while none is loaded: the other pane's category.
  Q_PROPERTY(QString firstCategory READ firstCategory NOTIFY contentChanged)
  Q_PROPERTY(QString sourceText READ sourceText NOTIFY languageChanged)

 public:
  explicit DuaLibraryModel(QObject* parent = nullptr);
  DuaLibraryModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  bool searching() const { return !_query.trimmed().isEmpty(); }
  LiveListModel* tiles() const { return _tiles.model(); }
  LiveListModel* results() const { return _results.model(); }
  QString firstCategory() const;
  QString sourceText() const;

  Q_INVOKABLE bool hasCategory(const QString& id) const { return category(id) != nullptr; }
  // The tile grid for a width: {columns, spacing, tileHeight}.
  Q_INVOKABLE QVariantMap grid(double width, double textScale) const;

  struct Tile {
    QString id;
    QString title;
    QString subtitle;
    QString countText;
    bool accent = false;  // the first two tiles are tinted
    friend bool operator==(const Tile&, const Tile&) = default;
  };
  struct Result {
    int key = 0;  // the hit's place in the collection
    QString categoryId;
    QString kicker;
    QString arabic;
    QString trans;
    QString translation;
    friend bool operator==(const Result&, const Result&) = default;
  };

 signals:
  void queryChanged();

 private:
  void makeTiles();
  void search();

  QString _query;
  LiveList<Tile> _tiles;
  LiveList<Result> _results;
  dua::Search _search;
};

// "/dua/:catId" and the library's second pane: the rows of one category with their counts.
class DhikrCategoryModel : public DuaCollectionModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY categoryIdChanged)
  // True when the collection is in and has no such category.
  Q_PROPERTY(bool missing READ missing NOTIFY contentChanged)
  Q_PROPERTY(QString title READ title NOTIFY contentChanged)
  Q_PROPERTY(QString countText READ countText NOTIFY contentChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)

 public:
  explicit DhikrCategoryModel(QObject* parent = nullptr);
  DhikrCategoryModel(StateContainer* container, QObject* parent);

  QString categoryId() const { return _categoryId; }
  void setCategoryId(const QString& id);
  bool missing() const;
  QString title() const;
  QString countText() const;
  LiveListModel* rows() const { return _rows.model(); }

  // Reads the stored counts again (the page shows again).
  Q_INVOKABLE void refreshCounts();

  struct Row {
    int index = 0;
    QString number;
    QString line;
    bool arabic = false;  // the line is the Arabic text
    QString reciteText;
    QString countText;
    friend bool operator==(const Row&, const Row&) = default;
  };

 signals:
  void categoryIdChanged();

 private:
  void makeRows();

  QString _categoryId;
  LiveList<Row> _rows;
};

// "/dua/:catId/:itemIdx": one item at a time with its tap counter.
class DhikrReaderModel : public DuaCollectionModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString categoryId READ categoryId WRITE setCategoryId NOTIFY itemChanged)
  Q_PROPERTY(int index READ index WRITE setIndex NOTIFY itemChanged)
  // True when the collection is in and the category or the place does not exist.
  Q_PROPERTY(bool missing READ missing NOTIFY itemChanged)
  Q_PROPERTY(QString title READ title NOTIFY itemChanged)
  Q_PROPERTY(QString position READ position NOTIFY itemChanged)
  Q_PROPERTY(QString arabic READ arabic NOTIFY itemChanged)
  Q_PROPERTY(QString trans READ trans NOTIFY itemChanged)
  Q_PROPERTY(QString translation READ translation NOTIFY itemChanged)
  Q_PROPERTY(QString source READ source NOTIFY itemChanged)
  Q_PROPERTY(QString reciteText READ reciteText NOTIFY itemChanged)
  Q_PROPERTY(bool canPrevious READ canPrevious NOTIFY itemChanged)
  Q_PROPERTY(bool canNext READ canNext NOTIFY itemChanged)
  Q_PROPERTY(int count READ count NOTIFY countChanged)
  Q_PROPERTY(bool done READ done NOTIFY countChanged)
  Q_PROPERTY(QString counterLabel READ counterLabel NOTIFY countChanged)
  Q_PROPERTY(bool autoAdvance READ autoAdvance NOTIFY autoAdvanceChanged)
  Q_PROPERTY(QString copyText READ copyText NOTIFY itemChanged)
  Q_PROPERTY(QVariantMap sharePayload READ sharePayload NOTIFY itemChanged)

 public:
  explicit DhikrReaderModel(QObject* parent = nullptr);
  DhikrReaderModel(StateContainer* container, QObject* parent);

  QString categoryId() const { return _categoryId; }
  void setCategoryId(const QString& id);
  int index() const { return _index; }
  void setIndex(int index);
  bool missing() const;
  QString title() const;
  QString position() const;
  QString arabic() const;
  QString trans() const;
  QString translation() const;
  QString source() const;
  QString reciteText() const;
  bool canPrevious() const { return item() && _index > 0; }
  bool canNext() const;
  int count() const { return _count; }
  bool done() const;
  QString counterLabel() const;
  bool autoAdvance() const { return _autoAdvance; }
  QString copyText() const;
  QVariantMap sharePayload() const;

  // Shows the stored count of the item (when it differs from the one shown).
  Q_INVOKABLE void loadCount();
  Q_INVOKABLE void tap();
  Q_INVOKABLE void previous();
  Q_INVOKABLE void next();
  Q_INVOKABLE void reset();
  Q_INVOKABLE void toggleAutoAdvance();
  Q_INVOKABLE void copy();

  // How the advance after a reached target waits: a test runs the step itself.
  using Scheduler = std::function<void(int milliseconds, std::function<void()> step)>;
  void setScheduler(Scheduler scheduler) { _schedule = std::move(scheduler); }
  static constexpr int kAdvanceDelayMs = 350;

 signals:
  void itemChanged();
  void countChanged();
  void autoAdvanceChanged();
  // A short message for the messenger ("copied", the reset confirmation).
  void message(const QString& text, int milliseconds);
  // The last evening item reached its count with the evening reminder off and a saved place.
  void eveningOfferWanted();

 private:
  const DuaCategory* currentCategory() const { return category(_categoryId); }
  const DuaItem* item() const;
  void setCount(int count);
  void offerEveningReminder();

  QString _categoryId;
  int _index = 0;
  VmValue<int> _count{this, &DhikrReaderModel::countChanged, 0};
  VmValue<bool> _autoAdvance{this, &DhikrReaderModel::autoAdvanceChanged, false};
  bool _eveningOffered = false;
  Scheduler _schedule;
};

// The situation finder: the groups of everyday situations, and the du'as of a chosen situation.
// The groups are read once per process; a situation is matched afresh each time it is chosen.
class DuaFinderModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  // "loading", "error" or "ready"; for the groups and for the chosen situation's results.
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
  Q_PROPERTY(QString situationId READ situationId WRITE setSituationId NOTIFY situationChanged)
  Q_PROPERTY(QString situationLabel READ situationLabel NOTIFY situationChanged)
  Q_PROPERTY(QString resultsStatus READ resultsStatus NOTIFY resultsStatusChanged)
  Q_PROPERTY(QString resultsError READ resultsError NOTIFY resultsStatusChanged)
  Q_PROPERTY(LiveListModel* results READ results CONSTANT)

 public:
  explicit DuaFinderModel(QObject* parent = nullptr);
  DuaFinderModel(StateContainer* container, QObject* parent);

  QString status() const { return _status; }
  QVariantList groups() const { return _groupsShown; }
  QString situationId() const { return _situationId; }
  void setSituationId(const QString& id);
  QString situationLabel() const;
  QString resultsStatus() const { return _resultsStatus; }
  QString resultsError() const { return _resultsError; }
  LiveListModel* results() const { return _results.model(); }

  struct Card {
    int key = 0;
    QString kicker;
    QString reciteText;
    QString arabic;
    QString trans;
    QString translation;
    QString source;
    friend bool operator==(const Card&, const Card&) = default;
  };

 signals:
  void statusChanged();
  void groupsChanged();
  void situationChanged();
  void resultsStatusChanged();

 private:
  QString language() const;
  const SituationTag* situation() const;
  void makeGroups();
  void match();

  VmValue<QString> _status{this, &DuaFinderModel::statusChanged, QStringLiteral("loading")};
  VmSink<SituationGroups> _groupsIn;
  std::optional<SituationGroups> _groups;
  QVariantList _groupsShown;
  QString _situationId;
  QString _resultsStatus = QStringLiteral("loading");
  QString _resultsError;
  quint64 _matchGeneration = 0;
  LiveList<Card> _results;
};

// The finder's own repository and its situation groups, read once per process.
extern Provider<std::shared_ptr<DuaRepository>> finderRepoProvider;
extern Provider<QFuture<SituationGroups>> finderGroupsProvider;
