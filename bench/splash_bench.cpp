// The splash screen's own cost while it shows: CPU time of the whole process (every thread) over
// the 2.2 s after its first frame, and the frames drawn, 1280×720 in software rendering; beside
// the same screen with reduced motion (nothing animates: what showing it costs by itself). Five
// processes of each, alternating; medians.
//   QT_QPA_PLATFORM=offscreen build/bench/bench_splash
#include "app/app.h"
#include "bench/bench_app.h"
#include "bench/bench_util.h"

#include <QGuiApplication>
#include <QProcess>
#include <QQuickView>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTimer>

#include <sys/resource.h>

#include <cstdio>
#include <vector>

namespace {

double cpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return double(t.tv_sec) * 1e3 + double(t.tv_usec) / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// One showing in this process: prints "splash <cpu ms> <frames>".
int showOnce(bool still) {
  bench::AppState state;
  bench::loadAppResources();
  AppFrame::instance()->apply({.locale = QStringLiteral("en"), .reduceMotion = still});
  QQuickView view;
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(1280, 720);
  view.setSource(QUrl(QStringLiteral("qrc:/Tavrel/features/splash/presentation/SplashScreen.qml")));
  if (view.status() != QQuickView::Ready) return 1;
  int frames = -1;
  double start = 0;
  QEventLoop loop;
  QObject::connect(&view, &QQuickWindow::frameSwapped, &loop, [&] {
    if (frames++ < 0) {
      start = cpuMs();
      QTimer::singleShot(2200, &loop, &QEventLoop::quit);
    }
  });
  view.show();
  loop.exec();
  std::printf("splash %.1f %d\n", cpuMs() - start, frames);
  view.setSource(QUrl());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
  QGuiApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == u"--one") return showOnce(args[2] == u"still");

  std::vector<double> cpu[2], frames[2];
  for (int i = 0; i < 10; ++i) {
    const int still = i % 2;
    QProcess p;
    p.start(QCoreApplication::applicationFilePath(),
            {QStringLiteral("--one"), still ? QStringLiteral("still") : QStringLiteral("moving")});
    p.waitForFinished(60000);
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split(u'\n')) {
      const QStringList f = line.split(u' ');
      if (f.value(0) == u"splash" && f.size() == 3) {
        cpu[still].push_back(f[1].toDouble());
        frames[still].push_back(f[2].toDouble());
      }
    }
  }
  if (cpu[0].empty() || cpu[1].empty()) return 1;
  std::printf(
      "splash, 2.2 s after its first frame: %.0f ms of CPU in %.0f frames; without motion %.0f ms in %.0f "
      "frames\n",
      bench::median(cpu[0]), bench::median(frames[0]), bench::median(cpu[1]), bench::median(frames[1]));
  return 0;
}
