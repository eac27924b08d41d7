#pragma once

// XvfbServer: an X server of a test's own (Xvfb on a free display it picks itself), started in the
// constructor and ended in the destructor, for tests that need the X11 platform plug-in.
//
//   XvfbServer x;
//   if (!x.isRunning()) qFatal("%s", qPrintable(x.error()));
//   env.insert("DISPLAY", x.display());

#include <QProcess>
#include <QString>

class XvfbServer {
 public:
  XvfbServer();
  ~XvfbServer();
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;

  bool isRunning() const { return !_display.isEmpty(); }
  QString display() const { return _display; }  // ":99"
  QString error() const { return _error; }

 private:
  QProcess _server;
  QString _display;
  QString _error;
};
