#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/hadith/data/hadith_book.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>
#include <set>
#include <vector>

// One hadith collection as cards: the book of an installed pack, narrowed by the search (its number,
// else its folded text), each card with its chip, its Arabic and Indonesian texts and whether it is
// a favourite. A pack that is not installed shows the not-installed view, whose download reads the
// book at once. Rows are keyed by their place in the file (numbers may repeat) and made once per
// book; a keystroke hands the list the matching subset.
class HadithBookModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString packId READ packId WRITE setPackId NOTIFY packIdChanged)
  Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  // "loading", "error", "notInstalled", "noResults" or "ready".
  Q_PROPERTY(QString status READ status NOTIFY statusChanged)
  Q_PROPERTY(LiveListModel* cards READ cards CONSTANT)
  // The not-installed view's download.
  Q_PROPERTY(bool installing READ installing NOTIFY installChanged)
  Q_PROPERTY(double installProgress READ installProgress NOTIFY installChanged)
  Q_PROPERTY(QString installPercent READ installPercent NOTIFY installChanged)
  // The progress bar's name for screen readers: "Downloading 43%".
  Q_PROPERTY(QString installSaid READ installSaid NOTIFY installChanged)
  Q_PROPERTY(QString installError READ installError NOTIFY installChanged)

 public:
  explicit HadithBookModel(QObject* parent = nullptr);
  HadithBookModel(StateContainer* container, QObject* parent);
  ~HadithBookModel() override;

  QString packId() const { return _packId; }
  void setPackId(const QString& packId);
  QString title() const { return _title; }
  void setTitle(const QString& title);
  QString query() const { return _query; }
  void setQuery(const QString& query);
  QString status() const { return _status; }
  LiveListModel* cards() const { return _cards.model(); }
  bool installing() const { return _installing; }
  double installProgress() const { return _installProgress; }
  QString installPercent() const;
  QString installSaid() const;
  QString installError() const { return _installError; }

  // The language of the reference lines: the settings' locale, else the interface's.
  QString language() const;

  // A card's texts, by its place in the book.
  Q_INVOKABLE QString copyText(int place) const;
  Q_INVOKABLE bool copyToClipboard(int place) const;
  Q_INVOKABLE QVariantMap sharePayload(int place) const;
  Q_INVOKABLE void toggleFavorite(int place);
  // Downloads the pack named by the catalogue, then reads its book.
  Q_INVOKABLE void install();

  // The places of the cards shown, top to bottom.
  const std::vector<int>& shown() const { return _shown; }
  const HadithBook* book() const { return _book.get(); }

  struct Card {
    int place = 0;
    QString number;
    QString chip;
    QString arabic;
    QString indonesian;
    bool favorite = false;
  };

 signals:
  void packIdChanged();
  void titleChanged();
  void queryChanged();
  void statusChanged();
  void installChanged();

 private:
  void followBook();
  void setBook(const std::optional<HadithBook>& book);
  void makeCards();
  void followFavorites();
  void filter(bool force);
  void updateStatus();
  const HadithEntry* entryAt(int place) const;
  void setInstall(bool busy, double progress, const QString& error);

  QString _packId;
  QString _title;
  QString _query;
  VmValue<QString> _status{this, &HadithBookModel::statusChanged, QStringLiteral("loading")};
  LiveList<Card> _cards;
  VmSink<std::optional<HadithBook>> _bookIn;
  QMetaObject::Connection _bookCell;
  bool _answered = false;  // the book's future has answered (with a book or none)
  std::shared_ptr<const HadithBook> _book;
  std::vector<LiveListModel::Item> _all;  // one per entry, made once per book
  std::set<qint64> _favorites;            // the numbers of this pack that are favourites
  std::vector<int> _shown;
  bool _installing = false;
  double _installProgress = 0;
  QString _installError;
};
