/*
 * Turns a right-to-left book of pages, as geometry, as a moving position and as a handle for
 * outside callers. The position counts leaves: a whole number is a leaf at rest, a fraction is how
 * far it has turned. Drags, keys and goToPage() lead to animateTo(), which moves the position and
 * ends in settle(); settle() alone announces a new page and lets waiting callers go. slotMap()
 * places the pages from the position, and the kept page list says which pages are built. A
 * controller serves one view at a time and passes turns to it.
 */
#include "app/features/quran/presentation/page_flip.h"

#include "app/features/quran/data/mushaf_pages.h"

#include <QEasingCurve>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace page_flip {

// Rounds up so that an odd last page would still get a leaf; 604 pages make 302 spreads.
int leafCount(bool spread) { return spread ? (kMushafPageCount + 1) / 2 : kMushafPageCount; }

int leafOfPage(int page, bool spread) { return spread ? (page - 1) / 2 : page - 1; }

// Gives the first page of a leaf, so a spread does not round-trip: page 6 is on leaf 2, which
// gives back 5.
int pageOfLeaf(int leaf, bool spread) { return spread ? 2 * leaf + 1 : leaf + 1; }

QList<int> pagesOfLeaf(int leaf, bool spread) {
  if (!spread) return {leaf + 1};
  QList<int> pages{2 * leaf + 1};
  if (2 * leaf + 2 <= kMushafPageCount) pages << 2 * leaf + 2;
  return pages;
}

// 0 is flat and 1 is edge-on at a quarter turn, whichever way the page leans.
qreal Slot::turn() const { return std::clamp<qreal>(std::abs(angle) / (std::numbers::pi / 2), 0, 1); }

// The list runs from back to front, and slotMap() uses the index as the stacking order. No page
// may appear twice, because slotMap() also keys its entries by page number.
QList<Slot> slotsAt(qreal position, bool spread, qreal width, qreal height, qreal gutter,
                    std::optional<qreal> hingeLeft) {
  const int last = leafCount(spread) - 1;
  const int leaf = std::clamp(int(std::floor(position)), 0, last);
  const qreal t = std::clamp<qreal>(position - leaf, 0, 1);
  QList<Slot> out;
  if (!spread) {
    // At position 2.25, page 4 lies flat underneath with shade 0.75 and page 3 is over it, turned
    // -22.5 degrees about its right edge.
    const QRectF all(0, 0, width, height);
    if (t > 0 && leaf + 2 <= kMushafPageCount)
      out.append({.page = leaf + 2, .rect = all, .shadeRight = 1 - t, .spineRight = true});
    out.append({.page = leaf + 1,
                .rect = all,
                .angle = -t * std::numbers::pi / 2,
                .pivot = Slot::Pivot::right,
                .spineRight = true});
    return out;
  }
  const qreal room = std::max<qreal>(width - gutter, 0);
  // The hinge is kept within the free width so neither page gets a negative one. Without a hinge,
  // 1000 wide with a gutter of 20 gives two pages of 490, the right one starting at 510.
  const qreal left = std::clamp<qreal>(hingeLeft ? *hingeLeft : (width - gutter) / 2, 0, room);
  const QRectF leftRect(0, 0, left, height);
  const QRectF rightRect(left + gutter, 0, std::max<qreal>(0, width - left - gutter), height);
  // The spread shows a + 1 on the right and a + 2 on the left; the next one has a + 3 and a + 4.
  const int a = 2 * leaf;
  // The last spread has no page a + 3, so it stays flat whatever the fraction.
  const bool turning = t > 0 && a + 3 <= kMushafPageCount;
  // The right page is shaded only in the second half, when the turning leaf comes down over it: 1
  // at t = 0.5, fading to 0 at t = 1.
  out.append({.page = a + 1, .rect = rightRect, .shadeLeft = turning && t >= 0.5 ? 2 * (1 - t) : 0, .spineLeft = true});
  out.append(
      {.page = turning ? a + 4 : a + 2, .rect = leftRect, .shadeRight = turning ? 1 - t : 0, .spineRight = true});
  // First half: the front of the leaf, a + 2, lifts off the left side and uncovers a + 4. At t =
  // 0.25 it stands at -45 degrees.
  if (turning && t < 0.5) {
    out.append({.page = a + 2,
                .rect = leftRect,
                .angle = -t * std::numbers::pi,
                .pivot = Slot::Pivot::right,
                .spineRight = true});
  }
  // Second half: the back of the same leaf, a + 3, comes down on the right, at 45 degrees for t =
  // 0.75. The faces swap at t = 0.5, where both are edge-on, so the change does not show.
  if (turning && t >= 0.5) {
    out.append({.page = a + 3,
                .rect = rightRect,
                .angle = (1 - t) * std::numbers::pi,
                .pivot = Slot::Pivot::left,
                .spineLeft = true});
  }
  return out;
}

