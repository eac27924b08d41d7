#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>

// Opens a sheet (a Popup, usually a BottomSheet) over the window of `context` and answers a promise
// with the sheet's `result` property once it has closed; the sheet is destroyed after its closing
// transition. It takes the layout direction of `context` (property `rightToLeft`).
//
//   Sheets.open(page, "qrc:/Tavrel/features/quran/presentation/TajweedRuleSheet.qml", { ruleClass: "ghunnah" })
//       .then(result => ...)
//
// A sheet that cannot be made (no window, a faulty file) answers undefined with one diagnostic
// line.
class Sheets : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QJSValue open(QQuickItem* context, const QString& url, const QJSValue& properties = {});

  // For C++ callers that are not QML: the engine is that of `context`.
  static QJSValue openSheet(QQuickItem* context, const QString& url, const QJSValue& properties = {});

 private:
  QHash<QString, QPointer<QQmlComponent>> _components;
  QJSValue _open;
};

// True when the item sits in a right-to-left layout (mirrored, or the application's direction).
bool isRightToLeftAt(QQuickItem* item);

// What Sheets::open and the option sheet share: makes `component` in the window of `context` with
// `properties` (and `rightToLeft`), opens it and answers the promise of the sheet's answer.
// `opener` caches the JavaScript helper per caller; a failure is one line "[ui] <failure>: ..."
// and an answer of undefined.
QJSValue openSheetComponent(QQmlEngine* engine, QQmlComponent* component, QQuickItem* context, QJSValue properties,
                            QJSValue& opener, const char* failure);
