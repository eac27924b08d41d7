/*
 * Checks the controller that shrinks the main window into a quick panel or a mini player and later
 * puts it back. On entry it saves the window's frame, route and visibility; on leaving it restores
 * them, and switching between the two forms must not overwrite what was saved. Rig runs it over a
 * fake window that logs its calls and a router that only remembers its location. Two tests check
 * the geometry on its own: the frame in the corner and the choice of the work area.
 */
#include "app/desktop/compact_controller.h"
#include "tests/support/fake_window_gateway.h"

#include <QtTest>

namespace {

// The controller over a fake window, a fixed work area and a router that only records locations.
struct Rig {
  std::shared_ptr<FakeWindowGateway> window = std::make_shared<FakeWindowGateway>();
  QRectF area{0, 0, 2560, 1400};
  QString location = QStringLiteral("/home");
  QStringList went;
  // Comes last because its callbacks read the members above. Going to a route also updates
  // location, so the controller sees its own moves as it would with a live router.
  CompactController controller{window, [this] { return area; },
                               [this](const QString& l) {
                                 went << l;
                                 location = l;
                               },
                               [this] { return location; }};
};

}  // namespace

class TestCompactController : public QObject {
  Q_OBJECT

 private slots:
  void framesSitInTheTopRightCorner() {
    const QRectF area(0, 0, 2560, 1400);
    // A margin of 16 from the right and the top: 2560 - 16 - 360 = 2184 for the panel, and 2560 -
    // 16 - 380 = 2164 for the player.
    QCOMPARE(compactFrame(CompactKind::quickPanel, area), (WindowFrame{2184, 16, 360, 460}));
    QCOMPARE(compactFrame(CompactKind::miniPlayer, area), (WindowFrame{2164, 16, 380, 160}));
    // The margin is counted from the work area, not the screen: a bar of 32 at the top gives 32 +
    // 16 = 48.
    QCOMPARE(compactFrame(CompactKind::quickPanel, QRectF(0, 32, 2560, 1368)).y, 48.0);
    // A second display left of the primary one: the area's own right edge counts.
    QCOMPARE(compactFrame(CompactKind::miniPlayer, QRectF(-1920, 0, 1920, 1080)).x, -1920 + 1920 - 16 - 380.0);
  }

  void workAreaIsThePrimaryDisplaysVisibleArea() {
    FakeWindowGateway w;
    // The first display in the list is taken as the primary one, and its visible area is used when
    // it has one.
    w.screens = {DisplayInfo{QSizeF(2560, 1440), QPointF(0, 32), QSizeF(2560, 1368)},
                 DisplayInfo{QSizeF(1920, 1080), std::nullopt, std::nullopt}};
    QCOMPARE(primaryWorkArea(w), QRectF(0, 32, 2560, 1368));
    // Without a visible area the full size counts, placed at the origin.
    w.screens = {DisplayInfo{QSizeF(1920, 1080), std::nullopt, std::nullopt}};
    QCOMPARE(primaryWorkArea(w), QRectF(0, 0, 1920, 1080));
    // With no display at all a fixed fallback keeps the frame computable.
    w.screens.clear();
    QCOMPARE(primaryWorkArea(w), kFallbackWorkArea);
  }

  void quickFromAHiddenWindowAndBack() {
    Rig r;
    r.window->visible = false;
    // The query has to survive the trip as well, so the whole location is saved and not just the
    // path.
    r.location = QStringLiteral("/playlists/abc?x=1");
    const WindowFrame before = r.window->bounds;
    r.controller.toggle(CompactKind::quickPanel);
    QCOMPARE(r.controller.active(), CompactKind::quickPanel);
    QCOMPARE(r.window->bounds, (WindowFrame{2184, 16, 360, 460}));
    QVERIFY(r.window->onTop);
    QVERIFY(r.window->visible);
    QCOMPARE(r.location, QStringLiteral("/quick"));
    // The minimum size is lowered first, because the panel's 360x460 is below the normal minimum
    // of 420x600. Showing comes last, so the window appears in its final place.
    QCOMPARE(r.window->actions(), (QStringList{"setMinimumSize 300x140", "setFrame 2184.0,16.0,360.0,460.0",
                                               "setAlwaysOnTop", "showAndFocus"}));

    r.window->log.clear();
    r.controller.toggle(CompactKind::quickPanel);
    QCOMPARE(r.controller.active(), std::nullopt);
    QCOMPARE(r.window->bounds, before);
    QVERIFY(!r.window->onTop);
    QVERIFY(!r.window->visible);
    QCOMPARE(r.location, QStringLiteral("/playlists/abc?x=1"));
    // The normal minimum returns together with the old frame, and the window is hidden again
    // because it was hidden at entry.
    QCOMPARE(r.window->actions(),
             (QStringList{"setAlwaysOnTop", "setMinimumSize 420x600", "setFrame " + before.encode(), "hide"}));
  }

