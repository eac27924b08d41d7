#pragma once

#include "app/core/state/state_container.h"
#include "app/domain/quran/quran_text.h"

#include <QFuture>
#include <QList>

// The ayahs of one surah for the reading views (the study pane, the mushaf page): the future of
// QuranText::ayahsForSurah, one cell per surah number. Unlike a family's members, a cell once read
// stays for the life of the container, so turning pages back and forth never reads a surah twice.
struct MushafSurahTextFamily {
  const Provider<QFuture<QList<Ayah>>>& operator()(int surah) const;
};
extern const MushafSurahTextFamily mushafSurahTextProvider;
// How many surah texts the family's cells have asked for in this process (benchmarks count it).
int mushafSurahTextReads();
