#pragma once

#include <QString>

// A size in bytes as megabytes (1,048,576 bytes) with one decimal: "1.5 MB"; negative sizes as 0.
// In the digits and, for Arabic, the unit word of `language` (none: "1.5 MB"). The one size text of
// the library, the hadith books and the storage screen.
QString megabytes(qint64 bytes, const QString& language = {});
