#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

// Fitting a mushaf page: the largest font size at which the page's text fits its sheet, and the
// sizes already found, keyed by everything that changes the answer.
namespace mushaf {

// The height of the page's content laid out at a font size (NaN counts as too tall).
using MeasureHeight = std::function<double(double size)>;

// `hi` when the content fits at it; otherwise ten bisection steps between `lo` and `hi`, keeping
// the larger end that fits. `lo` itself is never measured: when nothing fits the answer is `lo`
// (and the page scrolls). No room at all gives `lo` without measuring.
double fitFontSize(const MeasureHeight& measure, double maxHeight, double hi, double lo, double maxWidth);

// The upper bound of the fit: 1.15 × the reading size, or the width / 15 up to 72 when larger.
double fitUpperBound(double width, double arabicTextPx);

// What the fitted size of a page depends on.
struct LayoutInputs {
  double width = 0;
  double height = 0;
  QString family;
  double lineHeight = 0;
  double minFontSize = 0;
  double arabicTextPx = 0;
  double scaledTen = 10;     // the text scaler applied to the size 10
  QList<int> tajweedSurahs;  // the surahs on the page that have tajweed markup
};
// "<w>x<h>|family|line height|min size|reading size|scaled 10|surahs,with,markup".
QString layoutKey(const LayoutInputs& in);

// Fitted sizes by layout key, for the life of the screen.
class SizeCache {
 public:
  // The size under `key`, fitted with `fit` and kept the first time.
  double sizeFor(const QString& key, const std::function<double()>& fit);
  int size() const { return int(_sizes.size()); }

 private:
  QHash<QString, double> _sizes;
};

}  // namespace mushaf
