/*
 * Forwards each event to QApplication inside a try block and logs whatever is thrown at critical
 * level, with separate wording for objects that carry no text.
 */
#include "host/guarded_application.h"

#include <QLoggingCategory>

#include <exception>

Q_LOGGING_CATEGORY(lcGuard, "tavrel.host.guard", QtInfoMsg)

namespace tavrel::host {

GuardedApplication::GuardedApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    qCCritical(lcGuard).noquote() << "[host] exception escaped an event:" << e.what();
  } catch (...) {
    qCCritical(lcGuard).noquote() << "[host] exception escaped an event: (not a std::exception)";
  }
  // Reached only after a catch: the event is reported as not handled.
  return false;
}

}  // namespace tavrel::host
