#pragma once

#include "app/core/state/state_container.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

// Writes `bytes` to `path` as a whole: into a temporary file beside it, flushed to the disk, then
// renamed over the target. A failure (a read-only folder, a full disk) leaves no partial file and
// any earlier file at the path as it was. Gives the error text, or nothing when written.
std::optional<QString> writeFileAtomically(const QString& path, const QByteArray& bytes);

// Asks the user where to save a file, proposing `suggestedName` (no filter on file types): the
// chosen path, or an empty text when cancelled. The desktop's save dialog; tests replace it.
using SaveFileChooser = std::function<QString(const QString& suggestedName)>;
extern Provider<SaveFileChooser> saveFileChooserProvider;
