#include "app/features/settings/presentation/storage_screen_model.h"

#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/features/settings/data/settings_labels.h"

StorageScreenModel::StorageScreenModel(QObject* parent) : ViewModel(parent) { load(); }

StorageScreenModel::StorageScreenModel(StateContainer* container, QObject* parent) : ViewModel(container, parent) {
  load();
}

void StorageScreenModel::load() {
  const std::shared_ptr<AppDatabase> db = read(appDatabaseProvider);
  const TableInfo* table = &db->installedPacks();
  follow(_packs, db->select({table, std::nullopt, {}, std::nullopt}), [table](const std::vector<SqlRow>& rows) {
    std::vector<Pack> packs;
    packs.reserve(rows.size());
    for (const SqlRow& row : rows) {
      if (auto p = readRowOrSkip<InstalledPack>(row, *table)) {
        packs.push_back({p->packId, p->version, p->sizeBytes, p->packType});
      }
    }
    return packs;
  });
}

QString StorageScreenModel::total() const {
  QList<qint64> sizes;
  for (const Pack& p : _packs.get()) sizes.append(p.sizeBytes);
  return settings_labels::megabytes(settings_labels::totalBytes(sizes));
}

QVariantList StorageScreenModel::packs() const {
  QVariantList list;
  for (const Pack& p : _packs.get()) {
    list.append(QVariantMap{
        {QStringLiteral("packId"), p.packId},
        {QStringLiteral("subtitle"),
         QStringLiteral("v") + QString::number(p.version) + QStringLiteral("  ·  ") + p.packType},
        {QStringLiteral("size"), settings_labels::megabytes(p.sizeBytes)},
    });
  }
  return list;
}
