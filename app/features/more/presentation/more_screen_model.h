#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"

#include <QQmlEngine>
#include <QVariantList>

// The more tab's view model: the menu in the effective language, as
// [{ title, tiles: [{ icon, label, route, key }] }], rebuilt when the language or the stored
// locale changes.
class MoreScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QVariantList groups READ groups NOTIFY groupsChanged)
  Q_PROPERTY(QString language READ language NOTIFY groupsChanged)

 public:
  explicit MoreScreenModel(QObject* parent = nullptr);
  MoreScreenModel(StateContainer* container, QObject* parent = nullptr);

  QVariantList groups() const { return _groups; }
  QString language() const { return _language; }

 signals:
  void groupsChanged();

 private:
  void init();
  void refresh();
  VmValue<QVariantList> _groups{this, &MoreScreenModel::groupsChanged};
  VmValue<QString> _language{this, &MoreScreenModel::groupsChanged};
};
