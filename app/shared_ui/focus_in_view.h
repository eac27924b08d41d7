#pragma once

#include <QMetaObject>
#include <QQmlEngine>
#include <QQuickItem>

// Keeps the item with the keyboard focus in sight: when the focus moves (Tab, Shift+Tab, a sheet
// opening), every scrolling area around the focused item scrolls just enough to show it with a
// margin. A list then also makes its next rows, so Tab goes on past the rows first drawn. One
// instance anywhere in a window serves that window.
//
//   FocusInView { }
class FocusInView : public QQuickItem {
  Q_OBJECT
  QML_ELEMENT

 public:
  explicit FocusInView(QQuickItem* parent = nullptr);

  // Scrolls the areas around `item`, innermost first, so that it is shown with `margin` around it.
  static void reveal(QQuickItem* item, qreal margin);

 protected:
  void itemChange(ItemChange change, const ItemChangeData& value) override;

 private:
  void follow(QQuickWindow* window);

  QMetaObject::Connection _focus;
};
