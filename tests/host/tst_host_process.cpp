// Starts the real program twice and watches what the first instance does.
#include "host/host_start.h"
#include "host/single_instance.h"

#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

namespace {
// Runs one copy of the built program and gathers what it prints in `output`, which the methods
// only append to, so a line seen once can be checked again later. Two Instances given the same
// folder share one runtime folder, and so meet at the same single-instance guard.
class Instance {
 public:
  explicit Instance(const QString& runtimeDir, const char* rules = "tavrel.host.debug=true;tavrel.app.debug=true") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("XDG_RUNTIME_DIR", runtimeDir);
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("QT_LOGGING_RULES", QString::fromLatin1(rules));
    env.insert("HOME", runtimeDir);
    env.insert("XDG_DATA_HOME", runtimeDir + "/data");
    env.insert("XDG_CONFIG_HOME", runtimeDir + "/config");
    process.setProcessEnvironment(env);
    // Qt logs to stderr by default; without merging, readAll would return only stdout and the log
    // lines would be missed.
    process.setProcessChannelMode(QProcess::MergedChannels);
  }
  ~Instance() {
    if (process.state() != QProcess::NotRunning) {
      // A first instance keeps running after its test is done, so it is killed here and waited for
      // before the temporary folder, which each test declares earlier, is removed.
      process.kill();
      process.waitForFinished(3000);
    }
  }
  void start(const QStringList& args) { process.start(QStringLiteral(TAVREL_BUILD_DIR "/tavrel"), args); }
  // Reads output until a line containing `needle` arrives (or the time runs out).
  bool waitFor(const QString& needle, int ms = 15000) {
    QDeadlineTimer deadline(ms);
    // Output gathered earlier counts, and the needle is looked for before the deadline and the
    // process state, so a line read just before the program ended is still found.
    while (!output.contains(needle)) {
      if (deadline.hasExpired() || process.state() == QProcess::NotRunning) return false;
      process.waitForReadyRead(50);
      output += QString::fromUtf8(process.readAll());
    }
    return true;
  }
  // Returns the exit code, or -1 for a program that did not start or did not end in time, or -2
  // for a crash, so a comparison with 0 fails in all three bad cases.
  int runToEnd(const QStringList& args) {
    start(args);
    if (!process.waitForFinished(15000)) return -1;
    output += QString::fromUtf8(process.readAll());
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  }
  QProcess process;
  QString output;
};
}  // namespace

class TestHostProcess : public QObject {
  Q_OBJECT
 private slots:
  void hiddenSubstringTest_data() {
    QTest::addColumn<QStringList>("raw");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("exact") << QStringList{"tavrel", "--hidden"} << true;
    // The flag is matched as a part of an argument: --hiddenX contains --hidden and counts, --hide
    // is too short and does not.
    QTest::newRow("longer") << QStringList{"tavrel", "--hiddenX"} << true;
    QTest::newRow("none") << QStringList{"tavrel", "--hide"} << false;
  }
  void hiddenSubstringTest() {
    QFETCH(QStringList, raw);
    QFETCH(bool, hidden);
    QCOMPARE(tavrel::host::commandLineMentionsHidden(raw), hidden);
  }

  // A Wayland session with an X display runs the X11 plug-in, unless the user named a plug-in.
  void waylandSessionsUseXWayland_data() {
    QTest::addColumn<QByteArray>("qpa");
    QTest::addColumn<QByteArray>("session");
    QTest::addColumn<QByteArray>("wayland");
    QTest::addColumn<QByteArray>("x11");
    QTest::addColumn<bool>("xcb");
    QTest::newRow("wayland display") << QByteArray() << QByteArray() << QByteArray("wayland-0") << QByteArray(":0")
                                     << true;
    QTest::newRow("wayland session") << QByteArray() << QByteArray("wayland") << QByteArray() << QByteArray(":0")
                                     << true;
    QTest::newRow("user's choice") << QByteArray("wayland") << QByteArray("wayland") << QByteArray("wayland-0")
                                   << QByteArray(":0") << false;
    QTest::newRow("no X display") << QByteArray() << QByteArray("wayland") << QByteArray("wayland-0") << QByteArray()
                                  << false;
    QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << QByteArray() << QByteArray(":0") << false;
  }
  void waylandSessionsUseXWayland() {
    QFETCH(QByteArray, qpa);
    QFETCH(QByteArray, session);
    QFETCH(QByteArray, wayland);
    QFETCH(QByteArray, x11);
    QFETCH(bool, xcb);
    QCOMPARE(tavrel::host::shouldUseXcb(qpa, session, wayland, x11), xcb);
  }

