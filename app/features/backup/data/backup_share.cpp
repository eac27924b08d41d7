/*
 * Writes a backup to a file in one fixed folder under the temporary directory, hands it to the
 * share gateway and deletes the folder when the share ends. Each share first runs the clean-up
 * that can also be called on its own, so leftovers of an earlier export go before the new file is
 * written. A failed clean-up is logged and does not stop the share, while a failure to create,
 * write or share reaches the caller through the returned future.
 */
#include "app/features/backup/data/backup_share.h"

#include "app/core/device/share_gateway.h"
#include "app/core/storage/app_paths.h"
#include "app/core/util/diag.h"
#include "app/core/util/save_file.h"
#include "app/features/backup/data/backup_picker.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <stdexcept>

namespace {

const QString kExportFolderName = QStringLiteral("tavrel-backup-export");
const QString kMediaType = QStringLiteral("application/json");

[[noreturn]] void fail(const QString& message) { throw std::runtime_error(message.toStdString()); }

}  // namespace

const QRegularExpression& _exportName() {
  // Anchored at both ends, so a name with anything before or after the pattern is left alone. Only
  // the shape counts: a month of 99 matches too.
  static const QRegularExpression pattern(QStringLiteral("^tavrel-backup-\\d{4}-\\d{2}-\\d{2}\\.tavrel$"),
                                          QRegularExpression::UseUnicodePropertiesOption);
  return pattern;
}

QString backupExportFolder(const QString& tempDir) {
  // QDir takes an empty path as the current directory, so without this the export folder would
  // land there.
  if (tempDir.isEmpty()) return {};
  return QDir(tempDir).filePath(kExportFolderName);
}

void _delete(const QString& folder) {
  if (folder.isEmpty()) return;
  const QFileInfo info(folder);
  QString error;
  // Must come first: exists() and isDir() follow a link, so a dangling one would look absent and
  // one to a folder would look like a folder.
  if (info.isSymLink()) {
    // Only the link goes; what it points to is not ours to delete.
    if (!QFile::remove(folder)) error = QStringLiteral("the link could not be removed");
  } else if (!info.exists()) {
    return;
  } else if (!info.isDir()) {
    QFile file(folder);
    if (!file.remove()) error = file.errorString();
  } else if (!QDir(folder).removeRecursively()) {  // removes links inside without following them
    error = QStringLiteral("not everything in it could be removed");
  }
  if (!error.isEmpty()) {
    const QByteArray phrase = (QStringLiteral("could not delete ") + folder).toUtf8();
    diag(lcBackup(), phrase.constData(), error);
  }
}

void clearBackupExports(const std::shared_ptr<ShareGateway>& gateway, const QString& tempDir) {
  try {
    if (tempDir.isEmpty()) fail(QStringLiteral("there is no private temporary folder"));
    _delete(backupExportFolder(tempDir));
    const std::optional<QString> copies = gateway ? gateway->copiesFolder() : std::nullopt;
    if (!copies || !QFileInfo(*copies).isDir()) return;
    QDir dir(*copies);
    // Plain files only: a link of an exported name is removed as a link, never followed.
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
      if (!_exportName().match(entry.fileName()).hasMatch()) continue;
      QFile file(entry.filePath());
      // The first file that can't be removed ends the loop; the catch below logs it and the
      // remaining copies stay until a later clean-up.
      if (!file.remove()) fail(entry.filePath() + QStringLiteral(": ") + file.errorString());
    }
  } catch (const std::exception& e) {
    diag(lcBackup(), "could not delete an exported file", e);
  }
}

void clearBackupExports(StateContainer& container) {
  clearBackupExports(container.read(shareGatewayProvider), container.read(tempDirProvider));
}

QFuture<void> shareBackupFile(const std::shared_ptr<ShareGateway>& gateway, const QString& tempDir,
                              const QByteArray& bytes, const QString& name, std::optional<QRect> origin) {
  QString folder;
  try {
    clearBackupExports(gateway, tempDir);
    folder = backupExportFolder(tempDir);
    if (folder.isEmpty()) fail(QStringLiteral("there is no private temporary folder"));
    if (!gateway) fail(QStringLiteral("there is no share gateway"));
    // The link is checked again because the clean-up above only logs a failed removal.
    if (!makePrivateFolder(folder) || QFileInfo(folder).isSymLink()) {
      fail(QStringLiteral("could not create ") + folder);
    }
  } catch (...) {
    return QtFuture::makeExceptionalFuture(std::current_exception());  // nothing to delete yet
  }
  QFuture<void> shared;
  try {
    const QString path = QDir(folder).filePath(name);
    // Keeps the file directly in the folder: "a/b" has the file name "b", which differs from the
    // name given, so it is refused before anything is written.
    if (QFileInfo(path).fileName() != name) fail(QStringLiteral("not a file name: ") + name);
    if (const auto error = writeFileAtomically(path, bytes))
      fail(QStringLiteral("could not write ") + path + QStringLiteral(": ") + *error);
    shared = gateway->shareFile(path, kMediaType, QString(), origin);
  } catch (...) {
    _delete(folder);
    return QtFuture::makeExceptionalFuture(std::current_exception());
  }
  // The folder goes once the share is over, also when it failed; the failure is passed on.
  return shared.then(QtFuture::Launch::Sync, [folder](QFuture<void> done) {
    // Taking the future itself, not its result, lets this step run after a failed share as well.
    _delete(folder);
    done.waitForFinished();  // rethrows the share's failure
  });
}

Provider<BackupSharer> backupSharerProvider("backupSharer", [](Ref<BackupSharer>& ref) -> BackupSharer {
  auto gateway = ref.watch(shareGatewayProvider);
  const QString tempDir = ref.watch(tempDirProvider);
  // The captured shared pointer keeps the gateway alive for as long as the returned function is
  // held.
  return [gateway, tempDir](const QByteArray& bytes, const QString& name, std::optional<QRect> origin) {
    return shareBackupFile(gateway, tempDir, bytes, name, origin);
  };
});
