#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QFuture>
#include <QRect>
#include <QRegularExpression>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class ShareGateway;

// Handing an exported backup to the share sheet. The program keeps no copy: the file lives in the
// export folder "tavrel-backup-export" of the user's private temporary folder only while it is
// being shared, and left-over exports are deleted before each share and when the backup screen
// closes.

// The name of an exported file: "tavrel-backup-yyyy-MM-dd.tavrel".
const QRegularExpression& _exportName();

// The export folder inside the private temporary folder (empty when there is none).
QString backupExportFolder(const QString& tempDir);

// Deletes a folder with its contents when it exists. Never follows a link: a link in place of the
// folder, or inside it, is removed itself and what it points to is left alone. A failure gives one
// line "[backup] could not delete <path>: <error>" and is otherwise ignored.
void _delete(const QString& folder);

// Deletes the export folder, then every exported file in the share facility's own copies folder
// (when it keeps one); other files there stay. Never fails: a failure gives one line
// "[backup] could not delete an exported file: <error>".
void clearBackupExports(const std::shared_ptr<ShareGateway>& gateway, const QString& tempDir);
// The same with the container's share gateway and private temporary folder (the backup screen runs
// it when it closes).
void clearBackupExports(StateContainer& container);

// Writes the bytes as `name` in a new export folder (flushed to the disk), hands the file to the
// share gateway as "application/json", and deletes the folder once the share is over, whether it
// worked or not. Fails when the folder or file cannot be written or the share failed.
QFuture<void> shareBackupFile(const std::shared_ptr<ShareGateway>& gateway, const QString& tempDir,
                              const QByteArray& bytes, const QString& name, std::optional<QRect> origin);

// The share operation the screens use: shareBackupFile with the container's gateway and folder.
using BackupSharer =
    std::function<QFuture<void>(const QByteArray& bytes, const QString& name, std::optional<QRect> origin)>;
extern Provider<BackupSharer> backupSharerProvider;
