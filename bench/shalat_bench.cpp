// The prayer tab, the Hijri calendar and the prayer guide's topics in the whole root view, in a real
// window (run under Xvfb: `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_shalat`), with a
// saved place:
//  - "/shalat" from "/home" to its first frame with today's times (goal <= 60 ms);
//  - each keystroke in the guide's search to the frame that shows it (goal <= 16 ms);
//  - "/calendar" from "/home" to its first frame with the grid (goal <= 60 ms), and the next-month
//    button to the frame with the new month (goal <= 16 ms);
//  - the longest topic page from "/shalat" to its first frame with its blocks (goal <= 50 ms).
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/features/calendar/presentation/calendar_screen_model.h"
#include "app/features/shalat/data/shalat_topics.h"
#include "app/features/shalat/presentation/shalat_screen_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/await_future.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <variant>
#include <vector>

namespace {

// `count` openings of `route` from "/home", each to the first frame where `shown` holds.
std::vector<double> openings(QQuickView& view, Router& router, const QString& route, int count,
                             const std::function<bool()>& shown) {
  std::vector<double> out;
  for (int i = 0; i < count; ++i) {
    router.go(QStringLiteral("/home"));
    bench::settle(600);
    out.push_back(bench::untilFrame(
        view, [&] { router.go(route); }, shown));
  }
  return out;
}

// The view model of type T that belongs to the screen holding `item` (screens that went may still
// be around, waiting for deletion).
template <class T>
T* modelOf(QQuickItem* item) {
  for (QQuickItem* p = item; p; p = p->parentItem()) {
    if (auto* m = p->findChild<T*>(QString(), Qt::FindDirectChildrenOnly)) return m;
  }
  return nullptr;
}

// The topic with the most text, by the characters of its blocks.
QString longestTopic(const ShalatTopics& topics) {
  QString id;
  qsizetype most = -1;
  for (const ShalatTopic& t : topics.all()) {
    qsizetype size = 0;
    for (const ShalatBlock& b : t.blocks) {
      if (const auto* a = std::get_if<ArabicBlock>(&b)) size += a->arabic.size() + a->transliteration.size();
      if (const auto* l = std::get_if<ListBlock>(&b)) size += qsizetype(l->items.size()) * 60;
      if (std::holds_alternative<TextBlock>(b)) size += 200;
    }
    if (size > most) {
      most = size;
      id = t.id;
    }
  }
  return id;
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& container = state.container;
  if (!state.saveJakarta()) return 1;
  const ShalatTopics topics = awaitResult(container.read(shalatTopicsProvider));

  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  bench::settle(1500);
  Router& router = *container.read(routerProvider);
  const auto shown = [&view](const char* name) {
    return [&view, name] { return bench::findItem(view.contentItem(), QString::fromLatin1(name)) != nullptr; };
  };

  bench::reportFirstThen("\"/shalat\" from \"/home\" to the first frame with today's times",
                         openings(view, router, QStringLiteral("/shalat"), 9, shown("shalat-time-isha")), 60);

  // Keystrokes in the guide's search, on the essentials tab.
  router.go(QStringLiteral("/shalat"));
  bench::settle(800);
  QQuickItem* field = bench::findItem(view.contentItem(), QStringLiteral("shalat-search"));
  QQuickItem* tabs = bench::findItem(view.contentItem(), QStringLiteral("shalat-tabs"));
  auto* vm = modelOf<ShalatScreenModel>(field);
  if (!field || !tabs || !vm) {
    std::printf("no search field\n");
    return 1;
  }
  QMetaObject::invokeMethod(tabs, "selected", Q_ARG(QVariant, QVariant(1)));
  bench::settle(300);
  std::vector<double> keys;
  for (int round = 0; round < 3; ++round) {
    for (const QString& q : {QStringLiteral("wudu"), QStringLiteral("tayammum"), QStringLiteral("ghusl janabah")}) {
      for (qsizetype n = 1; n <= q.size(); ++n) {
        const QString text = q.left(n);
        keys.push_back(bench::untilFrame(
            view, [&] { field->setProperty("text", text); }, [&] { return vm->query() == text; }));
      }
      field->setProperty("text", QString());
      bench::settle(50);
    }
  }
  std::printf("guide search, keystroke to frame, %zu keystrokes: median %.2f ms, max %.2f ms (goal <= 16)\n",
              keys.size(), bench::median(keys), *std::max_element(keys.begin(), keys.end()));

  bench::reportFirstThen("\"/calendar\" from \"/home\" to the first frame with the grid",
                         openings(view, router, QStringLiteral("/calendar"), 9, shown("cal-day-15")), 60);
  QQuickItem* next = bench::findItem(view.contentItem(), QStringLiteral("cal-next"));
  auto* calendar = modelOf<CalendarScreenModel>(bench::findItem(view.contentItem(), QStringLiteral("cal-day-15")));
  if (!calendar || !next) {
    std::printf("no calendar\n");
    return 1;
  }
  std::vector<double> months;
  for (int i = 0; i < 24; ++i) {
    const auto before = calendar->shownMonth();
    months.push_back(bench::untilFrame(
        view, [&] { QMetaObject::invokeMethod(next, "clicked"); }, [&] { return calendar->shownMonth() != before; }));
  }
  std::printf("next month to frame, %zu changes: median %.2f ms, max %.2f ms (goal <= 16)\n", months.size(),
              bench::median(months), *std::max_element(months.begin(), months.end()));

  const QString longest = longestTopic(topics);
  std::vector<double> pages;
  for (int i = 0; i < 9; ++i) {
    router.go(QStringLiteral("/shalat"));
    bench::settle(600);
    pages.push_back(bench::untilFrame(
        view, [&] { router.push(QStringLiteral("/shalat/") + longest); },
        [&] {
          auto* blocks = bench::findItem(view.contentItem(), QStringLiteral("shalat-topic-blocks"));
          return blocks && blocks->property("contentHeight").toReal() > 1000;
        }));
  }
  bench::reportFirstThen(
      qPrintable(QStringLiteral("the longest topic (\"%1\") from \"/shalat\" to its first frame").arg(longest)), pages,
      50);
  view.setSource(QUrl());
  return 0;
}
