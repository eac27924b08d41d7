/*
 * Fills the share payload for one ayah, choosing its texts by comparing the language code exactly
 * with "id" and "ar".
 */
#include "app/domain/quran/ayah_share.h"

#include "app/domain/quran/surah_index.h"
#include "app/shared_ui/citations.h"

SharePayload ayahSharePayload(const Ayah& ayah, const QString& language) {
  const SurahMeta* surah = SurahIndex::find(ayah.surah);
  const bool id = language == u"id";
  const bool ar = language == u"ar";
  SharePayload p;
  p.arabic = ayah.arabic;
  p.transliteration = ayah.transliterationFor(language);
  // Any code but "id" or "ar" takes the English text, so "fr" gets translationEn here and its
  // matching name below.
  p.translation = id ? ayah.translationId : ar ? QString() : ayah.translationEn;
  p.reference = citation::ayahReference(ayah.ayah, language, ayah.surah, surah ? surah->name : QString(),
                                        surah ? surah->arabicName : QString());
  p.source = quranSourceLabel();
  if (id) {
    p.translationName = QStringLiteral("Terjemah Kemenag");
  } else if (!ar) {
    p.translationName = QStringLiteral("Sahih International");
  }
  return p;
}