  void switchingFormsKeepsWhatTheFirstOneSaved() {
    Rig r;
    r.window->visible = true;
    r.location = QStringLiteral("/prayer");
    const WindowFrame before = r.window->bounds;
    r.controller.toggle(CompactKind::quickPanel);
    // Toggling the other form switches to it directly; only toggling the active form leaves.
    r.controller.toggle(CompactKind::miniPlayer);
    QCOMPARE(r.window->bounds, (WindowFrame{2164, 16, 380, 160}));
    QCOMPARE(r.location, QStringLiteral("/mini"));
    QCOMPARE(r.controller.savedLocation(), QStringLiteral("/prayer"));
    QCOMPARE(r.controller.savedFrame(), before);
    // The step that lowers the minimum belongs to the first entry and is not repeated on a switch.
    QCOMPARE(r.window->log.count("setMinimumSize 300x140"), 1);
    r.controller.toggle(CompactKind::miniPlayer);
    QCOMPARE(r.controller.active(), std::nullopt);
    QCOMPARE(r.window->bounds, before);
    QCOMPARE(r.location, QStringLiteral("/prayer"));
    QVERIFY(r.window->visible);
    QVERIFY(!r.window->log.contains("hide"));
  }

  void expandAfterAHiddenStartStaysShown() {
    Rig r;
    r.window->visible = false;
    r.controller.toggle(CompactKind::miniPlayer);
    r.window->log.clear();
    // Unlike toggling off, expanding asks for the full window, so it ends shown and focused even
    // though it was hidden at the start. The old route is still restored.
    r.controller.expand();
    QVERIFY(r.window->visible);
    QVERIFY(!r.window->log.contains("hide"));
    QCOMPARE(r.window->log.last(), QStringLiteral("showAndFocus"));
    QCOMPARE(r.location, QStringLiteral("/home"));
  }

  void exitWithNothingOpenChangesNothing() {
    Rig r;
    // With no form open nothing was saved, so leaving must touch neither the window nor the route.
    r.controller.exit();
    QVERIFY(r.window->log.isEmpty());
    QVERIFY(r.went.isEmpty());
    // Leaving twice: the second time is a no-op too.
    r.controller.toggle(CompactKind::quickPanel);
    r.controller.exit();
    r.window->log.clear();
    r.went.clear();
    r.controller.exit();
    QVERIFY(r.window->log.isEmpty());
    QVERIFY(r.went.isEmpty());
  }

  void aLaterEntrySavesAfresh() {
    Rig r;
    r.location = QStringLiteral("/qibla");
    r.controller.toggle(CompactKind::quickPanel);
    r.controller.exit();
    // Moves the window between two visits. If the first visit's values were kept, the second exit
    // would bring back the old frame and "/qibla".
    r.window->bounds = WindowFrame{100, 100, 900, 700};
    r.location = QStringLiteral("/calendar");
    r.controller.toggle(CompactKind::miniPlayer);
    r.controller.exit();
    QCOMPARE(r.window->bounds, (WindowFrame{100, 100, 900, 700}));
    QCOMPARE(r.location, QStringLiteral("/calendar"));
  }
};

QTEST_GUILESS_MAIN(TestCompactController)
#include "tst_compact_controller.moc"
