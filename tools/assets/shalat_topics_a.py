"""Prayer guide topics 1 to 13: the essentials, the companion du'as and the first sunnah prayers."""

from shalat_topics_blocks import A, C, D, FATIHA, H, L, P, Q, TAKBIR, topic

TOPICS_A = [
    topic("how-to-pray", "essentials", "mosque",
          ("How to pray", "Cara shalat", "كيفية الصلاة"),
          ("Step-by-step for each of the five daily prayers.",
           "Langkah demi langkah untuk lima shalat fardu.",
           "خطوة بخطوة لكل من الصلوات الخمس."),
          [
              H("Rakʿah counts", "Jumlah rakaat", "عدد الركعات"),
              L([("Fajr — 2 rakʿah", "Subuh — 2 rakaat", "الفجر — ركعتان"),
                 ("Ẓuhr — 4 rakʿah", "Dzuhur — 4 rakaat", "الظهر — أربع ركعات"),
                 ("ʿAṣr — 4 rakʿah", "Ashar — 4 rakaat", "العصر — أربع ركعات"),
                 ("Maghrib — 3 rakʿah", "Maghrib — 3 rakaat", "المغرب — ثلاث ركعات"),
                 ("ʿIshāʾ — 4 rakʿah", "Isya — 4 rakaat", "العشاء — أربع ركعات")]),
              H("Each rakʿah", "Setiap rakaat", "في كل ركعة"),
              L([("Stand facing the qiblah with the intention in your heart for this prayer.",
                  "Berdiri menghadap kiblat dengan niat di dalam hati untuk shalat ini.",
                  "قف مستقبل القبلة ناويًا هذه الصلاة بقلبك."),
                 ("Raise your hands and say “Allāhu akbar” to begin (first rakʿah only).",
                  "Angkat kedua tangan dan ucapkan “Allāhu akbar” untuk memulai (hanya di rakaat pertama).",
                  "ارفع يديك وقل «الله أكبر» للدخول في الصلاة (في الركعة الأولى فقط)."),
                 ("Recite al-Fātiḥah, then in the first two rakʿah a further passage of the Qur'an.",
                  "Baca al-Fātiḥah, lalu pada dua rakaat pertama bacalah surah atau ayat lain.",
                  "اقرأ الفاتحة، ثم في الركعتين الأوليين ما تيسر من القرآن."),
                 ("Bow (rukūʿ) with a straight back, hands on the knees.",
                  "Rukuk dengan punggung lurus, kedua tangan di atas lutut.",
                  "اركع مستوي الظهر واضعًا يديك على ركبتيك."),
                 ("Rise and stand upright (iʿtidāl).", "Bangkit dan berdiri tegak (iktidal).",
                  "ارفع من الركوع حتى تعتدل قائمًا."),
                 ("Prostrate (sujūd) on forehead and nose, palms, knees and toes.",
                  "Sujud dengan dahi dan hidung, kedua telapak tangan, lutut dan ujung jari kaki.",
                  "اسجد على الجبهة والأنف والكفين والركبتين وأطراف القدمين."),
                 ("Sit briefly, then prostrate a second time.", "Duduk sejenak, lalu sujud kedua kalinya.",
                  "اجلس قليلًا ثم اسجد السجدة الثانية.")]),
              H("Sitting and closing", "Duduk dan penutup", "الجلوس والختام"),
              L([("After the second rakʿah sit for the tashahhud; in a 3- or 4-rakʿah prayer stand up again.",
                  "Setelah rakaat kedua duduk untuk tasyahud; pada shalat 3 atau 4 rakaat berdiri lagi.",
                  "بعد الركعة الثانية اجلس للتشهد، وفي الصلاة الثلاثية والرباعية قم بعده."),
                 ("In the last sitting add the ṣalawāt on the Prophet ﷺ and a du'a.",
                  "Pada duduk terakhir tambahkan shalawat kepada Nabi ﷺ dan doa.",
                  "في الجلوس الأخير زد الصلاة على النبي ﷺ والدعاء."),
                 ("End with “As-salāmu ʿalaykum wa raḥmatullāh” to the right, then to the left.",
                  "Akhiri dengan “As-salāmu ʿalaykum wa raḥmatullāh” ke kanan, lalu ke kiri.",
                  "اختم بالتسليم: «السلام عليكم ورحمة الله» عن اليمين ثم عن الشمال.")], numbered=True),
              TAKBIR,
              FATIHA,
              P("Recite aloud in the first two rakʿah of Fajr, Maghrib and ʿIshāʾ, and quietly in Ẓuhr and ʿAṣr. "
                "Keep calm in every position until the body settles.",
                "Bacaan dikeraskan pada dua rakaat pertama Subuh, Maghrib dan Isya, dan dipelankan pada Dzuhur dan "
                "Ashar. Lakukan setiap gerakan dengan tenang (tuma'ninah).",
                "يُجهر بالقراءة في الركعتين الأوليين من الفجر والمغرب والعشاء، ويُسرّ بها في الظهر والعصر. "
                "واطمئن في كل ركن حتى يستقر البدن."),
              C("Bukhari 757 · Muslim 397 · Bukhari 631"),
          ]),
    topic("wudu", "essentials", "water_drop",
          ("Wuḍūʾ", "Wudhu", "الوضوء"),
          ("The minor ablution — required before each salah.",
           "Bersuci ringan — disyaratkan sebelum setiap shalat.",
           "الطهارة الصغرى — واجبة قبل كل صلاة."),
          [
              H("Steps", "Langkah-langkah", "الخطوات"),
              L([("Intend wuḍūʾ and say “Bismillāh”.", "Berniat wudhu dan ucapkan “Bismillāh”.",
                  "انوِ الوضوء وقل «بسم الله»."),
                 ("Wash the hands up to the wrists three times.", "Basuh kedua telapak tangan tiga kali.",
                  "اغسل كفيك ثلاثًا."),
                 ("Rinse the mouth and the nose three times.", "Berkumur dan membersihkan hidung tiga kali.",
                  "تمضمض واستنشق واستنثر ثلاثًا."),
                 ("Wash the face three times, from hairline to chin and ear to ear.",
                  "Basuh wajah tiga kali, dari tempat tumbuh rambut sampai dagu dan dari telinga ke telinga.",
                  "اغسل وجهك ثلاثًا من منابت الشعر إلى الذقن ومن الأذن إلى الأذن."),
                 ("Wash the right arm up to and including the elbow three times, then the left.",
                  "Basuh tangan kanan sampai siku tiga kali, lalu tangan kiri.",
                  "اغسل يدك اليمنى إلى المرفق ثلاثًا ثم اليسرى."),
                 ("Wipe the head once with wet hands, then the ears.",
                  "Usap kepala sekali dengan tangan basah, lalu kedua telinga.",
                  "امسح رأسك مرة بيديك المبللتين ثم أذنيك."),
                 ("Wash the right foot up to and including the ankle three times, then the left.",
                  "Basuh kaki kanan sampai mata kaki tiga kali, lalu kaki kiri.",
                  "اغسل رجلك اليمنى إلى الكعبين ثلاثًا ثم اليسرى.")], numbered=True),
              P("Washing the face, the arms, wiping the head and washing the feet, in order, are required by the "
                "verse; the schools differ on whether the order and the intention are conditions (the Ḥanafīs "
                "count them sunnah).",
                "Membasuh wajah, tangan, mengusap kepala dan membasuh kaki, secara berurutan, diwajibkan oleh ayat; "
                "para mazhab berbeda apakah urutan dan niat termasuk syarat (mazhab Hanafi menganggapnya sunnah).",
                "غسل الوجه واليدين ومسح الرأس وغسل الرجلين فرض بنص الآية، واختلفت المذاهب في اشتراط الترتيب "
                "والنية (والحنفية يعدّونهما سنة)."),
              H("What breaks wuḍūʾ", "Yang membatalkan wudhu", "نواقض الوضوء"),
              L([("Anything leaving the front or back passage.", "Apa pun yang keluar dari qubul atau dubur.",
                  "الخارج من السبيلين."),
                 ("Deep sleep and loss of consciousness.", "Tidur nyenyak dan hilang kesadaran.",
                  "النوم المستغرق وزوال العقل."),
                 ("Other causes differ between the schools (touching, bleeding); follow your school.",
                  "Sebab lain diperselisihkan mazhab (bersentuhan, darah); ikuti mazhab Anda.",
                  "وفي غيرها خلاف بين المذاهب (كاللمس والدم)، فاتبع مذهبك.")]),
              D(8, 0, "Ashhadu an lā ilāha illallāhu waḥdahū lā sharīka lah, wa ashhadu anna Muḥammadan ʿabduhū wa rasūluh.",
                "I bear witness that there is no god but Allah alone, without partner, and that Muhammad is His "
                "servant and messenger.",
                "Aku bersaksi bahwa tiada tuhan selain Allah semata, tiada sekutu bagi-Nya, dan Muhammad adalah "
                "hamba dan utusan-Nya.",
                "يقال بعد الفراغ من الوضوء."),
              C("Qur'an 5:6 · Bukhari 159 · Muslim 234"),
          ]),
    topic("ghusl", "essentials", "shower",
          ("Ghusl", "Mandi besar", "الغسل"),
          ("The full body purification — after janābah, menstruation, post-natal bleeding.",
           "Mandi penuh — setelah junub, haid, nifas.",
           "الطهارة الكبرى — بعد الجنابة والحيض والنفاس."),
          [
              H("When it is required", "Kapan diwajibkan", "متى يجب"),
              L([("After sexual intercourse or emission of sperm (janābah).",
                  "Setelah hubungan suami istri atau keluarnya mani (junub).",
                  "بعد الجماع أو خروج المني (الجنابة)."),
                 ("At the end of menstruation and of post-natal bleeding.", "Setelah selesai haid dan nifas.",
                  "عند انقطاع الحيض والنفاس."),
                 ("For a Muslim who dies (washed by others) and, in most schools, on embracing Islam.",
                  "Bagi muslim yang wafat (dimandikan) dan, menurut kebanyakan mazhab, saat masuk Islam.",
                  "للميت المسلم، وعند أكثر المذاهب لمن أسلم.")]),
              H("The complete way", "Cara yang sempurna", "الصفة الكاملة"),
              L([("Intend ghusl and say “Bismillāh”.", "Berniat mandi dan ucapkan “Bismillāh”.",
                  "انوِ الغسل وقل «بسم الله»."),
                 ("Wash the hands, then the private parts.", "Cuci kedua tangan, lalu kemaluan.",
                  "اغسل يديك ثم فرجك."),
                 ("Make a full wuḍūʾ.", "Berwudhu secara sempurna.", "توضأ وضوءك للصلاة."),
                 ("Pour water over the head three times, letting it reach the roots of the hair.",
                  "Siram kepala tiga kali hingga air sampai ke pangkal rambut.",
                  "أفض الماء على رأسك ثلاثًا حتى يبلغ أصول الشعر."),
                 ("Wash the whole body, the right side first, then the left.",
                  "Basuh seluruh tubuh, mulai sisi kanan lalu kiri.",
                  "اغسل سائر جسدك، مبتدئًا بالشق الأيمن ثم الأيسر.")], numbered=True),
              P("The minimum is the intention and water reaching every part of the skin and hair; the schools add "
                "rinsing the mouth and nose (Ḥanafī and Ḥanbalī) or rubbing (Mālikī).",
                "Batas minimalnya adalah niat dan air yang merata ke seluruh kulit dan rambut; sebagian mazhab "
                "menambahkan berkumur dan istinsyaq (Hanafi dan Hanbali) atau menggosok (Maliki).",
                "أقل الغسل النية وتعميم البدن والشعر بالماء، وزاد بعض المذاهب المضمضة والاستنشاق (الحنفية "
                "والحنابلة) أو الدلك (المالكية)."),
              C("Qur'an 5:6 · Bukhari 248 · Muslim 316"),
          ]),
    topic("tayammum", "essentials", "landscape",
          ("Tayammum", "Tayamum", "التيمم"),
          ("Dry ablution with clean earth — when water is unavailable or harmful.",
           "Bersuci dengan tanah/debu — saat air tidak ada atau berbahaya.",
           "الطهارة بالتراب الطاهر — عند فقد الماء أو الضرر باستعماله."),
          [
              H("When it is allowed", "Kapan dibolehkan", "متى يشرع"),
              L([("No water can be found after searching, or not enough for purification.",
                  "Tidak ada air setelah dicari, atau tidak cukup untuk bersuci.",
                  "فقد الماء بعد طلبه أو عدم كفايته."),
                 ("Water would harm you through illness or severe cold.",
                  "Air akan membahayakan karena sakit atau dingin yang sangat.",
                  "خوف الضرر من استعماله لمرض أو برد شديد."),
                 ("The water is needed for drinking.", "Air dibutuhkan untuk minum.",
                  "الحاجة إلى الماء للشرب.")]),
              H("How", "Caranya", "الصفة"),
              L([("Intend tayammum and say “Bismillāh”.", "Berniat tayamum dan ucapkan “Bismillāh”.",
                  "انوِ التيمم وقل «بسم الله»."),
                 ("Strike clean earth or dust once with both palms.",
                  "Tepukkan kedua telapak tangan sekali ke tanah atau debu yang suci.",
                  "اضرب بكفيك الصعيد الطاهر ضربة واحدة."),
                 ("Wipe the face with the palms.", "Usapkan ke wajah.", "امسح بهما وجهك."),
                 ("Wipe the back of each hand with the other palm.",
                  "Usap punggung tangan kanan dan kiri dengan telapak tangan lainnya.",
                  "امسح ظاهر كل كف بالأخرى.")], numbered=True),
              P("This is the way taught to ʿAmmār; the Shāfiʿīs and Ḥanafīs use two strikes, the second for the "
                "arms up to the elbows. Tayammum ends when water is found and can be used.",
                "Inilah cara yang diajarkan kepada ʿAmmar; mazhab Syafi'i dan Hanafi memakai dua tepukan, yang "
                "kedua untuk tangan sampai siku. Tayamum batal bila air ditemukan dan dapat dipakai.",
                "هذه الصفة التي علّمها النبي ﷺ عمارًا، والشافعية والحنفية يرون ضربتين، الثانية لليدين إلى "
                "المرفقين. ويبطل التيمم بوجود الماء والقدرة على استعماله."),
              C("Qur'an 4:43 · Bukhari 338 · Muslim 368"),
          ]),
    topic("recitations-in-salah", "companion", "menu_book",
          ("Recitations in salah", "Bacaan dalam shalat", "أذكار الصلاة"),
          ("The fixed du'as said at each station of the prayer.",
           "Doa-doa tetap di setiap rukun shalat.",
           "الأذكار المقررة في كل ركن من أركان الصلاة."),
          [
              H("Opening du'a", "Doa iftitah", "دعاء الاستفتاح"),
              D(15, 1, "Subḥānakallāhumma wa biḥamdika, wa tabārakasmuka, wa taʿālā jadduka, wa lā ilāha ghayruk.",
                "Glory be to You, O Allah, and praise; blessed is Your name, exalted Your majesty, and there is no "
                "god but You.",
                "Maha Suci Engkau ya Allah dan dengan memuji-Mu, Maha Berkah nama-Mu, Maha Tinggi keagungan-Mu, "
                "dan tiada tuhan selain Engkau.",
                "بعد تكبيرة الإحرام."),
              H("Bowing", "Rukuk", "الركوع"),
              D(16, 0, "Subḥāna rabbiyal-ʿaẓīm.", "Glory be to my Lord, the Magnificent.",
                "Maha Suci Tuhanku Yang Maha Agung.", "في الركوع.", count="3×"),
              H("Rising from bowing", "Bangkit dari rukuk", "الرفع من الركوع"),
              D(17, 0, "Samiʿallāhu liman ḥamidah.", "Allah hears whoever praises Him.",
                "Allah mendengar orang yang memuji-Nya.", "عند الرفع."),
              D(17, 1, "Rabbanā wa lakal-ḥamd, ḥamdan kathīran ṭayyiban mubārakan fīh.",
                "Our Lord, to You belongs the praise: much good and blessed praise.",
                "Wahai Tuhan kami, bagi-Mu segala puji, pujian yang banyak, baik dan penuh berkah.",
                "بعد الاعتدال."),
              H("Prostration", "Sujud", "السجود"),
              D(18, 0, "Subḥāna rabbiyal-aʿlā.", "Glory be to my Lord, the Most High.",
                "Maha Suci Tuhanku Yang Maha Tinggi.", "في السجود.", count="3×"),
              H("Between the two prostrations", "Di antara dua sujud", "بين السجدتين"),
              D(19, 0, "Rabbighfir lī, rabbighfir lī.", "My Lord, forgive me; my Lord, forgive me.",
                "Ya Tuhanku, ampunilah aku; ya Tuhanku, ampunilah aku.", "في الجلسة بين السجدتين."),
              H("Tashahhud", "Tasyahud", "التشهد"),
              D(21, 0,
                "At-taḥiyyātu lillāhi waṣ-ṣalawātu waṭ-ṭayyibāt, as-salāmu ʿalayka ayyuhan-nabiyyu wa raḥmatullāhi "
                "wa barakātuh, as-salāmu ʿalaynā wa ʿalā ʿibādillāhiṣ-ṣāliḥīn, ashhadu an lā ilāha illallāh, wa "
                "ashhadu anna Muḥammadan ʿabduhū wa rasūluh.",
                "All greetings, prayers and good words are for Allah. Peace be upon you, O Prophet, and Allah's "
                "mercy and blessings. Peace be upon us and upon Allah's righteous servants. I bear witness that "
                "there is no god but Allah, and that Muhammad is His servant and messenger.",
                "Segala penghormatan, shalawat dan kebaikan milik Allah. Semoga salam, rahmat dan berkah Allah "
                "tercurah kepadamu wahai Nabi. Semoga salam tercurah kepada kami dan hamba-hamba Allah yang saleh. "
                "Aku bersaksi tiada tuhan selain Allah dan Muhammad adalah hamba dan utusan-Nya.",
                "تشهد ابن مسعود رضي الله عنه."),
              H("Ṣalawāt on the Prophet ﷺ", "Shalawat kepada Nabi ﷺ", "الصلاة على النبي ﷺ"),
              D(22, 0,
                "Allāhumma ṣalli ʿalā Muḥammadin wa ʿalā āli Muḥammad, kamā ṣallayta ʿalā Ibrāhīma wa ʿalā āli "
                "Ibrāhīm, innaka ḥamīdun majīd. Allāhumma bārik ʿalā Muḥammadin wa ʿalā āli Muḥammad, kamā bārakta "
                "ʿalā Ibrāhīma wa ʿalā āli Ibrāhīm, innaka ḥamīdun majīd.",
                "O Allah, send prayers upon Muhammad and the family of Muhammad as You sent prayers upon Ibrahim "
                "and the family of Ibrahim; You are Praiseworthy, Glorious. O Allah, bless Muhammad and the family "
                "of Muhammad as You blessed Ibrahim and the family of Ibrahim; You are Praiseworthy, Glorious.",
                "Ya Allah, limpahkanlah shalawat kepada Muhammad dan keluarga Muhammad sebagaimana Engkau "
                "limpahkan kepada Ibrahim dan keluarga Ibrahim; sungguh Engkau Maha Terpuji lagi Maha Mulia. Ya "
                "Allah, berkahilah Muhammad dan keluarga Muhammad sebagaimana Engkau berkahi Ibrahim dan keluarga "
                "Ibrahim; sungguh Engkau Maha Terpuji lagi Maha Mulia.",
                "الصلاة الإبراهيمية."),
              H("Before the salām", "Sebelum salam", "قبل السلام"),
              D(23, 0,
                "Allāhumma innī aʿūdhu bika min ʿadhābil-qabr, wa min ʿadhābi jahannam, wa min fitnatil-maḥyā "
                "wal-mamāt, wa min sharri fitnatil-masīḥid-dajjāl.",
                "O Allah, I seek refuge in You from the punishment of the grave, the punishment of Hell, the trials "
                "of life and death, and the evil of the trial of the False Messiah.",
                "Ya Allah, aku berlindung kepada-Mu dari azab kubur, azab Jahanam, fitnah kehidupan dan kematian, "
                "dan dari keburukan fitnah Dajal.",
                "يستحب قبل السلام."),
              C("Abu Dawud 775 · Muslim 772 · Bukhari 831 · Bukhari 3370 · Muslim 588"),
          ]),
    topic("after-salah-dhikr", "companion", "spa",
          ("After-salah dhikr", "Dzikir setelah shalat", "أذكار بعد الصلاة"),
          ("Tasbīḥ Fāṭimah + Āyat al-Kursī + the muʿawwidhāt.",
           "Tasbīḥ Fāṭimah + Āyat al-Kursī + al-muʿawwidhāt.",
           "تسبيح فاطمة وآية الكرسي والمعوّذات."),
          [
              H("Right after the salām", "Segera setelah salam", "عقب السلام"),
              D(24, 0, "Astaghfirullāh (3×). Allāhumma antas-salām wa minkas-salām, tabārakta yā dhal-jalāli wal-ikrām.",
                "I ask Allah's forgiveness (three times). O Allah, You are Peace and from You is peace; blessed are "
                "You, Owner of majesty and honour.",
                "Aku memohon ampun kepada Allah (3×). Ya Allah, Engkau Maha Sejahtera dan dari-Mu kesejahteraan; "
                "Maha Berkah Engkau, wahai Pemilik keagungan dan kemuliaan.",
                "أول ما يقال بعد السلام."),
              D(24, 1,
                "Lā ilāha illallāhu waḥdahū lā sharīka lah, lahul-mulku wa lahul-ḥamd, wa huwa ʿalā kulli shayʾin "
                "qadīr. Allāhumma lā māniʿa limā aʿṭayta wa lā muʿṭiya limā manaʿta wa lā yanfaʿu dhal-jaddi "
                "minkal-jadd.",
                "There is no god but Allah alone, without partner; His is the dominion and His the praise, and He "
                "has power over all things. O Allah, none can withhold what You give or give what You withhold, and "
                "no one's fortune avails him against You.",
                "Tiada tuhan selain Allah semata, tiada sekutu bagi-Nya; milik-Nya kerajaan dan pujian, dan Dia "
                "Maha Kuasa atas segala sesuatu. Ya Allah, tiada yang dapat menghalangi apa yang Engkau beri dan "
                "tiada yang dapat memberi apa yang Engkau halangi, dan kekayaan tidak berguna di hadapan-Mu.",
                "التهليل بعد الصلاة."),
              H("Tasbīḥ Fāṭimah", "Tasbih Fatimah", "تسبيح فاطمة"),
              A("سُبْحَانَ اللَّهِ", "Subḥānallāh", "Glory be to Allah.", "Maha Suci Allah.", "التسبيح.", count="33×"),
              A("الْحَمْدُ لِلَّهِ", "Al-ḥamdu lillāh", "All praise is for Allah.", "Segala puji bagi Allah.",
                "التحميد.", count="33×"),
              A("اللَّهُ أَكْبَرُ", "Allāhu akbar", "Allah is the Greatest.", "Allah Maha Besar.", "التكبير.",
                count="33×"),
              P("Complete the hundred with “Lā ilāha illallāhu waḥdahū lā sharīka lah…” once.",
                "Genapkan seratus dengan “Lā ilāha illallāhu waḥdahū lā sharīka lah…” sekali.",
                "وتمام المئة: «لا إله إلا الله وحده لا شريك له…» مرة."),
              H("Āyat al-Kursī", "Ayat Kursi", "آية الكرسي"),
              Q("2:255",
                "Allāhu lā ilāha illā huwal-ḥayyul-qayyūm, lā taʾkhudhuhū sinatun wa lā nawm, lahū mā fis-samāwāti "
                "wa mā fil-arḍ, man dhal-ladhī yashfaʿu ʿindahū illā bi-idhnih, yaʿlamu mā bayna aydīhim wa mā "
                "khalfahum, wa lā yuḥīṭūna bishayʾin min ʿilmihī illā bimā shāʾ, wasiʿa kursiyyuhus-samāwāti "
                "wal-arḍ, wa lā yaʾūduhū ḥifẓuhumā, wa huwal-ʿaliyyul-ʿaẓīm.",
                "آية الكرسي، تُقرأ دبر كل صلاة."),
              H("The muʿawwidhāt", "Al-muʿawwidzāt", "المعوّذات"),
              Q("112:1-4", "Qul huwallāhu aḥad. Allāhuṣ-ṣamad. Lam yalid wa lam yūlad. Wa lam yakun lahū kufuwan aḥad.",
                "سورة الإخلاص."),
              Q("113:1-5",
                "Qul aʿūdhu birabbil-falaq. Min sharri mā khalaq. Wa min sharri ghāsiqin idhā waqab. Wa min sharrin-"
                "naffāthāti fil-ʿuqad. Wa min sharri ḥāsidin idhā ḥasad.",
                "سورة الفلق."),
              Q("114:1-6",
                "Qul aʿūdhu birabbin-nās. Malikin-nās. Ilāhin-nās. Min sharril-waswāsil-khannās. Alladhī yuwaswisu "
                "fī ṣudūrin-nās. Minal-jinnati wan-nās.",
                "سورة الناس."),
              P("After Fajr and Maghrib the three sūrahs are often said three times each.",
                "Setelah Subuh dan Maghrib ketiga surah ini biasa dibaca tiga kali.",
                "وبعد الفجر والمغرب تُقرأ كل سورة ثلاث مرات."),
              C("Muslim 591 · Bukhari 844 · Muslim 597 · Abu Dawud 1523"),
          ]),
    topic("rawatib", "sunnah", "event_note",
          ("Sunan Rawātib", "Sunnah rawatib", "السنن الرواتب"),
          ("The 12 confirmed daily sunnah rakʿah.",
           "12 rakaat sunnah muakkadah harian.",
           "اثنتا عشرة ركعة من السنن الراتبة في اليوم."),
          [
              H("The twelve", "Dua belas rakaat", "الاثنتا عشرة"),
              L([("2 before Fajr — the most emphasised of all.", "2 sebelum Subuh — yang paling ditekankan.",
                  "ركعتان قبل الفجر — وهما آكدها."),
                 ("4 before Ẓuhr (two sets of two) and 2 after it.", "4 sebelum Dzuhur (dua kali dua) dan 2 sesudahnya.",
                  "أربع قبل الظهر (ركعتان ركعتان) وركعتان بعدها."),
                 ("2 after Maghrib.", "2 sesudah Maghrib.", "ركعتان بعد المغرب."),
                 ("2 after ʿIshāʾ.", "2 sesudah Isya.", "ركعتان بعد العشاء.")]),
              P("“Whoever prays twelve rakʿah in a day and night, a house is built for him in Paradise.” Many also "
                "pray 2 before ʿAṣr, Maghrib and ʿIshāʾ as non-confirmed sunnah; some narrations give 2 rather than "
                "4 before Ẓuhr.",
                "“Barang siapa shalat dua belas rakaat sehari semalam, dibangunkan baginya rumah di surga.” Banyak "
                "pula yang shalat 2 rakaat sebelum Ashar, Maghrib dan Isya sebagai sunnah ghairu muakkadah; sebagian "
                "riwayat menyebut 2, bukan 4, sebelum Dzuhur.",
                "«من صلى اثنتي عشرة ركعة في يوم وليلة بُني له بهن بيت في الجنة». ويصلي كثيرون ركعتين قبل العصر "
                "والمغرب والعشاء سنة غير مؤكدة، وفي بعض الروايات ركعتان قبل الظهر بدل الأربع."),
              P("Pray them at home where you can; the two of Fajr are light, with al-Kāfirūn and al-Ikhlāṣ.",
                "Lebih utama dikerjakan di rumah; dua rakaat Fajar dibuat ringan, dengan al-Kāfirūn dan al-Ikhlāṣ.",
                "وصلاتها في البيت أفضل، وركعتا الفجر خفيفتان يُقرأ فيهما بالكافرون والإخلاص."),
              C("Muslim 728 · Tirmidhi 415"),
          ]),
    topic("witr", "sunnah", "nights_stay",
          ("Witr", "Witir", "الوتر"),
          ("The odd-numbered closing prayer of the night.",
           "Shalat ganjil penutup malam.",
           "الصلاة الوتر تختم بها قيام الليل."),
          [
              H("Time and number", "Waktu dan jumlah", "الوقت والعدد"),
              L([("From after ʿIshāʾ until Fajr; the last thing prayed at night.",
                  "Sejak setelah Isya sampai Subuh; menjadi penutup shalat malam.",
                  "من بعد العشاء إلى طلوع الفجر، ويُجعل آخر صلاة الليل."),
                 ("At least 1 rakʿah; commonly 3, and up to 11.", "Minimal 1 rakaat; umumnya 3, hingga 11.",
                  "أقله ركعة، وأكثر ما يُصلى ثلاث، وحتى إحدى عشرة."),
                 ("Three may be prayed as 2 + 1 with a salām between, or together with one sitting.",
                  "Tiga rakaat boleh 2 + 1 dengan salam di antaranya, atau bersambung dengan satu duduk.",
                  "الثلاث تُصلى ركعتين ثم ركعة بسلامين، أو متصلة بجلسة واحدة.")]),
              P("The Ḥanafīs hold witr to be wājib, three rakʿah with qunūt before bowing; the other schools count "
                "it a confirmed sunnah.",
                "Mazhab Hanafi menganggap witir wajib, tiga rakaat dengan qunut sebelum rukuk; mazhab lain "
                "menganggapnya sunnah muakkadah.",
                "يرى الحنفية الوتر واجبًا ثلاث ركعات بقنوت قبل الركوع، وهو عند غيرهم سنة مؤكدة."),
              H("Qunūt of witr", "Qunut witir", "قنوت الوتر"),
              D(32, 0,
                "Allāhummahdinī fīman hadayt, wa ʿāfinī fīman ʿāfayt, wa tawallanī fīman tawallayt, wa bārik lī "
                "fīmā aʿṭayt, wa qinī sharra mā qaḍayt, fa-innaka taqḍī wa lā yuqḍā ʿalayk, innahū lā yadhillu man "
                "wālayt.",
                "O Allah, guide me among those You guide, grant me wellbeing among those You grant it, take me into "
                "Your care among those You care for, bless what You give me, and protect me from the evil of what "
                "You decree; You decree and none decrees over You. None whom You befriend is humbled.",
                "Ya Allah, berilah aku petunjuk bersama orang yang Engkau beri petunjuk, afiat bersama orang yang "
                "Engkau beri afiat, peliharalah aku bersama orang yang Engkau pelihara, berkahilah apa yang Engkau "
                "berikan, dan lindungilah aku dari keburukan takdir-Mu; Engkau yang menetapkan dan tidak ada yang "
                "menetapkan atas-Mu. Tidak akan hina orang yang Engkau lindungi.",
                "دعاء القنوت الذي علّمه النبي ﷺ الحسن بن علي.",
                words="اللَّهُمَّ اهْدِنِي فِيمَنْ هَدَيْتَ، وَعَافِنِي فِيمَنْ عَافَيْتَ، وَتَوَلَّنِي فِيمَنْ "
                      "تَوَلَّيْتَ، وَبَارِكْ لِي فِيمَا أَعْطَيْتَ، وَقِنِي شَرَّ مَا قَضَيْتَ، فَإِنَّكَ تَقْضِي وَلَا "
                      "يُقْضَى عَلَيْكَ، إِنَّهُ لَا يَذِلُّ مَنْ وَاَلَيْتَ،"),
              C("Bukhari 998 · Muslim 751 · Abu Dawud 1425"),
          ]),
    topic("tahajjud", "sunnah", "bedtime",
          ("Tahajjud · Qiyām al-Layl", "Tahajud · Qiyāmullail", "التهجد"),
          ("The night prayer — preferred in the last third of the night.",
           "Shalat malam — paling utama di sepertiga malam terakhir.",
           "صلاة الليل — أفضلها في الثلث الأخير."),
          [
              P("The best prayer after the obligatory ones is the prayer of the night. Its time runs from after "
                "ʿIshāʾ to Fajr; the last third is best, when Allah descends to the lowest heaven and asks who "
                "will call on Him.",
                "Shalat paling utama setelah shalat fardu adalah shalat malam. Waktunya sejak setelah Isya sampai "
                "Subuh; sepertiga malam terakhir paling utama, saat Allah turun ke langit dunia dan bertanya siapa "
                "yang berdoa kepada-Nya.",
                "أفضل الصلاة بعد الفريضة صلاة الليل، ووقتها من بعد العشاء إلى الفجر، وأفضله الثلث الأخير حين "
                "ينزل الله إلى السماء الدنيا فيقول: من يدعوني فأستجيب له."),
              H("How", "Caranya", "الصفة"),
              L([("Pray in pairs of two rakʿah, as many as you can.",
                  "Shalat dua rakaat dua rakaat, sebanyak yang mampu.",
                  "صلِّ مثنى مثنى ما استطعت."),
                 ("The Prophet ﷺ usually prayed 11 rakʿah, long and beautiful, witr included.",
                  "Nabi ﷺ biasanya shalat 11 rakaat yang panjang dan indah, termasuk witir.",
                  "كان النبي ﷺ يصلي غالبًا إحدى عشرة ركعة طويلة حسنة بالوتر."),
                 ("Close with witr; if you fear not waking, pray witr before sleeping.",
                  "Tutup dengan witir; bila khawatir tidak bangun, witir sebelum tidur.",
                  "اختم بالوتر، ومن خاف ألا يقوم فليوتر قبل أن ينام.")]),
              Q("17:79", "Wa minal-layli fatahajjad bihī nāfilatan lak, ʿasā an yabʿathaka rabbuka maqāman maḥmūdā.",
                "الأمر بالتهجد نافلة."),
              C("Qur'an 17:79 · Bukhari 1145 · Muslim 758 · Bukhari 1147"),
          ]),
    topic("duha", "sunnah", "wb_sunny",
          ("Ḍuḥā", "Dhuha", "صلاة الضحى"),
          ("The forenoon prayer — 2–8 rakʿah after sunrise.",
           "Shalat sebelum tengah hari — 2 sampai 8 rakaat setelah matahari naik.",
           "صلاة الضحى — من ركعتين إلى ثمان بعد طلوع الشمس."),
          [
              H("Time", "Waktu", "الوقت"),
              P("From about a quarter of an hour after sunrise, when the sun has risen a spear's length, until "
                "shortly before Ẓuhr; best when the heat of the morning has risen.",
                "Sejak kira-kira seperempat jam setelah matahari terbit, saat matahari naik setinggi tombak, "
                "sampai menjelang Dzuhur; paling utama ketika panas pagi mulai meninggi.",
                "من ارتفاع الشمس قيد رمح، نحو ربع ساعة بعد الشروق، إلى قُبيل الزوال، وأفضله حين يشتد الضحى."),
              H("Number", "Jumlah", "العدد"),
              L([("2 rakʿah at least.", "Minimal 2 rakaat.", "أقلها ركعتان."),
                 ("The Prophet ﷺ prayed 8 on the day Makkah was opened.",
                  "Nabi ﷺ shalat 8 rakaat pada hari Fathu Makkah.",
                  "وصلى النبي ﷺ يوم الفتح ثماني ركعات."),
                 ("Prayed in pairs of two.", "Dikerjakan dua rakaat dua rakaat.", "تُصلى ركعتين ركعتين.")]),
              P("Every joint of the body owes a charity each morning; two rakʿah of Ḍuḥā suffice for it all.",
                "Setiap persendian wajib bersedekah setiap pagi; dua rakaat Dhuha mencukupi semuanya.",
                "يصبح على كل سُلامى من أحدكم صدقة، ويجزئ من ذلك ركعتان يركعهما من الضحى."),
              C("Muslim 720 · Muslim 336"),
          ]),
    topic("istikhara", "sunnah", "help_center",
          ("Istikhārah", "Istikharah", "الاستخارة"),
          ("Asking Allāh's guidance before a decision — 2 rakʿah + this duʿāʾ.",
           "Memohon petunjuk Allāh sebelum keputusan — 2 rakaat + doa berikut.",
           "طلب الخيرة من الله قبل أمر — ركعتان ثم هذا الدعاء."),
          [
              L([("Pray 2 rakʿah other than an obligatory prayer.",
                  "Shalat 2 rakaat selain shalat fardu.",
                  "صلِّ ركعتين من غير الفريضة."),
                 ("Then say the du'a, naming your matter where it says “this matter”.",
                  "Lalu baca doa berikut, sebutkan urusan Anda pada kata “urusan ini”.",
                  "ثم ادعُ بالدعاء، وسمِّ حاجتك عند قوله «هذا الأمر»."),
                 ("Go ahead with what you are inclined to; what Allah chooses will come easily.",
                  "Lanjutkan apa yang Anda condongi; pilihan Allah akan dimudahkan.",
                  "امضِ فيما ينشرح له صدرك، فما اختاره الله يُيسَّر.")], numbered=True),
              D(25, 0,
                "Allāhumma innī astakhīruka bi-ʿilmika wa astaqdiruka bi-qudratika wa asʾaluka min faḍlikal-ʿaẓīm, "
                "fa-innaka taqdiru wa lā aqdir, wa taʿlamu wa lā aʿlam, wa anta ʿallāmul-ghuyūb.",
                "O Allah, I ask You to choose for me by Your knowledge, to empower me by Your power, and I ask of "
                "Your great bounty; You are able and I am not, You know and I do not, and You are the Knower of the "
                "unseen.",
                "Ya Allah, aku memohon pilihan kepada-Mu dengan ilmu-Mu, memohon kekuatan dengan kuasa-Mu, dan "
                "memohon karunia-Mu yang agung; Engkau Maha Kuasa sedang aku tidak, Engkau Maha Mengetahui sedang "
                "aku tidak, dan Engkau Maha Mengetahui yang gaib.",
                "أول دعاء الاستخارة كما رواه جابر رضي الله عنه.",
                words="اللَّهُمَّ إِنِّي أَسْتَخِيرُكَ بِعِلْمِكَ، وَأَسْتَقْدِرُكَ بِقُدْرَتِكَ، وَأَسْأَلُكَ مِنْ "
                      "فَضْلِكَ العَظِيمِ فَإِنَّكَ تَقْدِرُ وَلَا أَقْدِرُ، وَتَعْلَمُ وَلَا أَعْلَمُ، وَأَنْتَ "
                      "عَلَّامُ الغُيُوبِ"),
              P("The du'a continues: if You know this matter to be good for me in my religion, my life and my "
                "end, decree it for me and make it easy; and if You know it to be bad for me, turn it away from me "
                "and me from it, and decree the good for me wherever it is.",
                "Doa berlanjut: jika Engkau tahu urusan ini baik bagiku dalam agama, kehidupan dan akhir urusanku, "
                "takdirkan dan mudahkanlah; jika Engkau tahu buruk bagiku, jauhkan ia dariku dan aku darinya, dan "
                "takdirkan kebaikan bagiku di mana pun ia berada.",
                "ويتم الدعاء: اللهم إن كنت تعلم أن هذا الأمر خير لي في ديني ومعاشي وعاقبة أمري فاقدره لي ويسره "
                "لي، وإن كنت تعلم أنه شر لي فاصرفه عني واصرفني عنه واقدر لي الخير حيث كان."),
              C("Bukhari 1162"),
          ]),
    topic("hajat", "sunnah", "volunteer_activism",
          ("Ṣalāt al-Ḥājah", "Shalat hajat", "صلاة الحاجة"),
          ("2 rakʿah followed by duʿāʾ for a specific need.",
           "2 rakaat diikuti doa untuk hajat tertentu.",
           "ركعتان يعقبهما دعاء لحاجة معينة."),
          [
              L([("Make a good wuḍūʾ and pray 2 rakʿah.", "Berwudhu dengan sempurna dan shalat 2 rakaat.",
                  "توضأ فأحسن الوضوء وصلِّ ركعتين."),
                 ("Praise Allah and send ṣalawāt on the Prophet ﷺ.",
                  "Pujilah Allah dan bershalawat kepada Nabi ﷺ.",
                  "أثنِ على الله وصلِّ على النبي ﷺ."),
                 ("Ask Allah for your need in your own words, with certainty.",
                  "Mohonlah hajat Anda kepada Allah dengan kata-kata sendiri, dengan yakin.",
                  "سل الله حاجتك بما شئت موقنًا بالإجابة.")], numbered=True),
              P("The narration naming this prayer is graded weak by many scholars; praying two rakʿah and then "
                "asking Allah for a need is good in any case, as any voluntary prayer followed by du'a.",
                "Riwayat yang menyebut shalat ini dinilai lemah oleh banyak ulama; shalat dua rakaat lalu memohon "
                "hajat kepada Allah tetap baik, sebagaimana shalat sunnah lain yang diikuti doa.",
                "ضعّف كثير من العلماء الحديث الوارد في هذه الصلاة، والصلاة ثم الدعاء بالحاجة حسن على كل حال كسائر "
                "النوافل المتبوعة بالدعاء."),
              C("Tirmidhi 479 · Ibn Majah 1384"),
          ]),
    topic("tasbih", "sunnah", "all_inclusive",
          ("Ṣalāt at-Tasbīḥ", "Shalat tasbīḥ", "صلاة التسبيح"),
          ("4 rakʿah with 75 tasbīḥ in each — 300 total. Reported once a day, week, month, year, or once in a "
           "lifetime.",
           "4 rakaat dengan 75 tasbīḥ setiap rakaat — total 300.",
           "أربع ركعات في كل واحدة خمس وسبعون تسبيحة — مجموعها ثلاثمائة."),
          [
              A("سُبْحَانَ اللَّهِ، وَالْحَمْدُ لِلَّهِ، وَلَا إِلَهَ إِلَّا اللَّهُ، وَاللَّهُ أَكْبَرُ",
                "Subḥānallāh, wal-ḥamdu lillāh, wa lā ilāha illallāh, wallāhu akbar.",
                "Glory be to Allah, praise be to Allah, there is no god but Allah, and Allah is the Greatest.",
                "Maha Suci Allah, segala puji bagi Allah, tiada tuhan selain Allah, dan Allah Maha Besar.",
                "الكلمات الأربع تُقال في مواضعها."),
              H("In each rakʿah", "Pada setiap rakaat", "في كل ركعة"),
              L([("After the recitation, standing: 15 times.", "Setelah bacaan, saat berdiri: 15 kali.",
                  "بعد القراءة وأنت قائم: خمس عشرة مرة."),
                 ("In rukūʿ: 10.", "Saat rukuk: 10.", "في الركوع: عشرًا."),
                 ("Standing after rukūʿ: 10.", "Saat iktidal: 10.", "بعد الرفع من الركوع: عشرًا."),
                 ("In the first sujūd: 10.", "Saat sujud pertama: 10.", "في السجدة الأولى: عشرًا."),
                 ("Sitting between the two sujūd: 10.", "Duduk di antara dua sujud: 10.", "بين السجدتين: عشرًا."),
                 ("In the second sujūd: 10.", "Saat sujud kedua: 10.", "في السجدة الثانية: عشرًا."),
                 ("Sitting after the second sujūd: 10.", "Duduk setelah sujud kedua: 10.",
                  "في جلسة بعد السجدة الثانية: عشرًا.")], numbered=True),
              P("75 in each rakʿah, 300 in the four. Scholars differ on the narration's strength: some grade it "
                "sound and encourage the prayer, others weak.",
                "75 pada setiap rakaat, 300 dalam empat rakaat. Ulama berbeda pendapat tentang kekuatan riwayatnya: "
                "sebagian menilainya sahih dan menganjurkannya, sebagian lain lemah.",
                "خمس وسبعون في كل ركعة وثلاثمائة في الأربع. واختلف العلماء في الحديث: فمنهم من صححه واستحب "
                "الصلاة، ومنهم من ضعفه."),
              C("Abu Dawud 1297 · Ibn Majah 1387"),
          ]),
]
