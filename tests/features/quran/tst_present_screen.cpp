#include "app/core/media/media_session.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/theme/app_theme.h"
#include "app/core/util/assets.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/presentation/present/present_screen_model.h"
#include "app/features/quran/presentation/present/present_stage_geometry.h"
#include "app/features/quran/presentation/present/present_theme.h"
#include "app/features/quran/presentation/present/reciting_ayah.h"
#include "app/platform/window_gateway.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/fake_window_gateway.h"
#include "tests/support/test_app.h"

#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>
#include <memory>
#include <stdexcept>

using present::Action;
using Pair = std::pair<int, int>;

namespace {

// Surah loads the test holds, fails or lets through to the real text.
struct ScriptedLoads {
  enum class Mode { real, held, fail };
  std::deque<Mode> next;
  Mode otherwise = Mode::real;
  QList<int> asked;
  std::map<int, std::shared_ptr<QPromise<QList<Ayah>>>> held;

  PresentScreenModel::Loader loader() {
    return [this](int surah) {
      asked << surah;
      Mode mode = otherwise;
      if (!next.empty()) {
        mode = next.front();
        next.pop_front();
      }
      if (mode == Mode::real) return QuranText::ayahsForSurah(surah);
      auto promise = std::make_shared<QPromise<QList<Ayah>>>();
      promise->start();
      if (mode == Mode::fail) {
        promise->setException(std::make_exception_ptr(std::runtime_error("unreadable")));
        promise->finish();
      } else {
        held[surah] = promise;
      }
      return promise->future();
    };
  }
  // Answers a held load with the real text of its surah.
  void release(int surah) {
    auto promise = held.at(surah);
    held.erase(surah);
    const QList<Ayah> list = awaitResult(QuranText::ayahsForSurah(surah));
    promise->addResult(list);
    promise->finish();
  }
};

// One-shot timers the test fires by hand.
struct ManualTimers {
  struct Entry {
    int ms;
    std::function<void()> fire;
    bool cancelled = false;
  };
  std::vector<std::shared_ptr<Entry>> started;

  PresentScreenModel::TimerStart start() {
    return [this](int ms, std::function<void()> fire) {
      auto e = std::make_shared<Entry>(Entry{ms, std::move(fire)});
      started.push_back(e);
      return std::function<void()>([e] { e->cancelled = true; });
    };
  }
  int pending() const {
    return int(std::count_if(started.begin(), started.end(), [](const auto& e) { return !e->cancelled && e->fire; }));
  }
  void fireAll() {
    for (const auto& e : std::vector(started)) {
      if (e->cancelled || !e->fire) continue;
      auto fire = std::exchange(e->fire, nullptr);
      fire();
    }
  }
};

}  // namespace

