#pragma once

#include "app/features/quran/presentation/surah_reader_rules.h"

#include <QMetaObject>
#include <QPointer>
#include <QQuickItem>

#include <functional>
#include <map>

// The one place that touches the reader's list and its ayah items: the items register themselves
// while they exist, and the probe measures them in the list's viewport coordinates, moves the list
// and asks for a frame. Nothing else holds an item.
class ReaderListProbe {
 public:
  ReaderListProbe() = default;
  ReaderListProbe(const ReaderListProbe&) = delete;
  ReaderListProbe& operator=(const ReaderListProbe&) = delete;
  ~ReaderListProbe();

  void attach(QQuickItem* list) { _list = list; }
  void registerItem(int ayah, QQuickItem* item) { _items[ayah] = item; }
  void unregisterItem(int ayah, QQuickItem* item);
  // Forgets the items and takes the list back to its top (a new surah).
  void reset();

  surah_reader::Geometry geometry() const;
  // The same without the items: the offset and the scroll range alone, measuring nothing.
  surah_reader::Geometry extent() const;
  // Puts the list at `offset` from its top, without animation.
  void setOffset(double offset);
  // Asks for a frame; `afterFrame` runs (queued) after each frame the window draws from then on.
  void requestFrame(QObject* context, const std::function<void()>& afterFrame);

 private:
  QPointer<QQuickItem> _list;
  QMetaObject::Connection _frameConnection;
  std::map<int, QPointer<QQuickItem>> _items;
};
