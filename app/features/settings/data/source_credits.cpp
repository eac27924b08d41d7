#include "app/features/settings/data/source_credits.h"

#include "app/domain/inheritance/inheritance_references.h"

namespace {

QUrl site(const char* address) { return QUrl(QString::fromUtf8(address)); }

std::vector<SourceCredit> inheritanceCredits() {
  std::vector<SourceCredit> credits;
  for (const InheritanceReference& r : inheritanceReferences())
    credits.push_back({r.labelKey, r.descriptionKey, r.address, true});
  return credits;
}
// The host part of a build setting such as "https://api.alquran.cloud".
QUrl hostOf(const char* address) {
  const QUrl url(QString::fromUtf8(address));
  QUrl root;
  root.setScheme(QStringLiteral("https"));
  root.setHost(url.host());
  return root;
}

std::vector<SourceCreditGroup> build() {
  const QUrl quranService = site("https://" TAVREL_QURAN_SERVICE_DOMAIN);
  return {
      {QStringLiteral("srcGroupQuran"),
       {
           {QStringLiteral("Tanzil Project"), QStringLiteral("srcTanzil"), site("https://tanzil.net"), {}},
           {QStringLiteral("Al Quran Cloud"), QStringLiteral("srcQuranCloud"), quranService, {}},
           {QStringLiteral("en.transliteration"), QStringLiteral("srcTranslitEn"), {}, {}},
           {QStringLiteral("Sekhudin / quran-pack"),
            QStringLiteral("srcQuranPack"),
            site("https://github.com/Sekhudin/quran-pack"),
            {}},
           {QStringLiteral("srcSurahSummariesTitle"), QStringLiteral("sourcesSurahSummaries"), {}, true},
       }},
      {QStringLiteral("srcGroupTafsir"),
       {
           {QStringLiteral("Qur’an Kemenag"),
            QStringLiteral("srcKemenagTafsir"),
            site("https://quran.kemenag.go.id"),
            {}},
           {QStringLiteral("EQuran.id"), QStringLiteral("srcEquran"), hostOf(TAVREL_TAFSIR_ID_BASE_URL), {}},
           {QStringLiteral("Al Quran Cloud"), QStringLiteral("srcQuranCloudTafsir"), quranService, {}},
       }},
      {QStringLiteral("srcGroupHadith"),
       {
           {QStringLiteral("hadith-api"),
            QStringLiteral("srcHadithApi"),
            site("https://github.com/gadingnst/hadith-api"),
            {}},
       }},
      {QStringLiteral("srcGroupFatwa"),
       {
           {QStringLiteral("DSN-MUI"), QStringLiteral("srcDsnMui"), site("https://dsnmui.or.id"), {}},
       }},
      {QStringLiteral("narrativeStoriesKicker"),
       {
           {QStringLiteral("srcClassicalTitle"), QStringLiteral("srcClassical"), {}, true},
       }},
      {QStringLiteral("srcGroupDua"),
       {
           {QStringLiteral("srcHisnTitle"), QStringLiteral("srcHisn"), {}, true},
       }},
      {QStringLiteral("srcGroupReminders"),
       {
           {QStringLiteral("srcSedekahTitle"), QStringLiteral("srcSedekah"), site("https://sunnah.com/bukhari:1442"),
            true},
       }},
      {QStringLiteral("srcGroupAudio"),
       {
           {hostOf(TAVREL_RECITATION_SURAH_HOST).host(),
            QStringLiteral("srcSurahAudio"),
            hostOf(TAVREL_RECITATION_SURAH_HOST),
            {}},
           {hostOf(TAVREL_RECITATION_AYAH_HOST).host(),
            QStringLiteral("srcAyahAudio"),
            hostOf(TAVREL_RECITATION_AYAH_HOST),
            {}},
           // The alert shipped is a chime made for Tavrel, not a recording (assets/NOTICE, item 7).
           {QStringLiteral("Tavrel"), QStringLiteral("srcChime"), {}, {}},
       }},
      {QStringLiteral("srcGroupPrayer"),
       {
           {QStringLiteral("adhan (npm)"),
            QStringLiteral("srcAdhanLib"),
            site("https://www.npmjs.com/package/adhan"),
            {}},
           {QStringLiteral("WMM 2025"), QStringLiteral("srcWmm"), {}, {}},
           {QStringLiteral("GeoNames"), QStringLiteral("srcGeoNames"), site("https://www.geonames.org"), {}},
       }},
      {QStringLiteral("srcGroupInheritance"), inheritanceCredits()},
      {QStringLiteral("srcGroupFonts"),
       {
           {QStringLiteral("Amiri Quran"),
            QStringLiteral("srcAmiriQuran"),
            site("https://github.com/aliftype/amiri"),
            {}},
           {QStringLiteral("Amiri"), QStringLiteral("srcAmiri"), site("https://github.com/aliftype/amiri"), {}},
           {QStringLiteral("Scheherazade New"),
            QStringLiteral("srcScheherazade"),
            site("https://software.sil.org/scheherazade/"),
            {}},
           {QStringLiteral("Source Serif 4"), QStringLiteral("srcSourceSerif"), {}, {}},
           {QStringLiteral("Inter"), QStringLiteral("srcInter"), {}, {}},
           {QStringLiteral("IBM Plex Mono"), QStringLiteral("srcPlexMono"), {}, {}},
       }},
  };
}

}  // namespace

const std::vector<SourceCreditGroup>& sourceCreditGroups() {
  static const std::vector<SourceCreditGroup> groups = build();
  return groups;
}
