// The home dashboard in the root view at "/home", 1280×720, software rendering, over a seeded
// folder (a place, a year of prayer log, 40 favourites, reading progress with a last position):
//  - time from loading the root view to the first frame in which every card with data shows it,
//    beside the same root view at a screen that has no content yet (the empty page);
//  - the process's peak memory once the home shows;
//  - one rebuild of the home's view model (a minute tick with only that model listening);
//  - scrolling the dashboard (one column, 700 pixels wide) by 8 pixels a frame: frame times;
//  - leaving the splash for the home: the frame of the change, once the home was built behind the
//    splash and once right after the splash's first frame (before anything was built ahead), beside
//    frames that change nothing.
// Run with QT_QPA_PLATFORM=offscreen (or under a display).
#include "app/app.h"
#include "app/core/preview/preview_options.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/features/dashboard/presentation/home_screen_model.h"
#include "bench/bench_app.h"
#include "bench/bench_quick.h"
#include "bench/bench_util.h"
#include "tests/support/test_app.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <functional>
#include <tuple>
#include <vector>

namespace {
using bench::median;
using bench::percentile;
using bench::wait;

long peakKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : f.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

void seed(StateContainer& c, const QDateTime& now) {
  wait(c.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
    return s.copyWith({.locationLat = 52.52, .locationLng = 13.405, .locationLabel = std::optional<QString>("Berlin")});
  }));
  const auto db = c.read(appDatabaseProvider);
  const QStringList five{"fajr", "dhuhr", "asr", "maghrib", "isha"};
  const QStringList statuses{"prayed", "on_time", "in_jamaah", "missed", "prayed", "on_time"};
  const QDate today = now.date();
  wait(db->run([today, five, statuses](DbSession& s) {
    s.connection().execute(QStringLiteral("BEGIN"));
    for (int d = 1; d <= 365; ++d) {
      const QString key = prayer_log_detail::dateKey(today.addDays(-d));
      for (int p = 0; p < 5; ++p) {
        s.connection().execute(
            QStringLiteral(R"(INSERT INTO "prayer_log" ("date", "prayer", "status") VALUES ('%1', '%2', '%3'))")
                .arg(key, five[p], statuses[(d + p) % statuses.size()]));
      }
    }
    s.connection().execute(QStringLiteral("COMMIT"));
    return 0;
  }));
  const auto favorites = c.read(favoritesRepoProvider);
  for (int i = 1; i <= 40; ++i) wait(favorites->add(QStringLiteral("quran-ayah"), QStringLiteral("2:%1").arg(i)));
  wait(c.read(khatamRepoProvider)->setCurrentPosition(41));
  wait(c.read(lastReadRepoProvider)->save(41, 5));
}

// Loads the root view at `route` and returns the milliseconds to the first frame in which
// `ready(root)` holds (-1 after 10 s).
double loadUntil(StateContainer& c, QQuickView& view, const QString& route,
                 const std::function<bool(QQuickItem*)>& ready) {
  setPreviewOptions({QStringLiteral("dark"), QStringLiteral("en"), route});
  c.read(routerProvider)->go(route);
  QElapsedTimer t;
  t.start();
  double at = -1;
  QEventLoop loop;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    if (at < 0 && view.rootObject() && ready(view.rootObject())) {
      at = double(t.nsecsElapsed()) / 1e6;
      loop.quit();
    } else {
      view.update();
    }
  });
  QTimer::singleShot(10000, &loop, &QEventLoop::quit);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/App.qml")));
  view.show();
  if (at < 0) loop.exec();
  return at;
}

bool shows(QQuickItem* root, const char* name) {
  auto* item = root->findChild<QQuickItem*>(QString::fromLatin1(name));
  return item && item->isVisible() && item->height() > 0;
}

// One cold load in a process of its own: the root view at `route`; for "/home" also the scroll.
int loadOnly(StateContainer& c, const QString& route) {
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 720);
  const bool home = route == u"/home";
  const double ms = loadUntil(c, view, route, [home](QQuickItem* root) {
    return !home || (shows(root, "nextTime") && shows(root, "home-status-strip") && shows(root, "khatam-tile") &&
                     shows(root, "continue-reading-tile") && shows(root, "daily-verse-card") &&
                     shows(root, "home-context-strip"));
  });
  std::printf("load %s %.1f %.1f\n", qPrintable(route), ms, double(peakKiB()) / 1024.0);
  if (!home) return 0;

  auto* flick = view.rootObject() ? view.rootObject()->findChild<QQuickItem*>(QStringLiteral("home-flick")) : nullptr;
  if (!flick) return 1;
  // One column (700 pixels), so that the page is taller than the window.
  view.resize(700, 720);
  for (int i = 0; i < 5; ++i) {
    view.update();
    QEventLoop settle;
    QTimer::singleShot(20, &settle, &QEventLoop::quit);
    settle.exec();
  }
  std::vector<double> frames;
  QElapsedTimer t;
  QEventLoop loop;
  int step = 0;
  const double maxY = std::max(0.0, flick->property("contentHeight").toDouble() - flick->height());
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    if (step > 0) frames.push_back(double(t.nsecsElapsed()) / 1e6);
    if (++step > 240) return loop.quit();
    t.restart();
    const double y = std::fmod(step * 8.0, 2 * maxY + 1);
    flick->setProperty("contentY", y <= maxY ? y : 2 * maxY - y);
    view.update();
  });
  QTimer::singleShot(20000, &loop, &QEventLoop::quit);
  view.update();
  loop.exec();
  if (frames.empty()) return 1;
  std::printf("scroll %zu %.0f %.2f %.2f\n", frames.size(), maxY, median(frames), percentile(frames, 0.9));
  return 0;
}

