// The mushaf's pages: the book's leaves, releases and turn times; the book turning (far jumps,
// superseded turns, drags without a width, the pages kept built); a page's layout (banners and
// bismillah lines, concealed ayahs, the recited ayah); the screen's page, layout, title line,
// dialog entries, recitation following and book-stand recitation; and the screen in the root view.
#include "app/core/fold/fold_info.h"
#include "app/core/media/media_session.h"
#include "app/core/settings/settings_controller.h"
#include "app/core/storage/prefs_store.h"
#include "app/core/storage/stored_value.h"
#include "app/core/util/assets.h"
#include "app/domain/quran/quran_text.h"
#include "app/domain/quran_audio/quran_audio_controller.h"
#include "app/features/quran/data/mushaf_pages.h"
#include "app/features/quran/presentation/mushaf_page_layout.h"
#include "app/features/quran/presentation/mushaf_screen_model.h"
#include "app/features/quran/presentation/page_flip.h"
#include "app/shared_ui/arabic_text.h"
#include "tests/support/await_future.h"
#include "tests/support/fake_audio_player.h"
#include "tests/support/root_view_fixture.h"
#include "tests/support/test_app.h"

#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <numbers>

using page_flip::Slot;

namespace {

QList<mushaf::SegmentText> pageText(int page) {
  QList<mushaf::SegmentText> out;
  for (const PageSegment& s : segmentsOnPage(page)) {
    const QList<Ayah> ayahs = awaitResult(QuranText::ayahsForSurah(s.surah));
    mushaf::SegmentText t{s, {}, {}};
    for (int n = s.from; n <= s.to; ++n) t.arabic << ayahs.at(n - 1).arabic;
    out << t;
  }
  return out;
}

mushaf::PageLook plainLook() {
  mushaf::PageLook look;
  look.families = {QStringLiteral("Amiri Quran"), QStringLiteral("Amiri")};
  look.highlight = QColor(0xD6, 0xB1, 0x7A, 71);
  return look;
}

// The keys of a page's elements that start with a prefix, in order.
QStringList keysOf(const mushaf::PageBody& body, const QString& prefix) {
  QStringList keys;
  for (const auto& e : body.elements()) {
    if (e.key.startsWith(prefix)) keys << e.key;
  }
  return keys;
}

}  // namespace

class TestMushaf : public QObject {
  Q_OBJECT
  RootViewFixture _root;

  QString shownSlots() {
    QStringList names;
    for (QQuickItem* item : _root.view().contentItem()->findChildren<QQuickItem*>()) {
      if (item->objectName().startsWith(u"slot-") || item->objectName().startsWith(u"mushaf-"))
        names << item->objectName() +
                     QStringLiteral("(%1x%2 %3)").arg(item->width()).arg(item->height()).arg(item->isVisible());
    }
    return names.join(u' ');
  }

 private slots:
  void initTestCase() {
    setAssetsDir(QStringLiteral(TAVREL_BUILD_DIR "/data/assets"));
    registerAppFonts();
  }

  // --- The book's arithmetic --------------------------------------------------------------------

  void leaves_data() {
    QTest::addColumn<bool>("spread");
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("leaf");
    QTest::addColumn<int>("reported");
    QTest::addColumn<QList<int>>("shown");
    QTest::newRow("single first") << false << 1 << 0 << 1 << QList<int>{1};
    QTest::newRow("single last") << false << 604 << 603 << 604 << QList<int>{604};
    QTest::newRow("spread odd") << true << 3 << 1 << 3 << QList<int>{3, 4};
    QTest::newRow("spread even") << true << 4 << 1 << 3 << QList<int>{3, 4};
    QTest::newRow("spread 604 with 603") << true << 604 << 301 << 603 << QList<int>{603, 604};
  }
  void leaves() {
    QFETCH(bool, spread);
    QFETCH(int, page);
    QFETCH(int, leaf);
    QFETCH(int, reported);
    QFETCH(QList<int>, shown);
    QCOMPARE(page_flip::leafOfPage(page, spread), leaf);
    QCOMPARE(page_flip::pageOfLeaf(leaf, spread), reported);
    QCOMPARE(page_flip::pagesOfLeaf(leaf, spread), shown);
    QCOMPARE(page_flip::leafCount(spread), spread ? 302 : 604);
  }

