#pragma once

#include <QColor>
#include <QObject>
#include <QQmlEngine>
#include <QString>

// The status colours for QML: PrayerStatusColors.text("onTime", Theme.dark) is the colour of a
// status's text, mark and dot (gold for in congregation, teal for on time and prayed, muted for
// missed and not logged). Passing Theme.dark keeps a binding live across a theme change.
class PrayerStatusColors : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
 public:
  using QObject::QObject;
  Q_INVOKABLE QColor text(const QString& status, bool dark) const;
  // The washes of a status's colour (see PrayerLogColors).
  Q_INVOKABLE QColor pillFill(const QString& status, bool dark, bool hovered) const;
  Q_INVOKABLE QColor pillOutline(const QString& status, bool dark) const;
  Q_INVOKABLE QColor chosenFill(const QString& status, bool dark) const;
};
