// A hadith book of 7,563 hadiths (about 12 MB of "hadiths.json"), installed as a pack:
//  - the load (find, read, parse and fold off the interface thread): time to the book, and the
//    longest step on the interface thread meanwhile (goals: <= 250 ms, no step over 8 ms), each run
//    with the pages it touched first (fresh memory costs most of a slow load), and the parts of the
//    work done in order on one thread for comparison;
//  - the book screen's search, typed one character at a time over the whole book (goal: <= 10 ms a
//    keystroke), beside the bare search over the folded keys;
//  - in the root view (a real window: `xvfb-run -a -s "-screen 0 2560x1600x24"
//    build/bench/bench_hadith`): the first frame with cards after the book is in (goal <= 100 ms),
//    and scrolling frame by frame beside a frame that changes nothing (goal: median within 3 ms).
#include "app/core/routing/router.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/json_strict_parse.h"
#include "app/core/util/search_fold.h"
#include "app/features/hadith/data/hadith_book.h"
#include "app/features/hadith/presentation/hadith_book_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QQuickItem>
#include <QQuickView>
#include <QRandomGenerator>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kHadiths = 7563;
const QString kPack = QStringLiteral("hadith.bukhari");

// Words of both languages, so the search keys look like a real book's.
QByteArray generatedBook() {
  static const char* indonesian[] = {"telah",  "menceritakan", "kepada", "kami",   "dari",    "bahwa",   "Rasulullah",
                                     "shalat", "bersabda",     "puasa",  "orang",  "yang",    "beriman", "niat",
                                     "amal",   "sedekah",      "hari",   "kiamat", "berkata", "dengan"};
  static const char* arabic[] = {"حدثنا", "عن", "قال", "رسول", "الله", "صلى", "عليه", "وسلم", "الصلاة", "الصوم"};
  QRandomGenerator random(7);
  QByteArray out = "[";
  out.reserve(13 * 1024 * 1024);
  for (int i = 1; i <= kHadiths; ++i) {
    QByteArray ar;
    QByteArray id;
    while (ar.size() < 700) (ar += arabic[random.bounded(10)]) += ' ';
    while (id.size() < 800) (id += indonesian[random.bounded(20)]) += ' ';
    if (random.bounded(10) == 0) id += QByteArray::number(random.bounded(kHadiths));
    out +=
        "{\"id\": " + QByteArray::number(i) + ", \"ar\": \"" + ar.trimmed() + "\", \"id_\": \"" + id.trimmed() + "\"}";
    out += i < kHadiths ? ",\n" : "]";
  }
  return out;
}

void install(StateContainer& c, const QString& documents) {
  const QString folder = documents + QStringLiteral("/packs/") + kPack + QStringLiteral("/v1");
  QDir().mkpath(folder);
  QFile f(folder + QStringLiteral("/hadiths.json"));
  const QByteArray bytes = generatedBook();
  if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) std::printf("the book was not written\n");
  f.close();
  std::printf("book: %d hadiths, %.1f MB\n", kHadiths, double(bytes.size()) / 1048576.0);
  const auto db = c.read(appDatabaseProvider);
  bench::wait(db->insertOrUpdate(
      db->installedPacks(),
      InstalledPacksCompanion::insert(kPack, 1, QDateTime::currentDateTime(), bytes.size(), folder, "hadith")
          .toPartialRow()));
}

// Minor page faults of the whole process so far: memory touched for the first time.
long minorFaults() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_minflt;
}

// Runs `loop` with a 1 ms timer beside it; the longest stretch between two ticks is the longest
// step on this thread.
double longestStep(const std::function<void(QEventLoop&)>& start) {
  QEventLoop loop;
  QElapsedTimer gap;
  double longest = 0;
  QTimer ticker;
  ticker.setTimerType(Qt::PreciseTimer);
  ticker.setInterval(1);
  QObject::connect(&ticker, &QTimer::timeout, [&] {
    longest = std::max(longest, double(gap.nsecsElapsed()) / 1e6 - 1.0);
    gap.restart();
  });
  gap.start();
  ticker.start();
  start(loop);
  loop.exec();
  return longest;
}

