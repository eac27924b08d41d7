import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    property var answer: "none"
    property bool answered: false

    height: 600
    width: 600

    function open(props) {
        answer = "none";
        answered = false;
        Sheets.open(root, Qt.resolvedUrl("SampleSheet.qml"), props).then(v => {
                root.answer = v;
                root.answered = true;
            });
    }

    Item {
        id: rtlPlace

        LayoutMirroring.enabled: true
    }

    // A control that has the keyboard focus when a sheet opens.
    Rectangle {
        id: opener

        activeFocusOnTab: true
        height: 20
        width: 20
    }

    TestCase {
        name: "BottomSheet"
        when: windowShown

        function sheet() {
            const handle = findChild(root.Window.window.contentItem, "sheetHandle");
            return handle ? handle.parent.parent : null;  // handle → content item → popup item
        }

        // A narrow window: the sheet rises from the bottom.
        function init() {
            root.Window.window.width = 600;
            tryCompare(root.Window.window.contentItem, "width", 600);
        }

        function cleanup() {
            tryVerify(() => findChild(root.Window.window.contentItem, "sheetHandle") === null);
        }

        // Never taller than its content; held to the readable width and centred on a wide window.
        function test_sizeAndClose_data() {
            return [{
                    "tag": "escape",
                    "close": "escape"
                }, {
                    "tag": "tap outside",
                    "close": "outside"
                }, {
                    "tag": "drag down",
                    "close": "drag"
                }, {
                    "tag": "tap inside answers",
                    "close": "row"
                }];
        }
        function test_sizeAndClose(data) {
            root.open({
                    "rows": 3
                });
            tryVerify(() => sheet() !== null);
            wait(300);
            const popupItem = sheet();
            compare(popupItem.height, 22 + 3 * 40 + 20);
            compare(popupItem.width, Theme.sheetMaxWidth);
            compare(popupItem.x, (600 - Theme.sheetMaxWidth) / 2);
            compare(popupItem.y, 600 - popupItem.height);
            if (data.close === "escape")
                keyClick(Qt.Key_Escape);
            else if (data.close === "outside")
                mouseClick(root, 20, 20);
            else if (data.close === "drag")
                mouseDrag(findChild(popupItem, "sheetHandle"), 100, 10, 0, 150);
            else
                mouseClick(findChild(popupItem, "row0"));
            tryVerify(() => root.answered);
            compare(root.answer, data.close === "row" ? "tapped" : undefined);
        }

        // A long content opens at the opening extent and scrolls; the handle drags it up to the largest.
        function test_extents() {
            root.open({
                    "rows": 40
                });
            tryVerify(() => sheet() !== null);
            wait(300);
            const popupItem = sheet();
            compare(popupItem.height, Math.round(600 * 0.55));
            mouseDrag(findChild(popupItem, "sheetHandle"), 100, 10, 0, -500);
            tryCompare(popupItem, "height", Math.round(600 * 0.92));
            verify(findChild(popupItem, "sheetScroller").contentHeight > popupItem.height);
            keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
        }

        // The sheet takes the direction of the place it opens from.
        function test_direction() {
            Sheets.open(rtlPlace, Qt.resolvedUrl("SampleSheet.qml"), {});
            tryVerify(() => sheet() !== null);
            const content = findChild(root.Window.window.contentItem, "sheetHandle").parent;
            verify(content.LayoutMirroring.enabled);
            keyClick(Qt.Key_Escape);
        }

        // On a wide window the sheet is a dialog in the middle, as tall as its content, without a
        // grip; Escape closes it and the focus goes back to the control that had it.
        function test_dialogOnAWideWindow() {
            root.Window.window.width = 1000;
            tryCompare(root.Window.window.contentItem, "width", 1000);
            opener.forceActiveFocus();
            root.open({
                    "rows": 3
                });
            tryVerify(() => sheet() !== null);
            wait(300);
            const popupItem = sheet();
            compare(popupItem.width, Theme.sheetMaxWidth);
            compare(popupItem.x, (1000 - Theme.sheetMaxWidth) / 2);
            compare(popupItem.height, Theme.space3 + 3 * 40 + 20);
            compare(popupItem.y, Math.round((600 - popupItem.height) / 2));
            verify(!opener.activeFocus);
            keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
            tryVerify(() => opener.activeFocus);
        }
    }
}
