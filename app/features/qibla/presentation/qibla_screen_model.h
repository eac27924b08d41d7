#pragma once

#include "app/core/viewmodel/view_model.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The qibla screen: bearing and distance to Makkah for the saved place. The desktop has no compass,
// so the heading is absent: the dial stands north up, the heading readout shows 0° N and the
// screen-reader text gives the bearing from north. Follows the settings and the language.
class QiblaScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY changed)
  Q_PROPERTY(double bearing READ bearing NOTIFY changed)
  Q_PROPERTY(double heading READ heading NOTIFY changed)
  Q_PROPERTY(QString bearingText READ bearingText NOTIFY changed)
  Q_PROPERTY(QString headingText READ headingText NOTIFY changed)
  Q_PROPERTY(QString distanceText READ distanceText NOTIFY changed)
  Q_PROPERTY(QString placeLabel READ placeLabel NOTIFY changed)
  Q_PROPERTY(QString compassLabel READ compassLabel NOTIFY changed)

 public:
  explicit QiblaScreenModel(QObject* parent = nullptr);
  QiblaScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  double bearing() const { return _bearing; }
  double heading() const { return 0; }
  QString bearingText() const { return _bearingText; }
  QString headingText() const { return _headingText; }
  QString distanceText() const { return _distanceText; }
  QString placeLabel() const { return _placeLabel; }
  QString compassLabel() const { return _compassLabel; }

 signals:
  void changed();

 private:
  void start();
  void rebuild();

  bool _hasPlace = false;
  double _bearing = 0;
  QString _bearingText;
  QString _headingText;
  QString _distanceText;
  QString _placeLabel;
  QString _compassLabel;
};
