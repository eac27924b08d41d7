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
  Q_PROPERTY(bool visible READ visible NOTIFY changed)
  Q_PROPERTY(QString icon READ icon NOTIFY changed)
  Q_PROPERTY(QString title READ title NOTIFY changed)
  Q_PROPERTY(QString detail READ detail NOTIFY changed)
  Q_PROPERTY(QString note READ note NOTIFY changed)
  Q_PROPERTY(QString mainButton READ mainButton NOTIFY changed)
  Q_PROPERTY(bool guide READ guide NOTIFY changed)

 public:
  explicit TravelCardModel(QObject* parent = nullptr);
  TravelCardModel(StateContainer* container, QObject* parent);

  bool visible() const { return _text.has_value(); }
  QString icon() const { return _text ? _text->icon : QString(); }
  QString title() const { return _text ? _text->title : QString(); }
  QString detail() const { return _text ? _text->detail : QString(); }
  QString note() const { return _text ? _text->note : QString(); }
  QString mainButton() const { return _text ? _text->mainButton : QString(); }
  bool guide() const { return _text && _text->guide; }

  // The main button: switches the current place (to the fix, or back home) and answers the message
  // to show ("Prayer times now follow Bandung"); empty when there was nothing to do.
  Q_INVOKABLE QString useSuggested();
  // Hides the card until the device is 30 km or more from this fix.
  Q_INVOKABLE void dismiss();

 signals:
  void changed();

 private:
  void start();
  void rebuild();

  std::optional<TravelCardText> _text;
};
