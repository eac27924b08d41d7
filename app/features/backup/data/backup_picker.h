#pragma once

#include "app/core/device/file_picker.h"

#include <QLoggingCategory>

// The backup area's diagnostics ("[backup] ..."). The backup picks its file through the desktop's
// file picker (app/core/device/file_picker.h).
Q_DECLARE_LOGGING_CATEGORY(lcBackup)