int releaseTarget(qreal dragStartPosition, qreal progress, qreal velocity) {
  const int base = int(std::lround(dragStartPosition));
  // Speed and progress are both in page widths, and the forward test comes first: progress -0.5
  // with velocity 0.7 still goes forward. The result may lie outside the book; animateTo() clamps
  // it.
  if (velocity > 0.6 || progress > 0.35) return base + 1;
  if (velocity < -0.6 || progress < -0.35) return base - 1;
  return base;
}

// Half a leaf takes 340 ms and a whole one 500 ms; two leaves would take 820 ms and are cut to
// 520.
int turnDuration(qreal distance) { return std::clamp(int(std::lround(320 * distance + 180)), 120, 520); }

}  // namespace page_flip

// --- The controller -------------------------------------------------------------------------------

PageFlipController::PageFlipController(QObject* parent) : QObject(parent) {}

PageFlipController::~PageFlipController() {
  // The view drops its pointer to this controller and calls detach() on the way, so it is not left
  // pointing at a destroyed object.
  if (_view) _view->setController(nullptr);
}

QFuture<void> PageFlipController::animateToPage(int page) {
  if (!_view) return QtFuture::makeReadyFuture();
  return _view->goToPage(page);
}

QList<int> PageFlipController::visiblePages() const { return _view ? _view->visiblePages() : QList<int>{1}; }

void PageFlipController::attach(PageFlipModel* view) {
  if (_view == view) return;
  _view = view;
  emit settled();
}

void PageFlipController::detach(PageFlipModel* view) {
  // A view that has already been replaced must not clear the one that took its place.
  if (_view != view) return;
  _view = nullptr;
  emit settled();
}

// --- The book -------------------------------------------------------------------------------------

PageFlipModel::PageFlipModel(QObject* parent) : QObject(parent) {
  // Past the frame that shows the book at rest (a frame is at most a few tens of ms).
  _neighbours.setInterval(50);
  // keepAtRest() restarts this timer after each turn, and dragStart() and animateTo() stop it, so
  // neighbours are not built at the start of the next turn.
  _neighbours.setSingleShot(true);
  connect(&_neighbours, &QTimer::timeout, this, [this] { keepPages(_settledLeaf, _settledLeaf, 1, true); });
}

PageFlipModel::~PageFlipModel() {
  // Stopped before the waiting futures are finished, so no caller is left waiting on a turn that
  // will not end.
  if (_anim) _anim->stop();
  finishWaiting();
  if (_controller) _controller->detach(this);
}

void PageFlipModel::componentComplete() {
  if (_started) return;
  _started = true;
  start();
  // Attached only after start() has placed the book, because attach() emits settled() and
  // listeners may read the visible pages then.
  if (_controller) _controller->attach(this);
}

void PageFlipModel::start() {
  const int page = std::clamp(_initialPage, 1, kMushafPageCount);
  _settledLeaf = page_flip::leafOfPage(page, _spread);
  _pos = _settledLeaf;
  keepPages(_settledLeaf, _settledLeaf, 1, true);
  emit positionChanged();
  emit settledChanged();
}

void PageFlipModel::setSpread(bool spread) {
  if (spread == _spread) return;
  _spread = spread;
  emit layoutChanged();
  emit positionChanged();
}

void PageFlipModel::setGutter(qreal gutter) {
  if (qFuzzyCompare(1 + gutter, 1 + _gutter)) return;
  _gutter = gutter;
  emit layoutChanged();
  emit positionChanged();
}

void PageFlipModel::setHingeLeft(qreal left) {
  // A negative value means no hinge, while 0 is a real hinge at the left edge.
  const std::optional<qreal> hinge = left >= 0 ? std::optional<qreal>(left) : std::nullopt;
  if (hinge == _hingeLeft) return;
  _hingeLeft = hinge;
  emit layoutChanged();
  emit positionChanged();
}

void PageFlipModel::setViewWidth(qreal w) {
  if (qFuzzyCompare(1 + w, 1 + _width)) return;
  _width = w;
  emit layoutChanged();
  emit positionChanged();
}

void PageFlipModel::setViewHeight(qreal h) {
  if (qFuzzyCompare(1 + h, 1 + _height)) return;
  _height = h;
  emit layoutChanged();
  emit positionChanged();
}

void PageFlipModel::setReduceMotion(bool on) {
  if (on == _reduceMotion) return;
  _reduceMotion = on;
  emit reduceMotionChanged();
}

void PageFlipModel::setInitialPage(int page) {
  if (page == _initialPage) return;
  _initialPage = page;
  emit initialPageChanged();
  // A new initial page moves the book only until the first drag, hold or turn; after that the
  // reader's place wins.
  if (_started && !_moved) {
    start();
    if (_controller && _controller->view() == this) emit _controller->settled();
  }
}

