#include "app/features/inheritance/data/percent_text.h"

#include <cmath>

QString percentText(double fraction) {
  const double percent = fraction * 100.0;
  const double magnitude = std::fabs(percent);
  // Hundredths: magnitude × 100, held exactly as p + error (fma yields the product's rounding
  // error), then rounded half away from zero.
  const double p = magnitude * 100.0;
  if (!std::isfinite(p) || p >= 1e15) return QString::number(percent, 'f', 2);
  const double error = std::fma(magnitude, 100.0, -p);
  const double whole = std::floor(p);
  const double part = p - whole;  // exact
  const bool up = part - 0.5 >= -error;
  const long long hundredths = static_cast<long long>(whole) + (up ? 1 : 0);
  const QString digits =
      QStringLiteral("%1.%2").arg(hundredths / 100).arg(static_cast<int>(hundredths % 100), 2, 10, QLatin1Char('0'));
  return percent < 0 && hundredths != 0 ? QStringLiteral("-") + digits : digits;
}
