#include "app/core/util/size_text.h"

#include <algorithm>

QString megabytes(qint64 bytes) {
  return QString::number(static_cast<double>(std::max<qint64>(bytes, 0)) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
}
