// The Qur'an text on the UI thread: the first ayahsForSurah(2) (the whole load, measured in a
// fresh process each run with the files in the page cache: wall time and the UI thread's own CPU
// time), a later ayahsForSurah(2), dailyVerse, and a folded search over all 6,236 ayahs (both
// translations and both transliterations) with keys prepared once off the UI thread, beside a
// plain matchesFolded pass over the same texts.
#include "app/core/util/assets.h"
#include "app/core/util/search_fold.h"
#include "app/domain/quran/quran_text.h"
#include "bench/bench_util.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProcess>
#include <QtConcurrent>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {
using bench::median;
using bench::wait;

// The reading of a CPU clock in milliseconds: 1 s and 500,000,000 ns give 1500. Only the
// difference of two readings is of use.
double cpuMs(clockid_t clock) {
  timespec ts{};
  clock_gettime(clock, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

// The child process's side of the benchmark. Its one line of output, wall, UI thread and whole
// process times parted by spaces, is what main splits, so the order must match and nothing else
// may be printed to stdout. A wrong ayah count gives exit code 1, which stops the parent.
int firstLoad() {
  QElapsedTimer clock;
  // The thread clock counts this thread alone and the process clock all threads, so work done on
  // other threads shows only in the second.
  const double cpu0 = cpuMs(CLOCK_THREAD_CPUTIME_ID);
  const double all0 = cpuMs(CLOCK_PROCESS_CPUTIME_ID);
  clock.start();
  const auto future = QuranText::ayahsForSurah(2);
  const auto ayahs = wait(future);
  const double wallMs = clock.nsecsElapsed() / 1e6;
  const double uiMs = cpuMs(CLOCK_THREAD_CPUTIME_ID) - cpu0;
  const double allMs = cpuMs(CLOCK_PROCESS_CPUTIME_ID) - all0;
  if (ayahs.size() != 286) return 1;
  std::printf("%.3f %.3f %.3f\n", wallMs, uiMs, allMs);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  // Comes after the assets folder is set, which the child needs too, but before any file is read
  // here, so that the load is the first thing the child does with the text.
  if (app.arguments().contains(QStringLiteral("--first-load"))) return firstLoad();

  // Page cache: read every file once.
  for (const QString& path : QuranText::assetPaths()) readAsset(path);

  const int runs = 9;
  std::vector<double> wall, ui, all;
  for (int i = 0; i < runs; ++i) {
    // A load can be the first only once in a process, so each run starts this program again. The
    // runs follow one another and do not compete for the processor.
    QProcess child;
    child.start(app.applicationFilePath(), {QStringLiteral("--first-load")});
    // One run that fails or takes over 30 s ends the whole benchmark, rather than leaving a median
    // over fewer runs.
    if (!child.waitForFinished(30000) || child.exitCode() != 0) {
      std::fprintf(stderr, "first-load run failed\n");
      return 1;
    }
    const QStringList parts = QString::fromUtf8(child.readAllStandardOutput()).trimmed().split(u' ');
    wall.push_back(parts.value(0).toDouble());
    ui.push_back(parts.value(1).toDouble());
    all.push_back(parts.value(2).toDouble());
  }
  std::printf("first ayahsForSurah(2), %d fresh processes: wall median %.2f ms (max %.2f)\n", runs, median(wall),
              *std::max_element(wall.begin(), wall.end()));
  std::printf("  UI thread CPU median %.2f ms (max %.2f); CPU of all threads median %.2f ms\n", median(ui),
              *std::max_element(ui.begin(), ui.end()), median(all));

  // So far this process has only read the raw files; the load here, outside the timing, makes the
  // calls below later ones.
  wait(QuranText::ayahsForSurah(2));
  {
    const int n = 20000;
    QElapsedTimer clock;
    clock.start();
    qsizetype total = 0;
    // Adding up the sizes uses each result, and total / n prints the ayahs per call, 286, as a
    // check.
    for (int i = 0; i < n; ++i) total += QuranText::ayahsForSurah(2).result().size();
    std::printf("later ayahsForSurah(2): %.4f ms per call (%lld ayahs)\n", clock.nsecsElapsed() / 1e6 / n,
                static_cast<long long>(total / n));
  }
  {
    const int n = 200000;
    // A fixed moment, so that runs on different days ask for the same verse.
    const QDateTime at(QDate(2027, 2, 14), QTime(9, 0));
    QElapsedTimer clock;
    clock.start();
    int sum = 0;
    // The sum fits an int: even ayah 286 every time gives 57,200,000.
    for (int i = 0; i < n; ++i) sum += QuranText::dailyVerse(at).result().ayah;
    std::printf("dailyVerse: %.3f us per call (%d)\n", clock.nsecsElapsed() / 1e3 / n, sum / n);
  }

  // Search texts: both transliterations and both translations of every ayah.
  QStringList texts;
  for (int s = 1; s <= 114; ++s) {
    for (const Ayah& a : wait(QuranText::ayahsForSurah(s))) {
      // One entry for each ayah, so a hit below counts an ayah once however often the word occurs
      // in it. The spaces keep the last word of one text from joining the first of the next.
      texts << a.transliterationEn + u' ' + a.transliterationId + u' ' + a.translationEn + u' ' + a.translationId;
    }
  }
  QElapsedTimer prep;
  prep.start();
  // Blocks until every text is folded, so the time is elapsed time, not CPU time summed over the
  // threads. The keys keep the order of the texts.
  const QStringList keys = QtConcurrent::blockingMapped(texts, [](const QString& t) { return foldDiacritics(t); });
  const double prepMs = prep.nsecsElapsed() / 1e6;

  const QStringList queries = {QStringLiteral("mercy"),         QStringLiteral("ar-rahim"), QStringLiteral("Mūsā"),
                               QStringLiteral("orang beriman"), QStringLiteral("kiamat"),   QStringLiteral("zzqx")};
  {
    QElapsedTimer clock;
    clock.start();
    int hits = 0;
    for (const QString& q : queries) {
      // The query is folded once, inside the timing, since a real search must do it as well; the
      // texts' folding is left out and reported as prepMs.
      const QString key = foldDiacritics(q).trimmed();
      for (const QString& k : keys) hits += k.contains(key) ? 1 : 0;
    }
    std::printf(
        "folded search over %lld ayahs with prepared keys: %.2f ms per query (%d hits; keys prepared off the UI thread "
        "in %.1f ms)\n",
        static_cast<long long>(keys.size()), clock.nsecsElapsed() / 1e6 / queries.size(), hits, prepMs);
  }
  {
    QElapsedTimer clock;
    clock.start();
    // The texts and queries go in unfolded, with no prepared keys, so each of the 6 x 6,236 =
    // 37,416 calls bears its full cost. As above, the hits are summed over all queries while the
    // time is divided by their number.
    int hits = 0;
    for (const QString& q : queries)
      for (const QString& t : texts) hits += matchesFolded(t, q) ? 1 : 0;
    std::printf("plain matchesFolded pass over the same texts: %.2f ms per query (%d hits)\n",
                clock.nsecsElapsed() / 1e6 / queries.size(), hits);
  }
  return 0;
}