  void release_data() {
    QTest::addColumn<qreal>("progress");
    QTest::addColumn<qreal>("velocity");
    QTest::addColumn<int>("target");
    QTest::newRow("slow 0.3 falls back") << 0.3 << 0.1 << 5;
    QTest::newRow("slow 0.36 turns") << 0.36 << 0.1 << 6;
    QTest::newRow("short forward flick turns") << 0.05 << 0.7 << 6;
    QTest::newRow("backward flick turns back") << 0.2 << -0.7 << 4;
    QTest::newRow("backward flick after 0.36 forward") << 0.36 << -0.7 << 6;
    QTest::newRow("forward flick wins over a backward drag") << -0.5 << 0.7 << 6;
    QTest::newRow("dragged 0.4 back") << -0.4 << 0.0 << 4;
  }
  void release() {
    QFETCH(qreal, progress);
    QFETCH(qreal, velocity);
    QFETCH(int, target);
    QCOMPARE(page_flip::releaseTarget(5, progress, velocity), target);
  }

  void durations_data() {
    QTest::addColumn<qreal>("distance");
    QTest::addColumn<int>("ms");
    QTest::newRow("a whole leaf") << 1.0 << 500;
    QTest::newRow("falling back from 0.3") << 0.3 << 276;
    QTest::newRow("completing from 0.4") << 0.6 << 372;
    QTest::newRow("a sliver") << 0.0 << 180;
    QTest::newRow("far") << 5.0 << 520;
  }
  void durations() {
    QFETCH(qreal, distance);
    QFETCH(int, ms);
    QCOMPARE(page_flip::turnDuration(distance), ms);
  }

  // Single pages: the next page lies flat under the turning one. A spread's leaf lifts off the
  // left until it is edge-on at the middle of the turn, then settles on the right.
  void slotsOfATurn() {
    const auto pages = [](const QList<Slot>& placed) {
      QList<int> out;
      for (const Slot& s : placed) out << s.page;
      return out;
    };
    QList<Slot> single = page_flip::slotsAt(2.25, false, 600, 800, 0, std::nullopt);
    QCOMPARE(pages(single), (QList<int>{4, 3}));
    QCOMPARE(single[1].pivot, Slot::Pivot::right);
    QCOMPARE(single[1].angle, -0.25 * std::numbers::pi / 2);
    QCOMPARE(single[0].shadeRight, 0.75);
    QCOMPARE(pages(page_flip::slotsAt(603.0, false, 600, 800, 0, std::nullopt)), (QList<int>{604}));

    QList<Slot> lifting = page_flip::slotsAt(1.3, true, 1200, 800, 0, std::nullopt);
    QCOMPARE(pages(lifting), (QList<int>{3, 6, 4}));
    QCOMPARE(lifting[0].rect, QRectF(600, 0, 600, 800));
    QCOMPARE(lifting[2].rect, QRectF(0, 0, 600, 800));
    QVERIFY(std::abs(lifting[2].angle + 0.3 * std::numbers::pi) < 1e-9);
    QList<Slot> settling = page_flip::slotsAt(1.75, true, 1200, 800, 0, std::nullopt);
    QCOMPARE(pages(settling), (QList<int>{3, 6, 5}));
    QCOMPARE(settling[2].pivot, Slot::Pivot::left);
    QCOMPARE(settling[0].shadeLeft, 0.5);
    // The last spread does not turn; a hinge splits the spread where it lies.
    QCOMPARE(pages(page_flip::slotsAt(301.0, true, 1200, 800, 0, std::nullopt)), (QList<int>{603, 604}));
    QList<Slot> hinged = page_flip::slotsAt(1, true, 1200, 800, 40, 500.0);
    QCOMPARE(hinged[1].rect, QRectF(0, 0, 500, 800));
    QCOMPARE(hinged[0].rect, QRectF(540, 0, 660, 800));
  }

  // --- The book turning --------------------------------------------------------------------------

