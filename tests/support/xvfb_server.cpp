/*
 * Starts Xvfb as a child process and turns the display number it prints into a name such as ":99".
 * A failed step leaves the display empty and sets the error text.
 */
#include "tests/support/xvfb_server.h"

XvfbServer::XvfbServer() {
  // -displayfd 1: the server picks a free display and writes its number to standard output.
  _server.setProgram(QStringLiteral("Xvfb"));
  _server.setArguments({QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"),
                        QStringLiteral("0"), QStringLiteral("1280x1024x24"), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
  // Messages on standard error must not mix with the number.
  _server.setProcessChannelMode(QProcess::SeparateChannels);
  _server.start();
  if (!_server.waitForStarted(5000)) {
    _error = QStringLiteral("Xvfb did not start: ") + _server.errorString();
    return;
  }
  QByteArray line;
  while (!line.contains('\n') && _server.waitForReadyRead(10000)) line += _server.readAllStandardOutput();
  const QString number = QString::fromLatin1(line).trimmed();
  bool ok = false;
  // Just the success flag matters: output that is not a number is refused, and the text itself is
  // used.
  number.toInt(&ok);
  if (ok) {
    _display = u':' + number;
  } else {
    _error = QStringLiteral("Xvfb printed no display: ") + QString::fromLocal8Bit(_server.readAllStandardError());
  }
}

XvfbServer::~XvfbServer() {
  if (_server.state() != QProcess::NotRunning) {
    _server.terminate();
    // Killed if it has not ended after 3 seconds.
    if (!_server.waitForFinished(3000)) {
      _server.kill();
      _server.waitForFinished(3000);
    }
  }
}
