#pragma once

#include <QString>

class SqliteConnection;

// An import that rewrites both the database and the preferences lands whole or not at all, even
// when the process is killed half-way:
//   1. the new preferences are written beside the file, as "<preferences>.import-<token>";
//   2. the rows and a marker row holding the token are committed in one database transaction;
//   3. the staged file is renamed over the preferences, and the marker is cleared.
// A start after a kill finishes what was committed and undoes what was not (finishInterrupted).
namespace import_marker {

// A fresh token (letters and digits).
QString newToken();
// Where an import with this token stages the preferences.
QString stagedPath(const QString& prefsPath, const QString& token);
// Inside the import's transaction: the database now says that `token` was committed.
void mark(SqliteConnection& connection, const QString& token);
// After the rename (or at start): the marker is gone.
void clear(SqliteConnection& connection);

// Runs at start, before the preferences are read: a staged file whose token the database holds is
// renamed over the preferences (the import was committed); any other staged file is removed (it
// was not); the marker is cleared. Without a staged file nothing is opened. Failures give one
// diagnostic line each; the start goes on.
void finishInterrupted(const QString& prefsPath, const QString& databasePath);

}  // namespace import_marker
