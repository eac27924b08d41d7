#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The face of the time-of-day picker: 24 hours, or 12 with a morning/afternoon column, as the
// platform's short time format writes times.
class TimeOfDay : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(bool twentyFourHour READ twentyFourHour CONSTANT)
 public:
  using QObject::QObject;
  bool twentyFourHour() const;
  // False when the format has a morning/afternoon marker ("h:mm AP", "h:mm a") outside quotes.
  static bool usesTwentyFourHour(const QString& timeFormat);
  // The hour of the day of a 12-hour face: hour 1..12 (12 at the top), afternoon or not.
  Q_INVOKABLE static int fromTwelve(int hour12, bool afternoon);
};
