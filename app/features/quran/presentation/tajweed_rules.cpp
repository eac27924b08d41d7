/*
 * A table of tajweed rules, looked up by class name, gives each rule's name and explanation in
 * three languages and its vowelled Arabic title. buildRules() fills it through rule(),
 * tajweedRules() keeps the single copy, and the two look-up functions read it and let RuleInfo
 * choose the language. A class without an entry is not an error: the label falls back to the class
 * itself and the sheet to a sentence that names it. The table does not change once it is built.
 */
#include "app/features/quran/presentation/tajweed_rules.h"

namespace {

// All seven parameters have the same type, so swapped texts still compile: keep the names in the
// order English, Indonesian, Arabic, then the explanations in the same order, then the title. A
// null title means that the rule has none.
RuleInfo rule(const char* nameEn, const char* nameId, const char* nameAr, const char* descEn, const char* descId,
              const char* descAr, const char* arabic) {
  // The literals hold Arabic letters and marked ones such as ṣ, which a Latin-1 conversion would
  // turn into several wrong characters each, so they are decoded as UTF-8.
  return {.nameEn = QString::fromUtf8(nameEn),
          .nameId = QString::fromUtf8(nameId),
          .nameAr = QString::fromUtf8(nameAr),
          .descEn = QString::fromUtf8(descEn),
          .descId = QString::fromUtf8(descId),
          .descAr = QString::fromUtf8(descAr),
          .arabic = arabic ? std::optional<QString>(QString::fromUtf8(arabic)) : std::nullopt};
}

// Keys are lower-case, since tajweedRuleLabel() lower-cases before it looks up and would never
// find a key with a capital. insert() replaces the entry of a key already present, so a class
// listed twice keeps only its last texts. A new class also needs a colour in both tables of
// tajweed_spans.cpp, or it gets the fallback colour there.
QHash<QString, RuleInfo> buildRules() {
  QHash<QString, RuleInfo> r;
  r.insert(QStringLiteral("ham_wasl"),
           rule("Hamzat al-Waṣl (silent)", "Hamzah Washal (tidak dibaca)", "همزة الوصل",
                "A connecting hamza that is dropped when not starting a word. Skip it in continuous recitation.",
                "Hamzah penghubung yang tidak dibaca jika tidak diawali kalimat. Lewati ketika membaca bersambung.",
                "همزة يُتوصَّل بها إلى النطق بالساكن، وتسقط في وصل الكلام. لا تُنطق في القراءة المتصلة.", "هَمْزَةُ الوَصْلِ"));
  r.insert(QStringLiteral("madda_normal"),
           rule("Madd (natural, 2 ḥarakāt)", "Mad Thabi'i (2 harakat)", "المد الطبيعي (حركتان)",
                "Lengthen the vowel for 2 counts (ḥarakāt).", "Panjangkan bacaan sebanyak 2 harakat.",
                "يُمدّ حرف المد بمقدار حركتين.", "المَدُّ الطَّبِيعِيُّ"));
  r.insert(QStringLiteral("madda_permissible"),
           rule("Madd Jāʾiz (4–5 ḥarakāt)", "Mad Jaiz Munfashil (4–5 harakat)", "المد الجائز المنفصل (٤–٥ حركات)",
                "Permissible lengthening across word boundary. Hold 4 or 5 counts.",
                "Mad yang boleh dipanjangkan ketika hamzah ada di kata berikutnya. Tahan 4 atau 5 harakat.",
                "مدّ جائز إذا جاءت الهمزة في أول الكلمة التالية. يُمدّ أربع حركات أو خمسًا.", "المَدُّ الجَائِزُ المُنْفَصِلُ"));
  r.insert(QStringLiteral("madda_necessary"),
           rule("Madd Lāzim (6 ḥarakāt — obligatory)", "Mad Lazim (6 harakat — wajib)", "المد اللازم (٦ حركات)",
                "Necessary madd — hold exactly 6 counts. The longest madd.",
                "Mad lazim — tahan tepat 6 harakat. Mad yang paling panjang.",
                "مدّ لازم يُمدّ ست حركات تمامًا، وهو أطول المدود.", "المَدُّ اللَّازِمُ"));
  r.insert(QStringLiteral("madda_obligatory"),
           rule("Madd Wājib (4–5 ḥarakāt)", "Mad Wajib Muttashil (4–5 harakat)", "المد الواجب المتصل (٤–٥ حركات)",
                "Obligatory madd when hamza follows in the same word. 4 or 5 counts.",
                "Mad wajib ketika hamzah menyusul dalam kata yang sama. 4 atau 5 harakat.",
                "مدّ واجب إذا جاءت الهمزة بعد حرف المد في الكلمة نفسها. أربع حركات أو خمس.", "المَدُّ الوَاجِبُ المُتَّصِلُ"));
  // The English explanation is two adjacent literals joined into one argument: the space before
  // the first closing quote keeps "end" and "of" apart, and a comma between the pieces would make
  // an eighth argument.
  r.insert(QStringLiteral("qalaqah"),
           rule("Qalqalah (echoing)", "Qalqalah (memantul)", "القلقلة",
                "A bouncing/echoing sound on the letters ق ط ب ج د when sākin (stopped). Stronger when at the end "
                "of a verse.",
                "Bunyi memantul pada huruf ق ط ب ج د ketika sukun (mati). Lebih kuat di akhir ayat.",
                "اضطراب الصوت في الحروف ق ط ب ج د عند سكونها، ويقوى عند الوقف في آخر الآية.", "القَلْقَلَةُ"));
  // The hash compares whole keys, so this class and the shorter "ikhafa" cannot be taken for each
  // other, whatever the order of the inserts.
  r.insert(QStringLiteral("ikhafa_shafawi"),
           rule("Ikhfāʾ Shafawī", "Ikhfa Syafawi", "الإخفاء الشفوي",
                "Hide the م sound (with light ghunnah) when followed by ب.",
                "Samarkan bunyi م (dengan dengung ringan) ketika bertemu ب.",
                "إخفاء الميم الساكنة مع غنّة خفيفة إذا جاء بعدها حرف الباء.", "الإِخْفَاءُ الشَّفَوِيُّ"));
  r.insert(QStringLiteral("ikhafa"),
           rule("Ikhfāʾ", "Ikhfa", "الإخفاء",
                "Hide the nūn sākinah / tanwīn with light ghunnah before any of the 15 ikhfāʾ letters. 2 counts.",
                "Samarkan nun sukun / tanwin dengan dengung ringan sebelum salah satu dari 15 huruf ikhfa. 2 "
                "harakat.",
                "إخفاء النون الساكنة أو التنوين مع غنّة قبل أحد حروف الإخفاء الخمسة عشر، بمقدار حركتين.", "الإِخْفَاءُ"));
  r.insert(QStringLiteral("idgham_shafawi"),
           rule("Idghām Shafawī", "Idgham Mimi (Syafawi)", "الإدغام الشفوي",
                "Merge م into م that follows, with ghunnah (2 counts).",
                "Leburkan م ke dalam م berikutnya, dengan dengung (2 harakat).",
                "إدغام الميم الساكنة في الميم التي بعدها مع غنّة بمقدار حركتين.", "الإِدْغَامُ الشَّفَوِيُّ"));
  r.insert(QStringLiteral("iqlab"),
           rule("Iqlāb", "Iqlab", "الإقلاب",
                "Flip the nūn sākinah / tanwīn into a م sound when followed by ب, with ghunnah held for 2 counts.",
                "Ubah nun sukun / tanwin menjadi bunyi م ketika bertemu ب, dengan dengung 2 harakat.",
                "قلب النون الساكنة أو التنوين ميمًا عند الباء، مع غنّة بمقدار حركتين.", "الإِقْلَابُ"));
  r.insert(QStringLiteral("idgham_with_ghunnah"),
           rule("Idghām bi-Ghunnah", "Idgham Bighunnah", "الإدغام بغنة",
                "Merge nūn sākinah / tanwīn into ي ن م و, keeping ghunnah for 2 counts.",
                "Leburkan nun sukun / tanwin ke dalam ي ن م و, dengan dengung 2 harakat.",
                "إدغام النون الساكنة أو التنوين في ي ن م و مع غنّة بمقدار حركتين.", "الإِدْغَامُ بِغُنَّةٍ"));
  r.insert(QStringLiteral("idgham_wo_ghunnah"),
           rule("Idghām bi-lā Ghunnah", "Idgham Bilaghunnah", "الإدغام بغير غنة",
                "Merge nūn sākinah / tanwīn into ل or ر — no ghunnah, no nasal hold.",
                "Leburkan nun sukun / tanwin ke dalam ل atau ر — tanpa dengung.",
                "إدغام النون الساكنة أو التنوين في اللام أو الراء دون غنّة.", "الإِدْغَامُ بِغَيْرِ غُنَّةٍ"));
  r.insert(QStringLiteral("idgham_mutajanisayn"),
           rule("Idghām Mutajānisayn", "Idgham Mutajanisain", "إدغام المتجانسين",
                "Merge two letters from the same articulation point (e.g. ت + ط).",
                "Leburkan dua huruf yang sama makhrajnya (mis. ت + ط).",
                "إدغام حرفين اتّحدا مخرجًا واختلفا صفةً (مثل ت في ط).", "إِدْغَامُ المُتَجَانِسَيْنِ"));
  r.insert(QStringLiteral("idgham_mutaqaribayn"),
           rule("Idghām Mutaqāribayn", "Idgham Mutaqaribain", "إدغام المتقاربين",
                "Merge two letters of close articulation points (e.g. ل + ر).",
                "Leburkan dua huruf yang makhrajnya berdekatan (mis. ل + ر).",
                "إدغام حرفين تقاربا مخرجًا أو صفةً (مثل ل في ر).", "إِدْغَامُ المُتَقَارِبَيْنِ"));
  r.insert(QStringLiteral("ghunnah"),
           rule("Ghunnah", "Ghunnah (dengung)", "الغنة", "Nasal sound held for ~2 counts on shaddah م or ن.",
                "Dengung ditahan sekitar 2 harakat pada م atau ن yang bertasydid.",
                "صوت أغنّ من الخيشوم بمقدار حركتين في الميم والنون المشدّدتين.", "الغُنَّةُ"));
  r.insert(QStringLiteral("laam_shamsiyah"),
           rule("Lām Shamsiyyah (sun letter)", "Lam Syamsiyah (huruf syamsiyah)", "اللام الشمسية",
                "The lām of \"al-\" is silent — merge into the next \"sun\" letter.",
                "Lam pada \"al-\" tidak dibaca — leburkan ke huruf \"syamsiyah\" berikutnya.",
                "لام «ال» لا تُنطق، وتُدغم في الحرف الشمسي الذي بعدها.", "اللَّامُ الشَّمْسِيَّةُ"));
  // The null title becomes an empty optional, which tajweedRuleSheetTexts() turns into an empty
  // string, so code that shows the title has to cope with none.
  r.insert(QStringLiteral("slnt"), rule("Silent letter", "Huruf tidak dibaca", "حرف لا يُنطق",
                                        "Letter written but not pronounced in continuous recitation.",
                                        "Huruf yang tertulis tetapi tidak dibaca dalam bacaan bersambung.",
                                        "حرف يُكتب ولا يُنطق في القراءة المتصلة.", nullptr));
  return r;
}

}  // namespace

