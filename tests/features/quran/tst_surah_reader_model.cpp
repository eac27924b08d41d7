#include "app/core/media/media_session.h"
#include "app/core/routing/router.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/app_paths.h"
#include "app/core/theme/theme.h"
#include "app/core/time/day_tick.h"
#include "app/core/util/assets.h"
#include "app/domain/favorites/favorites_repo.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/presentation/surah_reader_model.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/test_app.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace surah_reader;

namespace {

// Items of `height` for ayahs first..last, the first at `top`.
std::vector<AyahBox> boxes(int first, int last, double top, double height) {
  std::vector<AyahBox> out;
  for (int a = first; a <= last; ++a) out.push_back({a, top + (a - first) * height, height});
  return out;
}

Geometry at(double offset, double maxExtent, std::vector<AyahBox> built, double viewport = 800) {
  return {true, offset, maxExtent, viewport, std::move(built)};
}

}  // namespace

// The reader's rules on fake geometry (seek, mean height, visible ayah, end, throttle, follow,
// card colours) and the model over the real text with a private database and a silent player.
class TestSurahReaderModel : public QObject {
  Q_OBJECT

  QTemporaryDir _dir;
  std::shared_ptr<AppDatabase> _db;
  std::unique_ptr<StateContainer> _container;
  FakeAudioPlayer* _player = nullptr;
  QDateTime _now{QDate(2026, 3, 5), QTime(10, 0)};
  QStringList _writes;  // "save S:A", "read S"

  std::unique_ptr<SurahReaderModel> makeModel(int surah, QVariant ayah, bool khatam) {
    auto vm = std::make_unique<SurahReaderModel>(_container.get(), nullptr);
    vm->setWritesForTests({[this](int s, int a) { _writes << QStringLiteral("save %1:%2").arg(s).arg(a); },
                           [this](int s) { _writes << QStringLiteral("read %1").arg(s); }});
    vm->setAyahVariant(ayah);
    vm->setKhatam(khatam);
    vm->setSurah(surah);
    return vm;
  }

