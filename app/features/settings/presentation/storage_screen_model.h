#pragma once

#include "app/core/viewmodel/view_model.h"
#include "app/core/viewmodel/vm_value.h"

#include <QQmlEngine>

// The storage screen's view model: one read of the installed packs when the screen is made (not a
// watch), their sizes in megabytes and the total. `loading` holds while the read runs and `error`
// tells a failed read, so the screen shows its error view instead of spinning on.
class StorageScreenModel : public ViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString total READ total NOTIFY totalChanged)
  // packId, subtitle ("v3  ·  hadith"), size ("1.5 MB"), in the order the query gave them.
  Q_PROPERTY(LiveListModel* packs READ packs CONSTANT)

 public:
  explicit StorageScreenModel(QObject* parent = nullptr);
  StorageScreenModel(StateContainer* container, QObject* parent = nullptr);

  QString total() const { return _total; }
  LiveListModel* packs() const { return _packs.model(); }

  struct Pack {
    QString packId;
    qint64 version = 0;
    qint64 sizeBytes = 0;
    QString packType;
    friend bool operator==(const Pack&, const Pack&) = default;
  };

 signals:
  void totalChanged();

 private:
  void load();
  void show(const std::vector<Pack>& packs);

  VmValue<QString> _total{this, &StorageScreenModel::totalChanged};
  LiveList<Pack> _packs;
  VmSink<std::vector<Pack>> _packsIn{[this](const std::vector<Pack>& packs) { show(packs); }};
};
