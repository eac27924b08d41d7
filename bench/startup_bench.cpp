// Cold start of `tavrel` to its first frame (the splash screen) and the process's peak resident
// memory (VmHWM), each run next to a minimal Qt Quick window (one rectangle, one text, the same
// window size) started the same way, so the figures can be read against what Qt Quick alone costs
// on this machine. Goals: first frame at most 1.3 times the minimal window's, peak memory at most
// 1.5 times. Run it under a display (xvfb-run) with software rendering:
//   xvfb-run -a build/bench/bench_startup [runs]     (QT_QUICK_BACKEND=software unless set)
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

struct Figures {
  std::vector<double> ms;
  std::vector<qint64> kib;
  double median() {
    std::sort(ms.begin(), ms.end());
    return ms[ms.size() / 2];
  }
  double peakMiB() const { return *std::max_element(kib.begin(), kib.end()) / 1024.0; }
};

// One cold start in a fresh home folder, to the "[app] first frame" line; false when none came.
bool startOnce(const QString& program, Figures& into) {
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
  p.start(program, {});
  QByteArray out;
  while (!out.contains("[app] first frame") && p.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
    p.waitForReadyRead(5);
    out += p.readAll();
  }
  const double elapsed = timer.nsecsElapsed() / 1e6;
  if (!out.contains("[app] first frame")) {
    std::fprintf(stderr, "%s: no first frame:\n%s\n", qPrintable(program), out.constData());
    return false;
  }
  QThread::msleep(300);  // let the first second of work settle before reading the peak
  into.kib.push_back(peakKiB(p.processId()));
  into.ms.push_back(elapsed);
  p.kill();
  p.waitForFinished();
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  Figures tavrel, minimal;
  // Alternating, so that a busy moment of the machine falls on both programs alike.
  for (int i = 0; i < runs; ++i) {
    if (!startOnce(QStringLiteral(TAVREL_BUILD_DIR "/bench/bench_minimal_quick_window"), minimal)) return 1;
    if (!startOnce(QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), tavrel)) return 1;
  }
  const double tMs = tavrel.median(), mMs = minimal.median();
  std::printf(
      "first frame, median of %d cold starts: tavrel (splash) %.1f ms [%.1f .. %.1f], "
      "minimal window %.1f ms [%.1f .. %.1f]; ratio %.2f (goal <= 1.30)\n",
      runs, tMs, tavrel.ms.front(), tavrel.ms.back(), mMs, minimal.ms.front(), minimal.ms.back(), tMs / mMs);
  std::printf("peak resident memory: tavrel %.1f MB, minimal window %.1f MB; ratio %.2f (goal <= 1.50)\n",
              tavrel.peakMiB(), minimal.peakMiB(), tavrel.peakMiB() / minimal.peakMiB());
  return 0;
}
