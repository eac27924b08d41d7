/*
 * Finds the font size for a page by bisection and remembers it under a text key. layoutKey()
 * builds that key from the layout inputs, and sizeFor() runs the fit it is given only when the key
 * is new.
 */
#include "app/features/quran/presentation/mushaf_fit.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace mushaf {

double fitFontSize(const MeasureHeight& measure, double maxHeight, double hi, double lo, double maxWidth) {
  // Written as a negated comparison so that NaN is turned away along with zero and negative sizes.
  if (!(maxWidth > 0) || !(maxHeight > 0)) return lo;
  auto fits = [&](double size) {
    const double h = measure(size);
    return !std::isnan(h) && h <= maxHeight;
  };
  if (fits(hi)) return hi;
  // Ten halvings shrink the range 1024 times: a start of 10 to 72 ends about 0.06 wide.
  for (int step = 0; step < 10; ++step) {
    const double mid = (lo + hi) / 2;
    if (fits(mid)) {
      lo = mid;
    } else {
      hi = mid;
    }
  }
  return lo;
}

double fitUpperBound(double width, double arabicTextPx) {
  // A width of 600 and a reading size of 28 give the larger of 32.2 and 40, so 40.
  return std::max(1.15 * arabicTextPx, std::min(width / 15, 72.0));
}

QString layoutKey(const LayoutInputs& in) {
  QStringList surahs;
  for (int s : in.tajweedSurahs) surahs << QString::number(s);
  // Width and height are rounded, so widths of 599.6 and 600.2 share a key.
  return QStringLiteral("%1x%2|%3|%4|%5|%6|%7|%8")
      .arg(std::lround(in.width))
      .arg(std::lround(in.height))
      .arg(in.family)
      .arg(in.lineHeight)
      .arg(in.minFontSize)
      .arg(in.arabicTextPx)
      .arg(in.scaledTen)
      .arg(surahs.join(u','));
}

double SizeCache::sizeFor(const QString& key, const std::function<double()>& fit) {
  const auto it = _sizes.constFind(key);
  if (it != _sizes.constEnd()) return *it;
  const double size = fit();
  _sizes.insert(key, size);
  return size;
}

}  // namespace mushaf
