// Renders one QML page of the module "Tavrel" (or the root view at a route) into a PNG.
#include "app/app.h"
#include "app/core/fold/fold_info.h"
#include "app/core/preview/preview_options.h"
#include "app/core/remote/http_client.h"
#include "app/core/remote/permitted_network.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/state/state_container.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/db_rows.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/domain/content_packs/pack_repository.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/location/travel_check.h"
#include "app/domain/notifications/custom_reminders_repo.h"
#include "app/domain/prayer/prayer_day.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran/last_read_repo.h"
#include "app/domain/quran/playlists_store.h"
#include "app/domain/quran/quran_text.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/domain/shalat/prayer_log_repo.h"
#include "app/features/quran/data/tafsir_service.h"
#include "app/l10n/app_localizations.h"
#include "app/shared_ui/root_messenger.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/http_fixture_server.h"

#include <QApplication>
#include <QBuffer>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLinearGradient>
#include <QPainter>
#include <QPromise>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <tuple>

extern void qml_register_types_Tavrel();

namespace {

// A recitation state for the page, from "queue=2.253*12,index=2,playing=1,loop=all,sleep=surah,
// pos=30,dur=120" (queue: SURAH for whole surahs or SURAH.AYAH for ayahs, "*N" for N in a row;
// sleep: "surah" or minutes). The player is silent; the loads finish at once.
bool seedPlayback(StateContainer& container, const QString& fields) {
  QVariantMap v;
  for (const QString& part : fields.split(u',', Qt::SkipEmptyParts)) {
    const qsizetype eq = part.indexOf(u'=');
    if (eq <= 0) return false;
    v.insert(part.left(eq), part.mid(eq + 1));
  }
  QList<QueueItem> items;
  const QString queue = v.value("queue").toString();
  const qsizetype star = queue.indexOf(u'*');
  const int count = star < 0 ? 1 : queue.mid(star + 1).toInt();
  const QStringList first = queue.left(star < 0 ? queue.size() : star).split(u'.');
  for (int k = 0; k < count; ++k) {
    if (first.size() == 2) {
      items << QueueItem{first[0].toInt(), first[1].toInt() + k};
    } else {
      items << QueueItem{first[0].toInt() + k, std::nullopt};
    }
  }
  auto* player = new FakeAudioPlayer;
  container.overrideProvider(
      recitationPlayerFactoryProvider, [player](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
        return std::function<std::unique_ptr<AudioPlayer>()>([player] { return std::unique_ptr<AudioPlayer>(player); });
      });
  auto controller = container.read(quranAudioControllerProvider);
  auto started = controller->playQueue(items, 1, v.value("index").toInt());
  while (!started.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  player->setDuration(std::chrono::milliseconds(v.value("dur", 0).toInt() * 1000));
  player->setPosition(std::chrono::milliseconds(v.value("pos", 0).toInt() * 1000));
  if (v.value("playing", "1").toString() == u"0") controller->pause();
  const QString loop = v.value("loop", "off").toString();
  controller->setLoopMode(loop == u"all" ? LoopMode::all : loop == u"one" ? LoopMode::one : LoopMode::off);
  const QString sleep = v.value("sleep").toString();
  if (sleep == u"surah") {
    controller->setSleepTimer(std::nullopt, true);
  } else if (!sleep.isEmpty()) {
    controller->setSleepTimer(std::chrono::minutes(sleep.toInt()));
  }
  QCoreApplication::processEvents();
  return !controller->playback().queue.isEmpty();
}

// The tafsir of 2:255 in one state: a future that never finishes, a failure, no entry, or both.
QFuture<QList<TafsirEntry>> standInTafsir(const QString& state) {
  if (state == u"loading") {
    QPromise<QList<TafsirEntry>> never;
    never.start();
    return never.future();
  }
  if (state == u"error") {
    return QtFuture::makeExceptionalFuture<QList<TafsirEntry>>(
        std::make_exception_ptr(std::runtime_error("the tafsir service did not answer")));
  }
  if (state == u"none") return QtFuture::makeReadyFuture(QList<TafsirEntry>());
  return QtFuture::makeReadyFuture(QList<TafsirEntry>{
      {QStringLiteral("Tafsir Ibn Kathir (abridged) (en)"),
       QStringLiteral("This is the greatest ayah of the Book of Allah. It names Him the Ever-Living, who never dies, "
                      "and the Sustainer of all that exists, whom neither drowsiness nor sleep overtakes.")},
      {QStringLiteral("Kemenag · Tafsir Ringkas (id)"),
       QStringLiteral("Allah, tidak ada tuhan yang berhak disembah selain Dia, Yang Mahahidup kekal lagi terus "
                      "menerus mengurus makhluk-Nya.")}});
}

// Stand-in tajweed markup for a surah, made from the shipped text: every hamzat al-wasl, every
// doubled noon or meem (ghunnah) and every qalqalah letter with a sukun in its rule's colour.
QByteArray standInTajweed(int surah) {
  auto ayahs = QuranText::ayahsForSurah(surah);
  while (!ayahs.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  QJsonArray verses;
  static const QRegularExpression rules(
      QStringLiteral("(\u0671)|([\u0646\u0645]\u0651[\u064B-\u0650]?)|"
                     "([\u0642\u0637\u0628\u062C\u062F]\u0652)"));
  for (const Ayah& a : ayahs.result()) {
    QString text;
    qsizetype at = 0;
    for (auto it = rules.globalMatch(a.arabic); it.hasNext();) {
      const auto m = it.next();
      const char* cls = m.capturedLength(1) ? "ham_wasl" : m.capturedLength(2) ? "ghunnah" : "qalaqah";
      text += a.arabic.mid(at, m.capturedStart() - at) + QStringLiteral("<tajweed class=%1>").arg(QLatin1String(cls)) +
              m.captured() + QStringLiteral("</tajweed>");
      at = m.capturedEnd();
    }
    text += a.arabic.mid(at);
    verses.append(QJsonObject{{QStringLiteral("ayah"), a.ayah}, {QStringLiteral("text"), text}});
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("verses"), verses}}).toJson(QJsonDocument::Compact);
}

// A stand-in news feed at `base` as it is at `now`: items of three outlets from a few minutes to
// ten days old, one translated, most with a picture of the same server.
QByteArray standInNews(const QUrl& base, const QDateTime& now) {
  struct Item {
    const char* source;
    const char* lang;
    int minutesAgo;
    const char* title;
    const char* summary;
    bool picture;
  };
  const Item items[] = {
      {"republika", "id", 7, "Ribuan jamaah memadati masjid raya pada malam pertama iktikaf",
       "Pengurus masjid menambah saf di halaman dan menyiapkan air minum bagi jamaah yang datang dari luar kota.",
       true},
      {"aboutislam", "en", 95, "Five habits that make the morning adhkar stay",
       "Small anchors, one after another: the prayer, the mat, the same corner of the room.", true},
      {"muslimmatters", "en", 60 * 26, "What a neighbourhood food pantry learned in its first year",
       "Volunteers share what worked, what did not, and why the Friday queue became the heart of it.", false},
      {"eramuslim", "id", 60 * 50, "Kajian pekanan membahas adab menuntut ilmu",
       "Peserta diajak memulai dengan niat dan mencatat faedah setiap pertemuan.", true},
      {"aboutislam", "en", 60 * 24 * 4, "Teaching children the names of Allah through stories",
       "A parent's notes from a year of bedtime stories.", true},
      {"republika", "id", 60 * 24 * 10, "Panduan zakat fitrah tahun ini diterbitkan",
       "Besaran zakat fitrah ditetapkan setara 2,5 kilogram beras.", false},
  };
  QJsonArray list;
  int n = 0;
  for (const Item& item : items) {
    const QString url = QStringLiteral("https://example.org/%1/%2").arg(QLatin1String(item.source)).arg(++n);
    QJsonObject o{
        {QStringLiteral("id"), QString::number(n)},
        {QStringLiteral("source"), QLatin1String(item.source)},
        {QStringLiteral("title"), QString::fromUtf8(item.title)},
        {QStringLiteral("url"), url},
        {QStringLiteral("summary"), QString::fromUtf8(item.summary)},
        {QStringLiteral("imageUrl"),
         item.picture ? QJsonValue(base.resolved(QUrl(QStringLiteral("/img/%1.png").arg(n))).toString())
                      : QJsonValue()},
        {QStringLiteral("publishedAt"), now.toUTC().addSecs(-60 * item.minutesAgo).toString(Qt::ISODateWithMs)},
        {QStringLiteral("lang"), QLatin1String(item.lang)}};
    if (n == 1) {
      o.insert(
          QStringLiteral("i18n"),
          QJsonObject{{QStringLiteral("en"),
                       QJsonObject{{QStringLiteral("title"),
                                    QStringLiteral("Thousands fill the grand mosque on the first night of i'tikaf")},
                                   {QStringLiteral("summary"),
                                    QStringLiteral("The mosque added rows in the courtyard and set out water for "
                                                   "worshippers from out of town.")}}},
                      {QStringLiteral("ar"),
                       QJsonObject{{QStringLiteral("title"),
                                    QStringLiteral("الآلاف يملؤون المسجد الكبير في الليلة الأولى من الاعتكاف")},
                                   {QStringLiteral("summary"),
                                    QStringLiteral("أضاف المسجد صفوفًا في الساحة ووفّر الماء للمصلين القادمين من "
                                                   "خارج المدينة.")}}}});
    }
    list.append(o);
  }
  return QJsonDocument(QJsonObject{{QStringLiteral("items"), list}}).toJson(QJsonDocument::Compact);
}

// A stand-in extracted article with every kind of block and a picture of the same server.
QByteArray standInArticle(const QUrl& base) {
  const QString html =
      QStringLiteral(
          "<p>The mosque's committee opened the courtyard an hour before <b>maghrib</b>, and by the time the "
          "adhan was called the rows reached the street. <a href=\"/more/iftar-guide\">Read the iftar guide</a>.</p>"
          "<h2>Preparing the nights</h2>"
          "<p>Volunteers worked in three shifts:</p>"
          "<ul><li>water and dates at every door;</li><li>a quiet room for the elderly;</li>"
          "<li>a <i>lost and found</i> desk beside the ablution area.</li></ul>"
          "<blockquote>We wanted everyone who came to find a place, whatever time they arrived.</blockquote>"
          "<img src=\"%1\">"
          "<p>The committee plans to keep the extra rows until the end of the month.</p>"
          "<script>alert('never shown')</script>")
          .arg(base.resolved(QUrl(QStringLiteral("/img/9.png"))).toString());
  return QJsonDocument(
             QJsonObject{{QStringLiteral("url"), QStringLiteral("https://example.org/republika/1")},
                         {QStringLiteral("title"),
                          QStringLiteral("Thousands fill the grand mosque on the first night of i'tikaf")},
                         {QStringLiteral("publishedAt"), QStringLiteral("2026-12-15T13:05:00Z")},
                         {QStringLiteral("heroImageUrl"), base.resolved(QUrl(QStringLiteral("/img/8.png"))).toString()},
                         {QStringLiteral("contentHtml"), html},
                         {QStringLiteral("translatedFrom"), QStringLiteral("id")},
                         {QStringLiteral("lang"), QStringLiteral("en")}})
      .toJson(QJsonDocument::Compact);
}

// A picture for the stand-in news: a soft two-colour gradient, different for each number.
QByteArray standInPicture(int n) {
  QImage image(640, 360, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, 640, 360);
  gradient.setColorAt(0, QColor::fromHsv((n * 47) % 360, 90, 200));
  gradient.setColorAt(1, QColor::fromHsv((n * 47 + 60) % 360, 120, 120));
  painter.fillRect(image.rect(), gradient);
  painter.end();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return png;
}

}  // namespace

