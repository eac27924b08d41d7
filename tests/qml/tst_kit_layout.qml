import QtQuick
import QtTest
import Tavrel

// Layout rules of the shared kit on a wide window and in right-to-left layouts.
Item {
    id: root

    height: 800
    width: 1200

    Row {
        id: ltrIcons

        Icon {
            id: backLtr

            name: "arrow_back"
        }
    }

    Row {
        id: rtlIcons

        LayoutMirroring.childrenInherit: true
        LayoutMirroring.enabled: true

        Icon {
            id: backRtl

            name: "arrow_back"
        }

        Icon {
            id: searchRtl

            name: "search"
        }
    }

    AyahMedallion {
        id: threeDigits

        number: 255
    }

    AyahMedallion {
        id: oneDigit

        number: 7
    }

    TestCase {
        name: "KitLayout"
        when: windowShown

        function test_directionalIconsMirrorInRightToLeft() {
            verify(!backLtr.mirrored);
            verify(backRtl.mirrored);
            verify(!searchRtl.mirrored);
            verify(backRtl.children[0].text.length === 1);
        }

        // The number's ink box fits inside the star's inner circle (points are never crossed).
        function test_starNumberFitsTheInnerCircle() {
            for (const star of [threeDigits, oneDigit]) {
                const holder = star.children[1];
                const half = Math.hypot(holder.width, holder.height * 0.7) * holder.scale / 2;
                verify(half <= star.innerRadius + 0.01, "half diagonal " + half + " > " + star.innerRadius);
            }
            verify(oneDigit.children[1].scale > 0.95);  // one digit keeps its size
            verify(threeDigits.children[1].scale < 0.8);
        }

        function test_optionSheetIsHeldToReadableWidthOnWideWindows() {
            OptionSheet.showSettingsOptionSheet(root, {
                    "current": "a",
                    "options": ["a", "b", "c"],
                    "title": "Pick"
                });
            let list = null;
            tryVerify(() => (list = findChild(root.Window.window.contentItem, "optionList")) !== null);
            tryVerify(() => list.width > 0 && list.contentHeight > 0);
            const left = list.mapToItem(root, 0, 0).x - 16;
            const sheetWidth = list.width + 32;
            compare(sheetWidth, Theme.sheetMaxWidth);
            compare(left, (root.width - Theme.sheetMaxWidth) / 2);
            // Three short options: the sheet is as tall as its list, well under 55 % of the window.
            tryVerify(() => list.height <= list.contentHeight + 16 + 1);
            verify(list.mapToItem(root, 0, list.height).y <= root.height);
            keyClick(Qt.Key_Escape);
            tryVerify(() => findChild(root.Window.window.contentItem, "optionList") === null);
        }
    }
}