// The load's parts in order on this thread: reading the file, the strict JSON parse, the entries,
// the keys (the load itself makes the entries and keys in parallel runs).
void partFigures(const QString& file) {
  std::vector<double> read, parse, entries, keys;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer t;
    t.start();
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return;
    const QByteArray bytes = f.readAll();
    read.push_back(double(t.nsecsElapsed()) / 1e6);
    t.start();
    const auto document = parseJsonStrict(std::string_view(bytes.constData(), std::size_t(bytes.size())));
    parse.push_back(double(t.nsecsElapsed()) / 1e6);
    t.start();
    std::vector<HadithEntry> list;
    for (const auto& element : *document) list.push_back(HadithEntry::fromJson(element));
    entries.push_back(double(t.nsecsElapsed()) / 1e6);
    t.start();
    std::vector<QString> folded;
    for (const HadithEntry& e : list) folded.push_back(foldDiacritics(e.indonesian + u' ' + e.arabic));
    keys.push_back(double(t.nsecsElapsed()) / 1e6);
  }
  std::printf(
      "load parts in order on one thread (medians of 5): read %.1f ms, parse %.1f ms, entries %.1f ms, search keys "
      "%.1f ms\n",
      bench::median(read), bench::median(parse), bench::median(entries), bench::median(keys));
}

void loadFigures(StateContainer& c) {
  std::vector<double> times;
  std::vector<double> steps;
  long firstFaults = 0;
  for (int run = 0; run < 6; ++run) {
    c.invalidate(hadithBookProvider(kPack));
    const long faultsBefore = minorFaults();
    QElapsedTimer t;
    double ms = 0;
    auto* watcher = new QFutureWatcher<std::optional<HadithBook>>();
    steps.push_back(longestStep([&](QEventLoop& loop) {
      QObject::connect(watcher, &QFutureWatcherBase::finished, &loop, [&] {
        ms = double(t.nsecsElapsed()) / 1e6;
        loop.quit();
      });
      t.start();
      watcher->setFuture(c.read(hadithBookProvider(kPack)));
    }));
    delete watcher;
    times.push_back(ms);
    if (run == 0) firstFaults = minorFaults() - faultsBefore;
    std::printf("  run %d: %.1f ms, %ld pages\n", run, ms, minorFaults() - faultsBefore);
  }
  std::printf(
      "load to the book, 6 runs: first %.1f ms, then median %.1f ms, max %.1f ms (goal <= 250); longest "
      "interface step: median %.1f ms, max %.1f ms (goal <= 8)\n",
      times.front(), bench::median({times.begin() + 1, times.end()}), *std::max_element(times.begin() + 1, times.end()),
      bench::median(steps), *std::max_element(steps.begin(), steps.end()));
  std::printf("pages first touched by the first load: %ld (%.0f MB)\n", firstFaults,
              double(firstFaults) * 4096 / 1048576);
}

const QStringList kQueries{QStringLiteral("puasa kepada"), QStringLiteral("Rasulullah"), QStringLiteral("2357"),
                           QStringLiteral("sedekah hari"), QStringLiteral("الصلاة")};

