/*
 * Answers juz lookups from the constant rows of kJuzRows, which must stay in reading order because
 * the searches rely on neighbouring rows.
 */
#include "app/domain/quran/juz_index.h"

#include "app/domain/quran/quran_tables.h"

using quran_tables::kJuzRows;

const std::vector<JuzMeta>& JuzIndex::all() {
  static const std::vector<JuzMeta> table = [] {
    std::vector<JuzMeta> rows;
    rows.reserve(kJuzRows.size());
    for (const auto& r : kJuzRows) rows.push_back({r.number, r.startSurah, r.startAyah, QString::fromUtf16(r.name)});
    return rows;
  }();
  return table;
}

std::vector<int> JuzIndex::surahsInJuz(int juz) {
  if (juz < 1 || juz > quran_tables::kJuzCount) return {};
  const auto& start = kJuzRows[static_cast<size_t>(juz - 1)];
  // The last juz has no row after it, so it runs to the last surah.
  int last = quran_tables::kSurahCount;
  if (juz < quran_tables::kJuzCount) {
    const auto& next = kJuzRows[static_cast<size_t>(juz)];
    // A next juz that begins inside a surah shares that surah with this one.
    last = next.startAyah == 1 ? next.startSurah - 1 : next.startSurah;
  }
  std::vector<int> surahs;
  for (int s = start.startSurah; s <= last; ++s) surahs.push_back(s);
  return surahs;
}

int JuzIndex::forAyah(int surah, int ayah) {
  int juz = 1;
  for (const auto& r : kJuzRows) {
    // Rows ascend, so the first start past the verse ends the search: if juz 2 starts at 2:142,
    // verse 2:141 stops there and stays in juz 1.
    if (r.startSurah > surah || (r.startSurah == surah && r.startAyah > ayah)) break;
    juz = r.number;
  }
  return juz;
}

std::optional<JuzMeta> JuzIndex::startsHere(int surah, int ayah) {
  for (const auto& j : all())
    if (j.startSurah == surah && j.startAyah == ayah) return j;
  return std::nullopt;
}
