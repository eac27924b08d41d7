#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/quran/presentation/page_flip.h"

#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <utility>

// Single pages or spreads for a window: spreads from 900 px wide in landscape.
struct MushafLayout {
  qreal gutter = 0.0;
  bool spread = false;
};
MushafLayout mushafLayoutFor(qreal width, qreal height);

// A page number typed in the page dialog: 1..604, anything else (empty, signed, too long, not a
// number) none.
std::optional<int> parsePageEntry(const QString& text);

// The mushaf screen: which page it opens at and remembers, single pages or spreads, the title
// line, recitation following, the page dialog and the book stand's memorisation and recitation.
//
//   MushafScreenModel { id: vm; routePage: root.page; windowWidth: width; windowHeight: height; controller: ctl }
class MushafScreenModel : public ViewModel, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  // The route's "page": a number, or null.
  Q_PROPERTY(QVariant routePage READ routePage WRITE setRoutePage NOTIFY routePageChanged)
  Q_PROPERTY(qreal windowWidth READ windowWidth WRITE setWindowWidth NOTIFY layoutChanged)
  Q_PROPERTY(qreal windowHeight READ windowHeight WRITE setWindowHeight NOTIFY layoutChanged)
  // The fold posture: "none", "flat", "book" or "tabletop".
  Q_PROPERTY(QString posture READ posture WRITE setPosture NOTIFY layoutChanged)
  Q_PROPERTY(PageFlipController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(int page READ page NOTIFY pageChanged)
  // The page is known (the book is built from then on).
  Q_PROPERTY(bool ready READ ready NOTIFY pageChanged)
  Q_PROPERTY(bool spread READ spread NOTIFY layoutChanged)
  Q_PROPERTY(bool folded READ folded NOTIFY layoutChanged)
  Q_PROPERTY(int surah READ surah NOTIFY pageChanged)
  Q_PROPERTY(QString title READ title NOTIFY pageChanged)
  Q_PROPERTY(QString subtitle READ subtitle NOTIFY pageChanged)
  Q_PROPERTY(QString standTitle READ standTitle NOTIFY pageChanged)
  Q_PROPERTY(QString readerRoute READ readerRoute NOTIFY pageChanged)
  // The book stand.
  Q_PROPERTY(bool hideText READ hideText NOTIFY standChanged)
  Q_PROPERTY(QStringList revealed READ revealed NOTIFY standChanged)
  Q_PROPERTY(int repeat READ repeat NOTIFY standChanged)
  Q_PROPERTY(bool onThisPage READ onThisPage NOTIFY recitationChanged)
  Q_PROPERTY(bool playingHere READ playingHere NOTIFY recitationChanged)

 public:
  explicit MushafScreenModel(QObject* parent = nullptr);
  MushafScreenModel(StateContainer* container, QObject* parent);
  ~MushafScreenModel() override;

  QVariant routePage() const { return _routePage; }
  void setRoutePage(const QVariant& page);
  qreal windowWidth() const { return _width; }
  void setWindowWidth(qreal w);
  qreal windowHeight() const { return _height; }
  void setWindowHeight(qreal h);
  QString posture() const { return _posture; }
  void setPosture(const QString& posture);
  PageFlipController* controller() const { return _controller; }
  void setController(PageFlipController* controller);

  int page() const { return _page.value_or(1); }
  bool ready() const { return _page.has_value(); }
  bool spread() const;
  bool folded() const { return _posture == u"flat" || _posture == u"book"; }
  // The first page shown: the odd page of a spread.
  int firstPage() const;
  int surah() const;
  QString title() const;
  QString subtitle() const;
  QString standTitle() const;
  QString readerRoute() const;
  bool hideText() const { return _hideText; }
  QStringList revealed() const { return _revealed; }
  int repeat() const { return _repeat; }
  bool onThisPage() const;
  bool playingHere() const;

  // The book came to rest on a page: it becomes the screen's page, revealed ayahs are forgotten
  // and the page is stored as the last one read.
  Q_INVOKABLE void remember(int page);
  // The page dialog's answer: a page from 1 to 604 turns the book there; true when it did.
  Q_INVOKABLE bool goToEntry(const QString& text);
  Q_INVOKABLE void toggleHide();
  Q_INVOKABLE void reveal(const QString& verseKey);
  Q_INVOKABLE void setRepeat(int count);
  // The stand's play button: pause here, resume here, or recite every ayah of the page.
  Q_INVOKABLE void playPage();
  Q_INVOKABLE void turnTo(int page);

  void classBegin() override { _complete = false; }
  void componentComplete() override;

 signals:
  void routePageChanged();
  void layoutChanged();
  void controllerChanged();
  void pageChanged();
  void standChanged();
  void recitationChanged();

 private:
  struct PairTarget {
    MushafScreenModel* m;
    void set(const std::optional<std::pair<int, int>>& pair) const;
  };
  struct PlayingTarget {
    MushafScreenModel* m;
    void set(const std::optional<std::pair<int, int>>& pair) const;
  };
  void resolvePage();

  QVariant _routePage;
  qreal _width = 0;
  qreal _height = 0;
  QString _posture = QStringLiteral("none");
  QPointer<PageFlipController> _controller;
  bool _complete = true;
  std::optional<int> _page;
  bool _hideText = false;
  QStringList _revealed;
  int _repeat = 1;
  std::optional<std::pair<int, int>> _current;
  std::optional<std::pair<int, int>> _playing;
  bool _followingStarted = false;
  PairTarget _pairTarget{this};
  PlayingTarget _playingTarget{this};
};
