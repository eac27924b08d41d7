#pragma once
// Small helpers for tests that drive screens in a real Qt Quick view.

#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSize>
#include <QStringList>
#include <QTest>
#include <QUrl>

namespace quick_test {

// Loads `source` (a "qrc:/Tavrel/..." file) into `view`, sized with the window, and shows it. QML
// warnings are added to `warnings` for as long as the view lives.
inline void loadView(QQuickView& view, const QUrl& source, QSize size, QStringList& warnings) {
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  QObject::connect(view.engine(), &QQmlEngine::warnings, &view, [&warnings](const QList<QQmlError>& errors) {
    for (const auto& e : errors) warnings << e.toString();
  });
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(size);
  view.setSource(source);
  view.show();
}

// The root view (App.qml, the whole program's window) in `view` at `size`, shown; its status tells
// whether it loaded. QML types and assets are the caller's (qml_register_types_Tavrel, setAssetsDir).
inline QQuickView::Status showRootView(QQuickView& view, QSize size) {
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
  view.resize(size);
  view.show();
  return view.status();
}

// Waits until `view` has drawn a frame after this call, so that what waited to be laid out
// (positioners, layouts: they run just before a frame) has been, however slow the machine; false
// when no frame came within `timeoutMs`.
inline bool nextFrame(QQuickView& view, int timeoutMs = 5000) {
  bool drawn = false;
  const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&drawn] { drawn = true; });
  view.update();
  const bool ok = QTest::qWaitFor([&drawn] { return drawn; }, timeoutMs);
  QObject::disconnect(connection);
  return ok;
}

// The first visible item of that object name below `item` (itself included), searched through
// visible items only: a popup's content is found under the window's overlay.
inline QQuickItem* shownIn(QQuickItem* item, const QString& name) {
  if (!item || !item->isVisible()) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = shownIn(child, name)) return found;
  }
  return nullptr;
}

}  // namespace quick_test
