#pragma once

#include "app/shared_ui/share_ayah.h"

#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QRect>
#include <QVariantMap>

#include <optional>

// The share sheet and what its two rows do, for QML. A payload crosses as a plain object with the
// fields of SharePayload ({arabic, transliteration, translation, reference, source,
// translationName}; a missing text is empty, a missing or null name is none).
//
//   ShareAyah.showShareAyahPicker(button, payload)   // promise: answers once the sheet has closed
//   ShareAyah.formatCopyText(payload)                 // the clipboard text (citation targets)
class ShareAyah : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;

  // Opens the share sheet over `context`; the promise answers once the sheet has closed (a copy
  // or an image share chosen in it goes on after that). The area of `context` is the origin of
  // the share.
  Q_INVOKABLE QJSValue showShareAyahPicker(QQuickItem* context, const QJSValue& payload);
  Q_INVOKABLE QString formatCopyText(const QJSValue& payload) const;
  // The payload with the parts that are not included emptied.
  Q_INVOKABLE QJSValue filteredPayload(const QJSValue& payload, bool arabic, bool transliteration,
                                       bool translation) const;

  // The copy row: the copy text of `payload` on the clipboard, then `copied` for 2 s while
  // `context` is still on screen.
  Q_INVOKABLE void _copy(QQuickItem* context, const QJSValue& payload);
  // The image row: renders the card of `payload`, writes it as a PNG into the private temporary
  // folder and hands it to the share gateway; any failure shows `saveFailed` with its text. The
  // promise answers once the share is over (or after the message). `origin` is in global
  // coordinates (an empty rectangle: none).
  Q_INVOKABLE QJSValue _shareAsImage(QQuickItem* context, const QJSValue& payload, const QRect& origin);

  static SharePayload payloadFrom(const QJSValue& value);
  static QJSValue toScript(QJSEngine* engine, const SharePayload& payload);
  // The same object as a map, for a view model's invokable (a null name when there is none).
  static QVariantMap toVariant(const SharePayload& payload);
  // The area of `item` on the screen, when it is shown.
  static std::optional<QRect> screenArea(QQuickItem* item);
  // Whether `item` is still shown in a window.
  static bool onScreen(QQuickItem* item);
};
