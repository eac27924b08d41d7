/*
 * Tracks open popups through weak pointers in opening order, so a popup destroyed without leaving
 * the list only leaves a null entry, which count() and closeAllOpen() pass over.
 */
#include "app/shared_ui/open_popups.h"

#include <QCoreApplication>

OpenPopups* OpenPopups::instance() {
  static QPointer<OpenPopups> one;
  if (!one) one = new OpenPopups(QCoreApplication::instance());
  return one;
}

OpenPopups* OpenPopups::create(QQmlEngine*, QJSEngine*) {
  auto* one = instance();
  // Without this the QML engine could delete the instance that C++ callers share.
  QJSEngine::setObjectOwnership(one, QJSEngine::CppOwnership);
  return one;
}

void OpenPopups::add(QObject* popup) {
  if (!popup) return;
  // Prevents a double entry and makes a popup added again the newest.
  remove(popup);
  _open.append(QPointer<QObject>(popup));
}

void OpenPopups::remove(QObject* popup) {
  _open.removeIf([popup](const QPointer<QObject>& p) { return !p || p == popup; });
}

int OpenPopups::count() const {
  int n = 0;
  for (const auto& p : _open) n += p ? 1 : 0;
  return n;
}

void OpenPopups::closeAllOpen() {
  // Closing one may close or open another: take the list first.
  const auto open = std::exchange(_open, {});
  // Each pointer is tested just before its call, since closing a newer popup may have destroyed
  // this one.
  for (auto it = open.rbegin(); it != open.rend(); ++it)
    if (*it) QMetaObject::invokeMethod(it->data(), "close");
}
