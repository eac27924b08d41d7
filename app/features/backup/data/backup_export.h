#pragma once

#include <QString>

// The program's version and build number as a backup names its writer: "0.1.0+1".
QString backupAppText();
