#pragma once

#include <QObject>
#include <QQmlEngine>

// What the gallery page shows when rendered by the screenshot tool: the language of its sample
// texts and the layout direction ("ar" is right to left).
class GalleryOptions : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(QString language READ language CONSTANT)
  Q_PROPERTY(bool rightToLeft READ rightToLeft CONSTANT)
 public:
  using QObject::QObject;
  QString language() const;
  bool rightToLeft() const { return language() == QLatin1String("ar"); }
};
