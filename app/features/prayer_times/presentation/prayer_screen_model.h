#pragma once

#include "app/core/settings/settings_state.h"
#include "app/core/viewmodel/view_model.h"
#include "app/domain/prayer/prayer_day_view.h"

#include <QDateTime>
#include <QObject>
#include <QQmlEngine>
#include <QString>

class AppLocalizations;

// The prayer screen: today's six times at the saved place with the next one marked and counted
// down, the place line, the method label and the qibla bearing. Everything follows the settings,
// the minute tick and the interface language, so a window left open stays right.
class PrayerScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool hasPlace READ hasPlace NOTIFY hasPlaceChanged)
  Q_PROPERTY(QString dateLine READ dateLine NOTIFY dateLineChanged)
  Q_PROPERTY(QString placeText READ placeText NOTIFY placeTextChanged)
  Q_PROPERTY(QString methodLabel READ methodLabel NOTIFY methodLabelChanged)
  Q_PROPERTY(QString nextLine READ nextLine NOTIFY nextLineChanged)
  Q_PROPERTY(QString qiblaLabel READ qiblaLabel NOTIFY qiblaLabelChanged)
  Q_PROPERTY(LiveListModel* rows READ rows CONSTANT)

 public:
  explicit PrayerScreenModel(QObject* parent = nullptr);
  PrayerScreenModel(StateContainer* container, QObject* parent);

  bool hasPlace() const { return _hasPlace; }
  QString dateLine() const { return _dateLine; }
  QString placeText() const { return _placeText; }
  QString methodLabel() const { return _methodLabel_; }
  QString nextLine() const { return _nextLine; }
  QString qiblaLabel() const { return _qiblaLabel; }
  LiveListModel* rows() const { return _rows.model(); }

 signals:
  void hasPlaceChanged();
  void dateLineChanged();
  void placeTextChanged();
  void methodLabelChanged();
  void nextLineChanged();
  void qiblaLabelChanged();

 private:
  void start();
  void rebuild();

  VmValue<bool> _hasPlace{this, &PrayerScreenModel::hasPlaceChanged};
  VmValue<QString> _dateLine{this, &PrayerScreenModel::dateLineChanged};
  VmValue<QString> _placeText{this, &PrayerScreenModel::placeTextChanged};
  VmValue<QString> _methodLabel_{this, &PrayerScreenModel::methodLabelChanged};
  VmValue<QString> _nextLine{this, &PrayerScreenModel::nextLineChanged};
  VmValue<QString> _qiblaLabel{this, &PrayerScreenModel::qiblaLabelChanged};
  LiveList<ShownPrayerRow> _rows = shownPrayerRowList(this);
};

namespace prayer_screen_detail {
// The short label of the method and the Asr rule, "MWL · Standard", "Umm al-Qurā · Ḥanafī".
QString methodLabel(const AppLocalizations& l, const SettingsState& settings);
}  // namespace prayer_screen_detail