// In a process of its own: the root view at the splash; after `settleMs` the router goes home.
// Prints the milliseconds of that change to the first frame that shows the home, and the median of
// ten frames that change nothing at the home afterwards.
int switchOnly(StateContainer& c, int settleMs) {
  c.read(sharedPrefsProvider)->setBool(QStringLiteral("s.setupDone"), true);
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 720);
  const double first =
      loadUntil(c, view, QStringLiteral("/splash"), [](QQuickItem* root) { return shows(root, "splash-screen"); });
  if (first < 0) return 1;
  if (settleMs > 0) {
    QEventLoop settle;
    QTimer::singleShot(settleMs, &settle, &QEventLoop::quit);
    settle.exec();
  }
  Router& router = *c.read(routerProvider);
  const double ms = bench::untilFrame(
      view, [&router] { router.go(QStringLiteral("/home")); },
      [&view] { return shows(view.rootObject(), "home-flick") && !shows(view.rootObject(), "splash-screen"); });
  const double idle = median(bench::idleFrames(view, 10));
  std::printf("switch %.2f %.2f\n", ms, idle);
  return ms < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  bench::loadAppResources();

  bench::AppState state;
  StateContainer& c = state.container;
  const QDateTime now(QDate(2026, 6, 10), QTime(16, 10));
  test_app::useClock(c, [now] { return now; });
  seed(c, now);
  AppFrame::instance()->followSettings(c);

  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == u"--load") {
    const int code = loadOnly(c, args[2]);
    StateContainer::setInstance(nullptr);
    return code;
  }
  if (args.size() == 3 && args[1] == u"--switch") {
    const int code = switchOnly(c, args[2].toInt());
    StateContainer::setInstance(nullptr);
    return code;
  }

  {
    // One rebuild: the minute moves and only this model listens.
    HomeScreenModel vm(&c, nullptr);
    std::vector<double> us;
    for (int i = 1; i <= 400; ++i) {
      QElapsedTimer t;
      t.start();
      c.set(minuteTickProvider, now.addSecs(60 * i));
      us.push_back(double(t.nsecsElapsed()) / 1e3);
    }
    std::printf("view-model rebuild: median %.1f µs, p90 %.1f µs (goal < 1 ms)\n", median(us), percentile(us, 0.9));
  }
  StateContainer::setInstance(nullptr);

  // Each page loads cold in a process of its own (same seed), three times; medians.
  const auto run = [&](const QString& route) {
    std::vector<double> ms, mb;
    QStringList scroll;
    for (int i = 0; i < 3; ++i) {
      QProcess p;
      p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--load"), route});
      p.waitForFinished(60000);
      for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u' ');
        if (f.value(0) == u"load" && f.size() == 4) {
          ms.push_back(f[2].toDouble());
          mb.push_back(f[3].toDouble());
        } else if (f.value(0) == u"scroll") {
          scroll = f;
        }
      }
    }
    return std::tuple(ms.empty() ? -1 : median(ms), mb.empty() ? -1 : median(mb), scroll);
  };
  const auto [emptyMs, emptyMb, none] = run(QStringLiteral("/news"));
  const auto [homeMs, homeMb, scroll] = run(QStringLiteral("/home"));
  std::printf("first frame with every card: home %.1f ms, empty page %.1f ms, difference %.1f ms (goal ≤ 150 ms)\n",
              homeMs, emptyMs, homeMs - emptyMs);
  std::printf("peak memory: home %.1f MB, empty page %.1f MB (goal < 80 MB)\n", homeMb, emptyMb);
  if (scroll.size() == 5) {
    std::printf(
        "scrolling (%s frames, 8 px each, %s px of content, one column): median %s ms, p90 %s ms a frame "
        "(goal ≤ 16.7 ms, 60 fps)\n",
        qPrintable(scroll[1]), qPrintable(scroll[2]), qPrintable(scroll[3]), qPrintable(scroll[4]));
  }
  (void)none;

  // Leaving the splash: after 1.5 s (the home built behind it) and at once; five processes each.
  for (const int settleMs : {1500, 0}) {
    std::vector<double> ms, idle;
    for (int i = 0; i < 5; ++i) {
      QProcess p;
      p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--switch"), QString::number(settleMs)});
      p.waitForFinished(60000);
      for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
        const QStringList f = line.split(u' ');
        if (f.value(0) == u"switch" && f.size() == 3) {
          ms.push_back(f[1].toDouble());
          idle.push_back(f[2].toDouble());
        }
      }
    }
    if (ms.empty()) continue;
    std::printf("splash → home %s: %.1f ms, a frame that changes nothing %.1f ms (goal ≤ that + 4 ms)\n",
                settleMs > 0 ? "after 1.5 s on the splash" : "right after its first frame", median(ms), median(idle));
  }
  return 0;
}
