// The inheritance and zakat calculators in the root view, in a real window (run under Xvfb:
// `xvfb-run -a -s "-screen 0 2560x1600x24" build/bench/bench_calculators`): zakat, an amount typed
// one key at a time into the cash field, each keystroke to the frame with the new totals (goal:
// within a frame, 16.7 ms), the cursor staying at the end; inheritance, every relative on (each
// stepper at its maximum, every switch on), "Calculate" to the first frame of the result page
// (goal <= 50 ms).
#include "app/core/remote/http_client.h"
#include "app/core/routing/router.h"
#include "app/features/inheritance/presentation/inheritance_screen_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/http_fixture_server.h"

#include <QApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using bench::median;

void zakatFigures(QQuickView& view, Router& router) {
  router.go(QStringLiteral("/zakat"));
  bench::settle(800);
  QQuickItem* field = bench::findItem(view.contentItem(), QStringLiteral("zakat-cash"));
  QQuickItem* net = bench::findItem(view.contentItem(), QStringLiteral("zakat-net-value"));
  if (!field || !net) {
    std::printf("zakat: the cash field or the due amount is missing\n");
    return;
  }
  std::vector<double> keystrokes;
  int cursorMoved = 0, stale = 0;
  for (int round = 0; round < 6; ++round) {
    field->forceActiveFocus();
    field->setProperty("text", QString());
    QMetaObject::invokeMethod(field, "textEdited");
    bench::settle(100);
    for (const char key : {'1', '2', ',', '3', '4', '5', '.', '6', '7'}) {
      const QString before = net->property("text").toString();
      keystrokes.push_back(bench::untilFrame(
          view, [&] { QTest::keyClick(&view, key); }, [] { return true; }));
      const QString text = field->property("text").toString();
      if (field->property("cursorPosition").toInt() != text.size()) ++cursorMoved;
      if (key != ',' && key != '.' && net->property("text").toString() == before) ++stale;
    }
  }
  const std::vector<double> idle = bench::idleFrames(view, 30);
  std::printf(
      "zakat, %zu keystrokes into the cash field: keystroke to the frame with the new totals median %.2f ms, "
      "90th %.2f ms, max %.2f ms (goal within a frame, 16.7); an idle frame of \"/zakat\" median %.2f ms; "
      "cursor moved %d times, totals behind %d times\n",
      keystrokes.size(), median(keystrokes), bench::percentile(keystrokes, 0.9),
      *std::max_element(keystrokes.begin(), keystrokes.end()), median(idle), cursorMoved, stale);
}

void inheritanceFigures(QQuickView& view, Router& router) {
  std::vector<double> results;
  for (int round = 0; round < 10; ++round) {
    // A fresh screen each round: every relative on, then "Calculate".
    router.go(QStringLiteral("/home"));
    bench::settle(300);
    router.go(QStringLiteral("/inheritance"));
    bench::settle(500);
    QQuickItem* screen = bench::findItem(view.contentItem(), QStringLiteral("inheritance-screen"));
    auto* vm = screen ? screen->findChild<InheritanceScreenModel*>() : nullptr;
    QQuickItem* compute = bench::findItem(view.contentItem(), QStringLiteral("inheritance-compute"));
    if (!vm || !compute) {
      std::printf("inheritance: the screen's model or its button is missing\n");
      return;
    }
    vm->editEstate(QStringLiteral("1234567890"));
    for (const char* field : {"wives", "sons", "daughters", "fullBrothers", "fullSisters", "paternalHalfBrothers",
                              "paternalHalfSisters", "maternalHalfBrothers", "maternalHalfSisters"}) {
      vm->setCount(QLatin1String(field), 20);
    }
    for (const char* field :
         {"father", "mother", "paternalGrandfather", "paternalGrandmother", "maternalGrandmother"}) {
      vm->setSwitch(QLatin1String(field), true);
    }
    bench::settle(200);
    results.push_back(bench::untilFrame(
        view, [&] { QMetaObject::invokeMethod(compute, "clicked"); },
        [&] { return bench::findItem(view.contentItem(), QStringLiteral("inheritance-share-0")) != nullptr; }));
  }
  std::printf(
      "inheritance, every relative on: \"Calculate\" to the first frame of the result median %.2f ms, max "
      "%.2f ms (goal <= 50)\n",
      median(results), *std::max_element(results.begin(), results.end()));
}

}  // namespace

int main(int argc, char** argv) {
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  HttpFixtureServer server;
  server.setFallback(FixtureAnswer::json(
      "{\"gold\":{\"usdTotal\":7021.45},\"silver\":{\"usdTotal\":548.12},\"asOf\":\"2026-12-15T11:30:00Z\"}"));
  state.container.overrideProvider(apiBaseUrlProvider, [url = server.baseUrl()](Ref<QUrl>&) { return url; });
  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return 1;
  view.show();
  bench::settle(1500);
  Router& router = *state.container.read(routerProvider);
  zakatFigures(view, router);
  inheritanceFigures(view, router);
  view.setSource(QUrl());
  return 0;
}