void PageFlipModel::setController(PageFlipController* controller) {
  if (controller == _controller) return;
  if (_controller) _controller->detach(this);
  _controller = controller;
  if (_controller && _started) _controller->attach(this);
  emit controllerChanged();
}

bool PageFlipModel::turning() const {
  // An animation that has just started can still be on a whole position, so the fraction alone is
  // not enough.
  return _pos != std::floor(_pos) || (_anim && _anim->state() == QAbstractAnimation::Running);
}

QVariantMap PageFlipModel::slotMap() const {
  QVariantMap out;
  const QList<page_flip::Slot> placed = page_flip::slotsAt(_pos, _spread, _width, _height, _gutter, _hingeLeft);
  for (int z = 0; z < placed.size(); ++z) {
    const page_flip::Slot& s = placed[z];
    // A page counts as hidden from 0.995 of a quarter turn, about 89.6 degrees, where it is
    // practically edge-on.
    const qreal c = s.turn();
    out.insert(QString::number(s.page),
               QVariantMap{{"x", s.rect.x()},
                           {"y", s.rect.y()},
                           {"width", s.rect.width()},
                           {"height", s.rect.height()},
                           {"z", z},
                           {"turn", c},
                           {"degrees", s.angle * 180 / std::numbers::pi},
                           {"pivot", s.pivot == page_flip::Slot::Pivot::left    ? QStringLiteral("left")
                                     : s.pivot == page_flip::Slot::Pivot::right ? QStringLiteral("right")
                                                                                : QStringLiteral("centre")},
                           {"shade", std::max(s.shadeLeft, s.shadeRight)},
                           {"shadeFromLeft", s.shadeLeft > 0},
                           {"spineLeft", s.spineLeft},
                           {"spineRight", s.spineRight},
                           {"hidden", c >= 0.995}});
  }
  return out;
}

void PageFlipModel::setPosition(qreal pos) {
  if (pos == _pos) return;
  const int before = int(std::floor(_pos));
  _pos = pos;
  // Going from 2 to 2.1 adds leaves 2 and 3 to the kept pages; nothing is dropped during a turn.
  const int leaf = int(std::floor(_pos));
  // The leaf under a turn and the one it uncovers are built before they show.
  if (leaf != before || _pos != leaf) keepPages(leaf, std::min(leaf + 1, lastLeaf()), 0, false);
  emit positionChanged();
}

void PageFlipModel::dragStart() {
  _moved = true;
  _neighbours.stop();
  stopAnimation();
  finishWaiting();
  // May be a fraction when the drag catches a running turn; releaseTarget() rounds it to the
  // nearest leaf.
  _dragStartPos = _pos;
  _dragDx = 0;
  _dragging = true;
}

void PageFlipModel::hold(qreal position) {
  _moved = true;
  stopAnimation();
  setPosition(std::clamp<qreal>(position, 0, lastLeaf()));
}

void PageFlipModel::dragUpdate(qreal dx) {
  // Without a width a drag has no measure: it moves nothing.
  if (!_dragging || !(_width > 0)) return;
  _dragDx += dx;
  // A drag of the full width is one leaf: 100 px to the right on a 400 px view adds 0.25. The sum
  // of the steps is kept, so the clamp at either end loses no movement.
  const qreal pos = std::clamp<qreal>(_dragStartPos + _dragDx / _width, 0, lastLeaf());
  if (!_reduceMotion) setPosition(pos);
}

void PageFlipModel::dragEnd(qreal velocity) {
  if (!_dragging) return;
  _dragging = false;
  if (!(_width > 0)) return;
  const qreal v = velocity / _width;
  // With reduced motion the position has not followed the finger, so progress comes from the
  // distance dragged.
  const qreal progress = _reduceMotion ? _dragDx / _width : _pos - _dragStartPos;
  animateTo(page_flip::releaseTarget(_dragStartPos, progress, v));
}

bool PageFlipModel::key(int key) {
  switch (key) {
    // Later pages lie to the left in this book, so the left arrow goes forward.
    case Qt::Key_Left:
    case Qt::Key_PageDown: next(); return true;
    case Qt::Key_Right:
    case Qt::Key_PageUp: previous(); return true;
    default: return false;
  }
}

void PageFlipModel::stopAnimation() {
  if (_anim) _anim->stop();
  // -1 marks that no turn is pending, and the finished handler then settles nothing.
  _animTarget = -1;
}