  void farJumpTurnsOneLeaf() {
    PageFlipController controller;
    QCOMPARE(controller.visiblePages(), QList<int>{1});
    PageFlipModel book;
    book.classBegin();
    book.setInitialPage(10);
    book.setController(&controller);
    book.setViewWidth(600);
    book.setViewHeight(800);
    book.componentComplete();
    QCOMPARE(controller.visiblePages(), QList<int>{10});
    // A start page that arrives late (a binding evaluated after the book started) is taken until
    // the book moves.
    book.setInitialPage(12);
    QCOMPARE(controller.visiblePages(), QList<int>{12});
    book.setInitialPage(10);
    QSignalSpy reported(&book, &PageFlipModel::pageChanged);
    QList<qreal> positions;
    connect(&book, &PageFlipModel::positionChanged, this, [&] { positions << book.position(); });
    QFuture<void> turn = controller.animateToPage(50);
    QCOMPARE(book.position(), 48.0);  // the leaf before page 50: only the last leaf turns
    QTRY_VERIFY(turn.isFinished());
    QCOMPARE(book.settledLeaf(), 49);
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.first().first().toInt(), 50);
    for (qreal p : positions) QVERIFY2(p >= 48 && p <= 49, qPrintable(QString::number(p)));
    // At most the leaf at rest and its neighbours stay built; the missing neighbour comes a
    // moment after the turn.
    QVERIFY(book.pages()->rowCount() <= 3);
    QTRY_COMPARE(book.pages()->rowCount(), 3);
    // The page already shown: nothing happens.
    QVERIFY(controller.animateToPage(50).isFinished());
    QCOMPARE(reported.count(), 1);
    book.setInitialPage(3);
    QCOMPARE(controller.visiblePages(), QList<int>{50});
  }

  // A turn that a newer one or a drag takes over, or that its book outlives, still finishes.
  void supersededTurnsFinish() {
    PageFlipController controller;
    auto book = std::make_unique<PageFlipModel>();
    book->setController(&controller);
    book->setViewWidth(600);
    book->componentComplete();
    QFuture<void> first = controller.animateToPage(2);
    QVERIFY(!first.isFinished());
    QFuture<void> second = controller.animateToPage(3);
    QVERIFY(first.isFinished());
    book->dragStart();
    QVERIFY(second.isFinished());
    book->dragEnd(0);
    QFuture<void> third = controller.animateToPage(30);
    QVERIFY(!third.isFinished());
    book.reset();
    QVERIFY(third.isFinished());
    QCOMPARE(controller.visiblePages(), QList<int>{1});
  }

  void drags() {
    PageFlipModel book;
    book.setInitialPage(1);
    book.componentComplete();
    // No width: a drag measures nothing and moves nothing.
    book.dragStart();
    book.dragUpdate(300);
    QCOMPARE(book.position(), 0.0);
    book.dragEnd(5000);
    QCOMPARE(book.position(), 0.0);
    QVERIFY(std::isfinite(book.position()));
    // Back from the first leaf stops at it and reports nothing.
    book.setViewWidth(500);
    QSignalSpy reported(&book, &PageFlipModel::pageChanged);
    book.dragStart();
    book.dragUpdate(-400);
    QCOMPARE(book.position(), 0.0);
    book.dragEnd(-2000);
    QTRY_VERIFY(!book.turning());
    QCOMPARE(reported.count(), 0);
    // Forward 0.4 of a page and a slow release turns it.
    book.dragStart();
    book.dragUpdate(200);
    QCOMPARE(book.position(), 0.4);
    book.dragEnd(10);
    QTRY_COMPARE(book.settledLeaf(), 1);
    // Without motion the page does not follow the finger; the release still turns.
    book.setReduceMotion(true);
    book.dragStart();
    book.dragUpdate(200);
    QCOMPARE(book.position(), 1.0);
    book.dragEnd(0);
    QCOMPARE(book.settledLeaf(), 2);
    QVERIFY(book.key(Qt::Key_Left));
    QCOMPARE(book.settledLeaf(), 3);
    QVERIFY(book.key(Qt::Key_PageUp));
    QCOMPARE(book.settledLeaf(), 2);
    QVERIFY(!book.key(Qt::Key_Up));
  }

  // --- A page's layout ---------------------------------------------------------------------------

  void banners_data() {
    QTest::addColumn<int>("page");
    QTest::addColumn<QStringList>("banners");
    QTest::addColumn<QStringList>("bismillahs");
    QTest::newRow("page 1: surah 1 begins") << 1 << QStringList{"mushaf-banner-1"} << QStringList{};
    QTest::newRow("surah 9 begins") << pageForAyah(9, 1) << QStringList{"mushaf-banner-9"} << QStringList{};
    QTest::newRow("three surahs begin") << 604
                                        << QStringList{"mushaf-banner-112", "mushaf-banner-113", "mushaf-banner-114"}
                                        << QStringList{"mushaf-bismillah-112", "mushaf-bismillah-113",
                                                       "mushaf-bismillah-114"};
    QTest::newRow("inside a surah") << 3 << QStringList{} << QStringList{};
  }
  void banners() {
    QFETCH(int, page);
    QFETCH(QStringList, banners);
    QFETCH(QStringList, bismillahs);
    mushaf::PageBody body;
    body.layout(page, pageText(page), plainLook(), 24, 500);
    QCOMPARE(keysOf(body, "mushaf-banner-"), banners);
    QCOMPARE(keysOf(body, "mushaf-bismillah-"), bismillahs);
    QVERIFY(body.height() > 0);
  }

  // Concealed ayahs keep the page's geometry; their letters go, the markers stay; the recited
  // ayah has the highlight. A tap finds the ayah under it.
  void concealedAndRecited() {
    const auto text = pageText(3);
    mushaf::PageLook look = plainLook();
    mushaf::PageBody visible;
    visible.layout(3, text, look, 24, 500);
    look.hideText = true;
    look.revealed = {QStringLiteral("2:7")};
    look.current = std::pair(2, 8);
    mushaf::PageBody hidden;
    hidden.layout(3, text, look, 24, 500);
    QCOMPARE(hidden.height(), visible.height());
    const QList<TajweedSpan> spans = mushaf::segmentSpans(text.first(), look);
    // 2:6 .. 2:16, a text and a marker each.
    QCOMPARE(spans.size(), 22);
    QCOMPARE(spans[0].color, std::optional<QColor>(Qt::transparent));
    QCOMPARE(spans[1].kind, TajweedSpan::Kind::endMarker);
    QCOMPARE(spans[1].text, QStringLiteral(" ۝٦ "));
    QCOMPARE(spans[1].color, std::optional<QColor>(look.accent));
    QCOMPARE(spans[2].color, std::nullopt);                           // 2:7 revealed
    QVERIFY(std::abs(spans[4].background->alphaF() - 0.09) < 0.005);  // 2:8 concealed wins over the highlight
    look.hideText = false;
    const QList<TajweedSpan> shown = mushaf::segmentSpans(text.first(), look);
    QCOMPARE(shown[4].background, std::optional<QColor>(look.highlight));
    QCOMPARE(shown[2].background, std::nullopt);
    // The hit map: every point of the text answers an ayah whose box holds it, and every ayah
    // answers somewhere.
    QMap<QString, QRectF> boxes;
    for (const auto& e : visible.elements()) {
      if (e.key.startsWith(u"ayah-")) boxes.insert(e.key.mid(5), e.rect);
    }
    QSet<QString> hit;
    for (qreal y = 5; y < visible.height(); y += 9) {
      for (qreal x = 5; x < 500; x += 11) {
        const QString key = visible.verseAt(QPointF(x, y));
        if (key.isEmpty()) continue;
        QVERIFY2(boxes.value(key).contains(QPointF(x, y)), qPrintable(key));
        hit.insert(key);
      }
    }
    QCOMPARE(hit.size(), boxes.size());
    QCOMPARE(visible.verseAt(QPointF(-10, -10)), QString());
  }

  // Markup that failed to arrive sets the page exactly as without tajweed; markup that arrives
  // colours its runs and keeps the ayah's marker.
  void tajweedSpans() {
    const auto text = pageText(1);
    mushaf::PageBody plain;
    plain.layout(1, text, plainLook(), 24, 500);
    mushaf::SegmentText marked = text.first();
    marked.markup = QStringList(marked.arabic.size(), QString());
    mushaf::PageBody unmarked;
    unmarked.layout(1, {marked}, plainLook(), 24, 500);
    QCOMPARE(unmarked.height(), plain.height());
    marked.markup[0] = QStringLiteral("بِسْمِ <tajweed class=ham_wasl>ٱ</tajweed>للَّهِ <span class=end>١</span>");
    const QList<TajweedSpan> spans = mushaf::segmentSpans(marked, plainLook());
    QCOMPARE(spans[1].kind, TajweedSpan::Kind::rule);
    QVERIFY(!spans[1].label.isEmpty());
    QCOMPARE(spans[3].text, QStringLiteral(" ۝١ "));
    QCOMPARE(spans[4].text, marked.arabic[1].trimmed());
  }

  // --- The screen's model ------------------------------------------------------------------------

  void openingPage_data() {
    QTest::addColumn<QVariant>("route");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<int>("page");
    QTest::newRow("route") << QVariant(20) << QVariant() << 20;
    QTest::newRow("route over stored") << QVariant(20) << QVariant(300) << 20;
    QTest::newRow("stored") << QVariant() << QVariant(300) << 300;
    QTest::newRow("neither") << QVariant() << QVariant() << 1;
    QTest::newRow("route 0") << QVariant(0) << QVariant() << 1;
    QTest::newRow("route -3") << QVariant(-3) << QVariant() << 1;
    QTest::newRow("route 700") << QVariant(700) << QVariant() << 604;
    QTest::newRow("route huge") << QVariant(qint64(1) << 62) << QVariant() << 604;
    QTest::newRow("route text") << QVariant("abc") << QVariant(5) << 5;
    QTest::newRow("stored 9999") << QVariant() << QVariant(9999) << 604;
    QTest::newRow("stored text") << QVariant() << QVariant("12") << 1;
    QTest::newRow("stored fraction") << QVariant() << QVariant(2.5) << 1;
  }
  void openingPage() {
    QFETCH(QVariant, route);
    QFETCH(QVariant, stored);
    QFETCH(int, page);
    test_app::App app;
    auto prefs = app.container.read(sharedPrefsProvider);
    if (stored.isValid()) QVERIFY(stored_io::writeVariant(*prefs, QStringLiteral("s.mushafLastPage"), stored));
    MushafScreenModel vm(&app.container, nullptr);
    vm.classBegin();
    vm.setRoutePage(route);
    vm.componentComplete();
    QVERIFY(vm.ready());
    QCOMPARE(vm.page(), page);
  }

  void layoutAndTitle_data() {
    QTest::addColumn<QSize>("window");
    QTest::addColumn<int>("page");
    QTest::addColumn<bool>("spread");
    QTest::addColumn<QString>("subtitle");
    QTest::addColumn<QString>("title");
    QTest::newRow("wide landscape") << QSize(1200, 800) << 2 << true << "Pages 1–2 · Juz 1"
                                    << "Al-Baqarah";
    QTest::newRow("899 wide") << QSize(899, 600) << 2 << false << "Page 2 · Juz 1"
                              << "Al-Baqarah";
    QTest::newRow("900 wide") << QSize(900, 600) << 2 << true << "Pages 1–2 · Juz 1"
                              << "Al-Baqarah";
    QTest::newRow("portrait") << QSize(1000, 1400) << 2 << false << "Page 2 · Juz 1"
                              << "Al-Baqarah";
    QTest::newRow("last spread") << QSize(1200, 800) << 604 << true << "Pages 603–604 · Juz 30"
                                 << "Al-Ikhlāṣ";
  }
  void layoutAndTitle() {
    QFETCH(QSize, window);
    QFETCH(int, page);
    QFETCH(bool, spread);
    QFETCH(QString, subtitle);
    QFETCH(QString, title);
    test_app::App app(test_app::App::Instance::process);
    MushafScreenModel vm(&app.container, nullptr);
    vm.setWindowWidth(window.width());
    vm.setWindowHeight(window.height());
    vm.setRoutePage(page);
    vm.componentComplete();
    QCOMPARE(vm.spread(), spread);
    QCOMPARE(vm.subtitle(), subtitle);
    QCOMPARE(vm.title(), title);
    QCOMPARE(vm.readerRoute(), QStringLiteral("/surah/%1?ayah=%2")
                                   .arg(segmentsOnPage(page).front().surah)
                                   .arg(segmentsOnPage(page).front().from));
    // A folding screen held flat shows spreads at any size.
    vm.setPosture(QStringLiteral("book"));
    QVERIFY(vm.spread());
  }

  void pageEntries_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("page");  // 0: ignored
    QTest::newRow("1") << "1" << 1;
    QTest::newRow("604") << "604" << 604;
    QTest::newRow("padded") << " 42 " << 42;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("-1") << "-1" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("605") << "605" << 0;
    QTest::newRow("9999") << "9999" << 0;
    QTest::newRow("abc") << "abc" << 0;
    QTest::newRow("12 digits") << "123456789012" << 0;
  }
  void pageEntries() {
    QFETCH(QString, text);
    QFETCH(int, page);
    QCOMPARE(parsePageEntry(text).value_or(0), page);
  }

  // Coming to rest remembers the page; the recitation moving to another spread turns the book,
  // within the spread it does not; the book stand plays the page, pauses and resumes.
  void rememberFollowAndPlay() {
    test_app::App app(test_app::App::Instance::process);
    FakeAudioPlayer* player = nullptr;
    app.container.overrideProvider(mediaSessionFactoryProvider, [](Ref<MediaSessionFactory>&) {
      return MediaSessionFactory([] { return nullptr; });
    });
    app.container.overrideProvider(recitationPlayerFactoryProvider,
                                   [&player](Ref<std::function<std::unique_ptr<AudioPlayer>()>>&) {
                                     return std::function<std::unique_ptr<AudioPlayer>()>([&player] {
                                       auto p = std::make_unique<FakeAudioPlayer>();
                                       player = p.get();
                                       return p;
                                     });
                                   });
    auto audio = app.container.read(quranAudioControllerProvider);
    // A recitation already playing does not move the page the screen opens at.
    QVERIFY(awaitFuture(audio->playAyah(2, 100)));
    PageFlipController controller;
    MushafScreenModel vm(&app.container, nullptr);
    vm.setController(&controller);
    vm.setWindowWidth(1200);
    vm.setWindowHeight(800);
    vm.setRoutePage(2);
    vm.componentComplete();
    PageFlipModel book;
    book.setSpread(true);
    book.setReduceMotion(true);
    book.setInitialPage(vm.page());
    book.setController(&controller);
    connect(&book, &PageFlipModel::pageChanged, &vm, &MushafScreenModel::remember);
    book.componentComplete();
    test_app::settle(30);
    QCOMPARE(controller.visiblePages(), (QList<int>{1, 2}));

    book.next();
    QCOMPARE(vm.page(), 3);
    PrefsStore& prefs = *app.container.read(sharedPrefsProvider);
    QCOMPARE(StoredValue(prefs, stored::mushafLastPage).value(), 3);

    // 2:20 is on page 4 (this spread), 2:30 on page 5.
    QVERIFY(awaitFuture(audio->playAyah(2, 20)));
    test_app::settle(30);
    QCOMPARE(controller.visiblePages(), (QList<int>{3, 4}));
    QVERIFY(awaitFuture(audio->playAyah(2, 30)));
    QTRY_COMPARE(controller.visiblePages(), (QList<int>{5, 6}));
    QCOMPARE(vm.page(), 5);

    vm.setRepeat(5);
    vm.playPage();  // the current item is 2:30 on page 5: resumed, not queued
    QTRY_VERIFY(vm.playingHere());
    vm.playPage();
    QTRY_VERIFY(!vm.playingHere());
    QVERIFY(vm.onThisPage());
    vm.playPage();
    QTRY_VERIFY(vm.playingHere());
    book.next();  // page 7: play queues the page's ayahs, five times each
    QVERIFY(!vm.onThisPage());
    vm.playPage();
    const PageSegment seven = segmentsOnPage(7).front();
    QTRY_COMPARE(audio->playback().queue.size(), seven.to - seven.from + 1);
    QCOMPARE(audio->playback().queue.first().ayah, std::optional(seven.from));
    QCOMPARE(audio->playback().repeatEach, 5);
    QVERIFY(player);
  }

  void memorisation() {
    test_app::App app(test_app::App::Instance::process);
    MushafScreenModel vm(&app.container, nullptr);
    vm.componentComplete();
    vm.toggleHide();
    vm.reveal(QStringLiteral("1:2"));
    vm.reveal(QStringLiteral("1:2"));
    QCOMPARE(vm.revealed(), QStringList{"1:2"});
    vm.remember(2);
    QVERIFY(vm.revealed().isEmpty());
    QVERIFY(vm.hideText());
    vm.reveal(QStringLiteral("2:1"));
    vm.toggleHide();
    QVERIFY(!vm.hideText());
    QVERIFY(vm.revealed().isEmpty());
  }

  // --- The screen in the root view ---------------------------------------------------------------

  void screen() {
    QVERIFY(_root.open({1200, 800}));
    _root.router().go(QStringLiteral("/mushaf?page=2"));
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-flip-true")));
    QTRY_VERIFY(_root.shown(QStringLiteral("slot-1")));
    QVERIFY(_root.shown(QStringLiteral("slot-2")));
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-page-number-2")));
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-banner-2")));
    QVERIFY(_root.shown(QStringLiteral("mushaf-text-2-2")));
    QCOMPARE(_root.shown(QStringLiteral("mushaf-title-page"))->property("text").toString(),
             QStringLiteral("Pages 1–2 · Juz 1"));
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-about")));
    QVERIFY(!_root.shown(QStringLiteral("rehal")));

    QQuickItem* pages = _root.shown(QStringLiteral("mushaf-pages"));
    QVERIFY(pages);
    pages->forceActiveFocus();
    QTest::keyClick(&_root.view(), Qt::Key_Left);
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-page-number-3")));
    QTRY_COMPARE(StoredValue(*StateContainer::instance()->read(sharedPrefsProvider), stored::mushafLastPage).value(),
                 3);
    QTRY_VERIFY(!_root.shown(QStringLiteral("slot-1")));

    // The page dialog ignores what is not a page.
    QVERIFY(QMetaObject::invokeMethod(_root.shown(QStringLiteral("mushaf-goto")), "clicked"));
    QObject* dialog = _root.view().findChild<QObject*>(QStringLiteral("mushaf-goto-dialog"));
    QTRY_VERIFY(dialog && dialog->property("opened").toBool());
    QQuickItem* field = _root.shown(QStringLiteral("mushaf-goto-field"));
    field->setProperty("text", QStringLiteral("9999"));
    QVERIFY(QMetaObject::invokeMethod(_root.shown(QStringLiteral("mushaf-goto-ok")), "clicked"));
    QTRY_VERIFY(!dialog->property("visible").toBool());
    test_app::settle(100);
    QVERIFY(_root.shown(QStringLiteral("slot-3")));
    QVERIFY(QMetaObject::invokeMethod(_root.shown(QStringLiteral("mushaf-goto")), "clicked"));
    QTRY_VERIFY(dialog->property("opened").toBool());
    _root.shown(QStringLiteral("mushaf-goto-field"))->setProperty("text", QStringLiteral("300"));
    QVERIFY(QMetaObject::invokeMethod(_root.shown(QStringLiteral("mushaf-goto-ok")), "clicked"));
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-page-number-300")));
    QTRY_COMPARE(StoredValue(*StateContainer::instance()->read(sharedPrefsProvider), stored::mushafLastPage).value(),
                 299);

    // A narrow window: single pages, a fresh book at the page shown.
    _root.view().resize(600, 800);
    QTRY_VERIFY(_root.shown(QStringLiteral("mushaf-flip-false")));
    QTRY_VERIFY2(_root.shown(QStringLiteral("slot-299")), qPrintable(shownSlots()));

    // Standing half-folded, the book stand.
    FoldScope::inject(FoldInfo{.posture = FoldPosture::tabletop, .hinge = std::nullopt});
    QTRY_VERIFY(_root.shown(QStringLiteral("rehal")));
    QVERIFY(_root.shown(QStringLiteral("rehal-flip")));
    QVERIFY(_root.shown(QStringLiteral("rehal-repeat-5")));
    FoldScope::inject(std::nullopt);
    QTRY_VERIFY(!_root.shown(QStringLiteral("rehal")));
    _root.close();
  }
};

QTEST_MAIN(TestMushaf)
#include "tst_mushaf.moc"
