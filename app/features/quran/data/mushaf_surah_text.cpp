/*
 * Keeps one provider per surah number, made on the first request for that number, and counts how
 * often their bodies run.
 */
#include "app/features/quran/data/mushaf_surah_text.h"

#include <map>
#include <memory>

const MushafSurahTextFamily mushafSurahTextProvider;

namespace {
int gReads = 0;
}  // namespace

int mushafSurahTextReads() { return gReads; }

const Provider<QFuture<QList<Ayah>>>& MushafSurahTextFamily::operator()(int surah) const {
  // Descriptions are shared by all containers and never released (releasedWhenUnused false).
  static std::map<int, std::unique_ptr<Provider<QFuture<QList<Ayah>>>>> members;
  auto it = members.find(surah);
  if (it == members.end()) {
    auto provider =
        std::make_unique<Provider<QFuture<QList<Ayah>>>>("mushafSurahText", [surah](Ref<QFuture<QList<Ayah>>>&) {
          ++gReads;
          return QuranText::ayahsForSurah(surah);
        });
    it = members.emplace(surah, std::move(provider)).first;
  }
  // The map's nodes never move and nothing is erased, so this reference stays valid as other
  // surahs are added.
  return *it->second;
}
