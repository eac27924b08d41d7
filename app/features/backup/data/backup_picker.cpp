/*
 * Defines the logging category that the backup code's diagnostics go through.
 */
#include "app/features/backup/data/backup_picker.h"

Q_LOGGING_CATEGORY(lcBackup, "tavrel.backup")
