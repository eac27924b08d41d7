#include "app/features/quran/data/quran_progress_index.h"

#include <array>
#include <cstddef>

// Stand-in tables until the shared surah and juz indexes are available; the answers are the same.
namespace {
constexpr std::array<int, 114> kAyahCounts = {
    7,  286, 200, 176, 120, 165, 206, 75, 129, 109, 123, 111, 43, 52,  99, 128, 111, 110, 98, 135, 112, 78, 118,
    64, 77,  227, 93,  88,  69,  60,  34, 30,  73,  54,  45,  83, 182, 88, 75,  85,  54,  53, 89,  59,  37, 35,
    38, 29,  18,  45,  60,  49,  62,  55, 78,  96,  29,  22,  24, 13,  14, 11,  11,  18,  12, 12,  30,  52, 52,
    44, 28,  28,  20,  56,  40,  31,  50, 40,  46,  42,  29,  19, 36,  25, 22,  17,  19,  26, 30,  20,  15, 21,
    11, 8,   8,   19,  5,   8,   8,   11, 11,  8,   3,   9,   5,  4,   7,  3,   6,   3,   5,  4,   5,   6};

struct JuzStart {
  int surah;
  int ayah;
};
constexpr std::array<JuzStart, 30> kJuzStarts = {
    {{1, 1},   {2, 142}, {2, 253}, {3, 93},  {4, 24},  {4, 148}, {5, 82},  {6, 111}, {7, 88},  {8, 41},
     {9, 93},  {11, 6},  {12, 53}, {15, 1},  {17, 1},  {18, 75}, {21, 1},  {23, 1},  {25, 21}, {27, 56},
     {29, 46}, {33, 31}, {36, 28}, {39, 32}, {41, 47}, {46, 1},  {51, 31}, {58, 1},  {67, 1},  {78, 1}}};

std::array<std::vector<int>, 30> makeJuzSurahs() {
  std::array<std::vector<int>, 30> out;
  for (int j = 0; j < 30; ++j) {
    // A juz runs to the surah before the next juz's start, or into that surah when the next juz
    // begins inside it.
    int end = 114;
    if (j + 1 < 30) {
      const JuzStart next = kJuzStarts[std::size_t(j + 1)];
      end = next.ayah == 1 ? next.surah - 1 : next.surah;
    }
    for (int s = kJuzStarts[std::size_t(j)].surah; s <= end; ++s) out[std::size_t(j)].push_back(s);
  }
  return out;
}
}  // namespace

namespace progress_index {
int ayahCount(int surah) { return surah >= 1 && surah <= 114 ? kAyahCounts[std::size_t(surah - 1)] : 0; }

const std::vector<int>& surahsInJuz(int juz) {
  static const std::array<std::vector<int>, 30> table = makeJuzSurahs();
  static const std::vector<int> none;
  return juz >= 1 && juz <= 30 ? table[std::size_t(juz - 1)] : none;
}
}  // namespace progress_index
