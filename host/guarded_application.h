#pragma once

#include <QApplication>

namespace tavrel::host {

// The program's application object. An exception that escapes an event handler or a slot would end
// the program (Qt cannot carry it through the event loop); this one stops it at the delivery of that
// one event, writes one "[host] exception escaped an event" line with its text, and goes on with
// the next event: the window, the tray and the adhan plan keep running.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);

  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace tavrel::host
