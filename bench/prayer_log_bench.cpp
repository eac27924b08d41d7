// Ten years of prayer log (18,250 rows):
//  - the tracker's four queries together (streak, today's count, 30-day counts, 30-day totals),
//    issued at once as the tracker does after every change, until the last answer arrives;
//  - a status logged from the home strip (what a tap in the log sheet does) until the frame in
//    which the strip shows it, in a real window (run under Xvfb or with QT_QPA_PLATFORM).
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/assets.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/features/dashboard/presentation/prayer_cards_models.h"
#include "bench/bench_util.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

// Builds ten years of log rows in a temporary database, then times the repository's queries and
// the on-screen strip against them and prints the figures to stdout. One fixed moment serves as
// the clock and as both ticks, so the rows, the queries and the home screen agree on which day is
// today. The overrides are in place before the container is first read. The queries run before the
// taps, so they time the log just as it was filled.
extern void qml_register_types_Tavrel();

namespace {
using bench::median;
using bench::percentile;
using bench::wait;
constexpr int kDays = 3650;
const QStringList kFive{"fajr", "dhuhr", "asr", "maghrib", "isha"};

// Ten years of days, every prayer logged with a status that varies, in one transaction.
void fill(AppDatabase& db, const QDate& today) {
  wait(db.run([today](DbSession& s) {
    s.connection().execute(QStringLiteral("BEGIN"));
    const QStringList statuses{"prayed", "onTime", "inJamaah", "missed", "prayed", "onTime", "prayed"};
    // Counting starts at 1, so the newest rows are yesterday's and today is left empty for the
    // taps to fill.
    for (int d = 1; d <= kDays; ++d) {
      const QString key = prayer_log_detail::dateKey(today.addDays(-d));
      for (int p = 0; p < 5; ++p) {
        // The index shifts by one per day and per prayer: day 1 runs from statuses[1] for fajr to
        // statuses[5] for isha, day 2 starts at statuses[2], and the pattern repeats every seven
        // days.
        s.connection().execute(
            QStringLiteral(R"(INSERT INTO "prayer_log" ("date", "prayer", "status") VALUES ('%1', '%2', '%3'))")
                .arg(key, kFive[p], statuses[(d + p) % statuses.size()]));
      }
    }
    s.connection().execute(QStringLiteral("COMMIT"));
    return 0;
  }));
}

void queries(PrayerLogRepo& repo, const QDate& today) {
  std::vector<double> ms;
  for (int run = 0; run < 60; ++run) {
    QElapsedTimer t;
    t.start();
    // All four are started before the first wait. Waiting after each call would measure their sum
    // one after another instead of the time to the last answer.
    auto streak = repo.currentStreak();
    auto count = repo.countLogged(today);
    auto counts = repo.dailyCountsLast();
    auto totals = repo.totalsLast();
    wait(streak);
    wait(count);
    wait(counts);
    wait(totals);
    ms.push_back(static_cast<double>(t.nsecsElapsed()) / 1e6);
  }
  std::printf("tracker's four queries over %d rows: median %.3f ms, p90 %.3f ms (goal < 5 ms)\n", kDays * 5, median(ms),
              percentile(ms, 0.9));
}

void tapToFrame(StateContainer& c) {
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1000, 700);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/features/dashboard/presentation/HomeScreen.qml")));
  if (view.status() != QQuickView::Ready) {
    std::printf("tap to frame: the home screen did not load\n");
    return;
  }
  view.show();
  auto* stripItem = view.rootObject()->findChild<QQuickItem*>(QStringLiteral("home-status-strip"));
  auto* strip = stripItem ? stripItem->findChild<PrayerStatusStripModel*>() : nullptr;
  if (!strip) {
    std::printf("tap to frame: no strip\n");
    return;
  }
  // Events are pumped here until the strip has its data, for ten seconds at most, so that its
  // first load is not counted in the first tap.
  QElapsedTimer ready;
  ready.start();
  while (!strip->ready() && ready.elapsed() < 10000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  (void)c;

  // Neighbouring entries differ, also from the last back to the first, so each tap changes the
  // stored status and gives the model something to report.
  const QStringList cycle{"onTime", "inJamaah", "prayed", "missed"};
  std::vector<double> ms;
  std::vector<int> frames;
  for (int i = 0; i < 40; ++i) {
    const QString status = cycle[i % cycle.size()];
    bool shown = false;
    int framesSeen = 0;
    double at = 0;
    QElapsedTimer t;
    QEventLoop loop;
    auto dataConn = QObject::connect(strip->cells(), &QAbstractItemModel::dataChanged, &loop, [&] { shown = true; });
    // Swaps before the data change are counted but do not stop the clock. With one swap before the
    // change and one after it, the round ends with framesSeen at 2.
    auto frameConn = QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
      ++framesSeen;
      if (shown) {
        at = static_cast<double>(t.nsecsElapsed()) / 1e6;
        loop.quit();
      }
    });
    // Ends a round in which no frame follows the change; at then stays 0 and the round is left out
    // of the figures.
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    t.start();
    strip->log(QStringLiteral("fajr"), status);
    view.update();
    loop.exec();
    // Both lambdas refer to locals of this round, so they are detached before those go out of
    // scope.
    QObject::disconnect(dataConn);
    QObject::disconnect(frameConn);
    if (at > 0) {
      ms.push_back(at);
      frames.push_back(framesSeen);
    }
  }
  // max_element below is dereferenced, which needs at least one sample.
  if (ms.empty()) {
    std::printf("tap to frame: no frame showed the status\n");
    return;
  }
  std::printf(
      "log from the strip to the frame showing it: median %.2f ms, p90 %.2f ms, max %.2f ms, "
      "median frames %d (goal: within two frames, 33 ms)\n",
      median(ms), percentile(ms, 0.9), *std::max_element(ms.begin(), ms.end()),
      static_cast<int>(median(std::vector<double>(frames.begin(), frames.end()))));
}

}  // namespace

int main(int argc, char** argv) {
  QGuiApplication app(argc, argv);
  qml_register_types_Tavrel();
  // The frame is drawn as in the program: its icon and text fonts from the built assets.
  setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
  registerAppFonts();
  // Declared before the database and the container, so it is destroyed after them and the
  // directory is removed last.
  QTemporaryDir dir;
  auto db = std::make_shared<AppDatabase>(dir.path());
  const QDateTime now(QDate(2026, 6, 10), QTime(10, 0));
  fill(*db, now.date());

  StateContainer c;
  StateContainer::setInstance(&c);
  test_app::useDatabase(c, db);
  test_app::useClock(c, [now] { return now; });
  c.overrideProvider(minuteTickProvider, [now](Ref<QDateTime>&) { return now; });
  c.overrideProvider(dayTickProvider, [now](Ref<QDate>&) { return now.date(); });

  queries(*c.read(prayerLogRepoProvider), now.date());
  tapToFrame(c);
  // Cleared while c is still alive, so the global pointer does not outlast it.
  StateContainer::setInstance(nullptr);
  return 0;
}
