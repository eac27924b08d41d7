/*
 * Carries a quotation between script objects and SharePayload, opens the share sheet for it, and
 * does the clipboard copy and the image share. payloadFrom and toScript are the two directions of
 * that crossing and use the same six fields. The picker measures the opener's rectangle before the
 * sheet opens and hands it on as `origin`. An image share builds the file, passes it to the
 * gateway and settles its promise on failure as well as success, so failures reach the user as a
 * message and not as a rejection.
 */
#include "app/shared_ui/share_picker.h"

#include "app/core/device/share_gateway.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/diag.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "app/shared_ui/sheets.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>
#include <QQuickWindow>

namespace {

const char* kSheet = "qrc:/Tavrel/shared_ui/ShareAyahSheet.qml";

// A promise and its resolve function, for answers that come later from C++.
struct Deferred {
  QJSValue promise;
  QJSValue resolve;
};

// A Promise runs its executor at once, so `d.resolve` is already set when the script returns `d`
// and both properties can be read straight away.
Deferred deferred(QJSEngine* engine) {
  const QJSValue parts = engine->evaluate(QStringLiteral(
      "(function () { var d = {}; d.promise = new Promise(function (r) { d.resolve = r; }); return d; })()"));
  return {parts.property(QStringLiteral("promise")), parts.property(QStringLiteral("resolve"))};
}

// Undefined and null are caught first, because toString() would turn them into the words
// "undefined" and "null" and those would end up in the shared text.
QString text(const QJSValue& value, const char* name) {
  const QJSValue field = value.property(QString::fromLatin1(name));
  return field.isUndefined() || field.isNull() ? QString() : field.toString();
}

// Without a messenger the message is dropped, so a caller may pass a QPointer whose object has
// since gone.
void showMessage(RootMessenger* messenger, const QString& message, int durationMs) {
  if (messenger) messenger->show(message, durationMs, QString(), std::function<void()>());
}

}  // namespace

SharePayload ShareAyah::payloadFrom(const QJSValue& value) {
  SharePayload payload{
      .arabic = text(value, "arabic"),
      .transliteration = text(value, "transliteration"),
      .translation = text(value, "translation"),
      .reference = text(value, "reference"),
      .source = text(value, "source"),
      .translationName = std::nullopt,
  };
  // Read apart from text(), which would merge an absent name with an empty one; here absent or
  // null stays nullopt and an empty string is a name that is set.
  const QJSValue name = value.property(QStringLiteral("translationName"));
  if (!name.isUndefined() && !name.isNull()) payload.translationName = name.toString();
  return payload;
}

QJSValue ShareAyah::toScript(QJSEngine* engine, const SharePayload& payload) {
  QJSValue out = engine->newObject();
  out.setProperty(QStringLiteral("arabic"), payload.arabic);
  out.setProperty(QStringLiteral("transliteration"), payload.transliteration);
  out.setProperty(QStringLiteral("translation"), payload.translation);
  out.setProperty(QStringLiteral("reference"), payload.reference);
  out.setProperty(QStringLiteral("source"), payload.source);
  // Written as an explicit null, which payloadFrom reads as no name, so a payload survives the
  // trip to script and back unchanged.
  out.setProperty(QStringLiteral("translationName"),
                  payload.translationName ? QJSValue(*payload.translationName) : QJSValue(QJSValue::NullValue));
  return out;
}

QVariantMap ShareAyah::toVariant(const SharePayload& payload) {
  // A missing name is a variant holding nullptr, which script sees as null; an invalid QVariant
  // would arrive as undefined.
  return {{QStringLiteral("arabic"), payload.arabic},
          {QStringLiteral("transliteration"), payload.transliteration},
          {QStringLiteral("translation"), payload.translation},
          {QStringLiteral("reference"), payload.reference},
          {QStringLiteral("source"), payload.source},
          {QStringLiteral("translationName"),
           payload.translationName ? QVariant(*payload.translationName) : QVariant::fromValue(nullptr)}};
}

std::optional<QRect> ShareAyah::screenArea(QQuickItem* item) {
  if (!onScreen(item)) return std::nullopt;
  const QPointF topLeft = item->mapToGlobal(QPointF(0, 0));
  // Rounds outwards to whole pixels, so the item is fully covered: x 10.4 with width 20.2 ends at
  // 30.6 and becomes x 10 with width 21.
  return QRectF(topLeft, QSizeF(item->width(), item->height())).toAlignedRect();
}

// isVisible() is the effective state, so an item inside a hidden parent counts as not shown.
bool ShareAyah::onScreen(QQuickItem* item) { return item && item->window() && item->isVisible(); }

