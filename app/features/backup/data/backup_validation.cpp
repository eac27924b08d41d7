/*
 * Turns the bytes of a picked file into checked rows and preferences, or refuses them.
 * pickBackupFile reads the bytes under a size cap, then BackupActions::check or inspect has
 * decodeBackup make one JSON object of them and backup_detail::parse examine it section by
 * section. The first breach throws and ends the parse, so a Parsed is handed out only for a
 * document that passed as a whole. parse works from the document alone, needing neither database
 * nor preferences, which lets check run it on a worker thread.
 */
#include "app/features/backup/data/backup_validation.h"

#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_database.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_keys.h"
#include "app/core/util/diag.h"
#include "app/core/util/json_strict_parse.h"
#include "app/core/util/off_thread.h"
#include "app/features/backup/data/backup_picker.h"

#include <QFile>
#include <QPromise>

#include <stdexcept>

QString backupErrorName(BackupError error) {
  switch (error) {
    case BackupError::notABackup: return QStringLiteral("notABackup");
    case BackupError::newerVersion: return QStringLiteral("newerVersion");
    case BackupError::invalid: return QStringLiteral("invalid");
  }
  return {};
}

BackupException::BackupException(BackupError error, QString detail) : _error(error), _detail(std::move(detail)) {
  // Built once and stored, because what() is noexcept and returns a pointer that has to outlive
  // the call. toString reads _error and _detail, so this can run only after both are initialised.
  _what = toString().toStdString();
}

QString BackupException::toString() const {
  return QStringLiteral("BackupException(") + backupErrorName(_error) +
         (_detail.isEmpty() ? QString() : QStringLiteral(": ") + _detail) + QLatin1Char(')');
}

Json decodeBackup(const QByteArray& bytes) {
  // The view borrows the bytes without copying them, and its explicit length keeps a NUL byte in
  // the file from ending the text early.
  auto json = parseJsonStrict(std::string_view(bytes.constData(), size_t(bytes.size())));
  // Well-formed JSON is not enough: a file holding just [1] or "x" parses, yet is refused here, so
  // the later steps can look up members straight away.
  if (!json || !json->is_object()) throw BackupException(BackupError::notABackup);
  return std::move(*json);
}

