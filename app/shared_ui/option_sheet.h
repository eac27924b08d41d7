#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

// Opens the settings picker sheet over the window of `context` and answers a promise with the
// option tapped, or with undefined when the sheet was closed without a choice.
//
//   OptionSheet.showSettingsOptionSheet(page, { current, options, labelFor, descFor, leading, title })
//       .then(choice => { if (choice !== undefined) controller.setX(choice) })
class OptionSheet : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QJSValue showSettingsOptionSheet(QQuickItem* context, const QJSValue& arguments);

 private:
  QPointer<QQmlComponent> _component;
  QJSValue _open;
};
