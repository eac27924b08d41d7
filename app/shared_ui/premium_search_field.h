#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QQuickItem>

#include <vector>

// The process-wide list of live search fields, in the order they were created, and the "find"
// operation that focuses the one the user sees: the newest field that is on screen, on the
// topmost page of its stack and not inside a hidden view.
class PremiumSearchField {
 public:
  static void add(QQuickItem* field);
  static void remove(QQuickItem* field);
  // Focuses the current search field and selects its whole text; false when none is shown.
  static bool focusCurrent();
  // Whether a field counts as shown: in a window, effectively visible, and every page of a stack
  // view on its way up is that stack's current page.
  static bool isShown(const QQuickItem* field);
  static int count();

 private:
  static std::vector<QPointer<QQuickItem>>& registry();
};

// The registry for QML: PremiumSearchField.qml joins and leaves it; SearchFields.focusCurrent()
// is the "find" operation.
class SearchFields : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE void add(QQuickItem* field) { PremiumSearchField::add(field); }
  Q_INVOKABLE void remove(QQuickItem* field) { PremiumSearchField::remove(field); }
  Q_INVOKABLE bool focusCurrent() { return PremiumSearchField::focusCurrent(); }
  Q_INVOKABLE int count() const { return PremiumSearchField::count(); }
};

// Layout rules of the segmented control.
class Segmented : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  // Position of the first option whose value equals `value`; −1 when none does. Options are
  // objects with a "value" member (or plain values).
  Q_INVOKABLE static int indexOf(const QVariantList& options, const QVariant& value);
  // (width − 10) ÷ count; 0 without options.
  Q_INVOKABLE static qreal segmentWidth(qreal availableWidth, int count);
  // 5 + max(index, 0) × segment width.
  Q_INVOKABLE static qreal highlightX(qreal index, qreal segmentWidth);
};
