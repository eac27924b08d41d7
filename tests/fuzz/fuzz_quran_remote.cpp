// Answers of the Qur'an's outside services: the two tafsir services' bodies and the tajweed
// markup of a surah, read into verses and then into coloured spans, as the reader shows them.
#include "app/features/quran/data/tafsir_service.h"
#include "app/features/quran/data/tajweed_repo.h"
#include "app/features/quran/presentation/tajweed_spans.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::quietOnce();
  const QByteArray body = fuzz::bytes(data, size);
  (void)TafsirService::englishText(body);
  const int ayah = size > 0 ? int(data[0]) : 1;
  (void)TafsirService::indonesianText(body, ayah);

  QList<TajweedVerse> verses;
  try {
    verses = TajweedRepo::parse(body);
  } catch (const TajweedFetchError&) {
    return 0;
  }
  const TajweedLabelFor label = [](const QString& letters, const QString& rule) { return rule + letters; };
  for (const TajweedVerse& verse : verses) {
    for (const bool dark : {false, true}) {
      for (const TajweedSpan& span : parseTajweedSpans(verse.text, dark, label)) {
        fuzz::check(!span.text.isEmpty() || span.kind != TajweedSpan::Kind::plain, "no empty plain span");
      }
    }
    (void)tajweedAyahSpans(
        verse.text, QColor(Qt::yellow), [](const QString& marker) { return TajweedSpan{.text = marker}; }, std::nullopt,
        false, label);
  }
  return 0;
}
