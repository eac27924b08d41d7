#include "tests/support/private_session_bus.h"

#include <QUuid>

PrivateSessionBus::PrivateSessionBus() {
  _daemon.setProgram(QStringLiteral("dbus-daemon"));
  _daemon.setArguments({QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
                        QStringLiteral("--print-address=1")});
  _daemon.start();
  if (!_daemon.waitForStarted(5000)) {
    _error = QStringLiteral("dbus-daemon did not start: ") + _daemon.errorString();
    return;
  }
  QByteArray line;
  while (!line.contains('\n') && _daemon.waitForReadyRead(5000)) line += _daemon.readAllStandardOutput();
  _address = QString::fromUtf8(line).trimmed().section(u'\n', 0, 0);
  if (_address.isEmpty()) _error = QStringLiteral("dbus-daemon printed no address");
}

PrivateSessionBus::~PrivateSessionBus() {
  for (const auto& name : _connections) QDBusConnection::disconnectFromBus(name);
  if (_daemon.state() != QProcess::NotRunning) {
    _daemon.terminate();
    if (!_daemon.waitForFinished(3000)) {
      _daemon.kill();
      _daemon.waitForFinished(3000);
    }
  }
}

QDBusConnection PrivateSessionBus::connect(const QString& role) {
  const QString name = QStringLiteral("private-bus-%1-%2").arg(role, QUuid::createUuid().toString(QUuid::Id128));
  _connections << name;
  return QDBusConnection::connectToBus(_address, name);
}