  void secondInstanceActivatesOrStaysSilent() {
    QTemporaryDir runtime;
    // Owner-only rights matter: in a folder open to others the program runs without the guard, and
    // the later starts would not find the first.
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Instance first(runtime.path());
    // The arguments mix a space, Turkish and Arabic letters and an unrelated flag. The trace joins
    // them with \x1f, so one split at its space or garbled in encoding would not match.
    first.start({"--hidden", "Jakarta ğüş", "مكة", "--x"});
    // Offscreen there is no tray: a hidden start shows the window minimised, never hidden.
    QVERIFY2(first.waitFor("[app] window visible: true"), qPrintable(first.output));
    QVERIFY2(first.output.contains("[tray] no tray on this desktop: "), qPrintable(first.output));
    // Arguments reach the application as UTF-8, in order, without the program name.
    QVERIFY2(first.output.contains(QStringLiteral("[app] arguments: --hidden\x1fJakarta ğüş\x1fمكة\x1f--x")),
             qPrintable(first.output));

    for (const QString& flag : {QStringLiteral("--hidden"), QStringLiteral("--hiddenX")}) {
      Instance second(runtime.path());
      QCOMPARE(second.runToEnd({flag}), 0);
      QVERIFY(second.output.trimmed().isEmpty() || !second.output.contains("[app]"));
    }
    // An absence cannot be waited for, so the first instance gets 200 ms to react and its output
    // is then drained before the check.
    QTest::qWait(200);
    first.output += QString::fromUtf8(first.process.readAll());
    QVERIFY2(!first.output.contains("activated by another instance"), qPrintable(first.output));

    Instance third(runtime.path());
    QCOMPARE(third.runToEnd({}), 0);
    QVERIFY2(!third.output.contains("[app]"), qPrintable(third.output));  // no second application
    QVERIFY2(first.waitFor("[host] activated by another instance: visible true"), qPrintable(first.output));
  }

  void theAppTreatsALongerFlagAsAVisibleStart() {
    QTemporaryDir runtime;
    Instance first(runtime.path());
    first.start({"--hiddenX"});
    QVERIFY2(first.waitFor("[app] window visible: true"), qPrintable(first.output));
  }

  // The start-up trace ("arguments", "window visible", "first frame") is debug output of its area,
  // off unless asked for: a plain start prints none of it.
  void aNormalStartPrintsNoTrace() {
    QTemporaryDir runtime;
    QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    Instance first(runtime.path(), "tavrel.host.debug=true");  // only the host's line, to know it runs
    first.start({});
    // The socket file shows that the first instance is listening; started sooner, the second could
    // itself become the first.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(runtime.filePath("tavrel-instance.sock")), 15000);
    Instance second(runtime.path(), "");
    QCOMPARE(second.runToEnd({}), 0);
    QVERIFY2(first.waitFor("[host] activated by another instance"), qPrintable(first.output));
    QVERIFY2(!first.output.contains("[app]"), qPrintable(first.output));
    QVERIFY2(second.output.trimmed().isEmpty(), qPrintable(second.output));
  }

  void exitCodeOneWithoutTheApplicationLibrary() {
    QTemporaryDir dir;
    QDir().mkpath(dir.filePath("data"));
    QVERIFY(QFile::copy(TAVREL_BUILD_DIR "/tavrel", dir.filePath("tavrel")));
    // The host library goes along and the application library does not, so the program can get as
    // far as looking for the latter.
    QVERIFY(QFile::copy(TAVREL_BUILD_DIR "/data/libtavrel_host_api.so", dir.filePath("data/libtavrel_host_api.so")));
    QFile::setPermissions(dir.filePath("tavrel"), QFile::ReadOwner | QFile::ExeOwner);
    Instance lone(dir.path());
    lone.process.start(dir.filePath("tavrel"), {});
    QVERIFY(lone.process.waitForFinished(15000));
    QCOMPARE(lone.process.exitCode(), 1);
  }

