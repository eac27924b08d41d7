#include "app/shared_ui/sheets.h"

#include "app/core/util/diag.h"

#include <QGuiApplication>
#include <QJSValueIterator>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcSheet)

namespace {

// Creates the sheet, opens it and answers once, with its result, when it has closed.
const char* kOpen = R"((function (component, parent, args) {
  return new Promise(function (resolve) {
    args.parent = parent;
    var sheet = component.createObject(parent, args);
    if (!sheet) { resolve(undefined); return; }
    sheet.closed.connect(function () { resolve(sheet.result); sheet.destroy(); });
    sheet.open();
  });
}))";

QJSValue resolved(QJSEngine* engine) { return engine->evaluate(QStringLiteral("Promise.resolve(undefined)")); }

}  // namespace

bool isRightToLeftAt(QQuickItem* item) {
  if (item) {
    const QQmlProperty mirror(item, QStringLiteral("LayoutMirroring.enabled"), qmlContext(item));
    if (mirror.isValid() && mirror.read().toBool()) return true;
  }
  return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

QJSValue Sheets::open(QQuickItem* context, const QString& url, const QJSValue& properties) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine && context) engine = qmlEngine(context);
  if (!engine) return {};
  QQuickWindow* window = context ? context->window() : nullptr;
  if (!window) {
    diag(lcSheet(), "sheet failed", QStringLiteral("no window"));
    return resolved(engine);
  }
  QPointer<QQmlComponent>& component = _components[url];
  if (!component) component = new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, this);
  if (component->isError()) {
    diag(lcSheet(), "sheet failed", component->errorString());
    return resolved(engine);
  }
  if (!_open.isCallable()) _open = engine->evaluate(QString::fromLatin1(kOpen));

  QJSValue props = engine->newObject();
  if (properties.isObject()) {
    QJSValueIterator it(properties);
    while (it.hasNext()) {
      it.next();
      props.setProperty(it.name(), it.value());
    }
  }
  props.setProperty(QStringLiteral("rightToLeft"), isRightToLeftAt(context));
  const QJSValue result =
      _open.call({engine->newQObject(component.data()), engine->newQObject(window->contentItem()), props});
  if (result.isError()) {
    diag(lcSheet(), "sheet failed", result.toString());
    return resolved(engine);
  }
  return result;
}

QJSValue Sheets::openSheet(QQuickItem* context, const QString& url, const QJSValue& properties) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) return {};
  const int type = qmlTypeId("Tavrel", 1, 0, "Sheets");
  auto* sheets = type >= 0 ? engine->singletonInstance<Sheets*>(type) : nullptr;
  if (!sheets) return {};
  return sheets->open(context, url, properties);
}
