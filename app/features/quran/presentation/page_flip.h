#pragma once

#include "app/core/viewmodel/live_list_model.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QRectF>
#include <QTimer>
#include <QVariantMap>

#include <memory>
#include <vector>

class QVariantAnimation;
class PageFlipModel;

// The book's arithmetic: leaves, where a page lies in a turn, how a release ends and how long a
// turn lasts. In a right-to-left book the next page lies to the left; a leaf is one page, or in a
// spread the odd page on the right with the even page on its left.
namespace page_flip {

int leafCount(bool spread);
int leafOfPage(int page, bool spread);
// The page reported for a leaf: its odd, right-hand page in a spread.
int pageOfLeaf(int leaf, bool spread);
QList<int> pagesOfLeaf(int leaf, bool spread);

// One page placed in the book at a turn.
struct Slot {
  enum class Pivot { centre, left, right };
  int page = 0;
  QRectF rect;
  qreal angle = 0;  // radians about the vertical axis
  Pivot pivot = Pivot::centre;
  qreal shadeRight = 0;  // shadow cast from the right edge, 0..1
  qreal shadeLeft = 0;
  bool spineLeft = false;  // the binding's shadow along an edge
  bool spineRight = false;

  // How far the page is turned towards edge-on, 0..1; hidden from 0.995.
  qreal turn() const;
  bool operator==(const Slot&) const = default;
};

// The slots at a position (leaf + turn), bottom first.
QList<Slot> slotsAt(qreal position, bool spread, qreal width, qreal height, qreal gutter,
                    std::optional<qreal> hingeLeft);

// The leaf a released drag turns to: forward on a flick faster than 0.6 page widths a second or
// past 0.35 of a page, back on the same backwards, else where it started. Forward wins.
int releaseTarget(qreal dragStartPosition, qreal progress, qreal velocity);

// How long a turn over `distance` leaves lasts: 320 ms a leaf plus 180, kept to 120..520 ms.
int turnDuration(qreal distance);

}  // namespace page_flip

// The link between a screen and its book: turns it to a page and tells which pages are shown.
class PageFlipController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QList<int> visiblePages READ visiblePages NOTIFY settled)
 public:
  explicit PageFlipController(QObject* parent = nullptr);
  ~PageFlipController() override;

  // Turns the attached book to the page; the future finishes when the book comes to rest, when a
  // newer turn or a drag takes its place, or when the book goes (at once without a book).
  QFuture<void> animateToPage(int page);
  Q_INVOKABLE void turnTo(int page) { animateToPage(page); }
  // The pages of the leaf at rest; [1] without a book.
  QList<int> visiblePages() const;

  void attach(PageFlipModel* view);
  void detach(PageFlipModel* view);
  PageFlipModel* view() const { return _view; }

 signals:
  // The book came to rest on another leaf.
  void settled();

 private:
  QPointer<PageFlipModel> _view;
};

// The state of a book of 604 pages for PageFlipView.qml: the continuous leaf position, the slots
// drawn at it, drags, keys and turns, and the pages kept built around the leaf at rest.
class PageFlipModel : public QObject, public QQmlParserStatus {
  Q_OBJECT
  QML_ELEMENT
  Q_INTERFACES(QQmlParserStatus)
  Q_PROPERTY(bool spread READ spread WRITE setSpread NOTIFY layoutChanged)
  Q_PROPERTY(qreal gutter READ gutter WRITE setGutter NOTIFY layoutChanged)
  // The left edge of a hinge, or a negative number when there is none (the spread is centred).
  Q_PROPERTY(qreal hingeLeft READ hingeLeft WRITE setHingeLeft NOTIFY layoutChanged)
  Q_PROPERTY(qreal viewWidth READ viewWidth WRITE setViewWidth NOTIFY layoutChanged)
  Q_PROPERTY(qreal viewHeight READ viewHeight WRITE setViewHeight NOTIFY layoutChanged)
  Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
  // The page it starts at; a change before the book has moved starts it there instead.
  Q_PROPERTY(int initialPage READ initialPage WRITE setInitialPage NOTIFY initialPageChanged)
  Q_PROPERTY(PageFlipController* controller READ controller WRITE setController NOTIFY controllerChanged)
  Q_PROPERTY(qreal position READ position NOTIFY positionChanged)
  Q_PROPERTY(int settledLeaf READ settledLeaf NOTIFY settledChanged)
  Q_PROPERTY(bool turning READ turning NOTIFY positionChanged)
  Q_PROPERTY(QList<int> visiblePages READ visiblePages NOTIFY settledChanged)
  // page (as text) -> {x, y, width, height, z, turn, degrees (about the vertical axis, drawn in
  // perspective), pivot ("left", "right", "centre"),
  // shade, shadeFromLeft, spineLeft, spineRight, hidden}; pages not in it are not drawn.
  Q_PROPERTY(QVariantMap slots READ slotMap NOTIFY positionChanged)
  // The shadows of the book: the binding along the spine, a turning page's near and far edge,
  // and what a turning leaf casts on the page below.
  Q_PROPERTY(QColor spineShadow READ spineShadow CONSTANT)
  Q_PROPERTY(QColor turnShadeNear READ turnShadeNear CONSTANT)
  Q_PROPERTY(QColor turnShadeFar READ turnShadeFar CONSTANT)
  Q_PROPERTY(QColor castShadow READ castShadow CONSTANT)
  // page: the pages kept built, keyed by number.
  Q_PROPERTY(LiveListModel* pages READ pages CONSTANT)

