/*
 * Settles an import that was cut short between the database commit and the replacement of the
 * preferences file. The token ends the staged file's name and is also stored in a one-row table,
 * so comparing the two shows whether the database side was committed. finishInterrupted makes that
 * comparison, renames or removes each staged file and then drops the table.
 */
#include "app/core/storage/import_marker.h"

#include "app/core/storage/sqlite.h"
#include "app/core/util/diag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QUuid>

#include <filesystem>

Q_LOGGING_CATEGORY(lcImportMarker, "tavrel.storage", QtInfoMsg)

namespace import_marker {

namespace {
const QString kSuffix = QStringLiteral(".import-");
const QString kTable = QStringLiteral("import_marker");
}  // namespace

// Id128 gives 32 hexadecimal digits without braces or hyphens, which fit into a file name.
QString newToken() { return QUuid::createUuid().toString(QUuid::Id128); }

QString stagedPath(const QString& prefsPath, const QString& token) { return prefsPath + kSuffix + token; }

void mark(SqliteConnection& connection, const QString& token) {
  connection.execute(QStringLiteral("CREATE TABLE IF NOT EXISTS ") + kTable + QStringLiteral(" (token TEXT NOT NULL)"));
  // Leaves the new token as the only row; finishInterrupted reads just the first.
  connection.execute(QStringLiteral("DELETE FROM ") + kTable);
  connection.query(QStringLiteral("INSERT INTO ") + kTable + QStringLiteral(" (token) VALUES (?)"), {SqlValue(token)});
}

void clear(SqliteConnection& connection) { connection.execute(QStringLiteral("DROP TABLE IF EXISTS ") + kTable); }

void finishInterrupted(const QString& prefsPath, const QString& databasePath) {
  const QFileInfo prefs(prefsPath);
  const QStringList staged =
      prefs.absoluteDir().entryList({prefs.fileName() + kSuffix + u'*'}, QDir::Files | QDir::Hidden);
  if (staged.isEmpty()) return;

  QString committed;
  // If opening or querying throws, the loop below is skipped and the staged files stay for the
  // next start.
  try {
    SqliteConnection connection;
    // Without a database file `committed` stays empty, so each staged file counts as uncommitted
    // and is removed.
    if (QFileInfo::exists(databasePath)) {
      connection.open(databasePath);
      const auto table = connection.query(
          QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND name = ?"), {SqlValue(kTable)});
      if (!table.empty()) {
        const auto rows = connection.query(QStringLiteral("SELECT token FROM ") + kTable);
        if (!rows.empty()) {
          if (const auto* token = std::get_if<QString>(&rows.front().at(0))) committed = *token;
        }
      }
    }
    for (const QString& name : staged) {
      const QString path = prefs.absoluteDir().filePath(name);
      if (!committed.isEmpty() && name == prefs.fileName() + kSuffix + committed) {
        std::error_code error;
        // Unlike QFile::rename, this replaces an existing target.
        std::filesystem::rename(std::filesystem::path(path.toStdString()),
                                std::filesystem::path(prefsPath.toStdString()), error);
        if (error) diag(lcImportMarker(), "could not finish the import", QString::fromStdString(error.message()));
      } else {
        QFile::remove(path);
      }
    }
    // Comes after the renames: with the token dropped first, a kill in between would make the next
    // start delete a committed file.
    if (connection.isOpen()) clear(connection);
  } catch (const std::exception& e) {
    diag(lcImportMarker(), "could not check an interrupted import", QString::fromUtf8(e.what()));
  }
}

}  // namespace import_marker
