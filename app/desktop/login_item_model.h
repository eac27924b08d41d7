#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"

#include <QJSValue>
#include <QQmlEngine>

// The start-at-login switch for QML (settings and onboarding):
//   LoginItemModel { id: login }
//   Switch { checked: login.enabled; onToggled: login.setEnabled(checked) }
// `enabled` is off while the state is read; setEnabled writes or removes the entry, then reads
// the state again (a failed change is logged and the switch shows the real state).
class LoginItemModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool enabled READ enabled NOTIFY enabledChanged)
 public:
  explicit LoginItemModel(QObject* parent = nullptr);
  bool enabled() const { return _enabled; }
  // A Promise settled once the entry was changed and the state read again.
  Q_INVOKABLE QJSValue setEnabled(bool on);

 signals:
  void enabledChanged();

 private:
  VmValue<bool> _enabled{this, &LoginItemModel::enabledChanged, false};
};
