/*
 * Prepares the settings picker sheet: it finds a QML engine, creates the sheet's component once,
 * copies the known arguments into a fresh object and hands everything to openSheetComponent(),
 * whose result goes back to the caller.
 */
#include "app/shared_ui/option_sheet.h"

#include "app/shared_ui/sheets.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcSheet, "tavrel.ui")

QJSValue OptionSheet::showSettingsOptionSheet(QQuickItem* context, const QJSValue& arguments) {
  QQmlEngine* engine = qmlEngine(this);
  // qmlEngine() gives null for an object that no QML engine created, so the context's engine
  // serves instead.
  if (!engine && context) engine = qmlEngine(context);
  if (!engine) return {};
  if (!_component && context && context->window()) {
    _component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Tavrel/shared_ui/SettingsOptionSheet.qml")),
                                   QQmlComponent::PreferSynchronous, this);
  }
  // Only the sheet's own arguments are passed on.
  QJSValue props = engine->newObject();
  for (const char* name : {"current", "options", "title", "labelFor", "descFor", "leading", "closeLabel"}) {
    const QString key = QString::fromLatin1(name);
    const QJSValue v = arguments.property(key);
    // An argument the caller left out stays unset instead of arriving as undefined.
    if (!v.isUndefined()) props.setProperty(key, v);
  }
  return openSheetComponent(engine, _component, context, props, _open, "option sheet failed");
}