// The presentation: keys, themes, the stage's fit, the reciting verse cell, and the model over
// the real text with scripted loads, hand-fired timers, a window in memory and a silent player.
class TestPresentScreen : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::unique_ptr<StateContainer> _container;
  std::shared_ptr<FakeWindowGateway> _window;
  std::shared_ptr<Router> _router;
  FakeAudioPlayer* _player = nullptr;
  ScriptedLoads _loads;
  ManualTimers _timers;

  std::unique_ptr<PresentScreenModel> open(int surah, const QVariant& ayah) {
    auto vm = std::make_unique<PresentScreenModel>(_container.get(), _loads.loader(), _timers.start(), nullptr);
    vm->setSurah(surah);
    vm->setAyahVariant(ayah);
    vm->open();
    return vm;
  }
  // Opened and loaded.
  std::unique_ptr<PresentScreenModel> shown(int surah, const QVariant& ayah) {
    auto vm = open(surah, ayah);
    [&] { QTRY_VERIFY(vm->loaded()); }();
    return vm;
  }
  static Pair at(const PresentScreenModel& vm) { return {vm.shownSurah(), vm.shownAyah()}; }
  PrefsStore& prefs() { return *_container->read(sharedPrefsProvider); }

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    registerAppFonts();
  }

  void init() {
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _loads = ScriptedLoads();
    _timers = ManualTimers();
    _window = std::make_shared<FakeWindowGateway>();
    _router = std::make_shared<Router>(QStringLiteral("/home"));
    _container = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useFolders(*_container, dir);
    _container->overrideProvider(windowGatewayProvider,
                                 [w = _window](Ref<std::shared_ptr<WindowGateway>>&) { return w; });
    _container->overrideProvider(routerProvider, [r = _router](Ref<std::shared_ptr<Router>>&) { return r; });
    _container->overrideProvider(mediaSessionFactoryProvider,
                                 [](Ref<MediaSessionFactory>&) { return MediaSessionFactory([] { return nullptr; }); });
    _container->overrideProvider(recitationPlayerFactoryProvider,
                                 [this](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
                                   return std::function<std::unique_ptr<AudioPlayer>()>([this] {
                                     auto p = std::make_unique<FakeAudioPlayer>();
                                     _player = p.get();
                                     return p;
                                   });
                                 });
  }
  void cleanup() {
    _container.reset();
    _player = nullptr;
  }

  // --- Keys and themes ----------------------------------------------------------------------

  void keys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("action");
    const auto row = [](const char* name, int key, Action action) { QTest::newRow(name) << key << int(action); };
    row("Page Down", Qt::Key_PageDown, Action::next);
    row("Space", Qt::Key_Space, Action::next);
    row("Down", Qt::Key_Down, Action::next);
    row("Left goes forward", Qt::Key_Left, Action::next);
    row("Page Up", Qt::Key_PageUp, Action::previous);
    row("Up", Qt::Key_Up, Action::previous);
    row("Right goes back", Qt::Key_Right, Action::previous);
    row("L", Qt::Key_L, Action::nextTheme);
    row("T", Qt::Key_T, Action::toggleTranslation);
    row("B", Qt::Key_B, Action::blackout);
    row("full stop", Qt::Key_Period, Action::blackout);
    row("=", Qt::Key_Equal, Action::larger);
    row("+ (also the keypad's)", Qt::Key_Plus, Action::larger);
    row("- (also the keypad's)", Qt::Key_Minus, Action::smaller);
    row("Escape", Qt::Key_Escape, Action::leave);
    row("C is passed on", Qt::Key_C, Action::none);
    row("Return is passed on", Qt::Key_Return, Action::none);
    row("Control is passed on", Qt::Key_Control, Action::none);
  }
  void keys() {
    QFETCH(int, key);
    QFETCH(int, action);
    QCOMPARE(int(present::actionForKey(key)), action);
  }

  // dark → sepia → light → dark; each theme's texts keep 4.5:1 against its ground.
  void themes() {
    QCOMPARE(present::nextTheme(PresentTheme::dark), PresentTheme::sepia);
    QCOMPARE(present::nextTheme(PresentTheme::sepia), PresentTheme::light);
    QCOMPARE(present::nextTheme(PresentTheme::light), PresentTheme::dark);
    for (PresentTheme t : {PresentTheme::dark, PresentTheme::sepia, PresentTheme::light}) {
      QCOMPARE(present::themeFromName(present::themeName(t)), std::optional(t));
      const PresentColors c = present::colorsOf(t);
      for (const QColor& text : {c.arabic, c.translation, c.muted, c.help}) {
        QVERIFY2(AppTheme::contrastRatio(text, c.background) >= 4.5,
                 qPrintable(present::themeName(t) + " " + text.name()));
        QCOMPARE(text.alpha(), 255);
      }
    }
    QCOMPARE(present::colorsOf(PresentTheme::dark).background, QColor(0xFF000000));
    QCOMPARE(present::colorsOf(PresentTheme::sepia).arabic, QColor(0xFF3B2F2F));
    QCOMPARE(present::colorsOf(PresentTheme::light).translation, QColor(0xFF44403C));
  }

  // Only a known name stored as text counts; anything else is dark.
  void storedTheme() {
    QCOMPARE(present::storedTheme(nullptr), PresentTheme::dark);
    const QString key = stored::presentTheme.key;
    QCOMPARE(present::storedTheme(&prefs()), PresentTheme::dark);
    prefs().setString(key, QStringLiteral("light"));
    QCOMPARE(present::storedTheme(&prefs()), PresentTheme::light);
    prefs().setString(key, QStringLiteral("Sepia"));
    QCOMPARE(present::storedTheme(&prefs()), PresentTheme::dark);
    prefs().setInt(key, 1);
    QCOMPARE(present::storedTheme(&prefs()), PresentTheme::dark);
    prefs().setBool(key, true);
    QCOMPARE(present::storedTheme(&prefs()), PresentTheme::dark);
  }

  // --- The stage's geometry ------------------------------------------------------------------

  void baseSize_data() {
    QTest::addColumn<double>("width");
    QTest::addColumn<double>("height");
    QTest::addColumn<double>("base");
    QTest::newRow("1920x1080: 6 % of the width") << 1920.0 << 1080.0 << 115.2;
    QTest::newRow("1000x300: 12 % of the height") << 1000.0 << 300.0 << 36.0;
    QTest::newRow("small: 28 at least") << 300.0 << 200.0 << 28.0;
    QTest::newRow("huge: 120 at most") << 4000.0 << 3000.0 << 120.0;
  }
  void baseSize() {
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(double, base);
    QCOMPARE(present_stage::baseSize(width, height), base);
  }

  // The longest ayah shrinks to fit its share of the height, to the largest size that fits; a
  // short one keeps the base size (never grows); without the translation it may take more room;
  // an empty translation (the Arabic language) shows no line and keeps the smaller share.
  void stageFit() {
    const QString longest = awaitResult(QuranText::ayahsForSurah(2)).at(281).arabic;
    const QString shortest = awaitResult(QuranText::ayahsForSurah(112)).at(0).arabic;
    const QStringList families{QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
    present_stage::Input in{.width = 1920,
                            .height = 1080,
                            .scale = 1.0,
                            .arabicFamilies = families,
                            .arabic = longest,
                            .translation = QStringLiteral("O you who have believed, when you contract a debt"),
                            .translationFamily = QStringLiteral("Inter")};
    const present_stage::Layout withText = present_stage::layout(in);
    QCOMPARE(withText.nominalPx, 115.2);
    QVERIFY(withText.arabicPx < withText.nominalPx);
    QVERIFY(withText.arabicHeight <= 0.5 * 1080);
    QVERIFY(withText.arabicHeight > 0);
    // The largest that fits: half a pixel more overflows.
    const double bigger = withText.arabicPx + 0.5;
    QVERIFY(present_stage::lineCount(longest, present_stage::stageFont(families, bigger), withText.arabicWidth) *
                bigger * present_stage::kArabicLineHeight >
            0.5 * 1080);
    QVERIFY(withText.translationShown);
    QCOMPARE(withText.gap, 0.5 * 115.2);
    QVERIFY(withText.translationHeight <= 0.22 * 1080);
    QVERIFY(withText.helpShown);

    present_stage::Input without = in;
    without.translation.reset();
    const present_stage::Layout alone = present_stage::layout(without);
    QVERIFY(!alone.translationShown);
    QVERIFY(alone.arabicPx > withText.arabicPx);
    QVERIFY(alone.arabicHeight <= 0.72 * 1080);

    present_stage::Input arabicOnly = in;
    arabicOnly.translation = QString();
    const present_stage::Layout ar = present_stage::layout(arabicOnly);
    QVERIFY(!ar.translationShown);
    QCOMPARE(ar.arabicPx, withText.arabicPx);

    present_stage::Input small = in;
    small.arabic = shortest;
    small.scale = 1.8;
    QCOMPARE(present_stage::layout(small).arabicPx, 115.2 * 1.8);

    // Kept: the same input again measures nothing.
    const int measured = present_stage::measuredLayouts();
    QCOMPARE(present_stage::layout(in), withText);
    QCOMPARE(present_stage::layout(without), alone);
    QCOMPARE(present_stage::measuredLayouts(), measured);

    present_stage::Input narrow = in;
    narrow.width = 599;
    QVERIFY(!present_stage::layout(narrow).helpShown);
  }

  // The QML item lays out once per change, with the texts and fonts together.
  void stageItem() {
    PresentStageGeometry geo;
    geo.setSize(QSizeF(1200, 800));
    geo.setArabic(QStringLiteral("قُلْ هُوَ ٱللَّهُ أَحَدٌ"));
    geo.setTranslation(QStringLiteral("Say, He is Allah, the One"));
    geo.setArabicFamily(QStringLiteral("Scheherazade New"));
    QSignalSpy changed(&geo, &PresentStageGeometry::layoutChanged);
    geo.layoutNow();
    QCOMPARE(changed.count(), 1);
    QVERIFY(geo.shownBlock());
    QCOMPARE(geo.shownBlock()->arabic(), QStringLiteral("قُلْ هُوَ ٱللَّهُ أَحَدٌ"));
    QCOMPARE(geo.shownBlock()->arabicFont().families(), (QStringList{"Scheherazade New", "Amiri Quran", "Amiri"}));
    QVERIFY(geo.shownBlock()->translationShown());
    geo.layoutNow();
    QCOMPARE(changed.count(), 1);
    geo.setShowTranslation(false);
    geo.layoutNow();
    QVERIFY(!geo.shownBlock()->translationShown());
    QCOMPARE(geo.shownBlock()->translation(), QString());

    // The upcoming texts laid out ahead, each in a block of its own beside the shown one:
    // showing one of them then measures nothing and changes no text, it shows that block.
    PresentStageBlock* firstBlock = geo.shownBlock();
    const QString first = firstBlock->arabic();
    const QString next = QStringLiteral("ٱللَّهُ ٱلصَّمَدُ");
    const QString previous = QStringLiteral("بِسْمِ ٱللَّهِ ٱلرَّحْمَٰنِ ٱلرَّحِيمِ");
    geo.setUpcoming({next, QStringLiteral("Allah, the Eternal Refuge"), previous, QString()});
    geo.layOutUpcoming();
    const auto holding = [&geo](const QString& arabic) -> PresentStageBlock* {
      for (PresentStageBlock* block : geo.blockList()) {
        if (block->arabic() == arabic) return block;
      }
      return nullptr;
    };
    PresentStageBlock* nextBlock = holding(next);
    QVERIFY(nextBlock && nextBlock != firstBlock && !nextBlock->shown());
    QVERIFY(holding(previous) && holding(previous) != nextBlock && !holding(previous)->shown());
    QVERIFY(firstBlock->shown());
    const int measured = present_stage::measuredLayouts();
    QSignalSpy nextChanged(nextBlock, &PresentStageBlock::changed);
    QSignalSpy firstChanged(firstBlock, &PresentStageBlock::changed);
    geo.setArabic(next);
    geo.layoutNow();
    QCOMPARE(geo.shownBlock()->arabic(), next);
    QCOMPARE(geo.shownBlock(), nextBlock);
    QVERIFY(!firstBlock->shown());
    QCOMPARE(nextChanged.count(), 0);
    QCOMPARE(firstChanged.count(), 0);
    QCOMPARE(present_stage::measuredLayouts(), measured);

    // Back where it was: still held (a neighbour again), shown as it is.
    geo.setUpcoming({QString(), QString(), first, QStringLiteral("Say, He is Allah, the One")});
    geo.layOutUpcoming();
    geo.setArabic(first);
    geo.layoutNow();
    QCOMPARE(geo.shownBlock(), firstBlock);
    QCOMPARE(firstChanged.count(), 0);

    // A new size lays the shown ayah out again in a block not shown before, the neighbours after.
    geo.setSize(QSizeF(800, 600));
    geo.layoutNow();
    PresentStageBlock* resized = geo.shownBlock();
    QVERIFY(resized && resized != firstBlock);
    QCOMPARE(resized->arabic(), first);
    QCOMPARE(resized->arabicWidth(), 0.88 * 800);
    int shown = 0;
    for (PresentStageBlock* block : geo.blockList()) shown += block->shown() ? 1 : 0;
    QCOMPARE(shown, 1);

    // More upcoming texts than free blocks: the shown block keeps its ayah and the first two are
    // held; the third finds no block.
    const QString third = QStringLiteral("مَلِكِ ٱلنَّاسِ");
    geo.setUpcoming({next, QString(), previous, QString(), third, QString()});
    geo.layOutUpcoming();
    QCOMPARE(geo.shownBlock(), resized);
    QCOMPARE(resized->arabic(), first);
    QVERIFY(holding(next) && holding(previous));
    QVERIFY(!holding(third));
  }

  // The ayahs a move would show, forward and back, also in a loaded neighbouring surah.
  void neighbours() {
    auto vm = shown(1, 7);
    QStringList n = vm->neighbours();
    QCOMPARE(n.size(), 2);  // forward: surah 2 not loaded yet; back: 1:6
    vm->next();
    QTRY_COMPARE(at(*vm), Pair(2, 1));
    n = vm->neighbours();
    QCOMPARE(n.size(), 4);
    auto first = awaitResult(QuranText::ayahsForSurah(1));
    auto second = awaitResult(QuranText::ayahsForSurah(2));
    QCOMPARE(n[0], second[1].arabic);
    QCOMPARE(n[1], second[1].translationEn);
    QCOMPARE(n[2], first[6].arabic);
  }

  // --- The reciting verse -----------------------------------------------------------------------

  // Announced when the verse changes; positions and a repeated state are not; a pause is none.
  void recitingAyahCell() {
    auto controller = _container->read(quranAudioControllerProvider);
    QCOMPARE(_container->read(recitingAyahProvider), std::optional<Pair>());
    QSignalSpy changes(_container->cell(recitingAyahProvider), &CellBase::changed);
    auto play = controller->playAyah(36, 4);
    QTRY_VERIFY(play.isFinished());
    QTRY_COMPARE(_container->read(recitingAyahProvider), std::optional(Pair(36, 4)));
    const int afterPlay = int(changes.count());
    _player->setPosition(std::chrono::milliseconds(500));
    _player->setPosition(std::chrono::milliseconds(900));
    QCoreApplication::processEvents();
    QCOMPARE(changes.count(), afterPlay);
    _player->finishItem();
    QTRY_COMPARE(_container->read(recitingAyahProvider), std::optional(Pair(36, 5)));
    auto pause = controller->pause();
    QTRY_COMPARE(_container->read(recitingAyahProvider), std::optional<Pair>());
  }

  // --- Opening ------------------------------------------------------------------------------------

  // The route's values (as the route table hands them, or anything QML may set): the ayah is
  // kept to 1.. and shown within the surah once it has loaded; never wrapped.
  void opening_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<QVariant>("ayah");
    QTest::addColumn<Pair>("expected");
    QTest::addColumn<QString>("progress");
    QTest::newRow("surah 0, ayah -4") << 0 << QVariant(-4) << Pair(1, 1) << "1 / 7";
    QTest::newRow("36:100") << 36 << QVariant(100) << Pair(36, 83) << "83 / 83";
    QTest::newRow("2:999") << 2 << QVariant(999) << Pair(2, 286) << "286 / 286";
    QTest::newRow("surah 200, ayah abc") << 200 << QVariant("abc") << Pair(114, 1) << "1 / 6";
    QTest::newRow("int range") << 2 << QVariant(2147483647) << Pair(2, 286) << "286 / 286";
    QTest::newRow("beyond the int range") << 2 << QVariant(3e9) << Pair(2, 286) << "286 / 286";
    QTest::newRow("none") << 18 << QVariant() << Pair(18, 1) << "1 / 110";
  }
  void opening() {
    QFETCH(int, surah);
    QFETCH(QVariant, ayah);
    QFETCH(Pair, expected);
    QFETCH(QString, progress);
    auto vm = shown(surah, ayah);
    QCOMPARE(at(*vm), expected);
    QCOMPARE(vm->progress(), progress);
    QVERIFY(vm->hasAyah());
    QVERIFY(!vm->arabic().isEmpty());
    QVERIFY(vm->copyText().contains(vm->reference()));
    // Opened: controls shown, the hide timer running, the window full screen, the dark theme.
    QVERIFY(vm->controlsVisible());
    QCOMPARE(_timers.pending(), 1);
    QVERIFY(vm->fullScreen());
    QVERIFY(_window->fullScreen);
    QCOMPARE(vm->theme(), QStringLiteral("dark"));
    QCOMPARE(vm->scale(), 1.0);
    QVERIFY(vm->showTranslation());
    QVERIFY(!vm->blackout());
  }

  // --- Moving ------------------------------------------------------------------------------------

  void moves_data() {
    QTest::addColumn<Pair>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<Pair>("to");
    QTest::newRow("Down on 9:129 opens surah 10") << Pair(9, 129) << int(Qt::Key_Down) << Pair(10, 1);
    QTest::newRow("Space within a surah") << Pair(2, 285) << int(Qt::Key_Space) << Pair(2, 286);
    QTest::newRow("Right on 2:1 goes to 1:7") << Pair(2, 1) << int(Qt::Key_Right) << Pair(1, 7);
    QTest::newRow("Left on 1:7 goes to 2:1") << Pair(1, 7) << int(Qt::Key_Left) << Pair(2, 1);
    QTest::newRow("Page Up on 3:1 goes to 2:286") << Pair(3, 1) << int(Qt::Key_PageUp) << Pair(2, 286);
    QTest::newRow("Left on 114:6 stays") << Pair(114, 6) << int(Qt::Key_Left) << Pair(114, 6);
    QTest::newRow("Up on 1:1 stays") << Pair(1, 1) << int(Qt::Key_Up) << Pair(1, 1);
  }
  void moves() {
    QFETCH(Pair, from);
    QFETCH(int, key);
    QFETCH(Pair, to);
    auto vm = shown(from.first, from.second);
    QVERIFY(vm->handleKey(key));
    QTRY_COMPARE(at(*vm), to);
    QVERIFY(vm->loaded());
    QCOMPARE(vm->progress(), QStringLiteral("%1 / %2").arg(to.second).arg(vm->ayahCount()));
  }

  // A tap on the left half goes forward, on the right half back; each shows the controls.
  void taps() {
    auto vm = shown(2, 10);
    _timers.fireAll();
    QVERIFY(!vm->controlsVisible());
    vm->tap(100, 1000);
    QCOMPARE(at(*vm), Pair(2, 11));
    QVERIFY(vm->controlsVisible());
    vm->tap(500, 1000);
    QCOMPARE(at(*vm), Pair(2, 10));
    vm->tap(999, 1000);
    QCOMPARE(at(*vm), Pair(2, 9));
  }

  // Until the shown surah has loaded, keys and taps move nothing (no surah is skipped).
  void nothingMovesBeforeTheLoad() {
    _loads.next = {ScriptedLoads::Mode::held};
    auto vm = open(1, 7);
    QVERIFY(!vm->loaded());
    QVERIFY(!vm->hasAyah());
    QCOMPARE(vm->ayahCount(), 0);
    QCOMPARE(vm->progress(), QString());
    QCOMPARE(vm->copyText(), QString());
    QVERIFY(vm->handleKey(Qt::Key_Down));
    vm->tap(10, 1000);
    vm->previous();
    QCOMPARE(_loads.asked, QList<int>{1});
    QCOMPARE(at(*vm), Pair(1, 7));
    _loads.release(1);
    QTRY_VERIFY(vm->loaded());
    QCOMPARE(at(*vm), Pair(1, 7));
    vm->next();
    QTRY_COMPARE(at(*vm), Pair(2, 1));
  }

  // The last move wins: a load that finishes after a later move is dropped (and kept for later).
  void lastMoveWins() {
    auto vm = shown(1, 7);
    _loads.next = {ScriptedLoads::Mode::held};
    vm->next();      // to 2:1, held
    vm->previous();  // 1:6, loaded
    QCOMPARE(at(*vm), Pair(1, 6));
    _loads.release(2);
    QTest::qWait(20);
    QCOMPARE(at(*vm), Pair(1, 6));
    vm->next();
    vm->next();
    QCOMPARE(at(*vm), Pair(2, 1));  // surah 2 came from the kept list
    QCOMPARE(_loads.asked, (QList<int>{1, 2}));
  }

  // A failed load: an empty stage, nothing kept; the next move asks for that surah again.
  void failedLoad() {
    _loads.next = {ScriptedLoads::Mode::fail};
    auto vm = open(3, 5);
    QTRY_COMPARE(_loads.asked.size(), 1);
    QTest::qWait(10);
    QVERIFY(!vm->loaded());
    QVERIFY(!vm->hasAyah());
    QCOMPARE(vm->arabic(), QString());
    QVERIFY(vm->handleKey(Qt::Key_Down));
    QTRY_VERIFY(vm->loaded());
    QCOMPARE(at(*vm), Pair(3, 5));
    QCOMPARE(_loads.asked, (QList<int>{3, 3}));
    // A failure while moving to the next surah empties the stage the same way.
    auto last = shown(3, 200);
    _loads.next = {ScriptedLoads::Mode::fail};
    last->next();
    QTRY_COMPARE(at(*last), Pair(4, 1));
    QVERIFY(!last->hasAyah());
    last->next();
    QTRY_VERIFY(last->hasAyah());
    QCOMPARE(at(*last), Pair(4, 1));
  }

  // --- Blackout, size, translation, theme ----------------------------------------------------------

  // "." blanks; the next key only restores, even an arrow. A tap while black moves and stays black;
  // the controls still work.
  void blackout() {
    auto vm = shown(2, 5);
    QVERIFY(vm->handleKey(Qt::Key_Period));
    QVERIFY(vm->blackout());
    QCOMPARE(vm->ground(), QColor(Qt::black));
    QVERIFY(vm->handleKey(Qt::Key_Down));
    QVERIFY(!vm->blackout());
    QCOMPARE(at(*vm), Pair(2, 5));
    QVERIFY(vm->handleKey(Qt::Key_B));
    QVERIFY(vm->handleKey(Qt::Key_C));  // any key while black is the presentation's
    QVERIFY(!vm->blackout());
    QVERIFY(vm->handleKey(Qt::Key_B));
    vm->tap(10, 1000);
    QCOMPARE(at(*vm), Pair(2, 6));
    QVERIFY(vm->blackout());
    vm->nextTheme();
    QCOMPARE(vm->theme(), QStringLiteral("sepia"));
    QCOMPARE(vm->ground(), QColor(Qt::black));
    QVERIFY(vm->handleKey(Qt::Key_Escape));  // restores, does not leave
    QVERIFY(!vm->blackout());
    QCOMPARE(vm->ground(), present::colorsOf(PresentTheme::sepia).background);
  }

  void sizeStops() {
    auto vm = shown(1, 1);
    for (int i = 0; i < 20; ++i) vm->handleKey(i % 2 ? Qt::Key_Plus : Qt::Key_Equal);
    QCOMPARE(vm->scale(), 1.8);
    for (int i = 0; i < 20; ++i) vm->handleKey(Qt::Key_Minus);
    QCOMPARE(vm->scale(), 0.6);
    for (int i = 0; i < 4; ++i) vm->resize(0.1);
    QCOMPARE(vm->scale(), 1.0);
  }

  // L cycles and stores the name; the next opening starts from it; T toggles the translation
  // (which starts on again).
  void themeAndTranslation() {
    {
      auto vm = shown(1, 1);
      QVERIFY(vm->handleKey(Qt::Key_L));
      QCOMPARE(vm->theme(), QStringLiteral("sepia"));
      QCOMPARE(prefs().getString(stored::presentTheme.key), std::optional<QString>("sepia"));
      QVERIFY(vm->handleKey(Qt::Key_T));
      QVERIFY(!vm->showTranslation());
    }
    auto again = shown(1, 1);
    QCOMPARE(again->theme(), QStringLiteral("sepia"));
    QVERIFY(again->showTranslation());
    prefs().setString(stored::presentTheme.key, QStringLiteral("neon"));
    auto unknown = shown(1, 1);
    QCOMPARE(unknown->theme(), QStringLiteral("dark"));
  }

  // The Arabic reading language has no translation line; English has one.
  void arabicHasNoTranslation() {
    auto english = shown(1, 1);
    QVERIFY(!english->translation().isEmpty());
    auto settings = _container->read(settingsControllerProvider);
    QVERIFY(awaitResult(settings->mutate([](const SettingsState& s) { return s.copyWith({.locale = "ar"}); })));
    QTRY_COMPARE(english->language(), QStringLiteral("ar"));
    QCOMPARE(english->translation(), QString());
    QVERIFY(!english->arabic().isEmpty());
  }

  // --- Controls, leaving, the window ----------------------------------------------------------------

  // The controls hide 3 s after the last reveal; a new reveal restarts the wait.
  void controlsHide() {
    auto vm = shown(1, 1);
    QCOMPARE(_timers.started.size(), std::size_t(1));
    QCOMPARE(_timers.started[0]->ms, 3000);
    vm->reveal();
    QVERIFY(_timers.started[0]->cancelled);
    QCOMPARE(_timers.pending(), 1);
    _timers.fireAll();
    QVERIFY(!vm->controlsVisible());
    vm->handleKey(Qt::Key_Down);  // keys do not bring the controls back
    QVERIFY(!vm->controlsVisible());
    vm->reveal();
    QVERIFY(vm->controlsVisible());
  }

  // Esc goes back, or to "/quran" with nothing behind; another location gives the window back.
  void leaving() {
    _router->push(QStringLiteral("/quran/present?surah=2"));
    {
      auto vm = shown(2, 1);
      QVERIFY(_window->fullScreen);
      QVERIFY(vm->handleKey(Qt::Key_Escape));
      QCOMPARE(_router->path(), QStringLiteral("/home"));
      QVERIFY(!_window->fullScreen);  // left as the route went, before the screen is gone
    }
    _router->go(QStringLiteral("/quran/present"));
    {
      auto vm = shown(1, 1);
      QVERIFY(_window->fullScreen);
      vm->leave();
      QCOMPARE(_router->path(), QStringLiteral("/quran"));
      QVERIFY(!_window->fullScreen);
    }
    // Closed while still the location (the screen destroyed): the window leaves full screen too.
    _router->go(QStringLiteral("/home"));
    {
      auto vm = shown(1, 1);
      QVERIFY(_window->fullScreen);
    }
    QVERIFY(!_window->fullScreen);
  }

  // Without window control the presentation runs windowed.
  void noWindowControl() {
    _window->failing = {QStringLiteral("setFullScreen")};
    auto vm = shown(1, 1);
    QVERIFY(!vm->fullScreen());
    QVERIFY(vm->handleKey(Qt::Key_Down));
    QCOMPARE(at(*vm), Pair(1, 2));
  }

  // --- Following the recitation ---------------------------------------------------------------

  // Opening while a recitation plays shows the requested ayah until the recitation moves on; then
  // each recited verse is shown, across surahs; a pause keeps the verse.
  void followsTheRecitation() {
    auto controller = _container->read(quranAudioControllerProvider);
    auto play = controller->playAyah(36, 4);
    QTRY_VERIFY(play.isFinished());
    QTRY_COMPARE(_container->read(recitingAyahProvider), std::optional(Pair(36, 4)));
    auto vm = shown(2, 255);
    QCOMPARE(at(*vm), Pair(2, 255));
    _player->finishItem();
    QTRY_COMPARE(at(*vm), Pair(36, 5));
    auto pause = controller->pause();
    QTRY_COMPARE(_container->read(recitingAyahProvider), std::optional<Pair>());
    QCOMPARE(at(*vm), Pair(36, 5));
    vm->next();
    QCOMPARE(at(*vm), Pair(36, 6));
  }
};

QTEST_MAIN(TestPresentScreen)
#include "tst_present_screen.moc"