namespace {

// Being [[noreturn]], it lets a caller write `if (!x) invalid(...)` and dereference x on the next
// line.
[[noreturn]] void invalid(const QString& detail) { throw BackupException(BackupError::invalid, detail); }

// The pointer leads into `object` and is good only while that document lives. Null means the key
// is absent; a key present with the JSON value null gives a non-null pointer, which _rows tests
// for separately.
const Json* member(const Json& object, const char* key) {
  const auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// A linear search giving -1 when the key is absent. A position holds only until the next erase,
// which shifts the entries behind it.
qsizetype indexOf(const BackupPrefs& prefs, const char* key) {
  for (qsizetype i = 0; i < qsizetype(prefs.size()); ++i) {
    if (prefs[size_t(i)].first == QLatin1String(key)) return i;
  }
  return -1;
}

// A date or date-time in ISO 8601, held as local time.
std::optional<QDateTime> isoMoment(const Json* v) {
  if (!v || !v->is_string()) return std::nullopt;
  const QDateTime t = QDateTime::fromString(QString::fromStdString(v->get<std::string>()), Qt::ISODateWithMs);
  if (!t.isValid()) return std::nullopt;
  // A text with "Z" or an offset is converted, one without is taken as local already:
  // "2024-05-01T10:00:00Z" becomes 12:00 on a machine two hours ahead of UTC.
  return t.timeSpec() == Qt::LocalTime ? t : t.toLocalTime();
}

template <typename Row>
std::function<std::optional<Row>(const Json&, QString*)> reader() {
  return [](const Json& json, QString* error) { return Row::fromJson(json, error); };
}

// The typed parameter of the lambda settles which isLegal check applies to the row.
template <typename Row>
std::function<bool(const Row&)> rule() {
  return [](const Row& row) { return BackupService::isLegal(row); };
}

}  // namespace

// Reads one table in file order. A single unreadable or illegal row refuses the whole file, so an
// import never has to deal with a table that is partly good.
template <typename Row>
QList<Row> BackupService::_rows(const Json& db, const char* table,
                                const std::function<std::optional<Row>(const Json&, QString*)>& read,
                                const std::function<bool(const Row&)>& rule) {
  const Json* rows = member(db, table);
  // A table that is missing or null counts as empty, so a file without it is still accepted;
  // another type in its place, such as an object, is refused under the table's name.
  if (!rows || rows->is_null()) return {};
  const QString name = QStringLiteral("db.") + QLatin1String(table);
  if (!rows->is_array()) invalid(name);
  QList<Row> out;
  out.reserve(qsizetype(rows->size()));
  qsizetype i = 0;
  for (const Json& element : *rows) {
    QString error;
    std::optional<Row> row = read(element, &error);
    // The index counts from 0, so "[3]" in a message points at the fourth row of the table.
    const QString at = name + QLatin1Char('[') + QString::number(i) + QStringLiteral("]: ");
    // The shape comes before the range: `rule` gets the dereferenced row, which exists only if
    // `read` succeeded, and otherwise `error` holds the reader's reason.
    if (!row) invalid(at + error);
    if (!rule(*row)) invalid(at + QStringLiteral("out of range"));
    out.append(std::move(*row));
    ++i;
  }
  return out;
}

// The order of the steps decides which error the user sees. Format and version come first, so that
// a file from a newer program is reported as newerVersion even if its other sections have a layout
// this code would call invalid.
BackupService::Parsed backup_detail::parse(const Json& document) {
  // 1. What kind of file this is.
  const Json* format = member(document, "format");
  if (!format || !format->is_string() || format->get<std::string>() != kBackupFormat) {
    throw BackupException(BackupError::notABackup);
  }

  // 2. The version: a whole number from 1; above ours, a newer program wrote the file.
  const Json* version = member(document, "version");
  if (!version || !version->is_number_integer()) invalid(QStringLiteral("version"));
  // The number is compared in the signedness it was parsed with. Read as qint64,
  // 18446744073709551615 would turn into -1 and be called invalid, where it should count as a
  // version above ours.
  const bool positive = version->is_number_unsigned() ? version->get<quint64>() >= 1 : version->get<qint64>() >= 1;
  if (!positive) invalid(QStringLiteral("version"));
  if (version->is_number_unsigned() ? version->get<quint64>() > quint64(kBackupVersion)
                                    : version->get<qint64>() > kBackupVersion) {
    throw BackupException(BackupError::newerVersion,
                          QStringLiteral("version ") + QString::fromStdString(version->dump()));
  }

  // 3. Who wrote it, and when.
  BackupService::Parsed parsed;
  const Json* app = member(document, "app");
  const auto createdAt = isoMoment(member(document, "createdAt"));
  if (!app || !app->is_string() || !createdAt) invalid(QStringLiteral("app/createdAt"));
  parsed.appVersion = QString::fromStdString(app->get<std::string>());
  parsed.createdAt = *createdAt;

  // 4. The two sections.
  const Json* prefs = member(document, "prefs");
  const Json* db = member(document, "db");
  if (!prefs || !prefs->is_object() || !db || !db->is_object()) invalid(QStringLiteral("prefs/db"));

  // 5. The preferences that travel; others are passed over.
  if (qsizetype(prefs->size()) > kMaxBackupPrefs) {
    invalid(QStringLiteral("prefs: %1 entries, at most %2").arg(prefs->size()).arg(kMaxBackupPrefs));
  }
  qsizetype unknown = 0;
  for (const auto& [rawKey, entry] : prefs->items()) {
    const QString key = QString::fromStdString(rawKey);
    if (!isBackedUpPref(key)) continue;
    // Counts the keys that match nothing more specific than the "s." family. The first
    // kMaxUnknownBackupPrefs of them in file order are kept and the rest are skipped without
    // refusing the file. The row is used without a null test, which relies on isBackedUpPref
    // having passed only keys that storedRowOf finds.
    if (const StoredRow* row = storedRowOf(key); row->family && row->key == QLatin1String("s.")) {
      if (++unknown > kMaxUnknownBackupPrefs) continue;
    }
    // Tested only for entries that will be kept, so a malformed value under a key that does not
    // travel does no harm.
    if (!entry.is_object()) invalid(QStringLiteral("prefs.") + key);
    parsed.prefs.emplace_back(key, backup_detail::readPref(key, entry));
  }

  // 6. A place's coordinates come as a pair; a label or country without them is dropped.
  for (const BackupLocationGroup& group : kBackupLocationGroups) {
    // Looks at the preferences kept in step 5, not at the raw section, so the pair is judged by
    // what an import would write.
    const bool hasLat = indexOf(parsed.prefs, group.lat) >= 0;
    const bool hasLng = indexOf(parsed.prefs, group.lng) >= 0;
    if (hasLat != hasLng) {
      invalid(QStringLiteral("prefs.") + QLatin1String(group.lat) + QLatin1Char('/') + QLatin1String(group.lng));
    }
    // Past the test above, latitude and longitude are either both present or both absent, so one
    // of them speaks for the pair.
    if (!hasLat) {
      for (const char* key : {group.label, group.country}) {
        // Searched afresh for each key, since erasing the label may have moved the country.
        const qsizetype at = indexOf(parsed.prefs, key);
        if (at >= 0) parsed.prefs.erase(parsed.prefs.begin() + at);
      }
    }
  }

  // 7. The rows, table by table.
  parsed.bookmarkRows = BackupService::_rows<Bookmark>(*db, kBackupTables[0], reader<Bookmark>(), rule<Bookmark>());
  parsed.prayerLogRows =
      BackupService::_rows<PrayerLogData>(*db, kBackupTables[1], reader<PrayerLogData>(), rule<PrayerLogData>());
  parsed.lastReadRows = BackupService::_rows<QuranLastReadData>(*db, kBackupTables[2], reader<QuranLastReadData>(),
                                                                rule<QuranLastReadData>());
  parsed.surahReadRows = BackupService::_rows<SurahRead>(*db, kBackupTables[3], reader<SurahRead>(), rule<SurahRead>());
  parsed.khatamRows = BackupService::_rows<KhatamCompletion>(*db, kBackupTables[4], reader<KhatamCompletion>(),
                                                             rule<KhatamCompletion>());
  parsed.reminderRows =
      BackupService::_rows<CustomReminder>(*db, kBackupTables[5], reader<CustomReminder>(), rule<CustomReminder>());
  return parsed;
}

// `prefs` counts what was kept after steps 5 and 6, which can be fewer than the file's own
// entries.
BackupSummary BackupService::Parsed::summary() const {
  return {appVersion, createdAt, counts(), qsizetype(prefs.size())};
}

BackupSummary BackupService::inspect(const Json& document) const { return backup_detail::parse(document).summary(); }

BackupService BackupActions::_service() const {
  // The settings controller only when one runs: making one would write its migrations, and without
  // one no write is pending.
  std::shared_ptr<SettingsController> settings;
  if (_container->isBuilt(settingsControllerProvider)) settings = _container->read(settingsControllerProvider);
  return BackupService(_container->read(appDatabaseProvider), _container->read(sharedPrefsProvider),
                       std::move(settings));
}

// Runs on the caller's thread and keeps only the summary; check is the variant whose rows can go
// on to an import.
BackupSummary BackupActions::inspect(const QByteArray& bytes) const {
  const Json document = decodeBackup(bytes);
  return _service().inspect(document);
}

QFuture<CheckedBackup> BackupActions::check(QByteArray bytes) const {
  // The lambda owns the bytes and captures no `this`. It calls parse directly because _service()
  // would read the container's providers from the worker thread.
  return runOffThread(_container, [bytes = std::move(bytes)] {
    const Json document = decodeBackup(bytes);
    auto parsed = std::make_shared<const BackupService::Parsed>(backup_detail::parse(document));
    // Taken before `parsed` is moved into the result, after which the pointer would be null.
    BackupSummary summary = parsed->summary();
    return CheckedBackup{std::move(parsed), std::move(summary)};
  });
}

Provider<std::shared_ptr<BackupActions>> backupActionsProvider("backupActions",
                                                               [](Ref<std::shared_ptr<BackupActions>>& ref) {
                                                                 // The actions keep a bare pointer to the container,
                                                                 // so they must not be used after it is gone.
                                                                 return std::make_shared<BackupActions>(
                                                                     &ref.container());
                                                               });

QByteArray readPickedBackup(const PickedFile& picked) {
  const auto tooLarge = [](qint64 size) {
    return BackupException(BackupError::notABackup, QString::number(size) + QStringLiteral(" bytes"));
  };
  // The size the picker reports is tested first, so a file known to be too large is not even
  // opened.
  if (picked.size > kBackupMaxBytes) throw tooLarge(picked.size);
  QFile file(picked.path);
  if (!file.open(QIODevice::ReadOnly)) {
    throw std::runtime_error(
        QStringLiteral("could not read %1: %2").arg(picked.path, file.errorString()).toStdString());
  }
  // The one extra byte tells a file of exactly the limit from a longer one: 20971520 bytes pass,
  // while 20971521 bytes read mean that there is too much.
  const QByteArray bytes = file.read(kBackupMaxBytes + 1);
  // A failed read can return few or no bytes, which would look like a short file, so the error is
  // examined before the size.
  if (file.error() != QFileDevice::NoError) {
    throw std::runtime_error(
        QStringLiteral("could not read %1: %2").arg(picked.path, file.errorString()).toStdString());
  }
  if (bytes.size() > kBackupMaxBytes) throw tooLarge(std::max<qint64>(file.size(), bytes.size()));
  return bytes;
}

QFuture<std::optional<QByteArray>> pickBackupFile(const std::shared_ptr<FilePickerGateway>& picker) {
  // The continuation holds its own reference to the picker, which therefore lives until the file
  // is read and the copies are cleared.
  return picker->pickFiles().then(QtFuture::Launch::Sync,
                                  [picker](const QList<PickedFile>& files) -> std::optional<QByteArray> {
                                    if (files.size() != 1) return std::nullopt;
                                    // The read error is held back so that the clearing below
                                    // happens after a failed read too; rethrown at the end, it
                                    // becomes the future's failure.
                                    std::exception_ptr failure;
                                    QByteArray bytes;
                                    try {
                                      bytes = readPickedBackup(files.constFirst());
                                    } catch (...) {
                                      failure = std::current_exception();
                                    }
                                    if (const auto error = picker->clearTemporaryFiles()) {
                                      diag(lcBackup(), "could not clear the picker's copy", *error);
                                    }
                                    if (failure) std::rethrow_exception(failure);
                                    return bytes;
                                  });
}

Provider<BackupPicker> backupPickerProvider("backupPicker", [](Ref<BackupPicker>& ref) -> BackupPicker {
  auto picker = ref.watch(filePickerGatewayProvider);
  return [picker] { return pickBackupFile(picker); };
});
