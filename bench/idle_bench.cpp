// Idle at home: `tavrel` started in a fresh home folder with a place set, left alone at its home
// screen. After it settles (Qt's font cache trims itself every 10 s for about the first minute),
// three windows: the voluntary context switches of its threads, read from /proc; the main
// thread's wake-ups from its event loop's waits; all threads' file-system calls. The last two
// with strace when it is installed (tracing adds switches of its own, hence separate windows).
// Goals: at most 2 wake-ups a minute beyond the minute tick, no file-system calls. Run it under a
// display and a session bus (without one the desktop services, the in-app adhan among them, do
// not start), with software rendering:
//   xvfb-run -a dbus-run-session -- build/bench/bench_idle [settle s] [window s] [program]
// (defaults 60, 60 and this build's tavrel; another build's program gives its figures to compare).
// strace must be allowed to attach (root, or kernel.yama.ptrace_scope 0).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

qint64 voluntarySwitches(const QString& statusFile) {
  QFile status(statusFile);
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("voluntary_ctxt_switches:")) return line.mid(24).trimmed().toLongLong();
  }
  return -1;
}

// Voluntary switches of each thread, by thread id (a pool's idle threads end during a window).
QMap<QString, qint64> threadSwitches(qint64 pid) {
  QMap<QString, qint64> by;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    by.insert(tid, voluntarySwitches(tasks.filePath(tid + QStringLiteral("/status"))));
  }
  return by;
}

// Switches of the threads alive at both ends of a window.
qint64 switchesBetween(const QMap<QString, qint64>& before, const QMap<QString, qint64>& after) {
  qint64 sum = 0;
  for (auto it = after.cbegin(); it != after.cend(); ++it) {
    if (before.contains(it.key()) && before[it.key()] >= 0 && it.value() >= 0) sum += it.value() - before[it.key()];
  }
  return sum;
}

bool writePlace(const QString& home) {
  const QString folder = home + QStringLiteral("/.local/share/Tavrel/Tavrel");
  if (!QDir().mkpath(folder)) return false;
  for (QString d = folder; d.startsWith(home) && d != home; d = QFileInfo(d).path()) {
    QFile::setPermissions(d, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  QFile prefs(folder + QStringLiteral("/preferences.json"));
  if (!prefs.open(QIODevice::WriteOnly)) return false;
  prefs.write(R"({"s.lat": -6.2088, "s.lng": 106.8456, "s.locationName": "Jakarta", "s.setupDone": true,)"
              R"( "s.onboarded": true})");
  return prefs.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int settle = argc > 1 ? std::max(1, atoi(argv[1])) : 60;
  const int window = argc > 2 ? std::max(10, atoi(argv[2])) : 60;

  QTemporaryDir home;
  if (!writePlace(home.path())) return 1;
  QProcess p;
  auto env = QProcessEnvironment::systemEnvironment();
  env.insert("XDG_RUNTIME_DIR", home.path());
  env.insert("HOME", home.path());
  env.remove("XDG_DATA_HOME");
  env.remove("TZ");  // the system's zone, as a desktop session has it
  env.insert("QT_LOGGING_RULES", "tavrel.app.debug=true");
  if (!env.contains("QT_QUICK_BACKEND")) env.insert("QT_QUICK_BACKEND", "software");
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(argc > 3 ? QString::fromLocal8Bit(argv[3]) : QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), {});
  QByteArray out;
  QElapsedTimer timer;
  timer.start();
  while (!out.contains("[app] first frame") && p.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
    p.waitForReadyRead(50);
    out += p.readAll();
  }
  if (!out.contains("[app] first frame")) {
    std::fprintf(stderr, "no first frame:\n%s\n", out.constData());
    return 1;
  }
  const qint64 pid = p.processId();
  std::printf("idle at home: settling %d s, then three windows of %d s\n", settle, window);
  std::fflush(stdout);
  QThread::sleep(settle);
  p.readAll();

  const QString mainStatus = QStringLiteral("/proc/%1/status").arg(pid);
  const qint64 mainBefore = voluntarySwitches(mainStatus);
  const QMap<QString, qint64> allBefore = threadSwitches(pid);
  QThread::sleep(window);
  const qint64 mainAfter = voluntarySwitches(mainStatus);
  const QMap<QString, qint64> allAfter = threadSwitches(pid);
  const double perMinute = 60.0 / window;
  std::printf("voluntary context switches a minute: main thread %.1f, all threads %.1f\n",
              (mainAfter - mainBefore) * perMinute, switchesBetween(allBefore, allAfter) * perMinute);

  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (strace.isEmpty()) {
    std::printf("wake-ups of the event loop and file-system calls: strace not installed\n");
  } else {
    // The main thread's waits (no -f: the thread whose id is the process id): each return from a
    // wait that lasted is a wake-up; returns within 100 ms of each other are one (a frame's X11
    // round trips after a timer, say).
    const QString log = home.filePath(QStringLiteral("waits.txt"));
    QProcess trace;
    trace.start(strace, {"-tt", "-T", "-e", "trace=poll,ppoll,epoll_wait,select,pselect6", "-o", log, "-p",
                         QString::number(pid)});
    trace.waitForStarted();
    QThread::sleep(window);
    trace.terminate();
    trace.waitForFinished(10000);
    QFile waits(log);
    std::vector<double> returns;
    if (waits.open(QIODevice::ReadOnly)) {
      static const QRegularExpression line(QStringLiteral(R"(^(\d+):(\d+):(\d+\.\d+) .*<(\d+\.\d+)>$)"));
      for (const QByteArray& raw : waits.readAll().split('\n')) {
        const auto m = line.match(QString::fromLatin1(raw));
        if (!m.hasMatch() || m.captured(4).toDouble() < 0.001) continue;
        returns.push_back(m.captured(1).toDouble() * 3600 + m.captured(2).toDouble() * 60 + m.captured(3).toDouble() +
                          m.captured(4).toDouble());
      }
    }
    std::sort(returns.begin(), returns.end());
    int wakeUps = 0;
    for (size_t i = 0; i < returns.size(); ++i) {
      if (i == 0 || returns[i] - returns[i - 1] > 0.1) ++wakeUps;
    }
    std::printf("event-loop wake-ups a minute: %.1f (goal <= 3: the minute tick and 2 more)\n", wakeUps * perMinute);

    QProcess files;
    files.start(strace, {"-f", "-c", "-e", "trace=%file,%stat,%fstat,%statfs", "-p", QString::number(pid)});
    files.waitForStarted();
    QThread::sleep(window);
    files.terminate();  // SIGTERM: strace detaches and prints its summary
    files.waitForFinished(10000);
    const QByteArray summary = files.readAllStandardError();
    qint64 calls = 0;
    for (const QByteArray& row : summary.split('\n')) {
      const QList<QByteArray> f = row.simplified().split(' ');
      if (f.size() >= 5 && f.last() == "total") calls = f.value(3).toLongLong();
    }
    // No call at all: strace prints no table, only its attach and detach lines.
    if (!summary.contains("attached")) {
      std::printf("file-system calls: strace could not attach:\n%s\n", summary.constData());
    } else {
      std::printf("file-system calls a minute: %.0f (goal 0)\n", calls * perMinute);
      if (calls > 0) std::printf("%s\n", summary.constData());
    }
  }
  p.kill();
  p.waitForFinished();
  return 0;
}
