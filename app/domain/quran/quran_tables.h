/*
 * Keeps the surah and juz divisions as compile-time constants and derives from them the line
 * positions that the text loader works with. The hand-written rows are the source: one pass copies
 * their ayah counts into kAyahCounts, a second sums those into kAyahOffsets, so a count is edited
 * in one place. Number n sits at index n - 1, and the assertions at the end stop the build when a
 * row is out of place or the counts do not add up to kAyahTotal. The derived arrays must stay
 * below what they read.
 */
#pragma once

#include <array>

// The hand-written division tables of the Qur'an: the 114 surahs (Kufan ayah counts, place of
// revelation as in the Madinah mushaf's headings) and the 30 juz. tools/quran_meta/build-tables
// reads this file and checks the counts, the juz starts and the makki/madani flags against a
// published metadata package before it writes the page table.

namespace quran_tables {

// The rows are initialised by position, and four of the fields share one pointer type, so swapping
// two of them here or in a row still compiles. A field inserted in the middle means editing each
// row.
struct SurahRow {
  // Counts from 1 and equals the row's index plus one. SurahIndex::find relies on this when it
  // takes entry n - 1 without comparing numbers.
  int number;
  // This and the other texts point to null-terminated UTF-16 literals, which live as long as the
  // program, so a row owns nothing. The null is what ends the text when surah_index.cpp converts
  // it.
  const char16_t* arabicName;   // without vowel marks
  const char16_t* name;         // transliterated, with diacritics
  const char16_t* translation;  // English meaning of the name
  int ayahCount;
  // Must be spelled exactly, in lower case: SurahMeta::revelationLabel compares it with "makki"
  // and, for "id" and "ar", labels any other value as Madani.
  const char16_t* revelation;  // u"makki" or u"madani"
};

// clang-format off
inline constexpr std::array<SurahRow, 114> kSurahRows = {{
    {1, u"الفاتحة", u"Al-Fātiḥah", u"The Opening", 7, u"makki"},
    {2, u"البقرة", u"Al-Baqarah", u"The Cow", 286, u"madani"},
    {3, u"آل عمران", u"Āl ʿImrān", u"Family of Imran", 200, u"madani"},
    {4, u"النساء", u"An-Nisāʾ", u"The Women", 176, u"madani"},
    {5, u"المائدة", u"Al-Māʾidah", u"The Table Spread", 120, u"madani"},
    {6, u"الأنعام", u"Al-Anʿām", u"The Cattle", 165, u"makki"},
    {7, u"الأعراف", u"Al-Aʿrāf", u"The Heights", 206, u"makki"},
    {8, u"الأنفال", u"Al-Anfāl", u"The Spoils of War", 75, u"madani"},
    {9, u"التوبة", u"At-Tawbah", u"The Repentance", 129, u"madani"},
    {10, u"يونس", u"Yūnus", u"Jonah", 109, u"makki"},
    {11, u"هود", u"Hūd", u"Hud", 123, u"makki"},
    {12, u"يوسف", u"Yūsuf", u"Joseph", 111, u"makki"},
    {13, u"الرعد", u"Ar-Raʿd", u"The Thunder", 43, u"madani"},
    {14, u"إبراهيم", u"Ibrāhīm", u"Abraham", 52, u"makki"},
    {15, u"الحجر", u"Al-Ḥijr", u"The Rocky Tract", 99, u"makki"},
    {16, u"النحل", u"An-Naḥl", u"The Bee", 128, u"makki"},
    {17, u"الإسراء", u"Al-Isrāʾ", u"The Night Journey", 111, u"makki"},
    {18, u"الكهف", u"Al-Kahf", u"The Cave", 110, u"makki"},
    {19, u"مريم", u"Maryam", u"Mary", 98, u"makki"},
    {20, u"طه", u"Ṭā Hā", u"Ṭā Hā", 135, u"makki"},
    {21, u"الأنبياء", u"Al-Anbiyāʾ", u"The Prophets", 112, u"makki"},
    {22, u"الحج", u"Al-Ḥajj", u"The Pilgrimage", 78, u"madani"},
    {23, u"المؤمنون", u"Al-Muʾminūn", u"The Believers", 118, u"makki"},
    {24, u"النور", u"An-Nūr", u"The Light", 64, u"madani"},
    {25, u"الفرقان", u"Al-Furqān", u"The Criterion", 77, u"makki"},
    {26, u"الشعراء", u"Ash-Shuʿarāʾ", u"The Poets", 227, u"makki"},
    {27, u"النمل", u"An-Naml", u"The Ant", 93, u"makki"},
    {28, u"القصص", u"Al-Qaṣaṣ", u"The Stories", 88, u"makki"},
    {29, u"العنكبوت", u"Al-ʿAnkabūt", u"The Spider", 69, u"makki"},
    {30, u"الروم", u"Ar-Rūm", u"The Romans", 60, u"makki"},
    {31, u"لقمان", u"Luqmān", u"Luqman", 34, u"makki"},
    {32, u"السجدة", u"As-Sajdah", u"The Prostration", 30, u"makki"},
    {33, u"الأحزاب", u"Al-Aḥzāb", u"The Combined Forces", 73, u"madani"},
    {34, u"سبأ", u"Sabaʾ", u"Sheba", 54, u"makki"},
    {35, u"فاطر", u"Fāṭir", u"The Originator", 45, u"makki"},
    {36, u"يس", u"Yā Sīn", u"Yā Sīn", 83, u"makki"},
    {37, u"الصافات", u"Aṣ-Ṣāffāt", u"Those Who Set the Ranks", 182, u"makki"},
    {38, u"ص", u"Ṣād", u"The Letter Sad", 88, u"makki"},
    {39, u"الزمر", u"Az-Zumar", u"The Troops", 75, u"makki"},
    {40, u"غافر", u"Ghāfir", u"The Forgiver", 85, u"makki"},
    {41, u"فصلت", u"Fuṣṣilat", u"Explained in Detail", 54, u"makki"},
    {42, u"الشورى", u"Ash-Shūrā", u"The Consultation", 53, u"makki"},
    {43, u"الزخرف", u"Az-Zukhruf", u"The Ornaments of Gold", 89, u"makki"},
    {44, u"الدخان", u"Ad-Dukhān", u"The Smoke", 59, u"makki"},
    {45, u"الجاثية", u"Al-Jāthiyah", u"The Crouching", 37, u"makki"},
    {46, u"الأحقاف", u"Al-Aḥqāf", u"The Wind-Curved Sandhills", 35, u"makki"},
    {47, u"محمد", u"Muḥammad", u"Muhammad", 38, u"madani"},
    {48, u"الفتح", u"Al-Fatḥ", u"The Victory", 29, u"madani"},
    {49, u"الحجرات", u"Al-Ḥujurāt", u"The Rooms", 18, u"madani"},
    {50, u"ق", u"Qāf", u"The Letter Qaf", 45, u"makki"},
    {51, u"الذاريات", u"Adh-Dhāriyāt", u"The Winnowing Winds", 60, u"makki"},
    {52, u"الطور", u"Aṭ-Ṭūr", u"The Mount", 49, u"makki"},
    {53, u"النجم", u"An-Najm", u"The Star", 62, u"makki"},
    {54, u"القمر", u"Al-Qamar", u"The Moon", 55, u"makki"},
    {55, u"الرحمن", u"Ar-Raḥmān", u"The Most Merciful", 78, u"madani"},
    {56, u"الواقعة", u"Al-Wāqiʿah", u"The Inevitable", 96, u"makki"},
    {57, u"الحديد", u"Al-Ḥadīd", u"The Iron", 29, u"madani"},
    {58, u"المجادلة", u"Al-Mujādilah", u"The Pleading Woman", 22, u"madani"},
    {59, u"الحشر", u"Al-Ḥashr", u"The Exile", 24, u"madani"},
    {60, u"الممتحنة", u"Al-Mumtaḥanah", u"The Woman Examined", 13, u"madani"},
    {61, u"الصف", u"Aṣ-Ṣaff", u"The Ranks", 14, u"madani"},
    {62, u"الجمعة", u"Al-Jumuʿah", u"Friday", 11, u"madani"},
    {63, u"المنافقون", u"Al-Munāfiqūn", u"The Hypocrites", 11, u"madani"},
    {64, u"التغابن", u"At-Taghābun", u"The Mutual Disillusion", 18, u"madani"},
    {65, u"الطلاق", u"Aṭ-Ṭalāq", u"The Divorce", 12, u"madani"},
    {66, u"التحريم", u"At-Taḥrīm", u"The Prohibition", 12, u"madani"},
    {67, u"الملك", u"Al-Mulk", u"The Sovereignty", 30, u"makki"},
    {68, u"القلم", u"Al-Qalam", u"The Pen", 52, u"makki"},
    {69, u"الحاقة", u"Al-Ḥāqqah", u"The Inevitable Reality", 52, u"makki"},
    {70, u"المعارج", u"Al-Maʿārij", u"The Ascending Stairways", 44, u"makki"},
    {71, u"نوح", u"Nūḥ", u"Noah", 28, u"makki"},
    {72, u"الجن", u"Al-Jinn", u"The Jinn", 28, u"makki"},
    {73, u"المزمل", u"Al-Muzzammil", u"The Enwrapped One", 20, u"makki"},
    {74, u"المدثر", u"Al-Muddaththir", u"The Cloaked One", 56, u"makki"},
    {75, u"القيامة", u"Al-Qiyāmah", u"The Resurrection", 40, u"makki"},
    {76, u"الإنسان", u"Al-Insān", u"Man", 31, u"madani"},
    {77, u"المرسلات", u"Al-Mursalāt", u"Those Sent Forth", 50, u"makki"},
    {78, u"النبأ", u"An-Nabaʾ", u"The Tidings", 40, u"makki"},
    {79, u"النازعات", u"An-Nāziʿāt", u"Those Who Pull Out", 46, u"makki"},
    {80, u"عبس", u"ʿAbasa", u"He Frowned", 42, u"makki"},
    {81, u"التكوير", u"At-Takwīr", u"The Folding Up", 29, u"makki"},
    {82, u"الانفطار", u"Al-Infiṭār", u"The Cleaving", 19, u"makki"},
    {83, u"المطففين", u"Al-Muṭaffifīn", u"Those Who Give Short Measure", 36, u"makki"},
    {84, u"الانشقاق", u"Al-Inshiqāq", u"The Splitting Open", 25, u"makki"},
    {85, u"البروج", u"Al-Burūj", u"The Constellations", 22, u"makki"},
    {86, u"الطارق", u"Aṭ-Ṭāriq", u"The Night Visitor", 17, u"makki"},
    {87, u"الأعلى", u"Al-Aʿlā", u"The Most High", 19, u"makki"},
    {88, u"الغاشية", u"Al-Ghāshiyah", u"The Overwhelming Event", 26, u"makki"},
    {89, u"الفجر", u"Al-Fajr", u"The Dawn", 30, u"makki"},
    {90, u"البلد", u"Al-Balad", u"The City", 20, u"makki"},
    {91, u"الشمس", u"Ash-Shams", u"The Sun", 15, u"makki"},
    {92, u"الليل", u"Al-Layl", u"The Night", 21, u"makki"},
    {93, u"الضحى", u"Aḍ-Ḍuḥā", u"The Morning Brightness", 11, u"makki"},
    {94, u"الشرح", u"Ash-Sharḥ", u"The Opening Up", 8, u"makki"},
    {95, u"التين", u"At-Tīn", u"The Fig", 8, u"makki"},
    {96, u"العلق", u"Al-ʿAlaq", u"The Clinging Clot", 19, u"makki"},
    {97, u"القدر", u"Al-Qadr", u"The Night of Decree", 5, u"makki"},
    {98, u"البينة", u"Al-Bayyinah", u"The Clear Evidence", 8, u"madani"},
    {99, u"الزلزلة", u"Az-Zalzalah", u"The Earthquake", 8, u"madani"},
    {100, u"العاديات", u"Al-ʿĀdiyāt", u"The Chargers", 11, u"makki"},
    {101, u"القارعة", u"Al-Qāriʿah", u"The Striking Calamity", 11, u"makki"},
    {102, u"التكاثر", u"At-Takāthur", u"Competition in Increase", 8, u"makki"},
    {103, u"العصر", u"Al-ʿAṣr", u"The Time", 3, u"makki"},
    {104, u"الهمزة", u"Al-Humazah", u"The Slanderer", 9, u"makki"},
    {105, u"الفيل", u"Al-Fīl", u"The Elephant", 5, u"makki"},
    {106, u"قريش", u"Quraysh", u"Quraysh", 4, u"makki"},
    {107, u"الماعون", u"Al-Māʿūn", u"Small Kindnesses", 7, u"makki"},
    {108, u"الكوثر", u"Al-Kawthar", u"Abundance", 3, u"makki"},
    {109, u"الكافرون", u"Al-Kāfirūn", u"The Disbelievers", 6, u"makki"},
    {110, u"النصر", u"An-Naṣr", u"The Help", 3, u"madani"},
    {111, u"المسد", u"Al-Masad", u"The Palm Fibre", 5, u"makki"},
    {112, u"الإخلاص", u"Al-Ikhlāṣ", u"Sincerity", 4, u"makki"},
    {113, u"الفلق", u"Al-Falaq", u"The Daybreak", 5, u"makki"},
    {114, u"الناس", u"An-Nās", u"Mankind", 6, u"makki"},
}};
// clang-format on

struct JuzRow {
  // Only the start is stored. A juz ends just before the next row's start, and the last one at the
  // end of surah 114. Juz 2 starts at 2:142, so juz 1 holds the 7 ayahs of surah 1 and 141 of
  // surah 2, 148 in all.
  int number;
  // Surah and ayah both count from 1. The zero-based line of a start is kAyahOffsets[startSurah -
  // 1] + startAyah - 1; for juz 4 at 3:93 that is 293 + 92 = 385.
  int startSurah;
  int startAyah;
  // Juz 1 is the exception to the opening words: it starts at 1:1 but is named after the first
  // words of surah 2.
  const char16_t* name;  // the customary name: its opening words, transliterated
};

// clang-format off
inline constexpr std::array<JuzRow, 30> kJuzRows = {{
    {1, 1, 1, u"Alif Lām Mīm"},
    {2, 2, 142, u"Sayaqūl"},
    {3, 2, 253, u"Tilka r-Rusul"},
    {4, 3, 93, u"Lan Tanālū"},
    {5, 4, 24, u"Wa-l-Muḥṣanāt"},
    {6, 4, 148, u"Lā Yuḥibbu-Llāh"},
    {7, 5, 82, u"Wa Idhā Samiʿū"},
    {8, 6, 111, u"Wa Law Annanā"},
    {9, 7, 88, u"Qāla l-Malaʾ"},
    {10, 8, 41, u"Wa Iʿlamū"},
    {11, 9, 93, u"Yaʿtadhirūn"},
    {12, 11, 6, u"Wa Mā Min Dābbah"},
    {13, 12, 53, u"Wa Mā Ubarriʾu"},
    {14, 15, 1, u"Rubamā"},
    {15, 17, 1, u"Subḥāna-lladhī"},
    {16, 18, 75, u"Qāla Alam"},
    {17, 21, 1, u"Iqtaraba"},
    {18, 23, 1, u"Qad Aflaḥa"},
    {19, 25, 21, u"Wa Qāla-lladhīn"},
    {20, 27, 56, u"Wa Mā Kāna"},
    {21, 29, 46, u"Utlu Mā Ūḥiya"},
    {22, 33, 31, u"Wa Man Yaqnut"},
    {23, 36, 28, u"Wa Mā Liya"},
    {24, 39, 32, u"Fa-man Aẓlamu"},
    {25, 41, 47, u"Ilayhi Yuraddu"},
    {26, 46, 1, u"Ḥā Mīm"},
    {27, 51, 31, u"Qāla fa-mā Khaṭbukum"},
    {28, 58, 1, u"Qad Samiʿa-Llāh"},
    {29, 67, 1, u"Tabāraka-lladhī"},
    {30, 78, 1, u"ʿAmma Yatasāʾalūn"},
}};
// clang-format on

inline constexpr int kSurahCount = 114;
// Sets how many juz rows the last assertion checks. A value above the table's size would index
// past the array and fail to compile there; a lower one would leave rows unchecked.
inline constexpr int kJuzCount = 30;
// Written out on its own so that the summed counts have something independent to be compared with.
// Taking it from kAyahOffsets would make the assertion below true whatever the rows say.
inline constexpr int kAyahTotal = 6236;

// The Kufan ayah counts in surah order: the one list the text corpus and the indexes share.
inline constexpr std::array<int, kSurahCount> kAyahCounts = [] {
  // Evaluated by the compiler, since the result initialises a constexpr variable; an index outside
  // kSurahRows would stop the build.
  std::array<int, kSurahCount> counts{};
  for (int i = 0; i < kSurahCount; ++i) counts[i] = kSurahRows[i].ayahCount;
  return counts;
}();

// offsets[k]: the number of ayahs in surahs 1..k (offsets[0] = 0, offsets[114] = 6236).
inline constexpr std::array<int, kSurahCount + 1> kAyahOffsets = [] {
  // One entry longer than the counts, so the last surah has an end like the others: surah s covers
  // lines offsets[s - 1] up to, but not including, offsets[s]. The zero fill supplies offsets[0],
  // which the loop does not write.
  std::array<int, kSurahCount + 1> offsets{};
  // Each step needs the sum before it, so the loop must run upwards: 0 + 7 = 7, then 7 + 286 =
  // 293, then 293 + 200 = 493.
  for (int i = 0; i < kSurahCount; ++i) offsets[i + 1] = offsets[i] + kAyahCounts[i];
  return offsets;
}();

// Catches a mistyped count that changes the total; two errors that cancel out keep the sum and
// pass here.
static_assert(kAyahOffsets[kSurahCount] == kAyahTotal);
// A table with too few rows fails as well: its missing entries are zero-filled at the end, and
// number 0 does not equal i + 1.
static_assert([] {
  for (int i = 0; i < kSurahCount; ++i)
    if (kSurahRows[i].number != i + 1) return false;
  for (int i = 0; i < kJuzCount; ++i)
    if (kJuzRows[i].number != i + 1) return false;
  return true;
}());

}  // namespace quran_tables