  // Another user's folder (or one open to others) never holds the guard: the program runs
  // without it instead of being kept from starting.
  void unsafeRuntimeFolderRunsWithoutTheGuard_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("owned by another user") << 0;
    QTest::newRow("open to other users") << 1;
    QTest::newRow("a file, not a folder") << 2;
    QTest::newRow("a link to a folder") << 3;
  }
  void unsafeRuntimeFolderRunsWithoutTheGuard() {
    QFETCH(int, kind);
    QTemporaryDir base;
    QString runtime = base.filePath("runtime");
    qint64 owner = -1;
    switch (kind) {
      case 0:
        QVERIFY(QDir().mkdir(runtime));
        // A folder of another user would need root to make, so the expected id is shifted instead:
        // for uid 1000 the check wants 1001 and finds 1000.
        owner = qint64(getuid()) + 1;  // the folder's owner is checked against this id
        break;
      case 1: QVERIFY(QDir().mkdir(runtime, QFile::Permissions(0x7777))); break;
      case 2: {
        QFile file(runtime);
        QVERIFY(file.open(QIODevice::WriteOnly));
        break;
      }
      case 3:
        QVERIFY(QDir().mkdir(base.filePath("real")));
        // The target is an ordinary folder of this user, so it is the link itself that is refused.
        QVERIFY(QFile::link(base.filePath("real"), runtime));
        break;
    }
    // Must come before acquire(): the expected warning is registered here, and the test fails if
    // it does not appear.
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("^\\[instance\\] running without the single-instance guard: "));
    tavrel::host::SingleInstance instance(runtime, nullptr, owner);
    // acquire() answers true without a guard as well, meaning that the program may go on;
    // guarded() tells the two cases apart.
    QVERIFY(instance.acquire());
    QVERIFY(!instance.guarded());
    QVERIFY(!QFile::exists(runtime + "/tavrel-instance.lock"));
  }

  void runtimeFolderWithoutXdgIsTheUsersOwn() {
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // A failing QVERIFY returns from the function, so a scope guard puts the variable back and
    // later tests still see it.
    const auto restore = qScopeGuard([&] { qputenv("XDG_RUNTIME_DIR", saved); });
    qunsetenv("XDG_RUNTIME_DIR");
    const QString dir = tavrel::host::SingleInstance::defaultRuntimeDir();
    QVERIFY2(!dir.startsWith(QDir::tempPath() + "/tavrel-instance"), qPrintable(dir));
    QCOMPARE(QFileInfo(dir).fileName(), QStringLiteral("tavrel-%1").arg(getuid()));
    QCOMPARE(tavrel::host::SingleInstance::folderProblem(dir), QString());
    QCOMPARE(QFileInfo(dir).ownerId(), uint(getuid()));
    // In Qt's permission bits the last two hex digits are group and others: 0x7700 & 0x0077 is 0,
    // while 0x7755 would leave 0x0055.
    QCOMPARE(QFile::permissions(dir) & QFile::Permissions(0x0077), QFile::Permissions());
    // A missing folder is created for the user only.
    QTemporaryDir base;
    // folderProblem returns an empty text for a usable folder and makes a missing one on the way.
    QCOMPARE(tavrel::host::SingleInstance::folderProblem(base.filePath("run")), QString());
    QCOMPARE(QFile::permissions(base.filePath("run")) & QFile::Permissions(0x0077), QFile::Permissions());
  }

  void onlyTheActivateRequestIsTaken() {
    QTemporaryDir runtime;
    tavrel::host::SingleInstance firstInstance(runtime.path());
    QVERIFY(firstInstance.acquire());
    tavrel::host::SingleInstance other(runtime.path());
    QVERIFY(!other.acquire());
    QSignalSpy spy(&firstInstance, &tavrel::host::SingleInstance::activationRequested);

    QLocalSocket intruder;
    intruder.connectToServer(runtime.filePath("tavrel-instance.sock"));
    QVERIFY(intruder.waitForConnected(1000));
    intruder.write("quit\n");
    intruder.flush();
    // The wait runs the event loop in which the first instance reads the request and hangs up; the
    // signal count means something only afterwards.
    QTRY_COMPARE(intruder.state(), QLocalSocket::UnconnectedState);
    QCOMPARE(spy.count(), 0);

    bool answered = false;
    // requestActivation waits for an answer that firstInstance gives from this thread's event
    // loop, so it runs on a thread of its own while QTRY_VERIFY keeps the loop turning.
    QThread* thread =
        QThread::create([&] { answered = tavrel::host::SingleInstance::requestActivation(runtime.path()); });
    thread->start();
    QTRY_VERIFY(thread->isFinished());
    delete thread;
    QVERIFY(answered);
    QCOMPARE(spy.count(), 1);
  }
};

QTEST_MAIN(TestHostProcess)
#include "tst_host_process.moc"
