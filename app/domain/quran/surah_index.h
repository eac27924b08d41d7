#pragma once

#include "app/domain/quran/quran_tables.h"

#include <QString>

#include <stdexcept>
#include <vector>

// One surah: its number, names, ayah count and place of revelation.
struct SurahMeta {
  int number = 0;
  QString arabicName;   // Arabic script, e.g. "البقرة"
  QString name;         // transliterated with diacritics, e.g. "Al-Baqarah"
  QString translation;  // English meaning of the name, e.g. "The Cow"
  int ayahCount = 0;
  QString revelation;  // "makki" or "madani"

  // The meaning of the name: Indonesian for "id" (English when there is none), the Arabic name
  // for "ar", English for any other code.
  QString translationFor(const QString& language) const;
  // The name that stands alone as a title: the Arabic name for "ar", else the transliteration.
  QString titleFor(const QString& language) const { return language == u"ar" ? arabicName : name; }
  // "Makkiyyah"/"Madaniyyah" for "id", "مكية"/"مدنية" for "ar", else MAKKI or MADANI.
  QString revelationLabel(const QString& language) const;

  bool operator==(const SurahMeta&) const = default;
};

// Asking for a surah number that does not exist.
class SurahNotFoundError : public std::out_of_range {
 public:
  explicit SurahNotFoundError(int number);
};

class SurahIndex {
 public:
  // All 114 surahs in order (number n at position n - 1).
  static const std::vector<SurahMeta>& all();
  // The surah numbered n; throws SurahNotFoundError outside 1..114.
  static const SurahMeta& byNumber(int n);
  // The same without throwing: null outside 1..114.
  static const SurahMeta* find(int n);
};

// The Indonesian meaning of surah n's name, or an empty text when there is none.
QString indonesianSurahMeaning(int n);