void PageFlipModel::animateTo(int leaf) {
  _moved = true;
  _neighbours.stop();
  const int target = std::clamp(leaf, 0, lastLeaf());
  stopAnimation();
  // Settles even when already at the target, because settle() is what releases the callers waiting
  // in goToPage().
  if (_reduceMotion || std::abs(target - _pos) == 0) return settle(target);
  if (!_anim) {
    _anim = new QVariantAnimation(this);
    _anim->setEasingCurve(QEasingCurve::OutCubic);
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
      // Setting the start and end values of a stopped animation can also report a value; without
      // this test it would move the book.
      if (_anim->state() == QAbstractAnimation::Running) setPosition(v.toReal());
    });
    connect(_anim, &QVariantAnimation::finished, this, [this] {
      if (_animTarget >= 0) settle(_animTarget);
    });
  }
  _animTarget = target;
  _anim->setStartValue(_pos);
  _anim->setEndValue(qreal(target));
  _anim->setDuration(page_flip::turnDuration(std::abs(target - _pos)));
  // Builds the pages the turn passes over before it starts. From 2.4 to leaf 3 that is leaves 2
  // and 3.
  keepPages(std::min(int(std::floor(_pos)), target), std::max(int(std::ceil(_pos)), target), 0, false);
  _anim->start();
}

QFuture<void> PageFlipModel::goToPage(int page) {
  _moved = true;
  page = std::clamp(page, 1, kMushafPageCount);
  const int b = page_flip::leafOfPage(page, _spread);
  // A newer turn takes the place of any still running: their callers stop waiting.
  finishWaiting();
  if (b == _settledLeaf && _pos == b) return QtFuture::makeReadyFuture();
  auto promise = std::make_shared<QPromise<void>>();
  promise->start();
  QFuture<void> future = promise->future();
  _waiting.push_back(promise);
  // The margin above 1 absorbs rounding. A longer way is cut short: from leaf 2 to 50 the book
  // jumps to 49, then turns one leaf.
  if (std::abs(b - _pos) > 1.01) {
    stopAnimation();
    if (_reduceMotion) {
      // Written directly so that setPosition(), called by settle(), finds nothing to do; settle()
      // emits positionChanged() itself.
      _pos = b;
      settle(b);
      return future;
    }
    // Only the last leaf turns visibly.
    setPosition(std::clamp(b > _pos ? b - 1 : b + 1, 0, lastLeaf()));
  }
  animateTo(b);
  return future;
}

void PageFlipModel::settle(int leaf) {
  leaf = std::clamp(leaf, 0, lastLeaf());
  _animTarget = -1;
  setPosition(leaf);
  keepAtRest(leaf);
  // A turn that falls back to its own leaf announces no new page.
  if (leaf != _settledLeaf) {
    _settledLeaf = leaf;
    emit settledChanged();
    emit pageChanged(page_flip::pageOfLeaf(leaf, _spread));
    if (_controller && _controller->view() == this) emit _controller->settled();
  }
  // Repeated because setPosition() stays silent when the last animation step already reached the
  // leaf, yet turning() may have changed.
  emit positionChanged();
  finishWaiting();
}

void PageFlipModel::finishWaiting() {
  // The list is moved out first, since finishing a promise may run code that calls goToPage() and
  // adds to it.
  auto waiting = std::move(_waiting);
  _waiting.clear();
  for (auto& p : waiting) p->finish();
}

// Keeps the pages of the leaves from..to and `around` leaves on each side; `prune` drops the
// rest.
void PageFlipModel::keepPages(int fromLeaf, int toLeaf, int around, bool prune) {
  QList<int> pages = prune ? QList<int>{} : _kept;
  for (int leaf = std::max(0, fromLeaf - around); leaf <= std::min(lastLeaf(), toLeaf + around); ++leaf) {
    for (int p : page_flip::pagesOfLeaf(leaf, _spread)) {
      if (!pages.contains(p)) pages << p;
    }
  }
  // Sorted so that the comparison below sees the same set whatever the order of adding, and the
  // page model is left alone when nothing changed.
  std::sort(pages.begin(), pages.end());
  if (pages == _kept) return;
  _kept = pages;
  _pages.set(std::vector<int>(pages.begin(), pages.end()));
}

// At rest the book holds the leaf and at most one leaf on each side. The neighbours it lacks
// are built a moment later, so the frame that ends a turn lays out and paints no page.
void PageFlipModel::keepAtRest(int leaf) {
  QList<int> pages = page_flip::pagesOfLeaf(leaf, _spread);
  for (int near : {leaf - 1, leaf + 1}) {
    if (near < 0 || near > lastLeaf()) continue;
    for (int p : page_flip::pagesOfLeaf(near, _spread)) {
      // A neighbour stays only if already built. After turning from leaf 2 to 3 in single pages,
      // pages 3 and 4 stay, 2 goes, and the timer adds 5.
      if (_kept.contains(p) && !pages.contains(p)) pages << p;
    }
  }
  std::sort(pages.begin(), pages.end());
  if (pages != _kept) {
    _kept = pages;
    _pages.set(std::vector<int>(pages.begin(), pages.end()));
  }
  _neighbours.start();
}
