// The 25 prophets named in the Qur'an: summaries and chapters in English, Indonesian and Arabic.
// The texts are the project's own retellings of the verses each chapter cites (see assets/NOTICE).
#include "app/features/narratives/data/prophets.h"

// Each table's helpers in a namespace of their own: the tables are compiled together.
namespace {
namespace prophet_rows {

// Short name for the function that turns three UTF-8 literals into one L10n3; the rows pass them
// as English, Indonesian, Arabic. The function must be static, because t(...) is called without an
// object, and must stay a single overload, because auto could not pick one from several. A call
// through a pointer cannot use default arguments, so a row that leaves out a language does not
// compile. Two languages in the wrong order do compile, since the arguments are all plain strings:
// t("Repentance", "Tobat", "التوبة") depends on its order alone.
constexpr auto t = &L10n3::fromUtf8;

// Builds one chapter from a table row. The citation comes first here, although ref is the last
// member of ProphetChapter, so that a row reads as source, heading, text. Title and body have the
// same type, so swapping them compiles and shows the paragraph as the heading. Both are taken by
// value: the temporaries made by t(...) become the parameters directly and are then moved into the
// struct. For example, chapter("Q 33:40", t("Seal of the Prophets", ...), t(...)) gives a chapter
// whose ref is "Q 33:40" and whose title holds the three headings.
ProphetChapter chapter(const char* ref, L10n3 title, L10n3 body) {
  // Designated initializers must follow the order in which the struct declares its members, so
  // title and body come before ref whatever the parameter order is; reordering ProphetChapter
  // means reordering this line too. title and body are left moved-from, which is fine because
  // nothing reads them afterwards. The citation is decoded as UTF-8 because ranges such as "Q
  // 2:30–34" use an en dash, which is not ASCII; decoding it as Latin-1 would turn that one dash
  // into three wrong characters.
  return {.title = std::move(title), .body = std::move(body), .ref = QString::fromUtf8(ref)};
}

// Builds one prophet from a table row, with the parameters in the same order as the members of
// Prophet. The first four are all plain strings, so the compiler cannot notice when two of them
// change places: id, Arabic name, transliteration, English name. The id is the key that
// prophetOrFirst compares, so it has to be unique in the table and must not be edited as if it
// were display text. The chapter list is not checked here: an empty {} would compile and break the
// rule that a prophet has at least one chapter, so the row has to keep it.
Prophet prophet(const char* id, const char* nameAr, const char* nameTranslit, const char* nameEn, L10n3 summary,
                std::vector<ProphetChapter> chapters) {
  // The names carry Arabic script, macrons and marks such as ʿ, so they are decoded as UTF-8; the
  // id goes the same way although the ids in the table are plain lower-case ASCII. Traced for one
  // row: "dhulkifl", "ذو الكفل", "Dhū al-Kifl", "—" become id, nameAr, nameTranslit and nameEn,
  // and that last dash is a real one-character string, not an empty one, so a test for emptiness
  // does not detect a missing English name. The summary and the chapter vector are moved, which
  // hands over the vector's storage instead of copying its chapters.
  return {.id = QString::fromUtf8(id),
          .nameAr = QString::fromUtf8(nameAr),
          .nameTranslit = QString::fromUtf8(nameTranslit),
          .nameEn = QString::fromUtf8(nameEn),
          .summary = std::move(summary),
          .chapters = std::move(chapters)};
}

// Builds the whole table as a new vector on every call; it is called once, to fill kProphets, and
// other code should read that constant instead. The order of the rows is data: the first six
// (adam, nuh, ibrahim, yusuf, musa, isa) have 3, 3, 5, 5, 4 and 3 chapters, and the 19 after them
// have one chapter each, which makes 25 prophets and 42 chapters. A prophet who gains a second
// chapter therefore has to move up into the first group to keep the order that the header
// promises. The first row has a second role as the fallback of prophetOrFirst.
std::vector<Prophet> table() {
  // Long texts are split into adjacent literals, which the compiler joins with nothing between
  // them, so a piece that ends between two words keeps its trailing space: "names of all "
  // "things" gives "names of all things". A comma ends one language and starts the next. In a ref,
  // "Q " is written once at the start and further places follow after a comma, as in "Q 7:23,
  // 2:37". The first place is the one the chip opens, so "Q 14:37, 2:125–129" is ordered by the
  // story and must not be sorted by number. The braces copy each finished row into the vector, a
  // small cost paid once.
  return {
      prophet("adam", "آدم", "Ādam", "Adam",
              t("The first human and the first prophet, placed by Allah as a khalīfah on earth.",
                "Manusia pertama dan nabi pertama, dijadikan Allah sebagai khalīfah di bumi.",
                "أول البشر وأول الأنبياء، جعله الله خليفة في الأرض."),
              {chapter("Q 2:30–34", t("The khalīfah on earth", "Khalīfah di bumi", "الخليفة في الأرض"),
                       t("Allah told the angels He would place a successor on earth, taught Ādam the names of all "
                         "things, and commanded the angels to bow to him. All bowed except Iblīs, who was proud.",
                         "Allah memberi tahu para malaikat bahwa Dia akan menjadikan khalīfah di bumi, mengajarkan "
                         "kepada Ādam nama-nama segala sesuatu, lalu memerintahkan para malaikat bersujud kepadanya. "
                         "Semuanya bersujud kecuali Iblīs yang menyombongkan diri.",
                         "أخبر الله الملائكة أنه جاعل في الأرض خليفة، وعلّم آدم الأسماء كلها، ثم أمر الملائكة "
                         "بالسجود له، فسجدوا إلا إبليس استكبر.")),
               chapter("Q 7:19–22", t("The garden and the tree", "Surga dan pohon larangan", "الجنة والشجرة"),
                       t("Ādam and his wife lived in the Garden, free to eat from it all but one tree. Shayṭān "
                         "whispered to them and swore he was a sincere adviser; they ate, and their nakedness "
                         "became apparent to them.",
                         "Ādam dan istrinya tinggal di surga dan boleh makan apa saja kecuali dari satu pohon. "
                         "Setan membisikkan godaan dan bersumpah bahwa ia penasihat yang tulus; mereka pun makan, "
                         "lalu tampaklah aurat mereka.",
                         "سكن آدم وزوجه الجنة يأكلان منها إلا شجرة واحدة، فوسوس لهما الشيطان وأقسم أنه لهما ناصح، "
                         "فأكلا منها فبدت لهما سوآتهما.")),
               chapter("Q 7:23, 2:37", t("Repentance", "Tobat", "التوبة"),
                       t("Both admitted that they had wronged themselves and asked for forgiveness and mercy. Ādam "
                         "received words from his Lord and turned to Him, and Allah accepted his repentance.",
                         "Keduanya mengakui telah menzalimi diri sendiri serta memohon ampunan dan rahmat. Ādam "
                         "menerima beberapa kalimat dari Tuhannya lalu bertobat, dan Allah menerima tobatnya.",
                         "اعترفا بأنهما ظلما نفسيهما وسألا المغفرة والرحمة، فتلقى آدم من ربه كلمات فتاب عليه، "
                         "إنه هو التواب الرحيم."))}),
      prophet(
          "nuh", "نوح", "Nūḥ", "Noah",
          t("He called his people to Allah for centuries and was saved with the believers in the Ark.",
            "Ia menyeru kaumnya kepada Allah selama berabad-abad dan diselamatkan bersama orang beriman di "
            "dalam bahtera.",
            "دعا قومه إلى الله قرونًا طويلة، ونجّاه الله ومن آمن معه في السفينة."),
          {chapter("Q 71:5–9", t("A call by night and day", "Seruan siang dan malam", "دعوة ليلًا ونهارًا"),
                   t("Nūḥ called his people by night and by day, openly and in private. They thrust their "
                     "fingers into their ears, covered themselves with their garments and grew more arrogant.",
                     "Nūḥ menyeru kaumnya siang dan malam, secara terang-terangan maupun diam-diam. Mereka "
                     "menyumbat telinga dengan jari, menutupi diri dengan pakaian, dan makin menyombongkan diri.",
                     "دعا نوح قومه ليلًا ونهارًا، جهارًا وإسرارًا، فجعلوا أصابعهم في آذانهم واستغشوا ثيابهم "
                     "وأصرّوا واستكبروا.")),
           chapter("Q 11:36–42", t("The Ark", "Bahtera", "السفينة"),
                   t("Told that no more of his people would believe, Nūḥ built the Ark under Allah's watch "
                     "while the chiefs mocked him. When the waters burst forth he boarded with the believers and "
                     "a pair of every kind.",
                     "Setelah diberi tahu bahwa tidak ada lagi kaumnya yang akan beriman, Nūḥ membuat bahtera di "
                     "bawah pengawasan Allah sementara para pemuka mengejeknya. Ketika air memancar, ia naik "
                     "bersama orang beriman dan sepasang dari setiap jenis.",
                     "لما أُخبر نوح أنه لن يؤمن من قومه إلا من قد آمن، صنع الفلك بأعين الله والملأ يسخرون منه، "
                     "فلما فار التنور ركبها بالمؤمنين ومن كل زوجين اثنين.")),
           chapter("Q 11:42–47", t("The son who would not board", "Anak yang menolak naik", "الابن الذي أبى الركوب"),
                   t("Nūḥ called his son to come aboard, but the son sought refuge on a mountain and a wave "
                     "came between them. Nūḥ pleaded for him and was taught that his son was not of his family "
                     "in faith.",
                     "Nūḥ memanggil putranya agar naik, tetapi ia berlindung ke gunung dan gelombang memisahkan "
                     "keduanya. Nūḥ memohon untuknya, lalu diajari bahwa putranya bukan termasuk keluarganya "
                     "dalam iman.",
                     "نادى نوح ابنه أن يركب معهم، فأوى إلى جبل وحال بينهما الموج، فسأل نوح ربه فيه، فعلّمه "
                     "الله أنه ليس من أهله الذين وُعد بنجاتهم."))}),
      prophet("ibrahim", "إبراهيم", "Ibrāhīm", "Abraham",
              t("The friend of Allah, who turned from idols to the One God and raised the Kaʿbah with his son.",
                "Kekasih Allah yang berpaling dari berhala kepada Tuhan Yang Esa dan meninggikan Kaʿbah bersama "
                "putranya.",
                "خليل الله، ترك الأصنام إلى الإله الواحد ورفع قواعد الكعبة مع ابنه."),
              {chapter("Q 6:74–79", t("Star, moon and sun", "Bintang, bulan dan matahari", "الكوكب والقمر والشمس"),
                       t("Ibrāhīm watched a star, then the moon, then the sun rise and set, and said he did not "
                         "love what sets. He turned his face to the One who created the heavens and the earth.",
                         "Ibrāhīm memperhatikan bintang, lalu bulan, lalu matahari terbit dan terbenam, dan berkata "
                         "ia tidak menyukai yang terbenam. Ia menghadapkan wajahnya kepada Pencipta langit dan bumi.",
                         "رأى إبراهيم كوكبًا ثم القمر ثم الشمس تطلع وتغيب، فقال إنه لا يحب الآفلين، ووجّه وجهه "
                         "للذي فطر السماوات والأرض.")),
               chapter("Q 21:51–67", t("The broken idols", "Berhala yang dihancurkan", "الأصنام المحطمة"),
                       t("Ibrāhīm broke his people's idols but left the largest. Asked who had done it, he told "
                         "them to ask the idols, if they could speak, and they were left facing their gods' silence.",
                         "Ibrāhīm menghancurkan berhala kaumnya kecuali yang terbesar. Ketika ditanya siapa "
                         "pelakunya, ia menyuruh mereka bertanya kepada berhala itu jika bisa bicara, dan mereka "
                         "terdiam di hadapan tuhan yang bisu.",
                         "كسر إبراهيم أصنام قومه إلا كبيرها، فلما سألوه قال: اسألوهم إن كانوا ينطقون، فرجعوا إلى "
                         "أنفسهم أمام آلهة لا تنطق.")),
               chapter("Q 21:68–70", t("The fire made cool", "Api yang menjadi dingin", "النار بردًا وسلامًا"),
                       t("His people threw Ibrāhīm into a great fire to avenge their gods. Allah commanded the fire "
                         "to be coolness and safety for him, and their plot came to nothing.",
                         "Kaumnya melemparkan Ibrāhīm ke dalam api besar untuk membela tuhan-tuhan mereka. Allah "
                         "memerintahkan api menjadi dingin dan keselamatan baginya, dan tipu daya mereka sia-sia.",
                         "ألقى القوم إبراهيم في نار عظيمة نصرةً لآلهتهم، فأمر الله النار أن تكون بردًا وسلامًا "
                         "عليه، وأبطل كيدهم.")),
               chapter("Q 37:100–109", t("The sacrifice", "Penyembelihan", "الذبح"),
                       t("Ibrāhīm saw in a dream that he was sacrificing his son, and the son urged him to do as "
                         "he was commanded. When both had submitted, Allah called to him and ransomed the son with "
                         "a great sacrifice.",
                         "Ibrāhīm bermimpi menyembelih putranya, dan sang putra memintanya melaksanakan perintah itu. "
                         "Ketika keduanya telah berserah diri, Allah memanggilnya dan menebus sang putra dengan "
                         "sembelihan yang besar.",
                         "رأى إبراهيم في المنام أنه يذبح ابنه، فقال الابن: افعل ما تؤمر. فلما أسلما ناداه الله "
                         "وفدى الابن بذبح عظيم.")),
               chapter("Q 2:125–129", t("Building the House", "Membangun Baitullah", "بناء البيت"),
                       t("Ibrāhīm and Ismāʿīl raised the foundations of the House in Makkah, praying that Allah "
                         "accept it from them, make them submit to Him, and raise a messenger from their "
                         "descendants.",
                         "Ibrāhīm dan Ismāʿīl meninggikan fondasi Baitullah di Makkah sambil berdoa agar Allah "
                         "menerimanya, menjadikan mereka berserah diri kepada-Nya, dan mengutus seorang rasul dari "
                         "keturunan mereka.",
                         "رفع إبراهيم وإسماعيل القواعد من البيت في مكة، يدعوان الله أن يتقبل منهما، وأن يجعلهما "
                         "مسلمَين له، وأن يبعث في ذريتهما رسولًا."))}),
      prophet("yusuf", "يوسف", "Yūsuf", "Joseph",
              t("The son of Yaʿqūb whose story, from the well to the storehouses of Egypt, is told in one sūrah.",
                "Putra Yaʿqūb yang kisahnya, dari sumur hingga gudang pangan Mesir, diceritakan dalam satu surah.",
                "ابن يعقوب، تُروى قصته من البئر إلى خزائن مصر في سورة واحدة."),
              {chapter("Q 12:4–6", t("The dream", "Mimpi", "الرؤيا"),
                       t("As a boy Yūsuf dreamt that eleven stars, the sun and the moon bowed down to him. Yaʿqūb "
                         "told him to keep the dream from his brothers, for Allah would choose him.",
                         "Saat kecil Yūsuf bermimpi sebelas bintang, matahari dan bulan bersujud kepadanya. Yaʿqūb "
                         "memintanya merahasiakan mimpi itu dari saudara-saudaranya, sebab Allah akan memilihnya.",
                         "رأى يوسف وهو صغير أحد عشر كوكبًا والشمس والقمر له ساجدين، فأوصاه يعقوب ألا يقصّ رؤياه "
                         "على إخوته، فإن الله سيجتبيه.")),
               chapter("Q 12:8–20", t("The well", "Sumur", "البئر"),
                       t("Jealous of their father's love, the brothers threw Yūsuf into a well and brought home his "
                         "shirt stained with false blood. Travellers drew him out and sold him in Egypt for a few "
                         "coins.",
                         "Karena iri pada kasih sayang ayah mereka, saudara-saudaranya melemparkan Yūsuf ke sumur dan "
                         "membawa pulang bajunya yang berlumur darah palsu. Kafilah mengangkatnya lalu menjualnya di "
                         "Mesir dengan beberapa keping uang.",
                         "حسد الإخوة يوسف على حب أبيهم فألقوه في الجب، وجاؤوا على قميصه بدم كذب، فالتقطه بعض "
                         "السيارة وباعوه في مصر بثمن بخس دراهم معدودة.")),
               chapter("Q 12:23–34", t("The test in the palace", "Ujian di istana", "الابتلاء في القصر"),
                       t("His master's wife tried to seduce Yūsuf. He fled, and his shirt torn from behind showed "
                         "his innocence. He chose prison over sin, and Allah turned their scheming away from him.",
                         "Istri tuannya menggoda Yūsuf. Ia lari, dan bajunya yang robek dari belakang membuktikan ia "
                         "tidak bersalah. Ia memilih penjara daripada dosa, dan Allah memalingkan tipu daya mereka "
                         "darinya.",
                         "راودته امرأة العزيز عن نفسه فاستبق الباب، وشهد قميصه المقدود من دُبر ببراءته، فاختار "
                         "السجن على المعصية، فصرف الله عنه كيدهن.")),
               chapter("Q 12:36–49", t("Dreams in prison", "Tafsir mimpi di penjara", "الرؤى في السجن"),
                       t("In prison Yūsuf interpreted the dreams of two fellow prisoners, and later the king's "
                         "dream of seven fat and seven lean cows: seven years of plenty followed by seven of famine.",
                         "Di penjara Yūsuf menafsirkan mimpi dua teman tahanannya, lalu mimpi raja tentang tujuh sapi "
                         "gemuk dan tujuh sapi kurus: tujuh tahun panen melimpah disusul tujuh tahun paceklik.",
                         "أوّل يوسف في السجن رؤيا صاحبيه، ثم رؤيا الملك في سبع بقرات سمان وسبع عجاف: سبع سنين "
                         "خصب تتبعها سبع شداد.")),
               chapter("Q 12:54–101", t("Reunion", "Pertemuan kembali", "اللقاء"),
                       t("Made keeper of Egypt's storehouses, Yūsuf met his brothers again when they came for "
                         "grain. He forgave them, sent his shirt to restore his father's sight, and the family was "
                         "united in Egypt.",
                         "Setelah diangkat menjadi pengurus gudang pangan Mesir, Yūsuf bertemu lagi dengan "
                         "saudara-saudaranya yang datang meminta gandum. Ia memaafkan mereka, mengirim bajunya untuk "
                         "memulihkan penglihatan ayahnya, dan keluarga itu berkumpul di Mesir.",
                         "جُعل يوسف على خزائن مصر، فلقي إخوته لما جاؤوا يطلبون الميرة، فعفا عنهم وأرسل قميصه "
                         "فارتدّ أبوه بصيرًا، واجتمع شمل الأسرة في مصر."))}),
      prophet("musa", "موسى", "Mūsā", "Moses",
              t("The one to whom Allah spoke, given the Tawrāh, who led the Children of Israel out of Pharaoh's "
                "Egypt.",
                "Nabi yang diajak bicara langsung oleh Allah, diberi Taurat, dan memimpin Bani Israil keluar dari "
                "Mesir di bawah Firaun.",
                "كليم الله، أوتي التوراة، وأخرج بني إسرائيل من مصر فرعون."),
              {chapter("Q 28:7–13", t("The river and the palace", "Sungai dan istana", "اليم والقصر"),
                       t("Fearing Pharaoh, Mūsā's mother set her baby on the river as Allah inspired her. Pharaoh's "
                         "household took him in, and Allah returned him to his mother to nurse.",
                         "Karena takut kepada Firaun, ibu Mūsā menghanyutkan bayinya di sungai sebagaimana Allah "
                         "ilhamkan. Keluarga Firaun memungutnya, lalu Allah mengembalikannya kepada ibunya untuk "
                         "disusui.",
                         "خافت أم موسى فرعون فألقته في اليم كما أوحى الله إليها، فالتقطه آل فرعون، ثم ردّه الله "
                         "إلى أمه لترضعه.")),
               chapter("Q 20:9–48", t("The fire in the valley", "Api di lembah suci", "النار في الوادي"),
                       t("Travelling with his family, Mūsā saw a fire and went to it. In the sacred valley of Ṭuwā "
                         "Allah spoke to him, gave him the signs of the staff and the shining hand, and sent him "
                         "with Hārūn to Pharaoh.",
                         "Dalam perjalanan bersama keluarganya, Mūsā melihat api lalu mendatanginya. Di lembah suci "
                         "Ṭuwā Allah berbicara kepadanya, memberinya mukjizat tongkat dan tangan yang bercahaya, lalu "
                         "mengutusnya bersama Hārūn kepada Firaun.",
                         "رأى موسى في سفره مع أهله نارًا فأتاها، فكلّمه الله بالوادي المقدس طوى، وآتاه آيتي العصا "
                         "واليد البيضاء، وأرسله مع هارون إلى فرعون.")),
               chapter("Q 20:57–73", t("The magicians", "Para penyihir", "السحرة"),
                       t("Pharaoh gathered his magicians, whose ropes and staffs seemed to move. Mūsā's staff "
                         "swallowed what they had made, and the magicians fell down in prostration, believing "
                         "despite Pharaoh's threats.",
                         "Firaun mengumpulkan para penyihir yang tali dan tongkatnya tampak bergerak. Tongkat Mūsā "
                         "menelan semua buatan mereka, dan para penyihir bersujud, beriman meski diancam Firaun.",
                         "جمع فرعون سحرته فخُيّل إلى الناس أن حبالهم وعصيّهم تسعى، فتلقّفت عصا موسى ما صنعوا، "
                         "فخرّ السحرة سُجّدًا مؤمنين رغم وعيد فرعون.")),
               chapter("Q 26:60–66", t("The parting of the sea", "Laut yang terbelah", "انفلاق البحر"),
                       t("Pharaoh's army overtook the Children of Israel at the sea. Mūsā struck it with his staff, "
                         "it parted like two great mountains, and the believers crossed while their pursuers were "
                         "drowned.",
                         "Pasukan Firaun menyusul Bani Israil di tepi laut. Mūsā memukul laut dengan tongkatnya, laut "
                         "terbelah laksana dua gunung besar, orang beriman menyeberang, dan para pengejar "
                         "ditenggelamkan.",
                         "أدرك جند فرعون بني إسرائيل عند البحر، فضربه موسى بعصاه فانفلق كل فرق كالطود العظيم، "
                         "فعبر المؤمنون وأُغرق المطاردون."))}),
      prophet("isa", "عيسى", "ʿĪsā", "Jesus",
              t("The Messiah, son of Maryam, born without a father, given the Injīl and raised up to Allah.",
                "Al-Masīḥ putra Maryam, lahir tanpa ayah, diberi Injil dan diangkat kepada Allah.",
                "المسيح ابن مريم، وُلد من غير أب، وأوتي الإنجيل، ورفعه الله إليه."),
              {chapter("Q 19:16–34", t("The birth", "Kelahiran", "الميلاد"),
                       t("An angel brought Maryam news of a pure son. She gave birth beneath a palm tree, and when "
                         "her people reproached her, the infant ʿĪsā spoke from the cradle as the servant of Allah.",
                         "Malaikat membawa kabar kepada Maryam tentang putra yang suci. Ia melahirkan di bawah pohon "
                         "kurma, dan ketika kaumnya mencelanya, bayi ʿĪsā berbicara dari buaian sebagai hamba Allah.",
                         "بشّر الملَك مريم بغلام زكي، فولدته تحت جذع النخلة، فلما لامها قومها تكلّم عيسى في المهد "
                         "فقال: إني عبد الله.")),
               chapter("Q 3:49–51", t("The miracles", "Mukjizat", "المعجزات"),
                       t("By Allah's leave ʿĪsā shaped a bird from clay that came to life, healed the blind and the "
                         "leper and raised the dead, confirming the Tawrāh and calling people to worship Allah "
                         "alone.",
                         "Dengan izin Allah ʿĪsā membentuk burung dari tanah liat yang lalu hidup, menyembuhkan orang "
                         "buta dan berpenyakit kusta, serta menghidupkan orang mati, membenarkan Taurat dan menyeru "
                         "manusia menyembah Allah semata.",
                         "صنع عيسى بإذن الله من الطين كهيئة الطير فكان طيرًا، وأبرأ الأكمه والأبرص، وأحيا الموتى، "
                         "مصدقًا للتوراة وداعيًا إلى عبادة الله وحده.")),
               chapter("Q 4:157–158", t("Raised up", "Diangkat", "الرفع"),
                       t("His enemies claimed they had killed him, but they neither killed nor crucified him; it was "
                         "only made to appear so to them. Allah raised ʿĪsā up to Himself.",
                         "Musuh-musuhnya mengaku telah membunuhnya, padahal mereka tidak membunuh dan tidak "
                         "menyalibnya; hanya diserupakan bagi mereka. Allah mengangkat ʿĪsā kepada-Nya.",
                         "زعم أعداؤه أنهم قتلوه، وما قتلوه وما صلبوه ولكن شُبّه لهم، بل رفعه الله إليه."))}),
      prophet("idris", "إدريس", "Idrīs", "Enoch",
              t("A man of truth and a prophet, whom Allah raised to a high station.",
                "Seorang yang sangat jujur dan seorang nabi, yang diangkat Allah ke kedudukan tinggi.",
                "كان صدّيقًا نبيًّا، رفعه الله مكانًا عليًّا."),
              {chapter("Q 19:56–57", t("A high station", "Kedudukan yang tinggi", "المكان العلي"),
                       t("The Qur'an calls Idrīs a man of truth and a prophet, and says Allah raised him to a high "
                         "place. Elsewhere he is named among the patient.",
                         "Al-Qur'an menyebut Idrīs sebagai orang yang sangat jujur dan seorang nabi, dan bahwa Allah "
                         "mengangkatnya ke tempat yang tinggi. Di ayat lain ia disebut di antara orang-orang sabar.",
                         "وصف القرآن إدريس بأنه كان صدّيقًا نبيًّا، وأن الله رفعه مكانًا عليًّا، وذكره في موضع "
                         "آخر مع الصابرين."))}),
      prophet("hud", "هود", "Hūd", "Hud",
              t("Sent to the mighty people of ʿĀd, who rejected him and were destroyed.",
                "Diutus kepada kaum ʿĀd yang perkasa, yang menolaknya lalu dibinasakan.",
                "أُرسل إلى قوم عاد الأقوياء، فكذّبوه فأُهلكوا."),
              {chapter("Q 7:65–72", t("The people of ʿĀd", "Kaum ʿĀd", "قوم عاد"),
                       t("Hūd called ʿĀd, proud of their strength, to worship Allah alone. Their chiefs called him "
                         "a fool; Allah saved Hūd and those with him and cut off those who denied His signs.",
                         "Hūd menyeru kaum ʿĀd yang membanggakan kekuatannya agar menyembah Allah semata. Para pemuka "
                         "menyebutnya kurang akal; Allah menyelamatkan Hūd dan pengikutnya serta membinasakan para "
                         "pendusta.",
                         "دعا هود عادًا المغترّين بقوتهم إلى عبادة الله وحده، فرماه الملأ بالسفاهة، فأنجاه الله "
                         "ومن معه وقطع دابر المكذبين."))}),
      prophet("salih", "صالح", "Ṣāliḥ", "Salih",
              t("Sent to Thamūd, who carved homes from the mountains and killed the she-camel of Allah.",
                "Diutus kepada kaum Thamūd yang memahat rumah di gunung dan menyembelih unta betina Allah.",
                "أُرسل إلى ثمود الذين نحتوا الجبال بيوتًا وعقروا ناقة الله."),
              {chapter("Q 7:73–79", t("The she-camel", "Unta betina", "الناقة"),
                       t("Ṣāliḥ brought Thamūd a she-camel as a sign from Allah and warned them not to harm her. "
                         "They hamstrung her in defiance, and an earthquake seized them in their homes.",
                         "Ṣāliḥ membawa seekor unta betina sebagai tanda dari Allah dan memperingatkan Thamūd agar "
                         "tidak mengganggunya. Mereka menyembelihnya dengan angkuh, lalu gempa menimpa mereka di "
                         "rumah-rumah mereka.",
                         "جاء صالح ثمودَ بناقة آيةً من الله وحذّرهم أن يمسّوها بسوء، فعقروها عتوًّا، فأخذتهم "
                         "الرجفة في ديارهم."))}),
      prophet("lut", "لوط", "Lūṭ", "Lot",
              t("The nephew of Ibrāhīm, sent to a shameless people and saved with his household but his wife.",
                "Keponakan Ibrāhīm, diutus kepada kaum yang keji dan diselamatkan bersama keluarganya kecuali "
                "istrinya.",
                "ابن أخي إبراهيم، أُرسل إلى قوم يأتون الفاحشة، فنجّاه الله وأهله إلا امرأته."),
              {chapter("Q 11:77–83", t("The guests", "Para tamu", "الضيوف"),
                       t("Angels came to Lūṭ as guests, and his people rushed to him with evil intent. The angels "
                         "told him to leave by night with his family; at dawn the town was overturned and stones "
                         "rained on it.",
                         "Para malaikat datang kepada Lūṭ sebagai tamu, dan kaumnya bergegas datang dengan niat jahat. "
                         "Malaikat menyuruhnya pergi malam itu bersama keluarganya; saat subuh negeri itu dijungkirkan "
                         "dan dihujani batu.",
                         "جاءت الملائكة لوطًا ضيوفًا، فأقبل قومه يُهرعون إليه بسوء، فأمروه أن يسري بأهله ليلًا، "
                         "فلما جاء الصبح جُعل عاليها سافلها وأُمطرت حجارة."))}),
      prophet("ismail", "إسماعيل", "Ismāʿīl", "Ishmael",
              t("The son of Ibrāhīm and Hājar, true to his promise, who raised the Kaʿbah with his father.",
                "Putra Ibrāhīm dan Hājar, yang menepati janji dan meninggikan Kaʿbah bersama ayahnya.",
                "ابن إبراهيم وهاجر، كان صادق الوعد، ورفع الكعبة مع أبيه."),
              {chapter("Q 14:37, 2:125–129", t("The valley of Makkah", "Lembah Makkah", "وادي مكة"),
                       t("Ibrāhīm left Hājar and the infant Ismāʿīl in a barren valley by the Sacred House, praying "
                         "for their provision. Years later father and son raised the House's foundations together.",
                         "Ibrāhīm meninggalkan Hājar dan bayi Ismāʿīl di lembah tandus dekat Baitullah sambil berdoa "
                         "untuk rezeki mereka. Bertahun-tahun kemudian ayah dan anak itu meninggikan fondasi "
                         "Baitullah bersama.",
                         "أسكن إبراهيم هاجر وابنها إسماعيل بوادٍ غير ذي زرع عند البيت المحرم، ودعا لهما بالرزق، "
                         "ثم رفع الأب والابن بعد سنين قواعد البيت معًا."))}),
      prophet("ishaq", "إسحاق", "Isḥāq", "Isaac",
              t("The son of Ibrāhīm and Sārah, whose birth angels announced to his parents in old age.",
                "Putra Ibrāhīm dan Sārah, yang kelahirannya dikabarkan para malaikat saat orang tuanya sudah "
                "lanjut usia.",
                "ابن إبراهيم وسارة، بشّرت الملائكة بمولده أبويه على الكبر."),
              {chapter("Q 11:69–73", t("Glad tidings", "Kabar gembira", "البشرى"),
                       t("Angels visiting Ibrāhīm gave Sārah news of Isḥāq and, after him, Yaʿqūb. She wondered at "
                         "bearing a child in old age and was told that Allah's mercy and blessings were upon the "
                         "household.",
                         "Para malaikat yang bertamu kepada Ibrāhīm membawa kabar kepada Sārah tentang Isḥāq dan, "
                         "sesudahnya, Yaʿqūb. Ia heran akan melahirkan di usia tua, lalu diberi tahu bahwa rahmat dan "
                         "berkah Allah tercurah atas keluarga itu.",
                         "بشّرت الملائكة الذين نزلوا بإبراهيم سارةَ بإسحاق ومن وراء إسحاق يعقوب، فعجبت أن تلد على "
                         "الكبر، فقيل لها: رحمة الله وبركاته عليكم أهل البيت."))}),
      prophet("yaqub", "يعقوب", "Yaʿqūb", "Jacob",
              t("The son of Isḥāq, also called Isrāʾīl, father of the twelve tribes and a model of patience.",
                "Putra Isḥāq yang juga disebut Isrāʾīl, ayah dua belas suku dan teladan kesabaran.",
                "ابن إسحاق، ويُسمّى إسرائيل، أبو الأسباط الاثني عشر، ومثال الصبر الجميل."),
              {chapter("Q 12:18, 12:96", t("Beautiful patience", "Kesabaran yang indah", "الصبر الجميل"),
                       t("Shown Yūsuf's shirt with false blood, Yaʿqūb answered with beautiful patience and trust "
                         "in Allah. Years later the same son's shirt was cast over his face, and his sight returned.",
                         "Ketika diperlihatkan baju Yūsuf berlumur darah palsu, Yaʿqūb menjawab dengan kesabaran yang "
                         "indah dan tawakal. Bertahun-tahun kemudian baju putra yang sama diusapkan ke wajahnya, dan "
                         "penglihatannya kembali.",
                         "لما جاؤوه بقميص يوسف عليه دم كذب قال: فصبر جميل، متوكلًا على الله. وبعد سنين أُلقي قميص "
                         "ابنه نفسه على وجهه فارتدّ بصيرًا."))}),
      prophet("ayyub", "أيوب", "Ayyūb", "Job",
              t("Tried with the loss of health, wealth and family, he stayed patient and was restored.",
                "Diuji dengan hilangnya kesehatan, harta dan keluarga, ia tetap sabar lalu dipulihkan.",
                "ابتُلي في صحته وماله وأهله فصبر، فكشف الله ضره."),
              {chapter("Q 38:41–44", t("Patience rewarded", "Kesabaran yang berbuah", "جزاء الصبر"),
                       t("Ayyūb called on his Lord in his affliction. He was told to strike the ground with his "
                         "foot, and a spring came forth to wash in and drink; his family was given back to him and "
                         "as many more.",
                         "Ayyūb berdoa kepada Tuhannya dalam deritanya. Ia diperintahkan menghentakkan kaki ke tanah, "
                         "lalu memancarlah mata air untuk mandi dan minum; keluarganya dikembalikan kepadanya dan "
                         "dilipatgandakan.",
                         "نادى أيوب ربه في بلائه، فأُمر أن يركض برجله فنبع ماء مغتسل بارد وشراب، ووهب الله له أهله "
                         "ومثلهم معهم."))}),
      prophet("shuayb", "شعيب", "Shuʿayb", "Jethro",
              t("Sent to Madyan, he called his people to worship Allah and to honest weights and measures.",
                "Diutus kepada penduduk Madyan, ia menyeru kaumnya menyembah Allah dan jujur dalam takaran dan "
                "timbangan.",
                "أُرسل إلى مدين، فدعا قومه إلى عبادة الله وإيفاء الكيل والميزان."),
              {chapter("Q 11:84–95", t("Full measure", "Takaran yang penuh", "إيفاء الكيل"),
                       t("Shuʿayb urged Madyan to give full measure and weight and not to cheat people of what was "
                         "theirs. They mocked his prayers; the blast seized them, and they lay lifeless in their "
                         "homes.",
                         "Shuʿayb mendesak penduduk Madyan agar menyempurnakan takaran dan timbangan dan tidak "
                         "merugikan hak orang lain. Mereka mengejek salatnya; suara keras membinasakan mereka, dan "
                         "mereka mati bergelimpangan di rumahnya.",
                         "دعا شعيب أهل مدين إلى إيفاء المكيال والميزان وألا يبخسوا الناس أشياءهم، فسخروا من صلاته، "
                         "فأخذتهم الصيحة فأصبحوا في ديارهم جاثمين."))}),
      prophet("harun", "هارون", "Hārūn", "Aaron",
              t("The brother and helper of Mūsā, eloquent in speech, a prophet at his side.",
                "Saudara dan pembantu Mūsā, fasih bertutur, seorang nabi yang mendampinginya.",
                "أخو موسى ووزيره، أفصح منه لسانًا، ونبيّ إلى جانبه."),
              {chapter("Q 20:29–36", t("A helper from my family", "Pembantu dari keluargaku", "وزير من أهلي"),
                       t("Sent to Pharaoh, Mūsā asked Allah for a helper from his own family, his brother Hārūn, "
                         "to strengthen him and share his task. Allah granted his request.",
                         "Ketika diutus kepada Firaun, Mūsā memohon kepada Allah seorang pembantu dari keluarganya "
                         "sendiri, yaitu saudaranya Hārūn, untuk meneguhkannya dan turut memikul tugasnya. Allah "
                         "mengabulkan permohonannya.",
                         "لما أُرسل موسى إلى فرعون سأل الله وزيرًا من أهله، أخاه هارون، يشدّ به أزره ويشركه في "
                         "أمره، فأوتي سؤله."))}),
      prophet("dhulkifl", "ذو الكفل", "Dhū al-Kifl", "—",
              t("Named among the patient and among the best; the Qur'an tells no more of him.",
                "Disebut di antara orang-orang sabar dan orang-orang terbaik; Al-Qur'an tidak menceritakan lebih "
                "dari itu.",
                "ذُكر مع الصابرين ومع الأخيار، ولم يقصّ القرآن من خبره أكثر من ذلك."),
              {chapter("Q 21:85, 38:48", t("Among the patient", "Di antara orang-orang sabar", "من الصابرين"),
                       t("Dhū al-Kifl is named with Ismāʿīl and Idrīs among the patient, and with Ismāʿīl and "
                         "al-Yasaʿ among the best. Beyond this praise the Qur'an tells no story of him.",
                         "Dhū al-Kifl disebut bersama Ismāʿīl dan Idrīs di antara orang-orang sabar, dan bersama "
                         "Ismāʿīl dan al-Yasaʿ di antara orang-orang terbaik. Selain pujian itu, Al-Qur'an tidak "
                         "mengisahkannya.",
                         "ذُكر ذو الكفل مع إسماعيل وإدريس في الصابرين، ومع إسماعيل واليسع في الأخيار، ولم يقصّ "
                         "القرآن عنه خبرًا غير هذا الثناء."))}),
      prophet("dawud", "داود", "Dāwūd", "David",
              t("A king and a prophet, given the Zabūr, with whom the mountains and the birds glorified Allah.",
                "Raja sekaligus nabi, diberi Zabur, yang bersamanya gunung dan burung bertasbih kepada Allah.",
                "ملك ونبي، أوتي الزبور، وسبّحت معه الجبال والطير."),
              {chapter("Q 34:10, 38:17–20", t("Mountains and birds", "Gunung dan burung", "الجبال والطير"),
                       t("Allah favoured Dāwūd: the mountains and the birds echoed his praise, iron was made soft "
                         "for him, and his kingdom was strengthened with wisdom and decisive judgement.",
                         "Allah memberi karunia kepada Dāwūd: gunung dan burung ikut bertasbih bersamanya, besi "
                         "dilunakkan untuknya, dan kerajaannya dikuatkan dengan hikmah dan keputusan yang tegas.",
                         "آتى الله داود فضلًا: أوّبت معه الجبال والطير، وأُلين له الحديد، وشُدّ ملكه بالحكمة وفصل "
                         "الخطاب."))}),
      prophet("sulayman", "سليمان", "Sulaymān", "Solomon",
              t("The son of Dāwūd, given rule over people, jinn, wind and birds, and the speech of the birds.",
                "Putra Dāwūd, diberi kekuasaan atas manusia, jin, angin dan burung, serta bahasa burung.",
                "ابن داود، سُخّر له الإنس والجن والريح والطير، وعُلّم منطق الطير."),
              {chapter("Q 27:18–44", t("The ant and the queen", "Semut dan sang ratu", "النملة والملكة"),
                       t("Sulaymān smiled at an ant warning its colony of his army. The hoopoe brought news of the "
                         "queen of Sabaʾ; her throne was brought to him in the blink of an eye, and she submitted "
                         "with him to Allah.",
                         "Sulaymān tersenyum mendengar seekor semut memperingatkan kawanannya tentang pasukannya. "
                         "Burung hudhud membawa kabar tentang ratu Sabaʾ; singgasananya didatangkan dalam sekejap "
                         "mata, dan sang ratu berserah diri kepada Allah bersama Sulaymān.",
                         "تبسّم سليمان من قول نملة تحذّر قومها من جنده، وجاءه الهدهد بنبأ ملكة سبأ، فأُتي بعرشها "
                         "قبل أن يرتدّ إليه طرفه، فأسلمت مع سليمان لله."))}),
      prophet("ilyas", "إلياس", "Ilyās", "Elias",
              t("Sent to a people who worshipped the idol Baʿl, whom he called back to Allah.",
                "Diutus kepada kaum penyembah berhala Baʿl, yang ia seru kembali kepada Allah.",
                "أُرسل إلى قوم يعبدون بعلًا، فدعاهم إلى الله."),
              {chapter("Q 37:123–132", t("Baʿl", "Baʿl", "بعل"),
                       t("Ilyās asked his people how they could call on Baʿl and forsake the best of creators, "
                         "Allah, their Lord and the Lord of their forefathers. They denied him, all but Allah's "
                         "sincere servants.",
                         "Ilyās bertanya kepada kaumnya mengapa mereka menyembah Baʿl dan meninggalkan sebaik-baik "
                         "pencipta, Allah, Tuhan mereka dan Tuhan nenek moyang mereka. Mereka mendustakannya, kecuali "
                         "hamba-hamba Allah yang ikhlas.",
                         "قال إلياس لقومه: أتدعون بعلًا وتذرون أحسن الخالقين، الله ربكم ورب آبائكم الأولين؟ فكذبوه "
                         "إلا عباد الله المخلَصين."))}),
      prophet("alyasa", "اليسع", "Al-Yasaʿ", "Elisha",
              t("Named among the chosen and the best, he followed Ilyās among the Children of Israel.",
                "Disebut di antara orang-orang pilihan dan terbaik, ia melanjutkan Ilyās di tengah Bani Israil.",
                "ذُكر في المصطفين الأخيار، وخلف إلياس في بني إسرائيل."),
              {chapter("Q 6:86, 38:48", t("Among the best", "Di antara yang terbaik", "من الأخيار"),
                       t("Al-Yasaʿ is named with Ismāʿīl, Yūnus and Lūṭ among those Allah favoured above the worlds, "
                         "and with Ismāʿīl and Dhū al-Kifl among the best.",
                         "Al-Yasaʿ disebut bersama Ismāʿīl, Yūnus dan Lūṭ di antara mereka yang dilebihkan Allah di "
                         "atas umat semesta, dan bersama Ismāʿīl dan Dhū al-Kifl di antara orang-orang terbaik.",
                         "ذُكر اليسع مع إسماعيل ويونس ولوط فيمن فضّلهم الله على العالمين، ومع إسماعيل وذي الكفل "
                         "في الأخيار."))}),
      prophet("yunus", "يونس", "Yūnus", "Jonah",
              t("He left his people in anger, was swallowed by a great fish and saved by his prayer.",
                "Ia meninggalkan kaumnya dalam keadaan marah, ditelan ikan besar, lalu diselamatkan oleh doanya.",
                "ذهب مغاضبًا فالتقمه الحوت، فنجّاه الله بدعائه."),
              {chapter("Q 21:87–88", t("In the darkness", "Dalam kegelapan", "في الظلمات"),
                       t("Yūnus went off in anger, thinking Allah would not constrain him. In the darkness of the "
                         "fish he declared there is no god but Allah, glorified Him and confessed his wrong, and "
                         "Allah saved him from distress.",
                         "Yūnus pergi dalam keadaan marah, mengira Allah tidak akan menyulitkannya. Dalam kegelapan "
                         "perut ikan ia menyatakan tiada tuhan selain Allah, menyucikan-Nya dan mengakui "
                         "kesalahannya, lalu Allah menyelamatkannya dari kedukaan.",
                         "ذهب يونس مغاضبًا فظنّ أن لن يُضيَّق عليه، فنادى في ظلمات بطن الحوت: لا إله إلا أنت "
                         "سبحانك، معترفًا بظلمه، فنجّاه الله من الغم."))}),
      prophet("zakariya", "زكريا", "Zakariyyā", "Zechariah",
              t("The guardian of Maryam, whose prayer for an heir in old age was answered with Yaḥyā.",
                "Pengasuh Maryam, yang doanya memohon keturunan di usia tua dikabulkan dengan lahirnya Yaḥyā.",
                "كافل مريم، استجاب الله دعاءه في كبره فوهب له يحيى."),
              {chapter("Q 19:2–11", t("A quiet prayer", "Doa yang lirih", "النداء الخفي"),
                       t("Old, with a barren wife, Zakariyyā called on his Lord in secret for an heir. He was given "
                         "news of a son named Yaḥyā and, as a sign, could not speak to people for three nights.",
                         "Dalam usia tua dan dengan istri yang mandul, Zakariyyā berdoa diam-diam memohon pewaris. Ia "
                         "diberi kabar tentang putra bernama Yaḥyā dan, sebagai tanda, tidak dapat berbicara dengan "
                         "manusia selama tiga malam.",
                         "نادى زكريا ربه نداءً خفيًّا وقد كبر وكانت امرأته عاقرًا، فبُشّر بغلام اسمه يحيى، وجُعلت "
                         "آيته ألا يكلّم الناس ثلاث ليال."))}),
      prophet("yahya", "يحيى", "Yaḥyā", "John",
              t("The son of Zakariyyā, given wisdom as a child, pure, devout and dutiful to his parents.",
                "Putra Zakariyyā, diberi hikmah sejak kecil, suci, taat dan berbakti kepada orang tuanya.",
                "ابن زكريا، أوتي الحكم صبيًّا، وكان زكيًّا تقيًّا برًّا بوالديه."),
              {chapter("Q 19:12–15", t("Wisdom as a child", "Hikmah sejak kecil", "الحكم صبيًّا"),
                       t("Yaḥyā was told to hold the Scripture firmly and was given wisdom while still a child, "
                         "with tenderness and purity. Peace is on him the day he was born, the day he dies and the "
                         "day he is raised.",
                         "Yaḥyā diperintahkan memegang Kitab dengan teguh dan diberi hikmah sejak kanak-kanak, "
                         "beserta kelembutan dan kesucian. Kesejahteraan atasnya pada hari ia lahir, hari ia wafat, "
                         "dan hari ia dibangkitkan.",
                         "أُمر يحيى أن يأخذ الكتاب بقوة، وأوتي الحكم صبيًّا، وحنانًا وزكاة، وسلام عليه يوم وُلد ويوم "
                         "يموت ويوم يُبعث حيًّا."))}),
      prophet("muhammad", "محمد ﷺ", "Muḥammad ﷺ", "Muhammad ﷺ",
              t("The Seal of the Prophets, sent with the Qurʾān as a mercy to the worlds.",
                "Penutup para nabi, diutus dengan Al-Qur'an sebagai rahmat bagi semesta alam.",
                "خاتم النبيين، أُرسل بالقرآن رحمة للعالمين."),
              {chapter("Q 33:40", t("Seal of the Prophets", "Penutup para nabi", "خاتم النبيين"),
                       t("Muḥammad ﷺ is the Messenger of Allah and the Seal of the Prophets. His life, from Makkah "
                         "to Madīnah, is told chapter by chapter in the Seerah.",
                         "Muḥammad ﷺ adalah utusan Allah dan penutup para nabi. Kehidupannya, dari Makkah hingga "
                         "Madīnah, diceritakan bab demi bab dalam Sirah.",
                         "محمد ﷺ رسول الله وخاتم النبيين، وسيرته من مكة إلى المدينة مروية فصلًا فصلًا في قسم "
                         "السيرة."))}),
  };
}

}  // namespace prophet_rows
}  // namespace

