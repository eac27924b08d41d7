#pragma once

#include "app/features/backup/data/backup_format.h"
#include "app/features/backup/data/backup_validation.h"
#include "app/l10n/app_localizations.h"

#include <QStringList>

// The backup screen's texts made from a file's summary and an import's result.
namespace backup_texts {

// The message of a refused file.
QString _errorText(BackupError error, const AppLocalizations& l);
// "Saved 14 Dec 2026 · Tavrel 2.0.1": the medium date in the interface language, the version
// without its build part.
QString backupFromLine(const BackupSummary& summary, const AppLocalizations& l);
// One "•  " line per item the file holds, in the fixed order, only for numbers above 0; the last
// read position without a number.
QStringList countLines(const BackupSummary& summary, const AppLocalizations& l);
// The result dialog's text: scheduled again or not yet, with the number of items in the file.
QString resultText(const ImportResult& result, const AppLocalizations& l);

}  // namespace backup_texts