namespace {

// The first shown item under `item` with that object name (popups sit in the window's overlay,
// which is inside the content item).
QQuickItem* shownItem(QQuickItem* item, const QString& name) {
  if (!item || !item->isVisible()) return nullptr;
  if (item->objectName() == name) return item;
  for (QQuickItem* child : item->childItems()) {
    if (QQuickItem* found = shownItem(child, name)) return found;
  }
  return nullptr;
}

QVariant stepValue(const QString& text) {
  bool number = false;
  const int n = text.toInt(&number);
  return number ? QVariant(n) : QVariant(text);
}

// One --act step; false with a message when it cannot run.
bool runStep(QQuickItem* root, const QString& step) {
  // An item's name may hold dots ("hadith-pack-hadith.muslim"): the member follows the last one.
  static const QRegularExpression call(QStringLiteral("^([^(=]+)\\.(\\w+)\\((.*)\\)$"));
  static const QRegularExpression assign(QStringLiteral("^([^=]+)\\.(\\w+)=(.*)$"));
  const auto c = call.match(step);
  const auto a = c.hasMatch() ? QRegularExpressionMatch() : assign.match(step);
  if (!c.hasMatch() && !a.hasMatch()) {
    std::fprintf(stderr, "screenshot: bad --act %s\n", qPrintable(step));
    return false;
  }
  const auto& m = c.hasMatch() ? c : a;
  QQuickItem* item = shownItem(root, m.captured(1));
  if (!item) {
    std::fprintf(stderr, "screenshot: --act: no shown item %s\n", qPrintable(m.captured(1)));
    return false;
  }
  const QByteArray member = m.captured(2).toUtf8();
  bool ok = false;
  if (a.hasMatch()) {
    ok = item->setProperty(member.constData(), stepValue(m.captured(3)));
  } else if (m.captured(3).isEmpty()) {
    ok = QMetaObject::invokeMethod(item, member.constData());
  } else {
    ok = QMetaObject::invokeMethod(item, member.constData(), Q_ARG(QVariant, stepValue(m.captured(3))));
  }
  if (!ok) std::fprintf(stderr, "screenshot: --act failed: %s\n", qPrintable(step));
  return ok;
}

// Six hadiths of a collection: a long one, both texts, the Arabic alone and the Indonesian alone.
void writeSampleHadithBook(const QString& path) {
  const nlohmann::ordered_json book = {
      {{"id", 1},
       {"ar",
        "إِنَّمَا الْأَعْمَالُ بِالنِّيَّاتِ، وَإِنَّمَا لِكُلِّ امْرِئٍ مَا نَوَى، فَمَنْ كَانَتْ هِجْرَتُهُ إِلَى دُنْيَا "
        "يُصِيبُهَا، أَوْ إِلَى امْرَأَةٍ يَنْكِحُهَا، فَهِجْرَتُهُ إِلَى مَا هَاجَرَ إِلَيْهِ"},
       {"id_",
        "Sesungguhnya setiap amalan tergantung pada niatnya, dan setiap orang akan mendapatkan sesuai dengan "
        "apa yang ia niatkan. Barang siapa hijrahnya karena dunia yang ingin ia raih, atau karena wanita yang "
        "ingin ia nikahi, maka hijrahnya kepada apa yang ia tuju."}},
      {{"id", 8},
       {"ar",
        "بُنِيَ الْإِسْلَامُ عَلَى خَمْسٍ: شَهَادَةِ أَنْ لَا إِلَهَ إِلَّا اللَّهُ وَأَنَّ مُحَمَّدًا رَسُولُ اللَّهِ، "
        "وَإِقَامِ الصَّلَاةِ، وَإِيتَاءِ الزَّكَاةِ، وَالْحَجِّ، وَصَوْمِ رَمَضَانَ"},
       {"id_",
        "Islam dibangun di atas lima perkara: bersaksi bahwa tidak ada tuhan selain Allah dan Muhammad adalah "
        "utusan Allah, mendirikan shalat, menunaikan zakat, haji, dan puasa Ramadhan."}},
      {{"id", 10},
       {"ar", "الْمُسْلِمُ مَنْ سَلِمَ الْمُسْلِمُونَ مِنْ لِسَانِهِ وَيَدِهِ، وَالْمُهَاجِرُ مَنْ هَجَرَ مَا نَهَى اللَّهُ عَنْهُ"},
       {"id_",
        "Seorang muslim adalah orang yang kaum muslimin selamat dari lisan dan tangannya, dan orang yang "
        "berhijrah adalah orang yang meninggalkan apa yang dilarang Allah."}},
      {{"id", 13},
       {"ar", "لَا يُؤْمِنُ أَحَدُكُمْ حَتَّى يُحِبَّ لِأَخِيهِ مَا يُحِبُّ لِنَفْسِهِ"},
       {"id_",
        "Tidak sempurna iman salah seorang di antara kalian hingga ia mencintai untuk saudaranya apa yang ia "
        "cintai untuk dirinya sendiri."}},
      {{"id", 71}, {"ar", "مَنْ يُرِدِ اللَّهُ بِهِ خَيْرًا يُفَقِّهْهُ فِي الدِّينِ"}},
      {{"id", 6018},
       {"id_", "Barang siapa beriman kepada Allah dan hari akhir, hendaklah ia berkata baik atau diam."}}};
  QDir().mkpath(QFileInfo(path).path());
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly) || f.write(QByteArray::fromStdString(book.dump())) < 0) {
    std::fprintf(stderr, "screenshot: the sample hadith book was not written\n");
  }
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QCommandLineParser parser;
  parser.setApplicationDescription(QStringLiteral("Render a Tavrel page to PNG"));
  parser.addHelpOption();
  parser.addOption({QStringLiteral("page"), QStringLiteral("QML page: qrc:/Tavrel/... URL or file path"),
                    QStringLiteral("page"), QStringLiteral("qrc:/Tavrel/App.qml")});
  parser.addOption(
      {QStringLiteral("route"), QStringLiteral("route to open in the root view"), QStringLiteral("route")});
  parser.addOption({QStringLiteral("size"), QStringLiteral("WIDTHxHEIGHT in logical pixels"), QStringLiteral("size"),
                    QStringLiteral("1280x720")});
  parser.addOption(
      {QStringLiteral("theme"), QStringLiteral("dark or light"), QStringLiteral("theme"), QStringLiteral("dark")});
  parser.addOption(
      {QStringLiteral("lang"), QStringLiteral("en, id or ar"), QStringLiteral("lang"), QStringLiteral("en")});
  parser.addOption({QStringLiteral("out"), QStringLiteral("PNG file to write"), QStringLiteral("out"),
                    QStringLiteral("screenshot.png")});
  parser.addOption({QStringLiteral("delay"), QStringLiteral("milliseconds to wait before the capture"),
                    QStringLiteral("ms"), QStringLiteral("400")});
  parser.addOption({QStringLiteral("now"), QStringLiteral("fixed local time of the clock, yyyy-MM-ddTHH:mm"),
                    QStringLiteral("moment")});
  parser.addOption({QStringLiteral("prayer-log"),
                    QStringLiteral("seed the prayer log with this many days up to today (today: every passed "
                                   "prayer but the latest)"),
                    QStringLiteral("days")});
  parser.addOption({QStringLiteral("travel"),
                    QStringLiteral("a travel check reading at LAT,LNG, named offline (after --place)"),
                    QStringLiteral("fix")});
  parser.addOption({QStringLiteral("mosque-mode"), QStringLiteral("turn mosque mode on in the settings")});
  parser.addOption({QStringLiteral("pref"),
                    QStringLiteral("store a preference before the start: KEY=true or KEY=false (a bool), "
                                   "else KEY=TEXT; may be repeated"),
                    QStringLiteral("key=value")});
  parser.addOption({QStringLiteral("khatam"),
                    QStringLiteral("reading progress: surahs read from the start, completed cycles"),
                    QStringLiteral("surahs,cycles")});
  parser.addOption({QStringLiteral("custom-reminders"),
                    QStringLiteral("this many custom reminders (0 to 10), at varied times and days"),
                    QStringLiteral("count")});
  parser.addOption(
      {QStringLiteral("favorites"), QStringLiteral("a few favourites of every shown kind, some with reflections")});
  parser.addOption({QStringLiteral("playlists"),
                    QStringLiteral("playlists as NAME=S:A+S:A;NAME=... (a list may be empty); \"{playlist}\" in "
                                   "--route is the first one's id"),
                    QStringLiteral("lists")});
  parser.addOption({QStringLiteral("place"),
                    QStringLiteral("saved place as LAT,LNG[,LABEL] (the settings start without one)"),
                    QStringLiteral("place")});
  parser.addOption({QStringLiteral("playback"),
                    QStringLiteral("a recitation state: queue=2.253*12,index=2,playing=1,loop=all,sleep=surah|MIN,"
                                   "pos=SEC,dur=SEC"),
                    QStringLiteral("fields")});
  parser.addOption({QStringLiteral("fold"),
                    QStringLiteral("a folding device: tabletop[,HINGE_TOP,HINGE_HEIGHT] (standing half-folded, a "
                                   "hinge across the window; none: two equal halves), or book,HINGE_LEFT,HINGE_WIDTH "
                                   "(a hinge down the window, which splits the screens that have two panes)"),
                    QStringLiteral("posture")});
  parser.addOption({QStringLiteral("root-message"),
                    QStringLiteral("show a message in the root message area: a text key of the table, optionally "
                                   "followed by \",\" and the key of its action's label"),
                    QStringLiteral("keys")});
  parser.addOption({QStringLiteral("act"),
                    QStringLiteral("a step before the capture, run in order 400 ms apart from 600 ms on: "
                                   "NAME.PROPERTY=VALUE sets a property of the shown item so named, NAME.METHOD() "
                                   "or NAME.METHOD(ARG) calls a method or emits a signal (a number ARG goes as a "
                                   "number); may be repeated"),
                    QStringLiteral("step")});
  parser.addOption({QStringLiteral("keys"),
                    QStringLiteral("keys typed on the page after it has loaded, comma-separated key names as in "
                                   "a shortcut (L,B,Left,Esc,.)"),
                    QStringLiteral("names")});
  parser.addOption({QStringLiteral("tafsir"),
                    QStringLiteral("the tafsir of 2:255: loading (never answers), error (the cell fails), none (no "
                                   "source answered) or entries (both sources)"),
                    QStringLiteral("state")});
  parser.addOption({QStringLiteral("news"),
                    QStringLiteral("answer the news requests: a feed of three outlets with pictures, and one "
                                   "article (\"fail\": the article answers 502)"),
                    QStringLiteral("article"), QStringLiteral("ok")});
  parser.addOption({QStringLiteral("nisab"),
                    QStringLiteral("answer the niṣāb price request: live (fresh prices), cached (stale ones), loading "
                                   "(never answers) or fail (500)"),
                    QStringLiteral("state"), QStringLiteral("live")});
  parser.addOption({QStringLiteral("tajweed"),
                    QStringLiteral("answer the tajweed requests with stand-in markup made from the text")});
  parser.addOption({QStringLiteral("packs"),
                    QStringLiteral("a content-pack catalogue of every kind (stored, fresh) with installed rows: "
                                   "uthmani and hadith.bukhari (a book of six hadiths) installed, sahih-intl and "
                                   "hadith.muslim with an update; a tap on alafasy or hadith.abu-dawud starts a "
                                   "download that stops at 42 %, a tap on hadith.tirmidhi fails")});
  parser.process(app);

  const QStringList size = parser.value(QStringLiteral("size")).split(u'x');
  const int width = size.value(0).toInt();
  const int height = size.value(1).toInt();
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "screenshot: bad --size\n");
    return 2;
  }
  setPreviewOptions({parser.value(QStringLiteral("theme")), parser.value(QStringLiteral("lang")),
                     parser.value(QStringLiteral("route"))});

  // The page sees the same process-wide state as in the program.
  // Its folders are temporary, so nothing of the user's own settings shows or changes.
  StateContainer container;
  StateContainer::setInstance(&container);
  QTemporaryDir folders;
  container.overrideProvider(documentsDirProvider, [&folders](Ref<QString>&) { return folders.filePath("documents"); });
  container.overrideProvider(appSupportDirProvider, [&folders](Ref<QString>&) { return folders.path(); });
  container.overrideProvider(tempDirProvider, [&folders](Ref<QString>&) { return folders.filePath("tmp"); });
  if (parser.isSet(QStringLiteral("now"))) {
    const QDateTime now = QDateTime::fromString(parser.value(QStringLiteral("now")), Qt::ISODate);
    if (!now.isValid()) {
      std::fprintf(stderr, "screenshot: bad --now\n");
      return 2;
    }
    container.overrideProvider(clockProvider, [now](Ref<ClockFn>&) { return ClockFn([now] { return now; }); });
  }
  // Stored before the settings are first read, so that settings keys take effect too.
  for (const QString& pref : parser.values(QStringLiteral("pref"))) {
    const qsizetype eq = pref.indexOf(u'=');
    if (eq <= 0) {
      std::fprintf(stderr, "screenshot: bad --pref\n");
      return 2;
    }
    const QString key = pref.left(eq);
    const QString value = pref.mid(eq + 1);
    const auto prefs = container.read(sharedPrefsProvider);
    if (value == u"true" || value == u"false") {
      prefs->setBool(key, value == u"true");
    } else {
      prefs->setString(key, value);
    }
  }
  AppFrame::instance()->followSettings(container);
  if (parser.isSet(QStringLiteral("place"))) {
    const QStringList place = parser.value(QStringLiteral("place")).split(u',');
    bool latOk = false;
    bool lngOk = false;
    const double lat = place.value(0).toDouble(&latOk);
    const double lng = place.value(1).toDouble(&lngOk);
    if (!latOk || !lngOk) {
      std::fprintf(stderr, "screenshot: bad --place\n");
      return 2;
    }
    const QString label = place.mid(2).join(u',');
    container.read(settingsControllerProvider)->mutate([lat, lng, label](const SettingsState& s) {
      return s.copyWith({.locationLat = lat,
                         .locationLng = lng,
                         .locationLabel = label.isEmpty() ? std::optional<QString>() : std::optional<QString>(label)});
    });
  }
  HttpFixtureServer packServer;
  if (parser.isSet(QStringLiteral("packs"))) {
    // A 1 MiB archive whose answer stalls at 42 %, and 404 for any other pack.
    packServer.setHandler([](const FixtureRequest& request) {
      if (request.path() != "/alafasy.zip" && request.path() != "/hadith.abu-dawud.zip")
        return FixtureAnswer::text(404);
      return FixtureAnswer::file(QByteArray(1 << 20, 'x')).withStallAfter(qint64(0.426 * (1 << 20)));
    });
    struct Pack {
      const char* id;
      const char* type;
      int version;
      qint64 size;
      const char* en;
      const char* ar;
      const char* license;
    };
    const Pack packs[] = {
        {"uthmani", "quran_text", 2, 3407872, "Uthmani script", "الرسم العثماني", "Public domain"},
        {"sahih-intl", "quran_translation", 3, 1363148, "Saheeh International", "صحيح الدولية", "CC BY-NC 4.0"},
        {"ibn-kathir", "quran_tafsir", 1, 48758784, "Tafsir Ibn Kathir (abridged, ten volumes)",
         "تفسير ابن كثير (مختصر في عشرة مجلدات)",
         "Translation licensed for non-commercial use with attribution to the publisher; not for resale"},
        {"alafasy", "quran_audio", 1, 1048576, "Recitation, murattal", "تلاوة مرتلة", nullptr},
        {"hadith.bukhari", "hadith", 1, 9646899, "Sahih al-Bukhari", "صحيح البخاري", "CC BY 4.0"},
        {"hadith.muslim", "hadith", 2, 8703180, "Sahih Muslim", "صحيح مسلم", nullptr},
        {"hadith.abu-dawud", "hadith", 1, 5452595, "Sunan Abi Dawud", "سنن أبي داود", nullptr},
        {"hadith.tirmidhi", "hadith", 1, 4718592, "Jami' at-Tirmidhi", "جامع الترمذي", nullptr},
        {"hisn", "dua", 1, 524288, "Fortress of the Muslim", "حصن المسلم", nullptr},
        {"stories", "content", 1, 2202009, "Stories of the prophets", "قصص الأنبياء", nullptr},
        {"fiqh-basics", "fiqh", 1, 734003, "Fiqh of worship", "فقه العبادات", nullptr},
        {"glossary", "glossary", 1, 0, "Glossary", "معجم المصطلحات", nullptr}};
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Pack& p : packs) {
      nlohmann::ordered_json e = {
          {"id", p.id},
          {"type", p.type},
          {"title", {{"en", p.en}, {"ar", p.ar}}},
          {"version", p.version},
          {"size_bytes", p.size},
          {"sha256", "skip"},
          {"url", packServer.url(QStringLiteral("/%1.zip").arg(QLatin1String(p.id))).toString().toStdString()}};
      if (p.license) e["license"] = p.license;
      list.push_back(e);
    }
    const nlohmann::ordered_json doc = {{"schema", 1}, {"generated_at", "2026-12-01T08:00:00Z"}, {"packs", list}};
    const auto prefs = container.read(sharedPrefsProvider);
    prefs->setString(QStringLiteral("manifest.body"), QString::fromStdString(doc.dump()));
    prefs->setInt(QStringLiteral("manifest.cachedAt"), readClock(container.read(clockProvider)).toMSecsSinceEpoch());
    const auto db = container.read(appDatabaseProvider);
    const QString root = PackRepository::defaultRoot(container.read(documentsDirProvider));
    const QDateTime now = readClock(container.read(clockProvider));
    const std::tuple<QString, int, QString> rows[] = {
        {QStringLiteral("uthmani"), 2, QStringLiteral("quranText")},
        {QStringLiteral("sahih-intl"), 2, QStringLiteral("quranTranslation")},
        {QStringLiteral("hadith.bukhari"), 1, QStringLiteral("hadith")},
        {QStringLiteral("hadith.muslim"), 1, QStringLiteral("hadith")}};
    for (const auto& [id, version, kind] : rows) {
      const QString folder = root + u'/' + id + QStringLiteral("/v") + QString::number(version);
      QDir().mkpath(folder);
      auto write =
          db->insertOrUpdate(db->installedPacks(),
                             InstalledPacksCompanion::insert(id, version, now, 1048576, folder, kind).toPartialRow());
      while (!write.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    writeSampleHadithBook(root + QStringLiteral("/hadith.bukhari/v1/hadiths.json"));
  }
  if (parser.isSet(QStringLiteral("mosque-mode"))) {
    container.read(settingsControllerProvider)->mutate([](const SettingsState& s) {
      return s.copyWith({.mosqueMode = true});
    });
  }
  if (parser.isSet(QStringLiteral("prayer-log"))) {
    // A varied month: whole days and broken ones, every status; today up to the latest passed prayer.
    const int days = parser.value(QStringLiteral("prayer-log")).toInt();
    const QDateTime now = readClock(container.read(clockProvider));
    const auto times = timesOf(container.read(prayerDayProvider));
    const auto repo = container.read(prayerLogRepoProvider);
    const PrayerStatus done[] = {PrayerStatus::onTime, PrayerStatus::inJamaah, PrayerStatus::prayed};
    const int counts[] = {5, 5, 5, 4, 5, 3, 5, 2, 5, 5, 1, 0, 5, 4};
    QList<QFuture<void>> writes;
    for (int k = days - 1; k >= 1; --k) {
      const int n = k <= 4 ? 5 : counts[k % 14];
      for (int i = 0; i < 5; ++i) {
        const PrayerStatus s = i < n ? done[(k + i) % 3] : (k + i) % 2 ? PrayerStatus::missed : PrayerStatus::notLogged;
        writes << repo->set(now.date().addDays(-k), PrayerDayMap::prayerNames()[i], s);
      }
    }
    std::optional<QString> latest;
    for (const QString& prayer : PrayerDayMap::prayerNames()) {
      if (isPrayerDue(times, prayer, now)) latest = prayer;
    }
    for (int i = 0; i < 5; ++i) {
      const QString prayer = PrayerDayMap::prayerNames()[i];
      if (isPrayerDue(times, prayer, now) && prayer != latest) writes << repo->set(now.date(), prayer, done[i % 3]);
    }
    for (auto& w : writes) {
      while (!w.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  if (parser.isSet(QStringLiteral("khatam"))) {
    // Surahs 1..N of the cycle read, the reader at the next one, and M completed cycles (the
    // oldest without a start).
    const QStringList parts = parser.value(QStringLiteral("khatam")).split(u',');
    const int surahs = std::clamp(parts.value(0).toInt(), 0, 113);
    const int cycles = std::max(0, parts.value(1).toInt());
    const QDateTime now = readClock(container.read(clockProvider));
    const auto db = container.read(appDatabaseProvider);
    QList<QFuture<void>> writes;
    for (int i = 0; i < cycles; ++i) {
      KhatamCompletionsCompanion row;
      row.completedAt = now.addDays(-40 * (cycles - i));
      if (i > 0) row.startedAt = now.addDays(-40 * (cycles - i) - 20 - 7 * i);
      auto id = db->insert(db->khatamCompletions(), row.toPartialRow());
      while (!id.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (surahs > 0) {
      writes << container.read(khatamRepoProvider)->setCurrentPosition(surahs + 1);
      writes << container.read(lastReadRepoProvider)->save(surahs + 1, 5);
    }
    for (auto& w : writes) {
      while (!w.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  if (parser.isSet(QStringLiteral("custom-reminders"))) {
    const int count = std::clamp(parser.value(QStringLiteral("custom-reminders")).toInt(), 0, kCustomReminderCap);
    const QString names[] = {QStringLiteral("Yāsīn on Thursday night"),
                             QStringLiteral("Duha prayer"),
                             QStringLiteral("Read one page"),
                             QStringLiteral("Call my parents"),
                             QStringLiteral("Tahajjud"),
                             QStringLiteral("Al-Mulk before sleep"),
                             QStringLiteral("Weekly charity"),
                             QStringLiteral("Review memorisation"),
                             QStringLiteral("Istighfar 100"),
                             QStringLiteral("Prepare Friday")};
    const int masks[] = {8, 127, 31, 96, 127, 127, 16, 42, 65, 16};
    const auto repo = container.read(customRemindersRepoProvider);
    for (int i = 0; i < count; ++i) {
      auto row = repo->create(names[i], (5 + 2 * i) % 24, (i * 17) % 60, masks[i], names[i],
                              i % 3 == 0 ? std::optional<QString>(QStringLiteral("/quran")) : std::nullopt);
      while (!row.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  if (parser.isSet(QStringLiteral("favorites"))) {
    struct Seed {
      const char* kind;
      const char* ref;
      const char* note;
      const char* reflection;
    };
    const Seed seeds[] = {
        {"history", "badr", "The Battle of Badr", nullptr},
        {"dua", "morning/3", "Morning adhkar", "Before leaving for work."},
        {"hadith", "hadith.bukhari/1", "Actions are judged by intentions",
         "Renew the intention before every task, small or large; it turns the ordinary into worship."},
        {"quran-ayah", "94:5", nullptr, nullptr},
        {"quran-ayah", "2:255", nullptr, "Āyat al-Kursī, after every prayer."},
        {"quran", "18", nullptr,
         "Read it every Friday. The youths of the cave trusted Allah when everyone around them did not, and "
         "He sheltered them."},
    };
    const auto repo = container.read(favoritesRepoProvider);
    for (const Seed& seed : seeds) {
      const auto note = seed.note ? std::optional<QString>(QString::fromUtf8(seed.note)) : std::nullopt;
      const QString kind = QString::fromLatin1(seed.kind);
      const QString ref = QString::fromLatin1(seed.ref);
      QFuture<void> done = repo->add(kind, ref, note);
      while (!done.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (seed.reflection) done = repo->setReflection(kind, ref, QString::fromUtf8(seed.reflection));
      while (!done.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
  }

  if (parser.isSet(QStringLiteral("playlists"))) {
    auto notifier = container.read(playlistsProvider).notifier;
    QString firstId;
    for (const QString& entry : parser.value(QStringLiteral("playlists")).split(u';', Qt::SkipEmptyParts)) {
      const QString name = entry.section(u'=', 0, 0);
      std::vector<VerseRef> items;
      for (const QString& verse : entry.section(u'=', 1).split(u'+', Qt::SkipEmptyParts)) {
        if (const auto ref = VerseRef::parse(verse)) items.push_back(*ref);
      }
      auto made = notifier->create(name, std::nullopt, items);
      while (!made.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
      if (firstId.isEmpty()) firstId = made.result();
    }
    // "{playlist}" in the route stands for the first playlist's id.
    QString route = parser.value(QStringLiteral("route"));
    route.replace(QStringLiteral("{playlist}"), firstId);
    setPreviewOptions({parser.value(QStringLiteral("theme")), parser.value(QStringLiteral("lang")), route});
  }

  // The tool lives in build/tools; the program's assets are in build/data/assets.
  setAssetsDir(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data/assets")));
  if (parser.isSet(QStringLiteral("travel"))) {
    const QStringList fix = parser.value(QStringLiteral("travel")).split(u',');
    bool latOk = false;
    bool lngOk = false;
    const double lat = fix.value(0).toDouble(&latOk);
    const double lng = fix.value(1).toDouble(&lngOk);
    if (!latOk || !lngOk || !validCoordinates(lat, lng)) {
      std::fprintf(stderr, "screenshot: bad --travel\n");
      return 2;
    }
    // Named as the check names a fix it suggests switching to.
    auto named = LocationService().describe(lat, lng);
    while (!named.isFinished()) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    container.set(travelReadingProvider, std::optional<TravelReading>(TravelReading{{lat, lng}, named.result()}));
  }
  if (parser.isSet(QStringLiteral("playback")) && !seedPlayback(container, parser.value(QStringLiteral("playback")))) {
    std::fprintf(stderr, "screenshot: bad --playback\n");
    return 2;
  }
  if (parser.isSet(QStringLiteral("fold"))) {
    const QStringList fold = parser.value(QStringLiteral("fold")).split(u',');
    const bool tabletop = fold.value(0) == u"tabletop" && (fold.size() == 1 || fold.size() == 3);
    const bool book = fold.value(0) == u"book" && fold.size() == 3;
    if (!tabletop && !book) {
      std::fprintf(stderr, "screenshot: bad --fold\n");
      return 2;
    }
    FoldInfo info{tabletop ? FoldPosture::tabletop : FoldPosture::book, std::nullopt};
    if (tabletop && fold.size() == 3) info.hinge = QRectF(0, fold[1].toDouble(), width, fold[2].toDouble());
    if (book) info.hinge = QRectF(fold[1].toDouble(), 0, fold[2].toDouble(), height);
    FoldScope::inject(info);
  }
  HttpFixtureServer newsServer;
  if (parser.isSet(QStringLiteral("news"))) {
    const QUrl base = newsServer.baseUrl();
    const QDateTime now = readClock(container.read(clockProvider));
    const bool articleFails = parser.value(QStringLiteral("news")) == u"fail";
    newsServer.setHandler([base, now, articleFails](const FixtureRequest& request) {
      const QString path = QUrl(QString::fromUtf8(request.target)).path();
      if (path == u"/v1/news") return FixtureAnswer::json(standInNews(base, now));
      if (path == u"/v1/news/extract") {
        return articleFails ? FixtureAnswer::text(502) : FixtureAnswer::json(standInArticle(base));
      }
      if (path.startsWith(u"/img/")) {
        return FixtureAnswer::text(200, standInPicture(path.mid(5).section(u'.', 0, 0).toInt()), "image/png");
      }
      return FixtureAnswer::text(404);
    });
    container.overrideProvider(apiBaseUrlProvider, [base](Ref<QUrl>&) { return base; });
  }
  HttpFixtureServer nisabServer;
  if (parser.isSet(QStringLiteral("nisab"))) {
    const QString state = parser.value(QStringLiteral("nisab"));
    const QDateTime asOf = readClock(container.read(clockProvider)).addSecs(-35 * 60);
    nisabServer.setHandler([state, asOf](const FixtureRequest&) {
      if (state == u"fail") return FixtureAnswer::text(500);
      const QByteArray body = "{\"gold\":{\"usdTotal\":7021.45},\"silver\":{\"usdTotal\":548.12},\"asOf\":\"" +
                              asOf.toUTC().toString(Qt::ISODate).toUtf8() +
                              "\",\"stale\":" + (state == u"cached" ? "true" : "false") + "}";
      FixtureAnswer answer = FixtureAnswer::json(body);
      if (state == u"loading") answer.withDelay(600000);
      return answer;
    });
    const QUrl base = nisabServer.baseUrl();
    container.overrideProvider(apiBaseUrlProvider, [base](Ref<QUrl>&) { return base; });
  }
  HttpFixtureServer tajweedServer;
  if (parser.isSet(QStringLiteral("tajweed"))) {
    tajweedServer.setHandler([](const FixtureRequest& request) {
      const int surah =
          QUrlQuery(QUrl(QString::fromUtf8(request.target)).query()).queryItemValue(QStringLiteral("surah")).toInt();
      return FixtureAnswer::json(standInTajweed(surah));
    });
    const QUrl base = tajweedServer.baseUrl();
    container.overrideProvider(apiBaseUrlProvider, [base](Ref<QUrl>&) { return base; });
  }
  if (parser.isSet(QStringLiteral("tafsir"))) {
    const QString state = parser.value(QStringLiteral("tafsir"));
    container.overrideProvider(ayahTafsirProvider({.ayah = 255, .surah = 2}),
                               [state](Ref<QFuture<QList<TafsirEntry>>>&) { return standInTafsir(state); });
  }
  registerAppFonts();
  qml_register_types_Tavrel();
  // As the program: network pictures only from permitted addresses (no disk cache here).
  PermittedNetworkFactory networkFactory{QString()};
  QQuickView view;
  view.engine()->setNetworkAccessManagerFactory(&networkFactory);
  view.engine()->addImportPath(QStringLiteral("qrc:/"));
  view.setResizeMode(QQuickView::SizeRootObjectToView);
  view.resize(width, height);
  int warnings = 0;
  QObject::connect(view.engine(), &QQmlEngine::warnings, [&warnings](const QList<QQmlError>& errors) {
    for (const auto& e : errors) std::fprintf(stderr, "qml: %s\n", qPrintable(e.toString()));
    warnings += int(errors.size());
  });
  QString page = parser.value(QStringLiteral("page"));
  const QUrl url = page.startsWith(QStringLiteral("qrc:")) ? QUrl(page) : QUrl::fromLocalFile(page);
  view.setSource(url);
  if (view.status() != QQuickView::Ready) {
    for (const auto& e : view.errors()) std::fprintf(stderr, "qml: %s\n", qPrintable(e.toString()));
    return 1;
  }
  view.show();
  // Focused as a window the user works in, so keyboard focus shows as it would.
  view.requestActivate();
  if (parser.isSet(QStringLiteral("root-message"))) {
    const QStringList keys = parser.value(QStringLiteral("root-message")).split(u',');
    RootMessenger* messenger = rootMessengerKey.currentState();
    if (!messenger) {
      std::fprintf(stderr, "screenshot: the page has no root message area\n");
      return 2;
    }
    const AppLocalizations texts = AppLocalizations::of(messenger);
    const QString action = keys.size() > 1 ? texts.t(keys[1]) : QString();
    messenger->show(
        texts.t(keys[0]), 60000, action, action.isEmpty() ? std::function<void()>() : [] {});
  }

  if (parser.isSet(QStringLiteral("keys"))) {
    // Typed once the page has settled (its data loaded), then drawn before the capture.
    const QStringList names = parser.value(QStringLiteral("keys")).split(u',', Qt::SkipEmptyParts);
    QTimer::singleShot(300, &view, [&view, names] {
      for (const QString& name : names) {
        const QKeySequence sequence = QKeySequence::fromString(name);
        if (sequence.isEmpty()) {
          std::fprintf(stderr, "screenshot: unknown key %s\n", qPrintable(name));
          continue;
        }
        const QKeyCombination key = sequence[0];
        QKeyEvent press(QEvent::KeyPress, key.key(), key.keyboardModifiers());
        QCoreApplication::sendEvent(&view, &press);
        QKeyEvent release(QEvent::KeyRelease, key.key(), key.keyboardModifiers());
        QCoreApplication::sendEvent(&view, &release);
      }
    });
  }

  const QString out = parser.value(QStringLiteral("out"));
  int code = 1;
  const QStringList steps = parser.values(QStringLiteral("act"));
  bool stepsOk = true;
  for (int i = 0; i < steps.size(); ++i) {
    QTimer::singleShot(600 + 400 * i, &view, [&, step = steps[i]] {
      if (stepsOk) stepsOk = runStep(view.contentItem(), step);
    });
  }
  const int actsMs = steps.isEmpty() ? 0 : 600 + 400 * int(steps.size());
  QTimer::singleShot(actsMs + parser.value(QStringLiteral("delay")).toInt(), &view, [&] {
    const QImage image = view.grabWindow();
    code = (stepsOk && !image.isNull() && image.save(out)) ? 0 : 1;
    if (code == 0) std::printf("%s (%dx%d)\n", qPrintable(out), image.width(), image.height());
    QApplication::quit();
  });
  QApplication::exec();
  return code;
}
