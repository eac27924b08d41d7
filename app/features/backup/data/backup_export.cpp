#include "app/features/backup/data/backup_export.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/future_chain.h"
#include "app/features/backup/data/backup_format.h"
#include "app/features/backup/data/backup_picker.h"
#include "app/features/backup/data/backup_validation.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace {

// One table read whole (no order asked for), each row in its JSON form; a stored row that does not
// read, or that the import would refuse, is left out with one line.
template <typename Row>
Json tableRows(DbSession& s, const TableInfo& table) {
  Json rows = Json::array();
  for (const SqlRow& sqlRow : s.select({&table, {}, {}, {}})) {
    const std::optional<Row> row = readRowOrSkip<Row>(sqlRow, table);
    if (!row) continue;
    if (!BackupService::isLegal(*row)) {
      diag(lcBackup(), "row left out of the export", table.name + QStringLiteral(": out of range"));
      continue;
    }
    rows.push_back(row->toJson());
  }
  return rows;
}

std::shared_ptr<Json> readTables(DbSession& s) {
  auto shared = std::make_shared<Json>(Json::object());
  Json& db = *shared;
  db[kBackupTables[0]] = tableRows<Bookmark>(s, db_tables::bookmarks());
  db[kBackupTables[1]] = tableRows<PrayerLogData>(s, db_tables::prayerLog());
  db[kBackupTables[2]] = tableRows<QuranLastReadData>(s, db_tables::quranLastRead());
  db[kBackupTables[3]] = tableRows<SurahRead>(s, db_tables::surahReads());
  db[kBackupTables[4]] = tableRows<KhatamCompletion>(s, db_tables::khatamCompletions());
  db[kBackupTables[5]] = tableRows<CustomReminder>(s, db_tables::customReminders());
  return shared;
}

}  // namespace

QString backupAppText() { return QStringLiteral(TAVREL_VERSION "+" TAVREL_BUILD_NUMBER); }

std::optional<TypedPref> BackupService::_exportEntry(const QString& key, const QVariant& value) {
  std::optional<TypedPref> typed = backup_detail::typed(key, value);
  if (!typed) return std::nullopt;
  // A double under an "int" key (a counter written as 3.0) goes as the integer it is.
  if (typed->type == QLatin1String("double") && expectedPrefType(key) == QLatin1String("int")) {
    const double d = typed->value.get<double>();
    if (std::isfinite(d) && d == std::trunc(d) && std::abs(d) < 9.2e18)
      typed = TypedPref{QStringLiteral("int"), qint64(d)};
  }
  // Only what the import takes back: one refused entry would make the whole file unrestorable.
  try {
    Json entry = Json::object();
    entry["type"] = typed->type.toStdString();
    entry["value"] = typed->value;
    backup_detail::readPref(key, entry);
  } catch (const BackupException& e) {
    diag(lcBackup(), "preference left out of the export", e.detail());
    return std::nullopt;
  }
  return typed;
}

std::optional<QVariant> BackupService::_stored(const QString& key) const {
  if (!_prefs->contains(key)) return std::nullopt;
  if (auto v = _prefs->getBool(key)) return QVariant(*v);
  if (auto v = _prefs->getInt(key)) return QVariant(qlonglong(*v));
  if (auto v = _prefs->getDouble(key)) return QVariant(*v);
  if (auto v = _prefs->getString(key)) return QVariant(*v);
  if (auto v = _prefs->getStringList(key)) return QVariant(*v);
  return QVariant();  // held, but of no kind a preference has
}

QFuture<std::shared_ptr<const Json>> BackupService::export_(const QString& app, const QDateTime& now) const {
  try {
    if (!_db || !_prefs) throw std::logic_error("the backup has no database or preferences");
    if (_settings) _settings->flush();

    QStringList keys = _prefs->keys();
    std::sort(keys.begin(), keys.end());  // code-unit order, whatever the language
    Json prefs = Json::object();
    for (const QString& key : keys) {
      if (!isBackedUpPref(key)) continue;
      const std::optional<QVariant> stored = _stored(key);
      if (!stored) continue;
      if (auto entry = _exportEntry(key, *stored)) {
        Json member = Json::object();
        member["type"] = entry->type.toStdString();
        member["value"] = std::move(entry->value);
        prefs[key.toStdString()] = std::move(member);
      }
    }

    Json head = Json::object();
    head["format"] = kBackupFormat;
    head["version"] = kBackupVersion;
    head["app"] = app.toStdString();
    head["createdAt"] = now.toUTC().toString(Qt::ISODateWithMs).toStdString();
    head["prefs"] = std::move(prefs);
    // The six tables in one read transaction, so they agree with each other.
    // The rows are most of the document: they travel by pointer and are moved in, never copied.
    auto document = std::make_shared<Json>(std::move(head));
    return _db->transaction(readTables).then(QtFuture::Launch::Sync, [document](const std::shared_ptr<Json>& db) {
      (*document)["db"] = std::move(*db);
      return std::shared_ptr<const Json>(document);
    });
  } catch (...) {
    return QtFuture::makeExceptionalFuture<std::shared_ptr<const Json>>(std::current_exception());
  }
}

QFuture<ExportResult> BackupActions::export_() const {
  StateContainer* c = _container;
  const QDateTime now = c->read(clockProvider)();
  return startChain()
      .then(c, [c, now] { return BackupActions(c)._service().export_(backupAppText(), now); })
      .unwrap()
      .then(c, [now](const std::shared_ptr<const Json>& document) {
        const std::string text = document->dump(-1, ' ', false, Json::error_handler_t::replace);
        return ExportResult{QByteArray::fromStdString(text), backupFileName(now)};
      });
}
