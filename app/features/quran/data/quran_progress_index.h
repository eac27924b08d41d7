#pragma once

#include <vector>

// What reading progress and playlists need of the Qur'an's divisions: each surah's ayah count and
// the surahs that touch each juz. Everything else in the feature asks these two functions, so the
// tables behind them live in one place.
namespace progress_index {
// The number of ayahs of surah n (Kufan count); 0 outside 1..114.
int ayahCount(int surah);
// The surahs with at least one ayah in juz j, in order; empty outside 1..30.
const std::vector<int>& surahsInJuz(int juz);
}  // namespace progress_index
