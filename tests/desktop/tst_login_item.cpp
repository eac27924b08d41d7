/*
 * Tests the XDG autostart entry at three levels: the file that XdgAutostart writes and reads back,
 * LaunchAtStartupGateway, which turns its failures into warnings and an off state, and
 * LoginItemModel, which shows that state as a switch. The entries all live under one temporary
 * directory whose autostart folder is emptied before each test function and data row. Expected
 * warnings are announced before the call that logs them, because ignoreMessage works only on
 * messages that come later. The last test hands a written entry to gio and needs that program
 * installed.
 */
#include "app/core/state/state_container.h"
#include "app/desktop/login_item_model.h"
#include "app/platform/login_item.h"
#include "tests/support/await_future.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A file that cannot be opened reads as empty, so a caller can poll for a file that does not exist
// yet.
QByteArray readAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file is closed when the helper returns, so the next read sees all the bytes. A failed open
// marks the test as failed but leaves only this helper.
void writeAll(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
}

}  // namespace

class TestLoginItem : public QObject {
  Q_OBJECT
  QTemporaryDir _dir;
  QString autostart() const { return _dir.path() + "/autostart"; }
  XdgAutostart entryFor(const QString& program) const {
    return XdgAutostart(autostart(), "Tavrel", program, {"--hidden"});
  }

 private slots:
  // Removes the folder itself, so the first enable() of a test also has to create it.
  void init() { QDir(autostart()).removeRecursively(); }

  void quotingFollowsTheDesktopEntryRules_data() {
    QTest::addColumn<QString>("argument");
    QTest::addColumn<QString>("written");
    // Written as the file holds them: the quoting's backslash is itself doubled there.
    QTest::newRow("plain path") << "/opt/tavrel/tavrel"
                                << "\"/opt/tavrel/tavrel\"";
    QTest::newRow("blank") << "/home/a b/tavrel"
                           << "\"/home/a b/tavrel\"";
    // Two layers: /x"y is quoted as /x\"y, then the file's string escape doubles that backslash,
    // giving /x\\"y.
    QTest::newRow("double quote") << "/x\"y"
                                  << "\"/x\\\\\"y\"";
    QTest::newRow("backtick and dollar") << "/x`$y"
                                         << "\"/x\\\\`\\\\$y\"";
    // One backslash becomes two by quoting and four by the string escape.
    QTest::newRow("backslash") << "/x\\y"
                               << "\"/x\\\\\\\\y\"";
    // A single % would start a field code such as %f, so a literal one is doubled.
    QTest::newRow("percent") << "/100%/t"
                             << "\"/100%%/t\"";
    // The break is written as backslash and n, with one backslash, since it belongs to the string
    // escape alone. A raw break would end the Exec line.
    QTest::newRow("line break") << "/a\nb"
                                << "\"/a\\nb\"";
  }
  void quotingFollowsTheDesktopEntryRules() {
    QFETCH(QString, argument);
    QFETCH(QString, written);
    QCOMPARE(desktopExecArgument(argument), written);
  }

  void onWritesTheEntryOffDeletesIt() {
    auto entry = entryFor("/opt/my apps/tavrel");
    QVERIFY(!entry.isEnabled());
    entry.enable();
    QCOMPARE(entry.filePath(), autostart() + "/tavrel.desktop");
    const QByteArray text = readAll(entry.filePath());
    QVERIFY2(text.startsWith("[Desktop Entry]\nType=Application\nName=Tavrel\n"), text.constData());
    QVERIFY2(text.contains("\nExec=\"/opt/my apps/tavrel\" --hidden\n"), text.constData());
    QVERIFY(entry.isEnabled());
    QCOMPARE(QFile(entry.filePath()).permissions() & QFile::WriteOther, QFile::Permissions());
    entry.disable();
    QVERIFY(!QFile::exists(entry.filePath()));
    QVERIFY(!entry.isEnabled());
  }

  // Both entries have the same name and so the same file. isEnabled() also compares the program,
  // so writing one entry switches the other off.
  void aMovedProgramReadsOffUntilWrittenAgain() {
    entryFor("/old/place/tavrel").enable();
    auto moved = entryFor("/new/place/tavrel");
    QVERIFY(!moved.isEnabled());
    moved.enable();
    QVERIFY(moved.isEnabled());
    QVERIFY(!entryFor("/old/place/tavrel").isEnabled());
  }

  void theUsersOwnSwitchTurnsItOff_data() {
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("Hidden") << QByteArray("Hidden=true\n");
    QTest::newRow("GNOME") << QByteArray("X-GNOME-Autostart-enabled=false\n");
  }
  void theUsersOwnSwitchTurnsItOff() {
    QFETCH(QByteArray, line);
    auto entry = entryFor("/opt/tavrel");
    entry.enable();
    // The line enable() wrote is taken out first, so that the GNOME row does not leave two values
    // for one key.
    writeAll(entry.filePath(), readAll(entry.filePath()).replace("X-GNOME-Autostart-enabled=true\n", "") + line);
    QVERIFY(!entry.isEnabled());
    entry.enable();
    QVERIFY(entry.isEnabled());
  }

