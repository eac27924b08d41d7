// The home dashboard without QML (zone Asia/Jakarta): the layout and header rules, the screen's view model over a
// container whose clock, minute, day, settings and cells the test sets, and the card models
// (dhikr reminder, khatam tile, update banner, history).
#include "app/core/hijri/hijri_cells.h"
#include "app/core/media/media_session.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/time/day_tick.h"
#include "app/core/time/minute_tick.h"
#include "app/core/util/assets.h"
#include "app/core/util/outside_pages.h"
#include "app/domain/history/history_cells.h"
#include "app/domain/masjid_display/board_format.h"
#include "app/domain/prayer/prayer_calculator.h"
#include "app/domain/quran/ayah_share.h"
#include "app/domain/quran/khatam_repo.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/dashboard/data/home_board.h"
#include "app/features/dashboard/data/home_rules.h"
#include "app/features/dashboard/presentation/dhikr_reminder_card_model.h"
#include "app/features/dashboard/presentation/home_screen_model.h"
#include "app/features/dashboard/presentation/home_tiles_models.h"
#include "app/features/dashboard/presentation/mosque_board_model.h"
#include "app/features/history/presentation/history_cards_model.h"
#include "app/l10n/localization_scope.h"
#include "app/shared_ui/root_messenger.h"
#include "app/shared_ui/share_picker.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/test_app.h"

#include <QGuiApplication>
#include <QJSEngine>
#include <QTemporaryDir>
#include <QtTest>

#include <ctime>

namespace {
// Most cases follow one path: start() fills a fresh StateContainer with overridden providers, a
// model is built on that container, and the test changes time or a provider and reads the model
// again. The clock, the minute tick and the day tick all draw on the one QDateTime behind _now, so
// time moves by writing that value first and then setting the tick providers. start() has to run
// before a model is built, and further overrides go between the two. The cases for layout, texts,
// figures and board frames call plain functions and need no container.
constexpr double kLat = -6.2;  // Jakarta (the tests run in its zone)
constexpr double kLng = 106.85;

// Starts from the default settings and changes only the fields named in the braces, so a state
// with half a location can be built by naming the latitude alone.
SettingsStatePtr settingsWith(SettingsChanges changes) {
  return std::make_shared<SettingsState>(SettingsState().copyWith(changes));
}

// Nothing is checked here, so a test can also build dates that no calendar has, such as month 0 or
// year 0.
HijriCalendar hijriDate(int day, int month, int year) {
  HijriCalendar h;
  h.hijriDay = day;
  h.hMonth = month;
  h.hYear = year;
  return h;
}

// The two translations differ, so a comparison shows which language was picked.
Ayah verse() {
  Ayah a;
  a.surah = 2;
  a.ayah = 255;
  a.arabic = QStringLiteral("ٱللَّهُ لَآ إِلَٰهَ إِلَّا هُوَ");
  a.translationEn = QStringLiteral("Allah - there is no deity except Him");
  a.translationId = QStringLiteral("Allah, tidak ada tuhan selain Dia");
  return a;
}
}  // namespace

