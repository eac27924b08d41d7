/*
 * Keeps one process-wide list of search fields and finds the one to focus, walking from the newest
 * to the first that passes the visibility test. The list holds QPointers, so a destroyed item
 * leaves a null entry that is pruned before counting or focusing. The segmented-control arithmetic
 * below is independent of that list.
 */
#include "app/shared_ui/premium_search_field.h"

#include <QQuickWindow>

#include <algorithm>

std::vector<QPointer<QQuickItem>>& PremiumSearchField::registry() {
  static std::vector<QPointer<QQuickItem>> fields;
  return fields;
}

void PremiumSearchField::add(QQuickItem* field) {
  if (!field) return;
  auto& r = registry();
  if (std::find(r.begin(), r.end(), field) == r.end()) r.emplace_back(field);
}

void PremiumSearchField::remove(QQuickItem* field) {
  auto& r = registry();
  // Any call also drops entries whose item has died, so passing null is a pure clean-up.
  r.erase(std::remove_if(r.begin(), r.end(), [field](const QPointer<QQuickItem>& p) { return !p || p == field; }),
          r.end());
}

int PremiumSearchField::count() {
  remove(nullptr);
  return static_cast<int>(registry().size());
}

bool PremiumSearchField::isShown(const QQuickItem* field) {
  if (!field || !field->window() || !field->isVisible()) return false;
  // A page covered by another page of its stack view does not count.
  for (const QQuickItem* item = field; item; item = item->parentItem()) {
    const QQuickItem* parent = item->parentItem();
    if (parent && parent->inherits("QQuickStackView")) {
      const auto* current = parent->property("currentItem").value<QQuickItem*>();
      if (current != item) return false;
    }
  }
  return true;
}

bool PremiumSearchField::focusCurrent() {
  remove(nullptr);
  const auto fields = registry();  // focusing may create or destroy fields
  for (auto it = fields.rbegin(); it != fields.rend(); ++it) {
    QQuickItem* field = *it;
    if (!isShown(field)) continue;
    field->forceActiveFocus(Qt::ShortcutFocusReason);
    // Called by name because QQuickItem itself has no selectAll.
    QMetaObject::invokeMethod(field, "selectAll");
    return true;
  }
  return false;
}

int Segmented::indexOf(const QVariantList& options, const QVariant& value) {
  for (qsizetype i = 0; i < options.size(); ++i) {
    const QVariant& o = options.at(i);
    const QVariant v =
        o.metaType() == QMetaType::fromType<QVariantMap>() ? o.toMap().value(QStringLiteral("value")) : o;
    if (v == value) return static_cast<int>(i);
  }
  return -1;
}

// Takes 5 pixels off each end: a width of 310 with 3 options gives (310 − 10) / 3 = 100, and index
// 2 then starts at 5 + 200 = 205.
qreal Segmented::segmentWidth(qreal availableWidth, int count) {
  if (count <= 0) return 0;
  return std::max<qreal>(0, availableWidth - 10) / count;
}

qreal Segmented::highlightX(qreal index, qreal segmentWidth) { return 5 + std::max<qreal>(index, 0) * segmentWidth; }