// The codes are compared exactly: "id" and "ar" match, while "ID" or "id-ID" falls through to
// English.
QString RuleInfo::nameFor(const QString& languageCode) const {
  if (languageCode == QLatin1String("id")) return nameId;
  if (languageCode == QLatin1String("ar")) return nameAr;
  return nameEn;
}

// Has to accept the same codes as nameFor(), or a sheet would pair a name in one language with an
// explanation in another.
QString RuleInfo::descriptionFor(const QString& languageCode) const {
  if (languageCode == QLatin1String("id")) return descId;
  if (languageCode == QLatin1String("ar")) return descAr;
  return descEn;
}

const QHash<QString, RuleInfo>& tajweedRules() {
  // Built at the first call; C++ makes threads that arrive together wait for the one
  // initialisation. The hash lives until static objects are destroyed at exit, so callers may keep
  // the reference.
  static const QHash<QString, RuleInfo> rules = buildRules();
  return rules;
}

QString tajweedRuleLabel(const QString& ruleClass, const QString& languageCode) {
  const auto it = tajweedRules().constFind(ruleClass.toLower());
  // "Ghunnah" with "id" gives "Ghunnah (dengung)". A miss returns the class in the caller's own
  // spelling, so "End" stays "End" although the look-up used "end".
  return it == tajweedRules().cend() ? ruleClass : it->nameFor(languageCode);
}

TajweedRuleSheetTexts tajweedRuleSheetTexts(const QString& ruleClass, const QString& languageCode) {
  // Looked up without lower-casing, unlike the label: "ghunnah" is found, "Ghunnah" is not. The
  // rule spans built in tajweed_spans.cpp already carry lower-case classes.
  const auto it = tajweedRules().constFind(ruleClass);
  if (it == tajweedRules().cend()) {
    // The sentence is in English whatever the language code, and the title stays empty because the
    // initialiser does not set it.
    return {.name = ruleClass, .description = QStringLiteral("Unknown tajweed rule: ") + ruleClass + QLatin1Char('.')};
  }
  return {.name = it->nameFor(languageCode),
          .description = it->descriptionFor(languageCode),
          .arabic = it->arabic.value_or(QString())};
}
