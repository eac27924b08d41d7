// The Qur'an tab's search, typed one character at a time (ten queries, 64 keystrokes):
//  - the view model: fold the query, filter the surahs, juz and topics over keys folded once, and
//    apply the three lists by key (goal <= 20 us a keystroke), beside refolding every title, meaning
//    and note at each keystroke (the baseline) and the bare filter over the prepared keys;
//  - in the root view (a real window: `xvfb-run -a -s "-screen 0 2560x1600x24"
//    build/bench/bench_quran_index`): "/quran" from "/home" to its first frame with the surah list,
//    and each keystroke in the search field to the frame that shows it (goal: median <= 8 ms, none
//    over 16.7 ms), with the lists' resets counted (goal: none).
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/prefs_store.h"
#include "app/features/quran/presentation/quran_index_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QQuickItem>
#include <QQuickView>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using namespace quran_index;

const QStringList kQueries{QStringLiteral("kahf"),   QStringLiteral("al-baqarah"), QStringLiteral("cave"),
                           QStringLiteral("yasin"),  QStringLiteral("patience"),   QStringLiteral("imran"),
                           QStringLiteral("36"),     QStringLiteral("Ṣabr"),       QStringLiteral("الكهف"),
                           QStringLiteral("the cow")};

// Every prefix of every query, as typed.
QStringList keystrokes() {
  QStringList out;
  for (const QString& q : kQueries) {
    for (qsizetype n = 1; n <= q.size(); ++n) out << q.left(n);
  }
  return out;
}

struct Figures {
  double meanUs = 0, medianUs = 0, maxUs = 0;
};

// `rounds` passes over the keystrokes; the time of each keystroke in microseconds.
Figures timeKeystrokes(const QStringList& keys, int rounds, const std::function<void(const QString&)>& step) {
  std::vector<double> us;
  QElapsedTimer t;
  for (int r = 0; r < rounds; ++r) {
    for (const QString& k : keys) {
      t.start();
      step(k);
      us.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    step(QString());
  }
  double sum = 0;
  for (double v : us) sum += v;
  return {sum / double(us.size()), bench::median(us), *std::max_element(us.begin(), us.end())};
}

int filterCount = 0;  // keeps the filters' work observable

void filterPrepared(const std::vector<SurahKey>& s, const std::vector<JuzKey>& j, const std::vector<TopicKey>& t,
                    const QString& text) {
  const Query q = Query::of(text);
  for (const auto& k : s) filterCount += matchesSurah(k, q);
  for (const auto& k : j) filterCount += matchesJuz(k, q);
  for (const auto& k : t) filterCount += matchesTopic(k, q);
}

void modelFigures(StateContainer& container) {
  const QStringList keys = keystrokes();
  constexpr int rounds = 200;
  QuranIndexModel vm(&container, nullptr);
  const Figures model = timeKeystrokes(keys, rounds, [&](const QString& k) { vm.setQuery(k); });
  const auto s = surahKeys(QStringLiteral("en"));
  const auto j = juzKeys();
  const auto t = topicKeys();
  const Figures bare = timeKeystrokes(keys, rounds, [&](const QString& k) { filterPrepared(s, j, t, k); });
  const Figures refold = timeKeystrokes(keys, rounds, [&](const QString& k) {
    filterPrepared(surahKeys(QStringLiteral("en")), juzKeys(), topicKeys(), k);
  });
  std::printf("%lld keystrokes x %d rounds, all three lists filtered each time (us a keystroke):\n",
              static_cast<long long>(keys.size()), rounds);
  std::printf("  view model (fold the query, filter, apply the lists): mean %.1f, median %.1f, max %.1f (goal <= 20)\n",
              model.meanUs, model.medianUs, model.maxUs);
  std::printf("  filter over the prepared keys alone:                  mean %.1f, median %.1f, max %.1f\n", bare.meanUs,
              bare.medianUs, bare.maxUs);
  std::printf("  refolding every text at each keystroke (baseline):    mean %.1f, median %.1f, max %.1f\n",
              refold.meanUs, refold.medianUs, refold.maxUs);
}

void viewFigures(StateContainer& container) {
  QQuickView view;
  if (!bench::loadRootView(view, {1000, 800})) return;
  view.show();
  bench::settle(1500);
  Router& router = *container.read(routerProvider);
  auto listShown = [&view] { return bench::findItem(view.contentItem(), QStringLiteral("quran-surahs")) != nullptr; };

  std::vector<double> open;
  for (int i = 0; i < 9; ++i) {
    router.go(QStringLiteral("/home"));
    bench::settle(1000);
    open.push_back(bench::untilFrame(
        view, [&] { router.go(QStringLiteral("/quran")); }, listShown));
  }
  const double cold = open.front();
  open.erase(open.begin());
  std::printf(
      "\"/quran\" from \"/home\" to the first frame with the surah list: first %.1f ms, then median %.1f ms, "
      "max %.1f ms (goal <= 100)\n",
      cold, bench::median(open), *std::max_element(open.begin(), open.end()));

  bench::settle(500);
  QQuickItem* field = bench::findItem(view.contentItem(), QStringLiteral("quran-search"));
  auto* vm = view.contentItem()->findChild<QuranIndexModel*>();
  if (!field || !vm) {
    std::printf("no search field\n");
    return;
  }
  int resets = 0;
  for (LiveListModel* m : {vm->surahs(), vm->juz(), vm->topics()}) {
    QObject::connect(m, &QAbstractItemModel::modelReset, [&resets] { ++resets; });
  }
  // A frame that changes nothing: what drawing the window costs by itself.
  std::vector<double> idle;
  for (int i = 0; i < 60; ++i)
    idle.push_back(bench::untilFrame(
        view, [] {}, [] { return true; }));
  std::vector<double> frames;
  for (int round = 0; round < 3; ++round) {
    for (const QString& q : kQueries) {
      for (qsizetype n = 1; n <= q.size(); ++n) {
        const QString text = q.left(n);
        frames.push_back(bench::untilFrame(
            view, [&] { field->setProperty("text", text); }, [&] { return vm->query() == text; }));
      }
      field->setProperty("text", QString());
      bench::settle(50);
    }
  }
  const auto over = std::count_if(frames.begin(), frames.end(), [](double ms) { return ms > 16.7; });
  std::printf(
      "keystroke to frame, %zu keystrokes: median %.2f ms (goal <= 8), 90th %.2f ms, max %.2f ms, over "
      "16.7 ms: %lld; list resets: %d\n",
      frames.size(), bench::median(frames), bench::percentile(frames, 0.9),
      *std::max_element(frames.begin(), frames.end()), static_cast<long long>(over), resets);
  std::printf("a frame that changes nothing: median %.2f ms, max %.2f ms\n", bench::median(idle),
              *std::max_element(idle.begin(), idle.end()));
  view.setSource(QUrl());
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& container = state.container;
  // The explanation would open over the list on every visit.
  container.read(sharedPrefsProvider)->setBool(QStringLiteral("s.khatamModalDismissed"), true);

  modelFigures(container);
  if (!QCoreApplication::arguments().contains(QStringLiteral("--model-only"))) viewFigures(container);
  std::printf("(%d matches counted)\n", filterCount > 0 ? 1 : 0);
  return 0;
}
