#include "app/features/settings/presentation/storage_screen_model.h"

#include "app/core/storage/app_database.h"
#include "app/core/storage/db_rows.h"
#include "app/core/util/size_text.h"
#include "app/features/settings/data/settings_labels.h"
#include "app/l10n/localization_scope.h"

namespace {
using Pack = StorageScreenModel::Pack;
}  // namespace

StorageScreenModel::StorageScreenModel(QObject* parent) : StorageScreenModel(StateContainer::instance(), parent) {}

StorageScreenModel::StorageScreenModel(StateContainer* container, QObject* parent)
    : ViewModel(container, parent),
      _packs(
          this, [](const Pack& p) { return p.packId; },
          {{"packId", [](const Pack& p) { return p.packId; }},
           {"subtitle",
            [](const Pack& p) {
              return QStringLiteral("v") + QString::number(p.version) + QStringLiteral("  ·  ") + p.packType;
            }},
           {"size", [](const Pack& p) { return megabytes(p.sizeBytes, LocalizationScope::instance()->language()); }}}) {
  load();
}

void StorageScreenModel::load() {
  const std::shared_ptr<AppDatabase> db = read(appDatabaseProvider);
  const TableInfo* table = &db->installedPacks();
  follow(_packsIn, db->select({table, std::nullopt, {}, std::nullopt}), [table](const std::vector<SqlRow>& rows) {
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

void StorageScreenModel::show(const std::vector<Pack>& packs) {
  QList<qint64> sizes;
  for (const Pack& p : packs) sizes.append(p.sizeBytes);
  _total.set(megabytes(settings_labels::totalBytes(sizes), LocalizationScope::instance()->language()));
  _packs.set(packs);
}
