#include "app/shared_ui/option_sheet.h"

#include "app/core/util/diag.h"

#include <QGuiApplication>
#include <QQmlProperty>
#include <QQuickWindow>

Q_LOGGING_CATEGORY(lcSheet, "tavrel.ui")

namespace {

// Creates the sheet, opens it and answers once: the tapped option, or undefined. The sheet goes
// when its closing transition has finished.
const char* kOpen = R"((function (component, parent, args) {
  return new Promise(function (resolve) {
    args.parent = parent;
    var sheet = component.createObject(parent, args);
    if (!sheet) { resolve(undefined); return; }
    sheet.picked.connect(function (option) { resolve(option); });
    sheet.dismissed.connect(function () { resolve(undefined); });
    sheet.closed.connect(function () { sheet.destroy(); });
    sheet.open();
  });
}))";

QJSValue resolved(QJSEngine* engine) { return engine->evaluate(QStringLiteral("Promise.resolve(undefined)")); }

}  // namespace

QJSValue OptionSheet::showSettingsOptionSheet(QQuickItem* context, const QJSValue& arguments) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine && context) engine = qmlEngine(context);
  if (!engine) return {};
  QQuickWindow* window = context ? context->window() : nullptr;
  if (!window) {
    diag(lcSheet(), "option sheet failed", QStringLiteral("no window"));
    return resolved(engine);
  }
  if (!_component) {
    _component = new QQmlComponent(engine, QUrl(QStringLiteral("qrc:/Tavrel/shared_ui/SettingsOptionSheet.qml")),
                                   QQmlComponent::PreferSynchronous, this);
  }
  if (_component->isError()) {
    diag(lcSheet(), "option sheet failed", _component->errorString());
    return resolved(engine);
  }
  if (!_open.isCallable()) _open = engine->evaluate(QString::fromLatin1(kOpen));

  // Only the sheet's own arguments are passed on.
  QJSValue props = engine->newObject();
  for (const char* name : {"current", "options", "title", "labelFor", "descFor", "leading", "closeLabel"}) {
    const QString key = QString::fromLatin1(name);
    const QJSValue v = arguments.property(key);
    if (!v.isUndefined()) props.setProperty(key, v);
  }
  // The sheet lives in the window's overlay: it takes the layout direction of the place it opens from.
  const QQmlProperty mirror(context, QStringLiteral("LayoutMirroring.enabled"), qmlContext(context));
  const bool mirrored =
      (mirror.isValid() && mirror.read().toBool()) || QGuiApplication::layoutDirection() == Qt::RightToLeft;
  props.setProperty(QStringLiteral("rightToLeft"), mirrored);
  const QJSValue result =
      _open.call({engine->newQObject(_component), engine->newQObject(window->contentItem()), props});
  if (result.isError()) {
    diag(lcSheet(), "option sheet failed", result.toString());
    return resolved(engine);
  }
  return result;
}