  void gatewayTurnsFailuresIntoLogLines() {
    auto service = std::make_shared<XdgAutostart>(entryFor("/opt/tavrel"));
    LaunchAtStartupGateway gateway(service);
    {
      // This holds until the test function ends, not just to the end of the block. Messages
      // announced with ignoreMessage further down are exempt.
      QTest::failOnWarning(QRegularExpression(".*"));
      awaitResult(gateway.setEnabled(false));  // no entry: a quiet success
      QCOMPARE(awaitResult(gateway.isEnabled()), false);
      awaitResult(gateway.setEnabled(true));
      QCOMPARE(awaitResult(gateway.isEnabled()), true);
    }

    // Not an entry: state unknown, read as off.
    for (const QByteArray& bad : {QByteArray("Exec=x\n"), QByteArray("[Desktop Entry]\nno equals sign\n"),
                                  QByteArray("[Other]\nExec=x\n"), QByteArray("[Desktop Entry]\nExec=\xff\n")}) {
      // In turn: a key before any group, a line that is not a pair, a group of another name, and a
      // byte that is not valid UTF-8.
      writeAll(service->filePath(), bad);
      QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] state unknown: "));
      QCOMPARE(awaitResult(gateway.isEnabled()), false);
    }

    // A folder in its place: off, and neither switching on nor off raises.
    QFile::remove(service->filePath());
    // A folder cannot be opened for writing even by root, so the failure does not depend on who
    // runs the test.
    QVERIFY(QDir().mkpath(service->filePath()));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] state unknown: .* is a folder$"));
    QCOMPARE(awaitResult(gateway.isEnabled()), false);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] could not add it: "));
    awaitResult(gateway.setEnabled(true));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] could not remove it: .* is a folder$"));
    awaitResult(gateway.setEnabled(false));
  }

  // The switch of the settings screen: off while read, on after switching on, the real state
  // again after a change that failed.
  void theSwitchFollowsTheEntry() {
    StateContainer c;
    StateContainer::setInstance(&c);
    // Declared after the container and before the model, so on leaving, the model goes first, then
    // the instance is reset, then the container is destroyed.
    const auto cleanup = qScopeGuard([] { StateContainer::setInstance(nullptr); });
    auto service = std::make_shared<XdgAutostart>(entryFor("/opt/tavrel"));
    // The gateway shares the test's own service, so service->isEnabled() below looks at the same
    // file the model changes.
    c.overrideProvider(loginItemGatewayProvider, [service](Ref<std::shared_ptr<LoginItemGateway>>&) {
      return std::shared_ptr<LoginItemGateway>(std::make_shared<LaunchAtStartupGateway>(service));
    });
    LoginItemModel model;
    QTRY_VERIFY(!model.loading());
    QVERIFY(!model.enabled());
    model.setEnabled(true);
    QTRY_VERIFY(model.enabled());
    QVERIFY(service->isEnabled());

    // A folder in the entry's place: the removal fails, the switch shows the state read again.
    QVERIFY(QFile::remove(service->filePath()));
    QVERIFY(QDir().mkpath(service->filePath()));
    // Both lines must arrive, since an announced message that never comes fails the test: the
    // removal logs the first, reading the state again the second.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] could not remove it: "));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[login-item\\] state unknown: "));
    model.setEnabled(false);
    QTRY_VERIFY(!model.enabled());
  }

  // The desktop's own launcher reads the entry: the program in a folder named with blanks, quotes,
  // "$", "`" and a backslash gets exactly one argument, "--hidden"; "%" goes through an argument
  // (GLib looks for the program before it undoes "%%", so it cannot load any entry whose program
  // path holds a "%", however it is written).
  void theDesktopLauncherStartsTheProgramWithOneArgument_data() {
    QTest::addColumn<QString>("argument");
    QTest::newRow("--hidden") << "--hidden";
    QTest::newRow("percent, dollar, quotes") << "50% \"$HOME\" `x` \\ %f";
  }
  void theDesktopLauncherStartsTheProgramWithOneArgument() {
    QFETCH(QString, argument);
    const QString gio = QStandardPaths::findExecutable("gio");
    if (gio.isEmpty()) QFAIL("gio is missing (Debian package libglib2.0-bin, installed by tools/setup)");
    const QString folder = _dir.path() + "/my \"odd\" $HOME `x` a\\b 'c'";
    QVERIFY(QDir().mkpath(folder));
    const QString program = folder + "/record args";
    // Writes the argument count, then each argument in brackets, so that a split or trimmed
    // argument shows.
    writeAll(program, "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"[$a]\"; done; } > \"$0.out\"\n");
    QVERIFY(QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // init() empties only the autostart folder; output left by the previous data row could
    // otherwise be taken for this launch's.
    QFile::remove(program + ".out");

    XdgAutostart entry(autostart(), "Tavrel", program, {argument});
    entry.enable();
    QProcess launch;
    launch.start(gio, {"launch", entry.filePath()});
    QVERIFY(launch.waitForFinished(20000));
    QVERIFY2(launch.exitCode() == 0, launch.readAllStandardError().constData());
    // Polled, because gio may return before the started program has written its output.
    QTRY_COMPARE(QString::fromUtf8(readAll(program + ".out")), "1\n[" + argument + "]\n");
  }
};

QTEST_GUILESS_MAIN(TestLoginItem)
#include "tst_login_item.moc"