void searchFigures(StateContainer& c) {
  HadithBookModel vm(&c, nullptr);
  vm.setTitle(QStringLiteral("Sahih Bukhari"));
  vm.setPackId(kPack);
  QElapsedTimer wait;
  wait.start();
  while (!vm.book() && wait.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
  if (!vm.book()) return void(std::printf("the book did not load\n"));
  std::vector<double> model;
  std::vector<double> bare;
  int matches = 0;
  for (int round = 0; round < 3; ++round) {
    for (const QString& q : kQueries) {
      for (qsizetype n = 1; n <= q.size(); ++n) {
        QElapsedTimer t;
        t.start();
        vm.setQuery(q.left(n));
        model.push_back(double(t.nsecsElapsed()) / 1e6);
        t.start();
        matches += int(vm.book()->search(q.left(n)).size());
        bare.push_back(double(t.nsecsElapsed()) / 1e6);
      }
      vm.setQuery(QString());
    }
  }
  std::printf(
      "search keystroke over the book (%zu keystrokes): view model median %.2f ms, max %.2f ms (goal <= "
      "10); bare search median %.2f ms, max %.2f ms (%d matches)\n",
      model.size(), bench::median(model), *std::max_element(model.begin(), model.end()), bench::median(bare),
      *std::max_element(bare.begin(), bare.end()), matches > 0 ? matches : 0);
}

void viewFigures(StateContainer& c) {
  QQuickView view;
  if (!bench::loadRootView(view, {1200, 900})) return;
  view.show();
  bench::settle(1500);
  Router& router = *c.read(routerProvider);
  const QString route = QStringLiteral("/hadith/") + kPack + QStringLiteral("?title=Sahih+Bukhari");
  auto cardsShown = [&view] { return bench::findItem(view.contentItem(), QStringLiteral("hadith-card-0")) != nullptr; };

  // The book in memory: the route to its first frame with cards.
  std::vector<double> warm;
  for (int i = 0; i < 8; ++i) {
    router.go(QStringLiteral("/more"));
    bench::settle(500);
    warm.push_back(bench::untilFrame(
        view, [&] { router.go(route); }, cardsShown));
  }
  // A fresh load: from the book's arrival in the view model to the first frame with cards.
  std::vector<double> afterLoad;
  for (int i = 0; i < 5; ++i) {
    router.go(QStringLiteral("/more"));
    bench::settle(500);
    c.invalidate(hadithBookProvider(kPack));
    QElapsedTimer sinceLoad;
    bool loaded = false;
    QEventLoop loop;
    QMetaObject::Connection watch;
    QTimer poll;
    poll.setInterval(0);
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* vm = view.contentItem()->findChild<HadithBookModel*>();
      if (!loaded && vm && vm->book()) {
        loaded = true;
        sinceLoad.start();
      }
      if (loaded && cardsShown()) loop.quit();
    });
    QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
      if (loaded && cardsShown()) loop.quit();
      view.update();
    });
    router.go(route);
    poll.start();
    QTimer::singleShot(10000, &loop, &QEventLoop::quit);
    loop.exec();
    poll.stop();
    afterLoad.push_back(loaded ? double(sinceLoad.nsecsElapsed()) / 1e6 : -1);
  }
  std::printf("\"%s\" to the first frame with cards, book in memory: median %.1f ms, max %.1f ms\n", qPrintable(route),
              bench::median(warm), *std::max_element(warm.begin(), warm.end()));
  std::printf("book loaded to the first frame with cards: median %.1f ms, max %.1f ms (goal <= 100)\n",
              bench::median(afterLoad), *std::max_element(afterLoad.begin(), afterLoad.end()));

  // Typing in the book's search field: each keystroke to the frame that shows it.
  bench::settle(500);
  QQuickItem* field = bench::findItem(view.contentItem(), QStringLiteral("hadith-book-search"));
  auto* vm = view.contentItem()->findChild<HadithBookModel*>();
  if (!field || !vm) return void(std::printf("no search field\n"));
  std::vector<double> typed;
  for (const QString& q : kQueries) {
    for (qsizetype n = 1; n <= q.size(); ++n) {
      const QString text = q.left(n);
      typed.push_back(bench::untilFrame(
          view, [&] { field->setProperty("text", text); }, [&] { return vm->query() == text; }));
    }
    field->setProperty("text", QString());
    bench::settle(100);
  }
  std::printf("keystroke to frame in the book (%zu keystrokes): median %.2f ms, max %.2f ms\n", typed.size(),
              bench::median(typed), *std::max_element(typed.begin(), typed.end()));

  bench::settle(500);
  QQuickItem* list = bench::findItem(view.contentItem(), QStringLiteral("hadith-cards"));
  if (!list) return void(std::printf("no card list\n"));
  const std::vector<double> idle = bench::idleFrames(view, 120);
  std::vector<double> scroll;
  for (int i = 0; i < 600; ++i) {
    const qreal y = list->property("contentY").toReal() + 37;
    scroll.push_back(bench::untilFrame(
        view, [&] { list->setProperty("contentY", y); }, [] { return true; }));
  }
  std::printf(
      "scrolling 37 px a frame, 600 frames: median %.2f ms, 90th %.2f ms, max %.2f ms; a frame that changes "
      "nothing: median %.2f ms (goal: scrolling median <= idle + 3)\n",
      bench::median(scroll), bench::percentile(scroll, 0.9), *std::max_element(scroll.begin(), scroll.end()),
      bench::median(idle));
  view.setSource(QUrl());
}

}  // namespace

int main(int argc, char** argv) {
  bench::unthrottledFrames();
  QApplication app(argc, argv);
  bench::RootViewState state;
  StateContainer& c = state.container;
  install(c, state.folders.filePath(QStringLiteral("documents")));
  partFigures(state.folders.filePath(QStringLiteral("documents/packs/")) + kPack + QStringLiteral("/v1/hadiths.json"));
  loadFigures(c);
  searchFigures(c);
  if (!QCoreApplication::arguments().contains(QStringLiteral("--model-only"))) viewFigures(c);
  return 0;
}
