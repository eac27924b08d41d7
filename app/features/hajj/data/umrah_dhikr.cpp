#include "app/features/hajj/data/umrah_dhikr.h"

// The Arabic of the takbir at the Black Stone, of the supplication between the Yemeni Corner and
// the Stone and of the words on Ṣafā and Marwah is that of the hajj chapters of the bundled
// du'a collection; the verse is copied from the Qur'an text of the program (its opening clause,
// as the Prophet recited it coming near Ṣafā). Transliterations, meanings and the Indonesian and
// Arabic "when" texts are the project's own (listed for review in assets/NOTICE).
const std::vector<UmrahDhikr>& umrahDhikr(UmrahMode mode) {
  static const std::vector<UmrahDhikr> tawaf{
      {.when = {.en = QStringLiteral("At the Black Stone, as you begin the first round"),
                .id = QStringLiteral("Di Hajar Aswad, saat memulai putaran pertama"),
                .ar = QStringLiteral("عند الحجر الأسود، في بداية الشوط الأول")},
       .arabic = QStringLiteral("بِسْمِ ٱللَّهِ وَٱللَّهُ أَكْبَر"),
       .transliteration = QStringLiteral("Bismillāhi wallāhu akbar"),
       .meaning = {.en = QStringLiteral("In the name of Allah, and Allah is the Greatest."),
                   .id = QStringLiteral("Dengan nama Allah, dan Allah Maha Besar."),
                   .ar = std::nullopt},
       .source = QStringLiteral("Ahmad 4628 (Ibn ʿUmar), Bayhaqi 9323")},
      {.when = {.en = QStringLiteral("At the Black Stone, every round (touch it or point to it)"),
                .id = QStringLiteral("Di Hajar Aswad, setiap putaran (sentuh atau beri isyarat ke arahnya)"),
                .ar = QStringLiteral("عند الحجر الأسود في كل شوط (استلمه أو أشر إليه)")},
       .arabic = QStringLiteral("اللَّهُ أَكْبَرُ"),
       .transliteration = QStringLiteral("Allāhu akbar"),
       .meaning = {.en = QStringLiteral("Allah is the Greatest."),
                   .id = QStringLiteral("Allah Maha Besar."),
                   .ar = std::nullopt},
       .source = QStringLiteral("Bukhari 1613")},
      {.when = {.en = QStringLiteral("Between the Yemeni Corner and the Black Stone"),
                .id = QStringLiteral("Antara Rukun Yamani dan Hajar Aswad"),
                .ar = QStringLiteral("بين الركن اليماني والحجر الأسود")},
       .arabic = QStringLiteral("رَبَّنَا ءَاتِنَا فِي الدُّنْيَا حَسَنَةً وَفِي الآخِرَةِ حَسَنَةً وَقِنَا عَذَابَ النَّارِ"),
       .transliteration =
           QStringLiteral("Rabbanā ātinā fid-dunyā ḥasanatan wa fil-ākhirati ḥasanatan wa qinā ʿadhāban-nār"),
       .meaning = {.en =
                       QStringLiteral("Our Lord, give us good in this world and good in the Hereafter, and protect us "
                                      "from the punishment of the Fire."),
                   .id = QStringLiteral("Ya Tuhan kami, berilah kami kebaikan di dunia dan kebaikan di akhirat, dan "
                                        "lindungilah kami dari azab neraka."),
                   .ar = std::nullopt},
       .source = QStringLiteral("Abu Dawud 1892")},
  };
  static const std::vector<UmrahDhikr> say{
      {.when = {.en = QStringLiteral("Coming near Ṣafā, at the start of saʿy"),
                .id = QStringLiteral("Saat mendekati Shafa, di awal sa'i"),
                .ar = QStringLiteral("عند الدنوّ من الصفا في بداية السعي")},
       .arabic = QStringLiteral("﴿إِنَّ ٱلصَّفَا وَٱلْمَرْوَةَ مِن شَعَآئِرِ ٱللَّهِ﴾ أَبْدَأُ بِمَا بَدَأَ اللَّهُ بِهِ"),
       .transliteration = QStringLiteral("Innaṣ-Ṣafā wal-Marwata min shaʿāʾirillāh. Abdaʾu bimā badaʾallāhu bih"),
       .meaning = {.en = QStringLiteral("Indeed, Ṣafā and Marwah are among the symbols of Allah. I begin with what "
                                        "Allah began with."),
                   .id = QStringLiteral("Sesungguhnya Shafa dan Marwah adalah sebagian dari syiar Allah. Aku memulai "
                                        "dengan apa yang Allah mulai."),
                   .ar = std::nullopt},
       .source = QStringLiteral("Quran 2:158, Muslim 1218")},
      {.when = {.en = QStringLiteral("On Ṣafā and on Marwah, facing the Kaʿbah: say it three times, making du'ā in "
                                     "between"),
                .id = QStringLiteral("Di atas Shafa dan Marwah, menghadap Ka'bah: ucapkan tiga kali, dengan berdoa di "
                                     "antaranya"),
                .ar = QStringLiteral("على الصفا وعلى المروة مستقبلًا الكعبة: قلها ثلاث مرات وادعُ بينها")},
       .arabic = QStringLiteral("اللَّهُ أَكْبَرُ، لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ لَا شَرِيكَ لَهُ، لَهُ المُلْكُ وَلَهُ الحَمْدُ وَهُوَ عَلَى كُلِّ شَيْءٍ قَدِيرٌ، "
                                "لَا إِلَهَ إِلَّا اللَّهُ وَحْدَهُ، أَنْجَزَ وَعْدَهُ، وَنَصَرَ عَبْدَهُ، وَهَزَمَ الأَحْزَابَ وَحْدَهُ"),
       .transliteration = QStringLiteral("Allāhu akbar. Lā ilāha illallāhu waḥdahu lā sharīka lah, lahul-mulku wa "
                                         "lahul-ḥamdu wa huwa ʿalā kulli shayʾin qadīr. Lā ilāha illallāhu waḥdah, "
                                         "anjaza waʿdah, wa naṣara ʿabdah, wa hazamal-aḥzāba waḥdah"),
       .meaning = {.en = QStringLiteral("Allah is the Greatest. There is no god but Allah alone, without partner; His "
                                        "is the dominion and His the praise, and He has power over all things. There "
                                        "is no god but Allah alone: He kept His promise, helped His servant and alone "
                                        "put the confederates to flight."),
                   .id = QStringLiteral("Allah Maha Besar. Tiada tuhan selain Allah semata, tiada sekutu bagi-Nya; "
                                        "milik-Nya kerajaan dan milik-Nya segala puji, dan Dia Mahakuasa atas segala "
                                        "sesuatu. Tiada tuhan selain Allah semata: Dia menepati janji-Nya, menolong "
                                        "hamba-Nya, dan sendirian mengalahkan pasukan yang bersekutu."),
                   .ar = std::nullopt},
       .source = QStringLiteral("Muslim 1218")},
  };
  return mode == UmrahMode::say ? say : tawaf;
}
