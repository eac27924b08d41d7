import QtQuick
import QtTest
import Tavrel

// The time-of-day picker and the swipe-to-reveal row.
Item {
    id: root

    property var answer: "none"
    property bool answered: false
    property int reveals: 0

    height: 700
    width: 900

    function open(props) {
        answer = "none";
        answered = false;
        Sheets.open(root, "qrc:/Tavrel/shared_ui/TimeOfDayPicker.qml", props).then(v => {
                root.answer = v;
                root.answered = true;
            });
    }

    SwipeRevealRow {
        id: swipeRow

        height: 60
        text: "Duha prayer"
        width: 400

        onRevealed: root.reveals += 1
    }

    TestCase {
        name: "TimePickerAndChoices"
        when: windowShown

        function picker() {
            return findChild(root.Window.window.contentItem, "time-picker-hours");
        }
        function cleanup() {
            tryVerify(() => picker() === null);
        }

        function test_opensAtTheTimeAndAnswersTheChoice_data() {
            return [{
                    "tag": "24 hours",
                    "twelve": false,
                    "index": 5
                }, {
                    "tag": "12 hours, afternoon",
                    "twelve": true,
                    "index": 5
                }];
        }
        function test_opensAtTheTimeAndAnswersTheChoice(data) {
            root.open({
                    "hour": data.twelve ? 17 : 5,
                    "minute": 5,
                    "twelveHour": data.twelve
                });
            tryVerify(() => picker() !== null);
            wait(300);  // the sheet has come up
            compare(picker().currentIndex, data.index);
            compare(findChild(root.Window.window.contentItem, "time-picker-minutes").currentIndex, 5);
            const half = findChild(root.Window.window.contentItem, "time-picker-half");
            compare(half.visible, data.twelve);
            picker().currentIndex = 0;  // 00 or 12
            mouseClick(findChild(root.Window.window.contentItem, "time-picker-ok"));
            tryVerify(() => root.answered);
            compare(root.answer.hour, data.twelve ? 12 : 0);
            compare(root.answer.minute, 5);
        }

        function test_dismissChangesNothing() {
            root.open({
                    "hour": 21,
                    "minute": 0
                });
            tryVerify(() => picker() !== null);
            picker().currentIndex = 3;
            keyClick(Qt.Key_Escape);
            tryVerify(() => root.answered);
            compare(root.answer, undefined);
        }

        function test_deleteKeyRevealsAndTheRowStays() {
            root.reveals = 0;
            swipeRow.forceActiveFocus();
            keyClick(Qt.Key_Delete);
            compare(root.reveals, 1);
            compare(swipeRow.swipe.position, 0);
            verify(swipeRow.visible);
        }

        function test_swipeFromTheEndReveals() {
            root.reveals = 0;
            mouseDrag(swipeRow, 380, 30, -330, 0);
            tryVerify(() => root.reveals === 1);
            tryVerify(() => swipeRow.swipe.position === 0);  // springs back
        }
    }
}
