#include "app/features/settings/data/source_credits.h"

#include "app/domain/inheritance/inheritance_references.h"

namespace {

QUrl site(const char* address) { return QUrl(QString::fromUtf8(address)); }

std::vector<SourceCredit> inheritanceCredits() {
  std::vector<SourceCredit> credits;
  for (const InheritanceReference& r : inheritanceReferences())
    credits.push_back({r.label, r.description, r.address, {}});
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
      {QStringLiteral("QUR’AN"),
       {
           {QStringLiteral("Tanzil Project"),
            QStringLiteral("Uthmani text · Madani page metadata (CC BY 3.0)"),
            site("https://tanzil.net"),
            {}},
           {QStringLiteral("Al Quran Cloud"), QStringLiteral("Translations (multiple languages)"), quranService, {}},
           {QStringLiteral("en.transliteration"), QStringLiteral("English-convention Latin transliteration"), {}, {}},
           {QStringLiteral("Sekhudin / quran-pack"),
            QStringLiteral("Kemenag-style Indonesian transliteration (qālū / yaṣna‘ūn)"),
            site("https://github.com/Sekhudin/quran-pack"),
            {}},
           {QStringLiteral("Sūrah summaries"), {}, {}, QStringLiteral("sourcesSurahSummaries")},
       }},
      {QStringLiteral("TAFSIR"),
       {
           {QStringLiteral("Qur’an Kemenag"),
            QStringLiteral("Indonesian tafsir: Tafsir Kemenag RI (Wajiz and Tahlili) and the classical tafsir works"),
            site("https://quran.kemenag.go.id"),
            {}},
           {QStringLiteral("EQuran.id"),
            QStringLiteral("Bahasa Indonesia tafsir"),
            hostOf(TAVREL_TAFSIR_ID_BASE_URL),
            {}},
           {QStringLiteral("Al Quran Cloud"), QStringLiteral("English tafsir"), quranService, {}},
       }},
      {QStringLiteral("HADITH"),
       {
           {QStringLiteral("hadith-api"),
            QStringLiteral("Nine collections (Bukhārī, Muslim, Abū Dāwūd, at-Tirmidhī, an-Nasā’ī, Ibn Mājah, Aḥmad, "
                           "Mālik, ad-Dārimī), compiled by Sutan Gading Fadhillah Nasution"),
            site("https://github.com/gadingnst/hadith-api"),
            {}},
       }},
      {QStringLiteral("FATWA"),
       {
           {QStringLiteral("DSN-MUI"),
            QStringLiteral("Dewan Syariah Nasional fatwas (Indonesia)"),
            site("https://dsnmui.or.id"),
            {}},
       }},
      {QStringLiteral("STORIES"),
       {
           {QStringLiteral("Classical Islamic tradition"),
            QStringLiteral("Qaṣaṣ al-Anbiyā’ of Ibn Kathīr, the classical sīrah and the adab literature"),
            {},
            {}},
       }},
      {QStringLiteral("DU’A & ADHKĀR"),
       {
           {QStringLiteral("Ḥiṣn al-Muslim"), QStringLiteral("Compiled by Sa‘īd ibn ‘Alī ibn Wahf al-Qaḥṭānī"), {}, {}},
       }},
      {QStringLiteral("REMINDERS"),
       {
           {QStringLiteral("Sedekah Subuh"),
            QStringLiteral("The two angels who come down every morning: Ṣaḥīḥ al-Bukhārī 1442, Ṣaḥīḥ Muslim 1010"),
            site("https://sunnah.com/bukhari:1442"),
            {}},
       }},
      {QStringLiteral("AUDIO"),
       {
           {hostOf(TAVREL_RECITATION_SURAH_HOST).host(),
            QStringLiteral("Per-surah recitations"),
            hostOf(TAVREL_RECITATION_SURAH_HOST),
            {}},
           {hostOf(TAVREL_RECITATION_AYAH_HOST).host(),
            QStringLiteral("Per-ayah recitations"),
            hostOf(TAVREL_RECITATION_AYAH_HOST),
            {}},
           // The alert shipped is a chime made for Tavrel, not a recording (assets/NOTICE, item 7).
           {QStringLiteral("Tavrel"), QStringLiteral("Alert chime made for Tavrel (not a recording)"), {}, {}},
       }},
      {QStringLiteral("PRAYER & QIBLA"),
       {
           {QStringLiteral("adhan (npm)"),
            QStringLiteral("Local prayer time computation"),
            site("https://www.npmjs.com/package/adhan"),
            {}},
           {QStringLiteral("WMM 2025"), QStringLiteral("World Magnetic Model for true north"), {}, {}},
           {QStringLiteral("GeoNames"),
            QStringLiteral("Town names when the phone has no geocoder (CC BY 4.0)"),
            site("https://www.geonames.org"),
            {}},
       }},
      {QStringLiteral("INHERITANCE (FARĀ’IḌ)"), inheritanceCredits()},
      {QStringLiteral("FONTS"),
       {
           {QStringLiteral("Amiri Quran"),
            QStringLiteral("Khaled Hosny — mushaf-grade naskh (SIL Open Font License)"),
            site("https://github.com/aliftype/amiri"),
            {}},
           {QStringLiteral("Amiri"),
            QStringLiteral("Khaled Hosny — body and italic (SIL Open Font License)"),
            site("https://github.com/aliftype/amiri"),
            {}},
           {QStringLiteral("Scheherazade New"),
            QStringLiteral("SIL — Indo-Pak naskh variant (SIL Open Font License)"),
            site("https://software.sil.org/scheherazade/"),
            {}},
           {QStringLiteral("Source Serif 4"), QStringLiteral("Adobe — Latin headings (SIL Open Font License)"), {}, {}},
           {QStringLiteral("Inter"),
            QStringLiteral("Rasmus Andersson — interface text (SIL Open Font License)"),
            {},
            {}},
           {QStringLiteral("IBM Plex Mono"),
            QStringLiteral("IBM — code / numeric labels (SIL Open Font License)"),
            {},
            {}},
       }},
  };
}

}  // namespace

const std::vector<SourceCreditGroup>& sourceCreditGroups() {
  static const std::vector<SourceCreditGroup> groups = build();
  return groups;
}
