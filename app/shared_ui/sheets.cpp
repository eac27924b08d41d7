/*
 * Makes popups from QML files over a window and hands their answer back as a script promise.
 * Sheets::open finds the engine, keeps one component per URL and passes a copy of the properties
 * to openSheetComponent, which checks window and component and then calls the script helper that
 * creates and opens the sheet. C++ callers come in through openSheet, which looks up the singleton
 * in the engine of their item and so shares its cache.
 */
#include "app/shared_ui/sheets.h"

#include "app/core/util/diag.h"

#include <QGuiApplication>
#include <QJSValueIterator>
#include <QQmlContext>
#include <QQmlProperty>
#include <QQuickWindow>

Q_DECLARE_LOGGING_CATEGORY(lcSheet)

namespace {

// Creates the sheet, opens it and answers once: a sheet with `picked(option)` / `dismissed()`
// answers those (the option sheet), any other its `result` once it has closed. The sheet goes when
// its closing transition has finished.
const char* kOpen = R"((function (component, parent, args) {
  return new Promise(function (resolve) {
    args.parent = parent;
    var sheet = component.createObject(parent, args);
    if (!sheet) { resolve(undefined); return; }
    if (sheet.picked) sheet.picked.connect(function (option) { resolve(option); });
    if (sheet.dismissed) sheet.dismissed.connect(function () { resolve(undefined); });
    sheet.closed.connect(function () { resolve(sheet.result); sheet.destroy(); });
    sheet.open();
  });
}))";

// An already settled promise, so callers can chain `then` on a sheet that could not be made.
QJSValue resolved(QJSEngine* engine) { return engine->evaluate(QStringLiteral("Promise.resolve(undefined)")); }

}  // namespace

QJSValue openSheetComponent(QQmlEngine* engine, QQmlComponent* component, QQuickItem* context, QJSValue properties,
                            QJSValue& opener, const char* failure) {
  QQuickWindow* window = context ? context->window() : nullptr;
  if (!window) {
    diag(lcSheet(), failure, QStringLiteral("no window"));
    return resolved(engine);
  }
  if (!component || component->isError()) {
    diag(lcSheet(), failure, component ? component->errorString() : QStringLiteral("no component"));
    return resolved(engine);
  }
  // Evaluated on the first call only; the caller keeps the function for the next sheets.
  if (!opener.isCallable()) opener = engine->evaluate(QString::fromLatin1(kOpen));
  // A QJSValue copy still refers to the same script object, so this and the helper's `args.parent`
  // write into the object that was passed in.
  properties.setProperty(QStringLiteral("rightToLeft"), isRightToLeftAt(context));
  const QJSValue result =
      opener.call({engine->newQObject(component), engine->newQObject(window->contentItem()), properties});
  if (result.isError()) {
    diag(lcSheet(), failure, result.toString());
    return resolved(engine);
  }
  return result;
}

bool isRightToLeftAt(QQuickItem* item) {
  if (item) {
    const QQmlProperty mirror(item, QStringLiteral("LayoutMirroring.enabled"), qmlContext(item));
    if (mirror.isValid() && mirror.read().toBool()) return true;
  }
  // Mirroring that is off or unreadable does not mean left-to-right; the application's direction
  // then decides.
  return QGuiApplication::layoutDirection() == Qt::RightToLeft;
}

QJSValue Sheets::open(QQuickItem* context, const QString& url, const QJSValue& properties) {
  QQmlEngine* engine = qmlEngine(this);
  if (!engine && context) engine = qmlEngine(context);
  if (!engine) return {};
  // A reference into the cache, so the assignment below fills it. Without a window the entry may
  // stay null, which is harmless because openSheetComponent checks the window first.
  QPointer<QQmlComponent>& component = _components[url];
  if (!component && context && context->window())
    component = new QQmlComponent(engine, QUrl(url), QQmlComponent::PreferSynchronous, this);
  // Copied into a fresh object, so that `rightToLeft` and `parent` do not appear in the caller's
  // own.
  QJSValue props = engine->newObject();
  if (properties.isObject()) {
    QJSValueIterator it(properties);
    while (it.hasNext()) {
      it.next();
      props.setProperty(it.name(), it.value());
    }
  }
  return openSheetComponent(engine, component, context, props, _open, "sheet failed");
}

QJSValue Sheets::openSheet(QQuickItem* context, const QString& url, const QJSValue& properties) {
  QQmlEngine* engine = context ? qmlEngine(context) : nullptr;
  if (!engine) return {};
  // The id is negative when the type is not registered, and the lookup is then skipped.
  const int type = qmlTypeId("Tavrel", 1, 0, "Sheets");
  auto* sheets = type >= 0 ? engine->singletonInstance<Sheets*>(type) : nullptr;
  if (!sheets) return {};
  return sheets->open(context, url, properties);
}
