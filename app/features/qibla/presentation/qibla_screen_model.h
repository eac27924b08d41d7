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
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(double bearing READ bearing NOTIFY bearingChanged)
  Q_PROPERTY(double heading READ heading NOTIFY headingChanged)
  Q_PROPERTY(QString bearingText READ bearingText NOTIFY bearingTextChanged)
  Q_PROPERTY(QString headingText READ headingText NOTIFY headingTextChanged)
  Q_PROPERTY(QString distanceText READ distanceText NOTIFY distanceTextChanged)
  Q_PROPERTY(QString placeLabel READ placeLabel NOTIFY placeLabelChanged)
  Q_PROPERTY(QString compassLabel READ compassLabel NOTIFY compassLabelChanged)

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
  void hasPlaceChanged();
  void bearingChanged();
  void headingChanged();
  void bearingTextChanged();
  void headingTextChanged();
  void distanceTextChanged();
  void placeLabelChanged();
  void compassLabelChanged();

 private:
  void start();
  void rebuild();

  VmValue<bool> _hasPlace{this, &QiblaScreenModel::hasPlaceChanged};
  VmValue<double> _bearing{this, &QiblaScreenModel::bearingChanged, 0};
  VmValue<QString> _bearingText{this, &QiblaScreenModel::bearingTextChanged};
  VmValue<QString> _headingText{this, &QiblaScreenModel::headingTextChanged};
  VmValue<QString> _distanceText{this, &QiblaScreenModel::distanceTextChanged};
  VmValue<QString> _placeLabel{this, &QiblaScreenModel::placeLabelChanged};
  VmValue<QString> _compassLabel{this, &QiblaScreenModel::compassLabelChanged};
};
