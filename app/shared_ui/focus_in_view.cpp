/*
 * Scrolls the flickables around a window's focused item until that item shows. follow() ties the
 * object to the focus signal of one window; each focus change runs reveal(), which climbs the
 * item's parents and lets scrollAxis() write the offsets of each flickable it meets. Flickables
 * are recognised and driven by class and property name alone.
 */
#include "app/shared_ui/focus_in_view.h"

#include "app/core/theme/theme.h"

#include <QQuickWindow>

#include <algorithm>

namespace {

// The new scroll offset that shows [from, from + size) inside a view of `view` at `offset`, within
// the area's range [low, high]; the offset itself when it is shown already.
qreal shownOffset(qreal offset, qreal view, qreal from, qreal size, qreal margin, qreal low, qreal high) {
  // With offset 100, from 90 and margin 10, the item's margin starts at 80, so 80 becomes the
  // offset unless low is greater.
  if (from - margin < offset) return std::max(low, from - margin);
  // With offset 0, view 200, from 180, size 50 and margin 10, the far edge is 240, so the offset
  // becomes 40 if the range allows it.
  if (from + size + margin > offset + view) return std::min(high, std::max(low, from + size + margin - view));
  return offset;
}

void scrollAxis(QQuickItem* area, const char* offsetName, const char* originName, const char* extentName, qreal view,
                qreal from, qreal size, qreal margin) {
  const qreal extent = area->property(extentName).toReal();
  // Content that fits has no scroll range: origin + extent - view would not lie beyond origin.
  if (extent <= view) return;
  const qreal offset = area->property(offsetName).toReal();
  // A list view can move its origin away from 0 as it lays out rows, so the range starts there.
  const qreal origin = area->property(originName).toReal();
  const qreal next = shownOffset(offset, view, from, size, margin, origin, origin + extent - view);
  if (next != offset) area->setProperty(offsetName, next);
}

}  // namespace

FocusInView::FocusInView(QQuickItem* parent) : QQuickItem(parent) { follow(window()); }

void FocusInView::itemChange(ItemChange change, const ItemChangeData& value) {
  // The window is null when the item leaves its scene; follow() then only disconnects.
  if (change == ItemSceneChange) follow(value.window);
  QQuickItem::itemChange(change, value);
}

void FocusInView::follow(QQuickWindow* window) {
  disconnect(_focus);
  if (!window) return;
  _focus = connect(window, &QQuickWindow::activeFocusItemChanged, this, [window] {
    QQuickItem* item = window->activeFocusItem();
    if (item && item->isVisible()) reveal(item, Theme::instance()->space4());
  });
}

void FocusInView::reveal(QQuickItem* item, qreal margin) {
  QQuickItem* shown = item;
  for (QQuickItem* area = item ? item->parentItem() : nullptr; area; area = area->parentItem()) {
    if (!area->inherits("QQuickFlickable")) continue;
    auto* content = area->property("contentItem").value<QQuickItem*>();
    if (!content) continue;
    // Content coordinates do not depend on the current scroll offset, so one rectangle serves both
    // axes.
    const QRectF r = shown->mapRectToItem(content, QRectF(0, 0, shown->width(), shown->height()));
    scrollAxis(area, "contentY", "originY", "contentHeight", area->height(), r.y(), r.height(), margin);
    scrollAxis(area, "contentX", "originX", "contentWidth", area->width(), r.x(), r.width(), margin);
    // An outer flickable has to show this flickable, not the focused item within it.
    shown = area;
  }
}