// A const at namespace scope is normally private to its source file; the extern declaration in the
// included header is what makes this one visible to other files, so that include must stay. The
// vector is filled at run time, during static initialization. The order of that step between
// separately compiled files is not fixed, so the initializer of another global must not read
// kProphets or call prophetOrFirst. Afterwards the vector is const and never grows, so references
// to its elements stay valid until the program's static objects are destroyed at exit.
const std::vector<Prophet> kProphets = prophet_rows::table();

// Looks the id up by walking the table from the front; with 25 rows a linear scan is enough, and
// there is no second index to keep in step with the table. The result is a reference into
// kProphets, so nothing is copied and the caller may hold on to it while the program runs. A
// caller cannot tell a hit from the fallback by the call itself: "musa" returns that row, while
// "xyz" or an empty id returns the "adam" row. Where the difference matters, compare the id of the
// result with the id that was asked for.
const Prophet& prophetOrFirst(const QString& id) {
  // The loop variable has to be a reference. With a plain Prophet p, the return below would hand
  // out a reference to a local copy that is gone once the function ends, and every step would also
  // copy the strings and chapters of a row.
  for (const Prophet& p : kProphets) {
    // The comparison is exact and case-sensitive, with no trimming or folding of marks: "yunus"
    // matches, but "Yunus" and "Yūnus" do not and end in the fallback. The first match wins, so if
    // two rows had the same id, the later one could never be reached through this function. An id
    // that is stored or passed around outside the table stops matching when its row is renamed,
    // and the lookup then quietly gives the first prophet.
    if (p.id == id) return p;
  }
  // Reached when no row matched. front() needs a non-empty vector, which holds because table()
  // lists its rows in the source; emptying the table would make this line undefined behaviour. The
  // fallback is tied to the position and not to an id: the first row is "adam" now, and putting
  // another row before it would change what unknown ids show. Returning an existing element also
  // means that the caller gets a complete prophet with at least one chapter and needs no null
  // check.
  return kProphets.front();
}
