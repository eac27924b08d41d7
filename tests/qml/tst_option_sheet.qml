import QtQuick
import QtTest
import Tavrel

Item {
    id: root

    property var answer: "none"
    property bool answered: false

    height: 600
    width: 400

    function open(current) {
        answer = "none";
        answered = false;
        OptionSheet.showSettingsOptionSheet(root, {
                "current": current,
                "options": ["system", "light", "dark"],
                "title": "Theme",
                "labelFor": o => o.toUpperCase(),
                "descFor": o => o === "system" ? "Follows the desktop" : ""
            }).then(v => {
                root.answer = v;
                root.answered = true;
            });
    }

    function sheet() {
        const popups = root.Window.window.contentItem.children;
        for (let i = popups.length - 1; i >= 0; --i) {
            if (popups[i].toString().indexOf("Overlay") >= 0)
                return popups[i];
        }
        return null;
    }

    TestCase {
        name: "SettingsOptionSheet"
        when: windowShown

        function cleanup() {
            tryVerify(() => findChild(root.Window.window.contentItem, "optionList") === null);
        }

        function card(i) {
            const list = findChild(root.Window.window.contentItem, "optionList");
            verify(list);
            return findChild(list, "optionCard" + i);
        }

        function test_tapReturnsOption_data() {
            return [{
                    "tag": "other card",
                    "current": "dark",
                    "tap": 1,
                    "expected": "light"
                }, {
                    "tag": "selected card",
                    "current": "dark",
                    "tap": 2,
                    "expected": "dark"
                }, {
                    "tag": "current not among options",
                    "current": "sepia",
                    "tap": 0,
                    "expected": "system"
                }];
        }
        function test_tapReturnsOption(data) {
            root.open(data.current);
            tryVerify(() => card(data.tap) !== null && card(data.tap).visible);
            for (let i = 0; i < 3; ++i)
                compare(card(i).selected, ["system", "light", "dark"][i] === data.current);
            compare(card(1).border.width, data.current === "light" ? 2 : 1);
            wait(300);  // the opening slide
            mouseClick(card(data.tap));
            tryVerify(() => root.answered);
            compare(root.answer, data.expected);
            tryVerify(() => findChild(root.Window.window.contentItem, "optionList") === null);
        }

        function test_closeButtonReturnsNothing() {
            root.open("light");
            tryVerify(() => findChild(root.Window.window.contentItem, "closeButton") !== null);
            wait(300);
            mouseClick(findChild(root.Window.window.contentItem, "closeButton"));
            tryVerify(() => root.answered);
            compare(root.answer, undefined);
        }

        function test_tapOutsideReturnsNothing() {
            root.open("light");
            tryVerify(() => card(0) !== null);
            wait(300);
            mouseClick(root, 200, 20);  // above the sheet
            tryVerify(() => root.answered);
            compare(root.answer, undefined);
        }

        function test_emptyDescriptionShowsLabelAlone() {
            root.open("dark");
            tryVerify(() => card(1) !== null);
            const withDesc = card(0);
            const without = card(1);
            const texts = findChild(without, "optionTexts");
            const label = findChild(without, "optionLabel");
            tryVerify(() => label.height > 0);
            compare(texts.children.length, 2);
            verify(!texts.children[1].visible);
            tryCompare(texts, "height", label.height);
            const otherTexts = findChild(withDesc, "optionTexts");
            tryVerify(() => otherTexts.height > findChild(withDesc, "optionLabel").height);
            keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
            compare(root.answer, undefined);
        }
    }
}
