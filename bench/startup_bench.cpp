// Cold start of `tavrel` to its first frame (the splash screen) and the process's peak resident
// memory (VmHWM), each run next to a minimal Qt Quick window (one rectangle, one text, the same
// window size) started the same way, so the figures can be read against what Qt Quick alone costs
// on this machine. Goals: first frame at most 1.3 times the minimal window's, peak memory at most
// 1.5 times. Then the program at home (a place saved and the setup done, 7 s after its start: the
// home built and its start-up work done) beside the minimal window after as long: the shared
// libraries mapped (goal at most 1.3 times) and the peak memory (goal at most 1.6 times).
// Run it under a display and a session bus with software rendering:
//   xvfb-run -a dbus-run-session -- build/bench/bench_startup [runs]
// (QT_QUICK_BACKEND=software unless set)
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <set>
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

// The shared libraries a process has mapped.
int mappedLibraries(qint64 pid) {
  QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
  if (!maps.open(QIODevice::ReadOnly)) return -1;
  std::set<QByteArray> paths;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const qsizetype slash = line.indexOf('/');
    if (slash < 0) continue;
    const QByteArray path = line.mid(slash);
    if (path.endsWith(".so") || path.contains(".so.")) paths.insert(path);
  }
  return static_cast<int>(paths.size());
}

// A place saved and the setup done: the splash leaves for the home.
void seedHome(const QString& home) {
  const QString dir = home + QStringLiteral("/.local/share/Tavrel/Tavrel");
  QDir().mkpath(dir);
  QFile prefs(dir + QStringLiteral("/preferences.json"));
  if (prefs.open(QIODevice::WriteOnly)) {
    prefs.write(R"({"s.setupDone": true, "s.onboarded": true, "s.lat": -6.2, "s.lng": 106.8167, )"
                R"("s.locLabel": "Jakarta"})");
  }
}

struct AtHome {
  std::vector<int> libraries;
  std::vector<qint64> kib;
};

// One cold start in a fresh home folder, to the "[app] first frame" line; false when none came.
// With `atHome`, the folder holds a saved place and the process is read after `homeMs`.
bool startOnce(const QString& program, Figures& into, AtHome* atHome = nullptr, int homeMs = 7000) {
  QTemporaryDir home;
  if (atHome) seedHome(home.path());
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", home.path());
  env.insert("HOME", home.path());
  env.insert("XDG_DATA_HOME", home.path() + QStringLiteral("/.local/share"));
  env.insert("XDG_CONFIG_HOME", home.path() + QStringLiteral("/.config"));
  env.insert("XDG_CACHE_HOME", home.path() + QStringLiteral("/.cache"));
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
  if (atHome) {
    QThread::msleep(static_cast<unsigned long>(homeMs));
    atHome->libraries.push_back(mappedLibraries(p.processId()));
    atHome->kib.push_back(peakKiB(p.processId()));
    p.kill();
    p.waitForFinished();
    return true;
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

  AtHome tavrelHome, minimalHome;
  for (int i = 0; i < 3; ++i) {
    if (!startOnce(QStringLiteral(TAVREL_BUILD_DIR "/bench/bench_minimal_quick_window"), minimal, &minimalHome))
      return 1;
    if (!startOnce(QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), tavrel, &tavrelHome)) return 1;
  }
  const auto most = [](const auto& v) { return *std::max_element(v.begin(), v.end()); };
  const int tLibs = most(tavrelHome.libraries), mLibs = most(minimalHome.libraries);
  const double tKib = double(most(tavrelHome.kib)), mKib = double(most(minimalHome.kib));
  std::printf(
      "at home after 7 s (3 starts): shared libraries tavrel %d, minimal window %d; ratio %.2f (goal <= 1.30)\n", tLibs,
      mLibs, double(tLibs) / mLibs);
  std::printf("  peak resident memory: tavrel %.1f MB, minimal window %.1f MB; ratio %.2f (goal <= 1.60)\n",
              tKib / 1024, mKib / 1024, tKib / mKib);
  return 0;
}