// QtTest runs the private slots in the order they are declared, with initTestCase once at the
// start and cleanup after each test. The helpers above the slots are not run as tests.
class TestHomeScreenModel : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _c;
  // Held by shared pointer because the overrides in start() capture a copy of the pointer: a write
  // through *_now reaches them all.
  std::shared_ptr<QDateTime> _now;

  // A container at `now` with these settings (null: the settings controller over the test's
  // folder); the verse of the day is ready and the Hijri date is the one given.
  void start(const QDateTime& now, SettingsStatePtr settings, HijriCalendar hijri = hijriDate(14, 3, 1447)) {
    _now = std::make_shared<QDateTime>(now);
    _c = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useFolders(*_c, dir);
    // The lambda captures the pointer and not the time, so each call returns whatever moveTo or
    // setDay wrote last.
    test_app::useClock(*_c, [n = _now] { return *n; });
    _c->overrideProvider(minuteTickProvider, [n = _now](Ref<QDateTime>&) { return *n; });
    _c->overrideProvider(dayTickProvider, [n = _now](Ref<QDate>&) { return n->date(); });
    // With an override the settings stay as given for the whole test. Null leaves the real
    // provider in place, which a test needs when the model itself changes a setting, as toggling
    // mosque mode does.
    if (settings) {
      _c->overrideProvider(settingsStateProvider, [settings](Ref<SettingsStatePtr>&) { return settings; });
    }
    _c->overrideProvider(hijriTodayProvider, [hijri](Ref<HijriCalendar>&) { return hijri; });
    _c->overrideProvider(home::detail::dailyVerseProvider,
                         [](Ref<QFuture<Ayah>>&) { return QtFuture::makeReadyFuture(verse()); });
    // Set last, so that code reaching for the global instance finds the overrides already in
    // place.
    StateContainer::setInstance(_c.get());
  }
  // Moves the clock and the minute tick but leaves the day tick on its old date, even when the new
  // time falls on another day; use setDay to change the day.
  void moveTo(const QDateTime& now) {
    *_now = now;
    // The clock is written before the tick is set, so whatever recomputes on the tick reads the
    // new time.
    _c->set(minuteTickProvider, now);
  }
  void setDay(const QDateTime& now) {
    *_now = now;
    // The day goes first, so that work set off by the minute tick already finds the new date.
    _c->set(dayTickProvider, now.date());
    _c->set(minuteTickProvider, now);
  }

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    // The expected texts below are written in English, so the interface language is fixed here and
    // does not depend on the machine.
    LocalizationScope::instance()->setLanguageSetting(QStringLiteral("en"));
  }
  // Also called by hand inside tests that need a second container. The global instance is cleared
  // before the container is destroyed, so it never points at a dead one.
  void cleanup() {
    StateContainer::setInstance(nullptr);
    _c.reset();
    // Settings and preferences written by one test would otherwise be read by the next, since the
    // folder lives as long as the test object.
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
  }

  void layoutForWidth_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<bool>("two");
    QTest::addColumn<double>("content");
    QTest::addColumn<double>("margin");
    // Narrower than the content's limit: (500 - 760) / 2 would be negative, and the margin is held
    // at 0.
    QTest::newRow("500") << 500.0 << false << 760.0 << 0.0;
    QTest::newRow("760") << 760.0 << false << 760.0 << 0.0;
    // The last width with one column: (899 - 760) / 2 = 69.5 on each side.
    QTest::newRow("899") << 899.0 << false << 760.0 << 69.5;
    // The first width with two columns. The limit rises to 1200 at the same point, so the margin
    // falls back to 0 until the window is wider than that.
    QTest::newRow("900") << 900.0 << true << 1200.0 << 0.0;
    QTest::newRow("1400") << 1400.0 << true << 1200.0 << 100.0;
  }
  void layoutForWidth() {
    QFETCH(double, width);
    QFETCH(bool, two);
    QFETCH(double, content);
    QFETCH(double, margin);
    // The extra parentheses keep the commas in the braces from being read as further macro
    // arguments.
    QCOMPARE(homeLayout(width), (HomeLayout{two, content, margin}));
  }

  // "system" takes the interface's language; the greeting and the month follow it. A date outside
  // the Hijri table names no month.
  void headerTexts() {
    const QString ar = homeLanguage("system", "ar");
    QCOMPARE(ar, "ar");
    QCOMPARE(homeGreeting(ar), QStringLiteral("السلام عليكم"));
    QVERIFY(homeHijriKicker(hijriDate(9, 12, 1446), ar).contains(QStringLiteral("ذو الحجة")));
    // An explicit setting wins over the interface's language, here Indonesian over Arabic.
    const QString id = homeLanguage("id", "ar");
    QCOMPARE(homeGreeting(id), QStringLiteral("Assalāmu ʿalaykum"));
    QCOMPARE(homeHijriKicker(hijriDate(9, 12, 1446), id), homeHijriKicker(hijriDate(9, 12, 1446), "id"));
    QVERIFY(homeHijriKicker(hijriDate(9, 12, 1446), id) != homeHijriKicker(hijriDate(9, 12, 1446), "en"));
    // A zero year is left out as well as the unnamed month, so only the day remains; in the next
    // line the year is there and the month alone is dropped.
    QCOMPARE(homeHijriKicker(hijriDate(14, 0, 0), "en"), "14");
    QCOMPARE(homeHijriKicker(hijriDate(14, 0, 1446), "en"), "14 · 1446");
  }

  void readingFigures() {
    // The figure counts tenths of a juz: 13 gives 1.3, and whole numbers keep their decimal.
    QCOMPARE(goalJuzDoneText(13), "1.3");
    QCOMPARE(goalJuzDoneText(0), "0.0");
    QCOMPARE(goalJuzDoneText(30), "3.0");
    QCOMPARE(clampSurah(0), 1);
    QCOMPARE(clampSurah(115), 114);
    const Ayah a = verse();
    QCOMPARE(verseTranslationFor(a, "ar"), QString());
    QCOMPARE(verseTranslationFor(a, "id"), a.translationId);
    QCOMPARE(verseTranslationFor(a, "en"), a.translationEn);
    // A language without a translation of its own falls back to English, while Arabic above gets
    // an empty text.
    QCOMPARE(verseTranslationFor(a, "fr"), a.translationEn);
  }

  void relativeTimes() {
    const QDateTime now(QDate(2026, 6, 10), QTime(12, 0));
    QCOMPARE(relativeReadTime(now.addSecs(-59), now, "en"), "just now");
    // Units are cut down, not rounded: 61 minutes is one hour, and the 6 * 24 + 23 = 167 hours
    // below are still six days.
    QCOMPARE(relativeReadTime(now.addSecs(-61 * 60), now, "en"), "1h ago");
    QCOMPARE(relativeReadTime(now.addSecs(-(6 * 24 + 23) * 3600), now, "en"), "6d ago");
    // Exactly seven days is where the relative form ends and the date takes over.
    QCOMPARE(relativeReadTime(now.addDays(-7), now, "en"), "Jun 3, 2026");
  }

  // The countdown and the next prayer follow the minute tick; latitude without longitude gives no
  // times.
  void timesFollowTheMinuteTick() {
    const QDateTime morning(QDate(2026, 6, 10), QTime(9, 0));
    start(morning, settingsWith({.locationLat = kLat, .locationLng = kLng}));
    HomeScreenModel vm(_c.get(), nullptr);
    QVERIFY(vm.hasTimes());
    QCOMPARE(vm.nextPrayer(), "dhuhr");
    const double before = vm.remainingMs();
    moveTo(morning.addSecs(60 * 60));
    // The tick moved from 09:00 to 10:00 with dhuhr still ahead, so the count loses exactly one
    // hour, 3,600,000 ms.
    QCOMPARE(vm.remainingMs(), before - 3'600'000);
    // Two in the afternoon lies after dhuhr and before asr in Jakarta, so the next prayer must
    // change without a new model.
    moveTo(QDateTime(QDate(2026, 6, 10), QTime(14, 0)));
    QCOMPARE(vm.nextPrayer(), "asr");
    // Drops the first container and its files so the second half starts from nothing; QtTest calls
    // it again when the test ends.
    cleanup();

    start(morning, settingsWith({.locationLat = kLat}));
    HomeScreenModel half(_c.get(), nullptr);
    QVERIFY(!half.hasTimes());
    QCOMPARE(half.nextPrayer(), QString());
  }

  // 9 Dhu al-Hijjah on a Friday: Arafah with the fast reminder, not the Friday strip.
  void stripOfTheMoment() {
    const QDateTime friday(QDate(2026, 6, 12), QTime(10, 0));
    // Guards the premise: on any other weekday the Friday strip would not compete, and the test
    // would pass without proving which one wins.
    QCOMPARE(friday.date().dayOfWeek(), 5);
    start(friday, settingsWith({.locationLat = kLat, .locationLng = kLng}), hijriDate(9, 12, 1447));
    HomeScreenModel vm(_c.get(), nullptr);
    QCOMPARE(vm.stripRemindKind(), "fast");
    QCOMPARE(vm.stripRoute(), "/calendar");
    QVERIFY(vm.stripText().contains(QStringLiteral("Arafah")));
    // Only the Hijri date changes. It is still Friday, so with Arafah gone the same model falls
    // back to the Friday strip and Surah 18.
    _c->set(hijriTodayProvider, hijriDate(11, 11, 1447));
    QCOMPARE(vm.stripRemindKind(), "kahf");
    QCOMPARE(vm.stripRoute(), "/surah/18");
  }

  // Arabic shows no translation, Indonesian the Indonesian one; the citation, the route and the
  // share payload name the verse, the payload in the same language.
  void verseInTheLanguage() {
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    start(now, settingsWith({.locale = "ar"}));
    HomeScreenModel ar(_c.get(), nullptr);
    // The verse arrives through a future, even though a ready one, so the state is polled before
    // the verse's texts are read.
    QTRY_COMPARE(ar.verseState(), "ready");
    QCOMPARE(ar.verseTranslation(), QString());
    // The reference in the interface's digits, the surah by its Arabic name; the route stays ASCII.
    QCOMPARE(ar.verseRef(), QStringLiteral("٢:٢٥٥"));
    QCOMPARE(ar.verseRoute(), "/surah/2?ayah=255");
    QCOMPARE(ar.verseLabel(), QStringLiteral("البقرة ٢:٢٥٥"));
    QCOMPARE(ar.greeting(), QStringLiteral("السلام عليكم"));
    // The payload as QML hands it to the share sheet.
    QJSEngine js;
    // The payload is turned into a script value and back, so the test covers the conversion as
    // well as the contents.
    const SharePayload arShare = ShareAyah::payloadFrom(js.toScriptValue(ar.verseSharePayload()));
    QCOMPARE(arShare, ayahSharePayload(verse(), "ar"));
    QCOMPARE(arShare.arabic, verse().arabic);
    QVERIFY(!arShare.translationName);
    cleanup();
    start(now, settingsWith({.locale = "id"}));
    HomeScreenModel id(_c.get(), nullptr);
    QTRY_COMPARE(id.verseState(), "ready");
    QCOMPARE(id.verseTranslation(), verse().translationId);
    const SharePayload idShare = ShareAyah::payloadFrom(js.toScriptValue(id.verseSharePayload()));
    QCOMPARE(idShare, ayahSharePayload(verse(), "id"));
    QCOMPARE(idShare.translation, verse().translationId);
  }

  // A stored position outside 1..114 is held to the surahs there are.
  void lastReadTile() {
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    start(now, settingsWith({}));
    _c->overrideProvider(lastReadProvider, [now](Ref<std::optional<LastRead>>&) {
      // Surah 200 does not exist, and the read time lies 61 minutes back so that it reads as one
      // hour.
      return std::optional(LastRead{200, 3, now.addSecs(-61 * 60)});
    });
    HomeScreenModel vm(_c.get(), nullptr);
    QVERIFY(vm.hasLastRead());
    QVERIFY(vm.lastReadTitle().endsWith(QStringLiteral(" · 3")));
    // The surah is held to 114 while the ayah is passed on as stored; the juz below is that of
    // surah 114.
    QCOMPARE(vm.lastReadRoute(), "/surah/114?ayah=3&khatam=1");
    QCOMPARE(vm.lastReadJuz(), 30);
    QCOMPARE(vm.lastReadWhen(), "1h ago");
    // The age is now 25 hours and 1 minute, cut down to one day. The minute tick alone must
    // refresh it.
    moveTo(now.addDays(1));
    QCOMPARE(vm.lastReadWhen(), "1d ago");
  }

  // On while reciting: the recitation pauses and "Mosque mode · ON" shows; off resumes nothing.
  void mosqueModePausesTheRecitation() {
    const QDateTime now(QDate(2026, 6, 10), QTime(9, 0));
    start(now, nullptr);
    // Only observes: the unique_ptr returned by the factory owns the player, and this pointer is
    // filled when the factory runs.
    FakeAudioPlayer* player = nullptr;
    // The factory yields a null session, so the test does not touch the platform's media controls.
    _c->overrideProvider(mediaSessionFactoryProvider,
                         [](Ref<MediaSessionFactory>&) { return MediaSessionFactory([] { return nullptr; }); });
    _c->overrideProvider(recitationPlayerFactoryProvider,
                         [&player](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
                           return std::function<std::unique_ptr<AudioPlayer>()>([&player] {
                             auto p = std::make_unique<FakeAudioPlayer>();
                             player = p.get();
                             return p;
                           });
                         });
    auto audio = _c->read(quranAudioControllerProvider);
    // The recitation has to be running before the toggle, or the later check that it stopped would
    // prove nothing.
    awaitResult(audio->playSurah(1));
    QVERIFY(player && player->isPlaying());
    RootMessenger* messenger = RootMessenger::instance();
    // The messenger is a process-wide singleton, so the test mounts it here and at the end
    // dismisses the message and unmounts it, leaving nothing for later tests.
    messenger->setMounted(true);

    HomeScreenModel vm(_c.get(), nullptr);
    DhikrReminderCardModel dhikr(_c.get(), nullptr);
    QVERIFY(!vm.mosqueMode());
    vm.toggleMosqueMode();
    QTRY_VERIFY(!player->isPlaying());
    QTRY_COMPARE(messenger->text(), "Mosque mode · ON");
    QVERIFY(vm.mosqueMode());
    QVERIFY(!dhikr.shown());

    vm.toggleMosqueMode();
    QTRY_COMPARE(messenger->text(), "Mosque mode · OFF");
    QVERIFY(!vm.mosqueMode());
    QVERIFY(!player->isPlaying());
    messenger->dismiss();
    messenger->setMounted(false);
  }

  // The day key follows the day tick: a morning done yesterday is offered again today without a
  // new card. A flag of another type is not done.
  void dhikrCardReadsTheDaysFlags() {
    const QDate wednesday(2026, 6, 10);
    start(QDateTime(wednesday, QTime(5, 0)), settingsWith({}));
    auto prefs = _c->read(sharedPrefsProvider);
    QVERIFY(prefs);
    DhikrReminderCardModel card(_c.get(), nullptr);
    QVERIFY(card.shown());
    QCOMPARE(card.context(), "morning");
    // Opening returns the route and also counts the morning as done, which is why the card is gone
    // on the next line.
    QCOMPARE(card.open(), "/dua?open=morning");
    QVERIFY(!card.shown());
    setDay(QDateTime(wednesday.addDays(1), QTime(5, 0)));
    QCOMPARE(card.context(), "morning");
    // Writes today's flag as the string "true" straight to the store, past the card. Moving the
    // time on by a minute below gives the card cause to read it again, and it must still offer the
    // morning.
    QVERIFY(prefs->setString(
        dhikr_reminder::detail::key(DhikrContext::morning, dhikr_reminder::dayKey(wednesday.addDays(1))),
        QStringLiteral("true")));
    setDay(QDateTime(wednesday.addDays(1), QTime(5, 1)));
    QCOMPARE(card.context(), "morning");
    QCOMPARE(card.titleKey(), "morningAdhkar");
    card.markDone();
    QVERIFY(!card.shown());
  }

  // No surah in the cycle but two completions: shown, empty bar, ×2. Nothing read at all: absent.
  void khatamTile() {
    start(QDateTime(QDate(2026, 6, 10), QTime(9, 0)), settingsWith({}));
    _c->overrideProvider(khatamStatsProvider, [](Ref<std::optional<KhatamStats>>&) {
      KhatamStats s;
      s.completions = 2;
      return std::optional(s);
    });
    KhatamTileModel tile(_c.get(), nullptr);
    QVERIFY(tile.shown());
    QCOMPARE(tile.progress(), 0.0);
    QCOMPARE(tile.completions(), 2);
    // Two kinds of nothing are told apart: statistics that are present but all at their defaults,
    // and further down no statistics at all. Both hide the tile.
    _c->set(khatamStatsProvider, std::optional(KhatamStats{}));
    QVERIFY(!tile.shown());
    _c->set(khatamStatsProvider, std::optional<KhatamStats>());
    QVERIFY(!tile.shown());
  }

  // Only a newer version shows the banner; Open hands the download to the browser, and only an
  // http or https one.
  void updateBanner() {
    start(QDateTime(QDate(2026, 6, 10), QTime(9, 0)), settingsWith({}));
    QList<QUrl> opened;
    // Records the addresses in place of starting a browser, and reports success to the caller.
    _c->overrideProvider(urlLauncherProvider, [&opened](Ref<UrlLauncher>&) {
      return UrlLauncher([&opened](const QUrl& u) {
        opened << u;
        return true;
      });
    });
    // The installed version is fixed at 1.4.0, so 1.3.9 below is older and 1.5.0 newer.
    const auto info = [](QString latest, QUrl url) { return UpdateInfo{"1.4.0", latest, url, UpdateChannel::windows}; };
    _c->overrideProvider(updateInfoProvider, [info](Ref<QFuture<UpdateInfo>>&) {
      return QtFuture::makeReadyFuture(info("1.3.9", QUrl("https://example.org/a.exe")));
    });
    {
      UpdateBannerModel same(_c.get(), nullptr);
      // Waits for the check to finish first: while it is still loading, a missing update would say
      // nothing about the comparison of versions.
      QTRY_VERIFY(!same.loading());
      QVERIFY(!same.hasUpdate());
    }
    _c->set(updateInfoProvider, QtFuture::makeReadyFuture(info("1.5.0", QUrl("https://example.org/b.exe"))));
    UpdateBannerModel newer(_c.get(), nullptr);
    QTRY_VERIFY(newer.hasUpdate());
    QCOMPARE(newer.version(), "1.5.0");
    newer.open();
    QCOMPARE(opened, QList<QUrl>{QUrl("https://example.org/b.exe")});

    // The version is still newer, so the banner shows; only the scheme of the address differs, and
    // open() must turn it down.
    _c->set(updateInfoProvider, QtFuture::makeReadyFuture(info("1.5.0", QUrl("file:///etc/passwd"))));
    UpdateBannerModel local(_c.get(), nullptr);
    QTRY_VERIFY(local.hasUpdate());
    // Has to be registered before open() is called. QtTest also fails the test if the warning does
    // not come, so this checks the refusal too.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("refused to open"));
    local.open();
    // Still the one address from the earlier open().
    QCOMPARE(opened.size(), 1);
  }

  // After isha every time is past and none is next; the count runs to tomorrow's fajr. Before
  // fajr, fajr is next and only sunrise is grey. No place: the clock and dates alone.
  void boardFrames() {
    const auto settings = SettingsState().copyWith({.locationLat = kLat, .locationLng = kLng});
    const QDate day(2026, 6, 10);
    const PrayerTimes times =
        PrayerCalculator::compute(settings.asrMethod, QDateTime(day, QTime(12, 0)), kLat, kLng, settings.calcMethod);
    // Ten minutes past isha, the last of the day's times.
    const QDateTime late = times.isha().addSecs(600);
    HomeBoardFrame f = homeBoardFrame(late, times, HijriService(), "en");
    QVERIFY(f.hasTimes && f.hasNext);
    // The five daily prayers and sunrise.
    QCOMPARE(f.cells.size(), std::size_t(6));
    for (const auto& c : f.cells) {
      QVERIFY2(c.isPast && !c.isNext, qPrintable(c.prayer));
    }
    QCOMPARE(f.nextPrayer, "fajr");
    // Tomorrow's fajr is taken as today's moved on by one day, which is the target the frame's
    // countdown is compared with.
    const QDateTime tomorrowFajr = times.fajr().addDays(1);
    QCOMPARE(f.countdown, board_format::detail::countdown(std::chrono::milliseconds(late.msecsTo(tomorrowFajr))));
    QVERIFY(f.dateLine.contains("June 10, 2026"));
    QVERIFY(f.dateLine.contains(" 1447  ·  "));

    f = homeBoardFrame(QDateTime(day, QTime(1, 0)), times, HijriService(), "en");
    QCOMPARE(f.cells[0].prayer, "fajr");
    QVERIFY(f.cells[0].isNext);
    // Sunrise is marked by its own flag. It is neither next nor past here, so a view that greys it
    // cannot rely on isPast.
    QVERIFY(f.cells[1].isSunrise && !f.cells[1].isNext && !f.cells[1].isPast);
    for (std::size_t i = 1; i < f.cells.size(); ++i) QVERIFY(!f.cells[i].isNext && !f.cells[i].isPast);

    // Without times the clock still runs, and the seconds keep two digits: 7 becomes "07".
    f = homeBoardFrame(QDateTime(day, QTime(1, 0, 7)), std::nullopt, HijriService(), "en");
    QVERIFY(!f.hasTimes && !f.hasNext && f.cells.empty());
    QCOMPARE(f.clock, "01:00");
    QCOMPARE(f.seconds, "07");
  }

  // The display is kept awake from the board's start to its end, and the board repaints each
  // second.
  void boardKeepsTheDisplayAwake() {
    start(QDateTime(QDate(2026, 6, 10), QTime(9, 0)), settingsWith({.locationLat = kLat, .locationLng = kLng}));
    // Declared outside the block so that it outlives the board and can record the call made when
    // the board is destroyed.
    QList<bool> calls;
    {
      MosqueBoardModel board(
          _c.get(), [&calls](bool on) { calls << on; }, nullptr);
      QCOMPARE(calls, QList<bool>{true});
      QVERIFY(board.ticking());
      QCOMPARE(board.cells()->count(), 6);
      QCOMPARE(board.clock(), "09:00");
      *_now = _now->addSecs(75);
      board.tick();
      QCOMPARE(board.clock(), "09:01");
      QCOMPARE(board.seconds(), "15");
    }
    QCOMPARE(calls, (QList<bool>{true, false}));
  }

  // An id that names no loaded event gives nothing; a loaded one its sheet's texts.
  void historyEventById() {
    start(QDateTime(QDate(2026, 6, 10), QTime(9, 0)), settingsWith({}));
    HistoryEvent badr;
    badr.id = "badr";
    badr.m = 9;
    badr.d = 17;
    badr.yearAH = 2;
    badr.title = L10n3{"Battle of Badr", std::nullopt, std::nullopt};
    badr.summary = L10n3{"The first battle.", std::nullopt, std::nullopt};
    badr.sources = {HistorySource{"Ibn Hisham", std::nullopt}, HistorySource{"Al-Bukhari", QString("3952")}};
    // The event is loaded but is not among today's, so finding it below shows that event()
    // searches all loaded events and not just today's list.
    _c->overrideProvider(historyEventsProvider, [badr](Ref<HistoryEvents>&) { return HistoryEvents{badr}; });
    _c->overrideProvider(todayHistoryProvider, [](Ref<HistoryEvents>&) { return HistoryEvents{}; });
    HistoryCardsModel model(_c.get(), nullptr);
    QCOMPARE(model.today()->count(), 0);
    QVERIFY(model.event("uhud").isEmpty());
    const QVariantMap e = model.event("badr");
    QCOMPARE(e.value("title").toString(), "Battle of Badr");
    // A source with a reference is joined to it by a comma; one without stands alone.
    QCOMPARE(e.value("sources").toStringList(), (QStringList{"Ibn Hisham", "Al-Bukhari, 3952"}));
    QCOMPARE(e.value("link").toString(), QString());
    QCOMPARE(e.value("dateNote").toString(), QString());
  }
};

int main(int argc, char** argv) {
  // The zone must be in place before the first local time is made, since the dates in these tests
  // carry no zone of their own and the prayer times are compared with them.
  qputenv("TZ", "Asia/Jakarta");
  tzset();
  QGuiApplication app(argc, argv);
  TestHomeScreenModel test;
  // The number of failed tests becomes the exit code, so zero means that all passed.
  return QTest::qExec(&test, argc, argv);
}
#include "tst_home_screen_model.moc"
