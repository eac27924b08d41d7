#pragma once

#include "app/core/state/state_container.h"
#include "app/features/backup/data/backup_format.h"

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class FilePickerGateway;
struct PickedFile;

// Why a file is refused as a backup; the screen picks its message by the kind (order fixed).
enum class BackupError { notABackup, newerVersion, invalid };
QString backupErrorName(BackupError error);

// A refused backup file: the kind, and a detail for the diagnostics ("prefs/db",
// "db.prayer_log[3]: out of range"), possibly empty.
class BackupException : public std::exception {
 public:
  BackupException(BackupError error, QString detail = {});
  BackupError error() const { return _error; }
  const QString& detail() const { return _detail; }
  // "BackupException(invalid: prefs/db)", "BackupException(notABackup)".
  QString toString() const;
  const char* what() const noexcept override { return _what.c_str(); }

 private:
  BackupError _error;
  QString _detail;
  std::string _what;
};

// What the confirmation before an import shows.
struct BackupSummary {
  QString appVersion;
  QDateTime createdAt;
  QList<std::pair<QString, qsizetype>> counts;  // rows per table, in file order
  qsizetype prefs = 0;                          // preferences the import would write
};

// The largest file taken as a backup.
inline constexpr qint64 kBackupMaxBytes = 20 * 1024 * 1024;

// The bytes as one JSON object: strict UTF-8, member order kept, integers told from doubles.
// Throws BackupException (notABackup, no detail) for anything else.
Json decodeBackup(const QByteArray& bytes);

// A file decoded and checked in full, ready to import: the confirmation shows the summary and the
// import writes the rows and preferences read here, without reading the file again.
struct CheckedBackup {
  std::shared_ptr<const BackupService::Parsed> parsed;
  BackupSummary summary;
};

// The user's backup operations. Each builds a fresh BackupService from the container's database
// and preferences.
class BackupActions {
 public:
  explicit BackupActions(StateContainer* container) : _container(container) {}

  BackupService _service() const;

  // decodeBackup, then the checks; throws BackupException. Writes nothing.
  BackupSummary inspect(const QByteArray& bytes) const;
  // decodeBackup and the checks on a worker thread: a file of 20 MB takes a good part of a second.
  // The future answers on the container's thread; it fails with BackupException as inspect throws.
  QFuture<CheckedBackup> check(QByteArray bytes) const;

  // The current settings made stored, then the export document of this moment (clockProvider),
  // encoded as compact UTF-8 JSON, with its file name (backup_export.cpp).
  QFuture<ExportResult> export_() const;

  // decodeBackup, BackupService::import, then the refresh of backupRefreshProvider; a refresh that
  // fails is logged and counts as not refreshed. The future fails as the import does; a failed
  // import leaves a settings controller it retired replaced by a fresh one (backup_import.cpp).
  QFuture<ImportResult> importBytes(const QByteArray& bytes) const;
  // The same for a file that check answered; `progress` hears the fraction of the rows written.
  QFuture<ImportResult> importChecked(std::shared_ptr<const BackupService::Parsed> parsed,
                                      ImportProgress progress = {}) const;

 private:
  StateContainer* _container;
};

extern Provider<std::shared_ptr<BackupActions>> backupActionsProvider;

// Reads a picked file: refused (notABackup, "<size> bytes") when the picker reports more than
// kBackupMaxBytes; otherwise read whole, but never more than kBackupMaxBytes + 1 bytes, so a file
// that grew since it was picked is refused the same way. A file that cannot be read throws
// std::runtime_error with the reason.
QByteArray readPickedBackup(const PickedFile& picked);

// Lets the user pick one file (no type filter) and reads it with readPickedBackup. Nothing when no
// file, or more than one, was picked. The picker is then asked to clear its temporary copies; a
// failure of that only gives a diagnostic line. The future fails with the read's error.
QFuture<std::optional<QByteArray>> pickBackupFile(const std::shared_ptr<FilePickerGateway>& picker);

// The picking operation the screens use: pickBackupFile with the desktop's picker.
using BackupPicker = std::function<QFuture<std::optional<QByteArray>>()>;
extern Provider<BackupPicker> backupPickerProvider;
