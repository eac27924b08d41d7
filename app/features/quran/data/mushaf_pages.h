#pragma once

#include <vector>

// The pages of the 604-page Madinah mushaf.

inline constexpr int kMushafPageCount = 604;

// The ayahs of one surah that stand on a page.
struct PageSegment {
  int from = 0;
  int surah = 0;
  int to = 0;

  bool operator==(const PageSegment&) const = default;
};

// The page of a verse: the last page whose first verse is at or before it (1 for anything before
// 2:1, 604 for anything after 112:1; the input is not clamped otherwise).
int pageForAyah(int surah, int ayah);
// The juz of a page's first verse; the page is clamped to 1..604.
int juzForPage(int page);
// The ayah range of each surah on a page, in reading order; the page is clamped to 1..604.
std::vector<PageSegment> segmentsOnPage(int page);