 private slots:
  void initTestCase() { setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets")); }

  void init() {
    _writes.clear();
    for (const auto& f : QDir(_dir.path()).entryList(QDir::Files)) QFile::remove(_dir.filePath(f));
    _db = std::make_shared<AppDatabase>(_dir.path());
    _container = std::make_unique<StateContainer>();
    const QString dir = _dir.path();
    test_app::useDatabase(*_container, _db);
    test_app::useFolders(*_container, dir);
    test_app::useClock(*_container, [this] { return _now; });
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
    _container->overrideProvider(routerProvider, [](Ref<std::shared_ptr<Router>>&) {
      return std::make_shared<Router>(QStringLiteral("/surah/1?khatam=1"));
    });
  }
  void cleanup() {
    _container.reset();
    _db.reset();
    _player = nullptr;
  }

  // --- Seek -----------------------------------------------------------------------------------

  // Each change of direction halves the step, never below 300.
  void seekStepHalvesAtEachTurn() {
    Seek seek;
    const auto below = boxes(100, 100, 0, 500);  // one item: no height estimate
    QList<double> distances;
    for (int turn = 0; turn < 5; ++turn) {
      const int target = turn % 2 == 0 ? 200 : 50;  // below the built item, then above it, ...
      const SeekAction a = seekAttempt(seek, target, at(50000, 100000, below));
      QCOMPARE(a.kind, SeekAction::jump);
      distances << std::abs(a.offset - 50000);
    }
    QCOMPARE(distances, (QList<double>{2400, 1200, 600, 300, 300}));
    QCOMPARE(seek.upward, false);
  }

  // Downward, the estimate from the built items' mean height wins when it is larger.
  void seekJumpsByTheHeightEstimate() {
    Seek seek;
    const SeekAction a = seekAttempt(seek, 255, at(0, 200000, boxes(1, 3, 0, 100)));
    QCOMPARE(a.kind, SeekAction::jump);
    QCOMPARE(a.offset, (255 - 3) * 100 * 0.9);
    // A small estimate leaves the step; the jump stops at the end of the list.
    Seek near;
    QCOMPARE(seekAttempt(near, 5, at(0, 200000, boxes(1, 3, 0, 100))).offset, 2400.0);
    Seek end;
    QCOMPARE(seekAttempt(end, 255, at(1000, 1500, boxes(1, 3, 0, 100))).offset, 1500.0);
  }

  // The target built: reveal it 5 % down the viewport; no position yet: wait.
  void seekRevealsOrWaits() {
    Seek seek;
    QCOMPARE(seekAttempt(seek, 7, at(2000, 9000, boxes(6, 8, 100, 200), 1000)),
             (SeekAction{SeekAction::reveal, 2000 + 300 - 50}));
    Seek early;
    QCOMPARE(seekAttempt(early, 7, Geometry{}).kind, SeekAction::wait);
  }

  // More than four attempts without movement, or 400 attempts, end the seek.
  void seekGivesUp() {
    Seek seek;
    const Geometry stuck = at(0, 0, boxes(1, 2, 0, 300));
    for (int i = 1; i <= 4; ++i) {
      const SeekAction a = seekAttempt(seek, 50, stuck);
      QCOMPARE(a.kind, SeekAction::jump);
      QCOMPARE(seek.stalls, i);
    }
    QCOMPARE(seekAttempt(seek, 50, stuck).kind, SeekAction::giveUp);

    Seek longSeek;
    longSeek.attempts = Seek::kMaxAttempts - 1;
    QCOMPARE(seekAttempt(longSeek, 50, at(0, 100000, boxes(1, 2, 0, 300))).kind, SeekAction::jump);
    QCOMPARE(seekAttempt(longSeek, 50, at(0, 100000, boxes(1, 2, 0, 300))).kind, SeekAction::giveUp);
  }

  // --- Measurements -----------------------------------------------------------------------------

  void measurements() {
    QCOMPARE(builtAyahHeight({}), std::nullopt);
    QCOMPARE(builtAyahHeight({{1, 0, 300}}), std::nullopt);
    // Out of order and with a gap: (largest bottom − smallest top) / count.
    QCOMPARE(builtAyahHeight({{3, 500, 100}, {1, -100, 200}}), std::optional(350.0));

    const auto built = boxes(10, 14, -150, 100);  // tops -150, -50, 50, 150, 250
    QCOMPARE(visibleAyahAt(built, 80), std::optional(12));
    QCOMPARE(visibleAyahAt(built, 50), std::optional(12));  // a top on the line has passed it
    QCOMPARE(visibleAyahAt(boxes(3, 4, 100, 50), 80), std::nullopt);

    QVERIFY(reachedEnd(0, 0));  // nothing to scroll
    QVERIFY(reachedEnd(960, 1000));
    QVERIFY(!reachedEnd(959, 1000));
  }

  // A change of the visible ayah is recorded at most once per 400 ms; the wait says when the
  // next one is.
  void persistThrottle() {
    Persist p;
    const QDateTime t0(QDate(2026, 3, 5), QTime(10, 0));
    QCOMPARE(recordWait(p, t0).count(), 0);
    QVERIFY(recordVisible(p, 3, t0));
    QCOMPARE(recordWait(p, t0.addMSecs(150)).count(), 250);
    QCOMPARE(recordWait(p, t0.addMSecs(900)).count(), 0);
    QVERIFY(!recordVisible(p, 3, t0.addSecs(5)));     // the same ayah
    QVERIFY(!recordVisible(p, 4, t0.addMSecs(399)));  // too soon: not recorded
    QCOMPARE(p.tracked, 3);
    QVERIFY(recordVisible(p, 5, t0.addMSecs(400)));
    QCOMPARE(p.tracked, 5);
  }

  // A user's scroll holds the follow for 10 s: changes in the hold are followed, not scrolled to.
  void followHold() {
    QuranPlayback playback;
    playback.surah = 2;
    playback.ayah = 5;
    playback.playing = true;
    QCOMPARE(recitingAyah(true, 2, playback), std::optional(5));
    QCOMPARE(recitingAyah(false, 2, playback), std::nullopt);
    QCOMPARE(recitingAyah(true, 3, playback), std::nullopt);
    playback.playing = false;
    QCOMPARE(recitingAyah(true, 2, playback), std::nullopt);

    const QDateTime t0(QDate(2026, 3, 5), QTime(10, 0));
    Follow f;
    QVERIFY(followRecitation(f, 5, t0));
    QVERIFY(!followRecitation(f, 5, t0));  // the same ayah again
    f.hold = t0.addSecs(10);
    QVERIFY(!followRecitation(f, 6, t0.addSecs(3)));
    QCOMPARE(f.followed, std::optional(6));
    QVERIFY(!followRecitation(f, 7, t0.addSecs(10)));
    QVERIFY(followRecitation(f, 8, t0.addMSecs(10001)));
    QVERIFY(!followRecitation(f, std::nullopt, t0.addSecs(20)));
    QCOMPARE(f.followed, std::optional(8));
  }

  void cardColours_data() {
    QTest::addColumn<bool>("selected");
    QTest::addColumn<bool>("recited");
    QTest::addColumn<bool>("target");
    QTest::addColumn<QString>("state");
    QTest::addColumn<double>("width");
    QTest::newRow("all three") << true << true << true << "selected" << 1.5;
    QTest::newRow("recited target") << false << true << true << "recited" << 1.5;
    QTest::newRow("target") << false << false << true << "target" << 1.5;
    QTest::newRow("none") << false << false << false << "base" << 1.0;
  }
  void cardColours() {
    QFETCH(bool, selected);
    QFETCH(bool, recited);
    QFETCH(bool, target);
    QFETCH(QString, state);
    QFETCH(double, width);
    const CardPalette palette{QColor(0x10, 0x10, 0x10), QColor(0x40, 0x40, 0x40), QColor(0x00, 0x80, 0x80),
                              QColor(0xF0, 0xF0, 0xF0), true};
    const CardStyle s = cardStyle(false, selected, recited, target, palette);
    QCOMPARE(s.state, state);
    QCOMPARE(s.borderWidth, width);
    if (state == u"selected") QCOMPARE(s.border, palette.primary);
    if (state == u"base") QCOMPARE(s.background, palette.surface);
    // Paper: cream ground and dark ink in the light theme, the dimmed paper and cream ink in the dark.
    const CardStyle dimmed = cardStyle(true, selected, recited, target, palette);
    QCOMPARE(dimmed.ink, Theme::paperCream());
    QCOMPARE(dimmed.reference, Theme::gold());
    if (state == u"base" || state == u"target") QCOMPARE(dimmed.background, Theme::paperDim());
    CardPalette light = palette;
    light.dark = false;
    const CardStyle paper = cardStyle(true, selected, recited, target, light);
    QCOMPARE(paper.ink, QColor(0x1A, 0x16, 0x11));
    QCOMPARE(paper.reference, Theme::paperDarkGold());
    if (state == u"base" || state == u"target") QCOMPARE(paper.background, QColor(0xFA, 0xF3, 0xE0));
  }

  // --- The model ----------------------------------------------------------------------------------

  // Bad routes: an impossible surah shows nothing and writes nothing; ayahs are clamped.
  void targetsAreClamped_data() {
    QTest::addColumn<int>("surah");
    QTest::addColumn<QVariant>("ayah");
    QTest::addColumn<int>("wantSurah");
    QTest::addColumn<int>("target");
    QTest::newRow("beyond the count") << 1 << QVariant(999) << 1 << 7;
    QTest::newRow("negative") << 1 << QVariant(-3) << 1 << 0;
    QTest::newRow("none") << 2 << QVariant() << 2 << 0;
    QTest::newRow("in range") << 2 << QVariant(255) << 2 << 255;
    QTest::newRow("surah 0") << 0 << QVariant(3) << 0 << 0;
    QTest::newRow("surah 115") << 115 << QVariant(3) << 0 << 0;
  }
  void targetsAreClamped() {
    QFETCH(int, surah);
    QFETCH(QVariant, ayah);
    QFETCH(int, wantSurah);
    QFETCH(int, target);
    auto vm = makeModel(surah, ayah, true);
    QCOMPARE(vm->surah(), wantSurah);
    QCOMPARE(vm->targetAyah(), target);
    if (wantSurah == 0) {
      vm->position()->afterFrame();
      vm->position()->tapAyah(1);
      vm->goToSurah(2);
      QCOMPARE(_writes, QStringList());
    }
  }

  // Khatam mode without a target: (surah, 1) written after the first frame; a tap writes its ayah;
  // next marks the surah read, previous does not. Outside khatam mode nothing is written.
  void khatamWrites() {
    auto vm = makeModel(1, QVariant(), true);
    QTRY_VERIFY(vm->loaded());
    QCOMPARE(vm->ayahs()->rowCount(), 7);
    vm->position()->afterFrame();
    QCOMPARE(_writes, QStringList{"save 1:1"});
    QCOMPARE(vm->position()->trackedAyah(), 1);
    QVERIFY(vm->position()->initialScrollDone());
    vm->position()->tapAyah(4);
    QCOMPARE(vm->position()->studyAyah(), 4);
    vm->goToSurah(0);  // no surah before 1
    vm->goToSurah(2);
    QCOMPARE(_writes, (QStringList{"save 1:1", "save 1:4", "read 1"}));
    QCOMPARE(_container->read(routerProvider)->location(), QStringLiteral("/surah/2?khatam=1"));

    _writes.clear();
    auto study = makeModel(18, QVariant(), false);
    QTRY_VERIFY(study->loaded());
    study->position()->afterFrame();
    study->position()->tapAyah(3);
    QCOMPARE(study->position()->studyAyah(), 3);
    QCOMPARE(_writes, QStringList());

    auto back = makeModel(3, QVariant(), true);
    back->goToSurah(2);  // previous: nothing marked
    QCOMPARE(_writes, QStringList());
    QCOMPARE(back->previousName(), QStringLiteral("Al-Baqarah"));
    auto first = makeModel(1, QVariant(), true);
    auto last = makeModel(114, QVariant(), true);
    QCOMPARE(first->previousName(), QString());
    QCOMPARE(last->nextName(), QString());
    QVERIFY(last->hasBismillah());
    QVERIFY(!makeModel(9, QVariant(), false)->hasBismillah());
  }

  // Bookmarking 1:1 stores the note "Al-Fātiḥah 1:1"; a second tap removes it.
  void bookmarkNote() {
    auto vm = makeModel(1, QVariant(), false);
    QTRY_VERIFY(vm->loaded());
    auto repo = _container->read(favoritesRepoProvider);
    vm->toggleBookmark(1);
    auto all = repo->watchAll();
    QTRY_VERIFY(all->hasValue() && all->value()->size() == 1);
    QCOMPARE(all->value()->front().note, std::optional<QString>(QStringLiteral("Al-Fātiḥah 1:1")));
    QCOMPARE(all->value()->front().kind, QStringLiteral("quran-ayah"));
    const int savedRole = vm->ayahs()->roleNames().key("saved");
    QTRY_VERIFY(vm->ayahs()->data(vm->ayahs()->index(0), savedRole).toBool());
    vm->toggleBookmark(1);
    QTRY_VERIFY(all->value()->empty());
    QTRY_VERIFY(!vm->ayahs()->data(vm->ayahs()->index(0), savedRole).toBool());
  }

  // Play on a paused loop of this ayah recites from it (the loop is replaced); position updates
  // reach no property of the model.
  void playActionAndPositions() {
    auto vm = makeModel(1, QVariant(), false);
    QTRY_VERIFY(vm->loaded());
    auto controller = _container->read(quranAudioControllerProvider);
    QVERIFY(_player);
    auto loop = controller->playAyahLoop({.surah = 1, .ayah = 2, .repetitions = 3, .gapSeconds = 0});
    _player->finishLoad();
    QTRY_VERIFY(loop.isFinished());
    QTRY_VERIFY(controller->playback().playing);
    QCOMPARE(vm->recitation()->loopTotal(), 3);
    auto paused = controller->pause();
    QTRY_VERIFY(!controller->playback().playing);
    QVERIFY(!vm->recitation()->playing());

    int changes = 0;
    ReaderRecitation* recitation = vm->recitation();
    for (auto signal : {&ReaderRecitation::playbackSurahChanged, &ReaderRecitation::playbackAyahChanged,
                        &ReaderRecitation::playingChanged, &ReaderRecitation::loopTotalChanged,
                        &ReaderRecitation::recitingAyahChanged}) {
      connect(recitation, signal, this, [&changes] { ++changes; });
    }
    _player->setPosition(std::chrono::milliseconds(1200));
    _player->setPosition(std::chrono::milliseconds(1800));
    QCoreApplication::processEvents();
    QCOMPARE(changes, 0);

    vm->recitation()->playFromAyah(2);
    _player->finishLoad();
    QTRY_COMPARE(controller->playback().loopTotal, 0);
    QCOMPARE(controller->playback().queue.size(), qsizetype(6));  // 1:2 .. 1:7
    QTRY_VERIFY(vm->recitation()->playing());
    QCOMPARE(vm->recitation()->playbackAyah(), 2);
    QCOMPARE(vm->recitation()->loopTotal(), 0);
  }

  // Each newly recited ayah of this surah is brought into view, except while the reader's own
  // scroll holds the follow (10 s after the last gesture).
  void recitationFollow() {
    auto vm = makeModel(1, QVariant(), false);
    QTRY_VERIFY(vm->loaded());
    QSignalSpy follows(vm->recitation(), &ReaderRecitation::followAyah);
    auto play = [&](int ayah) {
      vm->recitation()->playFromAyah(ayah);
      _player->finishLoad();
      QTRY_COMPARE(vm->recitation()->recitingAyah(), ayah);
    };
    play(3);
    QCOMPARE(follows.count(), 1);
    QCOMPARE(follows.last().at(0).toInt(), 3);
    vm->recitation()->userScrolled();
    _now = _now.addSecs(9);
    play(5);
    QCOMPARE(follows.count(), 1);
    _now = _now.addSecs(2);
    play(6);
    QCOMPARE(follows.count(), 2);
    QCOMPARE(follows.last().at(0).toInt(), 6);
  }

  // "ar" shows no Latin lines; the copy text still carries the English transliteration.
  void arabicReadingLanguage() {
    auto settings = _container->read(settingsControllerProvider);
    QVERIFY(awaitResult(settings->mutate([](const SettingsState& s) { return s.copyWith({.locale = "ar"}); })));
    auto vm = makeModel(1, QVariant(), false);
    QTRY_VERIFY(vm->loaded());
    QCOMPARE(vm->language(), QStringLiteral("ar"));
    QVERIFY(!vm->showLatin());
    const int role = vm->ayahs()->roleNames().key("translation");
    QCOMPARE(vm->ayahs()->data(vm->ayahs()->index(0), role).toString(), QString());
    QVERIFY(vm->copyText(1).contains(QStringLiteral("Bismi")));
  }
};

QTEST_MAIN(TestSurahReaderModel)
#include "tst_surah_reader_model.moc"
