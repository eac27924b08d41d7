#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/location/data/travel_card_text.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

// The travel card of the home screen: what the travel check advises, as texts, and its three
// actions. Follows the reading, the advice, the settings and the language; shows nothing while
// there is no advice.
class TravelCardModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
  Q_PROPERTY(QString icon READ icon NOTIFY iconChanged)
  Q_PROPERTY(QString title READ title NOTIFY titleChanged)
  Q_PROPERTY(QString detail READ detail NOTIFY detailChanged)
  Q_PROPERTY(QString note READ note NOTIFY noteChanged)
  Q_PROPERTY(QString mainButton READ mainButton NOTIFY mainButtonChanged)
  Q_PROPERTY(bool guide READ guide NOTIFY guideChanged)

 public:
  explicit TravelCardModel(QObject* parent = nullptr);
  TravelCardModel(StateContainer* container, QObject* parent);

  bool visible() const { return _visible; }
  QString icon() const { return _icon; }
  QString title() const { return _title; }
  QString detail() const { return _detail; }
  QString note() const { return _note; }
  QString mainButton() const { return _mainButton; }
  bool guide() const { return _guide; }

  // The main button: switches the current place (to the fix, or back home) and answers the message
  // to show ("Prayer times now follow Bandung"); empty when there was nothing to do.
  Q_INVOKABLE QString useSuggested();
  // Hides the card until the device is 30 km or more from this fix.
  Q_INVOKABLE void dismiss();

 signals:
  void visibleChanged();
  void iconChanged();
  void titleChanged();
  void detailChanged();
  void noteChanged();
  void mainButtonChanged();
  void guideChanged();

 private:
  void start();
  void rebuild();

  std::optional<TravelCardText> _text;
  VmValue<bool> _visible{this, &TravelCardModel::visibleChanged};
  VmValue<QString> _icon{this, &TravelCardModel::iconChanged};
  VmValue<QString> _title{this, &TravelCardModel::titleChanged};
  VmValue<QString> _detail{this, &TravelCardModel::detailChanged};
  VmValue<QString> _note{this, &TravelCardModel::noteChanged};
  VmValue<QString> _mainButton{this, &TravelCardModel::mainButtonChanged};
  VmValue<bool> _guide{this, &TravelCardModel::guideChanged};
};
