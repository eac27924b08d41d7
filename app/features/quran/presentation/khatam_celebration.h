#pragma once

#include "app/core/theme/app_theme.h"

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QVariantList>

// The fixed look of the khatam celebration, the same in both themes: the dark green card with its
// gold border, cream texts and a gold button, and the confetti colours.
class KhatamCelebrationStyle : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QColor cardTop READ cardTop CONSTANT)
  Q_PROPERTY(QColor cardBottom READ cardBottom CONSTANT)
  Q_PROPERTY(QColor gold READ gold CONSTANT)
  Q_PROPERTY(QColor cream READ cream CONSTANT)
  Q_PROPERTY(QColor onGold READ onGold CONSTANT)
  // The card's gold border and the gold wash behind its medallion; cream for the verse and for
  // outlines.
  Q_PROPERTY(QColor goldOutline READ goldOutline CONSTANT)
  Q_PROPERTY(QColor goldFill READ goldFill CONSTANT)
  Q_PROPERTY(QColor creamSoft READ creamSoft CONSTANT)
  Q_PROPERTY(QColor creamOutline READ creamOutline CONSTANT)
  Q_PROPERTY(QVariantList confettiColors READ confettiColors CONSTANT)
 public:
  using QObject::QObject;
  static QColor cardTop() { return QColor(0x0F, 0x27, 0x24); }
  static QColor cardBottom() { return QColor(0x07, 0x18, 0x15); }
  static QColor gold() { return QColor(0xD6, 0xB1, 0x7A); }
  static QColor cream() { return QColor(0xF5, 0xEA, 0xD2); }
  static QColor onGold() { return QColor(0x1C, 0x19, 0x17); }
  static QColor goldOutline() { return AppTheme::withAlpha(gold(), 0.6f); }
  static QColor goldFill() { return AppTheme::withAlpha(gold(), 0.14f); }
  static QColor creamSoft() { return AppTheme::withAlpha(cream(), 0.85f); }
  static QColor creamOutline() { return AppTheme::withAlpha(cream(), 0.6f); }
  // Gold, light gold, teal, pale teal and white, all opaque.
  static QVariantList confettiColors();
};
