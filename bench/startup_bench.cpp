// Cold start of `tavrel` to its first frame, and the process's peak resident memory (VmHWM).
// Run it under a display (xvfb-run) with software rendering:
//   xvfb-run -a bench/run-startup     or     QT_QUICK_BACKEND=software build/bench/bench_startup
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
qint64 peakKiB(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  }
  return -1;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  std::vector<double> ms;
  std::vector<qint64> kib;
  for (int i = 0; i < runs; ++i) {
    QTemporaryDir home;
    QProcess p;
    auto env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", home.path());
    env.insert("HOME", home.path());
    env.insert("QT_LOGGING_RULES", "tavrel.app.debug=true");
    if (!env.contains("QT_QUICK_BACKEND")) env.insert("QT_QUICK_BACKEND", "software");
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    QElapsedTimer timer;
    timer.start();
    p.start(QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), {});
    QByteArray out;
    while (!out.contains("[app] first frame") && p.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
      p.waitForReadyRead(5);
      out += p.readAll();
    }
    const double elapsed = timer.nsecsElapsed() / 1e6;
    if (!out.contains("[app] first frame")) {
      std::fprintf(stderr, "no first frame:\n%s\n", out.constData());
      return 1;
    }
    QThread::msleep(300);  // let the first second of work settle before reading the peak
    kib.push_back(peakKiB(p.processId()));
    ms.push_back(elapsed);
    p.kill();
    p.waitForFinished();
  }
  std::sort(ms.begin(), ms.end());
  std::printf("startup to first frame: median %.1f ms, min %.1f ms, max %.1f ms over %d runs\n", ms[ms.size() / 2],
              ms.front(), ms.back(), runs);
  std::printf("peak resident memory: %.1f MB\n", *std::max_element(kib.begin(), kib.end()) / 1024.0);
  return 0;
}
