/*
 * Answers page, juz and segment queries from one flat table that stores each page's opening verse
 * as a surah and ayah pair. No page end is stored: a page runs up to the next page's opening
 * verse, so the table needs one entry past the last page.
 */
#include "app/features/quran/data/mushaf_pages.h"

#include "app/domain/quran/juz_index.h"
#include "app/domain/quran/quran_tables.h"
#include "app/features/quran/data/mushaf_page_table.h"

#include <algorithm>

namespace {

static_assert(quran_tables::kMushafPageStarts.size() == 2 * (kMushafPageCount + 1));

struct Verse {
  int surah;
  int ayah;
};

// The first verse of page p (1..605; 605 is the end entry).
Verse startOf(int page) {
  const auto i = static_cast<size_t>(2 * (page - 1));
  return {quran_tables::kMushafPageStarts[i], quran_tables::kMushafPageStarts[i + 1]};
}

bool atOrBefore(Verse a, int surah, int ayah) { return a.surah < surah || (a.surah == surah && a.ayah <= ayah); }

int clampPage(int page) { return std::clamp(page, 1, kMushafPageCount); }

}  // namespace

int pageForAyah(int surah, int ayah) {
  int lo = 1;
  int hi = kMushafPageCount;
  while (lo < hi) {
    // Rounding the middle up keeps the search moving: with lo 3 and hi 4 it tests 4, while testing
    // 3 could leave lo at 3 forever.
    const int mid = (lo + hi + 1) / 2;
    if (atOrBefore(startOf(mid), surah, ayah)) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

int juzForPage(int page) {
  const Verse first = startOf(clampPage(page));
  return JuzIndex::forAyah(first.surah, first.ayah);
}

std::vector<PageSegment> segmentsOnPage(int page) {
  const int p = clampPage(page);
  const Verse end = startOf(p + 1);
  Verse at = startOf(p);
  std::vector<PageSegment> segments;
  while (at.surah < end.surah || (at.surah == end.surah && at.ayah < end.ayah)) {
    // Page 1 runs from 1:1 up to 2:1, so surah 1 takes its full count.
    const int to = at.surah == end.surah ? end.ayah - 1 : quran_tables::kAyahCounts[static_cast<size_t>(at.surah - 1)];
    segments.push_back({at.ayah, at.surah, to});
    at = {at.surah + 1, 1};
  }
  return segments;
}
