/*
 * Holds a fixed, built-in table of reading topics and hands it out by reference. The first call of
 * all() runs build(), where tema() and at() turn the UTF-8 literals into QString fields; later
 * calls return the same vector without building again. Topics and verses keep the order in which
 * they are written, which is neither alphabetical nor the order of the surahs: the first topic
 * opens with 112:1 and goes on to 2:255. titleFor() picks among three titles, while the verse
 * notes exist in English alone.
 */
#include "app/features/quran/data/topic_index.h"

// The match is exact and case-sensitive: "ar" gives the Arabic title, while "AR", "ar_EG" or an
// empty string falls through to English, so a caller has to pass the bare lower-case code.
QString Tema::titleFor(const QString& language) const {
  if (language == u"id") return titleId;
  if (language == u"ar") return titleAr;
  return titleEn;
}

namespace {

// The fields are filled by position, so the arguments must stay in the member order of Tema: id,
// English, Indonesian, Arabic, verses. The four texts share one type, and two titles swapped in a
// call would still compile and show up under the wrong language. fromUtf8() is needed because
// titles hold letters outside ASCII, such as ḥ and the Arabic script.
Tema tema(const char* id, const char* en, const char* in, const char* ar, std::vector<TemaAyah> ayahs) {
  return {QString::fromUtf8(id), QString::fromUtf8(en), QString::fromUtf8(in), QString::fromUtf8(ar), std::move(ayahs)};
}

// Surah comes first, then ayah: 2 and 255 make verse 2:255. Both are plain int and neither is
// checked, so a swapped pair compiles and names another verse or none.
TemaAyah at(int surah, int ayah, const char* note) { return {surah, ayah, QString::fromUtf8(note)}; }

// A verse may stand under two topics with a different note in each: 112:1 is in tawhid and
// sincerity, 65:3 in reliance and rizq, 31:12 in gratitude and wisdom, 2:187 in family and
// fasting. Surah and ayah therefore do not identify an entry by themselves; the topic id is needed
// too.
std::vector<Tema> build() {
  // A vector built from a braced list copies its elements, verse lists included, since an
  // initializer list gives const access. That cost is paid once, because all() keeps the result.
  return {
      tema("tawhid", "Oneness of Allah (Tawḥīd)", "Keesaan Allāh (Tauhid)", "التوحيد",
           {at(112, 1, "Sūrah al-Ikhlāṣ — the creed in 4 verses"),
            at(2, 255, "Āyat al-Kursī — the Ever-Living, the Sustainer"),
            at(59, 22, "He is Allah, besides whom there is no god"),
            at(3, 18, "Allah, the angels and the learned bear witness")}),
      tema(
          "prayer", "Prayer (Ṣalāh)", "Salat", "الصلاة",
          {at(2, 238, "Guard the prayers, and the middle prayer"), at(4, 103, "Prayer is prescribed at fixed times"),
           at(20, 14, "Establish prayer for My remembrance"), at(29, 45, "Prayer restrains from indecency and wrong")}),
      tema("zakat", "Charity & Zakāh", "Sedekah & Zakat", "الصدقة والزكاة",
           {at(2, 261, "Spending in His way: a grain that grows seven ears"),
            at(9, 60, "The eight who may receive zakāh"), at(2, 274, "Giving by night and day, in secret and openly")}),
      tema(
          "patience", "Patience (Ṣabr)", "Sabar", "الصبر",
          {at(2, 155, "Tested with fear, hunger and loss: good news to the patient"),
           at(2, 153, "Seek help through patience and prayer"), at(3, 200, "Be patient, outdo in patience, stand firm"),
           at(39, 10, "The patient are paid their reward without measure")}),
      tema("tawbah", "Repentance (Tawbah)", "Taubat", "التوبة",
           {at(39, 53, "Do not despair of Allah's mercy"), at(66, 8, "Turn to Allah in sincere repentance"),
            at(2, 222, "Allah loves those who turn to Him often")}),
      tema("parents", "Honouring parents", "Berbakti kepada orang tua", "بر الوالدين",
           {at(17, 23, "Not even a word of contempt to parents"), at(31, 14, "Be grateful to Me and to your parents"),
            at(46, 15, "A mother's burden, and a prayer at forty")}),
      tema("reliance", "Reliance on Allāh (Tawakkul)", "Tawakal kepada Allāh", "التوكل على الله",
           {at(65, 2, "Whoever is mindful of Allah, He makes a way out"),
            at(65, 3, "Whoever relies on Allah, He is sufficient for him"),
            at(3, 159, "Once decided, put your trust in Allah")}),
      tema("gratitude", "Gratitude (Shukr)", "Syukur", "الشكر",
           {at(14, 7, "If you are grateful, I will give you more"), at(2, 152, "Remember Me and I will remember you"),
            at(31, 12, "Luqmān's wisdom: gratitude is for one's own good")}),
      tema("sincerity", "Sincerity (Ikhlāṣ)", "Ikhlas", "الإخلاص",
           {at(98, 5, "Worship Allah, sincere in religion to Him"), at(112, 1, "Say: He is Allah, the One"),
            at(39, 2, "Worship Allah with sincere devotion")}),
      tema("jannah", "Paradise (Jannah)", "Surga", "الجنة",
           {at(55, 46, "Two gardens for whoever fears standing before his Lord"),
            at(56, 22, "Companions with beautiful eyes"), at(76, 5, "The righteous drink from a cup mixed with kāfūr"),
            at(89, 27, "O tranquil soul, return to your Lord")}),
      tema("jahannam", "Hellfire (Jahannam) — warning", "Neraka (Jahanam) — peringatan", "جهنم — تحذير",
           {at(66, 6, "Protect yourselves and your families from a Fire"),
            at(22, 19, "Garments of fire for those who disbelieve"),
            at(2, 24, "Fear the Fire whose fuel is people and stones")}),
      tema("akhirah", "The Hereafter (Ākhirah)", "Akhirat", "الآخرة",
           {at(87, 17, "The Hereafter is better and more lasting"),
            at(28, 77, "Seek the Home of the Hereafter, forget not your share of this world"),
            at(57, 20, "The life of this world is play and amusement")}),
      tema("knowledge", "Knowledge (ʿIlm)", "Ilmu", "العلم",
           {at(20, 114, "My Lord, increase me in knowledge"),
            at(58, 11, "Allah raises those given knowledge by degrees"),
            at(96, 1, "Read in the name of your Lord who created")}),
      tema("forgiveness", "Forgiveness (Maghfirah)", "Ampunan", "المغفرة",
           {at(3, 133, "Hasten to forgiveness and a garden as wide as the heavens"),
            at(4, 110, "Whoever does wrong then seeks forgiveness finds Allah forgiving"),
            at(7, 199, "Hold to forgiveness, enjoin what is right")}),
      tema("family", "Family & marriage", "Keluarga & pernikahan", "الأسرة والزواج",
           {at(30, 21, "Spouses for tranquillity, with affection and mercy"),
            at(4, 1, "Created from a single soul: mind the ties of kinship"),
            at(2, 187, "Spouses are garments for one another")}),
      tema("rizq", "Provision (Rizq)", "Rezeki", "الرزق",
           {at(11, 6, "No creature on earth but Allah provides for it"),
            at(65, 3, "Provision from where one does not expect"),
            at(42, 27, "He sends down provision in due measure")}),
      tema("love-rasul", "Love of the Prophet ﷺ", "Cinta kepada Nabi ﷺ", "محبة النبي ﷺ",
           {at(33, 56, "Allah and His angels send blessings on the Prophet"),
            at(3, 31, "Follow me, and Allah will love you"),
            at(33, 6, "The Prophet is closer to the believers than their own selves")}),
      tema("fear-hope", "Fear & Hope", "Takut & harap", "الخوف والرجاء",
           {at(15, 49, "I am the Forgiving, the Merciful"), at(15, 50, "And My punishment is the painful punishment"),
            at(7, 56, "Call on Him in fear and hope")}),
      tema("fasting", "Fasting (Ṣiyām)", "Puasa", "الصيام",
           {at(2, 183, "Fasting prescribed, that you may become mindful"),
            at(2, 185, "Ramaḍān, the month the Qur'an was sent down"),
            at(2, 187, "Eat and drink until the white thread of dawn")}),
      tema("wisdom", "Wisdom (Ḥikmah)", "Hikmah", "الحكمة",
           {at(2, 269, "Whoever is given wisdom is given much good"), at(31, 12, "We gave Luqmān wisdom"),
            at(16, 125, "Invite to the way of your Lord with wisdom")}),
  };
}

}  // namespace

const std::vector<Tema>& TopicIndex::all() {
  // Built on the first call; other threads that arrive meanwhile wait until it is complete. It is
  // const and lives until the program ends, so references and pointers into it stay valid between
  // calls.
  static const std::vector<Tema> topics = build();
  return topics;
}
