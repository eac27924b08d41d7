#pragma once

#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QVector>

// The popups that are open now (dialogs, sheets, popup menus, drop-down lists). Shared popups
// join while open and leave when closed, so a command from outside the screens can close them
// all before it changes the location:
//   BottomSheet { onOpened: OpenPopups.add(sheet); onClosed: OpenPopups.remove(sheet) }
// C++: OpenPopups::closeAll().
class OpenPopups : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  static OpenPopups* instance();
  static OpenPopups* create(QQmlEngine*, QJSEngine*);

  Q_INVOKABLE void add(QObject* popup);
  Q_INVOKABLE void remove(QObject* popup);
  Q_INVOKABLE int count() const;
  // Closes every open popup, the newest first (each through its own close()).
  Q_INVOKABLE void closeAllOpen();
  static void closeAll() { instance()->closeAllOpen(); }

 private:
  explicit OpenPopups(QObject* parent) : QObject(parent) {}
  QVector<QPointer<QObject>> _open;
};
