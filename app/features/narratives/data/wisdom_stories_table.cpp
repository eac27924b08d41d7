// Seven short stories from Islamic history, in English, Indonesian and Arabic. The texts are the
// project's own retellings of the sources each story names (see assets/NOTICE).
#include "app/features/narratives/data/wisdom_stories.h"

// Each table's helpers in a namespace of their own: the tables are compiled together.
namespace {
namespace story_rows {

// Short alias that keeps the rows below readable. It is a plain function pointer, and that shapes
// every call: default arguments do not carry through a pointer, so all three texts must be written
// out each time, and taking the address with auto only compiles while fromUtf8 has a single
// overload. The argument order is English, Indonesian, Arabic, as in t("Baghdad", "Bagdad",
// "بغداد"). All three have the same type, so the compiler will not notice two languages that have
// been swapped.
constexpr auto t = &L10n3::fromUtf8;

// Builds one row. The parameters run setting, title, body, while Story declares title before
// setting, so do not copy the order from the struct. Setting and title are both L10n3, and a
// swapped pair would compile and show the place as the heading: in the first row "Madīnah" is the
// setting and "The well of Rūmah" the title. The source is a single plain string, not an L10n3,
// because it is the same in every language.
detail::Story story(L10n3 setting, L10n3 title, L10n3 body, const char* source) {
  // The designated initializers have to follow the declaration order of Story's fields, so
  // reordering the struct means reordering these lines too. Naming the fields is also what puts
  // the differently ordered parameters in the right place. The three texts were taken by value and
  // are not used again, so they can be moved from. The source needs an explicit UTF-8 decode
  // because it contains letters such as ʿ and ū and the "·" separator.
  return {.title = std::move(title),
          .setting = std::move(setting),
          .body = std::move(body),
          .source = QString::fromUtf8(source)};
}

// Assembles the whole table in memory, decoding every text in all three languages whatever
// language is in use. The braced list makes the vector copy each Story, since initializer_list
// elements are const and cannot be moved out. That cost is paid once, because the only call is the
// one that initializes kWisdomStories.
std::vector<detail::Story> table() {
  // Row order is the order readers of kWisdomStories get, so inserting or moving a row shifts the
  // index of those after it. Settings are not unique: the last two rows are both "Baghdad", so a
  // setting cannot identify a story. Each long text is one literal split over several lines, which
  // the compiler joins with nothing in between; the space before a closing quote is therefore part
  // of the sentence, and dropping it would run two words together. A comma belongs only between
  // languages. Numbers are typed by hand per language, as in "1187 CE" and "١١٨٧ م". A source
  // naming one work has no " · ".
  return {
      story(t("Madīnah", "Madīnah", "المدينة"), t("The well of Rūmah", "Sumur Rūmah", "بئر رومة"),
            t("In Madīnah sweet water was sold by the bucket from the well of Rūmah. The Prophet ﷺ promised "
              "Paradise to whoever would buy it for the Muslims, and ʿUthmān ibn ʿAffān bought it and gave it to "
              "all. The endowment grew into a palm grove, and its income, now from a hotel as well, still serves "
              "the poor and the mosque in his name.",
              "Di Madīnah air tawar dijual per timba dari sumur Rūmah. Nabi ﷺ menjanjikan surga bagi siapa yang "
              "membelinya untuk kaum Muslim, dan ʿUthmān ibn ʿAffān membelinya lalu memberikannya untuk semua. "
              "Wakaf itu tumbuh menjadi kebun kurma, dan hasilnya, kini juga dari sebuah hotel, masih melayani "
              "fakir miskin dan masjid atas namanya.",
              "كان الماء العذب بالمدينة يُباع بالدلو من بئر رومة، فوعد النبي ﷺ بالجنة من يشتريها للمسلمين، "
              "فاشتراها عثمان بن عفان وجعلها للناس كافة. ونما الوقف حتى صار بستان نخل، وما زال ريعه، ومنه اليوم "
              "ريع فندق، يُصرف على الفقراء والمسجد باسمه."),
            "Jāmiʿ al-Tirmidhī 3703 · Ṣaḥīḥ al-Bukhārī 2778"),
      story(t("Umayyad caliphate", "Kekhalifahan Umayyah", "الخلافة الأموية"),
            t("This world is a bridge", "Dunia adalah jembatan", "الدنيا قنطرة"),
            t("When ʿUmar ibn ʿAbd al-ʿAzīz became caliph, he wrote to al-Ḥasan al-Baṣrī asking for counsel. The "
              "old scholar answered that this world is a bridge to be crossed, not a house to settle in; that "
              "the just ruler is a shepherd who seeks pasture for his flock; and that the caliph would stand "
              "alone before Allah with none of his courtiers.",
              "Ketika ʿUmar ibn ʿAbd al-ʿAzīz menjadi khalifah, ia menyurati al-Ḥasan al-Baṣrī meminta nasihat. "
              "Ulama tua itu menjawab bahwa dunia adalah jembatan untuk diseberangi, bukan rumah untuk ditinggali; "
              "bahwa pemimpin yang adil ialah penggembala yang mencarikan padang rumput bagi gembalaannya; dan "
              "bahwa sang khalifah akan berdiri sendirian di hadapan Allah tanpa para pembesarnya.",
              "لما ولي عمر بن عبد العزيز الخلافة كتب إلى الحسن البصري يستنصحه، فأجابه الشيخ بأن الدنيا قنطرة "
              "تُعبر لا دار تُسكن، وأن الإمام العادل كالراعي الشفيق يرتاد لغنمه أطيب المرعى، وأن الخليفة سيقف بين "
              "يدي الله وحده بلا حاشية."),
            "Ibn Abī al-Dunyā, Dhamm al-Dunyā · Ibn al-Jawzī, Sīrat ʿUmar ibn ʿAbd al-ʿAzīz"),
      story(t("1187 CE / 583 AH", "1187 M / 583 H", "١١٨٧ م / ٥٨٣ هـ"),
            t("Jerusalem without vengeance", "Yerusalem tanpa balas dendam", "القدس بلا انتقام"),
            t("When Ṣalāḥ al-Dīn retook Jerusalem, many expected the slaughter the city had suffered when the "
              "Crusaders took it in 1099. Instead he granted terms: its people could ransom themselves and "
              "leave with their goods, the poor were freed without ransom, and churches were left to Christian "
              "worship. Even his enemies remembered his mercy.",
              "Ketika Ṣalāḥ al-Dīn merebut kembali Yerusalem, banyak yang mengira akan terjadi pembantaian seperti "
              "saat Tentara Salib merebutnya pada 1099. Ia justru memberi jaminan: penduduk boleh menebus diri dan "
              "pergi membawa harta, kaum miskin dibebaskan tanpa tebusan, dan gereja dibiarkan untuk ibadah umat "
              "Kristen. Bahkan musuhnya pun mengenang kemurahan hatinya.",
              "لما استردّ صلاح الدين بيت المقدس توقّع كثيرون مذبحة كالتي نزلت بالمدينة حين أخذها الصليبيون سنة "
              "١٠٩٩، لكنه أعطى أهلها الأمان: يفتدون أنفسهم ويخرجون بأموالهم، وأُطلق الفقراء بلا فداء، وتُركت "
              "الكنائس لعبادة النصارى. وذكر له أعداؤه رحمته."),
            "Ibn Shaddād, al-Nawādir al-Sulṭāniyyah · Ibn al-Athīr, al-Kāmil fī al-Tārīkh"),
      story(t("Year 10 of Prophethood", "Tahun ke-10 kenabian", "السنة العاشرة من البعثة"),
            t("A night journey and a gift", "Perjalanan malam dan sebuah hadiah", "رحلة ليلية وهدية"),
            t("After a year of grief the Prophet ﷺ was carried by night from Makkah to Jerusalem, where he led "
              "the prophets in prayer, then raised through the heavens. There fifty daily prayers were enjoined; "
              "at Mūsā's urging he asked again and again for less, until five remained, weighing fifty in reward: "
              "a gift to every believer.",
              "Setelah setahun penuh duka, Nabi ﷺ diperjalankan pada malam hari dari Makkah ke Baitulmaqdis, "
              "mengimami para nabi, lalu dinaikkan menembus langit. Di sana lima puluh salat sehari diwajibkan; "
              "atas desakan Mūsā ia berulang kali memohon keringanan, hingga tersisa lima dengan pahala lima "
              "puluh: hadiah bagi setiap mukmin.",
              "بعد عام من الحزن أُسري بالنبي ﷺ ليلًا من مكة إلى بيت المقدس فصلّى بالأنبياء إمامًا، ثم عُرج به "
              "في السماوات، وهناك فُرضت خمسون صلاة، فما زال يسأل التخفيف بمشورة موسى حتى صارت خمسًا بأجر خمسين: "
              "هدية لكل مؤمن."),
            "Q 17:1 · Ṣaḥīḥ al-Bukhārī 349"),
      story(t("Iraq", "Irak", "العراق"),
            t("The highwayman and the verse", "Perampok dan sebuah ayat", "قاطع الطريق والآية"),
            t("Al-Fuḍayl ibn ʿIyāḍ robbed travellers on the roads between Abīward and Sarakhs. One night, "
              "climbing a wall, he heard a verse asking whether the time had not come for believers' hearts to "
              "humble themselves, and he answered that it had. He repented, studied in Kufa, and became one of "
              "the great scholars and ascetics of Makkah.",
              "Al-Fuḍayl ibn ʿIyāḍ merampok para musafir di jalan antara Abīward dan Sarakhs. Suatu malam, saat "
              "memanjat tembok, ia mendengar ayat yang bertanya apakah belum tiba waktunya hati orang beriman "
              "khusyuk, dan ia menjawab bahwa waktunya telah tiba. Ia bertobat, menuntut ilmu di Kufah, dan menjadi "
              "salah satu ulama dan ahli zuhud besar di Makkah.",
              "كان الفضيل بن عياض يقطع الطريق بين أبيورد وسرخس، فبينا هو يرتقي جدارًا ليلًا سمع تاليًا يتلو: "
              "ألم يأنِ للذين آمنوا أن تخشع قلوبهم لذكر الله؟ فقال: بلى يا رب قد آن. فتاب وطلب العلم بالكوفة، "
              "وصار من كبار علماء مكة وزهادها."),
            "al-Dhahabī, Siyar Aʿlām al-Nubalāʾ · Q 57:16"),
      story(t("Baghdad", "Bagdad", "بغداد"), t("The imam and the baker", "Sang imam dan tukang roti", "الإمام والخبّاز"),
            t("On a journey, Imam Aḥmad ibn Ḥanbal was turned away from a mosque for the night, and a baker took "
              "him home. All night the man kneaded dough and asked Allah's forgiveness. He said every prayer he "
              "made had been answered but one: to meet Imam Aḥmad. The imam told him who his guest was, and "
              "marvelled at the power of seeking forgiveness.",
              "Dalam sebuah perjalanan, Imam Aḥmad ibn Ḥanbal dilarang bermalam di sebuah masjid, lalu seorang "
              "tukang roti membawanya pulang. Sepanjang malam lelaki itu menguleni adonan sambil beristigfar. Ia "
              "berkata semua doanya telah dikabulkan kecuali satu: bertemu Imam Aḥmad. Sang imam memberi tahu "
              "siapa tamunya, dan takjub akan kekuatan istigfar.",
              "نزل الإمام أحمد بن حنبل في سفر فمُنع من المبيت في مسجد، فآواه خبّاز إلى بيته، فجعل الرجل يعجن "
              "طوال الليل ويستغفر، وقال إن الله أجاب كل دعواته إلا واحدة: أن يلقى الإمام أحمد. فأخبره الإمام "
              "بضيفه، وعجب من بركة الاستغفار."),
            "Traditional account · Sunan Ibn Mājah 3819"),
      story(t("Baghdad", "Bagdad", "بغداد"),
            t("The guest who did not count", "Tamu yang tidak menghitung", "الضيف الذي لم يعدّ"),
            t("Al-Shāfiʿī stayed a night with Aḥmad ibn Ḥanbal, whose daughter watched him: he ate well, did not "
              "rise for night prayer, and prayed Fajr without fresh ablution. In the morning he explained that he "
              "had lain awake drawing rulings from a single hadith for the Muslims. Worship, she learned, is "
              "measured by presence of heart, not by count.",
              "Al-Shāfiʿī bermalam di rumah Aḥmad ibn Ḥanbal, dan putri Aḥmad memperhatikannya: ia makan dengan "
              "lahap, tidak bangun salat malam, dan salat Subuh tanpa berwudu lagi. Paginya ia menjelaskan bahwa "
              "semalaman ia terjaga menggali hukum dari satu hadis untuk kaum Muslim. Putri itu belajar bahwa "
              "ibadah diukur dengan hadirnya hati, bukan hitungan.",
              "بات الشافعي عند أحمد بن حنبل، فرقبته ابنة أحمد: أكل كثيرًا، ولم يقم الليل، وصلّى الفجر بغير وضوء "
              "جديد. فلما أصبح أخبر أنه بات ساهرًا يستنبط من حديث واحد مسائل ينتفع بها المسلمون، فعلمت أن العبادة "
              "تُقاس بحضور القلب لا بالعدد."),
            "Traditional account in the manāqib of al-Shāfiʿī and Aḥmad"),
  };
}

}  // namespace story_rows
}  // namespace

// A namespace-scope const normally has internal linkage; the extern declaration in the included
// header is what makes this definition visible to other translation units, so that include must
// stay. The vector is filled by dynamic initialization, before which it is empty. Code that runs
// while another translation unit initializes its own globals must not read it, as the order
// between units is not fixed. The pointer t is constexpr and so is ready before table() runs.
// Being const, the vector never grows, so references to its stories stay valid until static
// objects are destroyed at exit.
const std::vector<detail::Story> kWisdomStories = story_rows::table();
