import QtQuick
import QtQuick.Controls.Basic
import QtTest
import Tavrel

// The du'a library's screens over the shipped collection: "open" honoured once, back from the
// situation results to the finder to the grid and then out, and the al-Mulk card on the bedtime
// page alone.
Item {
    id: root

    height: 700
    width: 600

    StackView {
        id: stack

        anchors.fill: parent
    }

    Component {
        id: library

        DuaCategoriesScreen {
        }
    }

    Component {
        id: categoryScreen

        DhikrCategoryScreen {
        }
    }

    TestCase {
        name: "DuaScreens"
        when: windowShown

        function cleanup() {
            stack.clear(StackView.Immediate);
        }

        function pages(screen) {
            return findChild(screen, "dua-stack");
        }

        function test_openIsHonouredOnce() {
            const screen = stack.push(library, {
                    "open": "evening"
                }, StackView.Immediate);
            const inner = pages(screen);
            tryCompare(inner, "depth", 2);
            compare(inner.currentItem.objectName, "dhikr-category-evening");
            verify(BackHooks.offer());
            tryCompare(inner, "busy", false);
            compare(inner.depth, 1);
            wait(50);  // the request is not repeated while the screen stays
            compare(inner.depth, 1);
            verify(screen.openHandled);
        }

        function test_unknownOpenLeavesTheGrid() {
            const screen = stack.push(library, {
                    "open": "nope"
                }, StackView.Immediate);
            tryVerify(() => screen.openHandled);
            wait(20);
            compare(pages(screen).depth, 1);
            verify(findChild(screen, "dua-grid").visible);
        }

        function test_backFromResultsToFinderToGridAndOut() {
            const screen = stack.push(library, {}, StackView.Immediate);
            const inner = pages(screen);
            tryVerify(() => findChild(screen, "dua-finder-entry") !== null);
            findChild(screen, "dua-finder-entry").clicked();
            tryCompare(inner, "busy", false);
            compare(inner.currentItem.objectName, "dua-finder");
            tryVerify(() => findChild(inner.currentItem, "dua-situation-before-sleep") !== null);
            findChild(inner.currentItem, "dua-situation-before-sleep").clicked();
            tryCompare(inner, "busy", false);
            const results = inner.currentItem;
            compare(results.objectName, "dua-situation-results");
            tryCompare(results, "status", "ready");
            verify(BackHooks.offer());
            tryCompare(inner, "busy", false);
            compare(inner.currentItem.objectName, "dua-finder");
            verify(BackHooks.offer());
            tryCompare(inner, "busy", false);
            compare(inner.depth, 1);
            verify(!BackHooks.offer());  // the grid: the router's turn
        }

        function test_mulkCardOnlyForSleep() {
            const sleep = stack.push(categoryScreen, {
                    "catId": "sleep"
                }, StackView.Immediate);
            tryVerify(() => findChild(sleep, "dhikr-row-0") !== null);
            verify(findChild(sleep, "mulk-card").visible);
            verify(findChild(sleep, "mulk-read") !== null);
            const morning = stack.push(categoryScreen, {
                    "catId": "morning"
                }, StackView.Immediate);
            tryVerify(() => findChild(morning, "dhikr-row-0") !== null);
            verify(!findChild(morning, "mulk-card").visible);
        }
    }
}
