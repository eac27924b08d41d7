// The mushaf's book in the root view (a real window: `xvfb-run -a -s "-screen 0 2560x1600x24"
// build/bench/bench_mushaf_turns`): a 1200x800 spread, 30 turns by the left arrow and 10 drags
// released past the turning point. Every frame of each turn is timed, settles included, beside
// frames that change nothing in the same window (goal: median within 3 ms of idle, none over
// 33 ms); and the pages that were built before a turn must not paint again during it.
#include "app/features/quran/presentation/mushaf_page.h"
#include "app/features/quran/presentation/page_flip.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

// Every page built now, with its paints so far.
std::vector<std::pair<QPointer<MushafPage>, int>> paintsOf(QQuickView& view) {
  std::vector<std::pair<QPointer<MushafPage>, int>> out;
  const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
    if (auto* p = qobject_cast<MushafPage*>(item)) out.emplace_back(p, p->paints());
    for (QQuickItem* child : item->childItems()) walk(child);
  };
  walk(view.contentItem());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  QQuickView view;
  if (!bench::showRoute(view, state, {1200, 800}, QStringLiteral("/mushaf?page=100"))) return 1;
  bench::settle(1500);  // the texts and the first paints
  QQuickItem* pages = bench::findItem(view.contentItem(), QStringLiteral("mushaf-pages"));
  PageFlipModel* book = pages ? pages->parentItem()->findChild<PageFlipModel*>() : nullptr;
  if (!book) return std::printf("no book\n"), 1;
  pages->forceActiveFocus();

  const std::vector<double> idle = bench::idleFrames(view, 200);
  std::vector<double> frames;
  int repaints = 0;
  // One turn: every frame from its start until the book is at rest.
  const auto turn = [&](const std::function<void()>& start) {
    const auto before = paintsOf(view);
    QElapsedTimer t;
    double last = 0;
    const auto connection = QObject::connect(&view, &QQuickWindow::frameSwapped, &view, [&] {
      const double now = double(t.nsecsElapsed()) / 1e6;
      frames.push_back(now - last);
      last = now;
    });
    t.start();
    start();
    QElapsedTimer limit;
    limit.start();
    while ((book->turning() || limit.elapsed() < 50) && limit.elapsed() < 3000) QCoreApplication::processEvents();
    bench::settle(30);
    QObject::disconnect(connection);
    for (const auto& [page, paints] : before) {
      if (page && page->paints() > paints) ++repaints;
    }
    bench::settle(300);  // the new neighbours are built and painted between turns
  };
  for (int i = 0; i < 30; ++i) turn([&] { book->key(Qt::Key_Left); });
  for (int i = 0; i < 10; ++i) {
    turn([&] {
      book->dragStart();
      for (int step = 1; step <= 10; ++step) {
        book->dragUpdate(30);
        QCoreApplication::processEvents();
      }
      book->dragEnd(100);
    });
  }
  std::printf(
      "mushaf book, 1200x800 spread: %zu frames over 30 key turns and 10 drags: median %.2f ms, 90th %.2f "
      "ms, max %.2f ms; a frame that changes nothing: median %.2f ms (goal: median <= idle + 3, max <= 33); "
      "pages repainted during a turn: %d (goal: 0); settled on page %d\n",
      frames.size(), bench::median(frames), bench::percentile(frames, 0.9),
      *std::max_element(frames.begin(), frames.end()), bench::median(idle), repaints,
      page_flip::pageOfLeaf(book->settledLeaf(), book->spread()));
  return 0;
}
