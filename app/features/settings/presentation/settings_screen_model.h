#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"
#include "app/domain/update/update_check.h"

#include <QJSValue>
#include <QQmlEngine>
#include <QVariantList>

#include <optional>

// The settings tab's view model. The rows bind to AppSettings directly (each to its own field, so a
// change redraws only its row); this model gives the texts made of several values and the changes
// that do more than store one field.
class SettingsScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString goalLabel READ goalLabel NOTIFY goalLabelChanged)
  Q_PROPERTY(QString footer READ footer NOTIFY footerChanged)
  // The stored goal target as a plain number for the goal sheet (clamped to the int range).
  Q_PROPERTY(int goalTarget READ goalTarget NOTIFY goalTargetChanged)
  // The stored language, theme and adhan window as their labels in the interface language.
  Q_PROPERTY(QString localeText READ localeText NOTIFY localeTextChanged)
  Q_PROPERTY(QString themeText READ themeText NOTIFY themeTextChanged)
  Q_PROPERTY(QString adhanCardText READ adhanCardText NOTIFY adhanCardTextChanged)

 public:
  explicit SettingsScreenModel(QObject* parent = nullptr);
  SettingsScreenModel(StateContainer* container, QObject* parent = nullptr);

  QString goalLabel() const { return _goalText; }
  QString footer() const { return _footerText; }
  int goalTarget() const { return _goalTarget; }
  QString localeText() const { return _localeText; }
  QString themeText() const { return _themeText; }
  QString adhanCardText() const { return _adhanCardText; }

  // Texts of the sheets' options in the interface language.
  Q_INVOKABLE QString localeLabel(const QString& code) const;
  Q_INVOKABLE QString localeDesc(const QString& code) const;
  Q_INVOKABLE QString adhanCardLabel(const QString& style) const;
  Q_INVOKABLE QString adhanCardDesc(const QString& style) const;
  Q_INVOKABLE QString themeLabel(const QString& mode) const;
  Q_INVOKABLE QString surahFieldLabel(int target) const;
  // The 114 surahs as { number, name, arabicName }, in order.
  Q_INVOKABLE QVariantList surahRows() const;
  // The community chat invitation in the browser.
  Q_INVOKABLE void openCommunity() const;

  // Stores kind and target in one change; the Promise settles when it is written.
  Q_INVOKABLE QJSValue saveGoal(const QString& kind, int target);
  // Stores the switch, then, when it was turned on, asks whether other programs' media may be
  // paused; a refusal turns it off again and the Promise answers false.
  Q_INVOKABLE QJSValue setPauseMedia(bool on);

 signals:
  void goalLabelChanged();
  void footerChanged();
  void goalTargetChanged();
  void localeTextChanged();
  void themeTextChanged();
  void adhanCardTextChanged();
  void updateInfoChanged();

 private:
  void init();
  void refresh();

  VmValue<QString> _goalText{this, &SettingsScreenModel::goalLabelChanged};
  VmValue<QString> _footerText{this, &SettingsScreenModel::footerChanged};
  VmValue<int> _goalTarget{this, &SettingsScreenModel::goalTargetChanged, 0};
  VmValue<QString> _localeText{this, &SettingsScreenModel::localeTextChanged};
  VmValue<QString> _themeText{this, &SettingsScreenModel::themeTextChanged};
  VmValue<QString> _adhanCardText{this, &SettingsScreenModel::adhanCardTextChanged};
  VmValue<std::optional<UpdateInfo>> _update{this, &SettingsScreenModel::updateInfoChanged};
};
