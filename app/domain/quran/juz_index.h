#pragma once

#include <QString>

#include <optional>
#include <vector>

// One of the 30 juz: where it starts and its customary name.
struct JuzMeta {
  int number = 0;
  int startSurah = 0;
  int startAyah = 0;
  QString name;  // its opening words, transliterated

  bool operator==(const JuzMeta&) const = default;
};

class JuzIndex {
 public:
  // All 30 juz in order (number j at position j - 1).
  static const std::vector<JuzMeta>& all();
  // The surahs that have at least one ayah in juz j, in order; empty outside 1..30.
  static std::vector<int> surahsInJuz(int juz);
  // The juz of a verse: the last juz that starts at or before it (1 for anything before 1:1).
  static int forAyah(int surah, int ayah);
  // The juz that starts exactly at this verse, or none.
  static std::optional<JuzMeta> startsHere(int surah, int ayah);
};
