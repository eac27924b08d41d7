#pragma once

#include <QString>

#include <array>

// Stand-in for the Qur'an juz index until it lands: the number and customary name (its opening
// words, transliterated) of each of the thirty juz, in order. Only the Ramadan planner reads it,
// through juzStandIn; switch that one function to the juz index and delete this header.
struct JuzName {
  int number = 0;
  const char16_t* name = u"";
};

inline constexpr std::array<JuzName, 30> kJuzNamesStandIn{{
    {1, u"Alif Lām Mīm"},     {2, u"Sayaqūl"},          {3, u"Tilka r-Rusul"},
    {4, u"Lan Tanālū"},       {5, u"Wa-l-Muḥṣanāt"},    {6, u"Lā Yuḥibbu-Llāh"},
    {7, u"Wa Idhā Samiʿū"},   {8, u"Wa Law Annanā"},    {9, u"Qāla l-Malaʾ"},
    {10, u"Wa Iʿlamū"},       {11, u"Yaʿtadhirūn"},     {12, u"Wa Mā Min Dābbah"},
    {13, u"Wa Mā Ubarriʾu"},  {14, u"Rubamā"},          {15, u"Subḥāna-lladhī"},
    {16, u"Qāla Alam"},       {17, u"Iqtaraba"},        {18, u"Qad Aflaḥa"},
    {19, u"Wa Qāla-lladhīn"}, {20, u"Wa Mā Kāna"},      {21, u"Utlu Mā Ūḥiya"},
    {22, u"Wa Man Yaqnut"},   {23, u"Wa Mā Liya"},      {24, u"Fa-man Aẓlamu"},
    {25, u"Ilayhi Yuraddu"},  {26, u"Ḥā Mīm"},          {27, u"Qāla fa-mā Khaṭbukum"},
    {28, u"Qad Samiʿa-Llāh"}, {29, u"Tabāraka-lladhī"}, {30, u"ʿAmma Yatasāʾalūn"},
}};

// The juz of a number 1..30 (clamped).
inline JuzName juzStandIn(int number) {
  const int index = number < 1 ? 0 : (number > 30 ? 29 : number - 1);
  return kJuzNamesStandIn[static_cast<std::size_t>(index)];
}
