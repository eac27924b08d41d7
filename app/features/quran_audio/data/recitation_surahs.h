/*
 * Gives the transliterated name and ayah count of a surah by its number, from a table fixed at
 * compile time. A row's position is its only link to a surah: number n is row n - 1, so 36 reads
 * row 35 and gives "Yā Sīn" and 83. Rows must therefore stay in surah order, and one put in or
 * taken out shifts all that follow. Both lookups check the range first and answer 0 or an empty
 * string outside it.
 */
#pragma once

#include <QString>

#include <array>

// Surah names and ayah counts for the recitation player. Stand-in until the Qur'an indexes are on
// main: then these two functions read SurahIndex::find and this table goes.
namespace recitation_surahs {

// One table row, a plain aggregate so the whole table can be constexpr. The array size is fixed at
// 114: a row too many does not compile, but a row too few does, and leaves the last entry with a
// null name and a count of 0.
struct Row {
  // Points to a zero-terminated string literal, which lives as long as the program; nothing owns
  // or frees it.
  const char16_t* name;  // transliterated
  int ayahCount;         // Kufan count
};

// clang-format off
inline constexpr std::array<Row, 114> kRows = {{
    {u"Al-Fātiḥah", 7},
    {u"Al-Baqarah", 286},
    {u"Āl ʿImrān", 200},
    {u"An-Nisāʾ", 176},
    {u"Al-Māʾidah", 120},
    {u"Al-Anʿām", 165},
    {u"Al-Aʿrāf", 206},
    {u"Al-Anfāl", 75},
    {u"At-Tawbah", 129},
    {u"Yūnus", 109},
    {u"Hūd", 123},
    {u"Yūsuf", 111},
    {u"Ar-Raʿd", 43},
    {u"Ibrāhīm", 52},
    {u"Al-Ḥijr", 99},
    {u"An-Naḥl", 128},
    {u"Al-Isrāʾ", 111},
    {u"Al-Kahf", 110},
    {u"Maryam", 98},
    {u"Ṭā Hā", 135},
    {u"Al-Anbiyāʾ", 112},
    {u"Al-Ḥajj", 78},
    {u"Al-Muʾminūn", 118},
    {u"An-Nūr", 64},
    {u"Al-Furqān", 77},
    {u"Ash-Shuʿarāʾ", 227},
    {u"An-Naml", 93},
    {u"Al-Qaṣaṣ", 88},
    {u"Al-ʿAnkabūt", 69},
    {u"Ar-Rūm", 60},
    {u"Luqmān", 34},
    {u"As-Sajdah", 30},
    {u"Al-Aḥzāb", 73},
    {u"Sabaʾ", 54},
    {u"Fāṭir", 45},
    {u"Yā Sīn", 83},
    {u"Aṣ-Ṣāffāt", 182},
    {u"Ṣād", 88},
    {u"Az-Zumar", 75},
    {u"Ghāfir", 85},
    {u"Fuṣṣilat", 54},
    {u"Ash-Shūrā", 53},
    {u"Az-Zukhruf", 89},
    {u"Ad-Dukhān", 59},
    {u"Al-Jāthiyah", 37},
    {u"Al-Aḥqāf", 35},
    {u"Muḥammad", 38},
    {u"Al-Fatḥ", 29},
    {u"Al-Ḥujurāt", 18},
    {u"Qāf", 45},
    {u"Adh-Dhāriyāt", 60},
    {u"Aṭ-Ṭūr", 49},
    {u"An-Najm", 62},
    {u"Al-Qamar", 55},
    {u"Ar-Raḥmān", 78},
    {u"Al-Wāqiʿah", 96},
    {u"Al-Ḥadīd", 29},
    {u"Al-Mujādilah", 22},
    {u"Al-Ḥashr", 24},
    {u"Al-Mumtaḥanah", 13},
    {u"Aṣ-Ṣaff", 14},
    {u"Al-Jumuʿah", 11},
    {u"Al-Munāfiqūn", 11},
    {u"At-Taghābun", 18},
    {u"Aṭ-Ṭalāq", 12},
    {u"At-Taḥrīm", 12},
    {u"Al-Mulk", 30},
    {u"Al-Qalam", 52},
    {u"Al-Ḥāqqah", 52},
    {u"Al-Maʿārij", 44},
    {u"Nūḥ", 28},
    {u"Al-Jinn", 28},
    {u"Al-Muzzammil", 20},
    {u"Al-Muddaththir", 56},
    {u"Al-Qiyāmah", 40},
    {u"Al-Insān", 31},
    {u"Al-Mursalāt", 50},
    {u"An-Nabaʾ", 40},
    {u"An-Nāziʿāt", 46},
    {u"ʿAbasa", 42},
    {u"At-Takwīr", 29},
    {u"Al-Infiṭār", 19},
    {u"Al-Muṭaffifīn", 36},
    {u"Al-Inshiqāq", 25},
    {u"Al-Burūj", 22},
    {u"Aṭ-Ṭāriq", 17},
    {u"Al-Aʿlā", 19},
    {u"Al-Ghāshiyah", 26},
    {u"Al-Fajr", 30},
    {u"Al-Balad", 20},
    {u"Ash-Shams", 15},
    {u"Al-Layl", 21},
    {u"Aḍ-Ḍuḥā", 11},
    {u"Ash-Sharḥ", 8},
    {u"At-Tīn", 8},
    {u"Al-ʿAlaq", 19},
    {u"Al-Qadr", 5},
    {u"Al-Bayyinah", 8},
    {u"Az-Zalzalah", 8},
    {u"Al-ʿĀdiyāt", 11},
    {u"Al-Qāriʿah", 11},
    {u"At-Takāthur", 8},
    {u"Al-ʿAṣr", 3},
    {u"Al-Humazah", 9},
    {u"Al-Fīl", 5},
    {u"Quraysh", 4},
    {u"Al-Māʿūn", 7},
    {u"Al-Kawthar", 3},
    {u"Al-Kāfirūn", 6},
    {u"An-Naṣr", 3},
    {u"Al-Masad", 5},
    {u"Al-Ikhlāṣ", 4},
    {u"Al-Falaq", 5},
    {u"An-Nās", 6},
}};
// clang-format on

// The ayah count of surah n; 0 outside 1..114.
inline int ayahCount(int n) { return n >= 1 && n <= 114 ? kRows[static_cast<size_t>(n - 1)].ayahCount : 0; }

// The transliterated name of surah n; empty outside 1..114.
inline QString name(int n) {
  // The range test must come before the index is formed: for n = 0 the cast of -1 to size_t would
  // give a huge index. fromUtf16() gets no length, so it reads up to the terminating zero and
  // copies the text.
  return n >= 1 && n <= 114 ? QString::fromUtf16(kRows[static_cast<size_t>(n - 1)].name) : QString();
}

}  // namespace recitation_surahs
