#pragma once

#include "app/l10n/l10n3.h"

#include <QString>

#include <vector>

// One story of a seerah chapter. `source` is the same in every language: references joined by
// " · " (Qur'an verses as "Q 17:1", hadith as a collection and number, or a biography's name).
struct SeerahStory {
  L10n3 title;
  L10n3 body;
  QString source;
};

// One chapter of the Prophet's life ﷺ. `number` is two digits, "01" to "14": the chapter's badge
// and its location "/seerah/<number>". The table is seerah_table.cpp.
struct SeerahChapter {
  QString number;
  L10n3 title;
  L10n3 summary;
  std::vector<SeerahStory> stories;  // one to four
};

// The 14 chapters in order.
extern const std::vector<SeerahChapter> kSeerahChapters;

// The chapter with this number, else chapter "01" ("7" and "15" are not numbers of the table).
const SeerahChapter& seerahChapterOrFirst(const QString& number);
