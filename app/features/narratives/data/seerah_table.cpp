// The life of the Prophet ﷺ in 14 chapters and 34 stories, in English, Indonesian and Arabic.
// The texts are the project's own retellings of the sources each story names (see assets/NOTICE).
#include "app/features/narratives/data/seerah.h"

// Each table's helpers in a namespace of their own: the tables are compiled together.
namespace {
namespace seerah_rows {

// Short alias that keeps the rows below readable. It is a plain function pointer, called without
// an object, so L10n3::fromUtf8 has to be a static function. A call through a pointer cannot use
// default arguments, so each row must pass all three texts, and leaving one out stops the build.
// The order is English, Indonesian, Arabic. All three are string literals, so the compiler will
// not notice two languages in swapped places; check the order by eye when editing a row. Taking
// the address with auto also relies on fromUtf8 having a single overload, since with several the
// compiler could not choose one.
constexpr auto t = &L10n3::fromUtf8;

// Builds one story from texts that t has already turned into L10n3 values and a raw UTF-8 source.
// Only the source is decoded here, because it is the one field that does not vary by language and
// so does not go through t. The references stay together in a single string: "Q 17:1 · Ṣaḥīḥ
// Muslim 162" is stored whole, with its separator, and is not split or checked. A typing error in
// a reference or separator therefore goes through to the reader of the field unnoticed.
SeerahStory story(L10n3 title, L10n3 body, const char* source) {
  // The sources hold letters outside ASCII, such as "Ṣ", "ī" and the "·" separator, so the bytes
  // must be decoded as UTF-8; a Latin-1 conversion would turn each of them into several wrong
  // characters. Title and body are the function's own by-value copies and are not used again, so
  // moving them out saves a second copy of their texts. Designated initializers must follow the
  // declaration order in SeerahStory: reordering the struct's fields means reordering them here
  // too, or this stops compiling.
  return {.title = std::move(title), .body = std::move(body), .source = QString::fromUtf8(source)};
}

// Builds one chapter around the stories made by story(). The number is passed and kept as text,
// since "03" as an integer would lose its leading zero and no longer equal the key that
// seerahChapterOrFirst compares with. Nothing here checks the two-digit form, that a number is
// used once, or that the list holds one to four stories; the rows in table() have to keep those
// rules themselves. The braced list of stories at each call becomes a vector in the parameter
// before this body runs.
SeerahChapter chapter(const char* number, L10n3 title, L10n3 summary, std::vector<SeerahStory> stories) {
  // As in story(), the parameters are owned by this call and not read again, so the localized
  // texts and the whole vector of stories are moved into the result. Moving the vector hands over
  // its buffer, and the stories inside are not copied at this step. The initializers follow the
  // field order of SeerahChapter, as the language requires. A field added to the struct but not
  // named here would still compile and be left at its default value, so extend this function
  // together with the struct.
  return {.number = QString::fromUtf8(number),
          .title = std::move(title),
          .summary = std::move(summary),
          .stories = std::move(stories)};
}

// Produces the whole table by value; its one call initializes kSeerahChapters, so the rows are
// built once and not on each lookup. The order of the rows matters in two ways: it is the order in
// which anyone going through the table sees the chapters, and the first row is the one
// seerahChapterOrFirst falls back to. To add a chapter, append a row with the next two-digit
// number, and update the counts and the number range given in the comments here and in the header.
std::vector<SeerahChapter> table() {
  // Long texts are written as adjacent literals, which the compiler joins with nothing in between,
  // so each piece except the last ends in its own space: "His army " and "was struck by" give "His
  // army was struck by". Without that space the two words would run together. The comma marks the
  // change of language: drop one and two languages merge into one literal, leaving t with two
  // arguments, which does not compile. The elements of a braced list are const, so the vector
  // copies each chapter out of it; this cost is paid once, when the table is built.
  return {
      chapter("01", t("Pre-Islamic Arabia", "Arabia pra-Islam", "جزيرة العرب قبل الإسلام"),
              t("Makkah before Islam: a trading town around the Kaʿbah, ruled by tribes and crowded with idols.",
                "Makkah sebelum Islam: kota dagang di sekitar Kaʿbah, dikuasai kabilah dan dipenuhi berhala.",
                "مكة قبل الإسلام: بلدة تجارة حول الكعبة، تحكمها القبائل وتملؤها الأصنام."),
              {story(t("The Year of the Elephant", "Tahun Gajah", "عام الفيل"),
                     t("Abrahah, ruler of Yemen, marched on Makkah with an elephant to destroy the Kaʿbah. His army "
                       "was struck by flocks of birds casting stones of baked clay. The Prophet ﷺ was born that "
                       "year.",
                       "Abrahah, penguasa Yaman, bergerak ke Makkah dengan gajah untuk menghancurkan Kaʿbah. "
                       "Pasukannya dihujani batu dari tanah yang terbakar oleh kawanan burung. Nabi ﷺ lahir pada "
                       "tahun itu.",
                       "سار أبرهة حاكم اليمن إلى مكة بفيل ليهدم الكعبة، فأرسل الله على جيشه طيرًا أبابيل ترميهم "
                       "بحجارة من سجيل. وفي ذلك العام وُلد النبي ﷺ."),
                     "Q 105:1–5 · Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("The Kaʿbah among idols", "Kaʿbah di tengah berhala", "الكعبة بين الأصنام"),
                     t("The House that Ibrāhīm and Ismāʿīl raised for the One God stood ringed by some 360 idols. "
                       "A few seekers, the ḥunafāʾ, held to the faith of Ibrāhīm and would not worship them.",
                       "Rumah yang dibangun Ibrāhīm dan Ismāʿīl untuk Tuhan Yang Esa dikelilingi sekitar 360 berhala. "
                       "Segelintir pencari kebenaran, kaum ḥunafāʾ, berpegang pada agama Ibrāhīm dan menolak "
                       "menyembahnya.",
                       "أحاطت بالبيت الذي رفعه إبراهيم وإسماعيل للإله الواحد نحو ثلاثمئة وستين صنمًا، وبقي نفر "
                       "من الحنفاء على ملة إبراهيم لا يعبدونها."),
                     "Ṣaḥīḥ al-Bukhārī 4287 · Ibn Hishām, al-Sīrah al-Nabawiyyah")}),
      chapter("02", t("Birth & early life", "Kelahiran & masa kecil", "المولد والنشأة"),
              t("Born an orphan in Makkah, nursed in the desert, then raised by his grandfather and his uncle.",
                "Lahir yatim di Makkah, disusui di pedalaman, lalu diasuh kakek dan pamannya.",
                "وُلد يتيمًا في مكة، واسترضع في البادية، ثم كفله جده فعمه."),
              {story(t("An orphan's birth", "Kelahiran seorang yatim", "مولد اليتيم"),
                     t("His father ʿAbdullāh died before he was born. Muḥammad ﷺ was born in Makkah in Rabīʿ "
                       "al-Awwal, and his grandfather ʿAbd al-Muṭṭalib carried him into the Kaʿbah and named him.",
                       "Ayahnya, ʿAbdullāh, wafat sebelum ia lahir. Muḥammad ﷺ lahir di Makkah pada bulan Rabīʿ "
                       "al-Awwal, dan kakeknya ʿAbd al-Muṭṭalib membawanya ke Kaʿbah dan memberinya nama.",
                       "توفي أبوه عبد الله قبل مولده، ووُلد محمد ﷺ بمكة في شهر ربيع الأول، فحمله جده عبد المطلب "
                       "إلى الكعبة وسمّاه."),
                     "Q 93:6 · Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("With Ḥalīmah in the desert", "Bersama Ḥalīmah di pedalaman", "مع حليمة في البادية"),
                     t("As was the custom, he was nursed among the Banū Saʿd by Ḥalīmah, whose household found "
                       "blessing after he came. There, as a boy, his chest was opened and his heart washed.",
                       "Sesuai kebiasaan, ia disusui di tengah Banū Saʿd oleh Ḥalīmah, yang keluarganya mendapat "
                       "berkah sejak kedatangannya. Di sana, saat kecil, dadanya dibelah dan hatinya dicuci.",
                       "استرضع على عادة قومه في بني سعد عند حليمة، فرأى أهل بيتها البركة منذ قدومه، وهناك شُقّ "
                       "صدره وهو غلام وغُسل قلبه."),
                     "Ṣaḥīḥ Muslim 162 · Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("Losing his mother and grandfather", "Kehilangan ibu dan kakek", "فقد الأم والجد"),
                     t("His mother Āminah died when he was six, on the way back from Madīnah; his grandfather died "
                       "two years later. His uncle Abū Ṭālib then took him in and cared for him.",
                       "Ibunya, Āminah, wafat ketika ia berusia enam tahun dalam perjalanan pulang dari Madīnah; "
                       "kakeknya wafat dua tahun kemudian. Pamannya, Abū Ṭālib, lalu mengasuh dan merawatnya.",
                       "توفيت أمه آمنة وهو ابن ست سنين في طريق العودة من المدينة، ثم توفي جده بعد سنتين، فكفله "
                       "عمه أبو طالب ورعاه."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah · Ibn Saʿd, al-Ṭabaqāt al-Kubrā")}),
      chapter("03", t("Youth & marriage", "Masa muda & pernikahan", "الشباب والزواج"),
              t("A shepherd and a trader known as al-Amīn, who married Khadījah and settled a quarrel at the "
                "Kaʿbah.",
                "Seorang penggembala dan pedagang yang dijuluki al-Amīn, menikahi Khadījah dan mendamaikan "
                "perselisihan di Kaʿbah.",
                "راعٍ وتاجر عُرف بالأمين، تزوج خديجة وفضّ نزاعًا عند الكعبة."),
              {story(t("A shepherd", "Penggembala", "راعي الغنم"),
                     t("Like the prophets before him, he tended the sheep of the people of Makkah for a few coins, "
                       "learning patience and care for the weak.",
                       "Seperti para nabi sebelumnya, ia menggembalakan kambing penduduk Makkah dengan upah beberapa "
                       "keping uang, belajar sabar dan peduli pada yang lemah.",
                       "رعى الغنم لأهل مكة على قراريط كما رعاها الأنبياء قبله، فتعلّم الصبر والرفق بالضعيف."),
                     "Ṣaḥīḥ al-Bukhārī 2262"),
               story(t("Al-Amīn", "Al-Amīn", "الأمين"),
                     t("Makkah knew him as al-Amīn, the trustworthy. People left their valuables with him, and even "
                       "those who later opposed him said they had never known him to lie.",
                       "Makkah mengenalnya sebagai al-Amīn, orang yang tepercaya. Orang-orang menitipkan barang "
                       "berharga kepadanya, dan bahkan yang kemudian menentangnya mengaku tak pernah mendapatinya "
                       "berdusta.",
                       "عرفته مكة بالأمين، فكان الناس يودعون عنده أماناتهم، وحتى من عاداه بعدُ قالوا: ما جرّبنا "
                       "عليك كذبًا."),
                     "Ṣaḥīḥ al-Bukhārī 4770 · Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("Marriage to Khadījah", "Menikah dengan Khadījah", "الزواج من خديجة"),
                     t("Khadījah, a respected merchant, sent him with her goods to Syria and heard of his honesty. "
                       "She proposed marriage; he was twenty-five, and their marriage was one of love and support.",
                       "Khadījah, saudagar yang disegani, mengutusnya membawa dagangan ke Syam dan mendengar tentang "
                       "kejujurannya. Ia melamarnya; saat itu ia berusia dua puluh lima tahun, dan pernikahan mereka "
                       "penuh kasih dan dukungan.",
                       "بعثته خديجة، التاجرة الشريفة، في تجارتها إلى الشام فبلغها صدقه وأمانته، فعرضت عليه الزواج "
                       "وهو ابن خمس وعشرين، فكان زواجًا قوامه المودة والمؤازرة."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah · Ibn Saʿd, al-Ṭabaqāt al-Kubrā"),
               story(t("The Black Stone", "Hajar Aswad", "الحجر الأسود"),
                     t("When the Quraysh rebuilt the Kaʿbah, the clans quarrelled over who would set the Black "
                       "Stone. He laid it on a cloak, had every clan lift a corner, and set it in place with his own "
                       "hands.",
                       "Ketika Quraysh membangun ulang Kaʿbah, para kabilah berselisih tentang siapa yang berhak "
                       "meletakkan Hajar Aswad. Ia menaruhnya di atas kain, meminta tiap kabilah mengangkat satu "
                       "sudut, lalu meletakkannya dengan tangannya sendiri.",
                       "لما أعادت قريش بناء الكعبة اختلفت القبائل فيمن يضع الحجر الأسود، فوضعه على ثوب وأمر كل "
                       "قبيلة أن تأخذ بطرف منه، ثم وضعه بيده في مكانه."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah")}),
      chapter("04", t("The first revelation", "Wahyu pertama", "بدء الوحي"),
              t("At forty, in the cave of Ḥirāʾ, the angel Jibrīl brought him the first verses of the Qurʾān.",
                "Pada usia empat puluh, di gua Ḥirāʾ, malaikat Jibrīl membawa ayat-ayat pertama Al-Qur'an.",
                "في الأربعين من عمره، في غار حراء، نزل جبريل بأول آيات القرآن."),
              {story(t("Read!", "Bacalah!", "اقرأ"),
                     t("He used to withdraw to the cave of Ḥirāʾ to worship. There Jibrīl came to him, pressed him "
                       "and told him to read, and the first verses of Sūrat al-ʿAlaq were revealed.",
                       "Ia biasa menyendiri di gua Ḥirāʾ untuk beribadah. Di sana Jibrīl datang, mendekapnya erat dan "
                       "menyuruhnya membaca, lalu turunlah ayat-ayat pertama Surah al-ʿAlaq.",
                       "كان يخلو بغار حراء يتعبّد، فجاءه جبريل فغطّه وقال: اقرأ، فنزلت أوائل سورة العلق."),
                     "Q 96:1–5 · Ṣaḥīḥ al-Bukhārī 3"),
               story(t("Khadījah's comfort", "Penghiburan Khadījah", "تثبيت خديجة"),
                     t("He came home trembling and asked to be wrapped up. Khadījah assured him that Allah would "
                       "never disgrace him, for he kept family ties, bore the burdens of the weak and honoured "
                       "guests.",
                       "Ia pulang dengan gemetar dan minta diselimuti. Khadījah meyakinkannya bahwa Allah tidak akan "
                       "menghinakannya, sebab ia menyambung silaturahmi, menanggung beban orang lemah dan memuliakan "
                       "tamu.",
                       "رجع يرجف فؤاده وقال: زمّلوني، فطمأنته خديجة أن الله لا يخزيه أبدًا، فإنه يصل الرحم ويحمل "
                       "الكلّ ويقري الضيف."),
                     "Ṣaḥīḥ al-Bukhārī 3"),
               story(t("Waraqah's word", "Perkataan Waraqah", "قول ورقة"),
                     t("Khadījah took him to her cousin Waraqah ibn Nawfal, who knew the scriptures. He recognised "
                       "the angel who had come to Mūsā and warned that his people would drive him out.",
                       "Khadījah membawanya kepada sepupunya, Waraqah ibn Nawfal, yang memahami kitab-kitab "
                       "terdahulu. Ia mengenali malaikat yang dulu datang kepada Mūsā dan mengingatkan bahwa kaumnya "
                       "akan mengusirnya.",
                       "انطلقت به خديجة إلى ابن عمها ورقة بن نوفل، وكان عالمًا بالكتب، فعرف أنه الناموس الذي نزل "
                       "على موسى، وأخبره أن قومه سيخرجونه."),
                     "Ṣaḥīḥ al-Bukhārī 3")}),
      chapter("05", t("Public call & persecution", "Dakwah terang-terangan & penyiksaan", "الجهر بالدعوة والاضطهاد"),
              t("The call went public on Mount Ṣafā; Quraysh answered with mockery, torture and a boycott.",
                "Dakwah diumumkan di bukit Ṣafā; Quraysh membalas dengan ejekan, penyiksaan dan pemboikotan.",
                "جهر بالدعوة على الصفا، فقابلته قريش بالسخرية والتعذيب والمقاطعة."),
              {story(t("On Mount Ṣafā", "Di bukit Ṣafā", "على جبل الصفا"),
                     t("Commanded to warn his nearest kin, he climbed Ṣafā and called the clans of Quraysh. His "
                       "uncle Abū Lahab cursed him, and Sūrat al-Masad was revealed about him.",
                       "Setelah diperintahkan memberi peringatan kepada kerabat terdekat, ia naik ke Ṣafā dan "
                       "memanggil kabilah-kabilah Quraysh. Pamannya, Abū Lahab, mencelanya, lalu turunlah Surah "
                       "al-Masad tentang dirinya.",
                       "لما أُمر بإنذار عشيرته الأقربين صعد الصفا ونادى بطون قريش، فسبّه عمه أبو لهب، فنزلت فيه "
                       "سورة المسد."),
                     "Q 26:214 · Ṣaḥīḥ al-Bukhārī 4770"),
               story(t("Bilāl: One, One", "Bilāl: Esa, Esa", "بلال: أحد أحد"),
                     t("Bilāl, an enslaved Abyssinian, was laid on burning sand under a heavy rock by his master for "
                       "accepting Islam. He only repeated Aḥad, Aḥad, One, One, until Abū Bakr bought his freedom.",
                       "Bilāl, budak asal Habasyah, dibaringkan tuannya di pasir panas di bawah batu besar karena "
                       "memeluk Islam. Ia hanya mengulang Aḥad, Aḥad, Esa, Esa, hingga Abū Bakr memerdekakannya.",
                       "عذّب أميةُ بن خلف عبدَه الحبشي بلالًا على الرمضاء تحت صخرة عظيمة لإسلامه، فما زاد على "
                       "قوله: أحد أحد، حتى اشتراه أبو بكر فأعتقه."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("Refuge in Abyssinia", "Hijrah ke Habasyah", "الهجرة إلى الحبشة"),
                     t("Some believers sought refuge with the Christian king of Abyssinia. When Jaʿfar recited from "
                       "Sūrat Maryam, the Negus wept and refused to hand them over to Quraysh.",
                       "Sebagian orang beriman berlindung kepada raja Nasrani di Habasyah. Ketika Jaʿfar membacakan "
                       "Surah Maryam, sang Najasyi menangis dan menolak menyerahkan mereka kepada Quraysh.",
                       "هاجر بعض المؤمنين إلى النجاشي ملك الحبشة النصراني، فلما تلا جعفر صدرًا من سورة مريم بكى "
                       "النجاشي وأبى أن يسلّمهم لقريش."),
                     "Musnad Aḥmad 1740 · Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("The boycott and the Year of Sorrow", "Pemboikotan dan Tahun Duka", "الحصار وعام الحزن"),
                     t("Quraysh boycotted the Banū Hāshim for about three years in a valley outside Makkah. Soon "
                       "after it ended Khadījah and Abū Ṭālib died, and that year was remembered as the Year of "
                       "Sorrow.",
                       "Quraysh memboikot Banū Hāshim sekitar tiga tahun di sebuah lembah di luar Makkah. Tak lama "
                       "setelah berakhir, Khadījah dan Abū Ṭālib wafat, dan tahun itu dikenang sebagai Tahun Duka.",
                       "حاصرت قريش بني هاشم في الشِّعب نحو ثلاث سنين، وبعد انتهاء الحصار بقليل توفيت خديجة وأبو "
                       "طالب، فسُمّي ذلك العام عام الحزن."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah · Ibn Saʿd, al-Ṭabaqāt al-Kubrā")}),
      chapter("06", t("Al-Isrāʾ wal-Miʿrāj", "Al-Isrāʾ wal-Miʿrāj", "الإسراء والمعراج"),
              t("In one night he was taken from Makkah to Jerusalem and raised through the heavens.",
                "Dalam satu malam ia diperjalankan dari Makkah ke Baitulmaqdis lalu dinaikkan menembus langit.",
                "أُسري به في ليلة من مكة إلى بيت المقدس، ثم عُرج به إلى السماوات."),
              {story(t("The Night Journey", "Perjalanan malam", "الإسراء"),
                     t("Allah took His servant by night from the Sacred Mosque to the Farthest Mosque in Jerusalem, "
                       "where he led the prophets in prayer.",
                       "Allah memperjalankan hamba-Nya pada malam hari dari Masjidilharam ke Masjidilaqsa di "
                       "Baitulmaqdis, tempat ia mengimami para nabi dalam salat.",
                       "أسرى الله بعبده ليلًا من المسجد الحرام إلى المسجد الأقصى، فصلّى بالأنبياء إمامًا."),
                     "Q 17:1 · Ṣaḥīḥ Muslim 162"),
               story(t("Through the heavens", "Menembus langit", "في السماوات"),
                     t("Jibrīl took him up through the seven heavens, where he met Ādam, Yaḥyā and ʿĪsā, Yūsuf, "
                       "Idrīs, Hārūn, Mūsā and Ibrāhīm, and on to the Lote Tree of the Utmost Boundary.",
                       "Jibrīl membawanya naik melewati tujuh langit, tempat ia bertemu Ādam, Yaḥyā dan ʿĪsā, Yūsuf, "
                       "Idrīs, Hārūn, Mūsā dan Ibrāhīm, hingga Sidratul Muntahā.",
                       "عرج به جبريل في السماوات السبع، فلقي آدم ويحيى وعيسى ويوسف وإدريس وهارون وموسى وإبراهيم، "
                       "حتى بلغ سدرة المنتهى."),
                     "Q 53:13–18 · Ṣaḥīḥ al-Bukhārī 3207"),
               story(t("Fifty become five", "Lima puluh menjadi lima", "من خمسين إلى خمس"),
                     t("Fifty prayers a day were enjoined. On Mūsā's advice he went back to ask for less, until "
                       "they were five, with the reward of fifty.",
                       "Lima puluh salat sehari diwajibkan. Atas saran Mūsā ia kembali memohon keringanan, hingga "
                       "menjadi lima dengan pahala lima puluh.",
                       "فُرضت خمسون صلاة، فرجع بمشورة موسى يسأل التخفيف حتى صارت خمسًا، وهي خمسون في الأجر."),
                     "Ṣaḥīḥ al-Bukhārī 349")}),
      chapter("07", t("Hijrah to Madīnah", "Hijrah ke Madīnah", "الهجرة إلى المدينة"),
              t("After the pledges of ʿAqabah the Muslims left Makkah for Yathrib, which became the City of the "
                "Prophet.",
                "Setelah baiat ʿAqabah kaum Muslim meninggalkan Makkah menuju Yathrib, yang menjadi Kota Nabi.",
                "بعد بيعتي العقبة هاجر المسلمون من مكة إلى يثرب، فصارت مدينة النبي."),
              {story(t("The pledges of ʿAqabah", "Baiat ʿAqabah", "بيعتا العقبة"),
                     t("Pilgrims from Yathrib met him at ʿAqabah by night and pledged to worship Allah alone and to "
                       "protect him as they protected their own families.",
                       "Para peziarah dari Yathrib menemuinya di ʿAqabah pada malam hari dan berjanji menyembah Allah "
                       "semata serta melindunginya seperti melindungi keluarga sendiri.",
                       "لقيه حجاج يثرب ليلًا عند العقبة فبايعوه على عبادة الله وحده، وعلى أن يمنعوه مما يمنعون "
                       "منه أهليهم."),
                     "Ibn Hishām, al-Sīrah al-Nabawiyyah"),
               story(t("The cave of Thawr", "Gua Thawr", "غار ثور"),
                     t("Leaving ʿAlī in his bed, he slipped away with Abū Bakr and hid three nights in the cave of "
                       "Thawr. When the trackers stood at its mouth, he told Abū Bakr not to grieve, for Allah was "
                       "with them.",
                       "Meninggalkan ʿAlī di tempat tidurnya, ia pergi diam-diam bersama Abū Bakr dan bersembunyi "
                       "tiga malam di gua Thawr. Ketika para pelacak berdiri di mulut gua, ia berkata kepada Abū "
                       "Bakr agar tidak bersedih, sebab Allah bersama mereka.",
                       "ترك عليًّا في فراشه وخرج مع أبي بكر فاختبأا في غار ثور ثلاث ليال، فلما وقف الطلب على فم "
                       "الغار قال لصاحبه: لا تحزن إن الله معنا."),
                     "Q 9:40 · Ṣaḥīḥ al-Bukhārī 3653"),
               story(t("Arrival in Madīnah", "Tiba di Madīnah", "الوصول إلى المدينة"),
                     t("The people of Madīnah came out to welcome him with joy. He built the mosque and joined the "
                       "emigrants and the Anṣār as brothers.",
                       "Penduduk Madīnah keluar menyambutnya dengan gembira. Ia membangun masjid dan mempersaudarakan "
                       "kaum Muhājirīn dengan kaum Anṣār.",
                       "خرج أهل المدينة يستقبلونه فرحين، فبنى المسجد وآخى بين المهاجرين والأنصار."),
                     "Ṣaḥīḥ al-Bukhārī 3906 · Ibn Hishām, al-Sīrah al-Nabawiyyah")}),
      chapter("08", t("Badr (2 AH)", "Badar (2 H)", "بدر (٢ هـ)"),
              t("At the wells of Badr some 313 believers met an army three times their number, and won.",
                "Di sumur-sumur Badar sekitar 313 orang beriman menghadapi pasukan tiga kali lipat, dan menang.",
                "عند آبار بدر لقي نحو ثلاثمئة وثلاثة عشر مؤمنًا جيشًا يفوقهم ثلاثة أضعاف، فانتصروا."),
              {story(t("The night before", "Malam sebelum perang", "ليلة المعركة"),
                     t("He spent the night before the battle in prayer, raising his hands until his cloak slipped "
                       "from his shoulders, asking Allah to fulfil His promise.",
                       "Ia melewatkan malam sebelum perang dengan berdoa, mengangkat tangan hingga selendangnya jatuh "
                       "dari pundak, memohon Allah memenuhi janji-Nya.",
                       "بات ليلة المعركة يدعو ربه رافعًا يديه حتى سقط رداؤه عن منكبيه، يسأل الله أن ينجز له ما "
                       "وعده."),
                     "Ṣaḥīḥ Muslim 1763"),
               story(t("Help from above", "Pertolongan dari langit", "المدد من السماء"),
                     t("Allah reinforced the believers with angels and sent down calm and rain upon them. The "
                       "leaders of Quraysh fell, and the day was named the Day of the Criterion.",
                       "Allah menguatkan orang beriman dengan para malaikat serta menurunkan ketenangan dan hujan. "
                       "Para pemimpin Quraysh tewas, dan hari itu dinamai Hari Furqān.",
                       "أمدّ الله المؤمنين بالملائكة، وأنزل عليهم النعاس أمنة والمطر، فقُتل صناديد قريش، وسُمّي "
                       "ذلك اليوم يوم الفرقان."),
                     "Q 8:9–12 · Q 8:41")}),
      chapter("09", t("Uḥud (3 AH)", "Uhud (3 H)", "أحد (٣ هـ)"),
              t("A victory turned into a trial when the archers left their post, and the Prophet ﷺ was wounded.",
                "Kemenangan berubah menjadi ujian ketika para pemanah meninggalkan pos mereka, dan Nabi ﷺ terluka.",
                "تحوّل النصر إلى ابتلاء حين ترك الرماة مواقعهم، وجُرح النبي ﷺ."),
              {story(t("The archers' hill", "Bukit para pemanah", "جبل الرماة"),
                     t("He told fifty archers never to leave their hill. Seeing the enemy flee, most came down for "
                       "the spoils; Khālid ibn al-Walīd's riders swept round behind them, and many fell, Ḥamzah "
                       "among them.",
                       "Ia memerintahkan lima puluh pemanah agar tidak meninggalkan bukit mereka. Melihat musuh "
                       "lari, kebanyakan turun mengejar rampasan; pasukan berkuda Khālid ibn al-Walīd memutar ke "
                       "belakang, dan banyak yang gugur, di antaranya Ḥamzah.",
                       "أمر خمسين راميًا ألا يبرحوا جبلهم، فلما رأوا العدو منهزمًا نزل أكثرهم للغنيمة، فالتفّت "
                       "خيل خالد بن الوليد من خلفهم، واستُشهد كثيرون منهم حمزة."),
                     "Ṣaḥīḥ al-Bukhārī 3039 · Q 3:152")}),
      chapter("10", t("Al-Khandaq (5 AH)", "Al-Khandaq (5 H)", "الخندق (٥ هـ)"),
              t("Besieged by an alliance of tribes, Madīnah dug a trench on the advice of Salmān al-Fārisī.",
                "Dikepung persekutuan kabilah, Madīnah menggali parit atas saran Salmān al-Fārisī.",
                "لما حاصرت الأحزاب المدينة حفر المسلمون الخندق بمشورة سلمان الفارسي."),
              {story(t("The trench", "Parit", "الخندق"),
                     t("On Salmān al-Fārisī's advice the Muslims dug a trench across the open north of Madīnah, the "
                       "Prophet ﷺ carrying earth with them. After weeks of siege a bitter wind scattered the allied "
                       "tribes.",
                       "Atas saran Salmān al-Fārisī kaum Muslim menggali parit di sisi utara Madīnah yang terbuka, "
                       "dan Nabi ﷺ ikut mengangkut tanah bersama mereka. Setelah berminggu-minggu dikepung, angin "
                       "kencang yang dingin mencerai-beraikan pasukan sekutu.",
                       "حفر المسلمون بمشورة سلمان الفارسي خندقًا في شمال المدينة المكشوف، والنبي ﷺ ينقل التراب "
                       "معهم، وبعد أسابيع من الحصار فرّقت ريح باردة شديدة جموع الأحزاب."),
                     "Q 33:9–11 · Ṣaḥīḥ al-Bukhārī 4101")}),
      chapter("11", t("Treaty of Ḥudaybiyyah", "Perjanjian Ḥudaybiyyah", "صلح الحديبية"),
              t("Turned back from ʿUmrah, the Muslims agreed a truce that the Qurʾān called a clear victory.",
                "Tertahan dari umrah, kaum Muslim menyepakati gencatan senjata yang disebut Al-Qur'an kemenangan "
                "yang nyata.",
                "صُدّ المسلمون عن العمرة فعقدوا صلحًا سمّاه القرآن فتحًا مبينًا."),
              {story(t("The pledge under the tree", "Baiat di bawah pohon", "بيعة الرضوان"),
                     t("When word spread that ʿUthmān had been killed in Makkah, the believers pledged under a tree "
                       "to stand by the Prophet ﷺ, and Allah declared that He was pleased with them.",
                       "Ketika tersiar kabar ʿUthmān terbunuh di Makkah, orang-orang beriman berbaiat di bawah pohon "
                       "untuk setia kepada Nabi ﷺ, dan Allah menyatakan rida kepada mereka.",
                       "لما شاع أن عثمان قُتل بمكة بايع المؤمنون النبي ﷺ تحت الشجرة، فأنزل الله رضاه عنهم."),
                     "Q 48:18 · Ṣaḥīḥ al-Bukhārī 4169"),
               story(t("A clear victory", "Kemenangan yang nyata", "الفتح المبين"),
                     t("The terms seemed harsh, and some companions were grieved. Yet the truce let Islam spread in "
                       "peace, and Sūrat al-Fatḥ was revealed on the way home.",
                       "Syarat-syaratnya tampak berat, dan sebagian sahabat bersedih. Namun gencatan senjata itu "
                       "membuat Islam tersebar dengan damai, dan Surah al-Fatḥ turun dalam perjalanan pulang.",
                       "بدت شروط الصلح قاسية وحزن لها بعض الصحابة، لكن الهدنة أتاحت للإسلام أن ينتشر في سلام، "
                       "ونزلت سورة الفتح في طريق العودة."),
                     "Q 48:1 · Ṣaḥīḥ al-Bukhārī 2731")}),
      chapter("12", t("Conquest of Makkah (8 AH)", "Fatḥ Makkah (8 H)", "فتح مكة (٨ هـ)"),
              t("When Quraysh broke the truce, ten thousand entered Makkah almost without a fight.",
                "Ketika Quraysh melanggar perjanjian, sepuluh ribu orang memasuki Makkah hampir tanpa pertempuran.",
                "لما نقضت قريش العهد دخل عشرة آلاف مكة دون قتال يُذكر."),
              {story(t("The idols fall", "Berhala-berhala runtuh", "سقوط الأصنام"),
                     t("He entered Makkah with his head bowed, circled the Kaʿbah and struck down its idols, "
                       "reciting that the truth had come and falsehood had vanished.",
                       "Ia memasuki Makkah dengan kepala tertunduk, bertawaf mengelilingi Kaʿbah dan merobohkan "
                       "berhala-berhalanya sambil membaca bahwa kebenaran telah datang dan kebatilan telah lenyap.",
                       "دخل مكة مطأطئ الرأس، فطاف بالكعبة وجعل يطعن الأصنام وهو يتلو: جاء الحق وزهق الباطل."),
                     "Q 17:81 · Ṣaḥīḥ al-Bukhārī 4287"),
               story(t("No blame on you today", "Tiada cercaan atas kalian hari ini", "لا تثريب عليكم اليوم"),
                     t("Before the people who had driven him out and fought him for years, he declared a general "
                       "pardon, as Yūsuf had once forgiven his brothers.",
                       "Di hadapan orang-orang yang dulu mengusir dan memeranginya bertahun-tahun, ia mengumumkan "
                       "pengampunan umum, sebagaimana Yūsuf dahulu memaafkan saudara-saudaranya.",
                       "وقف أمام من أخرجوه وحاربوه سنين فأعلن العفو العام، كما عفا يوسف من قبل عن إخوته."),
                     "Q 12:92 · Ibn Hishām, al-Sīrah al-Nabawiyyah")}),
      chapter("13", t("Farewell pilgrimage (10 AH)", "Haji Wadāʿ (10 H)", "حجة الوداع (١٠ هـ)"),
              t("His only Ḥajj, with a sermon on the sanctity of life, property and honour.",
                "Satu-satunya haji beliau, dengan khutbah tentang kehormatan jiwa, harta dan martabat.",
                "حجته الوحيدة، وفيها خطبته في حرمة الدماء والأموال والأعراض."),
              {story(t("The sermon at ʿArafah", "Khutbah di ʿArafah", "خطبة عرفة"),
                     t("Before a vast crowd he declared lives, property and honour sacred, abolished usury and the "
                       "blood feuds of the age of ignorance, and urged kindness to women.",
                       "Di hadapan lautan manusia ia menyatakan jiwa, harta dan kehormatan itu suci, menghapus riba "
                       "dan dendam darah zaman jahiliah, serta berpesan agar berbuat baik kepada perempuan.",
                       "أعلن أمام الجموع حرمة الدماء والأموال والأعراض، ووضع ربا الجاهلية ودماءها، وأوصى بالنساء "
                       "خيرًا."),
                     "Ṣaḥīḥ Muslim 1218"),
               story(t("The religion perfected", "Agama yang disempurnakan", "إكمال الدين"),
                     t("On the day of ʿArafah the verse was revealed telling the believers that Allah had perfected "
                       "their religion and completed His favour upon them.",
                       "Pada hari ʿArafah turun ayat yang mengabarkan bahwa Allah telah menyempurnakan agama orang "
                       "beriman dan mencukupkan nikmat-Nya atas mereka.",
                       "نزلت يوم عرفة الآية التي أخبرت المؤمنين أن الله أكمل لهم دينهم وأتمّ عليهم نعمته."),
                     "Q 5:3 · Ṣaḥīḥ al-Bukhārī 45")}),
      chapter("14", t("Death (11 AH)", "Wafat (11 H)", "الوفاة (١١ هـ)"),
              t("He fell ill in Madīnah and passed away in the room of ʿĀʾishah, at sixty-three.",
                "Ia jatuh sakit di Madīnah dan wafat di kamar ʿĀʾishah pada usia enam puluh tiga tahun.",
                "مرض بالمدينة وتوفي في حجرة عائشة عن ثلاث وستين سنة."),
              {story(t("The last look", "Pandangan terakhir", "النظرة الأخيرة"),
                     t("Too ill to lead the prayer, he named Abū Bakr to lead it. On his last morning he lifted the "
                       "curtain of his room and smiled to see the believers standing in rows.",
                       "Karena terlalu sakit untuk mengimami salat, ia menunjuk Abū Bakr. Pada pagi terakhirnya ia "
                       "menyingkap tirai kamarnya dan tersenyum melihat orang beriman berdiri dalam saf.",
                       "لما اشتدّ مرضه أمر أبا بكر أن يصلّي بالناس، وفي صبيحة يومه الأخير كشف ستر حجرته فتبسّم "
                       "وهو يرى المؤمنين صفوفًا."),
                     "Ṣaḥīḥ al-Bukhārī 680"),
               story(t("Abū Bakr's word", "Perkataan Abū Bakr", "كلمة أبي بكر"),
                     t("When people could not accept that he had died, Abū Bakr said that whoever worshipped "
                       "Muḥammad, Muḥammad had died, and whoever worshipped Allah, Allah is alive and never dies.",
                       "Ketika orang-orang tak dapat menerima wafatnya, Abū Bakr berkata: siapa yang menyembah "
                       "Muḥammad, Muḥammad telah wafat; siapa yang menyembah Allah, Allah Maha Hidup dan tidak "
                       "akan mati.",
                       "لما لم يصدّق الناس موته قال أبو بكر: من كان يعبد محمدًا فإن محمدًا قد مات، ومن كان يعبد "
                       "الله فإن الله حيّ لا يموت."),
                     "Q 3:144 · Ṣaḥīḥ al-Bukhārī 3668")}),
  };
}

}  // namespace seerah_rows
}  // namespace

// The definition is const, which at namespace scope would normally make it private to this file;
// the extern declaration in the included header gives it external linkage, so other files can link
// to it. It is filled by running table() during static initialization, and the order of that
// between source files is not fixed. Use it, and seerahChapterOrFirst, from code that runs after
// main has started and not from another file's static initializer, which could find the vector
// still empty. After that it does not change, so references to its chapters and stories stay valid
// until static objects are destroyed at exit.
const std::vector<SeerahChapter> kSeerahChapters = seerah_rows::table();

// Looks a chapter up by its text key and always hands back an entry of kSeerahChapters itself, not
// a copy, so the caller may keep the reference while the program runs and must not expect to own
// it. "08" gives the eighth entry; "8", an empty string or any other text gives the first. There
// is no separate signal for an unknown number: a caller that needs to tell the cases apart can
// compare the number of the returned chapter with the one it asked for. Asking for "99" returns a
// chapter whose number is "01".
const SeerahChapter& seerahChapterOrFirst(const QString& number) {
  // The loop variable must stay a reference. With a plain value each pass would copy a chapter
  // with all its stories, and the return below would refer to a local copy that is gone once the
  // function ends. A linear search is enough here: the table has 14 rows, so a lookup makes at
  // most 14 string comparisons, and no index has to be kept in step with the rows.
  for (const SeerahChapter& c : kSeerahChapters) {
    // This is exact text equality, with no trimming and no conversion to a number. "06" fails
    // against "01" to "05" and returns on the sixth pass, while "6", "006" or " 06" match no row
    // and run through the whole table. Digits of another script do not match either, even though
    // the Arabic titles use them for years. The first match wins, so if two rows shared a number
    // the later one could not be reached through this function.
    if (c.number == number) return c;
  }
  // Reached when no row matched. The result is chapter "01" only because that row stands first in
  // table(); the number is not looked up here, so placing another chapter ahead of it would change
  // the fallback without any error. Calling front() on an empty vector is undefined behaviour, so
  // the table must keep at least one row.
  return kSeerahChapters.front();
}
