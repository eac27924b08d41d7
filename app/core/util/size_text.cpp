#include "app/core/util/size_text.h"

#include "app/core/time/number_format.h"

#include <algorithm>

QString megabytes(qint64 bytes, const QString& language) {
  const QString figure =
      localDigits(QString::number(static_cast<double>(std::max<qint64>(bytes, 0)) / 1048576.0, 'f', 1), language);
  // Arabic writes the unit in its own script ("ميغابايت").
  return figure + (language == u"ar" ? QStringLiteral(" ميغابايت") : QStringLiteral(" MB"));
}