QJSValue ShareAyah::showShareAyahPicker(QQuickItem* context, const QJSValue& payload) {
  QJSEngine* engine = qjsEngine(this);
  // The object's own engine comes first, then that of the item; with neither, no promise can be
  // made and the caller gets undefined.
  if (!engine && context) engine = qjsEngine(context);
  if (!engine) return {};
  const std::optional<QRect> origin = screenArea(context);
  QJSValue props = engine->newObject();
  // Going through SharePayload gives the sheet all six fields, even when the caller's object lacks
  // some.
  props.setProperty(QStringLiteral("payload"), toScript(engine, payloadFrom(payload)));
  props.setProperty(QStringLiteral("opener"), engine->newQObject(context));
  // A hidden opener has no area and sends an empty rectangle, which _shareAsImage reads as no
  // anchor.
  props.setProperty(QStringLiteral("origin"), engine->toScriptValue(origin.value_or(QRect())));
  return Sheets::openSheet(context, QString::fromLatin1(kSheet), props);
}

// The leading `::` reaches the free function, which the member of the same name would otherwise
// hide.
QString ShareAyah::formatCopyText(const QJSValue& payload) const { return ::formatCopyText(payloadFrom(payload)); }

QJSValue ShareAyah::filteredPayload(const QJSValue& payload, bool arabic, bool transliteration,
                                    bool translation) const {
  QJSEngine* engine = qjsEngine(this);
  if (!engine) return {};
  return toScript(engine, ::filteredPayload(payloadFrom(payload), arabic, transliteration, translation));
}

void ShareAyah::_copy(QQuickItem* context, const QJSValue& payload) {
  // Taken first: the opener may go while the clipboard is being set.
  QPointer<QQuickItem> opener(context);
  // The copy itself does not depend on the opener; only the message below does.
  if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(::formatCopyText(payloadFrom(payload)));
  if (onScreen(opener)) {
    showMessage(rootMessengerKey.currentState(), LocalizationScope::instance()->t(QStringLiteral("copied")), 2000);
  }
}

QJSValue ShareAyah::_shareAsImage(QQuickItem* context, const QJSValue& payload, const QRect& origin) {
  QJSEngine* engine = qjsEngine(this);
  if (!engine && context) engine = qjsEngine(context);
  if (!engine) return {};
  // The message area and the texts first, so they stay usable after the opener has gone.
  QPointer<RootMessenger> messenger(rootMessengerKey.currentState());
  const AppLocalizations texts = LocalizationScope::instance()->localizations();
  // Holds the messenger and texts by value, since it may run from the gateway's continuation after
  // this call has returned.
  const auto failed = [messenger, texts](const QString& error) {
    diag(lcShare(), "image share failed", error);
    showMessage(messenger, texts.t(u"saveFailed").replace(QStringLiteral("{e}"), error), 4000);
  };
  Deferred done = deferred(engine);
  StateContainer* container = StateContainer::instance();
  if (!container) {
    failed(QStringLiteral("no state container"));
    // Resolving before the promise is returned loses nothing: a `then` attached later is still
    // called.
    done.resolve.call({});
    return done.promise;
  }
  const SharePayload card = payloadFrom(payload);
  const ShareImageFile file = writeShareImage(card, container->read(tempDirProvider));
  if (file.path.isEmpty()) {
    failed(file.error);
    done.resolve.call({});
    return done.promise;
  }
  std::shared_ptr<ShareGateway> gateway = container->read(shareGatewayProvider);
  const QString mime = QStringLiteral("image/png");
  const bool clipboard = gateway->putsOnClipboard(mime);
  // An empty rectangle would be a meaningless anchor, so it becomes none.
  const std::optional<QRect> anchor = origin.isEmpty() ? std::nullopt : std::optional<QRect>(origin);
  QJSValue resolve = done.resolve;
  // The continuation takes the future itself, so it also runs when the share failed; one without
  // that parameter would be skipped and the promise would never settle. With `this` as context it
  // runs in this object's thread, where the script function may be called.
  gateway->shareFile(file.path, mime, shareText(card), anchor)
      .then(this, [messenger, texts, failed, clipboard, resolve](QFuture<void> shared) mutable {
        try {
          // Rethrows the exception stored in a failed share, which leads to the catch blocks.
          shared.waitForFinished();
          if (clipboard) showMessage(messenger, texts.t(u"copied"), 2000);
        } catch (const std::exception& e) {
          failed(QString::fromUtf8(e.what()));
        } catch (...) {
          failed(QStringLiteral("unknown error"));
        }
        resolve.call({});
      });
  return done.promise;
}
