// Idle at home: `tavrel` started in a fresh home folder with a place set, left alone at its home
// screen. After it settles, one window counts the wake-ups of its main thread (voluntary context
// switches: each return from the event loop's wait is one) and of all its threads; a second window
// counts its file-system calls with strace when strace is installed (tracing adds wake-ups of its
// own, hence two windows). Goals: at most 2 wake-ups a minute beyond the minute tick, no
// file-system calls. Run it under a display with software rendering:
//   xvfb-run -a build/bench/bench_idle [settle seconds] [window seconds]    (defaults 30 and 60)
// strace must be allowed to attach (root, or kernel.yama.ptrace_scope 0).
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {

qint64 voluntarySwitches(const QString& statusFile) {
  QFile status(statusFile);
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("voluntary_ctxt_switches:")) return line.mid(24).trimmed().toLongLong();
  }
  return -1;
}

qint64 allThreadsSwitches(qint64 pid) {
  qint64 sum = 0;
  const QDir tasks(QStringLiteral("/proc/%1/task").arg(pid));
  for (const QString& tid : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
    sum += std::max<qint64>(0, voluntarySwitches(tasks.filePath(tid + QStringLiteral("/status"))));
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
  const int settle = argc > 1 ? std::max(1, atoi(argv[1])) : 30;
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
  p.start(QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), {});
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
  std::printf("idle at home: settling %d s, then two windows of %d s\n", settle, window);
  std::fflush(stdout);
  QThread::sleep(settle);
  p.readAll();

  const QString mainStatus = QStringLiteral("/proc/%1/status").arg(pid);
  const qint64 mainBefore = voluntarySwitches(mainStatus), allBefore = allThreadsSwitches(pid);
  QThread::sleep(window);
  const qint64 mainAfter = voluntarySwitches(mainStatus), allAfter = allThreadsSwitches(pid);
  const double perMinute = 60.0 / window;
  std::printf("wake-ups a minute: main thread %.1f (goal <= 3: the minute tick and 2 more), all threads %.1f\n",
              (mainAfter - mainBefore) * perMinute, (allAfter - allBefore) * perMinute);

  const QString strace = QStandardPaths::findExecutable(QStringLiteral("strace"));
  if (strace.isEmpty()) {
    std::printf("file-system calls: strace not installed\n");
  } else {
    QProcess trace;
    trace.start(strace, {"-f", "-c", "-e", "trace=%file,%stat,%fstat,%statfs", "-p", QString::number(pid)});
    trace.waitForStarted();
    QThread::sleep(window);
    trace.terminate();  // SIGTERM: strace detaches and prints its summary
    trace.waitForFinished(10000);
    const QByteArray summary = trace.readAllStandardError();
    qint64 calls = 0;
    for (const QByteArray& line : summary.split('\n')) {
      const QList<QByteArray> f = line.simplified().split(' ');
      if (f.size() >= 5 && f.last() == "total") calls = f.value(3).toLongLong();
    }
    if (!summary.contains("% time")) {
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
