#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"

#include <QQmlEngine>
#include <QVariantList>

// The more tab's view model: the menu in the effective language, one row per group (keyed by its
// title's text key) with its `title` and `tiles` [{ icon, label, route, key }]; rebuilt when the
// language or the stored locale changes, as changes of the rows that stay.
class MoreScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* groups READ groups CONSTANT)
  Q_PROPERTY(QString language READ language NOTIFY languageChanged)

 public:
  explicit MoreScreenModel(QObject* parent = nullptr);
  MoreScreenModel(StateContainer* container, QObject* parent = nullptr);

  LiveListModel* groups() const { return _groups.model(); }
  QString language() const { return _language; }

 signals:
  void languageChanged();

 private:
  void init();
  void refresh();
  struct Group {
    QString key;
    QString title;
    QVariantList tiles;
  };
  LiveList<Group> _groups{
      this,
      [](const Group& g) { return g.key; },
      {{"title", [](const Group& g) { return g.title; }}, {"tiles", [](const Group& g) { return QVariant(g.tiles); }}}};
  VmValue<QString> _language{this, &MoreScreenModel::languageChanged};
};
