#pragma once

#include <QColor>
#include <QJSValue>
#include <QObject>
#include <QQmlEngine>
#include <QQuickItem>
#include <QVariantMap>

// The tajweed rules for QML: their colours, names and the sheet that explains one.
//
//   TajweedRules.showTajweedRuleSheet(item, "ghunnah", Theme.dark)   // a promise, done when closed
class TajweedRules : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  // The ink of a verse on the paper card, and the card's paper as the gallery shows it (the
  // reader's card takes its own).
  Q_PROPERTY(QColor paperInk READ paperInk CONSTANT)
  Q_PROPERTY(QColor paperSurface READ paperSurface CONSTANT)
 public:
  using QObject::QObject;
  static QColor paperInk() { return QColor::fromRgba(0xFF1A1611); }
  static QColor paperSurface() { return QColor::fromRgba(0xFFF6EFDF); }

  Q_INVOKABLE static QColor colorFor(const QString& ruleClass, bool dark);
  Q_INVOKABLE static QString ruleLabel(const QString& ruleClass, const QString& languageCode);
  // { name, description, arabic, kicker } of the sheet for a class as passed.
  Q_INVOKABLE static QVariantMap sheetTexts(const QString& ruleClass, const QString& languageCode);
  // Opens the rule sheet over the window of `context`.
  Q_INVOKABLE static QJSValue showTajweedRuleSheet(QQuickItem* context, const QString& ruleClass, bool dark);
};
