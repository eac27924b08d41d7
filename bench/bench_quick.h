#pragma once
// Helpers the benchmark programs that drive a Qt Quick view share: find an item, wait for a frame.

#include "tests/support/test_app.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QQuickItem>
#include <QQuickView>
#include <QTimer>

#include <functional>
#include <vector>

namespace bench {

// The first visible item under `item` (itself included) with the object name `name`.
inline QQuickItem* findItem(QQuickItem* item, const QString& name) {
  if (!item) return nullptr;
  if (item->objectName() == name && item->isVisible()) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = findItem(child, name)) return found;
  }
  return nullptr;
}

// Milliseconds from `start()` to the first frame after which `done()` holds; -1 after `limitMs`.
inline double untilFrame(QQuickView& view, const std::function<void()>& start, const std::function<bool()>& done,
                         int limitMs = 10000) {
  QEventLoop loop;
  QElapsedTimer t;
  double at = -1;
  auto c = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    if (at < 0 && done()) {
      at = double(t.nsecsElapsed()) / 1e6;
      loop.quit();
    } else {
      view.update();
    }
  });
  QTimer::singleShot(limitMs, &loop, &QEventLoop::quit);
  t.start();
  start();
  view.update();
  if (at < 0) loop.exec();
  QObject::disconnect(c);
  return at;
}

// `count` frames that change nothing, each timed as untilFrame times a change: the baseline of a
// frame goal ("within 3 ms of an idle frame").
inline std::vector<double> idleFrames(QQuickView& view, int count) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i)
    out.push_back(untilFrame(
        view, [] {}, [] { return true; }));
  return out;
}

// Runs the event loop for `ms` milliseconds.
inline void settle(int ms) { test_app::settle(ms, 5); }

}  // namespace bench