 public:
  explicit PageFlipModel(QObject* parent = nullptr);
  ~PageFlipModel() override;

  bool spread() const { return _spread; }
  void setSpread(bool spread);
  qreal gutter() const { return _gutter; }
  void setGutter(qreal gutter);
  qreal hingeLeft() const { return _hingeLeft ? *_hingeLeft : -1; }
  void setHingeLeft(qreal left);
  qreal viewWidth() const { return _width; }
  void setViewWidth(qreal w);
  qreal viewHeight() const { return _height; }
  void setViewHeight(qreal h);
  bool reduceMotion() const { return _reduceMotion; }
  void setReduceMotion(bool on);
  int initialPage() const { return _initialPage; }
  void setInitialPage(int page);
  PageFlipController* controller() const { return _controller; }
  void setController(PageFlipController* controller);

  qreal position() const { return _pos; }
  int settledLeaf() const { return _settledLeaf; }
  bool turning() const;
  QList<int> visiblePages() const { return page_flip::pagesOfLeaf(_settledLeaf, _spread); }
  QVariantMap slotMap() const;
  LiveListModel* pages() const { return _pages.model(); }
  static QColor spineShadow() { return QColor(0, 0, 0, 41); }    // alpha 0.16
  static QColor turnShadeNear() { return QColor(0, 0, 0, 26); }  // 0.1
  static QColor turnShadeFar() { return QColor(0, 0, 0, 82); }   // 0.32
  static QColor castShadow() { return QColor(0, 0, 0, 71); }     // 0.28

  // Dragging: dx in pixels, forward to the right; the velocity in pixels a second.
  Q_INVOKABLE void dragStart();
  Q_INVOKABLE void dragUpdate(qreal dx);
  Q_INVOKABLE void dragEnd(qreal velocity);
  // Left arrow and Page Down turn forward, right arrow and Page Up back; true when handled.
  Q_INVOKABLE bool key(int key);
  // Shows the book at a position (a leaf and a turn) as a drag in progress would, without settling.
  Q_INVOKABLE void hold(qreal position);
  Q_INVOKABLE void next() { animateTo(_settledLeaf + 1); }
  Q_INVOKABLE void previous() { animateTo(_settledLeaf - 1); }

  void animateTo(int leaf);
  QFuture<void> goToPage(int page);

  void classBegin() override {}
  void componentComplete() override;

 signals:
  void layoutChanged();
  void reduceMotionChanged();
  void initialPageChanged();
  void controllerChanged();
  void positionChanged();
  void settledChanged();
  // A new leaf at rest: its page (the right-hand page of a spread).
  void pageChanged(int page);

 private:
  int lastLeaf() const { return page_flip::leafCount(_spread) - 1; }
  void setPosition(qreal pos);
  void settle(int leaf);
  void stopAnimation();
  void finishWaiting();
  void keepPages(int fromLeaf, int toLeaf, int around, bool prune);
  void keepAtRest(int leaf);
  void start();

  bool _spread = false;
  qreal _gutter = 0;
  std::optional<qreal> _hingeLeft;
  qreal _width = 0;
  qreal _height = 0;
  bool _reduceMotion = false;
  int _initialPage = 1;
  bool _started = false;
  bool _moved = false;  // turned or dragged since it started
  QPointer<PageFlipController> _controller;

  qreal _pos = 0;
  int _settledLeaf = 0;
  qreal _dragStartPos = 0;
  qreal _dragDx = 0;
  bool _dragging = false;
  QVariantAnimation* _anim = nullptr;
  int _animTarget = -1;
  std::vector<std::shared_ptr<QPromise<void>>> _waiting;
  LiveList<int> _pages{this, [](int p) { return QString::number(p); }, {{"page", [](int p) { return p; }}}};
  QList<int> _kept;
  QTimer _neighbours;  // builds the neighbours of the leaf at rest once the turn has ended
};
