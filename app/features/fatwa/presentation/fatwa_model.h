#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/fatwa/data/fatwa_index.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

// The fatwa index of "/fatwa": the entries the query finds, in table order.
//   FatwaModel { id: vm; query: field.text }
//   Repeater { model: vm.entries }   // number, title, year
//   OutsidePages.open(vm.link(number))
class FatwaModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
  Q_PROPERTY(LiveListModel* entries READ entries CONSTANT)
  Q_PROPERTY(bool empty READ empty NOTIFY emptyChanged)

 public:
  explicit FatwaModel(QObject* parent = nullptr);
  FatwaModel(StateContainer* container, QObject* parent);

  QString query() const { return _query; }
  void setQuery(const QString& query);
  LiveListModel* entries() const { return _entries.model(); }
  bool empty() const { return _empty; }

  // The look-up of the entry with this number on the council's site; an empty address for an
  // unknown number.
  Q_INVOKABLE QUrl link(const QString& number) const;

 signals:
  void queryChanged();
  void emptyChanged();

 private:
  void rebuild();

  VmValue<QString> _query{this, &FatwaModel::queryChanged};
  VmValue<bool> _empty{this, &FatwaModel::emptyChanged};
  LiveList<FatwaEntry> _entries;
};
