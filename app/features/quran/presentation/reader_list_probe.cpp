/*
 * Measures and moves a QML list through its dynamic properties, turning contentY into an offset
 * from the list's top. Items enter and leave a map keyed by ayah, and geometry() adds their
 * positions to what extent() reads from the list alone. Both give an unattached result while there
 * is no visible list with a height.
 */
#include "app/features/quran/presentation/reader_list_probe.h"

#include <QQuickWindow>

#include <algorithm>

ReaderListProbe::~ReaderListProbe() { QObject::disconnect(_frameConnection); }

void ReaderListProbe::unregisterItem(int ayah, QQuickItem* item) {
  auto it = _items.find(ayah);
  // A replacement item may register for the same ayah before the old one leaves, so an entry goes
  // only if it still names this item or its item is already destroyed.
  if (it != _items.end() && (it->second == item || !it->second)) _items.erase(it);
}

void ReaderListProbe::reset() {
  _items.clear();
  if (_list) _list->setProperty("contentY", _list->property("originY"));
}

surah_reader::Geometry ReaderListProbe::extent() const {
  surah_reader::Geometry g;
  if (!_list || !_list->isVisible() || _list->height() <= 0) return g;
  g.attached = true;
  const double originY = _list->property("originY").toDouble();
  // Qt can move originY away from zero as items are built, so it is subtracted here and added back
  // in setOffset: contentY 350 with originY -50 is offset 400.
  g.offset = _list->property("contentY").toDouble() - originY;
  g.viewport = _list->height();
  g.maxExtent = std::max(0.0, _list->property("contentHeight").toDouble() - g.viewport);
  return g;
}

surah_reader::Geometry ReaderListProbe::geometry() const {
  surah_reader::Geometry g = extent();
  if (!g.attached) return g;
  for (const auto& [ayah, item] : _items) {
    if (!item || !item->isVisible() || item->height() <= 0 || !item->window()) continue;
    const QPointF top = item->mapToItem(_list, QPointF(0, 0));
    g.built.push_back({ayah, top.y(), item->height()});
  }
  return g;
}

void ReaderListProbe::setOffset(double offset) {
  if (_list) _list->setProperty("contentY", _list->property("originY").toDouble() + offset);
}

void ReaderListProbe::requestFrame(QObject* context, const std::function<void()>& afterFrame) {
  QQuickWindow* window = _list ? _list->window() : nullptr;
  if (!window) return;
  // Connects once; a later call only asks for another frame and its own callback is not used.
  if (!_frameConnection) {
    _frameConnection = QObject::connect(window, &QQuickWindow::frameSwapped, context, afterFrame, Qt::QueuedConnection);
  }
  window->update();
}
