// The family graph of the prophets: 87 persons, in the order every list of relatives keeps.
// Names, notes and relation labels are the project's own texts in English, Indonesian and
// Arabic (see assets/NOTICE).
#include "app/features/narratives/data/lineage.h"

// Each table's helpers in a namespace of their own: the tables are compiled together.
namespace {
namespace lineage_rows {

// Builds a prophet's row. The id is stored twice, as the node's id for parent links and as
// `prophetId`, by which relativesOf() finds its starting node. `name` stays unset, so whoever
// shows the node must get the prophet's name by the id. The generation is written by hand and
// nothing here checks it against the parent: "eram" has 12, so "hud" and "salih" below it must say
// 13.
LineageNode prophet(const char* id, const char* parent, int generation, L10n3 note, const char* scripture = nullptr) {
  LineageNode n{.id = QString::fromUtf8(id), .prophetId = QString::fromUtf8(id), .generation = generation};
  // A null parent has to leave the optional empty. QString::fromUtf8(nullptr) gives a null string,
  // and assigning that would make `parentId` present but blank, so "adam" would no longer pass for
  // the root in relativesOf().
  if (parent) n.parentId = QString::fromUtf8(parent);
  n.note = std::move(note);
  n.isProphet = true;
  // The same holds for the scripture: left out, it must stay an empty optional and not become a
  // blank text. Six rows pass one, "nuh" being the first and "isa" the last.
  if (scripture) n.scripture = QString::fromUtf8(scripture);
  return n;
}

// Builds a row for someone who is neither a prophet nor entered as a wife. The relation comes
// before the note, and both have the same type, so swapping them compiles and shows the wrong text
// in each place. A row with a note but no relation must therefore pass std::nullopt first, as
// "eram" does. The parent must not be null: there is no test for it here as there is in prophet().
LineageNode person(const char* id, const char* parent, int generation, const char* name, const char* nameAr,
                   std::optional<L10n3> relation = std::nullopt, std::optional<L10n3> note = std::nullopt) {
  // Designated initializers must follow the order of the struct's fields, which has the note
  // before the relation, the reverse of the parameters. `prophetId` stays empty, so relativesOf()
  // can list this node but can't start from it.
  return LineageNode{.id = QString::fromUtf8(id),
                     .parentId = QString::fromUtf8(parent),
                     .generation = generation,
                     .name = QString::fromUtf8(name),
                     .nameAr = QString::fromUtf8(nameAr),
                     .note = std::move(note),
                     .relation = std::move(relation)};
}

// A wife hangs below her husband as a child would, so her generation is his plus one: "hawwa" has
// 1 under "adam" with 0. For "muhammad" this works out as follows: his parent is "abdullah", and
// "aminah", linked to "abdullah" and marked as a spouse, lands in the mothers. Unlike in person(),
// the relation label is required.
LineageNode wife(const char* id, const char* husband, int generation, const char* name, const char* nameAr,
                 L10n3 relation, std::optional<L10n3> note = std::nullopt) {
  LineageNode n = person(id, husband, generation, name, nameAr, std::move(relation), std::move(note));
  // This flag alone tells a wife from a child of the same parent. Without it
  // relativesOf("ibrahim") would list "sara" and "hajar" among the children, and
  // relativesOf("ismail") among the siblings.
  n.isSpouse = true;
  n.isFemale = true;
  return n;
}

// Many generations between two known persons.
LineageNode gap(const char* id, const char* parent, int generation, std::optional<L10n3> note = std::nullopt) {
  // The id passed in must start with "gap-", because isStructural() looks at nothing else and no
  // prefix is added here. However long the real span, a gap counts as one generation: "ismail" has
  // 19, the gap 20 and "adnan" 21. There is no Arabic name, so code that shows `nameAr` has to
  // cope with an empty optional.
  return LineageNode{.id = QString::fromUtf8(id),
                     .parentId = QString::fromUtf8(parent),
                     .generation = generation,
                     .name = QStringLiteral("… many generations …"),
                     .note = std::move(note)};
}

// Labels shared by several rows, in the order English, Indonesian, Arabic. They are set up at
// program start, in the order of definition within this source, so they must stay above
// `kLineage`: its initializer runs table(), which copies them.
const L10n3 kWife{QStringLiteral("WIFE"), QStringLiteral("ISTRI"), QStringLiteral("زوجة")};
// For sons with nothing more to say. A son with a special role has a label of his own, as "sam"
// and "yam" do.
const L10n3 kSon{QStringLiteral("SON"), QStringLiteral("PUTRA"), QStringLiteral("ابن")};

// Row order is visible to the user, since relativesOf() scans from top to bottom: "yusuf" gets the
// siblings "banyamin", "yahuda", "lawi" because their rows stand in that order. Links are plain
// strings that nothing verifies. A misspelt parent id raises no error; the node just goes missing
// from its parent's children and finds no parent itself. When an id changes, the rows that name it
// as parent must change with it.
std::vector<LineageNode> table() {
  // Ids must be unique, as a parent link is resolved to the first match. People who share a name
  // are kept apart by a suffix: "imran-musa" and "imran-isa", or the prophet "ilyas" and the
  // ancestor "ilyas-anc".
  std::vector<LineageNode> t{
      prophet("adam", nullptr, 0,
              {QStringLiteral("The first human · khalīfah on earth"),
               QStringLiteral("Manusia pertama · khalīfah di bumi"), QStringLiteral("أول البشر · خليفة في الأرض")}),
      wife("hawwa", "adam", 1, "Ḥawwāʾ (Eve)", "حواء", kWife),
      person("qabil", "adam", 1, "Qābīl (Cain)", "قابيل", kSon),
      person("habil", "adam", 1, "Hābīl (Abel)", "هابيل", kSon),
      person("sheeth", "adam", 1, "Shīth (Seth)", "شيث", kSon,
             L10n3{QStringLiteral("Patriarch line continues here"),
                   QStringLiteral("Garis para leluhur berlanjut di sini"), QStringLiteral("من هنا يمتد نسب الآباء")}),
      person("anush", "sheeth", 2, "Anūsh", "أنوش"),
      person("qinan", "anush", 3, "Qīnān", "قينان"),
      person("mahlil", "qinan", 4, "Mahlīl", "مهلائيل"),
      person("yarid-pre", "mahlil", 5, "Yārid (Jared)", "يارد"),
      prophet("idris", "yarid-pre", 6,
              {QStringLiteral("Raised to a high station"), QStringLiteral("Diangkat ke kedudukan yang tinggi"),
               QStringLiteral("رُفع مكانًا عليًّا")}),
      person("mattushelakh", "idris", 7, "Mattūshalakh (Methuselah)", "متوشلخ"),
      person("lamik", "mattushelakh", 8, "Lamīk (Lamech)", "لامك"),
      prophet("nuh", "lamik", 9,
              {QStringLiteral("The Flood"), QStringLiteral("Banjir besar"), QStringLiteral("الطوفان")}, "Ṣuḥuf"),
      person("sam", "nuh", 10, "Sām (Shem)", "سام",
             L10n3{QStringLiteral("ELDEST SON"), QStringLiteral("PUTRA SULUNG"), QStringLiteral("الابن الأكبر")},
             L10n3{QStringLiteral("Semitic line — main prophet lineage"),
                   QStringLiteral("Garis Sām — jalur utama para nabi"),
                   QStringLiteral("نسل سام — السلسلة الكبرى للأنبياء")}),
      person("ham", "nuh", 10, "Ḥām", "حام", kSon),
      person("yafith", "nuh", 10, "Yāfith (Japheth)", "يافث", kSon),
      person("yam", "nuh", 10, "Yām", "يام",
             L10n3{QStringLiteral("SON · DROWNED"), QStringLiteral("PUTRA · TENGGELAM"), QStringLiteral("ابن · غَرِق")},
             L10n3{QStringLiteral("The son lost in the Flood — Q 11:42–43"),
                   QStringLiteral("Putra yang tenggelam dalam banjir — Q 11:42–43"),
                   QStringLiteral("الابن الذي غرق في الطوفان — Q 11:42–43")}),
      person("arfakshad", "sam", 11, "Arfakhshad", "أرفخشد"),
      person("eram", "arfakshad", 12, "Eram", "إرم", std::nullopt,
             L10n3{QStringLiteral("Eponymous ancestor of ʿĀd & Thamūd"),
                   QStringLiteral("Leluhur yang namanya dipakai ʿĀd & Thamūd"),
                   QStringLiteral("الجد الذي تُنسب إليه عاد وثمود")}),
      prophet(
          "hud", "eram", 13,
          {QStringLiteral("Sent to ʿĀd"), QStringLiteral("Diutus kepada kaum ʿĀd"), QStringLiteral("أُرسل إلى عاد")}),
      prophet("salih", "eram", 13,
              {QStringLiteral("Sent to Thamūd"), QStringLiteral("Diutus kepada kaum Thamūd"),
               QStringLiteral("أُرسل إلى ثمود")}),
      person("shalikh", "arfakshad", 12, "Shālikh", "شالخ"),
      person("falikh", "shalikh", 13, "Fālikh", "فالخ"),
      person("rau", "falikh", 14, "Rāʿu", "راعو"),
      person("sarukh", "rau", 15, "Sārūkh", "ساروخ"),
      person("nahur", "sarukh", 16, "Nāhūr", "ناحور"),
      person(
          "azar", "nahur", 17, "Āzar (Terah)", "آزار", std::nullopt,
          L10n3{QStringLiteral("Father of Ibrāhīm"), QStringLiteral("Ayah Ibrāhīm"), QStringLiteral("والد إبراهيم")}),
      prophet("ibrahim", "azar", 18,
              {QStringLiteral("Khalīl Allāh"), QStringLiteral("Khalīl Allāh"), QStringLiteral("خليل الله")},
              "Ṣuḥuf Ibrāhīm"),
      wife("sara", "ibrahim", 19, "Sārah", "سارة", kWife,
           L10n3{QStringLiteral("Mother of Isḥāq"), QStringLiteral("Ibu Isḥāq"), QStringLiteral("أم إسحاق")}),
      wife("hajar", "ibrahim", 19, "Hājar", "هاجر", kWife,
           L10n3{QStringLiteral("Mother of Ismāʿīl"), QStringLiteral("Ibu Ismāʿīl"), QStringLiteral("أم إسماعيل")}),
      person("haran", "azar", 18, "Hārān", "هاران",
             L10n3{QStringLiteral("BROTHER OF IBRĀHĪM"), QStringLiteral("SAUDARA IBRĀHĪM"),
                   QStringLiteral("أخو إبراهيم")}),
      prophet(
          "lut", "haran", 19,
          {QStringLiteral("Nephew of Ibrāhīm — sent to Sodom"), QStringLiteral("Keponakan Ibrāhīm — diutus ke Sodom"),
           QStringLiteral("ابن أخي إبراهيم — أُرسل إلى سدوم")}),
      person("madyan-anc", "ibrahim", 19, "Madyan", "مدين", kSon,
             L10n3{QStringLiteral("Founder of the people of Madyan"), QStringLiteral("Leluhur penduduk Madyan"),
                   QStringLiteral("جدّ أهل مدين")}),
      prophet("shuayb", "madyan-anc", 20,
              {QStringLiteral("Sent to Madyan"), QStringLiteral("Diutus kepada penduduk Madyan"),
               QStringLiteral("أُرسل إلى مدين")}),
      prophet(
          "ismail", "ibrahim", 19,
          {QStringLiteral("Ancestor of the Arabs"), QStringLiteral("Leluhur bangsa Arab"), QStringLiteral("جدّ العرب")}),
      gap("gap-ismail-adnan", "ismail", 20,
          L10n3{QStringLiteral("The names between Ismāʿīl and ʿAdnān follow tradition and are not verified"),
                QStringLiteral("Nama-nama antara Ismāʿīl dan ʿAdnān mengikuti riwayat dan tidak dapat dipastikan"),
                QStringLiteral("الأسماء بين إسماعيل وعدنان منقولة بالرواية ولم تثبت")}),
      person(
          "adnan", "gap-ismail-adnan", 21, "Adnan", "عدنان", std::nullopt,
          L10n3{QStringLiteral("Verified ancestor of Muḥammad ﷺ"),
                QStringLiteral("Leluhur Muḥammad ﷺ yang dapat dipastikan"), QStringLiteral("جدّ ثابت النسب لمحمد ﷺ")}),
      person("maad", "adnan", 22, "Maʿad", "معد"),
      person("nizar", "maad", 23, "Nizār", "نزار"),
      person("mudar", "nizar", 24, "Muḍar", "مضر"),
      person("ilyas-anc", "mudar", 25, "Ilyās (ancestor)", "إلياس", std::nullopt,
             L10n3{QStringLiteral("Note: not the prophet Ilyās"), QStringLiteral("Catatan: bukan Nabi Ilyās"),
                   QStringLiteral("تنبيه: ليس النبي إلياس")}),
      person("mudrikah", "ilyas-anc", 26, "Mudrikah", "مدركة"),
      person("khuzaymah", "mudrikah", 27, "Khuzaymah", "خزيمة"),
      person("kinanah", "khuzaymah", 28, "Kinānah", "كنانة"),
      person("an-nadr", "kinanah", 29, "an-Naḍr", "النضر"),
      person("malik", "an-nadr", 30, "Mālik", "مالك"),
      person("fihr", "malik", 31, "Fihr (Quraysh)", "فهر", std::nullopt,
             L10n3{QStringLiteral("Eponymous ancestor of the Quraysh"),
                   QStringLiteral("Leluhur yang namanya dipakai Quraysh"), QStringLiteral("الجدّ الذي تُنسب إليه قريش")}),
      person("ghalib", "fihr", 32, "Ghālib", "غالب"),
      person("luayy", "ghalib", 33, "Luʾayy", "لؤي"),
      person("kab", "luayy", 34, "Kaʿb", "كعب"),
      person("murrah", "kab", 35, "Murrah", "مرة"),
      person("kilab", "murrah", 36, "Kilāb", "كلاب"),
      person("qusayy", "kilab", 37, "Quṣayy", "قصي"),
      person("abd-manaf", "qusayy", 38, "ʿAbd Manāf", "عبد مناف"),
      person("hashim", "abd-manaf", 39, "Hāshim", "هاشم", std::nullopt,
             L10n3{QStringLiteral("Eponym of Banū Hāshim"), QStringLiteral("Leluhur yang namanya dipakai Banū Hāshim"),
                   QStringLiteral("الذي يُنسب إليه بنو هاشم")}),
      person("abd-al-muttalib", "hashim", 40, "ʿAbd al-Muṭṭalib", "عبد المطلب", std::nullopt,
             L10n3{QStringLiteral("Grandfather of the Prophet ﷺ"), QStringLiteral("Kakek Nabi ﷺ"),
                   QStringLiteral("جدّ النبي ﷺ")}),
      person("abu-talib", "abd-al-muttalib", 41, "Abū Ṭālib", "أبو طالب",
             L10n3{QStringLiteral("UNCLE"), QStringLiteral("PAMAN"), QStringLiteral("عمّ")},
             L10n3{QStringLiteral("Raised the Prophet ﷺ after his grandfather"),
                   QStringLiteral("Mengasuh Nabi ﷺ sepeninggal kakeknya"), QStringLiteral("كفل النبي ﷺ بعد جدّه")}),
      person("abdullah", "abd-al-muttalib", 41, "ʿAbdullāh", "عبد الله",
             L10n3{QStringLiteral("FATHER OF THE PROPHET ﷺ"), QStringLiteral("AYAH NABI ﷺ"),
                   QStringLiteral("والد النبي ﷺ")}),
      wife("aminah", "abdullah", 42, "Āminah", "آمنة",
           L10n3{QStringLiteral("MOTHER OF THE PROPHET ﷺ"), QStringLiteral("IBU NABI ﷺ"),
                 QStringLiteral("والدة النبي ﷺ")}),
      prophet(
          "muhammad", "abdullah", 42,
          {QStringLiteral("Seal of the Prophets"), QStringLiteral("Penutup para nabi"), QStringLiteral("خاتم النبيين")},
          "Qurʾān"),
      prophet("ishaq", "ibrahim", 19,
              {QStringLiteral("Son by Sārah"), QStringLiteral("Putra dari Sārah"), QStringLiteral("ابنه من سارة")}),
      person("isu", "ishaq", 20, "ʿĪṣ (Esau)", "عيص",
             L10n3{QStringLiteral("ELDER BROTHER OF YAʿQŪB"), QStringLiteral("KAKAK YAʿQŪB"),
                   QStringLiteral("الأخ الأكبر ليعقوب")},
             L10n3{QStringLiteral("Ancestor of Ayyūb"), QStringLiteral("Leluhur Ayyūb"), QStringLiteral("جدّ أيوب")}),
      prophet(
          "ayyub", "isu", 21,
          {QStringLiteral("Exemplar of patience"), QStringLiteral("Teladan kesabaran"), QStringLiteral("مثال الصبر")}),
      prophet("yaqub", "ishaq", 20,
              {QStringLiteral("Also called Isrāʾīl"), QStringLiteral("Disebut juga Isrāʾīl"),
               QStringLiteral("ويُسمّى إسرائيل")}),
      prophet("yusuf", "yaqub", 21,
              {QStringLiteral("The most beautiful narrative — Q 12"), QStringLiteral("Kisah terbaik — Q 12"),
               QStringLiteral("أحسن القصص — Q 12")}),
      person("banyamin", "yaqub", 21, "Banyāmīn (Benjamin)", "بنيامين",
             L10n3{QStringLiteral("YOUNGER FULL BROTHER OF YŪSUF"), QStringLiteral("ADIK KANDUNG YŪSUF"),
                   QStringLiteral("أخو يوسف الشقيق الأصغر")}),
      person("yahuda", "yaqub", 21, "Yahūdā (Judah)", "يهوذا", kSon,
             L10n3{QStringLiteral("Royal line of Banī Isrāʾīl"), QStringLiteral("Garis para raja Banī Isrāʾīl"),
                   QStringLiteral("سلالة ملوك بني إسرائيل")}),
      person("lawi", "yaqub", 21, "Lāwī (Levi)", "لاوي", kSon,
             L10n3{QStringLiteral("Priestly line — Mūsā & Hārūn"), QStringLiteral("Garis para imam — Mūsā & Hārūn"),
                   QStringLiteral("سلالة الكهنوت — موسى وهارون")}),
      person("kehath", "lawi", 22, "Qehāth (Kohath)", "قهاث"),
      person("yashar", "kehath", 23, "Yaṣhar", "يصهر"),
      person("imran-musa", "yashar", 24, "ʿImrān", "عمران", std::nullopt,
             L10n3{QStringLiteral("Father of Mūsā · not the ʿImrān of Maryam"),
                   QStringLiteral("Ayah Mūsā · bukan ʿImrān ayah Maryam"),
                   QStringLiteral("والد موسى · غير عمران والد مريم")}),
      prophet("musa", "imran-musa", 25,
              {QStringLiteral("Kalīm Allāh"), QStringLiteral("Kalīm Allāh"), QStringLiteral("كليم الله")}, "Tawrāh"),
      prophet("harun", "imran-musa", 25,
              {QStringLiteral("Brother of Mūsā"), QStringLiteral("Saudara Mūsā"), QStringLiteral("أخو موسى")}),
      gap("gap-yahuda-dawud", "yahuda", 22),
      prophet("dawud", "gap-yahuda-dawud", 23, {QStringLiteral("King"), QStringLiteral("Raja"), QStringLiteral("ملك")},
              "Zabūr"),
      prophet("sulayman", "dawud", 24,
              {QStringLiteral("Commanded the jinn"), QStringLiteral("Memerintah bangsa jin"),
               QStringLiteral("سُخّر له الجن")}),
      gap("gap-dawud-later", "sulayman", 25),
      prophet("zakariya", "gap-dawud-later", 26,
              {QStringLiteral("Father of Yaḥyā"), QStringLiteral("Ayah Yaḥyā"), QStringLiteral("والد يحيى")}),
      prophet("yahya", "zakariya", 27,
              {QStringLiteral("Cousin of ʿĪsā"), QStringLiteral("Sepupu ʿĪsā"), QStringLiteral("ابن خالة عيسى")}),
      person("imran-isa", "gap-dawud-later", 26, "ʿImrān", "عمران",
             L10n3{QStringLiteral("FATHER OF MARYAM"), QStringLiteral("AYAH MARYAM"), QStringLiteral("والد مريم")}),
      wife("hannah", "imran-isa", 27, "Ḥannah", "حنة", kWife),
      person("maryam", "imran-isa", 27, "Maryam", "مريم",
             L10n3{QStringLiteral("DAUGHTER · ṢIDDĪQAH"), QStringLiteral("PUTRI · ṢIDDĪQAH"),
                   QStringLiteral("ابنة · صدّيقة")}),
      prophet("isa", "maryam", 28,
              {QStringLiteral("Son of Maryam · the Messiah"), QStringLiteral("Putra Maryam · Al-Masīḥ"),
               QStringLiteral("ابن مريم · المسيح")},
              "Injīl"),
      prophet("ilyas", "gap-dawud-later", 26,
              {QStringLiteral("Sent to a people of Baʿl"), QStringLiteral("Diutus kepada kaum penyembah Baʿl"),
               QStringLiteral("أُرسل إلى قوم يعبدون بعلًا")}),
      prophet("alyasa", "ilyas", 27,
              {QStringLiteral("Successor of Ilyās"), QStringLiteral("Penerus Ilyās"), QStringLiteral("خليفة إلياس")}),
      prophet("yunus", "gap-dawud-later", 26,
              {QStringLiteral("The man of the fish"), QStringLiteral("Ṣāḥib al-ḥūt, yang ditelan ikan"),
               QStringLiteral("صاحب الحوت")}),
      prophet("dhulkifl", "gap-dawud-later", 26,
              {QStringLiteral("Placement varies by tradition"), QStringLiteral("Letaknya berbeda menurut riwayat"),
               QStringLiteral("يختلف موضعه باختلاف الروايات")}),
  };
  // ʿĪsā's one recorded parent is his mother.
  for (LineageNode& n : t) {
    // She is built by person(), which leaves `isFemale` false, and wife() would be wrong because
    // it would also mark her as the spouse of "imran-isa", her father. relativesOf("isa") returns
    // her in the parents, with no mothers, since no wife row hangs below her. The flag is what
    // lets that parent be labelled as a mother. The search goes by id, so moving the row is
    // harmless, but renaming the id would leave the flag unset without an error.
    if (n.id == u"maryam") n.isFemale = true;
  }
  return t;
}

}  // namespace lineage_rows
}  // namespace

// A const at namespace scope is private to its source by default; the extern declaration in the
// included header is what makes this one visible elsewhere. The table is built during program
// start, so initializers of globals in other sources must not rely on it being filled yet. Being
// const, the vector doesn't reallocate, and the node pointers given out by relativesOf() stay
// valid until the program's globals are destroyed.
const std::vector<LineageNode> kLineage = lineage_rows::table();
