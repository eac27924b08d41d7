#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/features/names/data/asma_names.h"

#include <QObject>
#include <QQmlEngine>
#include <QString>

#include <vector>

// The 99 names of "/names" in the reading language: the Indonesian meaning for "id", the
// transliteration again for "ar", else the English meaning. `loading` and `error` follow the load.
//   NamesModel { id: vm }
//   Repeater { model: vm.names }   // number, translit, meaning, arabic
class NamesModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(LiveListModel* names READ names CONSTANT)

 public:
  explicit NamesModel(QObject* parent = nullptr);
  NamesModel(StateContainer* container, QObject* parent);

  LiveListModel* names() const { return _rows.model(); }

  struct Row {
    int n = 0;
    QString translit, meaning, arabic;
    bool operator==(const Row&) const = default;
  };

  // The subtitle of a name in a language.
  static QString meaningIn(const AsmaName& name, const QString& language);

 private:
  void rebuild();

  std::vector<AsmaName> _loaded;
  VmSink<std::vector<AsmaName>> _names{[this](const std::vector<AsmaName>& names) {
    _loaded = names;
    rebuild();
  }};
  LiveList<Row> _rows;
};
