/*
 * Runs a dbus-daemon as a child process and hands out connections to it. The constructor writes
 * the configuration, starts the daemon and reads the address it prints; a failed step leaves the
 * address empty and a reason in the error text. Connections are remembered by name so that the
 * destructor can close those still open before it ends the daemon.
 */
#include "tests/support/private_session_bus.h"

#include <QFile>
#include <QUuid>

namespace {

// With unix:dir the daemon picks a socket name inside that folder. The policy lets any peer own
// any name, which fake services need.
QByteArray configFor(const QString& dir) {
  return QByteArrayLiteral(
             "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
             " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
             "<busconfig>\n"
             "  <type>session</type>\n"
             "  <listen>unix:dir=") +
         dir.toUtf8() +
         QByteArrayLiteral(
             "</listen>\n"
             "  <auth>EXTERNAL</auth>\n"
             "  <policy context=\"default\">\n"
             "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
             "    <allow eavesdrop=\"true\"/>\n"
             "    <allow own=\"*\"/>\n"
             "  </policy>\n"
             "</busconfig>\n");
}

}  // namespace

PrivateSessionBus::PrivateSessionBus() {
  if (!_dir.isValid()) {
    _error = QStringLiteral("no temporary folder for the bus: ") + _dir.errorString();
    return;
  }
  QFile config(_dir.filePath(QStringLiteral("bus.conf")));
  if (!config.open(QIODevice::WriteOnly) || config.write(configFor(_dir.path())) < 0) {
    _error = QStringLiteral("cannot write the bus configuration: ") + config.errorString();
    return;
  }
  config.close();
  _daemon.setProgram(QStringLiteral("dbus-daemon"));
  // Without --nofork the daemon could move to the background, and QProcess would lose the process
  // it must end.
  _daemon.setArguments({QStringLiteral("--config-file=") + config.fileName(), QStringLiteral("--nofork"),
                        QStringLiteral("--nopidfile"), QStringLiteral("--print-address=1")});
  // Standard error stays apart, so that a warning cannot be taken for the address.
  _daemon.setProcessChannelMode(QProcess::SeparateChannels);
  _daemon.start();
  if (!_daemon.waitForStarted(5000)) {
    _error = QStringLiteral("dbus-daemon did not start: ") + _daemon.errorString();
    return;
  }
  // The address may arrive in pieces, so output is gathered until a line break, or until 5 seconds
  // pass without any.
  QByteArray line;
  while (!line.contains('\n') && _daemon.waitForReadyRead(5000)) line += _daemon.readAllStandardOutput();
  _address = QString::fromUtf8(line).trimmed().section(u'\n', 0, 0);
  if (_address.isEmpty()) {
    _error = QStringLiteral("dbus-daemon printed no address: ") + QString::fromUtf8(_daemon.readAllStandardError());
  }
}

PrivateSessionBus::~PrivateSessionBus() {
  for (const auto& name : _connections) QDBusConnection::disconnectFromBus(name);
  if (_daemon.state() != QProcess::NotRunning) {
    _daemon.terminate();
    // A daemon that ignores the request for 3 seconds is killed.
    if (!_daemon.waitForFinished(3000)) {
      _daemon.kill();
      _daemon.waitForFinished(3000);
    }
  }
}

QDBusConnection PrivateSessionBus::connect(const QString& role) {
  // The random part lets one role be connected twice without getting the same connection back.
  const QString name = QStringLiteral("private-bus-%1-%2").arg(role, QUuid::createUuid().toString(QUuid::Id128));
  _connections << name;
  return QDBusConnection::connectToBus(_address, name);
}

void PrivateSessionBus::disconnect(const QDBusConnection& connection) {
  const QString name = connection.name();
  // A connection that was not made here, or is already closed, is left alone.
  if (_connections.removeOne(name)) QDBusConnection::disconnectFromBus(name);
}
