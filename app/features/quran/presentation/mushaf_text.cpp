/*
 * Splits a surah into paragraphs of ten ayahs and turns the reading settings into the font
 * families, size and line height of the running text.
 */
#include "app/features/quran/presentation/mushaf_text.h"

#include "app/core/time/number_format.h"
#include "app/shared_ui/arabic_text.h"

#include <algorithm>

namespace mushaf {

QString arabicIndic(int n) { return formatCount(n, QStringLiteral("ar")); }

std::vector<std::pair<int, int>> paragraphs(int ayahCount) {
  std::vector<std::pair<int, int>> out;
  // For 23 ayahs this gives (1, 10), (11, 10) and (21, 3); a count of 0 gives no paragraph.
  for (int first = 1; first <= ayahCount; first += 10) out.emplace_back(first, std::min(10, ayahCount - first + 1));
  return out;
}

QFont TextStyle::font() const {
  QFont f = arabicFont(families, pixelSize);
  f.setWordSpacing(-3);
  return f;
}

TextStyle textStyle(const SettingsState& settings) {
  qreal height = 2.15;
  if (settings.lineSpacing == LineSpacing::compact) height = 2.0;
  if (settings.lineSpacing == LineSpacing::roomy) height = 2.5;
  return {{arabicFamilyFor(settings.arabicFont), QStringLiteral("Amiri"), QStringLiteral("Source Serif 4")},
          drawnArabicPx(settings.arabicTextPx) + 2,
          height};
}

}  // namespace mushaf
